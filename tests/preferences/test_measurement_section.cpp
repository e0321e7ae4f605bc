// The measurement section against the stand-in and the simulated probe: what each control shows
// for the stored settings, the writes of each control and their toasts, a refused write, the
// target pressure sent to a connected probe, and the persistent connection switched off.

#include <QLineEdit>
#include <QTest>

#include "preferences_fixture.h"
#include "probe_driver/probe_central_factory.h"
#include "probe_driver/simulated_ble_central.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"
#include "support/run_task.h"
#include "support/uncaught_errors.h"
#include "views/screens/preferences/measurement_section_controller.h"
#include "views/screens/preferences/preferences_panel.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_slider_field.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/app_text_field.h"

namespace vx::test {
namespace {

using standin::FaultStep;
namespace m = views::measurement;

class MeasurementSectionTest : public PreferencesTest {
protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    // Stored before a test first reads the manager: connectProbe casts the manager's central to
    // SimulatedBleCentral by reference, which throws std::bad_cast if the manager was built on
    // another kind.
    store().values.insert(probe::kUseSimulatedProbeKey, true);
    // The columns hold different values, so a control wired to the wrong column shows. Two entries
    // exercise the fallbacks: "bogus" is no known pressure, and source_retest_splits is left out
    // altogether.
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"source_measurement_order", "pairs"},
             {"jing_well_measurement_order", "anatomical"},
             {"source_measurement_calculations", "proportional"},
             {"jing_well_measurement_calculations", "fixed"},
             {"source_measurement_calculations_normal_range", "20"},
             {"jing_well_measurement_calculations_normal_range", "30"},
             {"source_measurement_increment", "2"},
             {"jing_well_measurement_increment", "3"},
             {"source_measurement_method_timed", "false"},
             {"source_measurement_method_timed_seconds", "5"},
             {"jing_well_measurement_method_timed", "true"},
             {"jing_well_measurement_method_timed_seconds", "4"},
             {"jing_well_retest_splits", "always"},
             {"source_measurement_calculations_split_value", "40"},
             {"jing_well_measurement_calculations_split_value", "50"},
             {"source_measurement_target_pressure", "mid"},
             {"jing_well_measurement_target_pressure", "bogus"},
             {"persistent_probe_connection", "true"}})
      putSetting(name, value);
  }
  // Gives what the control holds at the moment, which is not always what is stored. With no form
  // containing the name the result is an invalid QVariant; restore relies on that to wait until
  // the section's form is there.
  QVariant valueOf(const QString& name) {
    for (auto* f : window.findChildren<views::AppForm*>())
      if (f->contains(name)) return f->value(name);
    return {};
  }
  void flip(const QString& name) {
    auto* field = find<views::AppSwitchField>(QStringLiteral("measurementSection.") + name);
    // A real click on the track, so the switch's own mouse handling is part of what is tested.
    QTest::mouseClick(field->track(), Qt::LeftButton, {}, field->track()->rect().center());
    pump();
  }
  void pick(const QString& name, const QVariant& value) {
    // Changes the field state directly, without opening the list, so `value` has to be the
    // option's value, such as "-1", in the type the field uses.
    find<views::AppDropdownField>(QStringLiteral("measurementSection.") + name)->fieldState()->change(value);
    pump();
  }
  // Presses and lets go of the slider at its right end (position 3, "High").
  void releaseAtHigh(const QString& name) {
    auto* slider = find<views::AppSliderField>(QStringLiteral("measurementSection.") + name)->slider();
    // width() - 1 is the last column inside the widget: on a slider 200 wide that is x = 199,
    // while 200 would already lie outside it.
    const QPoint end(slider->width() - 1, slider->height() / 2);
    // Press and release are both sent even if the slider already stands at its end. The repeated
    // release on "High" depends on this: the position does not change there, but the slider is
    // still let go.
    QTest::mousePress(slider, Qt::LeftButton, {}, end);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, end);
    pump();
  }
  QLineEdit* editor(const QString& name) {
    return find<views::AppTextField>(QStringLiteral("measurementSection.") + name)->lineEdit();
  }
  std::shared_ptr<probe::SorvaneT7Manager> manager() { return container->read(providers::sorvaneT7ManagerProvider); }
  // The application's simulated probe, connected and held as the exam's probe.
  probe::SimulatedProbe* connectProbe() {
    // The order is scan, 600 ms on the test clock, connect, then hand over to the provider. EXPECT
    // is used because gtest's ASSERT macros need a function returning void; a failure here does
    // not stop the test, so the callers assert the returned pointer.
    EXPECT_TRUE(runTask(manager()->startScan(), virtualTime(clock)));
    clock.advance(std::chrono::milliseconds(600));
    const QString id = QStringLiteral("5E:00:00:00:00:01");
    EXPECT_TRUE(runTask(manager()->connectDevice(id), virtualTime(clock)));
    // Connecting fills the manager's device map, but the section looks at the provider for the
    // held probe, so the map's entry is put there as a separate step.
    runTask(container->notifier(providers::sorvaneT7ProbeConnectedProvider).set(manager()->devices().value(id)),
            virtualTime(clock));
    return dynamic_cast<probe::SimulatedBleCentral&>(manager()->central()).probe(id);
  }
  bool runFor(const std::function<bool()>& done) { return harness.settle(done, std::chrono::seconds(30)); }
  // Stores `value` for the setting on the stand-in and loads the settings again.
  void restore(const char* name, const char* value) {
    changeStoredSetting(name, value);
    container->invalidate(providers::databasePreferencesProvider);
    waitFor([&] {
      // While settings reload, the earlier value may still be there, so hasValue() alone could end
      // the wait too soon. isLoading() rules that out, and the last condition waits for the form.
      const auto map = container->read(providers::databasePreferencesProvider);
      return map.hasValue() && !map.isLoading() && valueOf(QStringLiteral("persistentProbeConnection")).isValid();
    });
  }
  // Lets the toasts shown so far run out.
  void expireToasts() {
    // Rounds of a loop expect the same toast text. Without this step, the toast of the round
    // before would satisfy the next wait before anything was written.
    clock.advance(std::chrono::seconds(6));
    pump();
  }
};

