/*
 * Builds the shared parts of the library pages: a framed scrolling list, styled text, a tappable
 * row, and helpers for the page column, header and search field. A page normally starts with
 * pageColumn() and puts the header and the other parts into that layout. Rows go into the layout
 * that BorderedList::column() returns, and clearColumn() empties such a layout before it is filled
 * again. User actions leave through the std::function callbacks passed in by the caller.
 */
#include "views/screens/library/library_widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/shared/icons/library_icons.h"
#include "views/screens/library/library_strings.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::library {
namespace {

constexpr int backSide = 28;
constexpr int searchHeight = 32;
constexpr int searchIconSide = 16;

}  // namespace

BorderedList::BorderedList(const QString& name, const QString& label, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setAccessibleName(label);
  auto* layout = new QVBoxLayout(this);
  // Keeps the scroll area one hairline away from the edge, as it would otherwise cover the border
  // drawn in paintEvent().
  layout->setContentsMargins(theme::hairline, theme::hairline, theme::hairline, theme::hairline);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(name + QStringLiteral(".scroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll_);
  content->setObjectName(name + QStringLiteral(".content"));
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(theme::space::m, theme::space::m, theme::space::m, theme::space::m);
  column_->setSpacing(theme::space::sm);
  // The stretch takes up the spare height and holds the rows at the top. Rows must be inserted
  // before it, and clearColumn() removes it too, so a refill has to add it again.
  column_->addStretch(1);
  scroll_->setWidget(content);
  layout->addWidget(scroll_);
}

void BorderedList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(lightGreyColor, 1));
  // A one pixel pen draws on the right and bottom coordinates themselves, so a list 100 wide needs
  // its right line at x = 99 to stay visible.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

LibraryText::LibraryText(const QString& text, const TextStyle& style, QList<Span> spans, Qt::Alignment alignment,
                         QWidget* parent)
    : TextView(parent) {
  setTextStyle(style);
  setTextAlignment(alignment);
  setShown(text, std::move(spans));
}

void LibraryText::setContent(const QString& text, QList<Span> spans) { setShown(text, std::move(spans)); }

TapRow::TapRow(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }

void TapRow::setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

// Accepting the left press makes the row receive the matching release. Other buttons are ignored
// and pass on to the parent.
void TapRow::mousePressEvent(QMouseEvent* event) { event->setAccepted(event->button() == Qt::LeftButton); }

void TapRow::mouseReleaseEvent(QMouseEvent* event) {
  // The tap counts only if the release is still inside the row, so dragging out cancels it. The
  // test of `onTap_` matters because calling an empty std::function throws.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

void TapRow::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onTap_) {
    onTap_();
    return;
  }
  // Keys the row does not use go to the base class, which lets them travel on to the parent.
  QWidget::keyPressEvent(event);
}

void TapRow::paintEvent(QPaintEvent*) {
  if (!hasFocus()) return;
  QPainter p(this);
  p.setPen(QPen(darkGreyColor, 1, Qt::DotLine));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

QVBoxLayout* pageColumn(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
  column->setSpacing(theme::space::m);
  return column;
}

QHBoxLayout* pageHeader(QWidget* page, const QString& prefix, const QString& title, std::function<void()> onBack) {
  // The header layout has no parent yet. The caller must add it to the page's layout, which also
  // gives the title its parent widget.
  auto* header = new QHBoxLayout;
  header->setSpacing(theme::space::m);
  header->addWidget(new LibraryIconButton(LibraryGlyph::back, prefix + QStringLiteral(".back"), strings::back,
                                          std::move(onBack), page, backSide));
  auto* text = AppText::h2(title, {.fontWeight = 600, .caseType = AppTextCaseType::none});
  text->setObjectName(prefix + QStringLiteral(".title"));
  header->addWidget(text);
  return header;
}

AppTextField* searchField(FormKey form, std::optional<double> width, std::function<void(const QString&)> onChanged,
                          QWidget* parent) {
  auto* field = new AppTextField(
      form,
      {.name = QStringLiteral("search"),
       .width = width,
       .height = searchHeight,
       .contentPadding = QMargins(theme::space::sm, theme::space::xs, theme::space::sm, theme::space::xs),
       .suffixIcon = new LibraryGlyphView(LibraryGlyph::search, searchIconSide),
       .onChanged = std::move(onChanged)},
      parent);
  field->lineEdit()->setPlaceholderText(strings::search);
  field->lineEdit()->setAccessibleName(strings::search);
  return field;
}

void clearColumn(QVBoxLayout* column) {
  while (column->count() > 0) {
    QLayoutItem* item = column->takeAt(0);
    if (QWidget* w = item->widget()) {
      // deleteLater() waits for the event loop, so the row is hidden first and does not linger
      // over the new rows. The delay also lets a row's own handler trigger the clearing.
      w->hide();
      w->deleteLater();
    }
    // takeAt() passes ownership of the layout item to the caller, and deleting the item does not
    // delete its widget.
    delete item;
  }
}

}  // namespace vx::views::library
