// The reading capture on a simulated probe driven by hand, on virtual time: which touches are
// accepted untimed and timed, the value taken, and the step after an accepted point.

#include <gtest/gtest.h>

#include "exam_fixture.h"
#include "providers/new_exam_provider.h"
#include "exam_flow/measurement_form_model.h"
#include "exam_flow/reading_capture.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using exam::MeasurementFormModel;
using exam::ReadingCapture;
using providers::newExamProvider;

namespace {

const QString kProbe = QStringLiteral("AA:00:00:00:00:07");
const QString kFirst = QStringLiteral("ExamMode.source_LU_hand_left");
const QString kSecond = QStringLiteral("ExamMode.source_LU_hand_right");

class Capture : public ExamTest {
protected:
  // Settings, a connected probe in read mode and the form focused on its first field.
  void start(const std::map<std::string, std::optional<std::string>>& settings) {
    seedPreferences(settings);
    loadLists();
    probe = addProbe(kProbe, QStringLiteral("T7000123"));
    connectDriverTo(kProbe);
    runVirtual(manager()->startReadMode());
    ASSERT_TRUE(probe->readModeOn());
    form.setLayout(providers::ExamMode::source, false, QStringLiteral("pairs"));
    state()->formKey->attach(&form);
    state()->meridiansFocusNode->attach(&form);
    form.focusField(kFirst);
    capture = std::make_unique<ReadingCapture>(*container, [this] { ++saves; });
  }
  void TearDown() override {
    capture.reset();
    ExamTest::TearDown();
  }
  providers::NewExamState state() { return container->read(newExamProvider); }
  std::optional<QString> first() { return form.fieldValue(kFirst); }
  // The touch was accepted: read mode stopped (the point chime follows 100 ms later, the
  // driver's spacing of writes).
  bool accepted() { return !probe->readModeOn(); }
  int pointChimes() { return int(probe->tonesPlayed().count(QByteArray(1, char(5)))); }

  probe::SimulatedProbe* probe = nullptr;
  MeasurementFormModel form;
  std::unique_ptr<ReadingCapture> capture;
  int saves = 0;
};

}  // namespace

TEST_F(Capture, UntimedATouchCountsWithElevenReadingsAndAWholeSecondInTheWindow) {
  start({{"source_measurement_method_timed_seconds", "0"}, {"measurement_scale", "200"}});
  EXPECT_FALSE(capture->timed());

  touch(*probe, 90, 120, 2000ms, 200ms);  // 10 readings over 2 s
  EXPECT_FALSE(accepted());
  EXPECT_EQ(first(), QStringLiteral("90"));  // the last live value stays
  probe->sendReading(95, 120);
  clock.advance(100ms);
  EXPECT_EQ(state()->measurementValues, QList<int>{95});  // the next touch starts afresh

  touch(*probe, 95, 120, 1000ms);  // 11 readings in all, a second in the window
  EXPECT_TRUE(accepted());
  EXPECT_EQ(first(), QStringLiteral("95"));
  EXPECT_EQ(form.focusedKey(), kFirst);
  clock.advance(1500ms);
  EXPECT_EQ(pointChimes(), 1);
  EXPECT_EQ(form.focusedKey(), kSecond);
  EXPECT_TRUE(state()->measurementValues.isEmpty());
  EXPECT_EQ(saves, 0);
}

TEST_F(Capture, UntimedTheValueIsTheReadingBeforeTheFirstSharpPressureDrop) {
  start({{"source_measurement_method_timed_seconds", "0"}, {"measurement_scale", "200"}});
  const int readings[12] = {120, 122, 125, 127, 130, 132, 135, 137, 140, 142, 145, 147};
  struct Case {
    int drop;  // between the fourth and the fifth pressure
    int value;
  };
  for (const Case& c : {Case{19, 127}, Case{15, 127}, Case{14, 147}}) {
    SCOPED_TRACE(c.drop);
    const int pressures[12] = {150,          152,          151,          149,          149 - c.drop, 149 - c.drop,
                               149 - c.drop, 149 - c.drop, 149 - c.drop, 149 - c.drop, 149 - c.drop, 149 - c.drop};
    for (int i = 0; i < 12; ++i) {
      probe->sendReading(readings[i], pressures[i]);
      clock.advance(100ms);
    }
    lift(*probe);
    ASSERT_TRUE(accepted());
    EXPECT_EQ(first(), QString::number(c.value));
    clock.advance(1500ms);
    form.focusField(kFirst);
    runVirtual(manager()->startReadMode());
  }
}

TEST_F(Capture, UntimedLeavingTheWindowNeedsAFullSecondAgain) {
  start({{"source_measurement_method_timed_seconds", "0"}, {"measurement_scale", "200"}});
  // In the window (80 to 200), above it for a moment, then back for a while before the lift.
  for (const auto& [back, counts] : {std::pair{900ms, false}, std::pair{1300ms, true}}) {
    SCOPED_TRACE(back.count());
    for (int i = 0; i < 15; ++i) {
      probe->sendReading(80, 195);
      clock.advance(100ms);
    }
    for (int i = 0; i < 3; ++i) {
      probe->sendReading(80, 205);
      clock.advance(100ms);
    }
    touch(*probe, 80, 195, back);
    EXPECT_EQ(accepted(), counts);
  }
}

