// The firmware offer's alerts on the window's dialog layer: opened over the view, closed by their
// id once, answered through their callbacks; a firmware dialog that cannot be shown reports the
// update as failed instead of never answering.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "support/screen_test.h"
#include "views/screens/patient/exam/exam_screen_ui.h"
#include "views/screens/patient/exam/kit_firmware_alert_host.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/router/kit_ports.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;

namespace {

// Exercises the firmware alert host in a bare window made of a page and a dialog layer, without an
// exam screen. The tests call the host, let the event loop run, and then look at the layer's count
// and top dialog or at what the callbacks recorded. Alerts open within the call, while the answers
// of the unavailable firmware dialog come on a later turn of the event loop.
class KitFirmwareAlertHostTest : public test::ScreenTest {
protected:
  KitFirmwareAlertHostTest() {
    theme::apply(&window);
    page = new QWidget(&window);
    layer = new ModalHost(page, &window);
    showAt(&window, QSize(1000, 720));
    // The window has no layout, so page and layer are sized by hand once the window has its size.
    page->setGeometry(window.rect());
    layer->setGeometry(window.rect());
    processEvents();
  }
  // Declared before the ports and the host, which take its address: members are built in this
  // order and destroyed in reverse, so the window outlives both.
  QWidget window;
  QWidget* page = nullptr;
  ModalHost* layer = nullptr;
  // The window's alerts, drawn as the exam draws them.
  KitPorts ports{nullptr, &window, nullptr, exam::showExamAppAlert};
  exam::KitProbeFirmwareAlertHost host{&window, ports.ports(), nullptr};
};

TEST_F(KitFirmwareAlertHostTest, AnAlertOpensOverTheViewClosesByItsIdOnceAndAnswersThroughItsButtons) {
  int later = 0;
  // One request serves both alerts, so the counter shows which way of closing ran the cancel
  // callback.
  providers::AppAlertRequest offer{.title = "Firmware Update Available",
                                   .message = "An update is due.",
                                   .barrierDismissible = false,
                                   .titleAsWritten = true,
                                   .cancelButtonText = "Update Probe Later",
                                   .confirmButtonText = "Update Probe Now",
                                   .onCancel = [&] { ++later; },
                                   .onConfirm = {}};
  const auto first = host.showAppAlert(page, offer);
  ASSERT_EQ(layer->count(), 1);
  auto* alert = qobject_cast<AppAlertDialog*>(layer->top());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->findChild<AppText*>("appAlert.title")->text(), "Firmware Update Available");
  host.close(first);
  processEvents();
  EXPECT_EQ(layer->count(), 0);
  EXPECT_EQ(later, 0) << "closing runs no callback";
  host.close(first);  // already closed: ignored

  const auto second = host.showAppAlert(page, offer);
  // A new id for each alert keeps an old one from closing a later alert.
  EXPECT_NE(second, first);
  auto* cancel = layer->top()->findChild<QAbstractButton*>("appAlert.cancel");
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  processEvents();
  // The button runs its callback once and closes the alert by itself, without a call to close().
  EXPECT_EQ(later, 1);
  EXPECT_EQ(layer->count(), 0);
  host.close(second);  // closed by its button: nothing else closes
  EXPECT_EQ(host.rootContext(), nullptr) << "no root view is bound in this window";
}

TEST_F(KitFirmwareAlertHostTest,
       WithoutTheProbeDriverTheFirmwareDialogClosesAndReportsTheUpdateAsFailedAfterTheCallerHasItsId) {
  QStringList events;
  providers::ProbeFirmwareUpgradeDialogRequest request;
  request.examFlow = true;
  // All three callbacks write to one list, so a single comparison checks the order, the message
  // and that success was never reported.
  request.onClose = [&] { events << "close"; };
  request.onUpgradeFailed = [&](QString message) { events << message; };
  request.onUpgradeSuccess = [&] { events << "success"; };
  host.showProbeFirmwareUpgradeDialog(page, request);
  // The caller must receive the id before any callback runs, or a callback could not refer to the
  // dialog it answers for.
  EXPECT_TRUE(events.isEmpty()) << "answered later, not inside the call";
  processEvents();
  EXPECT_EQ(events, (QStringList{"close", exam::KitProbeFirmwareAlertHost::firmwareDialogUnavailable}));

  bool ran = false;
  // Follows the same rule: the function is queued and runs only when events are processed.
  host.afterFrame([&] { ran = true; });
  EXPECT_FALSE(ran);
  processEvents();
  EXPECT_TRUE(ran);
}

}  // namespace
