#pragma once

// The icon buttons of the settings rows (rename, delete, view, default, close): a painted glyph in
// one colour, a grey wash under the pointer and while focused. Each is named for a screen reader
// by its action and the item it acts on.

#include <QAbstractButton>
#include <QColor>

class QPainter;

namespace vx::views {

enum class PreferenceGlyph { edit, trash, eye, checkCircle, close, add };

class PreferenceIconButton : public QAbstractButton {
  Q_OBJECT
public:
  PreferenceIconButton(PreferenceGlyph glyph, double iconSize, QColor color, const QString& accessibleName,
                       QWidget* parent = nullptr);

  PreferenceGlyph glyph() const { return glyph_; }
  QColor color() const { return color_; }
  void setColor(QColor color);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  PreferenceGlyph glyph_;
  double iconSize_;
  QColor color_;
};

// Paints `glyph` into `box`.
void paintPreferenceGlyph(QPainter& p, const QRectF& box, PreferenceGlyph glyph, const QColor& color);

// A glyph alone, as the icon of a labelled button: it takes no input.
class PreferenceGlyphIcon : public QWidget {
public:
  PreferenceGlyphIcon(PreferenceGlyph glyph, int size, QColor color, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  PreferenceGlyph glyph_;
  QColor color_;
};

}  // namespace vx::views
