/*
 * Computes the popover record's hash field by field, in step with its defaulted equality.
 */
#include "providers/data/channel_info_popover_provider_data.h"

#include <typeinfo>

#include "state/provider_key.h"

namespace vx::providers {

std::size_t ChannelInfoPopoverProviderData::hash() const {
  using state::hashCombine;
  std::size_t seed = typeid(ChannelInfoPopoverProviderData).hash_code();
  seed = hashCombine(seed, state::hashFields(isPointNumbers, meridianNumber, pointNumber, pointFunction, showingAnatomy,
                                             leftRightSelector, showPrintOptions, referenceImage, pointInformation,
                                             meridians, currentMeridian, currentPoint));
  // The 1 marks a list that is present: an empty one has contentHash 0, the same number that
  // stands for no list.
  seed = hashCombine(seed, (extraPoints ? state::hashCombine(1, extraPoints->contentHash()) : 0));
  return hashCombine(seed, state::hashFields(imageSelector, imageTransformationController, currentView));
}

}  // namespace vx::providers
