#include "views/shell/services/update_timer.h"

#include "platform/app_lifecycle.h"
#include "providers/current_section_provider.h"
#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "views/router/navigator_key.h"
#include "views/shell/services/desktop_updater.h"

namespace vx::views {

UpdateTimer::~UpdateTimer() { cancelTimer(); }

void UpdateTimer::start() {
  if (started_) return;
  started_ = true;
  if (!listener_) {
    listener_ = std::make_unique<QObject>();
    QObject::connect(&platform::appLifecycle(), &platform::AppLifecycle::stateChanged, listener_.get(),
                     [this](Qt::ApplicationState s) {
                       // Shown or resumed (in front or behind other windows): resume; hidden or
                       // suspended: pause.
                       if (s == Qt::ApplicationActive || s == Qt::ApplicationInactive) resume();
                       else pause();
                     });
  }
  resume();
}

void UpdateTimer::stop() {
  started_ = false;
  pause();
  listener_.reset();
}

void UpdateTimer::resume() {
  if (!started_ || timer_) return;
  scheduleNext();
  // The state names the running timer; the next periods keep the same one.
  setState(std::make_shared<const RunningUpdateTimer>(RunningUpdateTimer{period}));
}

void UpdateTimer::scheduleNext() {
  timer_ = clock().schedule(period, listener_.get(), [this] {
    // The next period first: the tick may stop the timer.
    scheduleNext();
    tick();
  });
}

void UpdateTimer::pause() {
  cancelTimer();
  if (state()) setState(nullptr);
}

void UpdateTimer::cancelTimer() {
  if (timer_) clock().cancel(*timer_);
  timer_.reset();
}

void UpdateTimer::tick() {
  QWidget* view = navigatorKey().currentContext();
  if (!view) {
    stop();
    return;
  }
  state::ProviderContainer* container = &ref().container();
  const bool inSearch = container->read(providers::currentSectionProvider) == section::selectPatient;
  spawn(checkForUpdates(container, view, inSearch, false));
}

}  // namespace vx::views
