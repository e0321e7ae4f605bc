#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "providers/route_names.h"

namespace vx::views {

// How a route's page comes in: the toolkit's default page, a fade (see-through when not opaque),
// or a slide from one page height above.
enum class PageKind { routerDefault, fade, slideFromTop };
// The frame a route's page stands in: the outer shell (the menu bar), the search shell (the page
// frame without the patient tabs) or the patient shell (with them).
enum class RouteFrame { outer, searchShell, patientShell };

// Query parameters in the order they were given.
using QueryParameters = QList<std::pair<QString, QString>>;

std::optional<QString> queryValue(const QueryParameters& query, const QString& key);

// Where the router stands or moves to: the route's name and path, its query and the extra data
// handed over with the move.
struct RouteLocation {
  QString name;
  QString path;
  QueryParameters query;
  QVariantMap extra;

  // The path with its query ("/patient-search?reset=17").
  QString text() const;
};

// One entry of the route table.
struct RouteDefinition {
  QString path;
  QString name;
  QString page;  // the page class the route builds
  PageKind kind = PageKind::fade;
  bool opaque = true;
  RouteFrame frame = RouteFrame::outer;
  // The page's arguments as the table computes them from the location.
  std::function<QVariantMap(const RouteLocation&)> arguments;
  // The page key: the route's own name, or the full location for "patient-search".
  bool keyedByLocation = false;

  QString pageKey(const RouteLocation& location) const;
};

// The application's routes, in table order.
const QList<RouteDefinition>& routeTable();
// The route of `name`, or nullptr.
const RouteDefinition* findRoute(const QString& name);

// The exam ids of "popover/graphing-tools/compare": the parameter split at every comma, each
// piece trimmed, empty pieces dropped; none when the parameter is absent.
QStringList compareExamIds(const std::optional<QString>& exams);

// The route names are vx::routes (providers/route_names.h), which logic below the views moves by
// too.

}  // namespace vx::views
