#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "utils/clock.h"

namespace vx::views {

// One toast: the type's icon, the message and a close button on a rounded box. It fades in and
// out over 600 ms (when animations are on) and closes itself after its time on the application
// clock; the mouse over it pauses that time, and dragging it
// sideways by more than a third of its width throws it away.
class Toast : public QWidget {
  Q_OBJECT
public:
  enum class Placement { topLeft, bottomCenter };
  struct Look {
    bool error = false;
    Placement placement = Placement::bottomCenter;
    int maxWidth = 1000;  // the widest the box may be, in logical pixels
    bool loggedIn = false;  // inner spacing 8 on every side when logged in, else 10, 8, 4, 8
  };

  Toast(const QString& message, Look look, std::chrono::milliseconds duration, QWidget* parent);
  ~Toast() override;

  QString message() const { return message_->text(); }
  const Look& look() const { return look_; }
  bool isPaused() const { return paused_; }
  // Time left before it closes itself.
  std::chrono::milliseconds remaining() const;
  QColor background() const;
  // The width and height the box wants inside `available` logical pixels of width (outer margins
  // included).
  QSize sizeFor(int available) const;
  // Closes the toast (once): it fades out over 600 ms when animations are on and `animated`,
  // then the layer forgets it.
  void dismiss(bool animated = true);
  // Fades the toast in over 600 ms when animations are on.
  void appear();

signals:
  void dismissed(vx::views::Toast* toast);

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void startTimer(std::chrono::milliseconds delay);
  void stopTimer();
  void fade(qreal from, qreal to, std::function<void()> done);
  void finish();

  Look look_;
  QLabel* message_;
  QAbstractButton* close_;
  Clock::TimerId timer_ = 0;
  bool timerRunning_ = false;
  std::chrono::milliseconds dueAt_{0};
  std::chrono::milliseconds remainingWhilePaused_{0};
  bool paused_ = false;
  bool gone_ = false;
  std::optional<QPoint> dragFrom_;
  QPoint homePos_;
};

// The layer of the root view that holds the toasts above the pages. Toasts at one place stack
// there; the layer takes the mouse only where a toast is.
class ToastLayer : public QWidget {
  Q_OBJECT
public:
  explicit ToastLayer(QWidget* parent);
  ~ToastLayer() override;

  // Shows a toast at the place and width the logged-in flag gives now.
  Toast* showToast(const QString& message, bool error, std::chrono::milliseconds duration);
  void closeAll();
  QList<Toast*> toasts() const;
  // Lays the toasts out again (after a resize or when one closes).
  void relayout();

  // The toast layer of the window `context` is shown in; nullptr when there is none.
  static ToastLayer* of(const QWidget* context);
  // Every toast layer alive.
  static QList<ToastLayer*> all();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QList<QPointer<Toast>> toasts_;
};

}  // namespace vx::views
