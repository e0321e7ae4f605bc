/*
 * Keeps open dialogs in stack_, lowest first, each with a barrier widget just beneath it. open()
 * blocks input to whatever was on top, the page or a dialog, and closing the top dialog releases
 * what is then on top. These blocks are counted by setInputBlocked, so each must be released once.
 * place() sets a dialog's geometry on opening, when the host is resized and when the dialog's
 * layout changes.
 */
#include "views/shared/overlays/modal_host.h"

#include <QEvent>
#include <algorithm>
#include <QMouseEvent>
#include <QPainter>

#include "views/shared/overlays/input_block.h"

namespace vx::views {

// With width 400, top 60 and inset 20, a 1000 by 800 window gives x 600, y 60, width 400 and
// height 720. A window narrower than the panel gets one of its full width.
ModalPlacement rightPanelPlacement(int width, int top, int bottomInset) {
  return [=](QSize window) {
    const int w = std::min(width, window.width());
    return QRect(window.width() - w, top, w, std::max(0, window.height() - top - bottomInset));
  };
}

namespace {

// The barrier of one dialog: its colour over the whole host. It leaves presses unhandled, so they
// reach the host.
class Barrier final : public QWidget {
public:
  Barrier(QColor color, QWidget* parent) : QWidget(parent), color_(color) { setAttribute(Qt::WA_NoSystemBackground); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), color_);
  }

private:
  QColor color_;
};

// Later: a press on the barrier may be what closes its dialog.
void dropBarrier(QWidget* barrier) {
  if (!barrier) return;
  barrier->hide();
  barrier->deleteLater();
}

}  // namespace

ModalHost::ModalHost(QWidget* page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("modalHost"));
  setAttribute(Qt::WA_NoSystemBackground);
  // An empty host must stay hidden, or it would lie over the page and take its presses.
  hide();
}

void ModalHost::open(QWidget* dialog, ModalOptions options) {
  if (!dialog) return;
  // Must come before the append below, after which top() would be the new dialog itself.
  if (QWidget* below = top()) setInputBlocked(below, true);
  else setInputBlocked(page_, true);
  auto* barrier = new Barrier(options.barrierColor, this);
  barrier->setGeometry(rect());
  barrier->show();
  dialog->setParent(this);
  dialog->installEventFilter(this);
  stack_.append(Entry{dialog, options, barrier});
  place(stack_.last());
  // Raising the barrier first and the dialog second puts the pair above all earlier dialogs, in
  // that order.
  barrier->raise();
  dialog->show();
  dialog->raise();
  restack();
  dialog->setFocus();
  // The focus chain runs through the whole window, so the next widget gets the focus only if it
  // lies inside the dialog.
  if (QWidget* first = dialog->nextInFocusChain(); first && dialog->isAncestorOf(first) && !dialog->hasFocus())
    first->setFocus();
}

void ModalHost::close(QWidget* dialog) {
  for (qsizetype i = 0; i < stack_.size(); ++i) {
    if (stack_[i].dialog != dialog) continue;
    // Read before the entry is removed. With A and B open over the page, closing A releases
    // nothing, since B still covers the page; closing B then finds no dialog left and releases the
    // page.
    const bool wasTop = i == stack_.size() - 1;
    dropBarrier(stack_[i].barrier);
    stack_.removeAt(i);
    dialog->removeEventFilter(this);
    dialog->hide();
    dialog->deleteLater();
    if (wasTop) {
      if (QWidget* below = top()) setInputBlocked(below, false);
      else setInputBlocked(page_, false);
    }
    restack();
    return;
  }
}

QWidget* ModalHost::top() const {
  // Skips entries whose dialog was deleted elsewhere, which leaves a null pointer until restack()
  // removes them.
  for (qsizetype i = stack_.size() - 1; i >= 0; --i)
    if (stack_[i].dialog) return stack_[i].dialog;
  return nullptr;
}

ModalOptions ModalHost::topOptions() const { return stack_.isEmpty() ? ModalOptions{} : stack_.last().options; }

void ModalHost::restack() {
  // Dialogs that went away on their own leave the stack.
  for (qsizetype i = stack_.size() - 1; i >= 0; --i)
    if (!stack_[i].dialog) {
      dropBarrier(stack_[i].barrier);
      stack_.removeAt(i);
    }
  setVisible(!stack_.isEmpty());
  if (!stack_.isEmpty()) raise();
}

void ModalHost::place(const Entry& entry) {
  QWidget* dialog = entry.dialog;
  if (!dialog) return;
  if (entry.options.placement) {
    dialog->setGeometry(entry.options.placement(size()));
    return;
  }
  // The minimum size wins over the host's: a hint of 500 in a host 300 wide is cut to 300, then a
  // minimum of 400 widens it again, and the dialog sticks out 50 on each side.
  const QSize size = dialog->sizeHint().boundedTo(this->size()).expandedTo(dialog->minimumSizeHint());
  dialog->resize(size);
  dialog->move((width() - size.width()) / 2, (height() - size.height()) / 2);
}

void ModalHost::mousePressEvent(QMouseEvent* event) {
  QWidget* dialog = top();
  // Presses that the dialog itself leaves unhandled also arrive here, so the position decides
  // whether it was the barrier.
  if (dialog && !dialog->geometry().contains(event->position().toPoint()) && topOptions().barrierDismissible) {
    // Sent while the dialog is still in the stack. If a listener closes it, the close() below
    // finds no entry and does nothing.
    emit dismissedByBarrier(dialog);
    close(dialog);
  }
  // Accepted in every case, so that the press does not travel on to the host's parent.
  event->accept();
}

void ModalHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const Entry& entry : stack_) {
    if (entry.barrier) entry.barrier->setGeometry(rect());
    place(entry);
  }
}

bool ModalHost::eventFilter(QObject* watched, QEvent* event) {
  // A dialog whose content changes its size hint gets a LayoutRequest and is placed anew, which
  // keeps it centred; the event still goes on to the dialog.
  if (event->type() == QEvent::LayoutRequest)
    for (const Entry& entry : stack_)
      if (entry.dialog == watched) place(entry);
  return QWidget::eventFilter(watched, event);
}

}  // namespace vx::views
