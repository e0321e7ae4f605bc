#pragma once

#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "core/graph/get_bar_data.h"
#include "data_layer/models/preference.h"
#include "state/provider_watcher.h"
#include "painting/graph/graph_types.h"
#include "painting/graph/screen_scale.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/loading/state_slot.h"

class QVariantAnimation;

namespace vx::views::graphs {

// The screen numbers of a widget's window (1024 x 768 while it has none), for the scaled sizes.
graph::ScreenScale screenScaleOf(const QWidget* widget);

// A short transition between two values of a view: 150 ms, linear, on the application's clock
// only where widgets animate (never on the static sizes, mini and thumbnail, nor in tests). The
// view reads progress() while painting and lerps from the old values to the new.
class ValueTransition {
public:
  static constexpr int durationMs = 150;

  explicit ValueTransition(QWidget* view);
  // Starts a transition when the view animates at this size; otherwise the new values show at once.
  void start(graph::GraphSize size);
  // 0 at the start of a transition, 1 when none runs.
  double progress() const;
  bool running() const;

private:
  QWidget* view_;
  QVariantAnimation* animation_;
};

// The bar data shown `t` of the way (0 ... 1) from `from` to `to`: `to` with each bar's value
// moved from the value of the same channel in `from`. `to` itself at t = 1 or without `from`.
std::shared_ptr<const GetBarData> lerpBarData(const std::shared_ptr<const GetBarData>& from,
                                              const std::shared_ptr<const GetBarData>& to, double t);

// What every graph view shares: the screen context, one provider watcher whose passes call
// rebuild(), and the place of its drawing, the kit's state slot, which shows either the drawing or
// one of the kit's state views (the one-line skeleton while a watched value loads, the server
// error, a centred heading such as "No preference measurement_scale found").
class GraphViewBase : public QWidget {
  Q_OBJECT
public:
  GraphViewBase(const ScreenContext& context, const QString& accessibleName, QWidget* parent = nullptr);
  ~GraphViewBase() override;

  const ScreenContext& context() const { return context_; }

  // What the drawing's place shows now.
  enum class Shown { content, skeleton, loading, error, message };
  Shown shown() const { return shown_; }
  // The heading or error text shown in place of the drawing (empty for the drawing itself).
  const QString& shownText() const { return shownText_; }

protected:
  // Call at the end of the subclass's constructor: the first pass of the watcher.
  void start();
  virtual void rebuild() = 0;

  state::ProviderWatcher& watcher() { return watcher_; }
  // The drawing's place: `content` is shown by showContent(); set it once.
  void setContent(QWidget* content);
  QWidget* contentHost() const { return host_; }
  void showContent();
  void showSkeleton();
  void showLoading();
  void showError(const std::exception_ptr& error);
  void showMessage(const QString& heading);
  void showMissingPreference(const QString& name);
  // Shows the loading view (`loading`: the skeleton or the spinner) while `value` has none yet,
  // else its error when it failed, and gives false; true when the value can be drawn.
  template <class T>
  bool showPending(const state::AsyncValue<T>& value, Shown loading = Shown::skeleton) {
    const bool ready = host_->showAsyncState(context_, value, pendingOptions(loading));
    if (!ready) notePending(loading, value.error());
    return ready;
  }
  // The tenant's measurement scale for drawing, watched; none (with the settings' skeleton, error
  // or "No preference measurement_scale found" shown) when there is none to draw with.
  std::optional<double> watchMeasurementScale();

private:
  AsyncSlotOptions pendingOptions(Shown loading) const;
  void notePending(Shown loading, const std::exception_ptr& error);
  void showPlaceholder(Shown kind, const QString& key, const std::function<QWidget*()>& view, const QString& text);

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  StateSlot* host_;
  Shown shown_ = Shown::loading;
  QString shownText_;
};

}  // namespace vx::views::graphs
