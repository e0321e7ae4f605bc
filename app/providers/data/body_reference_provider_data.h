#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "core/body_reference/image_selector.h"
#include "core/body_reference/point_coord.h"
#include "core/body_reference/reference_image.h"
#include "data_layer/contracts/search_result.h"
#include "data_layer/models/custom_protocol.h"
#include "data_layer/models/meridian.h"
#include "data_layer/models/point_information.h"
#include "data_layer/models/treatment_protocol.h"
#include "providers/data/deep_list.h"
#include "providers/extensions/transform_controller.h"
#include "providers/meridians_provider.h"

namespace vx::providers {

// The selection and view state of the body-reference screen. Immutable: operations publish a
// changed copy (copyWith). Equality compares flags, numbers and texts by value, the four lists
// element by element, and the placement, records, pictures, image selector and transform
// controller by identity (the same object), which is why they are held by pointer. The transform
// controller is the one object operations change in place; every copy shares it.
struct BodyReferenceProviderData {
  bool isPointNumbers = true;  // the point list shows numbered points, not point functions
  int meridianNumber = 0;  // index of the selected meridian within `meridians`
  int pointNumber = -1;  // selected entry of the point list; -1 none
  QString pointFunction;  // selected point function or extra point; empty when none
  bool showingAnatomy = false;
  QString allPointsViewSelector = QStringLiteral("Channel");  // "Channel", "Musculotendino", "Internal Pathways"
  QString leftRightSelector = QStringLiteral("Left");  // "Left" or "Right"
  bool showPrintOptions = false;
  std::shared_ptr<const PointCoord> pointCoord;
  std::shared_ptr<const reference::PointInformation> pointInformation;  // none: null
  MeridianPage meridians;
  std::shared_ptr<const reference::Meridian> currentMeridian;  // none: null
  QString currentPoint;  // "LU 9", an extra or ear point's name; empty when none
  std::shared_ptr<const ReferenceImage> energyMovementImage;  // none: null
  std::optional<bool> isAuricular;
  QString currentSection = QStringLiteral("POINTS");  // "POINTS", "PROTOCOLS" or "CHARTS"
  bool isProtocolsPointSelected = false;
  DeepList<reference::TreatmentProtocol> protocols;
  bool pointSelectedInSection = false;
  // The clinic protocol being edited (changed in place when it is saved); none: null.
  std::shared_ptr<CustomProtocol> editingCustomProtocol;
  std::optional<QStringList> customProtocolPoints;
  DeepList<CustomProtocol> customProtocols;
  DeepList<reference::PointInformation> extraPoints;
  std::shared_ptr<const ImageSelector> imageSelector;
  std::shared_ptr<TransformController> imageTransformationController;
  std::shared_ptr<const ReferenceImage> chartJingWellImage;

  // A copy with the changes `change` makes to it.
  template <class Change>
  std::shared_ptr<const BodyReferenceProviderData> copyWith(Change&& change) const {
    auto next = std::make_shared<BodyReferenceProviderData>(*this);
    std::forward<Change>(change)(*next);
    return next;
  }

  // A point is selected: a point number above 0, or a point function in the function list.
  bool isPointSelected() const;
  // The selected point belongs to no channel: not an ear point, and the first word of
  // currentPoint is none of the fourteen channel abbreviations.
  bool isExtraPoint() const;

  bool operator==(const BodyReferenceProviderData&) const = default;
  // Equal records hash equally: all fields in order, the lists by their contents.
  std::size_t hash() const;
};

using BodyReferenceState = std::shared_ptr<const BodyReferenceProviderData>;

}  // namespace vx::providers
