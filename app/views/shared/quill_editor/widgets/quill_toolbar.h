#pragma once

#include <QColor>
#include <QMenu>
#include <QRectF>
#include <QToolButton>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;
class QScrollArea;

namespace vx::views::quill {

// The note editor's icons, drawn into any square.
enum class QuillGlyph {
  fontSize,
  bold,
  italic,
  underline,
  strike,
  color,
  numberedList,
  bulletedList,
  link,
  globe,
  copy,
  linkOff,
  arrowLeft,
  arrowRight,
};
void paintQuillGlyph(QPainter& painter, QuillGlyph glyph, const QRectF& box, const QColor& color);

// A toolbar button showing one glyph; a checked button stands on a light fill. It takes the focus
// from the keyboard only, so a click leaves the focus where it was.
class QuillToolbarButton : public QToolButton {
  Q_OBJECT
public:
  QuillToolbarButton(QuillGlyph glyph, const QString& name, const QString& accessibleName, QWidget* parent);
  QuillGlyph glyph() const { return glyph_; }
  // The colour the colour button shows under its glyph.
  void setSwatch(QColor color);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QuillGlyph glyph_;
  QColor swatch_;
};

// The size menu: "(Default)" in red, then the sizes. Each entry's data is the stored size, 0 for
// "(Default)".
class QuillSizeMenu : public QMenu {
  Q_OBJECT
public:
  static const std::vector<int>& sizes();
  explicit QuillSizeMenu(QWidget* parent);

protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

// The colour menu: a swatch per colour; each entry's data is its QColor.
class QuillColorMenu : public QMenu {
  Q_OBJECT
public:
  struct Swatch {
    QString name;
    QRgb rgba;
  };
  static const std::vector<Swatch>& swatches();
  explicit QuillColorMenu(QWidget* parent);
};

// The editor's toolbar: one row of buttons, 42 pixels high, that scrolls sideways when it does not
// fit, with an arrow at each side while there is more to see that way.
class QuillToolbar : public QWidget {
  Q_OBJECT
public:
  explicit QuillToolbar(QWidget* parent);

  QuillToolbarButton* sizeButton;
  QuillToolbarButton* boldButton;
  QuillToolbarButton* italicButton;
  QuillToolbarButton* underlineButton;
  QuillToolbarButton* strikeButton;
  QuillToolbarButton* colorButton;
  QuillToolbarButton* numberedListButton;
  QuillToolbarButton* bulletedListButton;
  QuillToolbarButton* linkButton;
  QuillSizeMenu* sizeMenu;
  QuillColorMenu* colorMenu;

  QuillToolbarButton* leftArrow() const { return left_; }
  QuillToolbarButton* rightArrow() const { return right_; }
  // Every button of the row, in order.
  QList<QuillToolbarButton*> buttons() const;
  QScrollArea* scrollArea() const { return scroll_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void updateArrows();
  void scrollBy(int direction);

  QScrollArea* scroll_;
  QuillToolbarButton* left_;
  QuillToolbarButton* right_;
};

}  // namespace vx::views::quill
