/*
 * Stands in for a route's screen by printing the route's name and its computed arguments. The
 * constructor only copies what it needs from the route; the first show event calls build(), which
 * lays out the labels, and later shows leave them as they are. Whether the route is opaque decides
 * both the layout and the fill in paintEvent: a card over a barrier colour, or a plain page.
 */
#include "views/router/placeholder_screen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/router/app_router.h"
#include "views/shared/overlays/card.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

QString valueText(const QVariant& value) {
  // An argument can be listed with no value, as when preferences is opened without a section; it
  // then prints as "none" instead of a bare key.
  if (!value.isValid() || value.isNull()) return QStringLiteral("none");
  // QVariant turns a string list into text only when it holds exactly one element, so lists are
  // joined here: two ids give "[12, 15]" and an empty list gives "[]".
  if (value.typeId() == QMetaType::QStringList)
    return QLatin1Char('[') + value.toStringList().join(QStringLiteral(", ")) + QLatin1Char(']');
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return value.toString();
}

}  // namespace

QString PlaceholderScreen::argumentsText(const QVariantMap& arguments) {
  // QVariantMap iterates in key order, so the patient form gives "focusNode: new" and then
  // "formKey: new". An empty map gives an empty string, which build() takes as the sign to add no
  // label.
  QStringList lines;
  for (auto it = arguments.begin(); it != arguments.end(); ++it)
    lines << it.key() + QStringLiteral(": ") + valueText(*it);
  return lines.join(QLatin1Char('\n'));
}

PlaceholderScreen::PlaceholderScreen(const RouteDefinition& route, const QVariantMap& arguments, AppRouter* router,
                                     QWidget* parent)
    : QWidget(parent), seeThrough_(!route.opaque), routeName_(route.name), arguments_(arguments), router_(router) {
  setObjectName(QStringLiteral("placeholder.") + route.name);
  setAccessibleName(route.name);
}

void PlaceholderScreen::showEvent(QShowEvent* event) {
  // The contents are made when the page first shows: the start page's placeholder gives way to
  // the real start page before the window shows, and must not wait for the fonts to measure its
  // text.
  if (!built_) {
    // Show events come again whenever RouterView uncovers the page, and a widget takes only one
    // top-level layout, so the flag lets build() run once.
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

void PlaceholderScreen::build() {
  const QString base = objectName();
  AppRouter* router = router_;
  auto* outer = new QVBoxLayout(this);
  QWidget* body = this;
  if (seeThrough_) {
    body = new Card(this, lighterGreyColor);
    body->setObjectName(base + QStringLiteral(".card"));
    body->setMinimumWidth(theme::sizes::router::placeholderBodyMinWidth);
    outer->addStretch();
    outer->addWidget(body, 0, Qt::AlignHCenter);
    outer->addStretch();
  }
  // The card needs a layout of its own, while an opaque page puts its labels straight into the
  // outer one.
  auto* column = seeThrough_ ? new QVBoxLayout(body) : outer;
  if (seeThrough_)
    column->setContentsMargins(theme::cardPadding, theme::cardPadding, theme::cardPadding, theme::cardPadding);
  column->setSpacing(theme::cardSpacing);
  // An opaque placeholder names its route in the upper third, where a card over it leaves it readable.
  if (!seeThrough_) column->addStretch(1);

  auto* name = new QLabel(routeName_, body);
  name->setObjectName(base + QStringLiteral(".name"));
  name->setFont(theme::font(theme::headingFontSize, 600));
  name->setAlignment(Qt::AlignCenter);
  column->addWidget(name);

  const QString args = argumentsText(arguments_);
  if (!args.isEmpty()) {
    auto* list = new QLabel(args, body);
    list->setObjectName(base + QStringLiteral(".arguments"));
    list->setAlignment(Qt::AlignCenter);
    list->setWordWrap(true);
    column->addWidget(list);
  }

  if (seeThrough_) {
    auto* close = new QPushButton(strings::close, body);
    close->setObjectName(base + QStringLiteral(".close"));
    close->setAccessibleName(strings::close);
    close->setCursor(Qt::PointingHandCursor);
    column->addWidget(close, 0, Qt::AlignHCenter);
    // The button can outlive the router, so the click handler holds a guarded pointer and does
    // nothing once the router is gone.
    QPointer<AppRouter> r(router);
    connect(close, &QPushButton::clicked, this, [r] {
      if (r) r->pop();
    });
  } else {
    // With the stretch of 1 above the name, this splits the free height 1:2: of 600 spare pixels,
    // 200 lie above and 400 below.
    column->addStretch(2);
  }
}

void PlaceholderScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (seeThrough_) p.fillRect(rect(), dialogBarrierColor);
  else p.fillRect(rect(), backgroundLightGreyColor);
}

}  // namespace vx::views
