/*
 * Builds the module list as a panel of cards that paint themselves. The constructor fills the
 * panel supplied by ShellDrawer once, from patientModules(), and the cards stay as made. Closing
 * goes through dismiss(), which runs the callback given to the base class and so pops the router.
 * A card closes the drawer first and only then hands its label to selectModule().
 */
#include "views/shell/header/patient_menu_drawer.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/router/app_router.h"
#include "views/shell/header/header_navigation.h"
#include "views/shell/header/header_strings.h"
#include "views/shell/header/svg_icon_button.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace hs = headerStrings;

PatientMenuDrawerItem::PatientMenuDrawerItem(const QString& label, const QString& icon, QWidget* parent)
    : QAbstractButton(parent), label_(label), icon_(tintedSvg(icon, iconSide, slateColor)) {
  setObjectName(QStringLiteral("patientMenuDrawer.item.") + label);
  setText(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(itemHeight);
  setFont(theme::font(AppTextStyle::body().resolvedFontSize()));
}

QSize PatientMenuDrawerItem::sizeHint() const { return QSize(180, itemHeight); }

void PatientMenuDrawerItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // Moving half a pixel inwards puts the 1 pixel pen on whole pixels, so no side of the outline is
  // cut off.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(lighterGreyColor, 1));
  p.setBrush(underMouse() || hasFocus() || isDown() ? backgroundLightGreyColor : QColor(Qt::white));
  p.drawRoundedRect(card, 7, 7);
  // At the fixed height of 50 the icon covers x 12 to 42 and y 10 to 40. The label starts at 54
  // and ends 4 pixels before the right edge. A null icon leaves its gap, so the labels stay
  // aligned.
  const QRectF iconBox(12, (height() - iconSide) / 2.0, iconSide, iconSide);
  if (!icon_.isNull()) p.drawImage(iconBox, icon_);
  p.setPen(AppTextStyle::defaultColor);
  p.setFont(font());
  p.drawText(QRectF(iconBox.right() + 12, 0, width() - iconBox.right() - 16, height()),
             Qt::AlignVCenter | Qt::AlignLeft, label_);
}

// In a page 1280 wide the panel's left edge is at 1280 - 60 - 210 = 1010. The QPointer makes a
// dismissal after the router's end do nothing.
PatientMenuDrawer::PatientMenuDrawer(ScreenContext context, QWidget* parent)
    : ShellDrawer(
          [](QSize page) { return QRect(page.width() - panelRight - panelWidth, panelTop, panelWidth, panelHeight); },
          true,
          [router = QPointer<AppRouter>(context.router)] {
            if (router) router->pop();
          },
          parent),
      context_(context) {
  setObjectName(QStringLiteral("patientMenuDrawer"));
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(theme::space::m, theme::space::sPlus, theme::space::sPlus, theme::space::ml);
  column->setSpacing(theme::space::sm);
  auto* top = new QHBoxLayout;
  top->addStretch();
  auto* close = new DrawerCloseButton(slateColor, panel());
  close->setObjectName(QStringLiteral("patientMenuDrawer.close"));
  close->setAccessibleName(hs::close);
  connect(close, &QAbstractButton::clicked, this, &ShellDrawer::dismiss);
  top->addWidget(close);
  column->addLayout(top);
  auto* title = AppText::h2(hs::jumpTo, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, panel());
  title->setObjectName(QStringLiteral("patientMenuDrawer.title"));
  column->addWidget(title);
  for (const PatientModule& module : patientModules()) {
    auto* item = new PatientMenuDrawerItem(module.label, module.icon, panel());
    const QString label = module.label;
    connect(item, &QAbstractButton::clicked, this, [this, label] {
      // Copied to the stack first, because dismiss() pops the route, which may delete this drawer
      // and context_ with it.
      const ScreenContext context = context_;
      dismiss();
      selectModule(context, label);
    });
    column->addWidget(item);
  }
  column->addStretch();
}

}  // namespace vx::views
