#include <QAccessible>
#include <QApplication>
// The agreement dialog: the agreement's structure, the box that unlocks near the end, "Accept"
// following the box, the acceptance sent once and a refused one that keeps the dialog open, and
// the window's size before and after login.

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

#include "account_dialogs_fixture.h"
#include "providers/tenant_info_provider.h"
#include "support/log_capture.h"
#include "utils/app_state_globals.h"
#include "views/router/app_router.h"
#include "views/router/router_view.h"
#include "views/shared/buttons/app_button.h"
#include "views/shell/dialogs/license_app_dialog.h"
#include "views/shell/dialogs/license_eula_content.h"
#include "views/shell/dialogs/license_eula_text.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/toasts/toast_layer.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;
using standin::FaultStep;

namespace {

// Joins the texts of the EulaText widgets at any depth below the view with single spaces. The view
// itself is not searched, so a bare EulaText passed in would give an empty string.
QString textOf(QWidget* view) {
  QStringList texts;
  for (EulaText* t : view->findChildren<EulaText*>()) texts << t->text();
  return texts.join(QLatin1Char(' '));
}

TEST(LicenseContent, TheAgreementHasItsFixedStructure) {
  const QList<QWidget*> views = buildVeltrixClinicalSuiteEulaContent();
  // The views come back without an owner, so the test deletes them. The guard does this even when
  // the ASSERT below leaves the test early.
  const auto cleanup = qScopeGuard([&] { qDeleteAll(views); });
  // The total ties the counts below together: 2 + 1 + 3 + 25 + 49 + 20 + 3 paragraphs aside, plus
  // 48 indented and 29 plain paragraphs, make 180. A view of an unlisted kind would therefore
  // upset the sum.
  ASSERT_EQ(views.size(), 180);
  QMap<QString, int> kinds;
  for (QWidget* v : views) ++kinds[v->objectName()];
  EXPECT_EQ(kinds.value(eula_kind::mainTitle), 2);
  EXPECT_EQ(kinds.value(eula_kind::meta), 1);
  EXPECT_EQ(kinds.value(eula_kind::introBlock), 3);
  EXPECT_EQ(kinds.value(eula_kind::sectionHeader), 25);
  EXPECT_EQ(kinds.value(eula_kind::subsectionHeader), 49);
  EXPECT_EQ(kinds.value(eula_kind::bulletList), 20);
  EXPECT_EQ(kinds.value(eula_kind::spacer), 3);
  int indented = 0, plain = 0;
  for (QWidget* v : views)
    if (v->objectName() == eula_kind::paragraph) ++(v->layout()->contentsMargins().left() == 8 ? indented : plain);
  EXPECT_EQ(indented, 48);
  EXPECT_EQ(plain, 29);

  EXPECT_EQ(textOf(views[0]), "VELTRIX CLINICAL SUITE");
  EXPECT_EQ(views[1]->objectName(), eula_kind::mainTitle);
  EXPECT_EQ(views[2]->objectName(), eula_kind::meta);
  EXPECT_EQ(views[3]->minimumHeight(), 8);
  EXPECT_EQ(views[7]->minimumHeight(), 14);
  EXPECT_EQ(views.last()->objectName(), eula_kind::spacer);
  EXPECT_EQ(views.last()->minimumHeight(), 8);

  // Sections 1 to 25 in order, subsections numbered within their section, and a paragraph under
  // a subsection indented.
  int section = 0, subsection = 0;
  for (qsizetype i = 0; i < views.size(); ++i) {
    const QString kind = views[i]->objectName();
    if (kind == eula_kind::sectionHeader) {
      ++section;
      // Numbering restarts with each section, so the first subsection after the header "3. " must
      // begin with "3.1 ".
      subsection = 0;
      // The dot and space after the number are part of the check: "1. " does not match "10. ", and
      // in the same way "1.1 " does not match "1.10 ".
      EXPECT_TRUE(textOf(views[i]).startsWith(QString::number(section) + ". ")) << textOf(views[i]).toStdString();
    } else if (kind == eula_kind::subsectionHeader) {
      ++subsection;
      EXPECT_TRUE(textOf(views[i]).startsWith(QStringLiteral("%1.%2 ").arg(section).arg(subsection)))
          << textOf(views[i]).toStdString();
    }
  }
  EXPECT_EQ(section, 25);
  // The contact block closes the last section: one paragraph per line, before the final spacer.
  for (qsizetype i = views.size() - 7; i < views.size() - 1; ++i) {
    // With 180 views the index runs from 173 to 178, six paragraphs, and 179 is the closing
    // spacer. They keep a left margin of 0, unlike a paragraph that belongs to a subsection.
    EXPECT_EQ(views[i]->objectName(), eula_kind::paragraph);
    EXPECT_EQ(views[i]->layout()->contentsMargins().left(), 0);
  }
  EXPECT_EQ(textOf(views[views.size() - 7]), "Sorvane Technology");
}

class LicenseDialogTest : public test::AccountDialogsTest {
protected:
  void SetUp() override {
    AccountDialogsTest::SetUp();
    // Waits until the tenant-info provider holds the clinic's record, since accepting without one
    // ends in a toast and sends no request.
    tenant = run(container.future(providers::tenantInfoProvider));
  }
  // Opens the dialog over the start page as the login does; the acceptance goes through the
  // tenant-info provider.
  LicenseAppDialog* open(bool mustAccept, LicenseAppDialog::Content content = {}) {
    // The window as the window manager shapes it for the dialog (the fake one leaves the view).
    app->resize(800, 720);
    ScreenContext context = app->context();
    // An empty std::function is false, so leaving the argument out selects the real agreement. The
    // branch for a test's own content never sets `shown`, so a test that waits for shown->done
    // must open the dialog the other way.
    if (content) {
      // The short agreement of a test goes straight into the dialog.
      auto* dialog = new LicenseAppDialog(context, mustAccept, {}, std::move(content));
      app->dialogs().open(dialog, ModalOptions{.barrierDismissible = false});
      spin();
      return dialog;
    }
    // The task is started but not awaited, as it finishes only after the dialog has closed and the
    // pause has passed. Keeping its state in `shown` lets a test wait for that end.
    shown = start(showLicenseAppDialog(context, app->routerView().currentPage(), mustAccept));
    spin();
    return qobject_cast<LicenseAppDialog*>(app->dialogs().top());
  }
  QScrollBar* bar(LicenseAppDialog* d) { return d->scrollArea()->verticalScrollBar(); }
  void scrollTo(LicenseAppDialog* d, int value) {
    bar(d)->setValue(value);
    spin();
  }
  void press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  std::vector<standin::CapturedRequest> acceptances() const { return sent("PATCH", "/accept-eula"); }
  QStringList toastTexts() const {
    QStringList out;
    for (Toast* t : app->toasts().toasts()) out << t->message();
    return out;
  }

