#pragma once

#include <QHBoxLayout>
#include <QWidget>

#include "views/shared/context/screen_context.h"

namespace vx::views {

class AccountIconButton;

// What the account screens share: the white page, the row of controls at its top right (15 from
// the top and right edges) and the close icon, which closes the application window.
namespace account {

void makeWhitePage(QWidget* page);
// The row of controls in the top right corner of `page`, kept there as the page resizes.
QHBoxLayout* addTopRightControls(QWidget* page, QWidget*& row);
AccountIconButton* makeCloseButton(const ScreenContext& context, const QString& objectName, QWidget* parent);

}  // namespace account
}  // namespace vx::views
