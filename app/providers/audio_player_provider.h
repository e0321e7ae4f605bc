#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "platform/audio_playback.h"
#include "state/state.h"

namespace vx::providers {

// The voice-prompt player of the exam screen: a player of its own from the audio service, in
// low-latency mode, whose volume follows the tenant setting "voice_volume" (percent; 50 when the
// setting or its value is missing or not a number; left at the player's default while the
// settings are loading or failed). Every announced change of the tenant settings rebuilds it: the
// old player is stopped and let go, and a new one takes the volume again. Player errors are only
// logged ("AudioPlayer event error: " and the error, as a warning, locally and remotely).
class AudioPlayer : public state::Notifier<std::shared_ptr<platform::AudioPlayback>> {
public:
  std::shared_ptr<platform::AudioPlayback> build(state::Ref ref);
  // Sets the held player's volume to `percent` / 100.
  QCoro::Task<> setVolume(double percent);
};

inline const auto audioPlayerProvider =
    state::valueProvider<AudioPlayer>("audioPlayerProvider", state::Lifetime::released);

}  // namespace vx::providers
