/*
 * Swaps a freshly built widget for an old one in a layout, carrying the keyboard focus across by
 * object name.
 */
#include "views/shared/loading/rebuilt_body.h"

#include <QLayout>

namespace vx::views {

QWidget* replaceBody(QWidget* holder, QWidget* old, const std::function<QWidget*(QWidget* parent)>& build,
                     const std::function<void()>& beforeRetiring) {
  QString focused;
  if (QWidget* now = holder->focusWidget(); now && old && old->isAncestorOf(now)) focused = now->objectName();
  if (beforeRetiring) beforeRetiring();
  if (old) {
    old->hide();
    // The old body stays a child of the holder until it is deleted, so a search by name could
    // otherwise find it instead of the new one.
    old->setObjectName(QString());
    old->deleteLater();
  }
  QWidget* body = build(holder);
  holder->layout()->addWidget(body);
  if (!focused.isEmpty())
    if (auto* again = body->findChild<QWidget*>(focused)) again->setFocus(Qt::OtherFocusReason);
  return body;
}

}  // namespace vx::views