  std::shared_ptr<test::TaskState<void>> shown;
  Tenant tenant;
};

TEST_F(LicenseDialogTest, TheBoxUnlocksWithin24PixelsOfTheEndAndStaysUnlocked) {
  LicenseAppDialog* dialog = open(true);
  ASSERT_NE(dialog, nullptr);
  // Just the last four calls are compared, because starting the application may have made calls of
  // its own. Their order counts: limits first, then size, then centring.
  EXPECT_EQ(windowManager().calls.mid(windowManager().calls.size() - 4),
            (QStringList{"maximum 800x720", "minimum 800x720", "size 800x720", "center"}));
  const int end = bar(dialog)->maximum();
  ASSERT_GT(end, 1000) << "the agreement scrolls";
  EXPECT_FALSE(dialog->checkbox()->isEnabled());
  EXPECT_TRUE(dialog->acceptButton()->isDimmed());
  screenshot("agreement", QSize(800, 720));

  // The two positions sit on either side of the limit: 25 px from the end stays locked, 24 px
  // unlocks. Scrolling to the end at once would not show where the limit lies.
  scrollTo(dialog, end - 25);
  EXPECT_FALSE(dialog->checkbox()->isEnabled()) << "25 px before the end";
  scrollTo(dialog, end - 24);
  EXPECT_TRUE(dialog->checkbox()->isEnabled()) << "24 px before the end";
  scrollTo(dialog, 0);
  EXPECT_TRUE(dialog->checkbox()->isEnabled()) << "scrolling back up keeps it";
  EXPECT_TRUE(dialog->acceptButton()->isDimmed()) << "until the box is checked";
}

TEST_F(LicenseDialogTest, TheKeyboardReadsTheAgreementToItsEnd) {
  LicenseAppDialog* dialog = open(true);
  ASSERT_NE(dialog, nullptr);
  QWidget* focused = QApplication::focusWidget();
  // The keys below go to the widget that has the focus by itself; no click comes first, so a
  // reader without a mouse can start at once.
  ASSERT_EQ(focused, dialog->scrollArea()) << "the agreement has the focus when it opens";
  QTest::keyClick(focused, Qt::Key_PageDown);
  spin();
  EXPECT_GT(bar(dialog)->value(), 0);
  // One page down does not reach the end of the long agreement, so moving the scroll bar alone
  // must not unlock the box.
  EXPECT_FALSE(dialog->checkbox()->isEnabled());
  QTest::keyClick(focused, Qt::Key_End);
  spin();
  EXPECT_EQ(bar(dialog)->value(), bar(dialog)->maximum());
  EXPECT_TRUE(dialog->checkbox()->isEnabled());
  QTest::keyClick(focused, Qt::Key_Home);
  spin();
  EXPECT_EQ(bar(dialog)->value(), 0);
}

TEST_F(LicenseDialogTest, AScreenReadersToggleAgreesAsAClickDoes) {
  LicenseAppDialog* dialog = open(true);
  ASSERT_NE(dialog, nullptr);
  EulaAgreementCheckbox* box = dialog->checkbox();
  // Toggles through the accessibility action, which bypasses mouse and key events, so the lock and
  // the link to Accept must hold on that path too.
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(box);
  ASSERT_TRUE(access && access->actionInterface());
  const auto toggle = [&] {
    access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    spin();
  };
  toggle();
  EXPECT_FALSE(box->isChecked()) << "locked before the end";
  EXPECT_TRUE(dialog->acceptButton()->isDimmed());
  scrollTo(dialog, bar(dialog)->maximum());
  toggle();
  EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(dialog->acceptButton()->isDimmed());
  toggle();
  EXPECT_FALSE(box->isChecked());
  EXPECT_TRUE(dialog->acceptButton()->isDimmed());
}

TEST_F(LicenseDialogTest, AgreementThatFitsUnlocksTheBoxAfterTheFirstFrame) {
  LicenseAppDialog* dialog = open(true, [] { return QList<QWidget*>{eulaParagraph("Short terms.")}; });
  ASSERT_NE(dialog, nullptr);
  // A maximum of 0 means there is nothing to scroll, so no scroll movement can unlock the box and
  // the dialog has to do it unprompted.
  EXPECT_EQ(bar(dialog)->maximum(), 0);
  // The first frame comes when the window system draws it, which a loaded machine may delay.
  EXPECT_TRUE(spinUntil([&] { return dialog->checkbox()->isEnabled(); }, 5000));
}

TEST_F(LicenseDialogTest, TheBoxAndItsLabelToggleAcceptAndOneAcceptanceIsSent) {
  LicenseAppDialog* dialog = open(true);
  ASSERT_NE(dialog, nullptr);
  scrollTo(dialog, bar(dialog)->maximum());
  EulaAgreementCheckbox* box = dialog->checkbox();
  // Half the box size from the left edge hits the square itself, and 4 px from the right edge hits
  // the label; both lie at half the height.
  const QPoint onBox(EulaAgreementCheckbox::boxSize / 2, box->height() / 2);
  const QPoint onLabel(box->width() - 4, box->height() / 2);
  struct Step {
    QPoint where;
    bool agreed;
  };
  // The steps go on, off, on, so both spots are seen to change the state and the box ends checked,
  // which the acceptance below needs.
  for (const Step& step : {Step{onBox, true}, Step{onLabel, false}, Step{onLabel, true}}) {
    QTest::mouseClick(box, Qt::LeftButton, {}, step.where);
    EXPECT_EQ(box->isChecked(), step.agreed);
    EXPECT_EQ(dialog->acceptButton()->isDimmed(), !step.agreed);
  }
  EXPECT_TRUE(acceptances().empty());
  // A second press while the first is on its way sends nothing more.
  standin->scriptFaults("PATCH", "/accept-eula", {FaultStep::delay(150)});
  press(dialog->acceptButton());
  // This is read straight after the click without running the event loop, so the dialog must mark
  // itself as submitting within the click. The 150 ms delay keeps the request open for the second
  // press.
  EXPECT_TRUE(dialog->submitting());
  EXPECT_FALSE(box->isEnabled());
  press(dialog->acceptButton());
  ASSERT_TRUE(spinUntil([&] { return app->dialogs().count() == 0; }));
  const auto sent = acceptances();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].jsonBody(), standin::Json({{"version", "1.1"}}));
  // The accepted version must also reach the provider's held record, so that readers of it see the
  // agreement as accepted without loading the clinic again.
  const auto held = container.read(providers::tenantInfoProvider);
  ASSERT_TRUE(held.hasValue());
  EXPECT_EQ(held.value().eulaAcceptedVersion, QString("1.1"));
  // 200 ms after closing, the window goes back to the login size.
  windowManager().calls.clear();
  // Virtual time is moved to 199 ms and then by 1 ms more, so the resize is pinned to exactly 200
  // ms after closing, whatever the speed of the machine.
  advance(199ms);
  EXPECT_TRUE(windowManager().calls.isEmpty());
  advance(1ms);
  EXPECT_TRUE(windowManager().calls.contains("size 560x324"));
  ASSERT_TRUE(spinUntil([&] { return shown->done; }));
}

