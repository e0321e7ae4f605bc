#pragma once

#include <QList>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "core/body_reference/image_selector.h"
#include "core/body_reference/reference_image.h"
#include "data_layer/models/meridian.h"
#include "data_layer/models/point_information.h"
#include "providers/data/body_reference_provider_data.h"
#include "providers/data/deep_list.h"
#include "providers/extensions/transform_controller.h"

namespace vx::providers {

// The state of the channel-information popover: one channel with its picture in the current view.
// The first fields repeat those of the body-reference record and keep their initial values in
// every record the popover makes. Compared like BodyReferenceProviderData: the picture, records,
// selector and controller by identity, so two new empty pictures make two unequal records.
struct ChannelInfoPopoverProviderData {
  bool isPointNumbers = true;
  int meridianNumber = 0;
  int pointNumber = -1;  // -1 until a channel is selected, then 0
  QString pointFunction;
  bool showingAnatomy = false;
  QString leftRightSelector = QStringLiteral("Left");
  bool showPrintOptions = false;
  // The picture of the selected channel in the current view; an empty picture at first, none
  // (null) while another channel's picture loads.
  std::shared_ptr<const ReferenceImage> referenceImage;
  std::shared_ptr<const reference::PointInformation> pointInformation;  // always none
  MeridianPage meridians;
  std::shared_ptr<const reference::Meridian> currentMeridian;  // none: null
  QString currentPoint;  // the channel's first point, "LU 1"; empty when none
  std::optional<DeepList<reference::PointInformation>> extraPoints;  // always none
  std::shared_ptr<const ImageSelector> imageSelector;
  std::shared_ptr<TransformController> imageTransformationController;
  QString currentView;  // "channel", "musculotendino" or "internal pathways"

  template <class Change>
  std::shared_ptr<const ChannelInfoPopoverProviderData> copyWith(Change&& change) const {
    auto next = std::make_shared<ChannelInfoPopoverProviderData>(*this);
    std::forward<Change>(change)(*next);
    return next;
  }

  bool operator==(const ChannelInfoPopoverProviderData&) const = default;
  std::size_t hash() const;
};

using ChannelInfoPopoverState = std::shared_ptr<const ChannelInfoPopoverProviderData>;

}  // namespace vx::providers
