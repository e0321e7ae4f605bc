// The devices section against the stand-in and the simulated probes: the table and the nearby
// list, the firmware cell's two clicks, the probe taken from an exam, the test tone, connecting
// and naming a new probe, a probe that never tells who it is, a connect given up at the time
// limit, and Bluetooth off.

#include <QLineEdit>
#include <QTest>

#include "exam_flow/probe_name_dialog.h"
#include "probe_driver/probe_gatt.h"
#include "probe_settings_fixture.h"
#include "record_test_support.h"
#include "support/log_capture.h"
#include "providers/current_section_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/playing_probe_tone_pref_provider.h"
#include "providers/probes_list_provider.h"
#include "views/screens/patient/exam/update_probe_name_dialog.h"
#include "views/screens/preferences/devices_section_controller.h"
#include "views/screens/preferences/parts/screens/preferences_probe_upgrade.h"
#include "views/screens/preferences/preferences_devices_section.h"
#include "views/screens/preferences/preferences_panel.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/toasts/toasts.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

namespace d = views::devices;
using std::chrono::milliseconds;

class DevicesSectionTest : public ProbeSettingsTest {
protected:
  // Only visible texts count, in the order of the window's children. The table test relies on this
  // order being the same for every column.
  QStringList texts(const QString& name) {
    QStringList out;
    for (auto* t : window.findChildren<views::AppText*>(name))
      if (t->isVisible()) out << t->text();
    return out;
  }
  bool tonePlaying() { return container->read(providers::playingProbeTonePrefProvider); }
  // Null when no dialog is open or when the one on top is of another type.
  exam::UpdateProbeNameDialog* nameDialog() { return qobject_cast<exam::UpdateProbeNameDialog*>(dialogs->top()); }
};

// Each limit is tried from both sides: -90 to -76 is weak, -75 to -61 is medium, -60 is already
// strong, and -91 counts as not found.
TEST(DevicesSettings, SignalLevelsAndFirmwareMarks) {
  struct Signal {
    int rssi;
    d::SignalStrength level;
  };
  for (const Signal& s : {Signal{-91, d::SignalStrength::notFound}, Signal{-90, d::SignalStrength::weak},
                          Signal{-76, d::SignalStrength::weak}, Signal{-75, d::SignalStrength::medium},
                          Signal{-61, d::SignalStrength::medium}, Signal{-60, d::SignalStrength::strong}}) {
    probe::SorvaneT7Device device(probe::BleDevice{QStringLiteral("id")}, s.rssi, nullptr);
    EXPECT_EQ(d::signalLevel(&device), s.level) << s.rssi;
  }
  // A record whose probe is not in range has no device; it reads the same as a signal that is too
  // weak.
  EXPECT_EQ(d::signalLevel(nullptr), d::SignalStrength::notFound);
  EXPECT_EQ(d::signalText(d::SignalStrength::medium), "Medium");
  // The version 0056 stands alone, while the older 0051 and a missing version carry the arrow of
  // an available update.
  EXPECT_EQ(d::firmwareText(QStringLiteral("0056")), "0056");
  EXPECT_EQ(d::firmwareText(QStringLiteral("0051")), "0051 \u2191");
  EXPECT_EQ(d::firmwareText(std::nullopt), "- \u2191");
}

// The limit is on bytes, not characters. The letter é (0xE9) takes two bytes in UTF-8, so nine of
// them make 18 and pass, while ten make 20 and fail, though ten plain letters would be fine.
TEST(DevicesSettings, ProbeNamesAreLimitedTo19BytesOfUtf8) {
  state::ProviderContainer container;
  Probe existing;
  existing.id = QStringLiteral("p1");
  // The two dialogs differ only in their probe: an empty one is being added, one with an id is
  // being renamed. That decides whether an empty name is accepted.
  exam::ProbeNameDialog adding({}, container, Probe{}, QString(), nullptr, true, {});
  exam::ProbeNameDialog renaming({}, container, existing, QString(), nullptr, true, {});
  struct Case {
    QString name;
    bool valid;
  };
  for (const Case& c : {Case{QString(19, 'a'), true}, Case{QString(20, 'a'), false},
                        Case{QString(9, QChar(0xE9)), true}, Case{QString(10, QChar(0xE9)), false}}) {
    adding.setName(c.name);
    EXPECT_EQ(adding.validate(), c.valid) << c.name.toStdString();
    if (!c.valid) {
      EXPECT_EQ(adding.error(), "Value must have a length less than or equal to 19");
    }
  }
  adding.setName(QString());
  EXPECT_TRUE(adding.validate()) << "a new probe may keep its own name";
  renaming.setName(QString());
  EXPECT_FALSE(renaming.validate());
  EXPECT_EQ(renaming.error(), "This field cannot be empty.");
}

