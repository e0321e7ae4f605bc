#pragma once

#include <QPointer>
#include <QWidget>

#include "utils/subscription.h"

namespace vx::views {

// The offline screen over the whole window while the connectivity watch says so. The layers
// beneath take neither keys nor the mouse while it is up.
class OfflineOverlay : public QWidget {
  Q_OBJECT
public:
  // `blocked` loses input while the overlay is visible; `screen` is what the overlay shows (the
  // overlay takes it).
  OfflineOverlay(QWidget* blocked, QWidget* screen, QWidget* parent);
  ~OfflineOverlay() override;
  bool isUp() const { return up_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void follow(bool visible);

  QPointer<QWidget> blocked_;
  QWidget* screen_;
  SubscriptionPtr subscription_;
  bool up_ = false;
};

}  // namespace vx::views
