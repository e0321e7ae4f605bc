/*
 * Fetches the release notes once per opening and shows them in a framed box on a modal card. The
 * constructor builds the fixed parts, puts up the spinner and starts load(), which later swaps the
 * spinner for the notes or the error text through present(). Both coroutines are static and hold
 * the dialog by QPointer, because it can be destroyed while they wait. showChangelogAppDialog()
 * shapes the window, opens the card and waits until the card is destroyed.
 */
#include "views/shell/dialogs/changelog_app_dialog.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "providers/app_service_actions.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "utils/spawn.h"
#include "views/shell/services/framed_box.h"
#include "views/shell/services/services_theme.h"
#include "views/shell/dialogs/about_strings.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shell/dialogs/changelog_content.h"
#include "views/shell/dialogs/license_app_dialog.h"
#include "views/shell/dialogs/license_eula_text.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shell/window/window_shapes.h"

namespace vx::views {
namespace s = strings::about;

namespace {
constexpr int logoHeight = 48;
}  // namespace

ChangelogAppDialog::ChangelogAppDialog(ScreenContext context, Fetch fetch, QWidget* parent)
    : InfoCardDialog(context, dialogWidth, parent) {
  setObjectName(QStringLiteral("changelogDialog"));
  setAccessibleName(s::changelog);
  QVBoxLayout* column = this->column();
  column->addWidget(new Logo(logoHeight, this), 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::sm);
  column->addWidget(AppText::body(strings::eulaTagline, {.textAlign = Qt::AlignHCenter}, this));
  column->addWidget(AppText::body(s::changelog, {.textAlign = Qt::AlignHCenter}, this));
  column->addSpacing(theme::space::ml);
  box_ = new FramedBox(this);
  box_->setFixedHeight(boxHeight);
  boxLayout_ = new QVBoxLayout(box_);
  boxLayout_->setContentsMargins(theme::space::ml, theme::space::m, theme::space::ml, theme::space::m);
  column->addWidget(box_);
  column->addSpacing(theme::space::ml);
  QPointer<ChangelogAppDialog> self(this);
  close_ =
      new AppButton(ButtonType::secondary, {.text = s::close, .onPressed = [self] { spawn(closeDialog(self)); }}, this);
  close_->setObjectName(QStringLiteral("changelogDialog.close"));
  close_->setAccessibleName(s::close);
  column->addWidget(close_, 0, Qt::AlignHCenter);
  // Needs box_ and boxLayout_ from above, and comes before load() so that the spinner cannot
  // replace a result that arrives at once.
  present(Shown::loading);
  spawn(load(self, fetch ? std::move(fetch) : Fetch(providers::fetchReleaseNotes)));
}

QCoro::Task<> ChangelogAppDialog::load(QPointer<ChangelogAppDialog> self, Fetch fetch) {
  QList<ReleaseNote> notes;
  bool failed = false;
  try {
    // The call stands inside the try as well, so a fetch that throws before it returns a task also
    // ends in the failed state.
    auto fetching = fetch();
    notes = co_await std::move(fetching);
  } catch (...) {
    // Any failure (offline, server error, unreadable reply) shows the one message; the request
    // layer has already handled what it handles.
    failed = true;
  }
  // The dialog may have been destroyed during the request; the result is then dropped.
  if (!self) co_return;
  if (failed) self->present(Shown::failed);
  else self->present(Shown::notes, notes);
}

void ChangelogAppDialog::present(Shown what, const QList<ReleaseNote>& notes) {
  shown_ = what;
  // Deleting the old view also removes it from the layout, so the box holds one view at a time. On
  // the first call state_ is null and nothing happens. In the notes state scroll_ is the same
  // object as state_, so it is cleared too, or scrollArea() would return a deleted widget.
  delete state_;
  scroll_ = nullptr;
  switch (what) {
    case Shown::loading: {
      state_ = new QWidget(box_);
      auto* centre = new QVBoxLayout(state_);
      auto* spinner = new LoadIndicator(std::nullopt, state_);
      spinner->setObjectName(QStringLiteral("changelogDialog.loading"));
      centre->addWidget(spinner, 0, Qt::AlignCenter);
      break;
    }
    case Shown::failed: {
      state_ = new QWidget(box_);
      auto* centre = new QVBoxLayout(state_);
      auto* text = AppText::body(s::changelogFailed, {.textAlign = Qt::AlignHCenter}, state_);
      text->setObjectName(QStringLiteral("changelogDialog.failed"));
      centre->addWidget(text, 0, Qt::AlignCenter);
      break;
    }
    case Shown::notes: {
      scroll_ = new QScrollArea(box_);
      scroll_->setObjectName(QStringLiteral("changelogDialog.notes"));
      scroll_->setAccessibleName(s::changelog);
      scroll_->setFrameShape(QFrame::NoFrame);
      scroll_->setWidgetResizable(true);
      scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      auto* content = new QWidget;
      auto* list = new QVBoxLayout(content);
      list->setContentsMargins(0, 0, 0, 0);
      list->setSpacing(0);
      for (QWidget* view : buildChangelogContent(notes)) list->addWidget(view);
      list->addStretch(1);
      scroll_->setWidget(content);
      // setWidget() turns the content's background filling on, so switching it off has to come
      // after that call.
      content->setAutoFillBackground(false);
      scroll_->viewport()->setAutoFillBackground(false);
      makeEulaTextSelectable(content);
      state_ = scroll_;
      break;
    }
  }
  boxLayout_->addWidget(state_);
  // A child added to a parent that is already on screen starts hidden.
  state_->show();
}

QCoro::Task<> ChangelogAppDialog::closeDialog(QPointer<ChangelogAppDialog> self) {
  if (self) self->closeFromHost();
  auto pause = delay(closePause);
  co_await pause;
  // The login state is read after the pause, so a login during those 200 ms leaves the window as
  // it is. The dialog itself is not used after the wait.
  if (!loggedIn()) configureSmallWindow();
}

QCoro::Task<> showChangelogAppDialog(ScreenContext context, QPointer<QWidget> view, ChangelogAppDialog::Fetch fetch) {
  if (!loggedIn()) configureAboutAppSizeWindow(/*isEulaDialog=*/true);
  // openInfoCardDialog() relies on context.dialogs being set, so a missing host ends here.
  if (!view || !view->isVisible() || !context.dialogs) co_return;
  auto* dialog = new ChangelogAppDialog(context, std::move(fetch));
  auto opened = openInfoCardDialog(context, dialog, /*barrierDismissible=*/false);
  co_await opened;
}

}  // namespace vx::views