TEST_F(DevicesSectionTest, TheTableShowsEachRecordWithItsSignalAndMarkAndNearbyProbesOnlyWhenNotTheClinics) {
  // This serial is that of the automatic simulated probe, so Room 1 is in range. No simulated
  // probe has the serials of the next two records, so they are not found.
  clinicProbe("Room 1", "SIM00001", "0056", 0);
  clinicProbe("Front Desk", "T7004512", "0051", 1);
  clinicProbe("Spare", "T7009999", std::nullopt);
  // In range but without a clinic record, which is what puts a probe into the nearby list.
  addProbe(QStringLiteral("AA:00:00:00:00:02"), QStringLiteral("12345"), -80);
  openDevices();
  ASSERT_TRUE(runUntil([&] { return texts("devicesSection.name").size() == 3; }));
  const QStringList names = texts("devicesSection.name");
  // Reads a column in a fixed order of probes, whatever order the table has: the row of a name is
  // looked up in the name column and used as index in the other. A missing row gives an empty
  // string, so the comparison fails instead of the test crashing.
  const auto column = [&](const char* name) {
    QStringList byName;
    const QStringList shown = texts(QString::fromLatin1(name));
    for (const char* probe : {"Room 1", "Front Desk", "Spare"}) byName << shown.value(names.indexOf(probe));
    return byName;
  };
  EXPECT_EQ(column("devicesSection.signal"), (QStringList{"Strong", "Not Found", "Not Found"}));
  QStringList firmware;
  for (const char* probe : {"Room 1", "Front Desk", "Spare"})
    firmware << buttonNamed(QStringLiteral("Firmware of probe ") + probe)->text();
  EXPECT_EQ(firmware, (QStringList{"0056", "0051 \u2191", "- \u2191"}));
  const QStringList used = column("devicesSection.lastUsed");
  // Only the start is compared, since the rest is a time of day. The records were used 0 and 1
  // days ago on the test's clock.
  EXPECT_TRUE(used[0].startsWith("Today at ")) << used[0].toStdString();
  EXPECT_TRUE(used[1].startsWith("Yesterday at ")) << used[1].toStdString();
  EXPECT_EQ(used[2], "Never");
  // The clinic's probe in range stands in the table only.
  QStringList nearby;
  for (auto* b : buttons("devicesSection.nearbyProbe")) nearby << b->text();
  EXPECT_EQ(nearby, QStringList{"12345"});
  EXPECT_TRUE(buttonNamed("Connect nearby probe 12345"));
  EXPECT_TRUE(buttonNamed("Connect probe Front Desk"));
  EXPECT_TRUE(buttonNamed("Play test tone on probe Spare"));

  // A probe out of range: its buttons say so.
  buttonNamed("Connect probe Front Desk")->click();
  pump();
  EXPECT_EQ(alertTitle(), "Probe Not Found.");
  closeAlert();
  // Both buttons miss the same probe but show different alerts. The first alert is closed before
  // this click, so that the title read next belongs to the new one.
  buttonNamed("Firmware of probe Front Desk")->click();
  pump();
  EXPECT_EQ(alertTitle(), "Probe Front Desk is not found.");
  EXPECT_EQ(alertMessage(), "The probe is not found. Maybe it's turned off or too far away.");
  closeAlert();
}

