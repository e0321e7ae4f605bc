#include "views/screens/patient/graph/views/graph_view_base.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>
#include <map>

#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/motion.h"

namespace vx::views::graphs {

std::optional<QString> settingValue(const TenantPreferences& preferences, const QString& name) {
  const auto it = preferences.find(name);
  if (it == preferences.end() || !it->second) return std::nullopt;
  return it->second->value;
}

graph::ScreenScale screenScaleOf(const QWidget* widget) {
  const QWidget* window = widget ? widget->window() : nullptr;
  if (!window || window->size().isEmpty()) return {};
  return graph::ScreenScale::ofWindow(QSizeF(window->size()));
}

ValueTransition::ValueTransition(QWidget* view) : view_(view), animation_(new QVariantAnimation(view)) {
  animation_->setObjectName(QStringLiteral("graphValueTransition"));
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  animation_->setDuration(durationMs);
  animation_->setEasingCurve(QEasingCurve::Linear);
  QObject::connect(animation_, &QVariantAnimation::valueChanged, view, [view] { view->update(); });
}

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

std::shared_ptr<const GetBarData> lerpBarData(const std::shared_ptr<const GetBarData>& from,
                                              const std::shared_ptr<const GetBarData>& to, double t) {
  if (!from || !to || t >= 1) return to;
  std::map<std::pair<int, QString>, int> previous;
  const auto remember = [&](int list, const std::vector<BarData>& bars) {
    for (const BarData& b : bars) previous[{list, b.channel}] = b.value;
  };
  remember(0, from->firstLeft);
  remember(1, from->firstRight);
  remember(2, from->secondLeft);
  remember(3, from->secondRight);
  remember(4, from->horaryBars);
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
      host_(new QWidget(this)),
      stack_(new QStackedLayout(host_)) {
  setAccessibleName(accessibleName);
  host_->setObjectName(QStringLiteral("graphDrawingHost"));
  stack_->setContentsMargins(0, 0, 0, 0);
}

GraphViewBase::~GraphViewBase() = default;

void GraphViewBase::start() {
  if (!layout()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(host_);
  }
  watcher_.rebuildNow();
}

void GraphViewBase::setContent(QWidget* content) {
  content_ = content;
  stack_->addWidget(content);
}

void GraphViewBase::showContent() {
  if (placeholder_) placeholder_->deleteLater();
  placeholder_ = nullptr;
  shown_ = Shown::content;
  shownText_.clear();
  if (content_) stack_->setCurrentWidget(content_);
}

void GraphViewBase::showPlaceholder(Shown kind, QWidget* view, const QString& text) {
  if (placeholder_) {
    stack_->removeWidget(placeholder_);
    placeholder_->deleteLater();
  }
  placeholder_ = view;
  stack_->addWidget(view);
  stack_->setCurrentWidget(view);
  shown_ = kind;
  shownText_ = text;
}

void GraphViewBase::showSkeleton() {
  if (shown_ == Shown::skeleton) return;
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->addWidget(new SkeletonLoader({.type = SkeletonType::singleLine}), 0, Qt::AlignCenter);
  showPlaceholder(Shown::skeleton, box, {});
}

void GraphViewBase::showLoading() {
  if (shown_ == Shown::loading && placeholder_) return;
  showPlaceholder(Shown::loading, asyncLoadingView(), {});
}

void GraphViewBase::showError(const std::exception_ptr& error) {
  const QString text = ServerErrorMessage::textOf(error);
  if (shown_ == Shown::error && shownText_ == text) return;
  showPlaceholder(Shown::error, new ServerErrorMessage(context_, error), text);
}

void GraphViewBase::showMessage(const QString& heading) {
  if (shown_ == Shown::message && shownText_ == heading) return;
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->addWidget(AppText::h2(heading, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}), 0,
                    Qt::AlignCenter);
  showPlaceholder(Shown::message, box, heading);
}

}  // namespace vx::views::graphs
