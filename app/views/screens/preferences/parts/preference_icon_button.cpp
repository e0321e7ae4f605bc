/*
 * Draws the six preference glyphs as vector shapes and shows them in two widgets, a clickable
 * button and a plain icon. paintPreferenceGlyph picks the painter for a glyph, and each painter
 * measures its shape in fractions of the box width, so a glyph scales with its box. Both
 * paintEvent methods turn on antialiasing and then hand their box and colour to that one function.
 * Apart from paintEdit, the painters leave the pen or brush as they last set it, so code that
 * draws afterwards must set its own.
 */
#include "views/screens/preferences/parts/preference_icon_button.h"

#include <QPainter>
#include <QPainterPath>

#include "utils/constants/colors.h"

namespace vx::views {
namespace {

// Space in pixels on each side of the glyph, where the round wash shows: a 20 pixel glyph gets a
// 32 pixel button.
constexpr int kPadding = 6;

void paintEdit(QPainter& p, const QRectF& b, const QColor& c) {
  // A pencil lying from the lower left to the upper right, with a line under it.
  p.save();
  // With the origin at the box centre and the axes turned 45 degrees counterclockwise, the pencil
  // can be drawn flat along the x axis. Its tip, at the negative end, lands at the lower left.
  p.translate(b.center());
  p.rotate(-45);
  const double len = b.width() * 0.9;
  const double w = b.width() * 0.22;
  QPainterPath body;
  // In a 20 pixel box len is 18 and w is 4.4, so the body runs from -4.6 to 6.36. The tip ends at
  // -5.04 and the end cap starts at 6.8, which leaves a gap of 0.44 on both sides.
  body.addRect(QRectF(-len / 2 + w, -w / 2, len - w * 1.6, w));
  p.fillPath(body, c);
  QPainterPath tip;
  tip.moveTo(-len / 2 + w * 0.9, -w / 2);
  tip.lineTo(-len / 2, 0);
  tip.lineTo(-len / 2 + w * 0.9, w / 2);
  tip.closeSubpath();
  p.fillPath(tip, c);
  p.fillRect(QRectF(len / 2 - w * 0.5, -w / 2, w * 0.5, w), c);
  p.restore();
}

void paintTrash(QPainter& p, const QRectF& b, const QColor& c) {
  const double w = b.width();
  p.fillRect(QRectF(b.left() + w * 0.15, b.top() + w * 0.12, w * 0.7, w * 0.1), c);
  p.fillRect(QRectF(b.left() + w * 0.38, b.top() + w * 0.04, w * 0.24, w * 0.1), c);
  QPainterPath can;
  can.moveTo(b.left() + w * 0.22, b.top() + w * 0.27);
  can.lineTo(b.left() + w * 0.78, b.top() + w * 0.27);
  can.lineTo(b.left() + w * 0.72, b.bottom() - w * 0.04);
  can.lineTo(b.left() + w * 0.28, b.bottom() - w * 0.04);
  can.closeSubpath();
  p.fillPath(can, c);
}

void paintEye(QPainter& p, const QRectF& b, const QColor& c) {
  const double w = b.width();
  QPainterPath eye;
  eye.moveTo(b.left(), b.center().y());
  // A quadratic curve rises only half way to its control point. In a 20 pixel box the control
  // point is at 1 and the middle at 10, so the lid peaks at 5.5.
  eye.quadTo(b.center().x(), b.top() + w * 0.05, b.right(), b.center().y());
  eye.quadTo(b.center().x(), b.bottom() - w * 0.05, b.left(), b.center().y());
  p.fillPath(eye, c);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(b.center(), w * 0.2, w * 0.2);
  p.setBrush(c);
  p.drawEllipse(b.center(), w * 0.1, w * 0.1);
}

void paintCheckCircle(QPainter& p, const QRectF& b, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(b);
  // The tick is white and has to be stroked after the disc is filled, or the disc would cover it.
  QPen tick(Qt::white, b.width() * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(tick);
  p.setBrush(Qt::NoBrush);
  const double w = b.width();
  p.drawPolyline(QPolygonF{QPointF(b.left() + w * 0.28, b.top() + w * 0.52),
                           QPointF(b.left() + w * 0.44, b.top() + w * 0.67),
                           QPointF(b.left() + w * 0.73, b.top() + w * 0.36)});
}

void paintClose(QPainter& p, const QRectF& b, const QColor& c) {
  QPen pen(c, b.width() * 0.12, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  // The inset leaves room for the round caps: in a 20 pixel box the lines end 3.6 pixels from the
  // edge and the caps reach 1.2 further.
  const QRectF in = b.adjusted(b.width() * 0.18, b.width() * 0.18, -b.width() * 0.18, -b.width() * 0.18);
  p.drawLine(in.topLeft(), in.bottomRight());
  p.drawLine(in.topRight(), in.bottomLeft());
}

void paintAdd(QPainter& p, const QRectF& b, const QColor& c) {
  QPen pen(c, b.width() * 0.14, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  const QRectF in = b.adjusted(b.width() * 0.15, b.width() * 0.15, -b.width() * 0.15, -b.width() * 0.15);
  p.drawLine(QPointF(in.center().x(), in.top()), QPointF(in.center().x(), in.bottom()));
  p.drawLine(QPointF(in.left(), in.center().y()), QPointF(in.right(), in.center().y()));
}

}  // namespace

// There is no default case, so a glyph added to the enum paints nothing until it gets a case here.
void paintPreferenceGlyph(QPainter& p, const QRectF& box, PreferenceGlyph glyph, const QColor& c) {
  switch (glyph) {
    case PreferenceGlyph::edit: paintEdit(p, box, c); break;
    case PreferenceGlyph::trash: paintTrash(p, box, c); break;
    case PreferenceGlyph::eye: paintEye(p, box, c); break;
    case PreferenceGlyph::checkCircle: paintCheckCircle(p, box, c); break;
    case PreferenceGlyph::close: paintClose(p, box, c); break;
    case PreferenceGlyph::add: paintAdd(p, box, c); break;
  }
}

PreferenceGlyphIcon::PreferenceGlyphIcon(PreferenceGlyph glyph, int size, QColor color, QWidget* parent)
    : QWidget(parent), glyph_(glyph), color_(color) {
  setFixedSize(size, size);
  // Lets clicks and hover reach the widget underneath, so an icon laid on a button does not
  // swallow them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PreferenceGlyphIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintPreferenceGlyph(p, QRectF(rect()), glyph_, color_);
}

PreferenceIconButton::PreferenceIconButton(PreferenceGlyph glyph, double iconSize, QColor color,
                                           const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), iconSize_(iconSize), color_(color) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Makes Qt repaint when the pointer enters or leaves, which paintEvent relies on because it
  // reads underMouse().
  setAttribute(Qt::WA_Hover);
  setAccessibleName(accessibleName);
  setToolTip(accessibleName);
  setFixedSize(sizeHint());
}

void PreferenceIconButton::setColor(QColor color) {
  color_ = color;
  update();
}

QSize PreferenceIconButton::sizeHint() const {
  // The cast drops a fraction: an icon size of 17.5 gives a side of 29, and paintEvent still
  // centres the full 17.5.
  const int side = int(iconSize_) + 2 * kPadding;
  return QSize(side, side);
}

void PreferenceIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The wash goes down before the glyph so that it stays behind it; the pressed colour wins over
  // the hover colour.
  if (underMouse() || hasFocus() || isDown()) {
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? preferenceButtonPressedWashColor : preferenceButtonHoverWashColor);
    p.drawEllipse(QRectF(rect()));
  }
  // A disabled button keeps its hue at an alpha of 90 out of 255, about 35 percent opaque.
  const QColor c = isEnabled() ? color_ : QColor(color_.red(), color_.green(), color_.blue(), 90);
  const QRectF box((width() - iconSize_) / 2, (height() - iconSize_) / 2, iconSize_, iconSize_);
  paintPreferenceGlyph(p, box, glyph_, c);
}

}  // namespace vx::views