TEST_F(Capture, TimedTheLastSecondOnlyEndsInsideTheWindow) {
  start({{"source_measurement_method_timed_seconds", "5"}, {"measurement_scale", "200"}});
  ASSERT_TRUE(capture->timed());
  EXPECT_EQ(capture->remainingSeconds(), 5);
  for (int i = 0; i < 42; ++i) {  // 4.2 s in the window
    probe->sendReading(100, 120);
    clock.advance(100ms);
  }
  EXPECT_EQ(capture->remainingSeconds(), 1);
  for (int i = 0; i < 20; ++i) {  // 2 s above it: the dial stops at the start of the last second
    probe->sendReading(101, 230);
    clock.advance(100ms);
    EXPECT_DOUBLE_EQ(capture->progress(), 80);
  }
  EXPECT_FALSE(accepted());
  int readingsBack = 0;
  while (!accepted() && readingsBack < 30) {
    probe->sendReading(102, 120);
    clock.advance(100ms);
    ++readingsBack;
  }
  EXPECT_TRUE(accepted());
  EXPECT_EQ(readingsBack, 11);  // the last second again, in the window
  EXPECT_EQ(first(), QStringLiteral("102"));
}

TEST_F(Capture, TimedALiftCancelsTheCountdownAndTheValueIsTheFinishingReading) {
  start({{"source_measurement_method_timed_seconds", "5"}, {"measurement_scale", "100"}});
  touch(*probe, 100, 120, 3000ms);
  EXPECT_FALSE(accepted());
  EXPECT_FALSE(state()->measurementStartTime.has_value());
  EXPECT_EQ(capture->remainingSeconds(), 5);

  // The next touch counts the full time again; the reading that ends it is the value, even though
  // the probe is lifted before read mode has stopped.
  for (int i = 0; i < 50; ++i) {  // 4.9 s after the first
    probe->sendReading(137, 120);
    clock.advance(100ms);
  }
  EXPECT_FALSE(accepted());
  EXPECT_EQ(capture->displayValue(), 68);  // 137 on the "100" scale
  probe->sendReading(137, 120);
  probe->sendReading(0, 0);
  clock.advance(1000ms);
  EXPECT_TRUE(accepted());
  EXPECT_EQ(first(), QStringLiteral("68"));
}

TEST_F(Capture, TimedWithOneSecondNoPointIsAcceptedOutsideTheWindow) {
  start({{"source_measurement_method_timed_seconds", "1"}, {"measurement_scale", "200"}});
  // The whole countdown is its last second: the reading that ends it comes out of the window.
  for (int i = 0; i < 10; ++i) {
    probe->sendReading(100, 120);
    clock.advance(100ms);
  }
  for (int i = 0; i < 30; ++i) {
    probe->sendReading(100, 230);
    clock.advance(100ms);
  }
  EXPECT_FALSE(accepted());
  int readingsBack = 0;
  while (!accepted() && readingsBack < 20) {
    probe->sendReading(100, 120);
    clock.advance(100ms);
    ++readingsBack;
  }
  EXPECT_TRUE(accepted());
  EXPECT_EQ(readingsBack, 11);  // a whole second in the window
}

TEST_F(Capture, TheTimedSecondsSettingChoosesTheRule) {
  start({{"measurement_scale", "200"}});
  struct Case {
    std::optional<std::string> value;
    int seconds;
  };
  for (const Case& c : {Case{"0", 0}, Case{std::nullopt, 5}, Case{"abc", 5}, Case{"3", 3}, Case{"-2", -2}}) {
    SCOPED_TRACE(c.value.value_or("unset"));
    setPreference("source_measurement_method_timed_seconds", c.value);
    EXPECT_EQ(capture->timedSeconds(), c.seconds);
    EXPECT_EQ(capture->timed(), c.seconds > 0);
  }
}

TEST_F(Capture, OneTouchKeepsTheNewest33ReadingsAndOnlyReadingsCount) {
  start({{"source_measurement_method_timed_seconds", "0"}, {"measurement_scale", "200"}});
  for (int i = 1; i <= 40; ++i) {
    probe->sendReading(i, 120);
    clock.advance(100ms);
    if (i == 20) {
      probe->setPower(55, true);  // a battery publication is no reading
      clock.advance(100ms);
    }
  }
  QList<int> newest;
  for (int i = 8; i <= 40; ++i) newest << i;
  EXPECT_EQ(state()->measurementValues, newest);
  EXPECT_EQ(state()->pressureValues.size(), 33);
  EXPECT_EQ(first(), QStringLiteral("40"));
}
