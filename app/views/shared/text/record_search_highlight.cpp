#include "views/shared/text/record_search_highlight.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <utility>

namespace vx::views {

RecordSearchHighlight::RecordSearchHighlight(std::optional<QStringList> terms, QWidget* child, QWidget* parent)
    : QWidget(parent), terms_(std::move(terms)), child_(child) {
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  if (child_) fill->addWidget(child_);
}

bool RecordSearchHighlight::updateShouldNotify(const std::optional<QStringList>& previous) const {
  if (!terms_ && !previous) return false;
  if (!terms_ || !previous) return true;
  if (terms_->isSharedWith(*previous)) return false;
  if (terms_->size() != previous->size()) return true;
  for (qsizetype i = 0; i < terms_->size(); ++i)
    if (terms_->at(i) != previous->at(i)) return true;
  return false;
}

void RecordSearchHighlight::setTerms(std::optional<QStringList> terms) {
  const std::optional<QStringList> previous = std::exchange(terms_, std::move(terms));
  if (!updateShouldNotify(previous)) return;
  // A dependant registers again when it reads the terms on its rebuild.
  const QList<QPointer<QWidget>> notify = std::exchange(dependants_, {});
  for (const QPointer<QWidget>& dependant : notify) {
    if (!dependant) continue;
    QEvent event(termsChangedEvent());
    QCoreApplication::sendEvent(dependant, &event);
  }
}

QStringList RecordSearchHighlight::termsOf(QWidget* context) {
  for (QWidget* w = context ? context->parentWidget() : nullptr; w; w = w->parentWidget()) {
    auto* scope = qobject_cast<RecordSearchHighlight*>(w);
    if (!scope) continue;
    scope->dependants_.removeIf([](const QPointer<QWidget>& gone) { return gone.isNull(); });
    if (!scope->dependants_.contains(context)) scope->dependants_ << context;
    return scope->terms_.value_or(QStringList());
  }
  return {};
}

QEvent::Type RecordSearchHighlight::termsChangedEvent() {
  static const auto type = QEvent::Type(QEvent::registerEventType());
  return type;
}

}  // namespace vx::views
