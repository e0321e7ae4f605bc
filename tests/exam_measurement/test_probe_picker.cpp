// The probe picker on the simulated central and virtual time: the automatic connection, the
// failures of a connection, the naming of a first-time probe, the clinic's entries and the pop-over.

#include <gtest/gtest.h>

#include "exam_fixture.h"
#include "probe_driver/probe_gatt.h"
#include "providers/new_exam_provider.h"
#include "providers/probe_prev_serial_number_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"
#include "exam_flow/probe_picker_controller.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using exam::ProbePickerController;
using providers::newExamProvider;

namespace {

class Picker : public ExamTest {
protected:
  void SetUp() override {
    ExamTest::SetUp();
    // Only the probes a test puts in range may be found, otherwise known() would count one more
    // and the automatic choice could fall on it.
    automaticProbe().setAdvertising(false);
  }
  void TearDown() override {
    // The controller was built on the fixture's container, and members of the fixture object die
    // only after TearDown, so it has to go before the base class cleans up.
    picker.reset();
    ExamTest::TearDown();
  }
  // Clinic records must be created before this call, because the lists are loaded here and the
  // controller is built on them.
  void open(bool popover = false) {
    seedPreferences();
    loadLists();
    picker = std::make_unique<ProbePickerController>(*container, ui(), popover, true);
  }
  // Every probe calls itself "Room 3" and differs only in id, serial and signal. The serial also
  // travels in the advertised name, after the bar. The central keeps the probe, and the pointer
  // lets a test set faults or look at its state.
  probe::SimulatedProbe* probeInRange(const QString& id, const QString& serial, int rssi) {
    probe::SimulatedProbe::Setup setup;
    setup.remoteId = id;
    setup.advertisedName = QStringLiteral("Sorvane T7|") + serial;
    setup.friendlyName = QStringLiteral("Room 3");
    setup.serialNumber = serial;
    setup.firmwareRevision = QStringLiteral("0056");
    setup.rssi = rssi;
    return central().addProbe(setup);
  }
  // Empty while no connection is under way, so a plain EXPECT_FALSE checks that nothing has
  // started.
  std::optional<QString> connecting() { return container->read(newExamProvider)->connectingToDeviceId; }
  int known() { return int(manager()->devices().size()); }

  std::unique_ptr<ProbePickerController> picker;
};

}  // namespace

