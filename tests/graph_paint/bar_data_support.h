#pragma once

// Bar data built by hand for the drawing tests: the bars, levels and element averages a chart is
// given, without running an analysis.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/graph/get_bar_data.h"
#include "utils/constants/colors.h"

namespace vx::test {

inline BarData bar(const char* channel, int value, const char* state = "Normal", bool overridden = false) {
  return {QString::fromLatin1(channel), value, GraphingColor::getBarColor(QString::fromLatin1(state)), overridden};
}

// Bar data whose four lists hold `count` bars each (channel names from `channels`), all of
// `value`, with the levels given.
inline std::shared_ptr<GetBarData> uniformBars(int graphIndex, int count, int value, int low, int mean, int high,
                                               double scale = 200) {
  auto data = std::make_shared<GetBarData>(scale, graphIndex, nullptr);
  for (int i = 0; i < count; ++i) {
    data->firstLeft.push_back(bar("LU", value));
    data->firstRight.push_back(bar("LU", value));
    data->secondLeft.push_back(bar("SP", value));
    data->secondRight.push_back(bar("SP", value));
  }
  data->normalLow = low;
  data->mean = mean;
  data->normalHigh = high;
  data->normalOffset = high - mean;
  data->averagesComputed = true;  // element averages as set by the test (none: 0)
  return data;
}

inline QImage whiteImage(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

inline QImage paintedImage(QSize size, const std::function<void(QPainter&)>& paint) {
  QImage image = whiteImage(size);
  QPainter painter(&image);
  paint(painter);
  painter.end();
  return image;
}

// Distance between two colours, the largest difference of a channel.
inline int colourDistance(QColor a, QColor b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// `colour` drawn over white at an opacity.
inline QColor overWhite(const QColor& colour, double opacity) {
  const auto mix = [opacity](int c) { return static_cast<int>(std::lround(c * opacity + 255 * (1 - opacity))); };
  return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

}  // namespace vx::test
