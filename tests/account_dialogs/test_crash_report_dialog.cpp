// The crash context and the machine's description in every crash report, and the dialog that
// asks for a comment when a fault is reported while a user is logged in and no page is on
// screen: its report, the closing of the window, and a failed send that keeps the dialog open.

#include <QPlainTextEdit>
#include <QSysInfo>
#include <QThread>

#include "account_dialogs_fixture.h"
#include "main/error_handler.h"
#include "platform/platform_services.h"
#include "support/hook_scope.h"
#include "support/log_capture.h"
#include "utils/app_state_globals.h"
#include "utils/device_description.h"
#include "views/router/navigator_key.h"
#include "views/screens/crash_report/crash_report_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"

using namespace vx;
using namespace vx::views;
using standin::FaultStep;

namespace {

// The machine's description with and without the package and device information services.
TEST(CrashContext, MachineDescriptionFollowsTheServicesThereAre) {
  // The core count comes from the machine running the test, as does the host name in the package
  // part below, so the expected text holds on any machine.
  const QString device = QStringLiteral(
                             "Device Name: TEST-PC\nDevice ID: test-device-id\nWindows product name: Test OS 1 6.1.0\n"
                             "Windows release ID: 1.0\nMemory Size (MB): 16384\nNumber of Cores: ") +
                         QString::number(QThread::idealThreadCount()) + QLatin1Char('\n');
  const QString package = QStringLiteral(
                              "Application Name: veltrix_cs\nPackage Name: com.sorvanetech.veltrix_cs\n"
                              "Application Version: 1.1.1 Build 94\nOperating System: linux 1.0\nDevice Name: ") +
                          QSysInfo::machineHostName() + QLatin1Char('\n');
  struct Case {
    const char* what;
    bool packageInfo, deviceInfo;
    QString expected;
  };
  // The two services fail differently. Without package information just that part is dropped and
  // the device part remains, but without device information the failure sentence replaces the
  // whole text, package part included.
  const Case cases[] = {
      {"both services", true, true, package + device},
      {"no package information", false, true, device},
      {"no device information", true, false, QStringLiteral("Failed to get device info")},
  };
  for (const Case& c : cases) {
    platform::PlatformServices registry;
    if (c.packageInfo) registry.registerPackageInfo(std::make_unique<platform::fakes::FakePackageInfo>());
    if (c.deviceInfo) registry.registerDeviceInfo(std::make_unique<platform::fakes::FakeDeviceInfo>());
    // Makes the local registry the current services for one row, with the earlier pointer handed
    // over for putting back. It is declared after the registry and so destroyed before it, which
    // keeps the global from pointing at a dead object.
    test::HookScope<platform::PlatformServices*> scope(&platform::setServices, &registry, platform::services());
    EXPECT_EQ(beautyDeviceInfo(), c.expected) << c.what;
  }
}

TEST(CrashContext, ContextTextWritesNullForWhatIsNotOpen) {
  AppCrashReportData data;
  // The section has a default, Select Patient, where the other fields read null. The four spaces
  // after the last line break belong to the text and are compared too.
  EXPECT_EQ(data.emailReportText(), QStringLiteral("    Patient Name: null\n    Patient ID: null\n    Exam ID: null\n"
                                                   "    Current Section: Select Patient\n    "));
  data.setPatientInfo("Ann Marie Lee", "p-1");
  data.setExamId(QString("e-9"));
  data.setCurrentSection(section::graphing);
  EXPECT_EQ(data.emailReportText(), QStringLiteral("    Patient Name: Ann Marie Lee\n    Patient ID: p-1\n"
                                                   "    Exam ID: e-9\n    Current Section: Graphing\n    "));
}

class CrashReportDialogTest : public test::AccountDialogsTest {
protected:
  // The login flag has to be set after the base SetUp, which logs the user out.
  void SetUp() override {
    AccountDialogsTest::SetUp();
    setLoggedIn(true);
  }
  // A fault reported while logged in with no page on screen.
  CrashReportDialog* reportFault() {
    // Unbinding the navigator key is what takes the page away, so the fault is reported through
    // the dialog. The result is null when no dialog opened or the top one is of another type, so
    // callers check it before use.
    navigatorKey().bind(nullptr);
    ErrorHandler::onError(std::make_exception_ptr(std::runtime_error("the chart could not be drawn")),
                          "frame 1\nframe 2");
    spin();
    return qobject_cast<CrashReportDialog*>(app->dialogs().top());
  }
  void press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  std::vector<standin::CapturedRequest> reports() const { return sent("POST", "/crash-report"); }
};

TEST_F(CrashReportDialogTest, TheReportCarriesTheTypedCommentOnlyAndTheWindowCloses) {
  // The patient is filled in so that crash context leaking into the user's comment would break the
  // exact comparison below.
  appCrashReportData().setPatientInfo("Ann Marie Lee", "p-1");
  CrashReportDialog* dialog = reportFault();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(reports().empty()) << "nothing is sent before the user presses the button";
  EXPECT_TRUE(dialog->commentEditor()->hasFocus());
  EXPECT_EQ(dialog->commentEditor()->placeholderText(), "Enter your comments here...");
  EXPECT_EQ(find<AppText>("crashReport.title")->text(), "The app crashed!");
  screenshot("crash_dialog", QSize(1000, 720));

  // A click beside the dialog leaves it open.
  QTest::mouseClick(&app->dialogs(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(app->dialogs().top(), dialog);

  QTest::keyClicks(dialog->commentEditor(), "It froze while printing");
  press(dialog->sendButton());
  // The close of the window marks the end of a successful send, so the requests are counted after
  // it and not right after the click.
  ASSERT_TRUE(spinUntil([&] { return windowManager().closed; }));
  const auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  const standin::Json body = sent[0].jsonBody();
  // The keys are compared as a sequence, so a field that is added, dropped, renamed or moved fails
  // the test.
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"table", "date", "level", "text", "stack", "user_comment", "machine_info"}));
  EXPECT_EQ(body["level"], "CRITICAL");
  // The reported text is the exception's own message behind a fixed prefix, so a change to that
  // prefix in the error handler shows up here.
  EXPECT_EQ(body["text"], "EventDispatcher onError error: the chart could not be drawn");
  EXPECT_EQ(body["stack"], "frame 1\nframe 2");
  EXPECT_EQ(body["user_comment"], "It froze while printing") << "the crash context stays out of it";
  EXPECT_EQ(body["table"], "logs") << "no log table is stored on this machine";
  // One known line is looked for instead of the whole description, since other lines, such as the
  // number of cores, vary with the machine.
  EXPECT_NE(body["machine_info"].get<std::string>().find("Device ID: test-device-id"), std::string::npos);
}

