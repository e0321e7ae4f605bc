#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "utils/subscription.h"

namespace vx::views {

// The offline screen over the whole window while the connectivity watch says so. The layers
// beneath take neither keys nor the mouse while it is up.
class OfflineOverlay : public QWidget {
  Q_OBJECT
public:
  // `blocked` loses input while the overlay is visible; `makeScreen` makes what the overlay shows
  // (the overlay takes it), the first time it comes up: most runs never need it.
  OfflineOverlay(QWidget* blocked, std::function<QWidget*()> makeScreen, QWidget* parent);
  ~OfflineOverlay() override;
  bool isUp() const { return up_; }
  // What the overlay shows; null until it first came up.
  QWidget* screen() const { return screen_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void follow(bool visible);

  QPointer<QWidget> blocked_;
  std::function<QWidget*()> makeScreen_;
  QWidget* screen_ = nullptr;
  SubscriptionPtr subscription_;
  bool up_ = false;
};

}  // namespace vx::views
