#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <memory>
#include <utility>

#include <qcoro/qcorotask.h>

#include "probe_driver/ble_types.h"
#include "probe_driver/completion.h"
#include "utils/clock.h"

namespace vx::probe {

// One wait of a coroutine for what Qt signals report, with a time limit. The slots connected
// through `on` settle `completion()` (resolve or fail it) when the emission they see is the one
// awaited, or let the wait go on. `within` gives the result, or fails with a timeout BleError
// when the limit passes first. The connections made through `on` are dropped as soon as the
// wait is over, however it ends, and at the latest when the SignalWait goes.
template <typename T>
class SignalWait {
public:
  SignalWait() : state_(std::make_shared<State>()) {}
  ~SignalWait() { state_->disconnectAll(); }
  SignalWait(const SignalWait&) = delete;
  SignalWait& operator=(const SignalWait&) = delete;

  // What the slots settle.
  const std::shared_ptr<Completion<T>>& completion() const { return state_->done; }

  // Connects `slot` to `signal` of `sender` (a pointer or a QPointer), in `context`, for as long
  // as the wait lasts.
  template <typename Sender, typename Signal, typename Slot>
  void on(const Sender& sender, Signal signal, const QObject* context, Slot slot) {
    state_->connections.append(QObject::connect(sender, signal, context, std::move(slot)));
  }

  // Waits at most `limit` on the installed clock; when it passes first, fails with the text
  // "<what> timed out after <limit> ms".
  QCoro::Task<T> within(milliseconds limit, QString what) { return wait(state_, limit, std::move(what)); }

private:
  struct State {
    std::shared_ptr<Completion<T>> done = makeCompletion<T>();
    QList<QMetaObject::Connection> connections;
    void disconnectAll() {
      for (const auto& c : std::exchange(connections, {})) QObject::disconnect(c);
    }
  };
  // Ends the wait on every way out of it: the timer goes and the slots are disconnected.
  struct Ending {
    Clock::TimerId timer;
    std::shared_ptr<State> state;
    ~Ending() {
      vx::clock().cancel(timer);
      state->disconnectAll();
    }
  };

  static QCoro::Task<T> wait(std::shared_ptr<State> state, milliseconds limit, QString what) {
    auto done = state->done;
    auto timedOut = [done, what, limit] {
      done->fail(std::make_exception_ptr(BleError(
          ble_error::timeout, what + QStringLiteral(" timed out after ") + QString::number(limit.count()) + " ms")));
    };
    const Ending ending{vx::clock().schedule(limit, nullptr, std::move(timedOut)), state};
    auto waiting = done->wait();
    co_return co_await waiting;
  }

  std::shared_ptr<State> state_;
};

}  // namespace vx::probe
