// The loudness sliders of the exam screen: a released PROBE slider tries the value out on the
// probe and stores it 3 s later, VOICE speaks the test prompt, the icons mute and unmute, and the
// control behind them stores only what differs, drops what the screen leaves behind and sends
// nothing without a probe.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "platform/fakes/fake_platform_services.h"
#include "providers/audio_player_provider.h"
#include "providers/new_exam_provider.h"
#include "screen_fixture.h"
#include "exam_flow/exam_volume_control.h"
#include "views/screens/patient/exam/new_exam_volume_sliders.h"
#include "views/shared/forms/app_slider_field.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using Kind = exam::ExamVolumeControl::Kind;

namespace {

// Runs the sliders inside the real exam screen with a simulated probe connected. `start()` has to
// come first in a test: it sets `probe` and opens the screen that `sliders()` reads from.
class VolumeSliders : public ExamScreenTest {
protected:
  void start(const std::map<std::string, std::optional<std::string>>& overrides = {}) {
    // `emplace` leaves an existing key alone, so a test may pass its own "source_retest_splits".
    // An override of `nullopt` stands for a setting that is missing, as the placeholder test uses
    // it.
    auto preferences = overrides;
    preferences.emplace("source_retest_splits", "never");
    seedPreferences(preferences);
    probe = handProbe();
    openPatient();
    loadLists();
    openScreen();
    ASSERT_TRUE(untilMeasuring());
    ASSERT_TRUE(runUntil([&] { return probe->readModeOn(); }, 5s));
  }
  exam::NewExamVolumeSliders* sliders() const { return screen->volumeSliders(); }
  // Presses and lets go of the slider where it stands for `value`.
  void release(Kind kind, int value) {
    views::SliderTrack* track = sliders()->track(kind);
    // Collects the first and last pixel whose position rounds to `value` and presses midway
    // between them, which keeps the click away from the edges where rounding would give a
    // neighbouring value. Both stay -1 when the track has no such pixel.
    int from = -1, to = -1;
    for (int x = 0; x < track->width(); ++x)
      if (views::AppSliderField::wholeNumber(track->positionAt(x)) == value) {
        if (from < 0) from = x;
        to = x;
      }
    ASSERT_GE(from, 0) << "no place for " << value;
    const QPoint at((from + to) / 2, 38);
    QTest::mousePress(track, Qt::LeftButton, Qt::KeyboardModifiers(), at);
    QTest::mouseRelease(track, Qt::LeftButton, Qt::KeyboardModifiers(), at);
    pump();
  }
  // The stored text of a setting on the stand-in.
  Json stored(const std::string& name) {
    // The values are texts, so callers compare with "7.0" and not with 7; a setting without a
    // record reads as JSON null.
    auto record = standin->store().find("api/v1", "preferences", preferenceIds.at(name));
    return record ? record->attributes["value"] : Json(nullptr);
  }
  probe::SimulatedProbe* probe = nullptr;
};

}  // namespace

TEST_F(VolumeSliders, AReleasedProbeSliderTriesTheValueOnTheProbeAndStoresItThreeSecondsLater) {
  start({{"probe_volume", "5"}});
  // The screen's own start of read mode comes first; on a loaded machine it can lag behind the start.
  ASSERT_TRUE(advanceUntil([&] { return probe->readModeOn(); }, 2s, milliseconds(10)));
  // The screen finishes preparing the point (prompt and read mode) before the slider is touched,
  // so that only the slider's tryout stops and starts read mode from here on.
  advance(1s);
  ASSERT_TRUE(probe->readModeOn());
  const qsizetype tonesBefore = probe->tonesPlayed().size();
  // Taken before the release, because the storing delay is measured from here and not from the end
  // of the tryout.
  const milliseconds releasedAt = clock.elapsed();
  release(Kind::probe, 7);
  ASSERT_TRUE(advanceUntil([&] { return probe->volume() == 7 && probe->tonesPlayed().size() > tonesBefore; }, 2s,
                           milliseconds(10)));
  const milliseconds tonedAt = clock.elapsed();
  EXPECT_FALSE(probe->readModeOn());
  ASSERT_TRUE(advanceUntil([&] { return probe->readModeOn(); }, 2s, milliseconds(10)));
  // The clock moves in 10 ms steps while polling, so the tone may be noticed up to one step late
  // and the measured pause come out that much shorter; hence 490 ms.
  EXPECT_GE(clock.elapsed() - tonedAt, 490ms);

  // Moves to 2.8 s after the release however long the tryout took: if 0.6 s have passed, it
  // advances 2.2 s. The old value must still be stored there, and the 500 ms that follow lead to
  // 3.3 s, beyond the delay.
  advance(releasedAt + 2800ms - clock.elapsed());
  EXPECT_EQ(stored("probe_volume"), "5");
  advance(500ms);
  // The setting travels to the service over a real connection: wait for it to land.
  EXPECT_TRUE(spinUntil([&] { return stored("probe_volume") == "7.0"; })) << stored("probe_volume").dump();
  EXPECT_EQ(sliders()->control(Kind::probe).value(), 7);
}

TEST_F(VolumeSliders, AReleasedVoiceSliderSetsThePlayerAndSpeaksTheTestPrompt) {
  start({{"voice_volume", "50"}});
  // Drops what was played while the screen opened, so that the exact comparison below sees the
  // slider's prompt alone.
  prompts.played.clear();
  release(Kind::voice, 80);
  advance(300ms);
  EXPECT_EQ(prompts.played, QStringList{QStringLiteral("VOLUME_TEST")});
  auto* player =
      dynamic_cast<platform::fakes::FakeAudioPlayback*>(container->read(providers::audioPlayerProvider).get());
  ASSERT_NE(player, nullptr);
  EXPECT_DOUBLE_EQ(player->volume, 0.8);
  advance(3s);
  EXPECT_TRUE(spinUntil([&] { return stored("voice_volume") == "80.0"; })) << stored("voice_volume").dump();
}

