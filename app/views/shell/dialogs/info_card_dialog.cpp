/*
 * Provides the card that the information dialogs build on, and the coroutine that opens one and
 * waits for its end. The wait ends when the dialog object is destroyed, not when closed() is
 * emitted.
 */
#include "views/shell/dialogs/info_card_dialog.h"

#include <QVBoxLayout>

#include "probe_driver/completion.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

InfoCardDialog::InfoCardDialog(ScreenContext context, int width, QWidget* parent)
    : Card(parent, {.radius = cornerRadius, .edgeToEdge = true}),
      context_(context),
      width_(width),
      column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(theme::cardPadding, theme::cardPadding, theme::cardPadding, theme::cardPadding);
  column_->setSpacing(0);
}

QSize InfoCardDialog::sizeHint() const {
  return QSize(width_, column_->hasHeightForWidth() ? column_->heightForWidth(width_) : column_->sizeHint().height());
}

void InfoCardDialog::closeFromHost() {
  // Without a ModalHost as parent nothing is closed, but closed() is still emitted.
  if (auto* host = qobject_cast<ModalHost*>(parentWidget())) host->close(this);
  emit closed();
}

QCoro::Task<> openInfoCardDialog(ScreenContext context, QWidget* dialog, bool barrierDismissible) {
  auto done = probe::makeCompletion<bool>();
  // Connected before the dialog opens, so that no destruction is missed. The lambda holds its own
  // copy of done.
  QObject::connect(dialog, &QObject::destroyed, [done] { done->resolve(true); });
  context.dialogs->open(dialog, ModalOptions{.barrierDismissible = barrierDismissible});
  co_await done->wait();
}

}  // namespace vx::views
