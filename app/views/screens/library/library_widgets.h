#pragma once

// Pieces both library screens lay out: a list framed by a thin border that scrolls its column,
// and a heading row.

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>

#include "views/shared/forms/app_form.h"
#include "views/shared/text/text_view.h"

namespace vx::views {
class AppTextField;
}

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace vx::views::library {

// A bordered, vertically scrolling column; `column()` takes the rows.
class BorderedList : public QFrame {
  Q_OBJECT
public:
  BorderedList(const QString& name, const QString& label, QWidget* parent = nullptr);
  QVBoxLayout* column() const { return column_; }
  QScrollArea* scrollArea() const { return scroll_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QScrollArea* scroll_;
  QVBoxLayout* column_;
};

// A text in a style of its own, with stretches in their own styles.
class LibraryText : public TextView {
  Q_OBJECT
public:
  LibraryText(const QString& text, const TextStyle& style, QList<Span> spans = {},
              Qt::Alignment alignment = Qt::AlignLeading, QWidget* parent = nullptr);
  void setContent(const QString& text, QList<Span> spans = {});
};

// A row that reacts to a click, Space or Enter.
class TapRow : public QWidget {
  Q_OBJECT
public:
  explicit TapRow(QWidget* parent = nullptr);
  void setOnTap(std::function<void()> onTap);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  std::function<void()> onTap_;
};

// The page's column with its margins, and the header row above it: the back arrow
// ("<prefix>.back") and the title ("<prefix>.title").
QVBoxLayout* pageColumn(QWidget* page);
QHBoxLayout* pageHeader(QWidget* page, const QString& prefix, const QString& title, std::function<void()> onBack);
// The search field "search" (32 high, a search icon at its end) of `form`; every change goes to
// `onChanged`.
AppTextField* searchField(FormKey form, std::optional<double> width, std::function<void(const QString&)> onChanged,
                          QWidget* parent);

// Deletes every row of the column (widgets and spacings).
void clearColumn(QVBoxLayout* column);

}  // namespace vx::views::library
