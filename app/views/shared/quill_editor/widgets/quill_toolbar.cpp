/*
 * Draws the editor's toolbar and builds its size and colour menus, with icons painted by QPainter.
 * QuillToolbar lays its buttons out in a row inside a scroll area and puts two arrow buttons over
 * the ends, shown or hidden from the state of the horizontal scroll bar. Each button paints itself
 * through paintQuillGlyph, over a light fill when it is active. The menus carry their values in
 * their actions' data. The toolbar connects just its arrows, so its owner connects the public
 * buttons and menus.
 */
#include "views/shared/quill_editor/widgets/quill_toolbar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionMenuItem>

#include "utils/constants/colors.h"
#include "views/shared/quill_editor/widgets/quill_strings.h"
#include "views/shared/quill_editor/widgets/quill_style.h"
#include "views/shared/theme/theme.h"

namespace vx::views::quill {
namespace {

// Glyphs are drawn on a 24-unit grid.
void letter(QPainter& p, const QRectF& box, const QColor& color, QChar c, auto&& style) {
  // The letter takes three quarters of the box height, so an 18-pixel box asks for size 13.5. The
  // style callback runs afterwards and can therefore override the Normal weight.
  QFont f = theme::font(box.height() * 0.75, QFont::Normal);
  style(f);
  p.setFont(f);
  p.setPen(color);
  p.drawText(box, Qt::AlignCenter, QString(c));
}

// Draws the three text rows of a list icon at heights 6, 12 and 18, from x to 21. Both list glyphs
// place their markers at these same heights, so a change here must be made there too.
void lines(QPainter& p, const QColor& color, double x) {
  p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
  for (double y : {6.0, 12.0, 18.0}) p.drawLine(QPointF(x, y), QPointF(21, y));
}

// Two rounded links side by side, joined by a bar through the middle. The pen is left set on
// return, and linkOff relies on that for its diagonal stroke.
void chain(QPainter& p, const QColor& color) {
  p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(2, 8, 10, 8), 4, 4);
  p.drawRoundedRect(QRectF(12, 8, 10, 8), 4, 4);
  p.drawLine(QPointF(8, 12), QPointF(16, 12));
}

}  // namespace

