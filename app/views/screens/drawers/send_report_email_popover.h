#pragma once

// The one dialog that e-mails a generated PDF through the cloud service ("SECURE ENCRYPTED
// EMAIL"): the recipient (and whether the patient's record takes that address), the clinic's
// sender address, an optional copy address, an optional rich-text comment and the clinic's
// e-mail templates to insert into it. Send first writes the clinic settings edited here
// ("clinic_email", "copy_to_email", "should_send_copy_to_email", in that order), then sends the
// e-mail, and for a report records the e-mail delivery on its exams. A reply that says the
// e-mail was not sent is an error: the dialog stays with what was typed. Its barrier never
// closes it; Cancel, the close icon and a successful send do.

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/custom_note_template.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/overlays/card.h"

namespace vx::views {

class AppButton;
class AppDropdownField;
class AppTextField;
class StateSlot;

namespace quill {
class QuillCanvas;
class QuillController;
}  // namespace quill

class SendReportEmailPopover : public Card {
  Q_OBJECT
public:
  struct Report {
    QString base64Report;  // the PDF, base64-encoded, sent as it is
    QString type;  // "report", "compare" or "reference"
    std::optional<QStringList> examIds;  // the exams a report covers ("report" only)
    QStringList attachmentIds;  // attachments sent with a report; empty for the other types
  };

  static constexpr int formWidth = 650;
  static constexpr int formHeight = 560;
  static constexpr int toWidth = 325;
  static constexpr int toLabelWidth = 40;
  static constexpr int checkboxIndent = 50;
  static constexpr int dropdownWidth = 220;
  static constexpr int addressMaxLength = 100;
  static constexpr int toastSeconds = 5;

  // Opens the dialog over the window of `from` (its barrier does not close it); none without
  // the PDF's text or a dialog layer.
  static SendReportEmailPopover* open(const ScreenContext& context, const QWidget* from, Report report);

  SendReportEmailPopover(ScreenContext context, Report report, QWidget* parent = nullptr);
  ~SendReportEmailPopover() override;

  const Report& report() const { return report_; }

  // The primary button: nothing while sending; otherwise validates, writes the edited settings
  // and sends.
  static QCoro::Task<> send(QPointer<SendReportEmailPopover> self);
  // Cancel and the close icon.
  void close();

  bool isSending() const { return sending_; }
  AppForm* form() const { return form_; }
  quill::QuillController* controller() const { return controller_.get(); }

private:
  void rebuild();
  QWidget* buildForm(QWidget* parent);
  void chooseTemplate(const FieldValue& choice);
  void setSending(bool sending);
  void setCopy(bool copy);

  ScreenContext context_;
  Report report_;
  state::ProviderWatcher watcher_;
  AppForm* form_ = nullptr;
  std::unique_ptr<quill::QuillController> controller_;
  StateSlot* slot_ = nullptr;
  AppTextField* copyTo_ = nullptr;
  AppDropdownField* templates_ = nullptr;
  AppButton* sendButton_ = nullptr;
  quill::QuillCanvas* canvas_ = nullptr;
  QList<CustomNoteTemplate> templateList_;
  bool sending_ = false;
  bool copy_ = false;
};

}  // namespace vx::views
