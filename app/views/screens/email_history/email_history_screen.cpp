/*
 * Lays out the email history page: a row with Close, title and refresh, then a caption and the
 * table, which takes the remaining height. The screen keeps no email data itself. Close pops the
 * router, while refresh only raises a request in the provider container, which the table watches
 * and answers by loading again from page 1.
 */
#include "views/screens/email_history/email_history_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "providers/email_queue_search_state_providers.h"
#include "state/state.h"
#include "views/router/app_router.h"
#include "views/screens/email_history/email_history_strings.h"
#include "views/screens/email_history/email_queues_table.h"
#include "views/shell/services/service_icon.h"
#include "views/shell/services/services_theme.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace s = strings::emailHistory;
namespace t = services_theme;

// The context's container must not be null, because the table takes it by reference; a null router
// just leaves Close without effect.
EmailHistoryScreen::EmailHistoryScreen(ScreenContext context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("emailHistory"));
  // A plain child widget paints no background of its own; with this flag Qt fills it with the
  // palette's Window colour set below.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, t::white);
  setPalette(palette);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(t::dialogPadding, t::dialogPadding, t::dialogPadding, t::dialogPadding);
  column->setSpacing(t::gap);
  auto* top = new QHBoxLayout;
  AppRouter* router = context_.router;
  close_ = new AppButton(ButtonType::secondary,
                         {.text = s::close,
                          .onPressed =
                              [router] {
                                if (router) router->pop();
                              }},
                         this);
  close_->setObjectName(QStringLiteral("emailHistory.close"));
  close_->setAccessibleName(s::close);
  top->addWidget(close_);
  auto* title = AppText::h2(s::title, {.textAlign = Qt::AlignCenter}, this);
  title->setObjectName(QStringLiteral("emailHistory.title"));
  // The stretch gives the title all width between the two buttons, so it is centred between them,
  // not across the window.
  top->addWidget(title, 1);
  state::ProviderContainer* container = context_.container;
  refresh_ = new AppButton(
      ButtonType::transparent,
      {.child = new ServiceIcon(ServiceGlyph::refresh, t::refreshIconSize, t::navy),
       .onPressed = [container] { container->notifier(providers::emailQueueRefreshRequestProvider).request(); }},
      this);
  refresh_->setObjectName(QStringLiteral("emailHistory.refresh"));
  // The button shows only an icon, so this name is what a screen reader can announce.
  refresh_->setAccessibleName(s::refresh);
  refresh_->setToolTip(s::refresh);
  top->addWidget(refresh_);
  column->addLayout(top);
  column->addWidget(AppText::caption(s::caption, {}, this));
  table_ = new EmailQueuesTable(*context_.container, this);
  column->addWidget(table_, 1);
}

}  // namespace vx::views
