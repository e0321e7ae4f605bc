/*
 * Builds a player, gives it the tenant's volume and stops it when the provider's state ends. The
 * settings are watched, so a change runs build again and the dispose callback stops the old player
 * first. Callers and settings use percent, the player a fraction: 80 becomes 0.8.
 */
#include "providers/audio_player_provider.h"

#include <QObject>
#include <stdexcept>

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "platform/platform_services.h"
#include "providers/database_preferences_provider.h"
#include "utils/sqlite/logger.h"

namespace vx::providers {
namespace {

const QString kVoiceVolume = QStringLiteral("voice_volume");
constexpr double kDefaultVolume = 50;

// The "voice_volume" setting in percent: its value, 50 when it is missing or not a number.
double voiceVolume(const TenantPreferences& preferences) {
  const std::optional<QString>& text = NimbrelTenantPreferences::storedValue(kVoiceVolume, preferences);
  if (!text) return kDefaultVolume;
  bool ok = false;
  const double percent = text->toDouble(&ok);
  // Text such as "loud" fails the conversion and gives 50, while "62.5" is taken as it is.
  return ok ? percent : kDefaultVolume;
}

}  // namespace

std::shared_ptr<platform::AudioPlayback> AudioPlayer::build(state::Ref ref) {
  const platform::PlatformServices* registry = platform::services();
  platform::AudioPlayback* service = registry ? registry->audioPlayback() : nullptr;
  if (!service) throw std::runtime_error("the audio playback service is not available");
  std::shared_ptr<platform::AudioPlayback> player = service->createPlayer();

  const state::AsyncValue<DatabasePreferencesMap> preferences = ref.watch(databasePreferencesProvider);
  if (preferences.isData()) player->setVolume(voiceVolume(**preferences.valueOrNull()) / 100);
  player->setLowLatency(true);

  // The player is also the connection's context object, so the connection ends with it.
  const QMetaObject::Connection errors =
      QObject::connect(player.get(), &platform::AudioPlayback::failed, player.get(), [](const QString& error) {
        Logger::warn(QStringLiteral("AudioPlayer event error: ") + error, {.type = LogType::both, .stack = true});
      });
  // Before a rebuild and at release: the old player goes quiet and is let go with the old state.
  std::weak_ptr<platform::AudioPlayback> weak = player;
  // A shared pointer captured here would keep the player alive for as long as the callback is
  // held.
  ref.onDispose([errors, weak] {
    QObject::disconnect(errors);
    if (auto old = weak.lock()) old->stop();
  });
  return player;
}

QCoro::Task<> AudioPlayer::setVolume(double percent) {
  state()->setVolume(percent / 100);
  co_return;
}

}  // namespace vx::providers
