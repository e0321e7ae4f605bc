/*
 * Turns failed requests and network changes into a confirmed online or offline state. A report
 * starts one shared confirmation, whose probe pings with pauses between the tries; only a reason
 * that is still current reaches setOffline. While offline, checkRecovery probes with a single ping
 * and leads to setOnline, which starts the countdown that takes the overlay down. Coroutines are
 * started through run, except where a caller awaits checkRecovery itself, and after each wait they
 * check an epoch before touching the controller's state.
 */
#include "utils/connectivity/no_internet_controller.h"

#include <QPointer>
#include <exception>
#include <utility>

#include "platform/platform_services.h"
#include "utils/spawn.h"

namespace vx {

using std::chrono::milliseconds;

QString toString(PingResult result) {
  switch (result) {
    case PingResult::ok: return QStringLiteral("PingResult.ok");
    case PingResult::serverError: return QStringLiteral("PingResult.serverError");
    case PingResult::unreachable: return QStringLiteral("PingResult.unreachable");
  }
  return {};
}

// The bare name goes to recordOffline, while toString adds the "OfflineReason." prefix for the
// log.
QString memberName(OfflineReason reason) {
  switch (reason) {
    case OfflineReason::noNetwork: return QStringLiteral("noNetwork");
    case OfflineReason::serverUnreachable: return QStringLiteral("serverUnreachable");
    case OfflineReason::serverError: return QStringLiteral("serverError");
  }
  return {};
}

QString toString(OfflineReason reason) { return QStringLiteral("OfflineReason.") + memberName(reason); }

namespace {

// Whether a coroutine of the controller may still touch it after a wait: the controller lives
// and was not reset meanwhile.
struct Alive {
  QPointer<NoInternetController> self;
  int epoch;
  const int* current;
  // The pointer is tested first because `current` points into the controller and may be read only
  // while that lives. Work started in epoch 0 stops counting as alive once a reset has made it 1.
  explicit operator bool() const { return self && *current == epoch; }
};

// Takes the task by value, so the coroutine owns the work until it ends. Nothing awaits the tasks
// kept by run, so an error is passed on from here.
QCoro::Task<> reportingErrors(QCoro::Task<> work) {
  try {
    co_await std::move(work);
  } catch (...) {
    reportUncaught(std::current_exception());
  }
}

}  // namespace

const std::vector<milliseconds>& NoInternetController::retryDelays() {
  static const std::vector<milliseconds> delays{milliseconds(2000), milliseconds(4000)};
  return delays;
}

NoInternetController::NoInternetController() = default;

NoInternetController::~NoInternetController() { cancelDismissTimer(); }

void NoInternetController::setLinks(ConnectivityLinks links) { links_ = std::move(links); }

void NoInternetController::updateInternet() {
  // Told of every failed request, also while a confirmation is running or the application is
  // already offline.
  if (links_.recovery) links_.recovery->onRequestFailed();
  confirmOffline();
}

void NoInternetController::listen() {
  // A second call only rechecks. If the service was not available the first time, a later call can
  // still subscribe.
  if (!connectivity_) {
    platform::PlatformServices* services = platform::services();
    if (platform::NetworkConnectivity* connectivity = services ? services->networkConnectivity() : nullptr) {
      connectivity_ = connectivity;
      QObject::connect(connectivity, &platform::NetworkConnectivity::changed, this,
                       [this] { onConnectivityChanged(); });
    }
  }
  recheck();
}

void NoInternetController::onConnectivityChanged() {
  // Comes before the recheck, so that the proxy lookup is renewed before the next ping starts.
  if (links_.networkChanged) links_.networkChanged();
  recheck();
}

void NoInternetController::recheck() {
  if (isOnline()) confirmOffline();
  else run(checkRecovery());
}

void NoInternetController::run(QCoro::Task<> work) {
  // Finished tasks are cleared out when the next one starts, which keeps the list from growing
  // over the run.
  std::erase_if(running_, [](const QCoro::Task<>& task) { return task.isReady(); });
  running_.push_back(reportingErrors(std::move(work)));
}

void NoInternetController::confirmOffline() {
  // Offline already: nothing to confirm. A confirmation running: this failure shares it.
  if (!isOnline() || confirmationPending_) return;
  // Must be set before the coroutine is created: a QCoro task runs at once up to its first real
  // wait, and without a ping link it finishes and clears the flag before run is even entered.
  confirmationPending_ = true;
  run(runOfflineConfirmation());
}

QCoro::Task<> NoInternetController::runOfflineConfirmation() {
  const Alive alive{this, epoch_, &epoch_};
  const int generation = onlineGeneration_;
  std::optional<OfflineReason> reason;
  try {
    auto probing = probe(retryDelays());
    reason = co_await probing;
  } catch (...) {
    if (alive) confirmationPending_ = false;
    throw;
  }
  if (!alive) co_return;
  confirmationPending_ = false;
  if (!reason) {
    if (isOnline() && links_.recovery) links_.recovery->onServerReachable();
    co_return;
  }
  // A return to online since the start makes this reason stale.
  if (generation == onlineGeneration_ && isOnline()) setOffline(*reason);
}

// Pings once, then once more after each pause until one succeeds; the last answer decides. With
// pauses of 2000 and 4000 ms, a dead connection costs three pings and 6 s of waiting; with an
// empty list it is one ping. An empty result means that the server answered or that the controller
// is gone or reset, so callers check Alive before reading it.
QCoro::Task<std::optional<OfflineReason>> NoInternetController::probe(std::vector<milliseconds> delays) {
  const Alive alive{this, epoch_, &epoch_};
  auto first = safePing();
  PingResult last = co_await first;
  for (const milliseconds pause : delays) {
    if (last == PingResult::ok || !alive) break;
    co_await vx::delay(pause);
    if (!alive) break;
    auto next = safePing();
    last = co_await next;
  }
  if (!alive) co_return std::nullopt;
  switch (last) {
    case PingResult::ok: co_return std::nullopt;
    case PingResult::serverError: co_return OfflineReason::serverError;
    case PingResult::unreachable:
      co_return osReportsNetwork() ? OfflineReason::serverUnreachable : OfflineReason::noNetwork;
  }
  co_return std::nullopt;
}

// A ping that throws counts as unreachable, and a missing ping link as a server that answers.
// Touches no member after the wait, so it needs no Alive check.
QCoro::Task<PingResult> NoInternetController::safePing() {
  if (!links_.ping) co_return PingResult::ok;
  try {
    auto ping = links_.ping();
    const PingResult result = co_await ping;
    co_return result;
  } catch (...) {
    co_return PingResult::unreachable;
  }
}

// Consulted only after an unreachable ping, to choose between the two reasons. Whenever the system
// cannot say, the answer is true, which puts the loss on the server; an empty set of kinds gives
// false and so noNetwork.
bool NoInternetController::osReportsNetwork() const {
  platform::PlatformServices* services = platform::services();
  const platform::NetworkConnectivity* connectivity = services ? services->networkConnectivity() : nullptr;
  if (!connectivity) return true;
  std::optional<platform::NetworkConnectivity::Kinds> kinds;
  try {
    kinds = connectivity->activeKinds();
  } catch (...) {
    return true;
  }
  // A query that fails counts as a network present.
  if (!kinds) return true;
  using Kind = platform::NetworkConnectivity::Kind;
  for (const Kind kind : *kinds)
    if (kind == Kind::mobile || kind == Kind::wifi || kind == Kind::ethernet || kind == Kind::vpn ||
        kind == Kind::other)
      return true;
  return false;
}

void NoInternetController::setOffline(OfflineReason reason) {
  if (links_.logWarning) links_.logWarning(QStringLiteral("NoInternetController: offline (") + toString(reason) + ')');
  reason_.set(reason);
  offlineSince_ = clock().elapsed();
  if (links_.recordOffline) links_.recordOffline(memberName(reason));
  // A countdown left from a recovery less than 1400 ms ago would otherwise take down the overlay
  // of this new outage.
  cancelDismissTimer();
  restored_.set(false);
  if (!isScreenVisible()) screenVisible_.set(true);
  // Last, so that its listeners find the reason published and the overlay up.
  online_.set(false);
}

QCoro::Task<> NoInternetController::checkRecovery() {
  // One check at a time: a call made while another is waiting ends at once, without a ping of its
  // own.
  if (isOnline() || recoveryCheckRunning_) co_return;
  const Alive alive{this, epoch_, &epoch_};
  recoveryCheckRunning_ = true;
  std::optional<OfflineReason> reason;
  try {
    auto probing = probe({});
    reason = co_await probing;
  } catch (...) {
    if (alive) recoveryCheckRunning_ = false;
    throw;
  }
  if (!alive) co_return;
  try {
    // Still offline with the same reason publishes nothing, because a set would notify the
    // listeners even of an equal value.
    if (!reason) setOnline();
    else if (*reason != offlineReason()) reason_.set(*reason);
  } catch (...) {
    recoveryCheckRunning_ = false;
    throw;
  }
  recoveryCheckRunning_ = false;
}

void NoInternetController::setOnline() {
  ++onlineGeneration_;
  if (!isOnline()) {
    if (links_.logInfo) links_.logInfo(QStringLiteral("NoInternetController: back online"));
    // Measured from setOffline: offline at 5000 ms and back at 12000 ms records an outage of 7000
    // ms.
    if (offlineSince_ && links_.recordOnline) links_.recordOnline(clock().elapsed() - *offlineSince_);
    // Called while isOnline() still reads false; the flag is published at the end, after the
    // "restored" state.
    if (links_.recovery) links_.recovery->onConnectionRestored();
    if (isScreenVisible()) {
      restored_.set(true);
      cancelDismissTimer();
      dismissTimer_ = clock().schedule(restoredShownFor, this, [this] {
        // The timer has fired, so its id is dropped here and a later cancelDismissTimer has
        // nothing to cancel.
        dismissTimer_.reset();
        dismissScreen();
      });
    }
  }
  online_.set(true);
}

void NoInternetController::dismissScreen() {
  restored_.set(false);
  if (isScreenVisible()) screenVisible_.set(false);
}

void NoInternetController::cancelDismissTimer() {
  if (dismissTimer_) clock().cancel(*std::exchange(dismissTimer_, std::nullopt));
}

// Publishes only what differs, and leaves the reason, the dismiss timer and the online generation
// as they are.
void NoInternetController::setState(bool online, bool screenVisible) {
  if (isOnline() != online) online_.set(online);
  if (isScreenVisible() != screenVisible) screenVisible_.set(screenVisible);
}

void NoInternetController::resetForTesting() {
  // Moved on first, so that coroutines still waiting find themselves outdated when they resume.
  // They stay in running_ and end on their own.
  ++epoch_;
  cancelDismissTimer();
  if (connectivity_) QObject::disconnect(connectivity_, nullptr, this, nullptr);
  // Makes isListening() false, so that the next listen() subscribes again.
  connectivity_.clear();
  links_ = {};
  confirmationPending_ = false;
  recoveryCheckRunning_ = false;
  offlineSince_.reset();
  onlineGeneration_ = 0;
  if (!isOnline()) online_.set(true);
  if (offlineReason() != OfflineReason::noNetwork) reason_.set(OfflineReason::noNetwork);
  if (isScreenVisible()) screenVisible_.set(false);
  if (isRestored()) restored_.set(false);
}

NoInternetController& noInternetController() {
  static NoInternetController* instance = new NoInternetController;
  return *instance;
}

}  // namespace vx
