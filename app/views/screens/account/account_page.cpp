/*
 * Gives an account page its white background, a row of controls pinned to its top right corner and
 * the icon that closes the window. A screen calls addTopRightControls() first, then builds its
 * icons with the returned row as parent and adds them to the returned layout. From then on an
 * event filter places the row again whenever the page or the row itself changes.
 */
#include "views/screens/account/account_page.h"

#include <QEvent>

#include <QPointer>

#include "platform/platform_services.h"
#include "platform/window_manager.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/screens/account/account_strings.h"
#include "views/screens/account/account_widgets.h"
#include "views/shared/theme/theme.h"

namespace vx::views::account {
namespace {

constexpr int cornerMargin = 15;

// Keeps the controls row in the top right corner of its page.
class CornerKeeper : public QObject {
public:
  // The filter is a child of the row and goes with it, so row_ cannot outlive its widget.
  CornerKeeper(QWidget* row, QWidget* page) : QObject(row), row_(row) { page->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
      place(watched == row_ ? row_->parentWidget() : static_cast<QWidget*>(watched));
    return false;
  }
  void place(QWidget* page) {
    row_->adjustSize();
    // With a page 560 wide and a row 100 wide, x is 560 - 15 - 100 = 445 and y is 15.
    row_->move(page->width() - cornerMargin - row_->width(), cornerMargin);
    row_->raise();
  }

private:
  QWidget* row_;
};

}  // namespace

void makeWhitePage(QWidget* page) {
  page->setAutoFillBackground(true);
  QPalette white = page->palette();
  white.setColor(QPalette::Window, Qt::white);
  page->setPalette(white);
}

QHBoxLayout* addTopRightControls(QWidget* page, QWidget*& row) {
  row = new QWidget(page);
  // Reads the page's object name now, so the page must be named before this call.
  row->setObjectName(page->objectName() + QStringLiteral(".controls"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::space::m);
  auto* keeper = new CornerKeeper(row, page);
  row->installEventFilter(keeper);
  return layout;
}

AccountIconButton* makeCloseButton(const ScreenContext& context, const QString& objectName, QWidget* parent) {
  auto* close = new AccountIconButton(AccountIconButton::Glyph::close, strings::closeApplication, parent);
  close->setObjectName(objectName);
  platform::PlatformServices* services = context.services;
  QObject::connect(close, &QAbstractButton::clicked, close, [services] {
    platform::PlatformServices* s = services ? services : platform::services();
    if (s && s->windowManager()) s->windowManager()->close();
  });
  return close;
}

}  // namespace vx::views::account
