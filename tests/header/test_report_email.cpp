// The report e-mail dialog over the cloud stand-in: the request's exact keys, the settings it
// writes first, the delivery record of reports, a reply that says "not sent", and closing while
// the settings are written.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "header_fixture.h"
#include "providers/current_patient_provider.h"
#include "support/save_faults.h"
#include "utils/app_state_globals.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/overlays/modal_host.h"
#include "rich_text/quill_controller.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/screens/drawers/notes_popover_templates.h"
#include "views/screens/drawers/send_report_email_popover.h"
#include "views/shared/text/app_text.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using namespace std::chrono_literals;
using standin::FaultStep;

namespace {

class ReportEmailTest : public HeaderTest {
protected:
  void SetUp() override {
    HeaderTest::SetUp();
    putSetting("clinic_email", "clinic@example.org");
    putSetting("copy_to_email", "copies@example.org");
    putSetting("should_send_copy_to_email", "false");
    // The raw string keeps both backslashes of the first break, so JSON decodes it to a backslash
    // and the letter n, while the single one at the end decodes to a real line break. The template
    // test depends on that difference.
    standin->put("api/v1", "custom-note-templates",
                 Json{{"template_type", "email"},
                      {"name", "Cover letter"},
                      {"is_html", true},
                      {"template_text", R"([{"insert":"Dear patient,\\nyour report.\n"}])"}});
    patientId = openPatient("Ada", "Lovelace", Json{{"email", "ada@example.org"}});
    // The same address as in the patient's record; the request test expects it in mail_to, with
    // update_patient_email false.
    container->notifier(providers::currentPatientProvider).updateEmailLocally("ada@example.org");
    setSection(section::patientRecords);
    goTo("office-visit");
  }

  // Returns null after a recorded failure when no dialog comes up, so callers check the pointer
  // with ASSERT_TRUE before using it. The Send button is waited for because it need not exist as
  // soon as the dialog does.
  SendReportEmailPopover* open(SendReportEmailPopover::Report report) {
    auto* dialog = SendReportEmailPopover::open(context, &window, std::move(report));
    EXPECT_TRUE(dialog);
    if (!dialog) return nullptr;
    EXPECT_TRUE(settleUntil([&] { return dialog->findChild<AppButton*>("sendReportEmail.send"); }));
    pump();
    // Requests made while the dialog was opening must not be counted as writes of the test.
    standin->clearRequests();
    return dialog;
  }
  // Only the type "report" gets a list of exams. For the other types examIds is nullopt, which is
  // a different value from an empty list; the delivery test tries both.
  static SendReportEmailPopover::Report report(const QString& type = "report") {
    return {.base64Report = "JVBERi0xLjQ=",
            .type = type,
            .examIds = type == "report" ? std::optional<QStringList>(QStringList{"exam-1"}) : std::nullopt,
            .attachmentIds = {}};
  }
  // Selecting everything first makes the keys replace the stored value instead of adding to it.
  // Typed keys also raise QLineEdit's textEdited signal, which setText would not.
  void typeInto(QWidget* root, const QString& field, const QString& text) {
    auto* edit = find<AppTextField>(root, field)->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    pump();
  }
  void toggle(QWidget* root, const QString& field) {
    auto* box = find<AppCheckboxField>(root, field)->checkbox();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    pump();
  }
  // Everything but GET counts as a write, the e-mail request included. The captured order is kept,
  // and the test of the write order relies on it.
  std::vector<standin::CapturedRequest> writesSent() const {
    std::vector<standin::CapturedRequest> out;
    for (const auto& r : standin->requests())
      if (r.method != "GET") out.push_back(r);
    return out;
  }
  std::optional<Json> emailSent() const {
    for (const auto& r : standin->requests())
      if (r.path == "/send-email-report" || r.path.ends_with("/send-email-report")) return r.jsonBody();
    return std::nullopt;
  }
  bool dialogOpen() const { return dialogs->count() > 0; }
  std::string settingPath(const std::string& name) const {
    for (const auto& r : standin->store().all("api/v1", "preferences"))
      if (r.attributes.value("name", "") == name) return "/api/v1/preferences/" + r.id;
    ADD_FAILURE() << "no setting " << name;
    return {};
  }

