/*
 * Keeps the page stack and, for pushed pages, a completion in pending_ under the entry's id. Each
 * move builds its new entry first, so an unknown name throws with the stack unchanged. The stack
 * is never empty: it starts with the splash page, and pop refuses to take the last one.
 */
#include "views/router/app_router.h"

#include <stdexcept>

#include "probe_driver/completion.h"

namespace vx::views {

AppRouter::AppRouter(QObject* parent) : QObject(parent) { stack_ << makeEntry(routes::splash, {}, {}); }

AppRouter::~AppRouter() {
  const auto waiting = pending_;
  // Emptied before resolving, so code that resumes finds nothing pending.
  pending_.clear();
  for (const auto& completion : waiting) completion->resolve(QVariant());
}

AppRouter::Entry AppRouter::makeEntry(const QString& name, const QueryParameters& query, const QVariantMap& extra) {
  const RouteDefinition* route = findRoute(name);
  if (!route) throw std::invalid_argument(("No route named " + name).toStdString());
  Entry entry;
  entry.id = nextId_++;
  entry.route = route;
  entry.location = RouteLocation{route->name, route->path, query, extra};
  entry.pageKey = route->pageKey(entry.location);
  entry.arguments = route->arguments ? route->arguments(entry.location) : QVariantMap();
  return entry;
}

void AppRouter::goNamed(const QString& name, const QueryParameters& query, const QVariantMap& extra) {
  Entry next = makeEntry(name, query, extra);
  const QList<Entry> old = stack_;
  // Reusing the id also keeps the page's pending push open: with ids 1, 2, 3 and a match on 2,
  // only 1 and 3 are finished.
  for (const Entry& e : old)
    if (e.pageKey == next.pageKey) next.id = e.id;  // the same page, kept with its state
  stack_ = {next};
  for (const Entry& e : old)
    if (e.id != next.id) finish(e, QVariant());
  changed();
}

QCoro::Task<QVariant> AppRouter::pushNamed(const QString& name, QueryParameters query, QVariantMap extra) {
  Entry entry = makeEntry(name, query, extra);
  auto completion = std::make_shared<probe::Completion<QVariant>>();
  // Registered before changed() so a listener that pops at once still completes this push.
  pending_.insert(entry.id, completion);
  stack_ << entry;
  changed();
  auto closed = completion->wait();
  co_return co_await closed;
}

void AppRouter::replaceNamed(const QString& name, const QueryParameters& query, const QVariantMap& extra) {
  Entry entry = makeEntry(name, query, extra);
  const Entry old = stack_.takeLast();
  stack_ << entry;
  finish(old, QVariant());
  changed();
}

bool AppRouter::pop(const QVariant& result) {
  if (!canPop()) return false;
  const Entry top = stack_.takeLast();
  changed();
  // The waiter resumes after listeners have seen the page go.
  finish(top, result);
  return true;
}

void AppRouter::finish(const Entry& entry, const QVariant& result) {
  // take removes the completion, so it resolves once; entries without one are skipped.
  if (auto completion = pending_.take(entry.id)) completion->resolve(result);
}

void AppRouter::changed() {
  emit stackChanged();
  emit navigated(current().route->name, location());
}

}  // namespace vx::views
