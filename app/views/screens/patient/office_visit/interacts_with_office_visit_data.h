#pragma once

// The loading, paging, search filtering and retry logic of the office-visit history, without
// widgets: the history arrives in one request and is revealed five days at a time; a search
// filters it in memory; a failed load waits for Retry or for the connection to come back (at
// most two automatic retries until the next success).

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "views/shared/search/record_search.h"

namespace vx {
class ConnectionRecoveryObserver;
class OfficeVisit;
}  // namespace vx
namespace vx::state {
class ProviderContainer;
}

namespace vx::views {

class InteractsWithOfficeVisitData : public QObject {
  Q_OBJECT
public:
  static constexpr int daysPerPage = 5;
  static constexpr int automaticRetries = 2;

  // `recovery` tells when the connection came back (none: the application's observer).
  explicit InteractsWithOfficeVisitData(state::ProviderContainer& container,
                                        ConnectionRecoveryObserver* recovery = nullptr, QObject* parent = nullptr);
  ~InteractsWithOfficeVisitData() override;

  // Runs before the reload of a retry (the screen preloads the chief complaints).
  std::function<QCoro::Task<>()> beforeOfficeVisitRetry;

  const OfficeVisitGroups& officeVisitEntries() const { return entries_; }
  // Bumped whenever the entries are replaced.
  int entriesVersion() const { return entriesVersion_; }
  int revealedDays() const { return revealedDays_; }
  const RecordSearchQuery& searchQuery() const { return searchQuery_; }
  bool isLoading() const { return isLoading_; }
  const std::exception_ptr& loadError() const { return loadError_; }
  bool hasLoaded() const { return hasLoaded_; }
  int recoveryRetries() const { return recoveryRetries_; }

  OfficeVisitGroups filteredOfficeVisits() const;
  // The first revealedDays of the filtered days.
  OfficeVisitGroups officeVisits() const;
  bool finished() const;

  // Takes the pending result of the office-visit provider (read once, not watched).
  void takeOfficeVisitFuture();
  void setSearchQuery(RecordSearchQuery query);
  // Loads the history, or once loaded reveals the next five days.
  void fetchOfficeVisitData();
  // Empties everything and loads the history anew.
  QCoro::Task<> retryOfficeVisitData();

signals:
  // A state change: the screen shows the new state.
  void changed();

private:
  void revealNextPage();
  void onRecovered();
  using Future = std::shared_ptr<QCoro::Task<std::shared_ptr<const vx::OfficeVisit>>>;
  static QCoro::Task<> load(QPointer<InteractsWithOfficeVisitData> self, Future future);

  state::ProviderContainer& container_;
  OfficeVisitGroups entries_;
  int entriesVersion_ = 0;
  int revealedDays_ = 0;
  RecordSearchQuery searchQuery_{QString()};
  bool isLoading_ = false;
  std::exception_ptr loadError_;
  Future officeVisitFuture_;
  int recoveryRetries_ = 0;
  QMetaObject::Connection recoverySubscription_;
  bool hasLoaded_ = false;
};

}  // namespace vx::views