  std::string patientId;
};

// Type "compare" carries no exams, so nothing but the e-mail's own keys is at stake here. The two
// rounds share one window, and each must see its dialog close before the next one opens.
TEST_F(ReportEmailTest, TheRequestCarriesExactlyTheKeysOfWhatWasChosen) {
  const struct {
    const char* what;
    bool tickCopy;
    QStringList attachments;
    QString comment;
  } cases[] = {
      {"no copy, no attachments, no comment", false, {}, {}},
      {"copy, three attachments, a comment", true, {"a1", "a2", "a3"}, "See page 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SendReportEmailPopover::Report r = report("compare");
    r.attachmentIds = c.attachments;
    SendReportEmailPopover* dialog = open(r);
    ASSERT_TRUE(dialog);
    // With no attachments the line has to be absent altogether, not merely blank.
    if (!c.attachments.isEmpty()) {
      EXPECT_EQ(find<AppText>(dialog, "sendReportEmail.attachments")->text(),
                "3 attachments from this report will be included.");
      shot("email");
    } else {
      EXPECT_FALSE(dialog->findChild<QWidget*>("sendReportEmail.attachments"));
    }
    auto* copyTo = find<AppTextField>(dialog, "sendReportEmail.copyTo");
    // SetUp stored should_send_copy_to_email as "false", so the box starts cleared and the toggle
    // below ticks it.
    EXPECT_TRUE(copyTo->lineEdit()->isReadOnly()) << "read-only while the box is cleared";
    if (c.tickCopy) toggle(dialog, "sendReportEmail.copy");
    EXPECT_EQ(copyTo->lineEdit()->isReadOnly(), !c.tickCopy);
    if (!c.comment.isEmpty()) {
      auto* editor = find<quill::QuillCanvas>(dialog, "sendReportEmail.comment")->editor();
      editor->setFocus();
      QTest::keyClicks(editor, c.comment);
      pump();
    }
    click(dialog, "sendReportEmail.send");
    // The dialog closes by itself only after a successful send, so its closing is the sign that
    // the request is complete and can be read.
    ASSERT_TRUE(settleUntil([&] { return !dialogOpen(); }));
    const std::optional<Json> body = emailSent();
    ASSERT_TRUE(body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body->items()) keys.push_back(key);
    // The first round expects these six keys, the second eight: the six, then mail_copy, then
    // attachment_ids. The vectors are compared in order, and this list is not alphabetical, so the
    // order in which the body was built counts as well as the names.
    std::vector<std::string> expected{"mail_to",   "content", "type", "base64_report", "update_patient_email",
                                      "patient_id"};
    if (c.tickCopy) expected.push_back("mail_copy");
    if (!c.attachments.isEmpty()) expected.push_back("attachment_ids");
    EXPECT_EQ(keys, expected);
    EXPECT_EQ((*body)["mail_to"], "ada@example.org");
    EXPECT_EQ((*body)["type"], "compare");
    EXPECT_EQ((*body)["base64_report"], "JVBERi0xLjQ=");
    EXPECT_EQ((*body)["patient_id"], patientId);
    EXPECT_EQ((*body)["update_patient_email"], false);
    if (c.comment.isEmpty()) {
      // An untouched comment is sent as an empty string, not as the markup of an empty paragraph.
      // The key itself is still present.
      EXPECT_EQ((*body)["content"], "");
    } else {
      const std::string html = (*body)["content"].get<std::string>();
      EXPECT_NE(html.find("See page 2"), std::string::npos);
      EXPECT_NE(html.find('<'), std::string::npos) << "the comment as HTML";
    }
    if (c.tickCopy) {
      // Nothing was typed into the copy field, so this address comes from the copy_to_email
      // setting.
      EXPECT_EQ((*body)["mail_copy"], "copies@example.org");
    }
    EXPECT_TRUE(toastTexts().contains("Email compare sent successfully."));
    views::hideError();
    standin->clearRequests();
  }
}

// Two of the three settings are changed: the tick turns should_send_copy_to_email from false to
// true, and the typing replaces clinic_email. The settings must be stored before the e-mail goes
// out, and the delivery is recorded only after it.
TEST_F(ReportEmailTest, OnlyTheEditedSettingsAreWrittenInOrderBeforeTheEmail) {
  SendReportEmailPopover* dialog = open(report());
  ASSERT_TRUE(dialog);
  toggle(dialog, "sendReportEmail.copy");
  typeInto(dialog, "sendReportEmail.from", "front@example.org");
  click(dialog, "sendReportEmail.send");
  ASSERT_TRUE(settleUntil([&] { return !dialogOpen(); }));
  const auto writes = writesSent();
  std::vector<std::string> order;
  for (const auto& w : writes) {
    // rfind with position 0 tests for a prefix. A setting is noted as name=value, because its path
    // holds only an id that would say nothing in the expected list; other writes are noted by
    // their path.
    if (w.path.rfind("/api/v1/preferences/", 0) == 0)
      order.push_back(w.jsonBody()["data"]["attributes"]["name"].get<std::string>() + "=" +
                      w.jsonBody()["data"]["attributes"]["value"].get<std::string>());
    else order.push_back(w.path);
  }
  const std::vector<std::string> expected{"clinic_email=front@example.org", "should_send_copy_to_email=true",
                                          "/send-email-report", "/api/v1/exams/vx-actions/update-delivery-info"};
  EXPECT_EQ(order, expected) << "copy_to_email was not edited";
  // The order checked above puts the delivery record last, so back() is that request.
  EXPECT_EQ(writes.back().jsonBody()["data"]["attributes"]["delivered_via"], "email");
  EXPECT_EQ(writes.back().jsonBody()["data"]["attributes"]["exam_ids"], Json::array({"exam-1"}));
}

// The second case matters most: a "report" with an empty list of exams is still sent, but there is
// nothing to record the delivery on, so that write is left out.
TEST_F(ReportEmailTest, OnlyAReportRecordsTheDeliveryOnItsExams) {
  const struct {
    QString type;
    std::optional<QStringList> exams;
    bool recorded;
  } cases[] = {
      {"report", QStringList{"exam-1"}, true},
      {"report", QStringList{}, false},
      {"compare", std::nullopt, false},
      {"reference", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type.toStdString());
    SendReportEmailPopover::Report r = report(c.type);
    // report() has already filled in exams to suit the type; this replaces them, which is how a
    // "report" with no exams comes about.
    r.examIds = c.exams;
    SendReportEmailPopover* dialog = open(r);
    ASSERT_TRUE(dialog);
    click(dialog, "sendReportEmail.send");
    ASSERT_TRUE(settleUntil([&] { return !dialogOpen(); }));
    bool recorded = false;
    for (const auto& w : writesSent()) recorded |= w.path.find("update-delivery-info") != std::string::npos;
    EXPECT_EQ(recorded, c.recorded);
    standin->clearRequests();
  }
}

// The request itself succeeds here and the refusal is in the content of the reply, so a check of
// the HTTP status alone would take it for a success.
TEST_F(ReportEmailTest, ANotSentReplyIsAnErrorAndTheDialogStays) {
  standin->setEmailReportsSent(false);
  SendReportEmailPopover* dialog = open(report());
  ASSERT_TRUE(dialog);
  click(dialog, "sendReportEmail.send");
  // The dialog is expected to stay, so the error toast is the event to wait for, not the closing.
  ASSERT_TRUE(settleUntil([&] { return !errorToastsOn(*toasts).isEmpty(); }));
  EXPECT_EQ(errorToastsOn(*toasts), QStringList{"Email report could not be sent."});
  EXPECT_TRUE(dialogOpen());
  EXPECT_FALSE(dialog->isSending());
  EXPECT_EQ(find<AppButton>(dialog, "sendReportEmail.send")->shownText(), "SEND");
  // The e-mail request is itself among the writes, so the loop rules out the delivery record alone
  // and does not ask for an empty list.
  for (const auto& w : writesSent()) EXPECT_EQ(w.path.find("update-delivery-info"), std::string::npos);
  shot("email_not_sent");
}

// The settings are written first, so a failure there has to end the whole send: no e-mail, the
// dialog still open, and isSending() false again so that the user can retry.
TEST_F(ReportEmailTest, AFailedSettingsWriteSendsNothingAndFreesTheButton) {
  SendReportEmailPopover* dialog = open(report());
  ASSERT_TRUE(dialog);
  // Without an edit no setting would be written, and the fault scripted below would never be met.
  typeInto(dialog, "sendReportEmail.from", "front@example.org");
  standin->scriptFaults("PATCH", settingPath("clinic_email"), {FaultStep::reply(500, R"({"message":"Server Error"})")});
  click(dialog, "sendReportEmail.send");
  ASSERT_TRUE(settleUntil([&] { return !errorToastsOn(*toasts).isEmpty(); }));
  EXPECT_FALSE(emailSent());
  EXPECT_TRUE(dialogOpen());
  EXPECT_FALSE(dialog->isSending());
}

TEST_F(ReportEmailTest, ClosingWhileTheSettingsAreWrittenSendsNothing) {
  SendReportEmailPopover* dialog = open(report());
  ASSERT_TRUE(dialog);
  typeInto(dialog, "sendReportEmail.from", "front@example.org");
  // The reply is held back before its headers, which stops the send at a known point: the
  // setting's request is out and the e-mail's is not.
  standin->scriptFaults("PATCH", settingPath("clinic_email"), {FaultStep::stallBeforeHeaders()});
  click(dialog, "sendReportEmail.send");
  ASSERT_TRUE(settleUntil([&] { return dialog->isSending() && !writesSent().empty(); }));
  EXPECT_EQ(find<AppButton>(dialog, "sendReportEmail.send")->shownText(), "SENDING...");
  click(dialog, "sendReportEmail.close");
  // Now the held write can finish, and whatever was waiting for it resumes with the dialog already
  // told to close.
  standin->releaseStalls();
  settleUntil([&] { return !dialogOpen(); });
  // Extra time for a send that wrongly went on to show itself; without it the check for no e-mail
  // could pass merely by looking too early.
  harness.advance(1s);
  EXPECT_FALSE(dialogOpen());
  EXPECT_FALSE(emailSent());
}

TEST_F(ReportEmailTest, ATemplateGoesIntoTheCommentAndItsManagerOpensAboveTheDialog) {
  SendReportEmailPopover* dialog = open(report());
  ASSERT_TRUE(dialog);
  auto* templates = find<AppDropdownField>(dialog, "sendReportEmail.templates");
  // The one template put by SetUp, so index 0 below is the cover letter.
  ASSERT_EQ(templates->button()->count(), 1);
  templates->fieldState()->change(0);
  pump();
  const auto* controller = dialog->controller();
  // plainText leaves out the document's own closing line break, so the break at the end of this
  // text is the template's.
  EXPECT_EQ(controller->plainText(0, controller->length()), "Dear patient,\nyour report.\n")
      << "the doubled escape reads as a line break";
  // The picker goes back to no choice once the text is in.
  EXPECT_FALSE(dialog->form()->value("email_template").isValid());

  // The barrier does not close the dialog; the manager opens over it at the right.
  QTest::mouseClick(dialogs, Qt::LeftButton, {}, QPoint(5, 5));
  pump();
  EXPECT_TRUE(dialogOpen());
  click(dialog, "sendReportEmail.manageTemplates");
  ASSERT_EQ(dialogs->count(), 2);
  auto* manager = qobject_cast<NoteTemplatesPanel*>(dialogs->top());
  ASSERT_TRUE(manager);
  // In a window of 1280 by 720 this is x 650, y 60, width 630 and height 640: flush with the right
  // edge, 60 below the top and 20 above the bottom.
  EXPECT_EQ(manager->geometry(), QRect(1280 - 630, 60, 630, 720 - 80));
  EXPECT_TRUE(settleUntil([&] { return !manager->findChildren<QWidget*>("noteTemplates.entry").isEmpty(); }));
  EXPECT_EQ(find<AppText>(manager, "noteTemplates.title")->text(), "EMAIL TEMPLATES");
  shot("email_templates");
  // The same point that left the dialog alone a moment ago. Now the manager is on top, and x 5
  // lies left of its edge at 650, so the tap closes it.
  QTest::mouseClick(dialogs, Qt::LeftButton, {}, QPoint(5, 5));
  pump();
  EXPECT_EQ(dialogs->count(), 1) << "a tap beside the manager closes it, not the dialog";
}

// Calls the class's own open, since the fixture's helper records a failure when no dialog appears.
// An empty PDF string gives null and leaves no dialog behind.
TEST_F(ReportEmailTest, NothingOpensWithoutThePdf) {
  SendReportEmailPopover::Report r = report();
  r.base64Report.clear();
  EXPECT_FALSE(SendReportEmailPopover::open(context, &window, r));
  EXPECT_FALSE(dialogOpen());
}

TEST_F(ReportEmailTest, ScreenshotsOfTheDialog) {
  for (const QSize size : {QSize(1280, 720), QSize(1280, 800), QSize(840, 699)}) {
    resizeWindow(size);
    SendReportEmailPopover::Report r = report();
    // One attachment checks the singular wording; the request test covers the plural with three.
    r.attachmentIds = {"a1"};
    SendReportEmailPopover* dialog = open(r);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(find<AppText>(dialog, "sendReportEmail.attachments")->text(),
              "1 attachment from this report will be included.");
    shot("email");
    click(dialog, "sendReportEmail.cancel");
    // Checked without waiting: Cancel has to close the dialog within the click, and the next size
    // starts with none open.
    EXPECT_FALSE(dialogOpen());
  }
}

}  // namespace
