/*
 * Lays out the question asked before an exam starts over and carries out the answer. Restart goes
 * through submit(), which calls the exam's notifier and then closes; the continue button and the
 * cross go straight to dismiss(). Closing is the host's task when the dialog sits directly in a
 * ModalHost, which showRestartConfirmation() opens it in.
 */
#include "views/screens/patient/exam/new_exam_confirm_restart_exam_popover.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "providers/new_exam_provider.h"
#include "state/state.h"
#include "views/screens/patient/exam/exam_screen_strings.h"
#include "views/screens/patient/exam/exam_screen_style.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::exam {

// The container is held by reference, so it has to outlive the dialog.
NewExamConfirmRestartExamPopover::NewExamConfirmRestartExamPopover(state::ProviderContainer& container, QWidget* parent)
    : Card(parent, Look{.radius = style::restartDialogRadius, .edgeToEdge = true}), container_(container) {
  setObjectName(QStringLiteral("newExam.restartDialog"));
  // The card has rounded corners; a translucent background lets what lies behind show through
  // outside them.
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedWidth(style::restartDialogWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(style::restartDialogPadding, style::restartDialogPadding, style::restartDialogPadding,
                             style::restartDialogPadding);
  column->setSpacing(style::restartDialogPadding / 2);

  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(views::AppText::h2(screenStrings::restartGraphTitle, {}, this), 1);
  auto* closeButton = new QToolButton(this);
  closeButton->setObjectName(QStringLiteral("restartDialog.close"));
  closeButton->setAccessibleName(screenStrings::close);
  closeButton->setAutoRaise(true);
  closeButton->setCursor(Qt::PointingHandCursor);
  auto* cross = new views::KitIcon(views::KitGlyph::clear, style::closeIconSize, style::closeGrey, closeButton);
  // The cross is a child widget lying over the button. Without this it would take the mouse events
  // itself and the button would not be clicked.
  cross->setAttribute(Qt::WA_TransparentForMouseEvents);
  closeButton->setFixedSize(style::closeIconSize + views::theme::space::sm,
                            style::closeIconSize + views::theme::space::sm);
  cross->move(4, 4);
  connect(closeButton, &QToolButton::clicked, this, &NewExamConfirmRestartExamPopover::dismiss);
  close_ = closeButton;
  titleRow->addWidget(closeButton, 0, Qt::AlignTop);
  column->addLayout(titleRow);

  column->addWidget(views::AppText::body(screenStrings::restartGraphMessage,
                                         {.color = style::muted, .textAlign = Qt::AlignLeft}, this));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  restart_ = new views::AppButton(views::ButtonType::destructive,
                                  {.text = screenStrings::restartGraphTitle, .onPressed = [this] { submit(); }}, this);
  restart_->setObjectName(QStringLiteral("restartDialog.restart"));
  restart_->setAccessibleName(screenStrings::restartGraphTitle);
  continue_ = new views::AppButton(views::ButtonType::secondary,
                                   {.text = screenStrings::continueGraph, .onPressed = [this] { dismiss(); }}, this);
  continue_->setObjectName(QStringLiteral("restartDialog.continue"));
  continue_->setAccessibleName(screenStrings::continueGraph);
  buttons->addWidget(restart_);
  buttons->addSpacing(views::theme::space::m);
  buttons->addWidget(continue_);
  buttons->addStretch();
  column->addLayout(buttons);
  setTabOrder(restart_, continue_);
}

// The width is fixed and the message wraps, so the height follows from that width. A layout
// without height-for-width answers -1, and its plain size hint is used then.
QSize NewExamConfirmRestartExamPopover::sizeHint() const {
  return QSize(style::restartDialogWidth, layout()->heightForWidth(style::restartDialogWidth) > 0
                                              ? layout()->heightForWidth(style::restartDialogWidth)
                                              : layout()->sizeHint().height());
}

// Restarting notifies listeners of the exam state, and one of them may close and destroy this
// dialog. The guarded pointer turns null in that case, and dismiss() is not called on a deleted
// object.
void NewExamConfirmRestartExamPopover::submit() {
  const QPointer<NewExamConfirmRestartExamPopover> self(this);
  container_.notifier(providers::newExamProvider).restartExam();
  if (self) dismiss();
}

// The host is looked up as the direct parent. In any other parent, or in none, the dialog is just
// hidden and stays in memory, owned as before.
void NewExamConfirmRestartExamPopover::dismiss() {
  if (auto* host = qobject_cast<views::ModalHost*>(parentWidget())) host->close(this);
  else hide();
}

void showRestartConfirmation(const QWidget* context, state::ProviderContainer& container) {
  views::ModalHost* host = views::modalHostOf(context);
  if (!host) return;
  // The barrier does not close the dialog, so the user has to answer through one of its buttons.
  host->open(new NewExamConfirmRestartExamPopover(container), views::ModalOptions{.barrierDismissible = false});
}

}  // namespace vx::exam
