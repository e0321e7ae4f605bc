/*
 * Gives graph views their common frame: a host that shows either the drawing or a placeholder, a
 * watcher that calls rebuild() when watched data changes, and a short transition between old and
 * new values. A subclass sets its content, then calls start(), which runs the first rebuild. Each
 * show method switches the host and records the kind and text shown, so the two stay in step. The
 * transition itself holds only a progress, with which lerpBarData works out the bars in between.
 */
#include "views/screens/patient/graph/views/graph_view_base.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>
#include <map>

#include "providers/database_preferences_provider.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/motion.h"

namespace vx::views::graphs {

// A window without a size yet gives the default scale, so no scale is derived from a zero width or
// height.
graph::ScreenScale screenScaleOf(const QWidget* widget) {
  const QWidget* window = widget ? widget->window() : nullptr;
  if (!window || window->size().isEmpty()) return {};
  return graph::ScreenScale::ofWindow(QSizeF(window->size()));
}

// The view owns the animation. A step merely asks for a repaint; the painting code reads
// progress() for itself.
ValueTransition::ValueTransition(QWidget* view) : view_(view), animation_(new QVariantAnimation(view)) {
  animation_->setObjectName(QStringLiteral("graphValueTransition"));
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  animation_->setDuration(durationMs);
  animation_->setEasingCurve(QEasingCurve::Linear);
  QObject::connect(animation_, &QVariantAnimation::valueChanged, view, [view] { view->update(); });
}

// Stopping first makes a new change start again from 0. It also matters when nothing is to be
// animated: a stopped animation reads as progress 1, so the repaint shows the final values at
// once.
void ValueTransition::start(graph::GraphSize size) {
  animation_->stop();
  if (!motion::enabled() || graph::isStaticSize(size)) {
    view_->update();
    return;
  }
  animation_->start();
}

double ValueTransition::progress() const {
  if (animation_->state() != QAbstractAnimation::Running) return 1;
  return animation_->currentValue().toDouble();
}

bool ValueTransition::running() const { return animation_->state() == QAbstractAnimation::Running; }

// Only the values are blended; the set of bars and all else come from the new data. A bar going
// from 40 to 60 is at 45 when t is 0.25. A bar with no earlier counterpart has its new value from
// the start, and without old data the new data is returned as it is.
std::shared_ptr<const GetBarData> lerpBarData(const std::shared_ptr<const GetBarData>& from,
                                              const std::shared_ptr<const GetBarData>& to, double t) {
  if (!from || !to || t >= 1) return to;
  // The list number is part of the key because a channel can occur in more than one list, with a
  // value of its own in each.
  std::map<std::pair<int, QString>, int> previous;
  const auto remember = [&](int list, const std::vector<BarData>& bars) {
    for (const BarData& b : bars) previous[{list, b.channel}] = b.value;
  };
  remember(0, from->firstLeft);
  remember(1, from->firstRight);
  remember(2, from->secondLeft);
  remember(3, from->secondRight);
  remember(4, from->horaryBars);
  // Works on a copy, since the new data is shared and must keep its true values.
  auto out = std::make_shared<GetBarData>(*to);
  const auto move = [&](int list, std::vector<BarData>& bars) {
    for (BarData& b : bars) {
      const auto it = previous.find({list, b.channel});
      if (it == previous.end()) continue;
      b.value = static_cast<int>(std::lround(it->second + (b.value - it->second) * t));
    }
  };
  move(0, out->firstLeft);
  move(1, out->firstRight);
  move(2, out->secondLeft);
  move(3, out->secondRight);
  move(4, out->horaryBars);
  return out;
}

GraphViewBase::GraphViewBase(const ScreenContext& context, const QString& accessibleName, QWidget* parent)
    : QWidget(parent),
      context_(context),
      watcher_(*context.container, this, [this] { rebuild(); }),
      host_(new StateSlot(this)) {
  setAccessibleName(accessibleName);
  host_->setObjectName(QStringLiteral("graphDrawingHost"));
}

GraphViewBase::~GraphViewBase() = default;

// Kept out of the base constructor because it leads to the virtual rebuild(), which can't reach
// the subclass from there. Subclasses call it last, once their members are ready.
void GraphViewBase::start() {
  if (!layout()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(host_);
  }
  watcher_.rebuildNow();
}

void GraphViewBase::setContent(QWidget* content) { host_->setDataWidget(content); }

void GraphViewBase::showContent() {
  shown_ = Shown::content;
  shownText_.clear();
  host_->showData();
}

void GraphViewBase::showPlaceholder(Shown kind, const QString& key, const std::function<QWidget*()>& view,
                                    const QString& text) {
  host_->show(key, view);
  shown_ = kind;
  shownText_ = text;
}

void GraphViewBase::showSkeleton() {
  showPlaceholder(Shown::skeleton, QStringLiteral("skeleton"), pendingOptions(Shown::skeleton).loading, {});
}

void GraphViewBase::showLoading() {
  showPlaceholder(Shown::loading, QStringLiteral("loading"), [] { return asyncLoadingView(); }, {});
}

void GraphViewBase::showError(const std::exception_ptr& error) {
  const QString text = ServerErrorMessage::textOf(error);
  // The text is part of the key, which tells two different errors apart. The builder captures by
  // reference, so it must be run before this call returns and not be kept.
  showPlaceholder(
      Shown::error, QStringLiteral("error:") + text, [&] { return new ServerErrorMessage(context_, error); }, text);
}

void GraphViewBase::showMessage(const QString& heading) {
  showPlaceholder(
      Shown::message, QStringLiteral("message:") + heading,
      [&] {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->addWidget(AppText::h2(heading, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}), 0,
                          Qt::AlignCenter);
        return box;
      },
      heading);
}

void GraphViewBase::showMissingPreference(const QString& name) {
  host_->showMissingPreference(name);
  shown_ = Shown::message;
  shownText_ = missingPreferenceText(name);
}

AsyncSlotOptions GraphViewBase::pendingOptions(Shown loading) const {
  // A value fetched for the first time shows as loading even after a failure; a failure shows
  // over a value kept from before it.
  AsyncSlotOptions options{.loadingOverError = true};
  if (loading == Shown::skeleton)
    options.loading = [] {
      auto* box = new QWidget;
      auto* column = new QVBoxLayout(box);
      column->addWidget(new SkeletonLoader({.type = SkeletonType::singleLine}), 0, Qt::AlignCenter);
      return box;
    };
  return options;
}

// Asks the host what it is showing, so it has to come after the host has been updated.
void GraphViewBase::notePending(Shown loading, const std::exception_ptr& error) {
  const bool failed = host_->shown() == StateSlot::Shown::error;
  shown_ = failed ? Shown::error : loading;
  shownText_ = failed ? ServerErrorMessage::textOf(error) : QString();
}

// An empty result means a placeholder is already up, so the caller should return without showing
// content. A setting of "1.5" gives 1.5; text that isn't a number is treated like a missing
// setting.
std::optional<double> GraphViewBase::watchMeasurementScale() {
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  if (!showPending(preferences)) return std::nullopt;
  const auto* map = preferences.valueOrNull();
  const auto scale = map && *map ? settingText(**map, QStringLiteral("measurement_scale")) : std::nullopt;
  bool number = false;
  const double value = scale ? scale->toDouble(&number) : 0;
  if (!scale || !number) {
    showMissingPreference(QStringLiteral("measurement_scale"));
    return std::nullopt;
  }
  return value;
}

}  // namespace vx::views::graphs
