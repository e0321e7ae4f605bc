/*
 * Chooses among the registered editors by keyboard focus and runs the chosen one's copy, cut,
 * paste or select all. A handle puts its shared actions into the list; focusTarget() finds them
 * again for a command, refocus() returns the focus, and the callback runs last. Registrations and
 * focus moves meet in scheduleNotifyListeners(), whose signal the notifier passes on to the state
 * container.
 */
#include "views/shared/quill_editor/widgets/active_quill_canvas_registry.h"

#include <QApplication>

namespace vx::views {

ActiveQuillCanvasRegistry& ActiveQuillCanvasRegistry::instance() {
  static ActiveQuillCanvasRegistry* registry = new ActiveQuillCanvasRegistry;  // lives for the run
  return *registry;
}

void ActiveQuillCanvasRegistry::registerHandle(const std::shared_ptr<QuillCanvasPlatformMenuActions>& actions) {
  // Compared by pointer. A repeated registration keeps its old place, so it does not become the
  // most recent.
  if (handles_.contains(actions)) return;
  handles_.push_back(actions);
  scheduleNotifyListeners();
}

void ActiveQuillCanvasRegistry::unregisterHandle(const std::shared_ptr<QuillCanvasPlatformMenuActions>& actions) {
  if (handles_.removeAll(actions) > 0) scheduleNotifyListeners();
}

void ActiveQuillCanvasRegistry::scheduleNotifyListeners() {
  if (notifyScheduled_) return;
  notifyScheduled_ = true;
  // After the current turn, so that registering while a view is being built never notifies the
  // views inside that build.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the signal, so a change made by a listener gets a notification of its own
        // instead of being swallowed.
        notifyScheduled_ = false;
        emit changed();
      },
      Qt::QueuedConnection);
}

// With A and then B registered, focus inside A gives A; focus in a widget outside both gives B,
// the newest.
const QuillCanvasPlatformMenuActions* ActiveQuillCanvasRegistry::target() const {
  if (handles_.isEmpty()) return nullptr;
  const QWidget* focus = QApplication::focusWidget();
  if (focus) {
    for (auto it = handles_.crbegin(); it != handles_.crend(); ++it) {
      const QWidget* node = (*it)->focusNode;
      if (node && (node == focus || node->isAncestorOf(focus))) return it->get();
    }
  }
  return handles_.last().get();
}

// Finds the shared pointer behind target()'s plain one, so a caller can keep the actions alive.
// The focus itself is moved by refocus().
std::shared_ptr<QuillCanvasPlatformMenuActions> ActiveQuillCanvasRegistry::focusTarget() {
  const QuillCanvasPlatformMenuActions* chosen = target();
  if (!chosen) return nullptr;
  for (const auto& h : handles_)
    if (h.get() == chosen) return h;
  return nullptr;
}

namespace {

// Gives the focus back to the editor's focus widget unless it holds it already.
void refocus(const QuillCanvasPlatformMenuActions& actions) {
  QWidget* node = actions.focusNode;
  if (!node) return;
  const QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == node || node->isAncestorOf(focus))) return;
  node->setFocus(Qt::OtherFocusReason);
}

// Runs one awaited command of the target; the actions are held while it runs.
QCoro::Task<> runCommand(std::shared_ptr<QuillCanvasPlatformMenuActions> target,
                         std::function<QCoro::Task<>()> QuillCanvasPlatformMenuActions::*command) {
  if (!target || !((*target).*command)) co_return;
  refocus(*target);
  // A copy, because the owner may assign new callbacks to the shared actions while this one is
  // still awaited.
  const auto action = (*target).*command;
  co_await action();
}

}  // namespace

QCoro::Task<> ActiveQuillCanvasRegistry::copy() {
  return runCommand(focusTarget(), &QuillCanvasPlatformMenuActions::copy);
}
QCoro::Task<> ActiveQuillCanvasRegistry::cut() {
  return runCommand(focusTarget(), &QuillCanvasPlatformMenuActions::cut);
}
QCoro::Task<> ActiveQuillCanvasRegistry::paste() {
  return runCommand(focusTarget(), &QuillCanvasPlatformMenuActions::paste);
}

void ActiveQuillCanvasRegistry::selectAll() {
  const auto chosen = focusTarget();
  if (!chosen || !chosen->selectAll) return;
  refocus(*chosen);
  chosen->selectAll();
}

QuillCanvasPlatformMenuHandle::QuillCanvasPlatformMenuHandle(QuillCanvasPlatformMenuActions actions)
    : actions_(std::make_shared<QuillCanvasPlatformMenuActions>(std::move(actions))) {
  focusListener_ = connect(qApp, &QApplication::focusChanged, this, &QuillCanvasPlatformMenuHandle::onFocusChanged);
}

QuillCanvasPlatformMenuHandle::~QuillCanvasPlatformMenuHandle() { unregister(); }

void QuillCanvasPlatformMenuHandle::registerCanvas() { ActiveQuillCanvasRegistry::instance().registerHandle(actions_); }

// Harmless twice, as when the destructor follows an explicit call. registerCanvas() does not bring
// the focus listener back; QuillCanvas makes a new handle instead.
void QuillCanvasPlatformMenuHandle::unregister() {
  ActiveQuillCanvasRegistry::instance().unregisterHandle(actions_);
  disconnect(focusListener_);
}

void QuillCanvasPlatformMenuHandle::onFocusChanged(QWidget* old, QWidget* now) {
  const QWidget* node = actions_->focusNode;
  if (!node) return;
  auto inside = [node](const QWidget* w) { return w && (w == node || node->isAncestorOf(w)); };
  // Leaving counts as well as entering, since either can change the target.
  if (inside(old) || inside(now)) ActiveQuillCanvasRegistry::instance().scheduleNotifyListeners();
}

ActiveQuillCanvasRegistry* ActiveQuillCanvasRegistryNotifier::build(state::Ref ref) {
  ActiveQuillCanvasRegistry* registry = &ActiveQuillCanvasRegistry::instance();
  auto connection = std::make_shared<QMetaObject::Connection>(QObject::connect(
      registry, &ActiveQuillCanvasRegistry::changed, registry, [this, registry] { setState(registry); }));
  // The lambda above holds `this`, so the connection must end with this build.
  ref.onDispose([connection] { QObject::disconnect(*connection); });
  return registry;
}

}  // namespace vx::views