TEST_F(DevicesSectionTest, RightClickOnThePreviousVersionIsUpToDateAndLeftClickOpensTheUpdate) {
  clinicProbe("Room 1", "SIM00001", "0051", 0);
  openDevices();
  QAbstractButton* cell = buttonNamed("Firmware of probe Room 1");
  ASSERT_TRUE(cell);
  // The press alone has to bring the alert; no release is sent. A button's ordinary click belongs
  // to the left button, which is tried next on the same cell.
  QTest::mousePress(cell, Qt::RightButton, {}, cell->rect().center());
  pump();
  EXPECT_EQ(alertTitle(), "Probe Room 1 is up to date.");
  EXPECT_EQ(alertMessage(), "The firmware is up to date (Version 0051).");
  closeAlert();

  QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
  pump();
  auto* dialog = qobject_cast<views::PreferencesProbeUpgrade*>(dialogs->top());
  ASSERT_TRUE(dialog) << "the firmware dialog opens";
  EXPECT_EQ(dialog->controller()->targetVersion(), "0056");
  // A click beside the dialog must not close it.
  EXPECT_FALSE(dialogs->topOptions().barrierDismissible);
  auto* section = qobject_cast<views::PreferencesDevicesSection*>(panel()->sectionView());
  // The flag has to follow the dialog: set while it is open and cleared when it closes, here by
  // its cancel button.
  EXPECT_TRUE(section->controller()->firmwareDialogOpen());
  dialog->findChild<QAbstractButton*>("probeUpgrade.cancel")->click();
  pump();
  EXPECT_FALSE(section->controller()->firmwareDialogOpen()) << "the close callback clears the flag";
}

TEST_F(DevicesSectionTest, OpeningDuringAnExamTakesItsProbeAndMarksTheExamState) {
  // Scans and connects through the manager, before the panel exists, so the section finds a probe
  // that is already in use.
  ASSERT_TRUE(runTask(manager()->startScan(), virtualTime(clock)));
  clock.advance(milliseconds(600));
  ASSERT_TRUE(runTask(manager()->connectDevice(simulatedId), virtualTime(clock)));
  // Set before the section opens, as the section looks at the exam state when it takes the probe.
  container->notifier(providers::currentSectionProvider).set(QStringLiteral("Graphing "));
  openDevices();
  // Nobody presses a button here: opening the section alone drops the connection. The probe's id
  // is kept in the exam's state, while the manager no longer has a connected device.
  ASSERT_TRUE(runUntil([&] { return !simulated()->isConnected(); }));
  const auto exam = container->read(providers::newExamProvider);
  EXPECT_EQ(exam->prevConnectedDeviceId, simulatedId);
  EXPECT_EQ(exam->showingDevicesPreferences, true);
  EXPECT_FALSE(manager()->connectedDeviceId());
}

// Each case goes from the stored volume to a full round: connect, three loud tones, volume back,
// disconnect. The rounds share one open section, so a leftover of one round would show in the
// next.
TEST_F(DevicesSectionTest, TheTestTonePlaysThreeFindMeTonesRestoresTheVolumeAndDisconnects) {
  clinicProbe("Room 1", "SIM00001", "0056", 0);
  struct Case {
    const char* volume;
    int restored;
    bool connectedFirst;
  };
  openDevices();
  // The text "7" restores 7. "loud" is no number and falls back to 5. "7.9" is cut to 7, not
  // rounded to 8, and that round starts with the probe already connected, which must end
  // disconnected too.
  for (const Case& c : {Case{"7", 7, false}, Case{"loud", 5, false}, Case{"7.9", 7, true}}) {
    SCOPED_TRACE(c.volume);
    changeStoredSetting("probe_volume", c.volume);
    // The stored value was changed behind the application's back, so its loaded settings are
    // dropped to have them read again.
    container->invalidate(providers::databasePreferencesProvider);
    ASSERT_TRUE(runUntil([&] { return buttons("devicesSection.testTone").size() == 1; }));
    if (c.connectedFirst) {
      ASSERT_TRUE(runTask(manager()->connectDevice(simulatedId), virtualTime(clock)));
    }
    // Forgets the writes of the round before; otherwise the second round would count six loud
    // writes instead of three.
    simulated()->clearLog();
    buttons("devicesSection.testTone").first()->click();
    pump();
    EXPECT_TRUE(tonePlaying());
    // The flag is already true right after the click, so waiting for false cannot succeed before
    // the tone has begun.
    ASSERT_TRUE(runUntil([&] { return !tonePlaying(); }, std::chrono::seconds(20)));
    const auto loud = fullVolumeWrites(*simulated());
    ASSERT_EQ(loud.size(), 3u);
    // The tones start at about 0, 2 and 5 seconds. With the tolerances the second may come 1.4 to
    // 2.6 seconds after the first, and the third 3.8 to 6.2 seconds after it.
    EXPECT_NEAR(double((loud[1] - loud[0]).count()), 2000.0, 600.0);
    EXPECT_NEAR(double((loud[2] - loud[0]).count()), 5000.0, 1200.0);
    EXPECT_EQ(simulated()->volume(), c.restored);
    EXPECT_FALSE(simulated()->isConnected());
    EXPECT_EQ(dialogs->count(), 0) << "no name dialog after a tone";
    ASSERT_TRUE(runUntil([&] { return !loading->isVisible(); }, std::chrono::seconds(5))) << "the notice goes";
  }
}

