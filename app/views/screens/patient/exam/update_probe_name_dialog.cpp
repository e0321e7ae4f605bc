/*
 * Shows a ProbeNameDialog as a card with a title, a name field and two buttons. Each edit of the
 * field goes straight into the dialog object, which checks, saves or cancels; its changed signal
 * comes back to showDialogState(), which copies its error to the field. busy_ is shared by both
 * buttons and the Enter key, so that one action is started at a time.
 */
#include "views/screens/patient/exam/update_probe_name_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "exam_flow/exam_strings.h"
#include "exam_flow/probe_name_dialog.h"
#include "utils/spawn.h"
#include "views/screens/patient/exam/exam_screen_strings.h"
#include "views/screens/patient/exam/exam_screen_style.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::exam {

// The parameter is moved into dialog_ and is empty afterwards, so the body has to use dialog_
// throughout.
UpdateProbeNameDialog::UpdateProbeNameDialog(std::shared_ptr<ProbeNameDialog> dialog, QWidget* parent)
    : Card(parent, Look{.radius = style::restartDialogRadius, .edgeToEdge = true}), dialog_(std::move(dialog)) {
  setObjectName(QStringLiteral("probeNameDialog"));
  // Leaves the corners outside the card's rounded edge see-through.
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedWidth(style::nameDialogWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(style::restartDialogPadding, style::restartDialogPadding, style::restartDialogPadding,
                             style::restartDialogPadding);
  column->setSpacing(style::restartDialogPadding / 2);

  // The title and the field carry names a probe advertises: plain text views only.
  title_ = views::AppText::h2(dialog_->title(), {.caseType = views::AppTextCaseType::none}, this);
  title_->setObjectName(QStringLiteral("probeNameDialog.title"));
  column->addWidget(title_);
  column->addWidget(views::AppText::body(dialog_->text(), {.color = style::muted}, this));

  field_ = new views::AppTextField(&form_,
                                   {.name = QStringLiteral("friendlyName"),
                                    .initialValue = dialog_->name(),
                                    .label = strings::friendlyNameLabel,
                                    .boldLabel = true,
                                    .autofocus = true,
                                    .onChanged = [this](const QString& text) { dialog_->setName(text); },
                                    .onSubmitted =
                                        [this](const QString&) {
                                          // Enter goes through the save button, so it passes the
                                          // same checks as a press. save_ is assigned further
                                          // down, which is in time because this runs only when the
                                          // user submits.
                                          if (!busy_) save_->click();
                                        }},
                                   this);
  field_->setObjectName(QStringLiteral("probeNameDialog.friendlyName"));
  field_->lineEdit()->setAccessibleName(strings::friendlyNameLabel.trimmed());
  // Shows the device's own name while the field is empty.
  field_->lineEdit()->setPlaceholderText(dialog_->deviceName());
  column->addWidget(field_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cancel_ = new views::AppButton(views::ButtonType::secondary,
                                 {.text = screenStrings::cancel,
                                  .onPressed =
                                      [this] {
                                        if (busy_) return;
                                        // Set before the task starts, so a second press, or a
                                        // press on Save, finds it already true and is dropped.
                                        busy_ = true;
                                        spawn(dialog_->cancel());
                                      }},
                                 this);
  cancel_->setObjectName(QStringLiteral("probeNameDialog.cancel"));
  cancel_->setAccessibleName(screenStrings::cancel);
  save_ = new views::AppButton(views::ButtonType::primary,
                               {.text = screenStrings::saveName,
                                .onPressed =
                                    [this] {
                                      if (busy_) return;
                                      // A refused name keeps the dialog open for another try.
                                      if (!dialog_->validate()) return;
                                      // Set only after the name has passed the check. Set earlier,
                                      // it would leave both buttons dead after a refused name.
                                      busy_ = true;
                                      spawn(dialog_->save());
                                    }},
                               this);
  save_->setObjectName(QStringLiteral("probeNameDialog.save"));
  save_->setAccessibleName(screenStrings::saveName);
  buttons->addWidget(cancel_);
  buttons->addSpacing(views::theme::space::m);
  buttons->addWidget(save_);
  column->addLayout(buttons);

  connect(dialog_.get(), &ProbeNameDialog::changed, this, &UpdateProbeNameDialog::showDialogState);
  // Called once by hand, for an error the dialog object may already hold before the signal is
  // connected.
  showDialogState();
}

void UpdateProbeNameDialog::showDialogState() {
  views::FormFieldState* state = field_->fieldState();
  // Without a field state there is nowhere to put an error, so the call does nothing.
  if (!state) return;
  const std::optional<QString> error = dialog_->error();
  // Acts only when the text differs from the one on the field, so repeated signals with the same
  // error do not mark the field again.
  if (error && state->errorText() != error) {
    state->invalidate(*error);
    // A failed save (the server refused the name) may be tried again.
    busy_ = false;
  } else if (!error && state->hasError()) {
    // The dialog has no error any more but the field still shows one, so the field's own check is
    // run again to replace the old message.
    state->validate();
  }
}

QSize UpdateProbeNameDialog::sizeHint() const {
  // The width is fixed, but wrapped text can make the height depend on it, so the layout is asked
  // for the height at exactly this width. A layout without such a dependence gives its plain size
  // hint.
  return QSize(style::nameDialogWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(style::nameDialogWidth)
                                                                     : layout()->sizeHint().height());
}

}  // namespace vx::exam
