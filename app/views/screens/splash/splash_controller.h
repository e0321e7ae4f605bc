#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "utils/clock.h"

namespace vx::views {

// What the start page loads, one call per step; the application's own steps by default, fakes in
// tests. Any call may throw.
class SplashWork {
public:
  virtual ~SplashWork() = default;
  // The country and region table, then the record cache.
  virtual QCoro::Task<> loadStatic() = 0;
  // Whether a clinic is set up on this machine.
  virtual bool hasClinic() = 0;
  // The clinic's settings synced with the cloud service; false when the sync failed.
  virtual QCoro::Task<bool> syncTenantPreferences() = 0;
  // The four reference lists (meridians, treatment protocols, point informations, meridian
  // patterns): drop what was loaded so that they load anew, and wait for list `index` (0 to 3).
  virtual void invalidateReferenceLists() = 0;
  virtual QCoro::Task<> loadReferenceList(int index) = 0;
  // The reference image and voice-prompt databases.
  virtual QCoro::Task<> initImages() = 0;
  virtual QCoro::Task<> initSounds() = 0;
};

// The start page's work and what it shows, without widgets: it loads what the application needs
// before anyone logs in while the application is online, retries the cloud data with growing
// pauses (5, 10, 20, then 30 s), eases the progress bar toward the work done, and asks to go to
// the user login at the end. A retry skips the steps that already succeeded. Timers run on the
// application clock. Everything it starts ends quietly once it is destroyed.
class SplashController : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds progressTick{16};

  explicit SplashController(std::unique_ptr<SplashWork> work, QObject* parent = nullptr);
  ~SplashController() override;

  double progressTarget() const { return progressTarget_; }
  double progressShown() const { return progressShown_; }
  std::optional<bool> online() const { return online_; }
  bool loadFailed() const { return loadFailed_; }
  std::optional<int> countdown() const { return countdown_; }
  bool isRunning() const { return running_; }
  int failedAttempts() const { return failedAttempts_; }
  // "Retry now" is dimmed while no countdown runs.
  bool retryDimmed() const { return !countdown_ || *countdown_ < 1; }

  // The connectivity watch's latest value: going online runs the work at once (after the
  // current turn of the event loop), going offline stops the countdown where it is.
  void setOnline(bool online);
  // Starts the work now, ending a countdown.
  void retryNow();
  // The start-up work; a run asked for while one runs does nothing.
  QCoro::Task<> initApp();
  // The clinic's settings and reference lists; false when the cloud service could not give them.
  QCoro::Task<bool> loadNimbrelData();

  // The retry pause after `failures` failures.
  static int retryPauseSeconds(int failures);

signals:
  // Whenever something it shows changed.
  void changed();
  // The work is done and a clinic is set up: the user login is next.
  void finished();
  // The work is done on a machine without a clinic.
  void finishedWithoutClinic();

private:
  void addProgress(double amount);
  void tickProgress();
  void startCountdown(int seconds);
  void tickCountdown();
  void cancelRetryTimer();

  // Shared with each run, which keeps it while it waits.
  std::shared_ptr<SplashWork> work_;
  double progressTarget_ = 0.0;
  double progressShown_ = 0.0;
  std::optional<bool> online_;
  bool loadFailed_ = false;
  std::optional<int> countdown_;
  bool running_ = false;
  bool staticLoaded_ = false;
  bool nimbrelLoaded_ = false;
  int failedAttempts_ = 0;
  int remaining_ = 0;
  std::optional<Clock::TimerId> retryTimer_;
  std::optional<Clock::TimerId> progressTimer_;
};

}  // namespace vx::views
