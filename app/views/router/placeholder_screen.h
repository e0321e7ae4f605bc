#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "views/router/route_table.h"

namespace vx::views {

class AppRouter;

// The page of a route whose screen is not built yet: the route's name and the arguments the
// table computed for it. A see-through route shows them on a card with "Close", over the page
// beneath.
class PlaceholderScreen : public QWidget {
  Q_OBJECT
public:
  PlaceholderScreen(const RouteDefinition& route, const QVariantMap& arguments, AppRouter* router, QWidget* parent);

  static QString argumentsText(const QVariantMap& arguments);

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void build();

  bool seeThrough_;
  bool built_ = false;
  QString routeName_;
  QVariantMap arguments_;
  QPointer<AppRouter> router_;
};

}  // namespace vx::views
