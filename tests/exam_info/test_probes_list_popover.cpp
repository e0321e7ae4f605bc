// The probe picker's view on the simulated central and virtual time: the embedded header and the
// pop-over's panel, the two lists and their entries (status words and colours, plain-text names,
// "Probe not found!"), "Manage Probes", the background tap, the Bluetooth status in place of the
// list, and screenshots of both presentations.

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QTest>

#include "probe_driver/simulated_ble_central.h"
#include "providers/new_exam_provider.h"
#include "views/screens/patient/exam/exam_probes_list_popover.h"
#include "views/screens/patient/exam/new_eam_info_container.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/status/bluetooth_state_view.h"
#include "views/shared/text/app_text.h"

#include "info_fixture.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using exam::ProbePickerController;
using providers::newExamProvider;
using views::AppButton;
using views::AppText;
using views::ExamProbeEntry;
using views::ExamProbesListPopover;

namespace {

// Holds what the picker tests share. Clinic probes and probes in range are set up first, then
// open() shows the picker, and entries() and click() work on what is visible in that window.
class PickerView : public InfoTest {
protected:
  void SetUp() override {
    InfoTest::SetUp();
    // The automatic probe is silenced so that the entry counts the tests expect depend only on the
    // probes they add themselves.
    automaticProbe().setAdvertising(false);
  }
  // Seeds the settings before loadLists() reads them, then shows the picker and lets its first
  // scan run. Clinic records belong before this call, because the list of clinic probes is loaded
  // here.
  ExamProbesListPopover* open(bool popover, QSize size = QSize(1280, 720)) {
    seedPreferences();
    loadLists();
    picker = new ExamProbesListPopover(context(), ui(), popover, true);
    window(picker, size);
    passTime(400ms);  // the scan's first probes, the panel's slide
    return picker;
  }
  // Adds a probe to the simulated central. The serial stands after the "|" in the advertised name
  // and again in the setup. A clinicProbe() record with the same serial puts the probe under
  // "mine"; without one it is listed under "other".
  probe::SimulatedProbe* inRange(const QString& id, const QString& serial, const QString& name = "Room 3") {
    probe::SimulatedProbe::Setup setup;
    setup.remoteId = id;
    setup.advertisedName = QStringLiteral("Sorvane T7|") + serial;
    setup.friendlyName = name;
    setup.serialNumber = serial;
    // The same version that clinicProbe() stores, so the clinic's record and the device agree.
    setup.firmwareRevision = QStringLiteral("0056");
    return central().addProbe(setup);
  }
  // Finds the rows of one list ("mine" or "other") by their object-name prefix, such as
  // "probesList.mine.". Hidden rows are left out, so the result is empty until the window is
  // shown.
  QList<ExamProbeEntry*> entries(const QString& list) {
    QList<ExamProbeEntry*> out;
    for (ExamProbeEntry* e : picker->findChildren<ExamProbeEntry*>())
      if (e->objectName().startsWith(QStringLiteral("probesList.") + list + QLatin1Char('.')) && e->isVisible())
        out << e;
    // findChildren() follows the widget tree, which need not be the order on screen, so the rows
    // are sorted by their index in the list.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->entry().index < b->entry().index; });
    return out;
  }
  // Sends the click to the window at the widget's centre, not to the widget itself. Qt then picks
  // the receiver as for a real tap, so a widget lying on top would get it instead.
  void click(QWidget* w) {
    QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, {}, w->mapTo(shown.get(), w->rect().center()));
    pump();
  }

  // Set by open(), or by a test that builds its page by hand. entries() uses it without a null
  // check, so it has to be set first.
  ExamProbesListPopover* picker = nullptr;
};

}  // namespace

