/*
 * Edits the open patient's warnings as rich text in a modal dialog. The warnings are read once on
 * construction and kept in loaded_, which fills the editor and later tells save() whether anything
 * changed. save() writes through the patient provider's current record and closes the dialog on
 * success; on failure the dialog stays open with the text. The save may outlive the dialog, so it
 * reaches it through a QPointer.
 */
#include "views/screens/drawers/patient_info_popover_warnings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "providers/background_calls.h"
#include "providers/current_patient_provider.h"
#include "providers/patient_actions.h"
#include "state/provider_container.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/overlays/modal_host.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_paste.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/screens/drawers/visit_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"
#include "views/shell/header/shell_drawer.h"

namespace vx::views {
namespace vs = visit_strings;

namespace {

// Drops the bool that save() returns, giving spawn() a task without a result; save() reports
// failures to the user itself.
QCoro::Task<> saveInBackground(QPointer<PatientInfoPopoverWarnings> self) {
  auto saving = PatientInfoPopoverWarnings::save(self);
  co_await std::move(saving);
}

}  // namespace

// The patient is read and not watched, so a change of the record while the dialog is open does not
// overwrite what the user is typing.
PatientInfoPopoverWarnings::PatientInfoPopoverWarnings(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context), controller_(quill::createAppQuillController(nullptr, nullptr)) {
  setObjectName(QStringLiteral("patientWarnings"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  const providers::CurrentPatientRecord patient = context_.container->read(providers::currentPatientProvider);
  loaded_ = patient ? patient->warnings : std::nullopt;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::xl);
  column->setSpacing(theme::space::m);
  auto* titleRow = new QHBoxLayout;
  auto* title = AppText::h2(vs::warningsTitle, {.caseType = AppTextCaseType::none}, this);
  title->setObjectName(QStringLiteral("patientWarnings.title"));
  titleRow->addWidget(title, 1);
  auto* close = new DrawerCloseButton(Qt::gray, this);
  close->setObjectName(QStringLiteral("patientWarnings.close"));
  close->setAccessibleName(vs::close);
  connect(close, &QAbstractButton::clicked, this, &PatientInfoPopoverWarnings::close);
  titleRow->addWidget(close);
  column->addLayout(titleRow);
  // The canvas borrows the controller owned by the dialog, and save() reads the text back from
  // that same controller.
  editor_ = new quill::QuillCanvas({.deltaJson = loaded_.value_or(QString()),
                                    .placeholder = vs::warningsPlaceholder,
                                    .controller = controller_.get()},
                                   this);
  editor_->setObjectName(QStringLiteral("patientWarnings.editor"));
  editor_->editor()->setAccessibleName(vs::warningsName);
  editor_->setFixedSize(contentWidth, contentHeight);
  column->addWidget(editor_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPointer<PatientInfoPopoverWarnings> self(this);
  auto* cancel = new AppButton(ButtonType::secondary,
                               {.text = vs::cancel,
                                .onPressed =
                                    [self] {
                                      if (self) self->close();
                                    }},
                               this);
  cancel->setObjectName(QStringLiteral("patientWarnings.cancel"));
  buttons->addWidget(cancel);
  buttons->addSpacing(theme::space::xl);
  auto* save = new AppButton(ButtonType::primary,
                             {.text = vs::save, .onPressed = [self] { spawn(saveInBackground(self)); }}, this);
  save->setObjectName(QStringLiteral("patientWarnings.save"));
  buttons->addWidget(save);
  column->addLayout(buttons);
}

// Members go before QWidget deletes its children, so without this the editor would be left with a
// pointer to a destroyed controller_.
PatientInfoPopoverWarnings::~PatientInfoPopoverWarnings() {
  // The editor lets go of the controller before it goes.
  delete editor_;
  editor_ = nullptr;
}

// Returns null without a dialog layer. A tap beside the dialog does not close it, so typed text is
// not lost by accident.
PatientInfoPopoverWarnings* PatientInfoPopoverWarnings::open(const ScreenContext& context) {
  if (!context.dialogs) return nullptr;
  auto* dialog = new PatientInfoPopoverWarnings(context);
  context.dialogs->open(dialog, ModalOptions{.barrierDismissible = false});
  return dialog;
}

// Hides QWidget::close(), which would close the widget without telling the host that shows it.
// Without a dialog layer it does nothing.
void PatientInfoPopoverWarnings::close() {
  if (context_.dialogs) context_.dialogs->close(this);
}

// The result is true when the text was stored or had not changed, and false when the dialog is
// gone, a save is running, no patient with an id is open, or the update failed.
QCoro::Task<bool> PatientInfoPopoverWarnings::save(QPointer<PatientInfoPopoverWarnings> self) {
  if (!self || self->saving_) co_return false;
  // An empty document is stored as null.
  std::optional<QString> text;
  // An empty document still holds its final line break and has length 1; a single typed letter
  // makes it 2 and is stored.
  if (self->controller_->length() > 1) text = QString::fromStdString(self->controller_->delta().dump());
  // Compares the JSON text, or the absence of one on both sides. With no change the dialog closes
  // without calling the service.
  if (text == self->loaded_) {
    self->close();
    co_return true;
  }
  state::ProviderContainer* container = self->context_.container;
  // The record is read again here, not taken from the time of opening. Edits made to other fields
  // since then are in both copies, and the two passed on differ only in the warnings.
  const providers::CurrentPatientRecord before = container->read(providers::currentPatientProvider);
  if (!before || !before->id) co_return false;
  Patient changed = *before;
  changed.warnings = text;
  self->saving_ = true;
  try {
    auto update = providers::savePatientChanges(*container, changed, *before);
    co_await std::move(update);
  } catch (...) {
    const QString reason = providers::failureText(std::current_exception());
    Logger::warn(QStringLiteral("[PatientInfoPopoverWarnings] Saving the warnings failed: ") + reason);
    // Clearing saving_ lets the user press save again with the text still in the editor.
    if (self) {
      self->saving_ = false;
      if (self && self->context_.ui.toasts) self->context_.ui.toasts->showError(vs::warningsFailed + reason);
    }
    co_return false;
  }
  // The update went through even though the dialog is gone, so the result is still true.
  if (!self) co_return true;
  self->saving_ = false;
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(vs::warningsUpdated, 5);
  // Last, since closing may destroy the dialog; nothing after it touches its members.
  self->close();
  co_return true;
}

}  // namespace vx::views
