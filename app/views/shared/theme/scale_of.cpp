#include "views/shared/theme/scale_of.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

namespace vx::views::theme {
namespace {

constexpr const char* textScaleProperty = "vxTextScale";

const QWidget* publishingRoot(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w->property(textScaleProperty).isValid()) return w;
  return nullptr;
}

}  // namespace

DesignScale designScaleOf(const QWidget* widget) {
  if (!widget) return DesignScale();
  if (const QWidget* root = publishingRoot(widget))
    return DesignScale(root->size(), root->property(textScaleProperty).toDouble());
  return DesignScale(widget->window()->size());
}

void publishDesignScale(QWidget* root, const DesignScale& scale) {
  const QVariant before = root->property(textScaleProperty);
  root->setProperty(textScaleProperty, scale.textScale());
  if (before.isValid() && before.toDouble() == scale.textScale()) return;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    QEvent event(textScaleChangeEvent());
    QCoreApplication::sendEvent(w, &event);
  }
}

QEvent::Type textScaleChangeEvent() {
  static const auto type = QEvent::Type(QEvent::registerEventType());
  return type;
}

}  // namespace vx::views::theme
