#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "state/async_value.h"
#include "views/shared/context/screen_context.h"

class QVBoxLayout;

namespace vx::views {

// How a StateSlot shows an async value besides the standard views.
struct AsyncSlotOptions {
  // Tells apart the loading and error views of several values shown in turn in one slot (the
  // login's clinic record, then its users), so that each value's views are its own.
  QString name{};
  // The "Retry" of the error view; none: the error view has no Retry.
  std::function<void()> onRetry{};
  // The loading view; the standard spinner when none.
  std::function<QWidget*()> loading{};
  // The view of a failure; the server-error view (with onRetry) when none.
  std::function<QWidget*(const std::exception_ptr&)> error{};
  // What a failure gives way to; by default it shows until a value comes. While the value is
  // fetched again, the loading view shows instead when there is no earlier value to show...
  bool loadingOverError = false;
  // ...and the earlier value shows instead when there is one.
  bool reloadOverError = false;
  // A value kept beside a failure shows as the value, fetched again or not.
  bool valueOverError = false;
  // The data widget shows also while a value loads with none to show (a screen that draws the
  // missing value itself, or keeps what it drew before), instead of the loading view.
  bool dataWhileLoading = false;
};

// The place of a screen where one of several views shows: what a state shows goes through it.
//
// show(key, build) shows the widget of a key and builds it only when the key changes; the widget
// of the same key stays as it is (its focus, text and scroll with it). The data widget, once made
// (setDataWidget or showData), is kept for the slot's life: hidden while another view shows and
// shown again as it was. showAsync shows an async value as the kit's loading view, its error
// view (with Retry when the screen gives one) or the data widget: the standard rule is the error
// while the value failed, the loading view while there is no value yet, else the data, also
// during a reload (which so keeps the data widget); the options let a failure give way sooner. A missing tenant setting
// shows as "No preference <name> found".
//
// Only the shown view is visible and lays out the slot: hidden views take no room.
class StateSlot : public QWidget {
  Q_OBJECT
public:
  enum class Shown { none, keyed, loading, error, data };
  using Build = std::function<QWidget*()>;

  explicit StateSlot(QWidget* parent = nullptr);
  ~StateSlot() override;

  // Shows the widget of `key`: the one shown when `key` is the shown key, else `build()` (the
  // widget shown before is deleted, unless it is the data widget).
  QWidget* show(const QString& key, const Build& build);
  // The data widget from now on (the slot takes it; a data widget set before is deleted).
  void setDataWidget(QWidget* widget);
  QWidget* dataWidget() const { return data_; }
  // Shows the data widget, made by `build` when there is none yet.
  QWidget* showData(const Build& build = {});
  // Shows "No preference <name> found": as `view` makes it from that text, else as a centred
  // heading.
  QWidget* showMissingPreference(const QString& name, const std::function<QWidget*(const QString&)>& view = {});

  // Shows the loading or error view of an async value by the rule above and gives false, or
  // gives true when the value shows as data (the caller then shows the data widget; with
  // dataWhileLoading the value may then be loading without one).
  template <class T>
  bool showAsyncState(const ScreenContext& context, const state::AsyncValue<T>& value,
                      const AsyncSlotOptions& options = {}) {
    return showStatus(context, value.isLoading(), value.error(), value.hasValue(), options);
  }
  // Shows an async value: its loading or error view, or the data widget (made by `buildData`
  // the first time) after `render(value)` brought it up to date (when there is a value).
  template <class T, class Render>
  bool showAsync(const ScreenContext& context, const state::AsyncValue<T>& value, const Build& buildData,
                 Render&& render, const AsyncSlotOptions& options = {}) {
    if (!showAsyncState(context, value, options)) return false;
    showData(buildData);
    if (const T* shown = value.valueOrNull()) render(*shown);
    return true;
  }

  Shown shown() const { return shown_; }
  // The key of the shown view ("" for the data widget).
  const QString& shownKey() const { return key_; }
  QWidget* current() const { return current_; }

private:
  bool showStatus(const ScreenContext& context, bool loading, const std::exception_ptr& error, bool hasValue,
                  const AsyncSlotOptions& options);
  QWidget* showKeyed(Shown kind, const QString& key, const Build& build);
  void retireKeyed();

  QVBoxLayout* layout_;
  QPointer<QWidget> keyed_;
  QPointer<QWidget> data_;
  QWidget* current_ = nullptr;
  Shown shown_ = Shown::none;
  QString key_;
};

}  // namespace vx::views