// Three probes cover the cases: a clinic probe in range, a clinic probe away and a foreign one in
// range. That gives two rows under "mine" and one under "other".
TEST_F(PickerView, EmbeddedItTellsTheProbeIsMissingAndListsTheClinicsProbesWithTheirStatus) {
  clinicProbe(QStringLiteral("T7000401"), QStringLiteral("Front desk"));  // in range
  clinicProbe(QStringLiteral("T7000402"), QStringLiteral("<b>Room</b> &lt;2&gt;"));  // away; markup in its name
  inRange(QStringLiteral("AA:00:00:00:04:01"), QStringLiteral("T7000401"));
  inRange(QStringLiteral("AA:00:00:00:04:09"), QStringLiteral("T7000409"));  // not the clinic's
  open(false);
  ASSERT_EQ(picker->shownView(), ProbePickerController::View::list);

  EXPECT_EQ(qobject_cast<AppText*>(findNamed(picker, "probesList.title"))->text(),
            QStringLiteral("Probe Disconnected?"));
  EXPECT_EQ(qobject_cast<AppText*>(findNamed(picker, "probesList.text"))->text(),
            QStringLiteral("Veltrix cannot find your probe. Please turn on your probe, bluetooth on your device and "
                           "try again."));
  EXPECT_EQ(findNamed(picker, "probesList.back")->accessibleName(), QStringLiteral("Back"));
  // Centred and 420 wide under the header.
  EXPECT_EQ(picker->panel()->width(), 420);
  // The tolerance of 1 is needed because QRect::center() rounds down: a 420 wide panel in 1280
  // runs from 430 to 849, so its centre is 639, while half the width is 640.
  EXPECT_NEAR(picker->panel()->geometry().center().x(), picker->width() / 2, 1);
  EXPECT_LE(picker->panel()->height(), 720 - 230);

  const auto mine = entries("mine");
  ASSERT_EQ(mine.size(), 2);
  // The clinic's list is newest use first; find each by its serial's device.
  ExamProbeEntry* near = mine[0]->entry().availableToConnect ? mine[0] : mine[1];
  // With two rows, the one that is not `near` must be the other, whichever order the list has.
  ExamProbeEntry* away = near == mine[0] ? mine[1] : mine[0];
  EXPECT_EQ(near->text(), QStringLiteral("Front desk"));
  EXPECT_EQ(near->statusLines(), (QStringList{"DISCONNECTED", "CLICK TO CONNECT"}));
  EXPECT_TRUE(near->active());
  EXPECT_EQ(away->text(), QStringLiteral("<b>Room</b> &lt;2&gt;"));  // shown as written, never as markup
  EXPECT_EQ(away->statusLines(), QStringList{"PROBE NOT FOUND"});
  EXPECT_FALSE(away->active());
  // The accessible name joins the title and the status with a comma, so a screen reader also
  // announces why the row cannot be used.
  EXPECT_EQ(away->accessibleName(), QStringLiteral("<b>Room</b> &lt;2&gt;, PROBE NOT FOUND"));
  const auto other = entries("other");
  ASSERT_EQ(other.size(), 1);
  EXPECT_EQ(other[0]->text(), QStringLiteral("T7000409"));
  EXPECT_TRUE(other[0]->statusLines().isEmpty());
  screenshot(shown.get(), QStringLiteral("picker_embedded"));
  // Every control has a name a screen reader announces.
  for (QAbstractButton* control : picker->findChildren<QAbstractButton*>())
    if (control->isVisible()) {
      EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
  EXPECT_EQ(findNamed(picker, "probesList.manageProbes")->accessibleName(), QStringLiteral("Manage Probes"));

  // The probe away answers with "Probe not found!"; "Manage Probes" opens the devices settings.
  click(away);
  // The fake only counts the call and opens nothing, so no dialog covers "Manage Probes" for the
  // next click.
  EXPECT_EQ(alerts.probeNotFound, 1);
  click(findNamed(picker, "probesList.manageProbes"));
  EXPECT_TRUE(navigator.moves.contains("push preferences?section=devices")) << navigator.moves.join(", ").toStdString();

  // A tap on the probe in range connects it: "CONNECTING..." in amber while it runs, then
  // "CONNECTED" in green.
  click(near);
  pump();
  auto connectingRow = entries("mine");
  // Looks the row up by its title on each call, so it does not depend on one row widget surviving
  // a rebuild of the list. A missing row gives an empty list, which fails the comparison instead
  // of crashing.
  const auto status = [&](const QString& serialTitle) {
    for (auto* e : entries("mine"))
      if (e->text() == serialTitle) return e->statusLines();
    return QStringList();
  };
  // Read before virtual time is advanced, while the connection is still under way.
  EXPECT_EQ(status("Front desk"), QStringList{"CONNECTING..."});
  ASSERT_TRUE(advanceUntil(
      [&] {
        // Lets the widgets catch up with the new state before their text is read. The 15 s limit
        // is virtual time.
        pump();
        return status("Front desk") == QStringList{"CONNECTED"};
      },
      15s));
}

// No clinic record is made and the automatic probe is silent, so both lists start empty.
TEST_F(PickerView, WithoutClinicProbesOnlyOtherDevicesShowsAndAnEmptyMapAsksToTurnTheProbeOn) {
  open(false, QSize(1920, 1080));
  EXPECT_TRUE(picker->findChildren<AppText*>("probesList.myDevices").isEmpty());
  auto* other = qobject_cast<AppText*>(findNamed(picker, "probesList.otherDevices"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->sourceText(), QStringLiteral("Other devices"));
  EXPECT_EQ(qobject_cast<AppText*>(findNamed(picker, "probesList.turnOn"))->text(),
            QStringLiteral("Make sure to turn on your probe..."));
  EXPECT_TRUE(entries("other").isEmpty());
  screenshot(shown.get(), QStringLiteral("picker_embedded_empty"));

  // A probe coming into range takes the hint's place.
  inRange(QStringLiteral("AA:00:00:00:04:11"), QStringLiteral("T7000411"));
  passTime(1500ms);
  EXPECT_EQ(entries("other").size(), 1);
  // Either outcome is accepted: the hint may be deleted or only hidden.
  EXPECT_TRUE(picker->findChildren<AppText*>("probesList.turnOn").isEmpty() ||
              !picker->findChild<AppText*>("probesList.turnOn")->isVisible());
}

TEST_F(PickerView, AsPopoverThePanelSitsTopRightAndOnlyABackgroundTapClosesIt) {
  inRange(QStringLiteral("AA:00:00:00:04:21"), QStringLiteral("T7000421"));
  connectDriverTo(QStringLiteral("AA:00:00:00:04:21"));
  // No exam screen opens the picker here, so the test sets the flag itself. Closing the page has
  // to clear it again, which is checked below.
  container->notifier(newExamProvider).setIsProbesListPopover(true);
  open(true);
  ASSERT_EQ(picker->shownView(), ProbePickerController::View::list);
  EXPECT_EQ(picker->panel()->geometry().top(), 80);
  EXPECT_EQ(picker->panel()->width(), 420);
  EXPECT_GT(picker->panel()->geometry().left(), picker->width() / 2);
  EXPECT_TRUE(picker->findChildren<QWidget*>("probesList.header").isEmpty());

  // A tap inside the panel outside an entry does nothing.
  QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, {},
                    picker->panel()->mapTo(shown.get(), QPoint(20, picker->panel()->height() - 10)));
  pump();
  passTime(400ms);
  EXPECT_FALSE(navigator.moves.contains("pop"));

  // The background: the panel slides out, then the page closes.
  QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, {}, QPoint(100, 400));
  pump();
  passTime(100ms);
  EXPECT_FALSE(navigator.moves.contains("pop"));
  // slideValue() is 1 when the panel is fully in. A value below 1 with no "pop" yet shows that the
  // slide comes before the close.
  EXPECT_LT(picker->slideValue(), 1);
  passTime(400ms);
  EXPECT_TRUE(navigator.moves.contains("pop"));
  EXPECT_FALSE(container->read(newExamProvider)->isProbesListPopover);

  // While a connection runs the background tap does nothing.
  navigator.moves.clear();
  // Only the state says that a connection runs; no driver work is started for it.
  container->notifier(newExamProvider).setConnectingToDeviceId(QStringLiteral("AA:00:00:00:04:21"));
  QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, {}, QPoint(100, 400));
  pump();
  // Longer than the 500 ms (100 + 400) within which the accepted tap above closed the page, so a
  // close started by mistake would be seen.
  passTime(600ms);
  EXPECT_FALSE(navigator.moves.contains("pop"));
}

