#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "utils/constants/colors.h"

namespace vx::views {

// How one dialog sits over the window: the colour of its barrier and whether a click on the
// barrier closes it.
struct ModalOptions {
  QColor barrierColor = dialogBarrierColor;
  bool barrierDismissible = true;
};

// The dialog layer of the root view. Dialogs stack; the top one paints its barrier over
// everything beneath and is the only one that takes input: the pages and the dialogs below it
// get neither keys nor the mouse until it closes.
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
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Entry {
    QPointer<QWidget> dialog;
    ModalOptions options;
  };
  void restack();
  void place(QWidget* dialog);

  QPointer<QWidget> page_;
  QList<Entry> stack_;
};

}  // namespace vx::views
