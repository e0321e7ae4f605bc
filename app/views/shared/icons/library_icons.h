#pragma once

// The small painted icon buttons of the library screens: back, edit, delete, add, the group
// arrows and the dialogs' close cross.

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <functional>

namespace vx::views::library {

enum class LibraryGlyph { back, pencil, bin, plus, search, arrowUp, arrowDown, cross };

// Paints `glyph` into `box` in `color` (also for icons inside other controls).
void paintLibraryGlyph(QPainter& painter, LibraryGlyph glyph, const QRectF& box, const QColor& color);

class LibraryIconButton : public QAbstractButton {
  Q_OBJECT
public:
  // `name` is the object name, `label` what a screen reader announces.
  LibraryIconButton(LibraryGlyph glyph, const QString& name, const QString& label, std::function<void()> onPressed,
                    QWidget* parent = nullptr, int side = 24);
  LibraryGlyph glyph() const { return glyph_; }
  void setGlyph(LibraryGlyph glyph);
  void setColor(const QColor& color);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  LibraryGlyph glyph_;
  QColor color_;
};

// A glyph shown without reacting (the search field's icon).
class LibraryGlyphView : public QWidget {
  Q_OBJECT
public:
  LibraryGlyphView(LibraryGlyph glyph, int side, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  LibraryGlyph glyph_;
};

}  // namespace vx::views::library
