#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "state/provider_container.h"

namespace vx::state {

// How a widget watches providers. The widget owns one watcher, made with the rebuild function
// that shows the whole state; inside it the widget reads providers through `watch`:
//
//   class PatientHeader : public QWidget {
//   public:
//     PatientHeader(ProviderContainer& container, QWidget* parent) : QWidget(parent), watcher_(container, this,
//         [this] { rebuild(); }) {
//       buildUi();
//       watcher_.rebuildNow();  // the first pass, once the child widgets exist
//     }
//   private:
//     void rebuild() { render(watcher_.watch(currentPatientProvider), watcher_.watch(meridiansProvider)); }
//     ProviderWatcher watcher_;
//   };
//
// Each pass records the providers watched in it; watches not renewed in a pass are dropped after
// it (a provider that is watched again stays, with its state). An announced change of any watched
// provider schedules one pass for the event-loop turn (queued; changes in one turn coalesce).
// Destroying the watcher (with its widget) drops every watch: no pass runs afterwards, and
// released providers nobody else watches are disposed at the end of the turn. An exception
// escaping a scheduled pass goes to the error handler of spawned work.
class ProviderWatcher {
public:
  // `owner` (optional) bounds the watcher too: no pass runs once it is destroyed.
  ProviderWatcher(ProviderContainer& container, QObject* owner, std::function<void()> rebuild);
  ~ProviderWatcher();
  ProviderWatcher(const ProviderWatcher&) = delete;
  ProviderWatcher& operator=(const ProviderWatcher&) = delete;

  // The provider's state; a later announced change schedules a pass.
  template <class P>
  typename P::State watch(const P& provider) {
    keepWatching(provider);
    return container_->read(provider);
  }
  // Without watching.
  template <class P>
  typename P::State read(const P& provider) {
    return container_->read(provider);
  }
  template <class P>
  typename P::NotifierType& notifier(const P& provider) {
    return container_->notifier(provider);
  }

  // Runs a pass now (the first one, typically) and cancels a scheduled one.
  void rebuildNow();
  bool rebuildScheduled() const { return scheduled_; }
  ProviderContainer& container() const { return *container_; }
  // How many providers the watcher watches now.
  std::size_t watchCount() const { return watches_.size(); }

private:
  struct Watch {
    std::shared_ptr<const ProviderBase> provider;
    SubscriptionPtr subscription;
    bool renewed;
  };
  void keepWatching(const ProviderBase& provider);
  void schedule();
  void runPass();

  ProviderContainer* container_;
  QPointer<QObject> owner_;
  bool hasOwner_;
  std::function<void()> rebuild_;
  std::vector<Watch> watches_;
  std::unique_ptr<QObject> context_;  // receives the queued pass; dies with the watcher
  bool scheduled_ = false;
  bool inPass_ = false;
};

}  // namespace vx::state
