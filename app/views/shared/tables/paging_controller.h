#pragma once

#include <QList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>

namespace vx::views {

// The pages of a paged list: which page comes next, the items loaded so far, and the restart of a
// refresh. Page keys are page numbers from 1. The owner fetches a page when asked (onPageRequest,
// with a ticket) and hands its items back with appendPage and that ticket; the controller never
// asks for a page while one is being fetched, and drops an answer whose ticket is not the one of
// the page it waits for (an answer from before a refresh). A page that failed is handed back
// with failPage: the list stays where it was and the next request asks for that page again.
//
// The next page: 1 before any page; none (the end of the list) after a page with fewer items than
// the page size, and after an empty page whatever the page size says; otherwise the last key
// plus one.
template <class Item>
class PagingController {
public:
  explicit PagingController(std::function<qint64()> pageSize) : pageSize_(std::move(pageSize)) {}

  // Asked to fetch the page of this key.
  std::function<void(qint64 key, quint64 ticket)> onPageRequest;
  // The items, the loading flag or the end changed.
  std::function<void()> onChanged;

  std::optional<qint64> nextPageKey() const {
    if (!lastKey_) return 1;
    if (lastCount_ == 0 || lastCount_ < pageSize_()) return std::nullopt;
    return *lastKey_ + 1;
  }
  bool isLoading() const { return loadingKey_.has_value(); }
  bool hasEnded() const { return !isLoading() && !nextPageKey(); }
  bool hasLoadedPage() const { return lastKey_.has_value(); }
  // Whether an answer with `ticket` is the one of the page being fetched.
  bool awaits(quint64 ticket) const { return loadingKey_.has_value() && ticket == ticket_; }
  const QList<Item>& items() const { return items_; }

  // Asks for the next page unless one is being fetched or the list has ended.
  void requestNextPage() {
    if (isLoading()) return;
    const auto key = nextPageKey();
    if (!key) return;
    loadingKey_ = key;
    const quint64 ticket = ++ticket_;
    changed();
    if (onPageRequest) onPageRequest(*key, ticket);
  }
  // The items of the page asked for with `ticket`; any other answer is dropped.
  void appendPage(quint64 ticket, QList<Item> page) {
    if (!awaits(ticket)) return;
    lastKey_ = *loadingKey_;
    loadingKey_.reset();
    lastCount_ = page.size();
    items_.append(std::move(page));
    changed();
  }
  // The page asked for with `ticket` failed: nothing is fetched any more, and the next request asks
  // for the same page. Any other answer is dropped.
  void failPage(quint64 ticket) {
    if (!awaits(ticket)) return;
    loadingKey_.reset();
    changed();
  }
  // Forgets every page and asks for the first one again.
  void refresh() {
    items_.clear();
    lastKey_.reset();
    lastCount_ = 0;
    loadingKey_.reset();
    ++ticket_;
    requestNextPage();
  }

private:
  void changed() {
    if (onChanged) onChanged();
  }

  std::function<qint64()> pageSize_;
  QList<Item> items_;
  std::optional<qint64> lastKey_;
  qsizetype lastCount_ = 0;
  std::optional<qint64> loadingKey_;
  quint64 ticket_ = 0;
};

}  // namespace vx::views