TEST_F(Picker, ConnectsByItselfQuietly3500msAfterTheLastProbeCameToTheStrongestFirstFound) {
  struct Case {
    const char* name;
    int rssi[3];  // three probes coming into range 1 s apart
    int target;
  };
  // In "strongest" the probe at -50 wins although it came second. In "tie" the first and third
  // share -60, and index 0 wins because it was found first.
  const Case cases[] = {{"strongest", {-70, -50, -60}, 1}, {"tie", {-60, -70, -60}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one container, so the exam state left by the first is dropped before a new
    // picker reads it.
    container->invalidate(newExamProvider);
    open();
    // The first two letters, "ST" or "TI", keep the ids and serials of the two cases apart, as in
    // ST:00:00:00:00:01 with serial STSER1.
    const QString base = QString::fromLatin1(c.name).left(2).toUpper();
    QString ids[3];
    milliseconds lastFound{0};
    for (int i = 0; i < 3; ++i) {
      ids[i] = base + QStringLiteral(":00:00:00:00:0") + QString::number(i);
      probeInRange(ids[i], base + QStringLiteral("SER") + QString::number(i), c.rssi[i]);
      ASSERT_TRUE(advanceUntil([&] { return known() == i + 1; }, 2s, 50ms));
      lastFound = clock.elapsed();
      // The third probe is found at least 2 s after the first, so a wait counted from the first
      // would end no more than 1.5 s after the third and miss the lower bound below.
      if (i < 2) advance(1000ms, 50ms);  // each new probe starts the wait again
      EXPECT_FALSE(connecting());
    }
    ASSERT_TRUE(advanceUntil([&] { return connecting().has_value(); }, 5s, 50ms));
    EXPECT_GE(clock.elapsed() - lastFound, 3500ms);
    // The 100 ms on top allow for the 50 ms steps in which the clock moves and the conditions are
    // looked at.
    EXPECT_LE(clock.elapsed() - lastFound, 3600ms);
    EXPECT_EQ(connecting(), ids[c.target]);
    // A first-time probe: it is named once it has connected.
    ASSERT_TRUE(advanceUntil([&] { return !nameDialogs.opened.empty(); }, 15s));
    EXPECT_EQ(nameDialogs.opened.back()->title(), QStringLiteral("Add Probe Room 3"));
    // The picker goes first so that it does not react to the clean-up. Forgetting the devices
    // brings known() back to zero, which the next case counts from, and removing the probes keeps
    // them from being found again.
    picker.reset();
    runVirtual(manager()->disconnectDevice());
    manager()->forgetAllDevices();
    for (const QString& id : ids) central().removeProbe(id);
    nameDialogs.opened.clear();
  }
}

TEST_F(Picker, AFailedConnectionIsShownLoggedAndForgotten) {
  open();
  struct Case {
    const char* name;
    std::function<void(probe::SimulatedProbe&)> fault;
    QString message;
    // The least time until the warning; up to a second more is accepted.
    milliseconds after;  // from the tap
  };
  // A refused connection must warn within 0 to 1 s of the tap. With the serial number's read
  // failing, the warning comes 10 to 11 s after it, when the time allowed for an answer is over.
  const Case cases[] = {
      {"refused",
       [](probe::SimulatedProbe& p) { p.setConnectBehaviour(probe::SimulatedProbe::ConnectBehaviour::refuse); },
       QStringLiteral("The probe is not responding. Please try again"), 0ms},
      {"silent", [](probe::SimulatedProbe& p) { p.setReadFails(probe::gatt::serialNumber, true); },
       QStringLiteral("The probe did not respond after 10 seconds. Please try again"), 10000ms},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("CC:00:00:00:00:0") + QString::number(++n);
    // The fault is set before the clock moves on, so the first attempt to connect already meets
    // it.
    c.fault(*probeInRange(id, QStringLiteral("FAIL") + QString::number(n), -50));
    ASSERT_TRUE(advanceUntil([&] { return manager()->devices().contains(id); }, 2s, 50ms));
    // Without this the picker could connect by itself after 3500 ms, and the times measured from
    // the tap would mean nothing.
    picker->cancelAutoConnectTimer();
    alerts.warnings.clear();
    overlay.events.clear();
    const milliseconds tapped = clock.elapsed();
    // The probe of the case before was not removed and may still be listed, so the newest entry is
    // taken; the next line confirms that it is the right one.
    picker->tapEntry(picker->otherDevices().back());
    // No time passes between the tap and this check: the id is set within the tap itself.
    EXPECT_EQ(connecting(), id);
    ASSERT_TRUE(advanceUntil([&] { return !alerts.warnings.empty(); }, 30s, 50ms));
    EXPECT_GE(clock.elapsed() - tapped, c.after);
    EXPECT_LE(clock.elapsed() - tapped, c.after + 1000ms);
    EXPECT_EQ(alerts.warnings.back(), std::make_pair(c.message, QStringLiteral("Failed to connect")));
    EXPECT_TRUE(log->has(QStringLiteral("ERROR: Failed to connect to probe ") + id + QStringLiteral(": ") + c.message));
    EXPECT_FALSE(connecting());
    EXPECT_FALSE(container->read(newExamProvider)->updatingProbeName);
    // The whole list is compared, so a second "Connecting..." or a missing dismissal fails too.
    EXPECT_EQ(overlay.events, (QStringList{"Connecting...", "dismiss"}));
    runVirtual(manager()->disconnectDevice());
    // The next case waits for its probe to be found, which needs a running scan.
    EXPECT_TRUE(runVirtual(manager()->startScan()));  // the connection stopped it
  }
}

TEST_F(Picker, AFirstTimeProbeIsNamedOnTheServiceOrDisconnectedOnCancel) {
  open();
  // Each round has its own id and serial: saving creates a record for NEW00001, which then is no
  // longer a first-time probe.
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "cancel");
    container->notifier(newExamProvider).setShowingDevicesPreferences(false);
    const QString id = save ? QStringLiteral("DD:00:00:00:00:01") : QStringLiteral("DD:00:00:00:00:02");
    const QString serial = save ? QStringLiteral("NEW00001") : QStringLiteral("NEW00002");
    probe::SimulatedProbe* probe = probeInRange(id, serial, -50);
    ASSERT_TRUE(advanceUntil([&] { return manager()->devices().contains(id); }, 2s, 50ms));
    picker->cancelAutoConnectTimer();
    nameDialogs.opened.clear();
    picker->tapEntry(picker->otherDevices().back());
    // Already set by the tap, well before the dialog opens, and cleared again in both rounds once
    // the dialog is done.
    EXPECT_TRUE(container->read(newExamProvider)->updatingProbeName);
    ASSERT_TRUE(advanceUntil([&] { return !nameDialogs.opened.empty(); }, 15s));
    const auto dialog = nameDialogs.opened.back();
    EXPECT_TRUE(dialog->adding());
    EXPECT_EQ(dialog->text(), QStringLiteral("It looks like you've never used this probe before. Give it a name so you "
                                             "can easily tell which probe this is in the future. For instance, "
                                             "\"John's probe\", or \"Room 1\", etc."));
    EXPECT_EQ(dialog->name(), QStringLiteral("Room 3"));  // the probe's own name
    EXPECT_TRUE(sent("PATCH").empty());  // a first-time probe has no record to stamp

    if (save) {
      dialog->setName(QStringLiteral("Room 1"));
      // Saving needs virtual time for the request and the write to the probe, so it is only
      // started here and the loop below moves the clock until the dialog has closed.
      spawn(dialog->save());
      ASSERT_TRUE(advanceUntil([&] { return !nameDialogs.isOpen(*dialog); }, 10s));
      const auto created = sent("POST", "/api/v1/probes");
      ASSERT_EQ(created.size(), 1u);
      EXPECT_EQ(attribute(created[0].jsonBody(), "friendly_name"), "Room 1");
      EXPECT_EQ(attribute(created[0].jsonBody(), "serial_number"), serial.toStdString());
      EXPECT_EQ(toasts.tips(), QStringList{"Probe 'Room 1' added successfully."});
      EXPECT_EQ(toasts.shown.back().seconds, 5);
      // The name goes to the probe as well as to the service; it was "Room 3" until now.
      EXPECT_EQ(probe->friendlyName(), QStringLiteral("Room 1"));
      EXPECT_EQ(container->read(providers::sorvaneT7ProbeConnectedProvider), manager()->devices().value(id));
      EXPECT_TRUE(probe->isConnected());
    } else {
      spawn(dialog->cancel());
      ASSERT_TRUE(advanceUntil([&] { return !nameDialogs.isOpen(*dialog); }, 10s));
      EXPECT_FALSE(probe->isConnected());
      // A probe refused by the user must not be remembered as the previous one.
      EXPECT_FALSE(container->read(providers::probePrevSerialNumberProvider));
      EXPECT_EQ(overlay.current, QStringLiteral("Closing..."));  // the picker dismisses it 3 s later
      advance(3100ms);
      EXPECT_FALSE(overlay.current);
      EXPECT_FALSE(connecting());
    }
    EXPECT_FALSE(container->read(newExamProvider)->updatingProbeName);
    // The container outlives the round, so the connected probe is cleared by hand before the next
    // one starts.
    runVirtual(container->notifier(providers::sorvaneT7ProbeConnectedProvider).set(nullptr));
    runVirtual(manager()->disconnectDevice());
    EXPECT_TRUE(runVirtual(manager()->startScan()));  // the connection stopped it
  }
}

