#include "views/shared/icons/library_icons.h"

#include <QPainter>
#include <QPainterPath>

#include "utils/constants/colors.h"
#include "views/shared/accessibility/kit_accessible.h"

namespace vx::views::library {

void paintLibraryGlyph(QPainter& p, LibraryGlyph glyph, const QRectF& box, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double s = std::min(box.width(), box.height());
  const QPointF c = box.center();
  const auto at = [&](double x, double y) { return c + QPointF(x * s, y * s); };
  p.setPen(QPen(color, std::max(1.5, s / 11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  switch (glyph) {
    case LibraryGlyph::back:
      p.drawLine(at(-0.3, 0), at(0.3, 0));
      p.drawLine(at(-0.3, 0), at(-0.08, -0.22));
      p.drawLine(at(-0.3, 0), at(-0.08, 0.22));
      break;
    case LibraryGlyph::pencil: {
      QPainterPath path;
      path.moveTo(at(-0.3, 0.3));
      path.lineTo(at(-0.27, 0.15));
      path.lineTo(at(0.15, -0.27));
      path.lineTo(at(0.27, -0.15));
      path.lineTo(at(-0.15, 0.27));
      path.closeSubpath();
      p.drawPath(path);
      break;
    }
    case LibraryGlyph::bin:
      p.drawLine(at(-0.3, -0.22), at(0.3, -0.22));
      p.drawLine(at(-0.08, -0.3), at(0.08, -0.3));
      p.drawRect(QRectF(at(-0.2, -0.16), at(0.2, 0.32)));
      p.drawLine(at(-0.06, -0.06), at(-0.06, 0.22));
      p.drawLine(at(0.06, -0.06), at(0.06, 0.22));
      break;
    case LibraryGlyph::plus:
      p.drawLine(at(-0.28, 0), at(0.28, 0));
      p.drawLine(at(0, -0.28), at(0, 0.28));
      break;
    case LibraryGlyph::search:
      p.drawEllipse(QRectF(at(-0.28, -0.28), at(0.12, 0.12)));
      p.drawLine(at(0.08, 0.08), at(0.3, 0.3));
      break;
    case LibraryGlyph::arrowUp:
      p.drawLine(at(-0.22, 0.1), at(0, -0.12));
      p.drawLine(at(0, -0.12), at(0.22, 0.1));
      break;
    case LibraryGlyph::arrowDown:
      p.drawLine(at(-0.22, -0.1), at(0, 0.12));
      p.drawLine(at(0, 0.12), at(0.22, -0.1));
      break;
    case LibraryGlyph::cross:
      p.drawLine(at(-0.25, -0.25), at(0.25, 0.25));
      p.drawLine(at(-0.25, 0.25), at(0.25, -0.25));
      break;
  }
  p.restore();
}

LibraryIconButton::LibraryIconButton(LibraryGlyph glyph, const QString& name, const QString& label,
                                     std::function<void()> onPressed, QWidget* parent, int side)
    : QAbstractButton(parent), glyph_(glyph), color_(darkGreyColor) {
  installKitAccessibility();
  setObjectName(name);
  setAccessibleName(label);
  setToolTip(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(side, side);
  connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
    if (onPressed) onPressed();
  });
}

void LibraryIconButton::setGlyph(LibraryGlyph glyph) {
  glyph_ = glyph;
  update();
}

void LibraryIconButton::setColor(const QColor& color) {
  color_ = color;
  update();
}

void LibraryIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintLibraryGlyph(p, glyph_, QRectF(rect()), color_);
  if (hasFocus()) {
    p.setPen(QPen(color_, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

LibraryGlyphView::LibraryGlyphView(LibraryGlyph glyph, int side, QWidget* parent) : QWidget(parent), glyph_(glyph) {
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LibraryGlyphView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintLibraryGlyph(p, glyph_, QRectF(rect()), slateColor);
}

}  // namespace vx::views::library
