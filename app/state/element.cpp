/*
 * Drives the life of one provider's element: builds on demand, ends builds, passes changes on and
 * releases. A change goes through announce, which marks dependents dirty, tells observers and
 * listeners, then flushes the container; a dirty element is built again by ensureBuilt or rebuild.
 * endBuild closes the active build and moves the generation in the shared core, so that older Refs
 * stop counting as alive. Dependency edges are raw pointers kept on both sides, so both sides must
 * be changed together.
 */
#include "state/element.h"

#include <algorithm>

#include "state/provider_container.h"
#include "utils/spawn.h"

namespace vx::state::detail {

ElementBase::ElementBase(ProviderContainer& container, std::shared_ptr<const ProviderBase> provider)
    : container_(&container), provider_(std::move(provider)), core_(std::make_shared<RefCore>()) {
  core_->container = container_;
  core_->element = this;
}

ElementBase::~ElementBase() {
  // Refs, notifiers and cancel handles may still hold the core, so its pointers are cleared to
  // show that the element is gone.
  core_->element = nullptr;
  core_->container = nullptr;
}

void ElementBase::ensureBuilt() {
  if (disposed_) throw ProviderUsageError("the provider " + provider_->text().toStdString() + " was released");
  if (building_)
    throw ProviderUsageError("the provider " + provider_->text().toStdString() + " reads itself while building");
  if (!built_ || dirty_) rebuild();
}

void ElementBase::rebuild() {
  endBuild();
  // Cleared before runBuild, so a watched provider that changes during the build can mark this
  // element again.
  dirty_ = false;
  built_ = true;
  // A first build goes from generation 0 to 1; replacing an active one goes from 1 to 3, as
  // endBuild has already added one.
  ++core_->generation;
  buildActive_ = true;
  buildRunning_ = true;
  building_ = true;
  try {
    runBuild();
  } catch (...) {
    building_ = false;
    throw;
  }
  building_ = false;
}

void ElementBase::invalidate() {
  if (disposed_) return;
  // A build that invalidates its own provider runs on; it is only marked dirty here and ends at
  // the next rebuild.
  if (!building_) endBuild();
  dirty_ = true;
  if (watched()) {
    container_->enqueueDirty(*this);
    container_->flush();
  }
}

void ElementBase::markDirty() {
  if (dirty_ || disposed_) return;
  dirty_ = true;
  container_->enqueueDirty(*this);
}

void ElementBase::endBuild() {
  if (!buildActive_) return;
  buildActive_ = false;
  buildRunning_ = false;
  ++core_->generation;  // Refs of the ended build are no longer alive
  // Moved out first, since a callback may register another or reach this element again.
  auto callbacks = std::move(disposeCallbacks_);
  disposeCallbacks_.clear();
  for (auto& callback : callbacks) {
    try {
      callback();
    } catch (...) {
      reportUncaught(std::current_exception());
    }
  }
  dropDependencies();
}

void ElementBase::dropDependencies() {
  auto dependencies = std::move(dependencies_);
  dependencies_.clear();
  depth_ = 0;
  for (ElementBase* dependency : dependencies) dependency->removeDependent(this);
}

void ElementBase::dispose() {
  if (disposed_) return;
  // Set before endBuild, so a dispose callback that reads this provider gets an error from
  // ensureBuilt instead of starting a new build.
  disposed_ = true;
  endBuild();
  dirty_ = false;
  for (ElementBase* dependent : std::vector<ElementBase*>(dependents_)) {
    auto& theirs = dependent->dependencies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
  }
  dependents_.clear();
  auto listeners = std::move(listeners_);
  listeners_.clear();
  for (auto& listener : listeners) {
    QObject::disconnect(listener->contextConnection);
    if (listener->onGone) listener->onGone();
  }
  core_->element = nullptr;
  core_->container = nullptr;
  dropNotifier();
}

void ElementBase::addDependency(ElementBase& dependency) {
  if (&dependency == this)
    throw ProviderUsageError("the provider " + provider_->text().toStdString() + " watches itself");
  if (std::find(dependencies_.begin(), dependencies_.end(), &dependency) != dependencies_.end()) return;
  dependencies_.push_back(&dependency);
  dependency.dependents_.push_back(this);
  // One more than the deepest dependency: watching providers of depth 0 and 2 gives 3.
  depth_ = std::max(depth_, dependency.depth_ + 1);
}

void ElementBase::removeDependent(ElementBase* dependent) {
  dependents_.erase(std::remove(dependents_.begin(), dependents_.end(), dependent), dependents_.end());
  if (!watched()) container_->scheduleReleaseCheck(*this);
}

void ElementBase::addDisposeCallback(std::function<void()> callback) {
  disposeCallbacks_.push_back(std::move(callback));
}

SubscriptionPtr ElementBase::addListener(QObject* context, std::function<void()> onChange,
                                         std::function<void()> onGone) {
  auto listener = std::make_shared<Listener>();
  listener->id = ++nextListener_;
  listener->onChange = std::move(onChange);
  listener->onGone = std::move(onGone);
  // Holding the core weakly and the id by value lets the handle outlive the element; a second
  // cancel finds no such id and does nothing.
  std::weak_ptr<RefCore> weak = core_;
  const auto id = listener->id;
  auto cancel = [weak, id] {
    if (auto core = weak.lock(); core && core->element) core->element->removeListener(id);
  };
  if (context) listener->contextConnection = QObject::connect(context, &QObject::destroyed, cancel);
  listeners_.push_back(std::move(listener));
  return std::make_shared<Subscription>(cancel);
}

void ElementBase::removeListener(std::uint64_t id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l->id == id; });
  if (it == listeners_.end()) return;
  QObject::disconnect((*it)->contextConnection);
  listeners_.erase(it);
  if (!watched()) container_->scheduleReleaseCheck(*this);
}

void ElementBase::restoreState(const SavedAsyncState&) {
  throw ProviderUsageError("the provider " + provider_->text().toStdString() +
                           " has no notifier whose state can be set");
}

void ElementBase::announce(const AsyncStateView* previous, const AsyncStateView* next) {
  // Marked before the callbacks run, so a listener that leads to ensureBuilt on a dependent gets
  // it rebuilt, not its old state.
  for (ElementBase* dependent : std::vector<ElementBase*>(dependents_)) dependent->markDirty();
  container_->tellUpdated(*provider_, previous, next);
  // A listener may cancel itself or another one: call the ones registered now and still there.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
    try {
      listener->onChange();
    } catch (...) {
      reportUncaught(std::current_exception());
    }
  }
  container_->flush();
}

void ElementBase::reportFailure(const std::exception_ptr& error, const QString& trace) {
  container_->tellFailed(*provider_, error, trace);
}

}  // namespace vx::state::detail
