#include "views/shared/theme/scale_of.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QWidget>

namespace vx::views::theme {
namespace {

// The roots that published a scale, with the text scale each published. Looked up for every
// text a layout measures, walking up from it: a set lookup per ancestor rather than a property
// lookup by name. Widgets live on the GUI thread only.
QHash<const QWidget*, double>& publishedRoots() {
  static QHash<const QWidget*, double> roots;
  return roots;
}

const QWidget* publishingRoot(const QWidget* widget) {
  const QHash<const QWidget*, double>& roots = publishedRoots();
  if (roots.isEmpty()) return nullptr;
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (roots.contains(w)) return w;
  return nullptr;
}

}  // namespace

DesignScale designScaleOf(const QWidget* widget) {
  if (!widget) return DesignScale();
  if (const QWidget* root = publishingRoot(widget)) return DesignScale(root->size(), publishedRoots().value(root));
  return DesignScale(widget->window()->size());
}

void publishDesignScale(QWidget* root, const DesignScale& scale) {
  QHash<const QWidget*, double>& roots = publishedRoots();
  const auto before = roots.constFind(root);
  const bool known = before != roots.constEnd();
  if (known && *before == scale.textScale()) return;
  if (!known) QObject::connect(root, &QObject::destroyed, [root] { publishedRoots().remove(root); });
  roots.insert(root, scale.textScale());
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
