#pragma once

// What the state tests share: requests the test answers by hand, and the end of an event-loop turn.

#include <QCoreApplication>
#include <QString>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

namespace vx::test {

// Lets the event loop run one turn: queued calls (a watcher's pass, the container's release
// check) posted before it run now.
inline void endTurn() { QCoreApplication::processEvents(); }

// Requests that wait until the test answers them; cancelAll stands in for a client's
// cancelHttpRequests and fails every pending one.
class FakeRequests {
public:
  class Cancelled : public std::runtime_error {
  public:
    Cancelled() : std::runtime_error("request cancelled") {}
  };

  struct Pending {
    QString query;
    std::optional<QString> answer;
    std::exception_ptr error;
    std::coroutine_handle<> waiting;
    bool done = false;
    void finish() {
      done = true;
      if (auto h = std::exchange(waiting, {})) h.resume();
    }
  };

  QCoro::Task<QString> send(QString query) {
    auto pending = std::make_shared<Pending>();
    pending->query = std::move(query);
    pending_.push_back(pending);
    Awaiter awaiter{pending};
    QString answer = co_await awaiter;
    co_return answer;
  }

  std::size_t sentCount() const { return pending_.size(); }
  const QString& query(std::size_t i) const { return pending_.at(i)->query; }
  bool isPending(std::size_t i) const { return !pending_.at(i)->done; }
  void answer(std::size_t i, QString text) {
    auto& p = *pending_.at(i);
    p.answer = std::move(text);
    p.finish();
  }
  void fail(std::size_t i, std::exception_ptr error) {
    auto& p = *pending_.at(i);
    p.error = std::move(error);
    p.finish();
  }
  void cancelAll() {
    ++cancels;
    for (std::size_t i = 0; i < pending_.size(); ++i)
      if (!pending_[i]->done) fail(i, std::make_exception_ptr(Cancelled()));
  }
  int cancels = 0;

private:
  struct Awaiter {
    std::shared_ptr<Pending> pending;
    bool await_ready() const noexcept { return pending->done; }
    void await_suspend(std::coroutine_handle<> h) { pending->waiting = h; }
    QString await_resume() {
      if (pending->error) std::rethrow_exception(pending->error);
      return *pending->answer;
    }
  };
  std::vector<std::shared_ptr<Pending>> pending_;
};

}  // namespace vx::test
