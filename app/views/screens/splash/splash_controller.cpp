/*
 * Runs the start-up loading as one coroutine and turns its outcome into state that a page can
 * show. initApp awaits the steps in order and raises the progress target as it goes; when the
 * cloud data fails it starts a countdown, whose end calls initApp again. setOnline and retryNow
 * lead into the same run, and the running flag keeps two from overlapping. Code after a co_await
 * may find the controller destroyed, so a QPointer is checked before members are touched.
 */
#include "views/screens/splash/splash_controller.h"

#include <QMetaObject>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "state/provider_error.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/screens/splash/splash_strings.h"

namespace vx::views {

using std::chrono::milliseconds;
using std::chrono::seconds;

SplashController::SplashController(std::unique_ptr<SplashWork> work, QObject* parent)
    : QObject(parent), work_(std::move(work)) {}

SplashController::~SplashController() {
  // Both callbacks capture this, so neither timer may outlive the controller.
  cancelRetryTimer();
  if (progressTimer_) clock().cancel(*progressTimer_);
}

int SplashController::retryPauseSeconds(int failures) {
  switch (failures) {
    case 0:
    case 1: return 5;
    case 2: return 10;
    case 3: return 20;
    default: return 30;
  }
}

void SplashController::setOnline(bool online) {
  // online_ starts empty, so the first report counts even when it is false; a repeated value does
  // nothing.
  if (online_ == online) return;
  online_ = online;
  if (online) {
    // Right after the turn that reported it, as the page shows it.
    QMetaObject::invokeMethod(this, &SplashController::retryNow, Qt::QueuedConnection);
  } else {
    // The countdown freezes where it is; coming back online retries at once.
    cancelRetryTimer();
  }
  emit changed();
}

void SplashController::retryNow() {
  cancelRetryTimer();
  countdown_.reset();
  emit changed();
  spawn(initApp());
}

QCoro::Task<> SplashController::initApp() {
  if (running_) co_return;
  running_ = true;
  QPointer<SplashController> self(this);
  // A run ends with `running` cleared however it ends; once the controller is gone nothing is
  // touched.
  struct Clear {
    QPointer<SplashController> self;
    ~Clear() {
      if (self) self->running_ = false;
    }
  } clear{self};
  // The run's own share keeps the work alive across each wait, even when the controller and its
  // share are gone.
  const std::shared_ptr<SplashWork> work = work_;

  if (!staticLoaded_) {
    auto loading = work->loadStatic();
    co_await loading;
    if (!self) co_return;
    addProgress(0.15);
    staticLoaded_ = true;
  }
  const bool hasClinic = work->hasClinic();
  if (hasClinic && !nimbrelLoaded_) {
    auto loading = loadNimbrelData();
    const bool loaded = co_await loading;
    if (!self) co_return;
    if (!loaded) {
      Logger::error(strings::splashNimbrelUnavailable);
      ++failedAttempts_;
      // Stays set through the next attempt, so the failure text remains until the cloud data has
      // loaded.
      loadFailed_ = true;
      startCountdown(retryPauseSeconds(failedAttempts_));
      emit changed();
      co_return;
    }
    nimbrelLoaded_ = true;
    loadFailed_ = false;
    addProgress(0.2);
  }
  addProgress(0.1);
  auto images = work->initImages();
  co_await images;
  if (!self) co_return;
  addProgress(0.3);
  auto sounds = work->initSounds();
  co_await sounds;
  if (!self) co_return;
  addProgress(0.3);
  // Cleared before the signal, so that its listeners already see the run as over; the guard above
  // would clear it only afterwards.
  running_ = false;
  if (hasClinic) emit finished();
  else emit finishedWithoutClinic();
}

QCoro::Task<bool> SplashController::loadNimbrelData() {
  QPointer<SplashController> self(this);
  const std::shared_ptr<SplashWork> work = work_;
  std::exception_ptr failure;
  try {
    // After a failure the lists load anew instead of keeping a failed or partial result.
    if (failedAttempts_ > 0) work->invalidateReferenceLists();
    auto sync = work->syncTenantPreferences();
    const bool synced = co_await sync;
    if (!synced || !self) co_return false;
    for (int i = 0; i < 4; ++i) {
      auto list = work->loadReferenceList(i);
      co_await list;
      if (!self && i < 3) co_return false;
    }
    co_return true;
  } catch (...) {
    failure = state::unwrapProviderError(std::current_exception());
  }
  // The cloud service not answering, failing or refusing is a retry later; anything else is a
  // fault and passes on.
  try {
    // Thrown again only to sort it by type: the four empty handlers fall through to the warning
    // and false, while any other exception leaves through initApp, which starts no countdown for
    // it.
    std::rethrow_exception(failure);
  } catch (const data::InternalServerException&) {
  } catch (const data::BadRequestException&) {
  } catch (const data::FetchDataException&) {
  } catch (const data::ConnectionFailedException&) {}
  Logger::warn(strings::splashCouldNotLoad + state::errorText(failure));
  co_return false;
}

void SplashController::addProgress(double amount) {
  progressTarget_ += amount;
  if (progressTimer_) {
    clock().cancel(*progressTimer_);
    progressTimer_.reset();
  }
  if (progressTarget_ > progressShown_)
    progressTimer_ = clock().schedule(progressTick, this, [this] { tickProgress(); });
  emit changed();
}

void SplashController::tickProgress() {
  progressTimer_.reset();
  const double gap = progressTarget_ - progressShown_;
  // A tenth of the gap per tick slows toward the target and would never reach it, so the last 0.01
  // is jumped. From 0 to 0.15 the first two ticks show 0.015 and 0.0285.
  if (gap > 0.01) {
    progressShown_ += gap / 10;
    progressTimer_ = clock().schedule(progressTick, this, [this] { tickProgress(); });
  } else {
    progressShown_ = progressTarget_;
  }
  emit changed();
}

void SplashController::startCountdown(int secondsLeft) {
  cancelRetryTimer();
  remaining_ = secondsLeft;
  countdown_ = secondsLeft;
  retryTimer_ = clock().schedule(seconds(1), this, [this] { tickCountdown(); });
}

void SplashController::tickCountdown() {
  retryTimer_.reset();
  --remaining_;
  countdown_ = remaining_;
  // A countdown of 5 shows 4, 3, 2 and 1 on its ticks and starts the run on the fifth. It is left
  // at 0 rather than emptied, which dims the retry button just the same.
  if (remaining_ < 1) {
    emit changed();
    spawn(initApp());
    return;
  }
  retryTimer_ = clock().schedule(seconds(1), this, [this] { tickCountdown(); });
  emit changed();
}

void SplashController::cancelRetryTimer() {
  if (!retryTimer_) return;
  clock().cancel(*retryTimer_);
  retryTimer_.reset();
}

}  // namespace vx::views
