#pragma once

// The reference picture of one point with its green marker. On screen it looks the point up each
// time it is given data and shows the pan-and-zoom canvas (zoom 1 to 5) once the picture is
// there; in reports it keeps one look-up per picture key, draws the canvas once, captures it at
// four times the pixel density as PNG and from then on shows only that PNG.

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "views/shared/context/screen_context.h"
#include "views/shared/images/point_image_data.h"

namespace vx::views {

class StateSlot;

class PointImageCanvas : public QWidget {
  Q_OBJECT
public:
  static constexpr double minZoom = 1;
  static constexpr double maxZoom = 5;
  static constexpr double capturePixelRatio = 4;
  enum class Shows { loading, canvas, empty, error, captured };

  PointImageCanvas(ScreenContext context, std::shared_ptr<PointImageData> data, bool pan, bool zoom, bool report,
                   QWidget* parent = nullptr);
  ~PointImageCanvas() override;

  // A new build with `data`. On screen: a new look-up. In reports: the same picture key keeps the
  // data, look-up and capture it has; another key starts over.
  void setData(std::shared_ptr<PointImageData> data);

  // The picture key of report data: point, auricular flag, anatomy flag, side, transparency,
  // view name, gender, skin tone and canvas size, joined by "|".
  static QString reportDataKey(const PointImageData& data);

  Shows shows() const { return shows_; }
  const PointImageData* data() const { return data_.get(); }
  // The report picture: its key and PNG bytes.
  const std::optional<std::pair<QString, QByteArray>>& captured() const { return captured_; }
  // The look-up's failure text, or empty.
  const QString& failure() const { return failure_; }

private:
  static QCoro::Task<> retrieve(QPointer<PointImageCanvas> self, std::shared_ptr<PointImageData> data,
                                quint64 generation);
  void startRetrieval();
  void render();
  void capture();
  void releaseData();
  QWidget* imageLoading(QWidget* child);
  QWidget* imageCanvas();

  ScreenContext context_;
  std::shared_ptr<PointImageData> data_;
  bool pan_;
  bool zoom_;
  bool report_;
  StateSlot* slot_ = nullptr;
  QString key_;
  quint64 generation_ = 0;
  bool running_ = false;
  bool finished_ = false;
  QString failure_;
  bool captureQueued_ = false;
  std::optional<std::pair<QString, QByteArray>> captured_;
  Shows shows_ = Shows::loading;
  QPointer<QWidget> boundary_;
};

}  // namespace vx::views
