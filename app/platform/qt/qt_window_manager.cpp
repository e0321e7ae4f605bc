/*
 * Controls one window and reports what happens to it. The setters act on the widget directly,
 * while the event filter installed by the constructor turns its close, state, move and resize
 * events into signals, whether the user or a setter caused them. The flag preventClose_ links the
 * two sides: while it is set, the filter refuses a close and emits a request instead. The window
 * is not owned; once it is gone, setters do nothing and getters give an empty or false result.
 */
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

class QtWindowManager final : public WindowManager {
public:
  explicit QtWindowManager(QWidget* window) : window_(window) {
    if (window_) window_->installEventFilter(this);
  }
  ~QtWindowManager() override {
    if (window_) window_->removeEventFilter(this);
  }
  // The area without the frame, whereas setPosition() and moved() use the frame's corner.
  QRect bounds() const override { return window_ ? window_->geometry() : QRect(); }
  void setSize(QSize size) override {
    if (window_) window_->resize(size);
  }
  void setMinimumSize(QSize size) override {
    if (window_) window_->setMinimumSize(size);
  }
  void setMaximumSize(QSize size) override {
    // An empty size lifts the limit. QSize counts as empty when either side is zero or less, so
    // 800 x 0 lifts both limits.
    if (window_) window_->setMaximumSize(size.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : size);
  }
  void setPosition(QPoint position) override {
    if (window_) window_->move(position);
  }
  void center() override {
    if (!window_) return;
    const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // move() places the corner of the frame, title bar included, so the frame is what gets
    // centred. On an available area of 1920 x 1040 at the origin, a frame of 800 x 600 goes to
    // (560, 220).
    QRect frame = window_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_->move(frame.topLeft());
  }
  void setTitle(const QString& title) override {
    if (window_) window_->setWindowTitle(title);
  }
  void setTitleBarVisible(bool visible) override {
    if (!window_) return;
    // Must be read before the flag changes; afterwards the window is hidden, and one that was
    // never shown must stay so.
    const bool shown = window_->isVisible();
    window_->setWindowFlag(Qt::FramelessWindowHint, !visible);
    if (shown) window_->show();  // changing flags hides a window
  }
  void setOpacity(double opacity) override {
    if (window_) window_->setWindowOpacity(opacity);
  }
  void setFullScreen(bool fullScreen) override {
    if (!window_) return;
    if (!window_->isVisible()) {
      // A window not shown yet only takes the state; showing it stays the host's decision.
      window_->setWindowState(fullScreen ? (window_->windowState() | Qt::WindowFullScreen)
                                         : (window_->windowState() & ~Qt::WindowFullScreen));
      return;
    }
    // showNormal() also clears the maximized state.
    fullScreen ? window_->showFullScreen() : window_->showNormal();
  }
  bool isFullScreen() const override { return window_ && window_->isFullScreen(); }
  void maximize() override {
    if (window_) window_->showMaximized();
  }
  bool isMaximized() const override { return window_ && window_->isMaximized(); }
  bool isMinimized() const override { return window_ && window_->isMinimized(); }
  void unmaximize() override {
    // Clears only this one bit, so a full-screen or minimized state is kept.
    if (window_) window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
  }
  void restore() override {
    if (window_) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  }
  void alignTopLeft() override {
    if (!window_) return;
    const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen) window_->move(screen->availableGeometry().topLeft());
  }
  void setPreventClose(bool prevent) override { preventClose_ = prevent; }
  void show() override {
    if (window_) window_->show();
  }
  void focus() override {
    if (!window_) return;
    window_->raise();
    window_->activateWindow();
  }
  void close() override {
    if (!window_) return;
    // Cleared first because close() sends its event through the filter at once; with the flag
    // still set, the call would end as closeRequested. It stays cleared until setPreventClose() is
    // called again.
    preventClose_ = false;
    window_->close();
  }
  void destroy() override {
    preventClose_ = false;
    if (window_) window_->close();
    // Ends the event loop even when something else still holds a window open.
    QCoreApplication::quit();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::Close:
        if (preventClose_) {
          // Both steps are needed: ignoring the event tells QWidget::close() that the close was
          // refused, and returning true keeps the window from handling it.
          event->ignore();
          emit closeRequested();
          return true;
        }
        return false;
      case QEvent::WindowStateChange: {
        // The event carries the old state and the window already has the new one. Comparing them
        // keeps other changes quiet: from normal to maximized both are false, and nothing is
        // emitted.
        const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowFullScreen);
        const bool is = window_->isFullScreen();
        if (is && !was) emit enteredFullScreen();
        if (was && !is) emit leftFullScreen();
        return false;
      }
      // These events are only observed; returning false lets the window handle them as usual.
      case QEvent::Move: emit moved(window_->pos()); return false;
      case QEvent::Resize: emit resized(window_->size()); return false;

      default: return false;
    }
  }

private:
  QPointer<QWidget> window_;
  bool preventClose_ = false;
};

}  // namespace

std::unique_ptr<WindowManager> createWindowManager(QWidget* window) {
  return std::make_unique<QtWindowManager>(window);
}

}  // namespace vx::platform::qt
