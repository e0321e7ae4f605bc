#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/network_connectivity.h"
#include "utils/app_globals.h"
#include "utils/clock.h"
#include "utils/connectivity/offline_status.h"
#include "utils/connectivity/ping_result.h"
#include "utils/replaying_value.h"

namespace vx {

// The three moments of the watch that the provider recovery acts on.
class ConnectionRecoverySignals {
public:
  virtual ~ConnectionRecoverySignals() = default;
  // A request failed for lack of connection.
  virtual void onRequestFailed() = 0;
  // A confirmation found the server answering while the application was online.
  virtual void onServerReachable() = 0;
  // The application came back online.
  virtual void onConnectionRestored() = 0;
};

// What the watch reaches outside its own layer. The entry point installs the application's
// (the service's ping, the transport's proxy lookup, the network diagnostics, the logger and the
// provider recovery); each may be left out. Without a ping nothing can confirm a loss, so the
// application stays online.
struct ConnectivityLinks {
  std::function<QCoro::Task<PingResult>()> ping;
  ConnectionRecoverySignals* recovery = nullptr;
  // A change of network: look up every host's proxy again.
  std::function<void()> networkChanged;
  // The offline screen shown (the reason's member name), and the end of the outage.
  std::function<void(const QString& reason)> recordOffline;
  std::function<void(std::chrono::milliseconds outage)> recordOnline;
  // Local log lines, to console and file.
  std::function<void(const QString& message)> logWarning;
  std::function<void(const QString& message)> logInfo;
};

// Whether the cloud service answers. Every request that fails for lack of connection is reported
// here (the controller is the transport's OfflineReporter); the loss is confirmed by up to three
// pings (at once, 2 s after the first answer, 4 s after the second) before the application
// counts as offline, with the reason. While offline, `checkRecovery` pings once; when the server
// answers, the application is online again and the offline screen shows "restored" for 1400 ms
// before it goes.
//
// Published values (replaying: a new listener gets the current value first; every set tells,
// even an equal value): the online flag, the offline reason, whether the offline screen lies over
// the window and whether it shows "restored". The error handler reads `isOnline`, the root view
// follows `screenVisibleChange`, the offline screen calls `checkRecovery`, the splash screen
// follows `internetStateChange`.
//
// One instance for the run (`noInternetController`), created on first use and never destroyed.
// Everything runs on the UI thread.
class NoInternetController final : public QObject, public OfflineReporter, public OfflineStatus {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds restoredShownFor{1400};
  static const std::vector<std::chrono::milliseconds>& retryDelays();

  NoInternetController();
  ~NoInternetController() override;
  NoInternetController(const NoInternetController&) = delete;
  NoInternetController& operator=(const NoInternetController&) = delete;

  // Replaces what the watch reaches outside its layer.
  void setLinks(ConnectivityLinks links);

  bool isOnline() const { return online_.value(); }
  OfflineReason offlineReason() const { return reason_.value(); }
  bool isScreenVisible() const { return screenVisible_.value(); }
  bool isRestored() const { return restored_.value(); }
  ReplayingValue<bool>& internetStateChange() { return online_; }
  ReplayingValue<OfflineReason>& offlineReasonChange() override { return reason_; }
  ReplayingValue<bool>& screenVisibleChange() { return screenVisible_; }
  ReplayingValue<bool>& restoredChange() override { return restored_; }

  // A request failed for lack of connection: tells the provider recovery, then confirms the loss
  // unless the application is offline already. Returns at once.
  void updateInternet() override;
  // Follows the operating system's connectivity changes (once; each change looks up the proxies
  // again and rechecks), then rechecks. The root view calls it when it is set up.
  void listen();
  bool isListening() const { return !connectivity_.isNull(); }
  // Online: confirms that the server still answers; offline: checks for recovery. Returns at once.
  void recheck();
  // Offline and no check running: one ping; back online when the server answers, otherwise the
  // reason it found. Ends when the check has.
  QCoro::Task<> checkRecovery() override;

  // Sets the online flag and the overlay directly. For tests of the views that follow them.
  void setState(bool online, bool screenVisible);
  // Back to the start: online, no overlay, no links, no subscription; work still running is
  // dropped. For tests.
  void resetForTesting();

private:
  void confirmOffline();
  QCoro::Task<> runOfflineConfirmation();
  QCoro::Task<std::optional<OfflineReason>> probe(std::vector<std::chrono::milliseconds> delays);
  QCoro::Task<PingResult> safePing();
  bool osReportsNetwork() const;
  void setOffline(OfflineReason reason);
  void setOnline();
  void dismissScreen();
  void cancelDismissTimer();
  void onConnectivityChanged();
  // Starts `work` and keeps it while it runs: the controller lives for the whole run, so work
  // still waiting when the application quits (a ping in flight, a pause) remains owned. An error
  // escaping it goes to the error handler of spawned work.
  void run(QCoro::Task<> work);

  ConnectivityLinks links_;
  ReplayingValue<bool> online_{true};
  ReplayingValue<OfflineReason> reason_{OfflineReason::noNetwork};
  ReplayingValue<bool> screenVisible_{false};
  ReplayingValue<bool> restored_{false};
  // The operating system's connectivity service this follows, once subscribed.
  QPointer<platform::NetworkConnectivity> connectivity_;
  // Moves on with every return to online: a confirmation that straddles one is dropped.
  int onlineGeneration_ = 0;
  // Moves on with resetForTesting: work started before it ends quietly.
  int epoch_ = 0;
  bool confirmationPending_ = false;
  bool recoveryCheckRunning_ = false;
  // On the monotonic clock, so that a change of the wall clock cannot distort the outage.
  std::optional<std::chrono::milliseconds> offlineSince_;
  std::optional<Clock::TimerId> dismissTimer_;
  std::vector<QCoro::Task<>> running_;
};

NoInternetController& noInternetController();

}  // namespace vx
