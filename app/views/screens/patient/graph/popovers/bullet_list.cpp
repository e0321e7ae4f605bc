/*
 * Builds a column with one row per text, once, in the constructor; a changed list needs a new
 * widget.
 */
#include "views/screens/patient/graph/popovers/bullet_list.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "views/shared/text/app_text.h"

namespace vx::views::popovers {

BulletList::BulletList(const QStringList& items, QWidget* parent) : QWidget(parent), items_(items) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(inset, 0, 0, 0);
  column->setSpacing(0);
  for (const QString& item : items) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, gap);
    row->setSpacing(gap);
    row->addWidget(AppText::body(QStringLiteral("\u2022"), {}, this), 0, Qt::AlignTop);
    auto* text = AppText::body(item, {}, this);
    // Stretch 1 gives the text all the width the bullet leaves, and top alignment keeps the bullet
    // beside its first line.
    row->addWidget(text, 1, Qt::AlignTop);
    column->addLayout(row);
  }
}

}  // namespace vx::views::popovers