TEST(MeasurementSettings, PressurePositionsLevelsAndLabels) {
  struct Case {
    std::optional<QString> stored;
    int position;
  };
  // The match is exact and respects case: "HIGH" gives 2, not 3. An unknown text and a missing
  // setting both land on 2, the position of "mid".
  for (const Case& c : {Case{"off", 0}, Case{"low", 1}, Case{"mid", 2}, Case{"high", 3}, Case{"bogus", 2},
                        Case{std::nullopt, 2}, Case{"HIGH", 2}})
    EXPECT_EQ(m::pressurePosition(c.stored), c.position) << c.stored.value_or("(none)").toStdString();
  EXPECT_EQ(m::valueFromPressureSlider(0), "off");
  EXPECT_EQ(m::valueFromPressureSlider(3), "high");
  // Positions outside 0 to 3 are not clamped to the nearest end: 4 gives "mid" rather than "high",
  // and -1 gives "mid" rather than "off".
  EXPECT_EQ(m::valueFromPressureSlider(std::nullopt), "mid");
  EXPECT_EQ(m::valueFromPressureSlider(4), "mid");
  EXPECT_EQ(m::valueFromPressureSlider(-1), "mid");
  EXPECT_EQ(m::pressureLabel("1"), "Low");
  EXPECT_EQ(m::pressureLabel("2"), "Med");
  EXPECT_EQ(m::pressureLabel("3"), "High");
  EXPECT_EQ(m::pressureLabel("0"), "Off");
  // The label takes the position as text and falls back differently from the value: "2.5" is not
  // rounded to "Low", "Med" or "High" but becomes "Off", just as "0" does.
  EXPECT_EQ(m::pressureLabel("2.5"), "Off");
  EXPECT_EQ(m::key(m::Column::jingWell, m::targetPressureKey), "jing_well_measurement_target_pressure");
  // The persistent connection is one setting for both columns, so its key gets no "jing_well_"
  // prefix even when that column is passed.
  EXPECT_EQ(m::key(m::Column::jingWell, m::persistentKey), "persistent_probe_connection");
}