TEST_F(LicenseDialogTest, ARefusedAcceptanceIsToastedAndTheDialogStaysForAnotherTry) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    QString toast;
    // Counts the requests expected at the first press: 1 when the server refuses, 0 when the
    // dialog gives up before sending.
    std::size_t sent;
  };
  const Case cases[] = {
      {"the service refuses",
       [&] {
         standin->scriptFaults("PATCH", "/accept-eula", {FaultStep::reply(500, R"({"message":"Server Error"})")});
       },
       "Server Error", 1},
      {"no tenant record is held",
       [&] {
         standin->scriptFaults("GET", "/api/v1/tenants/demo-clinic",
                               {FaultStep::reply(500, R"({"message":"Server Error"})", "application/vnd.api+json")});
         container.invalidate(providers::tenantInfoProvider);
         // The reload has to have failed before Accept is pressed; until then the provider may not
         // yet be in the state without a record that this case is about.
         ASSERT_TRUE(spinUntil([&] { return container.read(providers::tenantInfoProvider).hasError(); }));
       },
       "The clinic's account is not loaded yet. Please try again.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case sends two acceptances, the refused one and the retry, so the list is emptied
    // for the next case to count from zero.
    standin->clearRequests();
    LicenseAppDialog* dialog = open(true);
    ASSERT_NE(dialog, nullptr);
    scrollTo(dialog, bar(dialog)->maximum());
    press(dialog->checkbox());
    // The fault is prepared once the dialog is open and the box is checked, so that it touches the
    // acceptance and not the opening.
    c.prepare();
    test::LogCapture log;
    press(dialog->acceptButton());
    ASSERT_TRUE(spinUntil([&] { return !dialog->submitting(); }));
    spin();
    EXPECT_EQ(app->dialogs().top(), dialog) << "the dialog stays";
    // An unhandled error would lead away from the start page, so staying on "splash" shows that
    // the dialog dealt with the refusal itself.
    EXPECT_EQ(app->router().current().route->name, "splash") << "no fatal-error screen";
    EXPECT_TRUE(dialog->checkbox()->isChecked());
    EXPECT_TRUE(dialog->checkbox()->isEnabled());
    EXPECT_FALSE(dialog->acceptButton()->isDimmed());
    ASSERT_EQ(toastTexts().size(), 1);
    EXPECT_TRUE(toastTexts()[0].contains(c.toast)) << toastTexts()[0].toStdString();
    EXPECT_EQ(log.lines.filter("[LicenseAppDialog] Accepting the agreement failed: ").size(), 1)
        << log.lines.join('\n').toStdString();
    EXPECT_EQ(acceptances().size(), c.sent);
    EXPECT_TRUE(sent("POST", "/crash-report").empty()) << "a refusal is no crash";
    // Only a server refusal can be retried here, as the one scripted fault is used up. In the
    // other case the record is still not there, so its dialog is left open and that case has to
    // stay last.
    if (c.sent == 1) {
      screenshot("agreement_refused", QSize(800, 720));
      press(dialog->acceptButton());
      ASSERT_TRUE(spinUntil([&] { return app->dialogs().count() == 0; }));
      // The requests are not cleared between the two presses: one refused plus one accepted makes
      // 2.
      EXPECT_EQ(acceptances().size(), 2u);
      advance(LicenseAppDialog::closePause);
      ASSERT_TRUE(spinUntil([&] { return shown->done; }));
    }
  }
}

