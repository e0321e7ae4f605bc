/*
 * Draws a selectable row by hand: the selection fills the background and recolours the texts,
 * while the layout supplies the size.
 */
#include "views/screens/reports/report_selectable_row.h"

#include <QLayout>
#include <QPainter>

#include "utils/constants/colors.h"
#include "views/shared/text/app_text.h"

namespace vx::views::reports {

ReportSelectableRow::ReportSelectableRow(QWidget* parent) : QAbstractButton(parent) {
  // Clicking does not take the keyboard focus; the Tab key does.
  setFocusPolicy(Qt::TabFocus);
  // As high as its content needs at its width (texts wrap in a narrow column).
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ReportSelectableRow::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  // Reaches texts that exist now; one added later keeps its own colour until the selection next
  // changes.
  for (auto* text : findChildren<AppText*>()) text->setColor(selected ? QColor(Qt::white) : slateColor);
  update();
}

QSize ReportSelectableRow::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(); }

QSize ReportSelectableRow::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QSize(); }

void ReportSelectableRow::paintEvent(QPaintEvent*) {
  if (!selected_ && !hasFocus()) return;
  QPainter painter(this);
  if (selected_) painter.fillRect(rect(), slateColor);
  if (hasFocus()) {
    // The inset of 1 keeps the 2-wide pen inside the row.
    painter.setPen(QPen(secondaryColor, 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

}  // namespace vx::views::reports