TEST_F(Picker, TheClinicsProbesShowWhereTheyStandAndAKnownOneClosesThePopover) {
  // KNOWN001 will come into range and AWAY0001 will not, which gives one row for each state of a
  // clinic's probe.
  clinicProbe(QStringLiteral("KNOWN001"), QStringLiteral("Front desk"));
  clinicProbe(QStringLiteral("AWAY0001"), QStringLiteral("Back room"));
  open(true);
  container->notifier(newExamProvider).setIsProbesListPopover(true);
  const QString id = QStringLiteral("EE:00:00:00:00:01");
  probeInRange(id, QStringLiteral("KNOWN001"), -50);
  // This serial has no record, so the probe is listed among the others under its serial instead of
  // a clinic's name.
  probeInRange(QStringLiteral("EE:00:00:00:00:02"), QStringLiteral("OTHER001"), -50);
  ASSERT_TRUE(advanceUntil([&] { return known() == 2; }, 3s, 50ms));
  picker->cancelAutoConnectTimer();
  EXPECT_EQ(picker->view(), ProbePickerController::View::list);

  // The entries are fetched anew at each call, so the same row can be followed from disconnected
  // to connected.
  const auto status = [&](int row) { return picker->status(picker->myDevices()[row]).lines; };
  ASSERT_EQ(picker->myDevices().size(), 2);
  EXPECT_EQ(picker->myDevices()[0].title, QStringLiteral("Front desk"));
  EXPECT_EQ(status(0), (QStringList{"DISCONNECTED", "CLICK TO CONNECT"}));
  EXPECT_EQ(status(1), QStringList{"PROBE NOT FOUND"});
  ASSERT_EQ(picker->otherDevices().size(), 1);
  EXPECT_EQ(picker->otherDevices()[0].title, QStringLiteral("OTHER001"));
  EXPECT_FALSE(picker->otherDevices()[0].connected);

  // A record without a probe in range has nothing to connect to: the tap only raises the alert.
  picker->tapEntry(picker->myDevices()[1]);
  EXPECT_EQ(alerts.probeNotFound, 1);

  picker->tapEntry(picker->myDevices()[0]);
  EXPECT_EQ(status(0), QStringList{"CONNECTING..."});
  ASSERT_TRUE(advanceUntil([&] { return navigator.moves.contains(QStringLiteral("pop")); }, 15s));
  EXPECT_EQ(status(0), QStringList{"CONNECTED"});
  // The connected probe and the record's last use travel over the stand-in's connection, which a
  // loaded machine may answer after the pop-over closed.
  EXPECT_TRUE(advanceUntil(
      [&] {
        return container->read(providers::sorvaneT7ProbeConnectedProvider) == manager()->devices().value(id) &&
               !sent("PATCH").empty();
      },
      5s, 50ms));
  EXPECT_FALSE(container->read(newExamProvider)->isProbesListPopover);
  // The serial matches a record, so nobody is asked for a name.
  EXPECT_TRUE(nameDialogs.opened.empty());
  EXPECT_EQ(sent("PATCH").size(), 1u);  // the record's last use

  // The user disconnects it: automatic connection stays off until the pop-over closes normally.
  navigator.moves.clear();
  // On a connected entry the same tap disconnects.
  picker->tapEntry(picker->myDevices()[0]);
  ASSERT_TRUE(advanceUntil([&] { return !manager()->connectedDeviceId(); }, 5s));
  EXPECT_EQ(navigator.moves, QStringList{"pop"});
  EXPECT_TRUE(container->read(newExamProvider)->isClosingProbesListPopover);
  EXPECT_EQ(overlay.current, QStringLiteral("Disconnecting..."));
  runVirtual(container->notifier(providers::sorvaneT7ProbeConnectedProvider).set(nullptr));
  // A second pop-over is opened while the closing flag is still set. The 5 s that follow exceed
  // the 3500 ms wait, so an automatic connection would have shown by then.
  picker = std::make_unique<ProbePickerController>(*container, ui(), true, true);
  advance(5s);
  EXPECT_FALSE(connecting());
  EXPECT_FALSE(overlay.current);
}

