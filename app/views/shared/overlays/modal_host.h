#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>

#include "utils/constants/colors.h"

namespace vx::views {

// Where a dialog stands in a window of that size.
using ModalPlacement = std::function<QRect(QSize window)>;

// How one dialog sits over the window: the colour of its barrier, whether a click on the barrier
// closes it, and its place (none: its own size, centred).
struct ModalOptions {
  QColor barrierColor = dialogBarrierColor;
  bool barrierDismissible = true;
  ModalPlacement placement{};
};

// A panel at the window's right edge, `width` wide, from `top` down to `bottomInset` above the
// bottom (as the patient pages' side drawers stand).
ModalPlacement rightPanelPlacement(int width, int top, int bottomInset);

// The dialog layer of the root view. Dialogs stack; each one's barrier lies over everything
// beneath it (the dialogs below included), and the top one is the only one that takes input: the pages and the dialogs
// below it get neither keys nor the mouse until it closes.
class ModalHost : public QWidget {
  Q_OBJECT
public:
  ModalHost(QWidget* page, QWidget* parent);

  // Shows `dialog` (the host takes it) centred over the window.
  void open(QWidget* dialog, ModalOptions options = {});
  // Closes `dialog` if it is open here; it is deleted later.
  void close(QWidget* dialog);
  QWidget* top() const;
  int count() const { return int(stack_.size()); }
  ModalOptions topOptions() const;

signals:
  // The barrier closed the top dialog.
  void dismissedByBarrier(QWidget* dialog);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Entry {
    QPointer<QWidget> dialog;
    ModalOptions options;
    QPointer<QWidget> barrier;  // just beneath the dialog, over every dialog below it
  };
  void restack();
  void place(const Entry& entry);

  QPointer<QWidget> page_;
  QList<Entry> stack_;
};

}  // namespace vx::views