TEST_F(VolumeSliders, TheIconShowsTheLoudnessAndMutesOrRestores) {
  struct Case {
    Kind kind;
    const char* stored;
    const char* icon;
    double afterClick;
  };
  // The cases sit on both sides of the icon's switch: voice 30 and probe 4 show the low icon,
  // voice 50 and probe 5 the high one. A click mutes a value above zero to 0 and brings a 0 back
  // to 50 for voice or 5 for the probe.
  const Case cases[] = {
      {Kind::voice, "30", "Volume down", 0}, {Kind::voice, "50", "Volume up", 0},  {Kind::voice, "0", "Volume off", 50},
      {Kind::probe, "0", "Volume off", 5},   {Kind::probe, "4", "Volume down", 0}, {Kind::probe, "5", "Volume up", 0},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind == Kind::probe ? "probe " : "voice ") + c.stored);
    setPreference(c.kind == Kind::probe ? "probe_volume" : "voice_volume", c.stored);
    // Opened again for each case so that the sliders start from the setting just written, not from
    // the last case's click.
    openScreen();
    ASSERT_TRUE(untilMeasuring());
    advance(200ms);
    EXPECT_EQ(sliders()->iconButton(c.kind)->accessibleName(), QString::fromLatin1(c.icon));
    QTest::mouseClick(sliders()->iconButton(c.kind), Qt::LeftButton);
    pump();
    EXPECT_EQ(sliders()->control(c.kind).value(), c.afterClick);
    EXPECT_EQ(sliders()->track(c.kind)->value(), int(c.afterClick));
  }
}

TEST_F(VolumeSliders, AMissingSettingShowsItsNameInPlaceOfTheSlider) {
  start({{"probe_volume", std::nullopt}});
  advance(200ms);
  EXPECT_EQ(sliders()->placeholderText(Kind::probe), QStringLiteral("No preference probe_volume found"));
  EXPECT_TRUE(sliders()->placeholderText(Kind::voice).isEmpty());
}

// Tests the control on its own, without opening the exam screen, so the stored value and the
// requests come from the control a test creates.
class VolumeControl : public ExamScreenTest {
protected:
  void SetUp() override {
    ExamScreenTest::SetUp();
    seedPreferences({{"probe_volume", "5"}});
    openPatient();
    loadLists();
  }
  std::size_t preferenceWrites() const {
    std::size_t n = 0;
    // Counts PATCH requests to any preference, so a stray write to another setting would fail the
    // comparisons too.
    for (const auto& r : standin->requests())
      if (r.method == "PATCH" && r.path.rfind("/api/v1/preferences/", 0) == 0) ++n;
    return n;
  }
};

TEST_F(VolumeControl, StoresOnlyAValueThatDiffersAndNotAfterTheScreenWent) {
  struct Case {
    const char* what;
    std::vector<double> changes;
    bool leaveAfterASecond;
    std::optional<const char*> written;
  };
  // Each change is followed by 500 ms. With {2, 3, 4} the changes fall at 0, 0.5 and 1 s, each
  // before the previous one's 3 s are over, and one write of "4.0" is expected. `written` is empty
  // where no request may be sent.
  const Case cases[] = {
      {"changed", {8}, false, "8.0"},
      {"changed back", {8, 5}, false, std::nullopt},
      {"left within 3 s", {8}, true, std::nullopt},
      {"several quick changes", {2, 3, 4}, false, "4.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setPreference("probe_volume", "5");
    // The request log grows over the whole test, so every case compares with its own starting
    // count.
    const std::size_t before = preferenceWrites();
    auto control = std::make_unique<exam::ExamVolumeControl>(*container, ui(), Kind::probe);
    advance(200ms);
    ASSERT_TRUE(control->loaded());
    ASSERT_EQ(control->value(), 5);
    for (double v : c.changes) {
      control->changeVolume(v);
      advance(500ms);
    }
    // Destroys the control while its write is still pending, as happens when the screen is left.
    if (c.leaveAfterASecond) control.reset();
    advance(3500ms);
    if (c.written) {
      EXPECT_EQ(preferenceWrites(), before + 1);
      auto record = standin->store().find("api/v1", "preferences", preferenceIds.at("probe_volume"));
      ASSERT_TRUE(record);
      EXPECT_EQ(record->attributes["value"], *c.written);
    } else {
      EXPECT_EQ(preferenceWrites(), before);
    }
  }
}

TEST_F(VolumeControl, WithoutAProbeNothingIsSentButTheValueIsKept) {
  probe::SimulatedProbe* p = handProbe();
  exam::ExamVolumeControl control(*container, ui(), Kind::probe);
  advance(200ms);
  // The probe object exists but this test never connects it; an unchanged write count shows that
  // the new loudness was not sent, while the setting is still stored.
  const auto writes = p->writes().size();
  control.changeVolume(9);
  advance(4s);
  EXPECT_EQ(p->writes().size(), writes);
  EXPECT_EQ(control.value(), 9);
  auto record = standin->store().find("api/v1", "preferences", preferenceIds.at("probe_volume"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->attributes["value"], "9.0");
}