TEST_F(DevicesSectionTest, ANewProbeIsNamedAfterItsSerialNumberAddedAndDisconnected) {
  addProbe(QStringLiteral("AA:00:00:00:00:02"), QStringLiteral("12345"));
  // Silences the automatic probe, so the added one is the only nearby probe and first() is sure to
  // be it.
  simulated()->setAdvertising(false);
  openDevices();
  EXPECT_EQ(texts("devicesSection.noProbes"), QStringList{"You don't have any probe registered yet."});
  ASSERT_EQ(buttons("devicesSection.nearbyProbe").size(), 1);
  buttons("devicesSection.nearbyProbe").first()->click();
  // The name is asked for only after the probe has connected and told its details, so the dialog
  // takes some virtual time to appear.
  ASSERT_TRUE(runUntil([&] { return nameDialog() != nullptr; }));
  exam::UpdateProbeNameDialog* dialog = nameDialog();
  EXPECT_EQ(dialog->titleView()->text(), "Add Probe 12345");
  EXPECT_EQ(dialog->field()->lineEdit()->text(), "12345");
  // Nothing is typed: the field already holds the serial number, and saving it as it is must send
  // that as the friendly name.
  dialog->saveButton()->click();
  ASSERT_TRUE(runUntil([&] { return toastShown("Probe '12345' added successfully."); }));
  const auto posts = sent("POST", "/api/v1/probes");
  // Exactly one record is created; a second request would add the probe to the clinic twice.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(bodyOf(posts[0])["data"]["attributes"]["friendly_name"], "12345");
  EXPECT_EQ(bodyOf(posts[0])["data"]["attributes"]["serial_number"], "12345");
  EXPECT_FALSE(central().probe(QStringLiteral("AA:00:00:00:00:02"))->isConnected());
  // The new record has to move the probe from one list to the other: the table gains its name and
  // the nearby list becomes empty.
  ASSERT_TRUE(runUntil([&] { return texts("devicesSection.name") == QStringList{"12345"}; }))
      << "the probe stands in the table now";
  EXPECT_TRUE(buttons("devicesSection.nearbyProbe").isEmpty());
}

TEST_F(DevicesSectionTest, AProbeThatNeverTellsItsFirmwareGivesUpAfterTenSeconds) {
  probe::SimulatedProbe* silent = addProbe(QStringLiteral("AA:00:00:00:00:02"), QStringLiteral("12345"));
  // The connection itself works and only this one read fails, so the probe ends up connected but
  // never fully known.
  silent->setReadFails(probe::gatt::firmwareRevision, true);
  openDevices();
  ASSERT_FALSE(buttons("devicesSection.nearbyProbe").isEmpty());
  // The automatic probe has no clinic record in this test and is listed nearby as well, so the
  // button is picked by its text.
  for (auto* b : buttons("devicesSection.nearbyProbe"))
    if (b->text() == "12345") b->click();
  ASSERT_TRUE(runUntil([&] { return silent->isConnected(); }));
  // Between connecting and giving up, the notice stays and no name dialog opens.
  EXPECT_TRUE(loading->isVisible());
  EXPECT_EQ(dialogs->count(), 0);
  // Twelve seconds leave a little room above the limit of ten; an alert later than that fails the
  // wait.
  ASSERT_TRUE(runUntil([&] { return topAlert() != nullptr; }, std::chrono::seconds(12)));
  EXPECT_EQ(alertTitle(), "Failed To Connect To Probe.");
  EXPECT_EQ(alertMessage(), "Please try again.");
  EXPECT_FALSE(loading->isVisible()) << "\"Connecting...\" has gone";
}

