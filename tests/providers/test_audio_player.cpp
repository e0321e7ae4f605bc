// The exam screen's voice player: its volume from the tenant settings, a new player on every
// announced change of them, and its errors in the log.

#include <gtest/gtest.h>

#include <vector>

#include "probe_provider_test.h"
#include "providers/audio_player_provider.h"
#include "providers/database_preferences_provider.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"

using namespace vx;
using namespace vx::test;
using vx::platform::fakes::FakeAudioPlayback;
using vx::providers::audioPlayerProvider;
using vx::providers::databasePreferencesProvider;

namespace {

class RecordingRemoteLog final : public RemoteLogSender {
public:
  std::vector<LogEntry> entries;
  QCoro::Task<> sendEntry(LogEntry entry) override {
    entries.push_back(std::move(entry));
    co_return;
  }
  QCoro::Task<> sendCrashReport(nlohmann::ordered_json) override { co_return; }
};

class AudioPlayer : public ProbeProviderTest {
protected:
  void SetUp() override {
    ProbeProviderTest::SetUp();
    Logger::resetForTesting();
    setDatabaseKey(QByteArray("audio-player-test-key"));
    Logger::setRemoteLogSender(&remote);
  }
  void TearDown() override {
    ProbeProviderTest::TearDown();
    Logger::resetForTesting();
    setDatabaseKey(std::nullopt);
  }
  FakeAudioPlayback& service() { return *static_cast<FakeAudioPlayback*>(services->audioPlayback()); }
  // The player the provider holds now, as the fake service made it.
  FakeAudioPlayback& held() { return *static_cast<FakeAudioPlayback*>(container->read(audioPlayerProvider).get()); }
  // Watches the player as the exam screen does, until the tenant settings have loaded.
  SubscriptionPtr watchLoaded() {
    auto screen = container->listen(audioPlayerProvider, nullptr, [] {});
    EXPECT_TRUE(spinUntil([&] { return container->read(databasePreferencesProvider).isData(); }, 10000));
    return screen;
  }

  RecordingRemoteLog remote;
};

}  // namespace

TEST_F(AudioPlayer, ALowLatencyPlayerWhoseVolumeIsTheVoiceVolumeSettingOrHalf) {
  const std::pair<std::optional<Json>, double> cases[] = {
      {Json("80"), 0.8}, {Json("abc"), 0.5}, {Json(nullptr), 0.5}, {std::nullopt, 0.5}, {Json("12.5"), 0.125}};
  std::string stored;
  for (const auto& [value, volume] : cases) {
    SCOPED_TRACE(value ? value->dump() : "missing");
    if (!stored.empty()) standin->store().softDelete("api/v1", "preferences", stored);
    stored = value ? preference("voice_volume", *value) : std::string();
    auto screen = container->listen(audioPlayerProvider, nullptr, [] {});
    const auto whileLoading = container->read(audioPlayerProvider);
    ASSERT_TRUE(spinUntil([&] { return container->read(databasePreferencesProvider).isData(); }, 10000));

    EXPECT_EQ(static_cast<FakeAudioPlayback&>(*whileLoading).volume, 1.0);  // the player's default
    EXPECT_NE(&held(), whileLoading.get());
    EXPECT_DOUBLE_EQ(held().volume, volume);
    EXPECT_TRUE(held().lowLatency);
    EXPECT_EQ(&held(), service().createdPlayers.back().data());
    screen->cancel();
    endTurn();  // released, with the settings
    EXPECT_TRUE(service().createdPlayers.back().isNull());  // the last player went with it
  }
}

TEST_F(AudioPlayer, AnyAnnouncedSettingsChangeStopsAndLetsGoTheOldPlayerAndMakesANewOne) {
  preference("voice_volume", "80");
  preference("date_format", "dd-MM-yyyy");
  auto screen = watchLoaded();
  QPointer<FakeAudioPlayback> old = &held();

  run(container->notifier(databasePreferencesProvider).updateValue("date_format", QStringLiteral("MM-dd-yyyy")));

  EXPECT_TRUE(old.isNull());  // deleted with the state it was in
  FakeAudioPlayback& now = held();
  EXPECT_NE(&now, old.data());
  EXPECT_DOUBLE_EQ(now.volume, 0.8);  // reapplied
  const qsizetype made = service().createdPlayers.size();
  ASSERT_GE(made, 2);
  // A silent change tells nobody: the player stays.
  run(container->notifier(databasePreferencesProvider).updateValue("date_format", QStringLiteral("yyyy-MM-dd"), true));
  EXPECT_EQ(service().createdPlayers.size(), made);
}

TEST_F(AudioPlayer, TheOldPlayerIsStoppedAndItsErrorsNoLongerLogged) {
  preference("date_format", "dd-MM-yyyy");
  auto screen = watchLoaded();
  // A screen that still holds the old player keeps the object, stopped and unheard.
  const auto kept = container->read(audioPlayerProvider);
  auto& old = static_cast<FakeAudioPlayback&>(*kept);

  emit old.failed(QStringLiteral("the decoder gave up"));
  ASSERT_EQ(remote.entries.size(), 1u);
  EXPECT_EQ(remote.entries[0].level, LogLevel::warn);
  EXPECT_EQ(remote.entries[0].message, "AudioPlayer event error: the decoder gave up");
  EXPECT_EQ(remote.entries[0].type, LogType::both);
  EXPECT_FALSE(remote.entries[0].stack.isEmpty());

  run(container->notifier(databasePreferencesProvider).updateValue("date_format", QStringLiteral("MM-dd-yyyy")));
  ASSERT_NE(&held(), &old);
  EXPECT_EQ(old.stops, 1);
  emit old.failed(QStringLiteral("late"));
  EXPECT_EQ(remote.entries.size(), 1u);
  emit held().failed(QStringLiteral("new"));
  EXPECT_EQ(remote.entries.size(), 2u);
}

TEST_F(AudioPlayer, SetVolumeTakesPercent) {
  auto screen = watchLoaded();
  run(container->notifier(audioPlayerProvider).setVolume(35));
  EXPECT_DOUBLE_EQ(held().volume, 0.35);
}
