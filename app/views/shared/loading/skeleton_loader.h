#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

namespace vx::views {

class ClockAnimation;
class StatusIcon;
class LoadIndicator;

// The shapes of a placeholder, in declaration order.
enum class SkeletonType { singleLine, multiLine, iconLine, loadingCircle, image, translucent };

// A shimmering placeholder in the shape of the content to come. Sizes are logical pixels; every
// rectangle has rounded corners of 5:
//   singleLine     a grey bar `height` (20) by `width` (200), `child` inside
//   multiLine      `count` grey bars (whole part; required) 20 high, `width` (200) wide, 10 apart
//                  and 10 below the last
//   iconLine       7.5 of space, a grey 19 x 19 square, 12 of space, a grey bar 19 high and
//                  `width` (200) wide
//   loadingCircle  s = `width`, else `height`, else 20: a `width` (s) by `height` (s) box with a
//                  navy circle at 35 % and a navy spinner (stroke 2) of s x 0.45 in its centre
//   image          a grey rectangle `height` (200) by `width` (200) with the image icon in grey
//                  400, `width` x 0.4 (50 without a width) wide
//   translucent    a white rectangle at 50 % opacity, `height` (200) by `width` (200), `child`
//                  inside
// A light band sweeps over the shapes once a second, eased in, while the view is shown.
class SkeletonLoader : public QWidget {
  Q_OBJECT
public:
  struct Options {
    SkeletonType type = SkeletonType::singleLine;
    std::optional<double> count{};
    std::optional<double> width{};
    std::optional<double> height{};
    // Laid over the single-line and translucent shapes (the loader takes it); ignored by the
    // others.
    QWidget* child = nullptr;
  };

  static constexpr double cornerRadius = 5;
  static constexpr double defaultLength = 200;
  static constexpr double lineHeight = 20;
  static constexpr double lineGap = 10;
  static constexpr double iconLineLead = 7.5;
  static constexpr double iconLineSquare = 19;
  static constexpr double iconLineGap = 12;
  static constexpr double circleDefaultSide = 20;
  static constexpr double circleSpinnerShare = 0.45;
  static constexpr double circleSpinnerStroke = 2;
  static constexpr double imageIconShare = 0.4;
  static constexpr double imageIconDefault = 50;
  static constexpr int shimmerPeriodMs = 1000;

  // Throws std::invalid_argument for a multi-line loader without `count`: a programming error.
  explicit SkeletonLoader(Options options, QWidget* parent = nullptr);
  ~SkeletonLoader() override;

  SkeletonType type() const { return options_.type; }
  // The shimmer's progress through its period, 0 to 1, before easing.
  double shimmerValue() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void paintShapes(QPainter& p) const;
  // The child over the shape, the spinner or icon in its centre.
  void placeChildren();

  Options options_;
  QSizeF box_;
  ClockAnimation* shimmer_;
  QPointer<QWidget> child_;
};

}  // namespace vx::views