TEST_F(DevicesSectionTest, AConnectNotDoneInTenSecondsIsGivenUpAndLoggedAsThePickerDoes) {
  const QString id = QStringLiteral("AA:00:00:00:00:03");
  // The driver itself would answer only when its service discovery gives up, 20 s in.
  addProbe(id, QStringLiteral("67890"))->setDiscoveryDelay(std::chrono::seconds(15));
  openDevices();
  // Capturing begins after the section is open, so what was logged on the way there is not
  // counted.
  LogCapture log;
  for (auto* b : buttons("devicesSection.nearbyProbe"))
    if (b->text() == "67890") b->click();
  const milliseconds tapped = clock.elapsed();
  // The wait may last up to 30 seconds, so an alert that comes late is still found and then fails
  // the time check below with its real delay.
  ASSERT_TRUE(runUntil([&] { return topAlert() != nullptr; }));
  // Measured on virtual time from the click: at least the full ten seconds, and at most half a
  // second more.
  EXPECT_GE(clock.elapsed() - tapped, milliseconds(10000));
  EXPECT_LE(clock.elapsed() - tapped, milliseconds(10500));
  EXPECT_EQ(alertTitle(), "Failed To Connect To Probe.");
  EXPECT_EQ(alertMessage(), "Please try again.");
  EXPECT_FALSE(loading->isVisible()) << "\"Connecting...\" has gone";
  // The line names the probe by its id, not its serial number, and has to be logged exactly once.
  EXPECT_EQ(log.count(QStringLiteral("ERROR: Failed to connect to probe ") + id +
                      QStringLiteral(": The probe did not respond after 10 seconds. Please try again")),
            1);
}

