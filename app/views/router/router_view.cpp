#include "views/router/router_view.h"

#include <QResizeEvent>

#include "views/router/navigator_key.h"
#include "views/router/placeholder_screen.h"

namespace vx::views {

RouterView::RouterView(AppRouter& router, QWidget* parent) : QWidget(parent), router_(router) {
  setObjectName(QStringLiteral("routerView"));
  connect(&router_, &AppRouter::stackChanged, this, &RouterView::sync);
  sync();
}

RouterView::~RouterView() {
  if (navigatorKey().currentContext() && isAncestorOf(navigatorKey().currentContext())) navigatorKey().bind(nullptr);
}

void RouterView::setFactory(const QString& routeName, PageFactory factory) {
  factories_.insert(routeName, std::move(factory));
  // A page already built as a placeholder stays until its route is entered again.
}

QWidget* RouterView::currentPage() const { return pages_.value(router_.current().id); }

void RouterView::sync() {
  const auto& stack = router_.stack();
  QMap<quint64, QPointer<QWidget>> kept;
  for (const AppRouter::Entry& entry : stack) {
    QPointer<QWidget> page = pages_.take(entry.id);
    if (!page) {
      QWidget* built = nullptr;
      if (auto it = factories_.find(entry.route->name); it != factories_.end() && *it) built = (*it)(entry, this);
      if (!built) built = new PlaceholderScreen(*entry.route, entry.arguments, &router_, this);
      page = built;
      page->setGeometry(rect());
    }
    kept.insert(entry.id, page);
  }
  for (auto& gone : pages_)
    if (gone) gone->deleteLater();
  pages_ = kept;

  // From the top down, every page is painted until (and including) the first opaque one.
  bool covered = false;
  QWidget* shellPage = nullptr;
  for (qsizetype i = stack.size() - 1; i >= 0; --i) {
    QWidget* page = pages_.value(stack[i].id);
    if (!page) continue;
    page->setVisible(!covered);
    if (!covered && !shellPage && stack[i].route->frame == RouteFrame::patientShell) shellPage = page;
    if (stack[i].route->opaque) covered = true;
  }
  // Lower pages first, so the top page ends up above them.
  for (const AppRouter::Entry& entry : stack)
    if (QWidget* page = pages_.value(entry.id); page && page->isVisibleTo(this)) page->raise();
  navigatorKey().bind(currentPage());
  shellNavigatorKey().bind(shellPage);
}

void RouterView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const auto& page : pages_)
    if (page) page->setGeometry(rect());
}

}  // namespace vx::views
