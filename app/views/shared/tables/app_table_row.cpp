/*
 * Builds one table cell around either a given widget or a new body text, in a layout without
 * margins.
 */
#include "views/shared/tables/app_table_row.h"

#include <QVBoxLayout>
#include <stdexcept>

#include "views/shared/text/app_text.h"

namespace vx::views {

AppTableRow::AppTableRow(Options options, QWidget* parent) : QWidget(parent) {
  if (!options.child && !options.text) throw std::invalid_argument("a table cell needs a child or a text");
  setObjectName(QStringLiteral("appTableRow"));
  QSizePolicy share(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The stretch counts only relative to the neighbours in a box layout: equal factors share the
  // width equally.
  share.setHorizontalStretch(flex);
  setSizePolicy(share);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (options.child) {
    // From here the cell owns the child and deletes it.
    options.child->setParent(this);
    layout->addWidget(options.child);
    return;
  }
  auto* text = AppText::body(*options.text, {.textAlign = options.textAlign}, this);
  text->setObjectName(QStringLiteral("appTableRow.text"));
  layout->addWidget(text);
}

}  // namespace vx::views