TEST_F(CrashReportDialogTest, WithoutACommentTheReportSaysNothingAndNamesTheStoredLogTable) {
  // The table name is stored before the fault is reported. The previous test stores none and gets
  // "logs"; here the stored name must arrive unchanged.
  store().values.insert(QStringLiteral("preference_logging_table_key"), QStringLiteral("logs_2024_03_05"));
  CrashReportDialog* dialog = reportFault();
  ASSERT_NE(dialog, nullptr);
  press(dialog->sendButton());
  ASSERT_TRUE(spinUntil([&] { return windowManager().closed; }));
  ASSERT_EQ(reports().size(), 1u);
  // An empty comment is still sent as an empty string; the field is not left out of the report.
  EXPECT_EQ(reports()[0].jsonBody()["user_comment"], "");
  EXPECT_EQ(reports()[0].jsonBody()["table"], "logs_2024_03_05");
}

TEST_F(CrashReportDialogTest, AFailedSendIsShownInTheDialogWhichStaysOpenForAnotherTry) {
  CrashReportDialog* dialog = reportFault();
  ASSERT_NE(dialog, nullptr);
  standin->scriptFaults("POST", "/crash-report", {FaultStep::reply(500, R"({"message":"Server Error"})")});
  // The capture must exist before the press, or the error line of the failed send would be missed.
  test::LogCapture log;
  press(dialog->sendButton());
  ASSERT_TRUE(spinUntil([&] { return dialog->failureText()->isVisible(); }));
  EXPECT_TRUE(dialog->failureText()->text().startsWith("The report could not be sent: "));
  EXPECT_FALSE(windowManager().closed);
  EXPECT_EQ(app->dialogs().count(), 1) << "the failure opens no second dialog";
  // The button has to be usable again after the failure, because the same dialog sends the second
  // try.
  EXPECT_TRUE(dialog->sendButton()->isEnabled());
  ASSERT_EQ(log.lines.filter("Error sending crash report: ").size(), 1) << log.lines.join('\n').toStdString();
  screenshot("crash_dialog_failed", QSize(1000, 720));

  press(dialog->sendButton());
  ASSERT_TRUE(spinUntil([&] { return windowManager().closed; }));
  // One stored report after two presses shows that the refused send left nothing behind on the
  // server.
  EXPECT_EQ(standin->store().all("api/v1", "crash-reports").size(), 1u);
}

}  // namespace