TEST_F(PickerView, ABluetoothAdapterThatIsNotOnShowsItsStatusInPlaceOfTheList) {
  // Set before open(), so the picker meets the unavailable adapter from its first build.
  central().setAdapter(probe::BleAdapterState::unavailable);
  open(false);
  EXPECT_EQ(picker->shownView(), ProbePickerController::View::bluetoothStatus);
  EXPECT_FALSE(picker->panel()->isVisible());
  // The embedded form has a header beside its list, but not beside the Bluetooth status.
  EXPECT_TRUE(picker->findChildren<QWidget*>("probesList.header").isEmpty());
  auto messages = picker->findChildren<views::BluetoothStateMessage*>();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0]->isVisible());
  screenshot(shown.get(), QStringLiteral("picker_bluetooth_unavailable"));

  // The same picker has to switch back to its list by itself, without being opened again.
  central().setAdapter(probe::BleAdapterState::on);
  passTime(400ms);
  EXPECT_EQ(picker->shownView(), ProbePickerController::View::list);
  EXPECT_TRUE(picker->panel()->isVisible());
}

TEST_F(PickerView, ThePopoverOverTheExamAtBothSizes) {
  clinicProbe(QStringLiteral("T7000431"), QStringLiteral("Treatment room"));
  inRange(QStringLiteral("AA:00:00:00:04:31"), QStringLiteral("T7000431"));
  inRange(QStringLiteral("AA:00:00:00:04:39"), QStringLiteral("T7000439"));
  connectDriverTo(QStringLiteral("AA:00:00:00:04:31"));
  // This test builds its page without open(), so it repeats the seeding and loading. Once is
  // enough for both sizes.
  seedPreferences();
  loadLists();
  for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    // The exam's info bar beneath, the picker's page over the whole window.
    auto* exam = new QWidget;
    auto* row = new QHBoxLayout(exam);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(new views::NewEamInfoContainer(
        context(), ui(), [] {}, exam));
    window(exam, size);
    // Created after window(), because its parent is the window that call shows. As a later child
    // it is stacked above the exam.
    picker = new ExamProbesListPopover(context(), ui(), true, true, shown.get());
    // No layout manages the picker here, so it gets its size by hand, and a child added to a
    // window already shown stays hidden until show().
    picker->setGeometry(shown->rect());
    picker->show();
    passTime(400ms);
    ASSERT_EQ(picker->shownView(), ProbePickerController::View::list);
    const auto mine = entries("mine");
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine[0]->statusLines(), QStringList{"CONNECTED"});
    screenshot(shown.get(), QStringLiteral("picker_popover"));
  }
}

