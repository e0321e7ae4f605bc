#pragma once

#include <QWidget>

#include "views/shared/context/screen_context.h"

namespace vx::views {

class AppButton;
class EmailQueuesTable;

// The history of the e-mails the clinic sent through the cloud service: "Close", the title, a
// refresh button, a note on the disposition's delay and the paged table. Opening the screen
// starts with page 1 in the default order (newest first); closing it forgets both.
class EmailHistoryScreen : public QWidget {
  Q_OBJECT
public:
  EmailHistoryScreen(ScreenContext context, QWidget* parent = nullptr);
  EmailQueuesTable* table() const { return table_; }
  AppButton* closeButton() const { return close_; }
  AppButton* refreshButton() const { return refresh_; }

private:
  ScreenContext context_;
  AppButton* close_;
  AppButton* refresh_;
  EmailQueuesTable* table_;
};

}  // namespace vx::views