TEST_F(MeasurementSectionTest, ControlsShowTheStoredValuesAndTheFieldsFollowTheirColumnsCalculations) {
  open(QStringLiteral("measurement"));
  struct Shown {
    const char* field;
    QVariant value;
  };
  // Switches show "pairs" and "proportional" as false, "anatomical" and "fixed" as true. For the
  // time, the flag outranks the seconds: source has "false" with "5" and shows "-1", Jing-Well has
  // "true" with "4" and shows "4". A missing retest setting shows "ask". Both sides are compared
  // as text, so a field that is not found gives an empty string and fails.
  for (const Shown& s : {Shown{"sourceMeasurementOrder", false}, Shown{"jingWellMeasurementOrder", true},
                         Shown{"sourceMeasurementCalculations", false}, Shown{"jingWellMeasurementCalculations", true},
                         Shown{"sourceMeasurementIncrement", "2"}, Shown{"jingWellMeasurementIncrement", "3"},
                         Shown{"sourceMeasurementMethodTimedSeconds", "-1"},
                         Shown{"jingWellMeasurementMethodTimedSeconds", "4"}, Shown{"sourceRetestSplits", "ask"},
                         Shown{"jingWellRetestSplits", "always"}, Shown{"sourceMeasurementTargetPressure", 2},
                         Shown{"jingWellMeasurementTargetPressure", 2}, Shown{"persistentProbeConnection", true}})
    EXPECT_EQ(valueOf(s.field).toString(), s.value.toString()) << s.field;
  // The normal range and split value can be edited only while their own column calculates "fixed";
  // source starts as "proportional", Jing-Well as "fixed".
  EXPECT_TRUE(editor("sourceMeasurementCalculationsNormalRange")->isReadOnly());
  EXPECT_TRUE(editor("sourceMeasurementCalculationsSplitValue")->isReadOnly());
  EXPECT_FALSE(editor("jingWellMeasurementCalculationsNormalRange")->isReadOnly());
  EXPECT_FALSE(editor("jingWellMeasurementCalculationsSplitValue")->isReadOnly());
  EXPECT_EQ(
      find<views::AppSliderField>("measurementSection.sourceMeasurementTargetPressure")->slider()->accessibleName(),
      "Source Target Pressure");
  EXPECT_EQ(editor("sourceMeasurementCalculationsNormalRange")->accessibleName(), "Source Normal Range");

  // Source goes from "proportional" to "fixed". The fields are checked after the toast, as they
  // become editable with the stored value and not with the click.
  flip("sourceMeasurementCalculations");
  ASSERT_TRUE(waitFor([&] { return toastShown("Updated source points measurement calculations successfully."); }));
  EXPECT_EQ(storedSetting("source_measurement_calculations"), "fixed");
  EXPECT_FALSE(editor("sourceMeasurementCalculationsNormalRange")->isReadOnly()) << "editable once stored";
  EXPECT_FALSE(editor("sourceMeasurementCalculationsSplitValue")->isReadOnly());
}

TEST_F(MeasurementSectionTest, AClearedFieldStoresItsFallBackAndAFieldNeverEditedStoresNothing) {
  open(QStringLiteral("measurement"));
  // Completed without an edit: nothing is written.
  QLineEdit* range = editor("jingWellMeasurementCalculationsNormalRange");
  range->setFocus();
  QTest::keyClick(range, Qt::Key_Return);
  // Let everything finish before checking that no write happened; a PATCH still under way would
  // otherwise go unnoticed.
  settleAll();
  EXPECT_TRUE(settingPatches("jing_well_measurement_calculations_normal_range").empty());

  struct Case {
    const char* field;
    const char* setting;
    const char* stored;
    const char* toast;
  };
  // The expected fallbacks, 15 and 25, differ from the stored 30 and 50, so a match proves that a
  // write took place.
  for (const Case& c :
       {Case{"jingWellMeasurementCalculationsNormalRange", "jing_well_measurement_calculations_normal_range", "15",
             "Updated Jing-Well points normal range successfully."},
        Case{"jingWellMeasurementCalculationsSplitValue", "jing_well_measurement_calculations_split_value", "25",
             "Updated Jing-Well points split value successfully."}}) {
    QLineEdit* line = editor(c.field);
    line->setFocus();
    // Selecting all lets one Backspace empty the field. Real keys are used because QLineEdit
    // reports typed changes as edits, which it does not do for setText().
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClick(line, Qt::Key_Return);
    pump();
    ASSERT_TRUE(waitFor([&] { return toastShown(c.toast); })) << c.field;
    EXPECT_EQ(storedSetting(c.setting), c.stored) << c.field;
  }
}

TEST_F(MeasurementSectionTest, MeasurementTimeStoresTheFlagAndTheSecondsAndARefusalShowsTheStoredValueWithoutToast) {
  open(QStringLiteral("measurement"));
  // One choice writes two settings: "-1" turns the flag to "false" and also replaces the stored
  // seconds "4".
  pick("jingWellMeasurementMethodTimedSeconds", QStringLiteral("-1"));
  ASSERT_TRUE(waitFor([&] { return toastShown("Updated Jing-Well points measurement time successfully."); }));
  EXPECT_EQ(storedSetting("jing_well_measurement_method_timed"), "false");
  EXPECT_EQ(storedSetting("jing_well_measurement_method_timed_seconds"), "-1");

  // The opposite direction: source begins with "false" and "5", and choosing "4" must turn the
  // flag on as well as replace the seconds.
  pick("sourceMeasurementMethodTimedSeconds", QStringLiteral("4"));
  ASSERT_TRUE(waitFor([&] { return toastShown("Updated source points measurement time successfully."); }));
  EXPECT_EQ(storedSetting("source_measurement_method_timed"), "true");
  EXPECT_EQ(storedSetting("source_measurement_method_timed_seconds"), "4");

  // In place before the refused write, so that its error is collected. That error is also what the
  // test waits for, since a refusal shows no toast.
  CapturedErrors errors;
  standin->scriptFaults("PATCH", "/api/v1/preferences/" + settingId("source_measurement_increment"),
                        {FaultStep::reply(500, R"({"message":"Server Error"})")});
  pick("sourceMeasurementIncrement", QStringLiteral("5"));
  ASSERT_TRUE(waitFor([&] { return !errors.errors.empty(); }));
  pump();
  EXPECT_FALSE(toastShown("Updated source points increment successfully."));
  // The dropdown had been moved to "5", so showing "2" means that the control went back.
  EXPECT_EQ(valueOf("sourceMeasurementIncrement").toString(), "2") << "the stored value shows again";
  EXPECT_EQ(storedSetting("source_measurement_increment"), "2");
}

