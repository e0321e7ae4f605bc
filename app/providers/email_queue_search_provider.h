#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/search_result.h"
#include "data_layer/models/email_queue.h"
#include "state/state.h"

namespace vx::providers {

using EmailQueuePage = std::shared_ptr<const data::SearchResult<EmailQueue>>;

// One page of the clinic's e-mail queue in the chosen order ("-sent_at", newest first, by
// default). Asked for once the page and the sort stayed unchanged for 500 ms; a change or the
// release cancels the request in flight. A reply's page size becomes the table's page size.
class EmailQueueSearch : public state::AsyncNotifier<EmailQueuePage> {
public:
  static inline const QString defaultSort = QStringLiteral("-sent_at");
  QCoro::Task<EmailQueuePage> build(state::Ref ref);
};

inline const auto emailQueueSearchProvider =
    state::asyncProvider<EmailQueueSearch>("emailQueueSearchProvider", state::Lifetime::released);

}  // namespace vx::providers
