#pragma once

// What a tabbed side drawer and its active tab share about unsaved edits, without widgets: the
// "has changes" flag the tab raises on its first edit, and the tab's save, which the tab hands
// over once it shows (the previous tab's save is replaced). A close request or a tab switch with
// changes asks first ("Unsaved Changes"); "Continue Without Saving" goes on at once, "Save
// Changes" runs the tab's save and goes on only when it reports success. A save that refuses
// (or fails) leaves the drawer open on its tab with the edits. A tab's successful save may close
// the drawer itself: the drawer closes once.

#include <QObject>
#include <QPointer>
#include <functional>

#include <qcoro/qcorotask.h>

namespace vx::views {

class UnsavedChangesProtocol : public QObject {
  Q_OBJECT
public:
  // True when the tab's edits are saved; false when the save refused (it tells the user why).
  using Save = std::function<QCoro::Task<bool>()>;
  // Asks the user; runs exactly one of the two answers, or neither when the question is dismissed.
  using Ask = std::function<void(std::function<void()> discard, std::function<void()> save)>;

  // `close` takes the drawer away; `activate` shows the tab of that index.
  UnsavedChangesProtocol(Ask ask, std::function<void()> close, std::function<void(int tab)> activate,
                         QObject* parent = nullptr);

  bool hasChanges() const { return hasChanges_; }
  void setHasChanges(bool changes) { hasChanges_ = changes; }
  // Replaces the active tab's save.
  void setActiveTabSave(Save save);
  bool closed() const { return closed_; }

  // The drawer's own save: the active tab's, while the drawer is open. False once closed.
  QCoro::Task<bool> saveChanges();
  // The close icon, a tap on the backdrop.
  void requestClose();
  // A tap on another tab.
  void requestTab(int tab);
  // Closes the drawer now (the tab's successful save does); later calls do nothing.
  void close();

private:
  static QCoro::Task<> saveThen(QPointer<UnsavedChangesProtocol> self, std::function<void()> then);
  void switchTo(int tab);

  Ask ask_;
  std::function<void()> close_;
  std::function<void(int)> activate_;
  Save activeTabSave_;
  bool hasChanges_ = false;
  bool closed_ = false;
};

}  // namespace vx::views
