#pragma once

#include <QPointer>
#include <QWidget>

namespace vx::views {

// How code without a view of its own (the error handler, the logger's crash road, log-out) reaches
// the page on screen. The router's view binds the key to the page it shows; the key is mounted
// while that page exists and is shown.
class NavigatorKey {
public:
  void bind(QWidget* page) { page_ = page; }
  // The page on screen, or nullptr when none is shown.
  QWidget* currentContext() const { return mounted() ? page_.data() : nullptr; }
  bool mounted() const { return page_ && page_->isVisible(); }

private:
  QPointer<QWidget> page_;
};

// The root navigator's key, and the key of the patient pages' navigator (bound while a page of
// the patient frame is on screen).
NavigatorKey& navigatorKey();
NavigatorKey& shellNavigatorKey();

}  // namespace vx::views
