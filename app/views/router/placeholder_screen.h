#pragma once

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

private:
  bool seeThrough_;
};

}  // namespace vx::views
