/*
 * Moves the office-visit history between loading, loaded and failed, and emits changed() so the
 * screen can follow. fetchOfficeVisitData starts load on the future that takeOfficeVisitFuture
 * stored, or reveals more days once the history is there. load writes its answer back just while
 * that future is still the current one, so a retry, which drops it, also cuts off an older
 * request.
 */
#include "views/screens/patient/office_visit/interacts_with_office_visit_data.h"

#include "providers/connection_recovery_observer.h"
#include "providers/office_visit_provider.h"
#include "state/provider_container.h"
#include "utils/spawn.h"

namespace vx::views {

InteractsWithOfficeVisitData::InteractsWithOfficeVisitData(state::ProviderContainer& container,
                                                           ConnectionRecoveryObserver* recovery, QObject* parent)
    : QObject(parent), container_(container) {
  ConnectionRecoveryObserver* source = recovery ? recovery : ConnectionRecoveryObserver::instance().get();
  recoverySubscription_ =
      connect(source, &ConnectionRecoveryObserver::recovered, this, &InteractsWithOfficeVisitData::onRecovered);
}

InteractsWithOfficeVisitData::~InteractsWithOfficeVisitData() { disconnect(recoverySubscription_); }

void InteractsWithOfficeVisitData::onRecovered() {
  // The retry clears loadError_ before its first wait, so another recovery signal that arrives
  // meanwhile stops here and does not use up a second attempt.
  if (!loadError_ || recoveryRetries_ >= automaticRetries) return;
  ++recoveryRetries_;
  spawn(retryOfficeVisitData());
}

OfficeVisitGroups InteractsWithOfficeVisitData::filteredOfficeVisits() const {
  return RecordSearch::filter(entries_, searchQuery_);
}

OfficeVisitGroups InteractsWithOfficeVisitData::officeVisits() const {
  OfficeVisitGroups days = filteredOfficeVisits();
  // With 12 matching days and 5 revealed, the first 5 remain. The lower bound of 0 keeps a
  // negative count from turning into a huge unsigned size.
  if (int(days.size()) > revealedDays_) days.resize(std::size_t(std::max(revealedDays_, 0)));
  return days;
}

bool InteractsWithOfficeVisitData::finished() const {
  // A loaded history with no matching days is finished (0 >= 0), but one still to be loaded is
  // not.
  return hasLoaded_ && revealedDays_ >= int(filteredOfficeVisits().size());
}

void InteractsWithOfficeVisitData::takeOfficeVisitFuture() {
  officeVisitFuture_ = std::make_shared<QCoro::Task<std::shared_ptr<const vx::OfficeVisit>>>(
      container_.future(providers::officeVisitProvider));
}

void InteractsWithOfficeVisitData::setSearchQuery(RecordSearchQuery query) {
  searchQuery_ = std::move(query);
  // A new search starts again at the first page: 3 matching days reveal 3, 12 reveal 5.
  revealedDays_ = std::min(daysPerPage, int(filteredOfficeVisits().size()));
  emit changed();
}

void InteractsWithOfficeVisitData::fetchOfficeVisitData() {
  // After a failure this does nothing until a retry has cleared the error.
  if (!officeVisitFuture_ || loadError_) return;
  if (hasLoaded_) {
    revealNextPage();
    return;
  }
  // A call while the history is on its way waits for the same answer: nothing is asked twice.
  if (isLoading_) return;
  isLoading_ = true;
  emit changed();
  spawn(load(this, officeVisitFuture_));
}

void InteractsWithOfficeVisitData::revealNextPage() {
  const int days = int(filteredOfficeVisits().size());
  if (revealedDays_ >= days) return;
  // With 12 days the count goes 5, 10, 12; at 12 the check above returns without a signal.
  revealedDays_ = std::min(revealedDays_ + daysPerPage, days);
  emit changed();
}

QCoro::Task<> InteractsWithOfficeVisitData::load(QPointer<InteractsWithOfficeVisitData> self, Future future) {
  std::shared_ptr<const vx::OfficeVisit> visit;
  try {
    // Awaiting moves the task out, so a future serves one load; the shared pointer remains as the
    // mark of which request this is.
    visit = co_await std::move(*future);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (self && self->officeVisitFuture_ == future) {
      self->isLoading_ = false;
      self->loadError_ = error;
      emit self->changed();
    }
    // The application's error handler hears of it too (a connection failure as its toast).
    std::rethrow_exception(error);
  }
  // The object may have been destroyed, or a retry begun, during the wait.
  if (!self || self->officeVisitFuture_ != future) co_return;
  self->recoveryRetries_ = 0;
  self->entries_ = visit && visit->records ? *visit->records : OfficeVisitGroups{};
  ++self->entriesVersion_;
  self->hasLoaded_ = true;
  // The search query survives a reload, so the first page is counted on the filtered days.
  self->revealedDays_ = std::min(daysPerPage, int(self->filteredOfficeVisits().size()));
  self->isLoading_ = false;
  emit self->changed();
}

QCoro::Task<> InteractsWithOfficeVisitData::retryOfficeVisitData() {
  QPointer<InteractsWithOfficeVisitData> self(this);
  entries_.clear();
  ++entriesVersion_;
  revealedDays_ = 0;
  hasLoaded_ = false;
  loadError_ = nullptr;
  isLoading_ = true;
  // Dropped before the wait below: an older load no longer matches, and fetchOfficeVisitData
  // returns early while the hook runs.
  officeVisitFuture_.reset();
  emit changed();
  if (beforeOfficeVisitRetry) {
    auto before = beforeOfficeVisitRetry();
    co_await std::move(before);
  }
  if (!self) co_return;
  // Must precede taking the future, which would otherwise come from the result the retry is meant
  // to replace.
  self->container_.invalidate(providers::officeVisitProvider);
  self->takeOfficeVisitFuture();
  // The spinner of the retry stands for the load that follows.
  self->isLoading_ = false;
  self->fetchOfficeVisitData();
}

}  // namespace vx::views