TEST_F(MeasurementSectionTest, HighPressureReachesTheProbeOnlyInItsColumnsModeAndTheSamePositionWritesNothing) {
  probe::SimulatedProbe* probe = connectProbe();
  ASSERT_TRUE(probe);
  open(QStringLiteral("measurement"));
  // The length is given because the bytes include a zero: built from the pointer alone, the array
  // would end after three bytes and match no write.
  const QByteArray window("M\x0F\x01\x00\xFF\xB4\xF0", 7);
  const auto windowsSent = [&] {
    int sent = 0;
    // Whole writes are compared, so other traffic to the probe does not count.
    for (const auto& write : probe->writes()) sent += write.bytes == window;
    return sent;
  };
  struct Case {
    providers::ExamMode mode;
    bool sent;
  };
  // Source mode has to come last: writes() keeps growing, so once the window has been sent, a
  // later round expecting 0 would fail.
  for (const Case& c : {Case{providers::ExamMode::jingWell, false}, Case{providers::ExamMode::screening, false},
                        Case{providers::ExamMode::source, true}}) {
    SCOPED_TRACE(providers::examModeText(c.mode).toStdString());
    // The round before left "high" stored, and releasing on a stored position writes nothing, so
    // each round starts again from "mid".
    restore("source_measurement_target_pressure", "mid");
    container->notifier(providers::newExamProvider).selectMode(c.mode);
    expireToasts();
    releaseAtHigh("sourceMeasurementTargetPressure");
    ASSERT_TRUE(runFor([&] { return toastShown("Updated source points target pressure successfully."); }));
    // The setting is stored and toasted in all three modes; the mode decides only whether the
    // probe is told.
    EXPECT_EQ(storedSetting("source_measurement_target_pressure"), "high");
    EXPECT_EQ(windowsSent(), c.sent ? 1 : 0);
  }
  // Read from the probe itself, which shows that it took the window in and did not merely receive
  // the bytes.
  EXPECT_EQ(probe->lowerBound(), 180);
  EXPECT_EQ(probe->upperBound(), 240);

  // Released again on "High": already stored, so nothing is written, sent or toasted.
  const std::size_t patches = settingPatches("source_measurement_target_pressure").size();
  // The loop's last toast has the same text as the one that must not appear, so it has to run out
  // first.
  expireToasts();
  releaseAtHigh("sourceMeasurementTargetPressure");
  settleAll();
  EXPECT_EQ(settingPatches("source_measurement_target_pressure").size(), patches);
  EXPECT_EQ(windowsSent(), 1);
  EXPECT_FALSE(toastShown("Updated source points target pressure successfully."));
}

TEST_F(MeasurementSectionTest, PersistentConnectionOffDisconnectsOutsideAnExamOnlyThroughTheDriver) {
  probe::SimulatedProbe* probe = connectProbe();
  ASSERT_TRUE(probe);
  open(QStringLiteral("measurement"));
  struct Case {
    QString area;
    bool disconnects;
  };
  // The round that disconnects comes last, as the first one needs the probe still connected. The
  // blank at the end of "Graphing " is part of the section's name.
  for (const Case& c : {Case{QStringLiteral("Graphing "), false}, Case{QStringLiteral("Patient Records"), true}}) {
    SCOPED_TRACE(c.area.toStdString());
    // flip only toggles. The first round leaves "false" behind, so without this the second would
    // switch the connection on.
    restore("persistent_probe_connection", "true");
    container->notifier(providers::currentSectionProvider).set(c.area);
    expireToasts();
    flip("persistentProbeConnection");
    ASSERT_TRUE(runFor([&] { return toastShown("Updated persistent probe connection successfully."); }));
    EXPECT_EQ(storedSetting("persistent_probe_connection"), "false");
    // The probe, the manager and the provider are checked separately, since a disconnection has to
    // reach all three or the app would go on holding a lost probe.
    EXPECT_EQ(probe->isConnected(), !c.disconnects);
    EXPECT_EQ(manager()->connectedDeviceId().has_value(), !c.disconnects) << "the driver's map follows";
    EXPECT_EQ(container->read(providers::sorvaneT7ProbeConnectedProvider) == nullptr, c.disconnects);
  }
}

}  // namespace
}  // namespace vx::test
