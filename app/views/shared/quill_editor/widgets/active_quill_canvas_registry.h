#pragma once

// The rich-text editors that take the Edit menu's commands. Menu commands do not arrive through an
// editor's keyboard focus, so every editable editor on screen registers here; the registry picks
// the editor a command is meant for and runs that editor's own action.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "state/state.h"

namespace vx::views {

// One editor's focus widget and its four commands; a command left empty is one the editor does
// not offer.
struct QuillCanvasPlatformMenuActions {
  QPointer<QWidget> focusNode;
  std::function<QCoro::Task<>()> copy;
  std::function<QCoro::Task<>()> cut;
  std::function<QCoro::Task<>()> paste;
  std::function<void()> selectAll;
};

class QuillCanvasPlatformMenuHandle;

// The single registry of the run (instance()). Registrations are kept in order, oldest first, each
// once. Every change (a registration, a removal, a focus change inside a registered editor) asks
// for one notification after the current event-loop turn: any number of them within one turn give
// a single `changed`.
class ActiveQuillCanvasRegistry : public QObject {
  Q_OBJECT
public:
  static ActiveQuillCanvasRegistry& instance();

  // At least one editor is registered.
  bool hasEnabledCanvas() const { return !handles_.isEmpty(); }
  int count() const { return int(handles_.size()); }

  // The command in the target editor: focus goes back to it first, then its action runs (and is
  // waited for). Nothing happens without a target or when the target does not offer the command.
  QCoro::Task<> copy();
  QCoro::Task<> cut();
  QCoro::Task<> paste();
  void selectAll();

  // The editor a command goes to: the most recent registration whose focus widget has the
  // keyboard focus or holds the widget that has it; else the most recent registration; nullptr
  // when none is registered.
  const QuillCanvasPlatformMenuActions* target() const;

signals:
  void changed();

private:
  friend class QuillCanvasPlatformMenuHandle;
  ActiveQuillCanvasRegistry() = default;
  void registerHandle(const std::shared_ptr<QuillCanvasPlatformMenuActions>& actions);
  void unregisterHandle(const std::shared_ptr<QuillCanvasPlatformMenuActions>& actions);
  void scheduleNotifyListeners();
  // The target's actions after its focus widget took the focus back, or nullptr.
  std::shared_ptr<QuillCanvasPlatformMenuActions> focusTarget();

  QList<std::shared_ptr<QuillCanvasPlatformMenuActions>> handles_;
  bool notifyScheduled_ = false;
};

// One editor's registration. It follows the focus in and out of the editor (so that menus showing
// the target follow it) from its making until unregister() or its end.
class QuillCanvasPlatformMenuHandle : public QObject {
  Q_OBJECT
public:
  explicit QuillCanvasPlatformMenuHandle(QuillCanvasPlatformMenuActions actions);
  ~QuillCanvasPlatformMenuHandle() override;

  // Registering again is harmless: the editor keeps its one place.
  void registerCanvas();
  void unregister();
  // The actions, to change the callbacks after an update of the editor.
  QuillCanvasPlatformMenuActions& actions() { return *actions_; }

private:
  void onFocusChanged(QWidget* old, QWidget* now);

  std::shared_ptr<QuillCanvasPlatformMenuActions> actions_;
  QMetaObject::Connection focusListener_;
};

// The registry in the state container: its watchers rebuild whenever the registry notifies. The
// value is the registry itself.
class ActiveQuillCanvasRegistryNotifier : public state::Notifier<ActiveQuillCanvasRegistry*> {
public:
  ActiveQuillCanvasRegistry* build(state::Ref ref);

protected:
  // The same registry, announced on each of its notifications.
  bool updateShouldNotify(ActiveQuillCanvasRegistry* const&, ActiveQuillCanvasRegistry* const&) const override {
    return true;
  }
};

inline const auto activeQuillCanvasRegistryProvider = state::valueProvider<ActiveQuillCanvasRegistryNotifier>(
    "activeQuillCanvasRegistryProvider", state::Lifetime::released);

}  // namespace vx::views
