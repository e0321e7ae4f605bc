#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <stdexcept>

#include "platform/platform_export.h"

namespace vx::platform {

// A window operation the system refused.
class WindowManagerError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The main window: size, position, opacity, full screen, title bar and closing.
class VX_PLATFORM_EXPORT WindowManager : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~WindowManager() override = default;
  virtual QRect bounds() const = 0;
  virtual void setSize(QSize size) = 0;
  virtual void setMinimumSize(QSize size) = 0;
  virtual void setMaximumSize(QSize size) = 0;
  virtual void setPosition(QPoint position) = 0;
  virtual void center() = 0;
  virtual void setTitle(const QString& title) = 0;
  virtual void setTitleBarVisible(bool visible) = 0;
  virtual void setOpacity(double opacity) = 0;
  virtual void setFullScreen(bool fullScreen) = 0;
  virtual bool isFullScreen() const = 0;
  virtual void maximize() = 0;
  virtual bool isMaximized() const = 0;
  virtual bool isMinimized() const = 0;
  // Leaves the maximised state, and the minimised one; neither shows a hidden window.
  virtual void unmaximize() = 0;
  virtual void restore() = 0;
  // Moves the window to the top-left corner of its screen's available area.
  virtual void alignTopLeft() = 0;
  virtual void setPreventClose(bool prevent) = 0;
  virtual void show() = 0;
  virtual void focus() = 0;
  virtual void close() = 0;
  // Closes the window and ends the application, also while closing is prevented (the menu's
  // "Exit", the updater before its installer runs).
  virtual void destroy() = 0;
signals:
  // Emitted instead of closing while closing is prevented.
  void closeRequested();
  void moved(QPoint position);
  void resized(QSize size);
  // The window entered or left full screen, whoever asked for it (the application, the keyboard,
  // the system).
  void enteredFullScreen();
  void leftFullScreen();
};

}  // namespace vx::platform