TEST_F(PickerView, ProbeNotFoundClosesOnAClickOrEscape) {
  auto* page = new QWidget;
  window(page, QSize(1280, 720));
  auto* host = new views::ModalHost(page, shown.get());
  host->setGeometry(shown->rect());
  host->show();
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "click");
    // The QPointer turns null when the dialog is destroyed, so the check at the end tells a
    // destroyed dialog from a merely hidden one.
    QPointer<views::ProbeNotFoundDialog> dialog = views::ProbeNotFoundDialog::open(*host);
    pump();
    ASSERT_EQ(host->count(), 1);
    EXPECT_EQ(dialog->width(), 400);
    auto texts = dialog->findChildren<AppText*>();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->sourceText(), QStringLiteral("Probe not found!"));
    EXPECT_EQ(texts[1]->text(), QStringLiteral("Make sure to turn on your probe and try again."));
    // Key and click go straight to the dialog, so the result does not depend on which widget has
    // the focus.
    if (escape) QTest::keyClick(dialog.data(), Qt::Key_Escape);
    else QTest::mouseClick(dialog.data(), Qt::LeftButton, {}, dialog->rect().center());
    pump();
    EXPECT_EQ(host->count(), 0);
    EXPECT_TRUE(dialog.isNull());
  }
}

// The row of the connected probe acts as the disconnect button. The message, the slide and the
// close are checked in the order they must happen.
TEST_F(PickerView, DisconnectingFromThePopoverSlidesThePanelOutThenClosesThePage) {
  clinicProbe(QStringLiteral("T7000441"), QStringLiteral("Room 4"));
  inRange(QStringLiteral("AA:00:00:00:04:41"), QStringLiteral("T7000441"));
  connectDriverTo(QStringLiteral("AA:00:00:00:04:41"));
  container->notifier(newExamProvider).setIsProbesListPopover(true);
  open(true);
  EXPECT_DOUBLE_EQ(picker->slideValue(), 1);  // slid in
  const auto mine = entries("mine");
  ASSERT_EQ(mine.size(), 1);
  ASSERT_EQ(mine[0]->statusLines(), QStringList{"CONNECTED"});

  click(mine[0]);
  passTime(100ms);
  EXPECT_TRUE(overlay.events.contains("Disconnecting..."));
  EXPECT_FALSE(navigator.moves.contains("pop"));  // the panel is still sliding out
  EXPECT_LT(picker->slideValue(), 1);
  passTime(400ms);
  // Exactly one "pop": a second one would close the page beneath the picker as well.
  EXPECT_EQ(navigator.moves.count("pop"), 1);
  const auto state = container->read(newExamProvider);
  EXPECT_FALSE(state->isProbesListPopover);
  // The closing flag is still set after the page has closed, while the open flag is already
  // cleared.
  EXPECT_TRUE(state->isClosingProbesListPopover);
  // The link may drop later than the page closes, so it is awaited separately, for up to 5 s of
  // virtual time.
  ASSERT_TRUE(advanceUntil([&] { return !manager()->connectedDeviceId(); }, 5s));
}
