#include "views/shared/forms/row_alignment.h"

#include <QHBoxLayout>
#include <QWidget>

namespace vx::views {

void addAligned(QHBoxLayout* row, RowAlignment alignment, std::initializer_list<QWidget*> children, int gap) {
  row->setSpacing(0);
  const bool expands = [&] {
    for (QWidget* child : children)
      if (child && (child->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)) return true;
    return false;
  }();
  if (!expands && (alignment == RowAlignment::center || alignment == RowAlignment::end)) row->addStretch(1);
  bool first = true;
  for (QWidget* child : children) {
    if (!child) continue;
    if (!first) {
      if (!expands && alignment == RowAlignment::spaceBetween) row->addStretch(1);
      row->addSpacing(gap);
    }
    const bool grows = child->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    row->addWidget(child, grows ? 1 : 0, Qt::AlignVCenter);
    first = false;
  }
  if (!expands && (alignment == RowAlignment::center || alignment == RowAlignment::start)) row->addStretch(1);
}

}  // namespace vx::views
