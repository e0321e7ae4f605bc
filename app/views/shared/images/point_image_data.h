#pragma once

// The model of the point reference picture: it looks up the current point's place, zoom and
// chart picture, decodes the picture, and sets the zoom matrix that centres the point in the view.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/body_reference/image_selector.h"
#include "core/body_reference/point_coord.h"
#include "data_layer/models/patient.h"
#include "providers/extensions/transform_controller.h"

namespace vx::views {

// The arguments of ImageSelector::selectPoint, in its order.
struct PointLookupRequest {
  QString gender;
  bool isExtra = false;
  QString side;
  QString pointName;
  bool showAnatomy = false;
  QString theme;
  bool withEmptyPoint = false;
  SelectPointOptions options;
};
using PointLookup = std::function<QCoro::Task<PointCoord>(PointLookupRequest)>;

class PointImageData {
public:
  // The channels whose first word names a point of the channel charts; anything else is an extra
  // point ("EX").
  static inline const QStringList channelNames = {"LU", "PC", "HT", "SI", "TE", "LI", "SP",
                                                  "LR", "KI", "BL", "GB", "ST", "CV", "GV"};
  static constexpr double defaultFit = 0.45;
  static constexpr double defaultImageWidth = 2048;

  QString currentPoint;
  std::optional<bool> isAuricular;
  bool showingAnatomy = false;
  QString leftRightSelector = QStringLiteral("Left");
  Patient patient;
  QSizeF canvasSize;
  // Part of the key under which the point image view keeps its rendered picture.
  bool transparentImage = false;
  QString imageKind = QStringLiteral("Channel");
  std::optional<PointCoord> pointCoord;
  std::optional<QImage> image;
  std::shared_ptr<providers::TransformController> transformationController =
      std::make_shared<providers::TransformController>();
  // Where points are looked up: the reference image database unless a test sets another.
  PointLookup lookup = [](PointLookupRequest r) -> QCoro::Task<PointCoord> {
    ImageSelector selector;
    auto found = selector.selectPoint(r.gender, r.isExtra, r.side, r.pointName, r.showAnatomy, r.theme,
                                      r.withEmptyPoint, r.options);
    co_return co_await found;
  };

  // The first word of the point when it is one of the channels, else "EX".
  QString meridianName() const;
  // "KI" or "PC" alone: the jing-well measurement pictures of those channels.
  bool isSpecialPoint() const;
  // Sets pointCoord, image and the matrix. Fails when the lookup fails; nothing is set then.
  QCoro::Task<> retrievePoint();
};

}  // namespace vx::views
