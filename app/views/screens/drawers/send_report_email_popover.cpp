/*
 * Shows an e-mail form once templates, tenant and settings have loaded, then sends a PDF through
 * the delivery provider. The constructor builds the frame and starts the watcher; rebuild() passes
 * each loading state to the slot and has buildForm() create the fields. send() runs as a coroutine
 * that can outlive the dialog: it validates, stores edited settings, sends, and closes on success.
 * The flag sending_ blocks a second run, and copy_ is shared by the checkbox, the copy field's
 * validator and send().
 */
#include "views/screens/drawers/send_report_email_popover.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/models/email_report.h"
#include "providers/background_calls.h"
#include "providers/current_patient_provider.h"
#include "providers/custom_note_templates_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/delivery_actions.h"
#include "providers/external_validation.h"
#include "providers/tenant_info_provider.h"
#include "state/provider_container.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/buttons/info_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_delta_to_html.h"
#include "rich_text/quill_paste.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/screens/drawers/drawer_strings.h"
#include "views/screens/drawers/note_template_choice.h"
#include "views/screens/drawers/notes_popover_templates.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"
#include "views/shell/header/shell_drawer.h"

namespace vx::views {
namespace ds = drawer_strings;

namespace {

const QString emailType = QStringLiteral("email");

// The service answered without "sent": true.
class ReportNotSentError : public data::CustomException {
public:
  explicit ReportNotSentError(const QString& type)
      : data::CustomException(ds::emailSentStart + type + ds::emailNotSentEnd, QString()) {}
};

// Shared by the recipient, the sender and, while a copy is wanted, the copy address, so the three
// follow the same rules.
FieldValidator addressValidator() {
  return validators::compose(
      {validators::required(), validators::email(), validators::maxLength(SendReportEmailPopover::addressMaxLength)});
}

// The setting's text, or none when the map has no such setting or it holds none.
std::optional<QString> settingValue(const providers::DatabasePreferencesMap& settings, const char* name) {
  if (!settings) return std::nullopt;
  const auto found = settings->find(QString::fromLatin1(name));
  if (found == settings->end() || !found->second) return std::nullopt;
  return found->second->value;
}

// Holds what one sending needs by value, so that it does not depend on the dialog still being
// there.
struct Delivery {
  EmailReport::Message message;
  std::optional<QStringList> examIds;
};

// Turns a false answer into an exception, so a refused e-mail reaches the caller the same way as a
// failed call. The type is copied first because the message is moved away before the error text
// needs it.
QCoro::Task<> deliver(state::ProviderContainer* container, Delivery delivery) {
  const QString type = delivery.message.type;
  auto sending = providers::sendReportEmail(*container, std::move(delivery.message), std::move(delivery.examIds));
  const bool sent = co_await std::move(sending);
  if (!sent) throw ReportNotSentError(type);
}

}  // namespace

SendReportEmailPopover* SendReportEmailPopover::open(const ScreenContext& context, const QWidget* from, Report report) {
  if (report.base64Report.isEmpty()) return nullptr;
  // The window of the given widget comes first; the context's dialog layer is the fallback when
  // there is no widget or no host is found for it.
  ModalHost* host = from ? modalHostOf(from) : nullptr;
  if (!host) host = context.dialogs;
  if (!host) return nullptr;
  auto* dialog = new SendReportEmailPopover(context, std::move(report));
  host->open(dialog, {.barrierDismissible = false});
  return dialog;
}

// The container is dereferenced for the watcher, so the context must carry one. rebuildNow() comes
// last because rebuild() works on slot_, which exists only from the end of this body.
SendReportEmailPopover::SendReportEmailPopover(ScreenContext context, Report report, QWidget* parent)
    : Card(parent),
      context_(context),
      report_(std::move(report)),
      watcher_(*context.container, this, [this] { rebuild(); }),
      form_(new AppForm(this)),
      controller_(quill::createAppQuillController(nullptr, nullptr)) {
  setObjectName(QStringLiteral("sendReportEmail"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::xl);
  column->setSpacing(theme::space::m);
  auto* titleRow = new QHBoxLayout;
  auto* title = AppText::h2(ds::emailTitle, {.caseType = AppTextCaseType::none}, this);
  title->setObjectName(QStringLiteral("sendReportEmail.title"));
  titleRow->addWidget(title);
  auto* info = new InfoButton({.title = ds::emailTitle, .text = ds::emailInfo}, this);
  info->setObjectName(QStringLiteral("sendReportEmail.info"));
  titleRow->addWidget(info);
  titleRow->addStretch();
  auto* closeIcon = new DrawerCloseButton(slateColor, this);
  closeIcon->setObjectName(QStringLiteral("sendReportEmail.close"));
  closeIcon->setAccessibleName(ds::close);
  connect(closeIcon, &QAbstractButton::clicked, this, &SendReportEmailPopover::close);
  titleRow->addWidget(closeIcon);
  column->addLayout(titleRow);
  slot_ = new StateSlot(this);
  slot_->setObjectName(QStringLiteral("sendReportEmail.body"));
  // The fixed size keeps the dialog from changing its dimensions when the loading skeleton gives
  // way to the form.
  slot_->setFixedSize(formWidth, formHeight);
  column->addWidget(slot_);
  watcher_.rebuildNow();
}

// Members are destroyed before the QWidget base deletes its child widgets. Without the explicit
// delete, controller_ would be gone while the canvas inside the slot still pointed to it.
SendReportEmailPopover::~SendReportEmailPopover() {
  // The editor lets go of the controller before it goes.
  delete slot_;
  slot_ = nullptr;
}

// Runs at construction and again through the watcher's callback. The sources are taken in turn: as
// long as one has no data to show, the method returns and the later ones are not yet watched in
// that run.
void SendReportEmailPopover::rebuild() {
  // The value is not needed here; the watch ties the dialog to the provider, which buildForm() and
  // send() then read without watching.
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  Q_UNUSED(patient);
  const AsyncSlotOptions options{
      .loading = [] { return static_cast<QWidget*>(new SkeletonLoader({.type = SkeletonType::translucent})); }};
  const auto templates = watcher_.watch(providers::customNoteTemplatesProvider(emailType));
  if (!slot_->showAsyncState(context_, templates, options)) return;
  const auto tenant = watcher_.watch(providers::tenantInfoProvider);
  if (!slot_->showAsyncState(context_, tenant, options)) return;
  const auto settings = watcher_.watch(providers::databasePreferencesProvider);
  if (!slot_->showAsyncState(context_, settings, options)) return;
  // This must come before the template list is set, since templates_ is null until buildForm() has
  // run. The dereference of the templates relies on showAsyncState() having returned true for them
  // above.
  slot_->showData([this] { return buildForm(slot_); });
  templateList_ = *templates.valueOrNull();
  templates_->setItems(noteTemplateChoices(templateList_));
}

// Creates the fields under the given parent and stores the pointers that the other methods use.
// Patient, tenant and settings are read once here, as starting values for the fields.
QWidget* SendReportEmailPopover::buildForm(QWidget* parent) {
  state::ProviderContainer* container = context_.container;
  const providers::CurrentPatientRecord patient = container->read(providers::currentPatientProvider);
  const auto settingsValue = container->read(providers::databasePreferencesProvider);
  const providers::DatabasePreferencesMap settings =
      settingsValue.valueOrNull() ? *settingsValue.valueOrNull() : providers::DatabasePreferencesMap();
  const auto tenant = container->read(providers::tenantInfoProvider);
  const std::optional<QString> tenantEmail = tenant.valueOrNull() ? tenant.valueOrNull()->email : std::nullopt;
  // A missing setting compares unequal and counts as off, as does any text other than exactly
  // "true". It is set before the fields are made because the checkbox takes its starting value
  // from it.
  copy_ = settingValue(settings, "should_send_copy_to_email") == QStringLiteral("true");

  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::sm);

  auto* to = new AppTextField(form_,
                              {.name = QStringLiteral("to"),
                               .initialValue = patient ? patient->email : std::nullopt,
                               .label = ds::emailTo,
                               .labelWidth = toLabelWidth,
                               .width = toWidth,
                               .validator = addressValidator()},
                              view);
  to->setObjectName(QStringLiteral("sendReportEmail.to"));
  to->editor()->setAccessibleName(ds::emailTo);
  column->addWidget(to, 0, Qt::AlignLeft);
  auto* update = new AppCheckboxField(
      form_,
      {.name = QStringLiteral("update_patient_record"), .label = ds::updatePatientRecord, .type = CheckboxType::gray},
      view);
  update->setObjectName(QStringLiteral("sendReportEmail.updatePatientRecord"));
  update->checkbox()->setAccessibleName(ds::updatePatientRecord);
  column->addWidget(update, 0, Qt::AlignLeft);
  // The last item of the column is the checkbox just added, so this line has to follow its
  // addWidget directly; a widget added in between would get the indent instead.
  column->itemAt(column->count() - 1)->widget()->setContentsMargins(checkboxIndent, 0, 0, 0);

  // A stored "clinic_email" wins over the tenant's address, even when the stored text is empty;
  // the tenant's address fills in only when there is no such setting.
  auto* from = new AppTextField(
      form_,
      {.name = QStringLiteral("from"),
       .initialValue = settingValue(settings, "clinic_email") ? settingValue(settings, "clinic_email") : tenantEmail,
       .label = ds::emailFrom,
       .labelWidth = toLabelWidth,
       .width = toWidth,
       .validator = addressValidator()},
      view);
  from->setObjectName(QStringLiteral("sendReportEmail.from"));
  from->editor()->setAccessibleName(ds::emailFrom);
  column->addWidget(from, 0, Qt::AlignLeft);
  column->addWidget(AppText::caption(ds::fromCaption, {}, view));

  auto* copyRow = new QHBoxLayout;
  // The validator looks at copy_ each time it runs, not when the field is made. With the copy
  // switched off, an empty or malformed address therefore does not hold up the sending.
  copyTo_ = new AppTextField(form_,
                             {.name = QStringLiteral("copy_to"),
                              .initialValue = settingValue(settings, "copy_to_email").value_or(QString()),
                              .label = ds::emailCopy,
                              .labelWidth = toLabelWidth,
                              .width = toWidth,
                              .validator = [this](const FieldValue& value) -> std::optional<QString> {
                                if (!copy_) return std::nullopt;
                                return addressValidator()(value);
                              }},
                             view);
  copyTo_->setObjectName(QStringLiteral("sendReportEmail.copyTo"));
  copyTo_->editor()->setAccessibleName(ds::emailCopy);
  copyRow->addWidget(copyTo_);
  auto* copy = new AppCheckboxField(form_,
                                    {.name = QStringLiteral("copy"),
                                     .label = ds::alsoSendCopy,
                                     .initialValue = copy_,
                                     .onChanged = [this](bool on) { setCopy(on); },
                                     .type = CheckboxType::gray},
                                    view);
  copy->setObjectName(QStringLiteral("sendReportEmail.copy"));
  copy->checkbox()->setAccessibleName(ds::alsoSendCopy);
  copyRow->addWidget(copy);
  copyRow->addStretch();
  column->addLayout(copyRow);
  // Brings the field's read-only state in line with the stored setting at the start; afterwards
  // the checkbox's callback does so.
  setCopy(copy_);

  canvas_ = new quill::QuillCanvas({.placeholder = ds::commentPlaceholder, .controller = controller_.get()}, view);
  canvas_->setObjectName(QStringLiteral("sendReportEmail.comment"));
  canvas_->editor()->setAccessibleName(ds::commentName);
  column->addWidget(canvas_, 1);

  if (!report_.attachmentIds.isEmpty()) {
    const qsizetype count = report_.attachmentIds.size();
    // One attachment has its own wording; for three the text is "3" followed by the plural ending.
    auto* attachments =
        AppText::caption(count == 1 ? ds::oneAttachment : QString::number(count) + ds::attachmentsIncluded, {}, view);
    attachments->setObjectName(QStringLiteral("sendReportEmail.attachments"));
    column->addWidget(attachments);
  }

  auto* templateRow = new QHBoxLayout;
  templateRow->addWidget(
      AppText::h3(ds::emailTemplatesLabel, {.fontWeight = 600, .caseType = AppTextCaseType::none}, view));
  templateRow->addSpacing(theme::space::m);
  // Created without items: rebuild() fills it from templateList_ after the form is up, and again
  // on later runs.
  templates_ = new AppDropdownField(form_,
                                    {.name = QStringLiteral("email_template"),
                                     .width = dropdownWidth,
                                     .onChanged = [this](const FieldValue& choice) { chooseTemplate(choice); }},
                                    view);
  templates_->setObjectName(QStringLiteral("sendReportEmail.templates"));
  templates_->button()->setAccessibleName(ds::emailTemplateName);
  templateRow->addWidget(templates_);
  templateRow->addStretch();
  auto* manage = new AppButton(
      ButtonType::secondary,
      {.text = ds::manageTemplates, .onPressed = [this] { NotesPopoverTemplates::openAboveDialogs(context_, this); }},
      view);
  manage->setObjectName(QStringLiteral("sendReportEmail.manageTemplates"));
  templateRow->addWidget(manage);
  column->addLayout(templateRow);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = new AppButton(ButtonType::secondary, {.text = ds::cancel, .onPressed = [this] { close(); }}, view);
  cancel->setObjectName(QStringLiteral("sendReportEmail.cancel"));
  buttons->addWidget(cancel);
  buttons->addSpacing(theme::space::xl);
  // The click handler and the coroutine hold a guarded pointer, because the dialog may be closed
  // while a request is still running.
  QPointer<SendReportEmailPopover> self(this);
  sendButton_ =
      new AppButton(ButtonType::primary, {.text = ds::send, .onPressed = [self] { spawn(send(self)); }}, view);
  sendButton_->setObjectName(QStringLiteral("sendReportEmail.send"));
  buttons->addWidget(sendButton_);
  column->addLayout(buttons);
  return view;
}

// The field becomes read-only instead of being cleared, so switching the copy off and on again
// keeps the typed address. send() leaves that address out of the e-mail while copy_ is false.
void SendReportEmailPopover::setCopy(bool copy) {
  copy_ = copy;
  if (copyTo_ && copyTo_->lineEdit()) copyTo_->lineEdit()->setReadOnly(!copy);
}

void SendReportEmailPopover::chooseTemplate(const FieldValue& choice) {
  // The choice is looked up in templateList_, the same list that the dropdown's items were made
  // from, so the two have to be replaced together.
  insertNoteTemplate(*controller_, templateList_, choice, templates_);
}

// sending_ is what keeps send() from starting twice; the button's text and accessible name merely
// follow it. The flag is set even when there is no button yet.
void SendReportEmailPopover::setSending(bool sending) {
  sending_ = sending;
  if (!sendButton_) return;
  sendButton_->label()->setText(sending ? ds::sending : ds::send);
  sendButton_->setAccessibleName(sendButton_->label()->text());
}

// Inside a dialog layer the host takes the dialog down. Without one, deleteLater() puts the
// deletion off until control is back in the event loop, so a click handler of a child button can
// still finish.
void SendReportEmailPopover::close() {
  if (ModalHost* host = modalHostOf(this)) host->close(this);
  else deleteLater();
}

// Static with a guarded pointer, because a member coroutine would go on using `this` after the
// dialog was deleted. The rule to keep: after each co_await, check self before touching the
// dialog, its form or its controller. The container and the ports are copied out for the same
// reason.
QCoro::Task<> SendReportEmailPopover::send(QPointer<SendReportEmailPopover> self) {
  if (!self || self->sending_ || !self->sendButton_) co_return;
  // Validation comes before the sending state, so a refused form leaves the button ready for
  // another try.
  if (!self->form_->saveAndValidate()) co_return;
  self->setSending(true);
  AppForm* form = self->form_;
  state::ProviderContainer* container = self->context_.container;
  const providers::UiPorts ui = self->context_.ui;

  // An empty Quill document still holds one newline and has length 1, so it yields an empty
  // content; "Hi" has length 3 and is converted to HTML.
  const QString content =
      self->controller_->length() > 1 ? quill::quillDeltaToHtml(self->controller_->delta()) : QString();
  const QString to = form->value(QStringLiteral("to")).toString();
  const QString from = form->value(QStringLiteral("from")).toString();
  const QString copyTo = form->value(QStringLiteral("copy_to")).toString();
  const bool copy = self->copy_;
  // Stays without a value unless the copy is switched on and has an address, so text left in the
  // read-only field is not used as a recipient.
  std::optional<QString> mailCopy;
  if (copy && !copyTo.isEmpty()) mailCopy = copyTo;

  // The settings edited here, in this order; each write stands even when the sending fails.
  QList<std::pair<QString, QString>> writes;
  // Only changed fields are stored. A sender address prefilled from the tenant is thus not written
  // as "clinic_email" unless the user edits it.
  auto edited = [form](const char* field) {
    const FormFieldState* state = form->field(QString::fromLatin1(field));
    return state && state->isChanged();
  };
  if (edited("from")) writes.append({QStringLiteral("clinic_email"), from});
  if (edited("copy_to")) writes.append({QStringLiteral("copy_to_email"), copyTo});
  if (edited("copy")) writes.append({QStringLiteral("should_send_copy_to_email"), copy ? "true" : "false"});
  std::exception_ptr failure;
  // Writes run one after the other and stop at the first failure. If the sender address is stored
  // and the copy address then fails, the first stays stored, the copy switch is not written and no
  // e-mail goes out.
  for (const auto& [name, value] : writes) {
    try {
      auto writing = container->notifier(providers::databasePreferencesProvider).updateValue(name, value);
      co_await std::move(writing);
    } catch (...) {
      // Kept instead of reported on the spot, so that the check for a closed dialog comes first; a
      // failure after closing is dropped without a message.
      failure = std::current_exception();
    }
    // Closed meanwhile: nothing is sent.
    if (!self) co_return;
    if (failure) break;
  }
  if (failure) {
    const QString reason = providers::failureText(failure);
    Logger::warn(QStringLiteral("[SendReportEmailPopover] Saving the e-mail settings failed: ") + reason);
    // Releases the lock so the user can press Send again; the form keeps its input.
    self->setSending(false);
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showError(reason);
    co_return;
  }

  // Read after the settings are written, so it is the patient current at this moment, which need
  // not be the one whose address filled the form. Without a patient or an id, the e-mail carries
  // an empty patient id.
  const providers::CurrentPatientRecord patient = container->read(providers::currentPatientProvider);
  Delivery delivery{.message = {.mailTo = to,
                                .content = content,
                                .type = self->report_.type,
                                .base64Report = self->report_.base64Report,
                                .updatePatientEmail = form->value(QStringLiteral("update_patient_record")).toBool(),
                                .patientId = patient && patient->id ? *patient->id : QString(),
                                .mailCopy = mailCopy,
                                .attachmentIds = self->report_.attachmentIds},
                    .examIds = self->report_.examIds};
  const QString type = self->report_.type;
  // Handed over by pointer, so it has to live until the awaited call is done; as a local of this
  // coroutine it does.
  FormFieldErrors errors(self->form_);
  // The lambda is not a coroutine itself: it passes copies as arguments to deliver(), whose frame
  // then owns them. Captures used inside a coroutine lambda would be lost once the lambda object
  // was destroyed.
  std::function<QCoro::Task<>()> sending = [container, delivery] { return deliver(container, delivery); };
  bool sent = false;
  try {
    auto running = providers::externalValidation(ui, &errors, std::move(sending));
    sent = co_await std::move(running);
  } catch (...) {
    // Without this reset an exception would leave sending_ true, and the dialog could not send
    // again. The exception still goes on to the caller.
    if (self) self->setSending(false);
    throw;
  }
  if (!self) co_return;
  self->setSending(false);
  // A false result leaves the dialog open with its input and shows no success message.
  if (!sent) co_return;
  // The toast port is reached through the dialog's context, so the message is shown before close()
  // gives the dialog up.
  if (self && self->context_.ui.toasts)
    self->context_.ui.toasts->showTips(ds::emailSentStart + type + ds::emailSentEnd, toastSeconds);
  self->close();
}

}  // namespace vx::views