// Takes one of two routes: letters are set as text in the box's own coordinates, other glyphs are
// stroked on the grid. The caller's pen, brush, font and transform come back unchanged because
// each route ends with a restore that matches the save; a new early return needs one as well.
void paintQuillGlyph(QPainter& painter, QuillGlyph glyph, const QRectF& box, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (glyph == QuillGlyph::bold || glyph == QuillGlyph::italic || glyph == QuillGlyph::underline ||
      glyph == QuillGlyph::strike || glyph == QuillGlyph::color || glyph == QuillGlyph::fontSize) {
    // The colour and font size glyphs share the letter A; the button's paintEvent tells them apart
    // by adding a swatch bar or a small corner.
    const QChar c = glyph == QuillGlyph::bold        ? u'B'
                    : glyph == QuillGlyph::italic    ? u'I'
                    : glyph == QuillGlyph::underline ? u'U'
                    : glyph == QuillGlyph::strike    ? u'S'
                                                     : u'A';
    QRectF area = box;
    // Raises the letter to leave room for the swatch bar. In an 18-pixel box the lowest 3.6 pixels
    // stay free, and the bar takes 3 of them.
    if (glyph == QuillGlyph::color) area.setBottom(box.bottom() - box.height() * 0.2);
    letter(painter, area, color, c, [&](QFont& f) {
      f.setWeight(glyph == QuillGlyph::bold ? QFont::Bold : QFont::Medium);
      f.setItalic(glyph == QuillGlyph::italic);
      f.setUnderline(glyph == QuillGlyph::underline);
      f.setStrikeOut(glyph == QuillGlyph::strike);
    });
    painter.restore();
    return;
  }
  // From here on, coordinates are grid units with the origin at the box's corner. An 18-pixel box
  // scales by 0.75, so the 2-unit pen comes out 1.5 pixels wide.
  painter.translate(box.topLeft());
  painter.scale(box.width() / 24.0, box.height() / 24.0);
  painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  switch (glyph) {
    case QuillGlyph::numberedList: {
      lines(painter, color, 9);
      QFont f = theme::font(6, QFont::Bold);
      painter.setFont(f);
      // Each digit's cell is 6 units high and centred on its row: the cell for i = 1 runs from 9
      // to 15, around the line at 12.
      for (int i = 0; i < 3; ++i) painter.drawText(QRectF(1, 3 + 6 * i, 6, 6), Qt::AlignCenter, QString::number(i + 1));
      break;
    }
    case QuillGlyph::bulletedList:
      lines(painter, color, 9);
      // The dots need a filled brush, since the brush was cleared for the outline glyphs above.
      painter.setBrush(color);
      for (double y : {6.0, 12.0, 18.0}) painter.drawEllipse(QPointF(4, y), 1.5, 1.5);
      break;
    case QuillGlyph::link: chain(painter, color); break;
    case QuillGlyph::linkOff:
      chain(painter, color);
      painter.drawLine(QPointF(3, 3), QPointF(21, 21));
      break;
    case QuillGlyph::globe:
      painter.drawEllipse(QRectF(3, 3, 18, 18));
      painter.drawEllipse(QRectF(8, 3, 8, 18));
      painter.drawLine(QPointF(3, 12), QPointF(21, 12));
      break;
    case QuillGlyph::copy:
      painter.drawRoundedRect(QRectF(8, 7, 12, 14), 2, 2);
      painter.drawPolyline(QPolygonF({QPointF(5, 16), QPointF(5, 3), QPointF(15, 3)}));
      break;
    case QuillGlyph::arrowLeft:
      painter.drawPolyline(QPolygonF({QPointF(15, 5), QPointF(8, 12), QPointF(15, 19)}));
      break;
    case QuillGlyph::arrowRight:
      painter.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
      break;
    // The letter glyphs have already returned above, so nothing is left to draw here.
    default: break;
  }
  painter.restore();
}

QuillToolbarButton::QuillToolbarButton(QuillGlyph glyph, const QString& name, const QString& accessibleName,
                                       QWidget* parent)
    : QToolButton(parent), glyph_(glyph) {
  setObjectName(name);
  setAccessibleName(accessibleName);
  setToolTip(accessibleName);
  setFocusPolicy(Qt::TabFocus);
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
}

// An invalid colour is allowed and makes the bar fall back to the primary colour. The update call
// is needed because changing the field does not repaint the button.
void QuillToolbarButton::setSwatch(QColor color) {
  swatch_ = color;
  update();
}

// The arrows are narrower than the other buttons but equally high. The row's layout takes its
// button widths from this hint.
QSize QuillToolbarButton::sizeHint() const {
  const bool arrow = glyph_ == QuillGlyph::arrowLeft || glyph_ == QuillGlyph::arrowRight;
  return {arrow ? QuillStyle::toolbarArrowWidth : QuillStyle::toolbarButtonSize, QuillStyle::toolbarButtonSize};
}

void QuillToolbarButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Pressed or checked gives the stronger fill, and hover or keyboard focus alone the weaker one.
  // A checked button under the mouse therefore keeps the stronger fill.
  if (isChecked() || isDown() || underMouse() || hasFocus()) {
    QColor fill = primaryColor;
    fill.setAlphaF(isChecked() || isDown() ? 0.12 : 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
  }
  // The icon shrinks when the button is narrower than it and is centred either way. A 34 by 34
  // button gets an 18-pixel box starting at 8, 8.
  const double icon = std::min<double>(QuillStyle::toolbarIconSize, width());
  const QRectF box((width() - icon) / 2, (height() - icon) / 2, icon, icon);
  paintQuillGlyph(p, glyph_, box, isEnabled() ? primaryColor : outlineGreyColor);
  if (glyph_ == QuillGlyph::color) {
    p.setPen(Qt::NoPen);
    p.setBrush(swatch_.isValid() ? swatch_ : QColor(primaryColor));
    // For the box from 8 to 26 this bar covers x 10 to 24 and y 23 to 26, just below the raised
    // letter, which ends at 22.4.
    p.drawRect(QRectF(box.left() + 2, box.bottom() - 3, box.width() - 4, 3));
  }
  if (glyph_ == QuillGlyph::fontSize) {
    // The small down-pointing corner of a menu button.
    p.setPen(QPen(primaryColor, 1.5));
    const QPointF c(box.right() + 1, box.bottom() - 2);
    p.drawPolyline(QPolygonF({c + QPointF(-3, -2), c, c + QPointF(3, -2)}));
  }
}

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const std::vector<int>& QuillSizeMenu::sizes() {
  static const std::vector<int> all{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  return all;
}

QuillSizeMenu::QuillSizeMenu(QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("quillCanvas.sizeMenu"));
  setAccessibleName(strings::fontSize);
  QAction* reset = addAction(strings::defaultSize);
  // Sizes are stored as doubles, with 0 meaning no explicit size. No entry in sizes() is 0, so the
  // value identifies the reset entry, and initStyleOption depends on that.
  reset->setData(0.0);
  reset->setObjectName(QStringLiteral("quillCanvas.size.default"));
  for (int size : sizes()) {
    QAction* a = addAction(QString::number(size));
    a->setData(double(size));
    a->setObjectName(QStringLiteral("quillCanvas.size.") + QString::number(size));
  }
}

// Colours the reset entry alone by changing the palette of its style option after the base class
// has filled it in. An action without data would also read as 0, so an entry added later needs a
// non-zero value to keep the normal colour.
void QuillSizeMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenu::initStyleOption(option, action);
  if (action && action->data().toDouble() == 0.0) {
    // Several roles are set because styles differ in which one they use for menu text, and a
    // highlighted entry has its own.
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText})
      option->palette.setColor(role, QuillStyle::defaultSizeColor());
  }
}

// Values are in 0xAARRGGBB form with full alpha. The names serve both as menu labels and, in lower
// case, as the ends of the actions' object names, so they should stay unique.
const std::vector<QuillColorMenu::Swatch>& QuillColorMenu::swatches() {
  static const std::vector<Swatch> all{
      {QStringLiteral("Black"), 0xFF000000}, {QStringLiteral("Navy"), 0xFF0F2955},
      {QStringLiteral("Blue"), 0xFF456EB5},  {QStringLiteral("Teal"), 0xFF00897B},
      {QStringLiteral("Green"), 0xFF43A047}, {QStringLiteral("Orange"), 0xFFFB8C00},
      {QStringLiteral("Red"), 0xFFE53935},   {QStringLiteral("Purple"), 0xFF8E24AA},
      {QStringLiteral("Brown"), 0xFF6D4C41}, {QStringLiteral("Grey"), 0xFF757575},
  };
  return all;
}

QuillColorMenu::QuillColorMenu(QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("quillCanvas.colorMenu"));
  setAccessibleName(strings::textColour);
  for (const Swatch& swatch : swatches()) {
    QPixmap chip(16, 16);
    chip.fill(QColor::fromRgba(swatch.rgba));
    QAction* a = addAction(QIcon(chip), swatch.name);
    a->setData(QColor::fromRgba(swatch.rgba));
    a->setObjectName(QStringLiteral("quillCanvas.color.") + swatch.name.toLower());
  }
}