TEST_F(LicenseDialogTest, ReadModeShapesTheWindowOnlyWhileNobodyIsLoggedIn) {
  struct Case {
    bool loggedIn;
    QStringList onOpen, afterClose;
  };
  // While logged out, opening shapes the window and closing returns it to the login size. While
  // logged in, the empty lists mean that no window call at all may be made, neither on opening nor
  // after the pause.
  const Case cases[] = {
      {false, {"maximum 800x720", "minimum 800x720", "size 800x720", "center"}, {"size 560x324"}},
      {true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loggedIn ? "logged in" : "logged out");
    setLoggedIn(c.loggedIn);
    windowManager().calls.clear();
    LicenseAppDialog* dialog = open(false);
    ASSERT_NE(dialog, nullptr);
    // Reading needs no consent, so the box and the Accept button do not exist and their getters
    // return null; code that uses them must know the mode first.
    EXPECT_EQ(dialog->checkbox(), nullptr);
    EXPECT_EQ(dialog->acceptButton(), nullptr);
    EXPECT_EQ(windowManager().calls, c.onOpen);
    windowManager().calls.clear();
    press(dialog->closeButton());
    spin();
    EXPECT_EQ(app->dialogs().count(), 0);
    advance(LicenseAppDialog::closePause);
    for (const QString& call : c.afterClose) EXPECT_TRUE(windowManager().calls.contains(call));
    if (c.afterClose.isEmpty()) {
      EXPECT_TRUE(windowManager().calls.isEmpty());
    }
    ASSERT_TRUE(spinUntil([&] { return shown->done; }));
  }
}

TEST_F(LicenseDialogTest, TheLicenseRouteOpensTheDialogAndLeavesWithIt) {
  app->resize(800, 720);
  // The argument travels as the string "true", and the check of mustAcceptEulaToContinue() below
  // shows that the route turned it into the dialog's flag.
  auto pushed = start(app->router().pushNamed("license", {{"mustAccept", "true"}}));
  spin();
  auto* dialog = qobject_cast<LicenseAppDialog*>(app->dialogs().top());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->mustAcceptEulaToContinue());
  scrollTo(dialog, bar(dialog)->maximum());
  press(dialog->checkbox());
  press(dialog->acceptButton());
  ASSERT_TRUE(spinUntil([&] { return app->dialogs().count() == 0; }));
  advance(LicenseAppDialog::closePause);
  // The push completes when the route has left by itself after the dialog's pause; nothing here
  // pops it, and the start page is current again.
  ASSERT_TRUE(spinUntil([&] { return pushed->done; }));
  EXPECT_EQ(app->router().current().route->name, "splash");
  EXPECT_EQ(acceptances().size(), 1u);
}

}  // namespace
