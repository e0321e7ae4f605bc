#pragma once

#include <QString>
#include <QtGlobal>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

// What the e-mail history asks the e-mail queue for: the page, the page size, the sort and the
// refresh counter. All are released with the history screen, so a new visit starts afresh.
namespace vx::providers {

// The page of the e-mail queue to fetch, from 1.
class EmailQueueSearchPage : public SettableNotifier<qint64> {
public:
  qint64 build(state::Ref) { return 1; }
};
inline const auto emailQueueSearchPageProvider =
    state::valueProvider<EmailQueueSearchPage>("emailQueueSearchPageProvider", state::Lifetime::released);

// The page size the service reports. It starts at the service's own 50, so that a first page that
// fails or comes back empty ends the list instead of leaving every further page to be asked for.
class EmailQueueSearchPageSize : public SettableNotifier<qint64> {
public:
  static constexpr qint64 servicePageSize = 50;
  qint64 build(state::Ref) { return servicePageSize; }
};
inline const auto emailQueueSearchPageSizeProvider =
    state::valueProvider<EmailQueueSearchPageSize>("emailQueueSearchPageSizeProvider", state::Lifetime::released);

// The sort: a key for ascending, "-" and a key for descending, empty for the default.
class EmailQueueSearchSortColumn : public SettableNotifier<QString> {
public:
  QString build(state::Ref) { return {}; }
};
inline const auto emailQueueSearchSortColumnProvider =
    state::valueProvider<EmailQueueSearchSortColumn>("emailQueueSearchSortColumnProvider", state::Lifetime::released);

// Counts the refreshes the user asked for.
class EmailQueueRefreshRequest : public state::Notifier<qint64> {
public:
  qint64 build(state::Ref) { return 0; }
  // Adds one and returns the previous count.
  qint64 request() {
    const qint64 previous = state();
    setState(previous + 1);
    return previous;
  }
};
inline const auto emailQueueRefreshRequestProvider =
    state::valueProvider<EmailQueueRefreshRequest>("emailQueueRefreshRequestProvider", state::Lifetime::released);

}  // namespace vx::providers