// Builds the row first, then the scroll area around it, and the arrows last so that they lie above
// it. The arrows exist before the scroll bar's signals are connected, because updateArrows uses
// both pointers.
QuillToolbar::QuillToolbar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("quillCanvas.toolbar"));
  setFixedHeight(QuillStyle::toolbarHeight);
  // Has no parent yet; setWidget below hands it to the scroll area, which then owns it.
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("quillCanvas.toolbarRow"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(theme::space::xs, 0, theme::space::xs, 0);
  layout->setSpacing(0);
  auto add = [&](QuillGlyph glyph, const char* name, const QString& label, bool checkable) {
    auto* b = new QuillToolbarButton(glyph, QStringLiteral("quillCanvas.") + QLatin1String(name), label, row);
    b->setCheckable(checkable);
    layout->addWidget(b);
    return b;
  };
  sizeButton = add(QuillGlyph::fontSize, "fontSize", strings::fontSize, false);
  boldButton = add(QuillGlyph::bold, "bold", strings::bold, true);
  italicButton = add(QuillGlyph::italic, "italic", strings::italic, true);
  underlineButton = add(QuillGlyph::underline, "underline", strings::underline, true);
  strikeButton = add(QuillGlyph::strike, "strike", strings::strikethrough, true);
  colorButton = add(QuillGlyph::color, "color", strings::textColour, false);
  numberedListButton = add(QuillGlyph::numberedList, "numberedList", strings::numberedList, true);
  bulletedListButton = add(QuillGlyph::bulletedList, "bulletedList", strings::bulletedList, true);
  linkButton = add(QuillGlyph::link, "link", strings::link, true);
  // The scroll area does not resize its widget here, so the row must take its full size itself.
  // Nine buttons of 34 pixels make 306 plus the side margins, and a narrower toolbar scrolls.
  row->adjustSize();

  sizeMenu = new QuillSizeMenu(this);
  colorMenu = new QuillColorMenu(this);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("quillCanvas.toolbarScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The bars are hidden but still hold the scroll position and range, which the arrows read and
  // change.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidget(row);
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  scroll_->viewport()->setAutoFillBackground(false);
  row->setAutoFillBackground(false);
  left_ = new QuillToolbarButton(QuillGlyph::arrowLeft, QStringLiteral("quillCanvas.toolbarLeft"),
                                 strings::scrollToolbarLeft, this);
  right_ = new QuillToolbarButton(QuillGlyph::arrowRight, QStringLiteral("quillCanvas.toolbarRight"),
                                  strings::scrollToolbarRight, this);
  // Replaces the tab focus set by the button's constructor, so tabbing goes through the row's
  // buttons and skips the arrows.
  for (QuillToolbarButton* arrow : {left_, right_}) arrow->setFocusPolicy(Qt::NoFocus);
  connect(left_, &QToolButton::clicked, this, [this] { scrollBy(-1); });
  connect(right_, &QToolButton::clicked, this, [this] { scrollBy(1); });
  // Both signals matter: the value changes on scrolling, the range when the toolbar's width or the
  // row's size changes.
  connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &QuillToolbar::updateArrows);
  connect(scroll_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &QuillToolbar::updateArrows);
}

QList<QuillToolbarButton*> QuillToolbar::buttons() const {
  return {sizeButton,  boldButton,         italicButton,       underlineButton, strikeButton,
          colorButton, numberedListButton, bulletedListButton, linkButton};
}

void QuillToolbar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The scroll area fills the whole toolbar, and the arrows lie over its ends instead of taking
  // width from it.
  scroll_->setGeometry(rect());
  updateArrows();
}

void QuillToolbar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
}

// Places the arrows at the two ends, centred vertically: (42 - 34) / 2 gives a top of 4. When the
// row fits, the bar's minimum and maximum are equal and both arrows are hidden.
void QuillToolbar::updateArrows() {
  const QScrollBar* bar = scroll_->horizontalScrollBar();
  const int arrow = QuillStyle::toolbarArrowWidth;
  const int top = (height() - QuillStyle::toolbarButtonSize) / 2;
  left_->setGeometry(0, top, arrow, QuillStyle::toolbarButtonSize);
  right_->setGeometry(width() - arrow, top, arrow, QuillStyle::toolbarButtonSize);
  left_->setVisible(bar->value() > bar->minimum());
  right_->setVisible(bar->value() < bar->maximum());
  left_->raise();
  right_->raise();
}

// One click moves two button widths, 68 pixels, with -1 for left and 1 for right. The scroll bar
// clamps the value to its range, so the last step may be shorter.
void QuillToolbar::scrollBy(int direction) {
  QScrollBar* bar = scroll_->horizontalScrollBar();
  bar->setValue(bar->value() + direction * QuillStyle::toolbarButtonSize * 2);
}

}  // namespace vx::views::quill