TEST_F(DevicesSectionTest, BluetoothOffShowsTheStatusViewInPlaceOfTheSection) {
  open(QStringLiteral("devices"));
  // The adapter goes off while the section is already on screen, so the section must react to the
  // change and not only to the state at opening.
  central().setAdapter(probe::BleAdapterState::off);
  ASSERT_TRUE(runUntil([&] {
    auto* status = window.findChild<QWidget*>("devicesSection.bluetooth");
    return status && status->isVisible();
  }));
  EXPECT_TRUE(buttons("devicesSection.nearbyProbe").isEmpty());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Adds nothing to the fixture; it gives the screenshot test a suite name of its own.
class ProbeSettingsScreensTest : public ProbeSettingsTest {};

// Walks through the same screens at both window sizes: measurement, devices, name dialog, firmware
// dialog before and during the update. Each round has to leave the clinic as it found it, or the
// second would show something else. Bluetooth off comes last, because the rounds need working
// probes.
TEST_F(ProbeSettingsScreensTest, MeasurementDevicesNameDialogFirmwareDialogAndBluetoothOffAtBothWindowSizes) {
  for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
           {"source_measurement_order", "pairs"},
           {"jing_well_measurement_order", "anatomical"},
           {"source_measurement_calculations", "fixed"},
           {"jing_well_measurement_calculations", "proportional"},
           {"source_measurement_calculations_normal_range", "15"},
           {"jing_well_measurement_calculations_normal_range", "15"},
           {"source_measurement_increment", "2"},
           {"jing_well_measurement_increment", "2"},
           {"source_measurement_method_timed", "true"},
           {"source_measurement_method_timed_seconds", "3"},
           {"jing_well_measurement_method_timed", "false"},
           {"jing_well_measurement_method_timed_seconds", "3"},
           {"source_retest_splits", "ask"},
           {"jing_well_retest_splits", "never"},
           {"source_measurement_calculations_split_value", "25"},
           {"jing_well_measurement_calculations_split_value", "25"},
           {"source_measurement_target_pressure", "high"},
           {"jing_well_measurement_target_pressure", "low"}})
    putSetting(name, value);
  // Room 1 is the probe in range and starts on 0051, so the update to 0056 can really run in each
  // round.
  clinicProbe("Room 1", "SIM00001", "0051", 0);
  clinicProbe("Front Desk", "T7004512", "0056", 1);
  // The only probe in range without a record; the rounds wait for exactly one nearby button.
  addProbe(QStringLiteral("AA:00:00:00:00:02"), QStringLiteral("12345"), -78);
  for (const QSize size : {QSize(1000, 720), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    resizeWindow(size);
    open(QStringLiteral("measurement"));
    settleAll();
    shot(QStringLiteral("probe_measurement"), size);
    clickSection(QStringLiteral("devices"));
    ASSERT_TRUE(runUntil([&] {
      auto* section = qobject_cast<views::PreferencesDevicesSection*>(panel()->sectionView());
      return section && section->controller()->scanStarted() && buttons("devicesSection.nearbyProbe").size() == 1;
    }));
    shot(QStringLiteral("probe_devices"), size);

    buttons("devicesSection.nearbyProbe").first()->click();
    ASSERT_TRUE(runUntil([&] { return qobject_cast<exam::UpdateProbeNameDialog*>(dialogs->top()) != nullptr; }));
    shot(QStringLiteral("probe_name_dialog"), size);
    // Cancelled and not saved, so the probe stays without a record and is still nearby in the
    // second round.
    qobject_cast<exam::UpdateProbeNameDialog*>(dialogs->top())->cancelButton()->click();
    ASSERT_TRUE(runUntil([&] { return dialogs->count() == 0; }))
        << dialogs->count() << " " << alertTitle().toStdString() << " " << alertMessage().toStdString();
    // The notice lies over the window and would show in the next picture, so its end is awaited
    // too.
    ASSERT_TRUE(runUntil([&] { return !loading->isVisible(); })) << loading->text().toStdString();

    buttonNamed("Firmware of probe Room 1")->click();
    pump();
    auto* firmware = qobject_cast<views::PreferencesProbeUpgrade*>(dialogs->top());
    ASSERT_TRUE(firmware);
    shot(QStringLiteral("probe_firmware_idle"), size);
    // The second size updates the same probe again, on the firmware the first one left.
    firmware->findChild<QAbstractButton*>("probeUpgrade.submit")->click();
    // Waits until the transfer has passed 30 percent, so the picture shows a partly filled
    // progress.
    ASSERT_TRUE(runUntil([&] { return firmware->controller()->shownProgress() > 0.3; }, std::chrono::seconds(60)));
    shot(QStringLiteral("probe_firmware_transfer"), size);
    // The picture was taken in the middle of the transfer; this wait lets the update finish before
    // the panel is closed.
    ASSERT_TRUE(runUntil([&] { return toastShown("Probe 'Room 1' upgraded to version 0056 successfully."); },
                         std::chrono::seconds(60)));
    views::hideError();

    // The next size starts as this one did: the panel closed, the record on the previous firmware.
    panel()->closePreferences();
    ASSERT_TRUE(runUntil([&] { return panel() == nullptr; }));
    // The loop works on copies, so the old version reaches the store only through update().
    for (auto record : standin->store().all("api/v1", "probes"))
      if (record.attributes.value("serial_number", "") == "SIM00001") {
        record.attributes["firmware_version"] = "0051";
        standin->store().update(record);
      }
    // The records were changed in the store directly, so the loaded list is dropped; otherwise the
    // next round could still show 0056.
    container->invalidate(providers::probesListProvider);
  }
  open(QStringLiteral("devices"));
  central().setAdapter(probe::BleAdapterState::off);
  // The panel stays open with the adapter off, and only the window changes its size between the
  // two pictures.
  for (const QSize size : {QSize(1000, 720), QSize(1920, 1080)}) {
    resizeWindow(size);
    ASSERT_TRUE(runUntil([&] {
      auto* status = window.findChild<QWidget*>("devicesSection.bluetooth");
      return status && status->isVisible();
    }));
    shot(QStringLiteral("probe_bluetooth_off"), size);
  }
}

}  // namespace
}  // namespace vx::test
