#pragma once

#include <QList>
#include <QObject>
#include <QVariant>
#include <memory>

#include <qcoro/qcorotask.h>

#include "views/router/route_table.h"

namespace vx::probe {
template <typename T>
class Completion;
}

namespace vx::views {

// The router: the stack of pages the window shows, moved by route name. It is data and
// signals only; RouterView builds the pages. Starts at "/" (the splash screen). There is no
// redirect and no guard: screens decide where to go.
class AppRouter : public QObject {
  Q_OBJECT
public:
  struct Entry {
    quint64 id = 0;
    const RouteDefinition* route = nullptr;
    RouteLocation location;
    QString pageKey;
    QVariantMap arguments;  // as the table computed them
  };

  explicit AppRouter(QObject* parent = nullptr);
  ~AppRouter() override;

  // Replaces the stack by the route. A page whose key is already on the stack keeps its state.
  // Throws std::invalid_argument for a name the table does not have.
  void goNamed(const QString& name, const QueryParameters& query = {}, const QVariantMap& extra = {});
  // Lays the route over the current page; completes with what `pop` hands back when it closes
  // (none when it was taken away by goNamed or replaceNamed).
  QCoro::Task<QVariant> pushNamed(const QString& name, QueryParameters query = {}, QVariantMap extra = {});
  // Replaces the top page by the route.
  void replaceNamed(const QString& name, const QueryParameters& query = {}, const QVariantMap& extra = {});
  // Closes the top page; false (nothing happens) when it is the only one.
  bool pop(const QVariant& result = {});
  bool canPop() const { return stack_.size() > 1; }

  const QList<Entry>& stack() const { return stack_; }
  const Entry& current() const { return stack_.last(); }
  // The current location (path and query) and the current page's query parameters.
  QString location() const { return current().location.text(); }
  const QueryParameters& query() const { return current().location.query; }
  std::optional<QString> queryParameter(const QString& key) const { return queryValue(query(), key); }

signals:
  // After every move: the route now on top and the location.
  void navigated(const QString& name, const QString& location);
  void stackChanged();

private:
  Entry makeEntry(const QString& name, const QueryParameters& query, const QVariantMap& extra);
  void finish(const Entry& entry, const QVariant& result);
  void changed();

  QList<Entry> stack_;
  quint64 nextId_ = 1;
  QMap<quint64, std::shared_ptr<probe::Completion<QVariant>>> pending_;
};

}  // namespace vx::views