TEST_F(Picker, TheProbeNameIsAtMost19CharactersAndRequiredWhenRenaming) {
  open();
  Probe existing;
  // The id alone makes this an existing record and turns the dialog from adding to renaming.
  existing.id = QStringLiteral("probe-1");
  struct Case {
    bool renaming;
    QString name;
    std::optional<QString> error;
  };
  // 19 characters pass and 20 do not. An empty name is accepted for a new probe but refused for an
  // existing one.
  const Case cases[] = {{false, QString(19, QLatin1Char('a')), std::nullopt},
                        {false, QString(20, QLatin1Char('a')), "Value must have a length less than or equal to 19"},
                        {false, QString(), std::nullopt},
                        {true, QString(), "This field cannot be empty."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    exam::ProbeNameDialog dialog(ui(), *container, c.renaming ? existing : Probe(), QString(), manager(), false, {});
    // The title for a new probe ends in a blank here because the dialog is given no probe name to
    // put after it.
    EXPECT_EQ(dialog.title(), c.renaming ? QStringLiteral("Edit Probe Name") : QStringLiteral("Add Probe "));
    dialog.setName(c.name);
    // The result and the text must agree: validate() is true exactly when error() is empty.
    EXPECT_EQ(dialog.validate(), !c.error);
    EXPECT_EQ(dialog.error(), c.error);
  }
}
