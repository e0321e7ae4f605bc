#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "providers/data/channel_info_popover_provider_data.h"
#include "state/state.h"

namespace vx::providers {

// The channel-information popover of the graphing workspace: one channel at a time with its
// picture in the chosen view ("channel", "musculotendino" or "internal pathways"); the view is
// remembered in the tenant setting "default_channel_view". Rebuilt when the meridians change; the
// setting is only read, so changing it rebuilds nothing.
class ChannelInfoPopover : public state::AsyncNotifier<ChannelInfoPopoverState> {
public:
  QCoro::Task<ChannelInfoPopoverState> build(state::Ref ref);

  // Loads the picture of the channel named `name` in the current view, resets the view
  // transform and shows the channel at its first point. Nothing happens while there is no state
  // or for a name the page has no channel of. A missing picture fails with its
  // ReferenceDataError and changes nothing.
  QCoro::Task<> selectMeridian(QString name);
  // Shows `view` and stores it in "default_channel_view" without announcing the settings map. A
  // failed save reaches the caller; the view stays switched.
  QCoro::Task<> selectView(QString view);
  // Drops the picture while another channel's picture loads.
  void clearImage();

private:
  const ChannelInfoPopoverProviderData* held() const;
};

inline const auto channelInfoPopoverProvider =
    state::asyncProvider<ChannelInfoPopover>("channelInfoPopoverProvider", state::Lifetime::released);

}  // namespace vx::providers
