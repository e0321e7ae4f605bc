#include "views/shared/status/fatal_error_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/strings/kit_strings.h"

namespace vx::views {

FatalErrorScreen::FatalErrorScreen(const QVariantMap& routeData, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fatalErrorScreen"));
  setAutoFillBackground(true);
  const QVariant error = routeData.value(QStringLiteral("error"));
  if (error.typeId() == QMetaType::QString) error_ = error.toString();

  auto* column = new QVBoxLayout(this);
  column->addStretch();
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addStretch();
  auto* icon = new IconView(KitIcon::warning, iconSize, warningAmberColor, this);
  icon->setObjectName(QStringLiteral("fatalErrorScreen.icon"));
  row->addWidget(icon, 0, Qt::AlignVCenter);
  row->addSpacing(gap);
  // TEXT
  row->addStretch();
  column->addLayout(row);
  if (!error_.isEmpty()) {
    // TEXT
  }
  column->addStretch();
}

}  // namespace vx::views
