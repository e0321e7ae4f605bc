/*
 * Builds and paints the menu controls by hand on top of QAbstractButton, which supplies the press,
 * release and click handling. PlanControl, MenuRow and TapText pass clicked on to a callback that
 * may be empty. A row's highlight and a plan control's state are set at construction and have no
 * setters, so showing a new state means building new widgets. clearLayout removes the old ones
 * with delayed deletion, which lets a row's own callback trigger the rebuild that replaces it.
 */
#include "views/screens/body_reference/body_reference_widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views::body_reference {
namespace {
constexpr int rowHeight = 30;
constexpr int arrowWidth = 16;
}  // namespace

PlanControl::PlanControl(QColor color, bool inPlan, bool pending, const QString& accessibleName,
                         std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), color_(color), inPlan_(inPlan), pending_(pending) {
  setAccessibleName(accessibleName);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(theme::sizes::bodyReference::pointDotSide, theme::sizes::bodyReference::pointDotSide);
  if (pending_) {
    // No layout places the spinner, so it gets the control's rectangle by hand. This has to follow
    // setFixedSize, which gives rect() its final size.
    auto* spinner = new LoadIndicator(2.0, this);
    spinner->setGeometry(rect());
  }
  // The callback is moved into the lambda and lives as long as the connection. The test matters
  // because calling an empty std::function throws.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

void PlanControl::paintEvent(QPaintEvent*) {
  // The spinner is a child that paints itself, so no ring or mark may appear beneath it.
  if (pending_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color_, 1.5));
  p.setBrush(Qt::NoBrush);
  // The inset of 2 keeps the 1.5 wide pen, which reaches 0.75 past the outline, inside the widget.
  // The marks below use fixed offsets from the centre and do not scale with the side.
  const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
  p.drawEllipse(r);
  const QPointF c = r.center();
  if (inPlan_) {
    QPainterPath check;
    check.moveTo(c + QPointF(-3.5, 0));
    check.lineTo(c + QPointF(-1, 2.5));
    check.lineTo(c + QPointF(3.5, -2.5));
    p.drawPath(check);
  } else {
    p.drawLine(c + QPointF(-3.5, 0), c + QPointF(3.5, 0));
    p.drawLine(c + QPointF(0, -3.5), c + QPointF(0, 3.5));
  }
}

MenuRow::MenuRow(Options options, QWidget* parent) : QAbstractButton(parent), options_(std::move(options)) {
  setCursor(Qt::PointingHandCursor);
  // A row refuses the focus so that a click on it hands the focus up to the enclosing MenuList,
  // which accepts it by click; the arrow keys depend on this.
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(options_.label);
  setMinimumHeight(rowHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, theme::space::sPlus, 0);
  // The stretch pushes trailing widgets to the right edge. It is also the one item a row without
  // trailing widgets has, which paintEvent relies on when it tests count() > 1.
  layout->addStretch(1);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (options_.onTap) options_.onTap();
  });
}

void MenuRow::addTrailing(QWidget* widget) {
  static_cast<QHBoxLayout*>(layout())->addWidget(widget, 0, Qt::AlignVCenter);
}

QColor MenuRow::foreground() const { return options_.highlighted ? QColor(Qt::white) : primaryColor; }

// The arrow's room depends on the arrow being present, not on its being open. A label 60 wide with
// no indent asks for 100 by 30, or 116 by 30 with an arrow.
QSize MenuRow::sizeHint() const {
  const QFont font = TextStyle{.fontSize = 13, .fontWeight = options_.fontWeight}.font();
  const int text = QFontMetrics(font).horizontalAdvance(options_.label);
  return {options_.indent + (options_.arrowOpen ? arrowWidth : 0) + text + 40, rowHeight};
}

void MenuRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The highlight wins over a background of the row's own.
  if (options_.highlighted) p.fillRect(rect(), highlightColor);
  else if (options_.background) p.fillRect(rect(), *options_.background);
  int x = 8 + options_.indent;
  p.setPen(QPen(foreground(), 1.5));
  // Three cases: no value draws nothing and takes no room, true draws a chevron pointing down,
  // false one pointing right.
  if (options_.arrowOpen) {
    const QPointF c(x + 5, height() / 2.0);
    if (*options_.arrowOpen) {
      p.drawLine(c + QPointF(-4, -2), c + QPointF(0, 2));
      p.drawLine(c + QPointF(0, 2), c + QPointF(4, -2));
    } else {
      p.drawLine(c + QPointF(-2, -4), c + QPointF(2, 0));
      p.drawLine(c + QPointF(2, 0), c + QPointF(-2, 4));
    }
    x += arrowWidth;
  }
  p.setFont(TextStyle{.fontSize = 13, .fontWeight = options_.fontWeight}.font());
  p.setPen(foreground());
  // Trailing widgets reserve 40 at the right, otherwise 6 stay free. In a row 200 wide with an
  // arrow and no indent, x is 24 and the label gets 170, or 136 beside a trailing widget. A longer
  // label is cut at the rectangle, and max keeps the width from going negative in a very narrow
  // row.
  const int right = layout()->count() > 1 ? 40 : 6;
  p.drawText(QRect(x, 0, std::max(0, width() - x - right), height()),
             Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, options_.label);
}

// The secondary action runs on the press, not on the release. The event is accepted even without
// such an action, so a right click does not travel on to the parent.
void MenuRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (options_.onSecondaryTap) options_.onSecondaryTap();
    event->accept();
    return;
  }
  QAbstractButton::mousePressEvent(event);
}

MenuList::MenuList(const QString& name, const QString& accessibleName, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAccessibleName(accessibleName);
  setFocusPolicy(Qt::ClickFocus);
  rows_ = new QVBoxLayout(this);
  // Children paint over their parent, so the margin keeps the rows off the frame drawn in
  // paintEvent.
  rows_->setContentsMargins(theme::hairline, theme::hairline, theme::hairline, theme::hairline);
  rows_->setSpacing(0);
}

void MenuList::clear() { clearLayout(rows_); }

// A key without a callback goes to the base class, which leaves it to the parent widgets.
void MenuList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up && onUp) {
    onUp();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Down && onDown) {
    onDown();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MenuList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(highlightColor, 1));
  // Half a pixel inward puts the line on the middle of the outermost pixels: a list 100 wide is
  // framed from 0.5 to 99.5.
  p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

TapText::TapText(const QString& text, TextStyle style, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), style_(std::move(style)) {
  setText(text);
  setAccessibleName(text);
  setCursor(Qt::PointingHandCursor);
  // Reachable with Tab, while a click leaves the focus where it was.
  setFocusPolicy(Qt::TabFocus);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

QSize TapText::sizeHint() const {
  const QFontMetrics metrics(style_.font());
  return {metrics.horizontalAdvance(text()) + 2, metrics.height() + 2};
}

void TapText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QFont font = style_.font();
  font.setUnderline(style_.decoration == TextDecoration::underline);
  p.setFont(font);
  p.setPen(style_.resolvedColor());
  p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

bool endsInNumber(const QString& label) {
  bool number = false;
  // Only the success flag counts, not the number. A trailing blank makes the last section empty,
  // so "LU 9 " yields false.
  label.section(QLatin1Char(' '), -1).toInt(&number);
  return number;
}

void clearLayout(QLayout* layout) {
  // takeAt hands the item over, so it is deleted here. Hiding comes first because deleteLater
  // waits for the event loop and the old widgets would otherwise stay visible until then. Widgets
  // inside a nested layout are not reached.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

// The result has no parent, so the caller has to place it somewhere that takes ownership.
QWidget* centredMessage(const QString& text, const QString& name) {
  auto* view = new QWidget;
  view->setObjectName(name);
  auto* layout = new QVBoxLayout(view);
  layout->addStretch(1);
  layout->addWidget(AppText::h2(text, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}));
  layout->addStretch(1);
  return view;
}

QWidget* headingBar(const QString& text, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("bodyReference.headingBar"));
  // A plain widget fills its ground with the palette's Window colour only when this is on; without
  // it the white text would lack its dark bar.
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, darkSlateColor);
  bar->setPalette(palette);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(theme::space::m, theme::space::sm, theme::space::m, theme::space::sm);
  layout->addWidget(AppText::h2(text, {.color = QColor(Qt::white),
                                       .fontWeight = 700,
                                       .textAlign = Qt::AlignHCenter,
                                       .caseType = AppTextCaseType::none}));
  return bar;
}

}  // namespace vx::views::body_reference
