/*
 * Gives a line edit a drop-down list of choices that narrows as the user types. The box's key and
 * mouse presses arrive through eventFilter, and showChoices copies the choices to offer into
 * shown_, whose rows match those of list_. A click on a row or Enter on a highlighted one ends in
 * select, which fills the box, closes the list and calls onSelected. A filter on the whole
 * application closes the list on presses elsewhere.
 */
#include "views/shared/forms/dropdown_menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>

#include "views/shared/forms/form_colors.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

// Shared by the delegate, the item size hints and place, which computes the menu's height from it.
constexpr int rowHeight = 36;
constexpr int rowPadding = 12;
constexpr int menuPadding = 4;
constexpr int menuGap = 2;
constexpr int menuRadius = 4;

// A row: the highlight under the mouse or the keyboard, the text on one line cut with an ellipsis.
class MenuRowDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the whole row without the base class, so the selected state is the only highlight. The
  // painter is shared between rows, hence the save and restore.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    if (option.state & QStyle::State_Selected) p->fillRect(option.rect, formColors::menuHighlight);
    p->setFont(option.font);
    p->setPen(formColors::text);
    const QRect text = option.rect.adjusted(rowPadding, 0, -rowPadding, 0);
    const QString label = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width());
    p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), rowHeight);
  }
};

}  // namespace

// Click focus keeps the list out of the Tab order. Mouse tracking reports moves with no button
// held, which mouseMoveEvent needs for the highlight to follow the pointer.
DropdownMenuList::DropdownMenuList(QWidget* parent) : QListWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  // A white card with a light outline over the page.
  setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid %1; border-radius: %2px; }")
                    .arg(formColors::inactiveGrey.name())
                    .arg(menuRadius));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setTextElideMode(Qt::ElideRight);
  setWordWrap(false);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setViewportMargins(0, menuPadding, 0, menuPadding);
  setFont(theme::font(theme::bodyFontSize, 400));
  setItemDelegate(new MenuRowDelegate(this));
  QPalette pal = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Base, Qt::white);
    pal.setColor(group, QPalette::Window, Qt::white);
    pal.setColor(group, QPalette::Text, formColors::text);
    pal.setColor(group, QPalette::Highlight, formColors::menuHighlight);
    pal.setColor(group, QPalette::HighlightedText, formColors::text);
  }
  setPalette(pal);
}

// At either end of its range the list may leave the wheel event unaccepted; accepting it keeps the
// page behind from scrolling.
void DropdownMenuList::wheelEvent(QWheelEvent* event) {
  QListWidget::wheelEvent(event);
  event->accept();
}

// Hovering moves the same current row that the arrow keys move, so there is one highlight. Off the
// rows it stays where it was.
void DropdownMenuList::mouseMoveEvent(QMouseEvent* event) {
  if (QListWidgetItem* item = itemAt(event->position().toPoint())) setCurrentItem(item);
  QListWidget::mouseMoveEvent(event);
}

// The inner block ends this painter before the base class opens its own on the same viewport.
void DropdownMenuList::paintEvent(QPaintEvent* event) {
  {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), Qt::white);
  }
  QListWidget::paintEvent(event);
}

DropdownMenuWithEntry::DropdownMenuWithEntry(QLineEdit* box, QWidget* anchor)
    : QObject(box), box_(box), boxObject_(box), anchor_(anchor) {
  box_->installEventFilter(this);
  outside_ = new OutsidePresses(this);
  qApp->installEventFilter(outside_);
  // textEdited fires for the user's edits and not for setText, so filling the box from code does
  // not open the menu.
  connect(box_, &QLineEdit::textEdited, this, [this] {
    showChoices(true);
    if (!isOpen()) open();
    setHighlight(shown_.isEmpty() ? -1 : 0);
  });
}

// The list is a child of the window, not of this object, so it has to be deleted here.
DropdownMenuWithEntry::~DropdownMenuWithEntry() {
  qApp->removeEventFilter(outside_);
  delete list_;
}

void DropdownMenuWithEntry::setChoices(QList<MenuChoice> choices) {
  choices_ = std::move(choices);
  showChoices(false);
}

// Setting the same value again returns early and so keeps what the user has typed since. Choices
// have to be set first: a value without a match is remembered but leaves the box as it was.
void DropdownMenuWithEntry::setInitialSelection(const std::optional<QString>& value) {
  if (value == selection_) return;
  selection_ = value;
  for (const MenuChoice& c : choices_)
    if (value && c.value == *value) {
      box_->setText(c.label);
      return;
    }
}

bool DropdownMenuWithEntry::isOpen() const { return list_ && list_->isVisible(); }

void DropdownMenuWithEntry::open() {
  if (!anchor_ || !anchor_->window()) return;
  QWidget* window = anchor_->window();
  // Being a child of the window lets the list lie over the anchor's neighbours. If the anchor has
  // moved to another window, the list is built anew there.
  if (!list_ || list_->parentWidget() != window) {
    delete list_;
    list_ = new DropdownMenuList(window);
    list_->setObjectName(box_->objectName() + QStringLiteral(".menu"));
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { select(list_->row(item)); });
  }
  // Opening offers the full list, whatever filter was used last.
  if (!isOpen()) showChoices(false);
  // The highlight starts on the choice the box shows.
  const QString text = box_->text().trimmed().toLower();
  // An exact label wins over one that merely contains the text: for "man", the choices Woman and
  // Man highlight Man, though Woman comes first. An empty box highlights nothing.
  int row = -1;
  for (int i = 0; i < shown_.size() && row < 0 && !text.isEmpty(); ++i)
    if (shown_[i].label.toLower() == text) row = i;
  for (int i = 0; i < shown_.size() && row < 0 && !text.isEmpty(); ++i)
    if (shown_[i].label.toLower().contains(text)) row = i;
  place();
  list_->show();
  list_->raise();
  setHighlight(row);
}

void DropdownMenuWithEntry::close() {
  if (!isOpen()) return;
  // The list may hold the focus after a click; it goes nowhere rather than to the next field.
  if (list_->hasFocus()) list_->clearFocus();
  list_->hide();
}

// Row i of list_ is always shown_[i], which select depends on. The highlight is reset because its
// old row may now hold another choice; callers set it afterwards.
void DropdownMenuWithEntry::showChoices(bool filtered) {
  const QString text = box_ ? box_->text().toLower() : QString();
  shown_.clear();
  for (const MenuChoice& c : choices_)
    if (!filtered || c.label.toLower().contains(text)) shown_ << c;
  highlight_ = -1;
  if (!list_) return;
  const QSignalBlocker block(list_);
  list_->clear();
  for (const MenuChoice& c : shown_) {
    auto* item = new QListWidgetItem(c.label, list_);
    item->setSizeHint(QSize(menuWidth_, rowHeight));
    item->setToolTip(c.label);
  }
  // The number of rows may have changed, and with it the height.
  if (isOpen()) place();
}

// A row out of range means no highlight. The selection is cleared as well, since the delegate
// paints by selection.
void DropdownMenuWithEntry::setHighlight(int row) {
  highlight_ = row >= 0 && row < shown_.size() ? row : -1;
  if (!list_) return;
  const QSignalBlocker block(list_);
  if (highlight_ < 0) {
    list_->setCurrentRow(-1);
    list_->clearSelection();
  } else {
    list_->setCurrentRow(highlight_);
    list_->scrollToItem(list_->item(highlight_));
  }
}

void DropdownMenuWithEntry::select(int row) {
  if (row < 0 || row >= shown_.size()) return;
  // A copy, because the callback may call setChoices and so replace shown_.
  const MenuChoice choice = shown_[row];
  box_->setText(choice.label);
  close();
  // The callback may also delete this menu, so the pointer is checked before the object is touched
  // again.
  const QPointer<DropdownMenuWithEntry> self(this);
  if (onSelected) onSelected(choice.value);
  if (self) showChoices(false);
}

void DropdownMenuWithEntry::submit() {
  // Hovering changes the list's current row but not highlight_, so the row is read back first.
  if (isOpen() && list_->currentRow() >= 0) highlight_ = list_->currentRow();
  if (isOpen() && highlight_ >= 0) {
    select(highlight_);
    return;
  }
  close();
  // No value tells the callback that the text was submitted without picking a row.
  if (onSelected) onSelected(std::nullopt);
}

void DropdownMenuWithEntry::place() {
  if (!list_ || !anchor_) return;
  QWidget* window = list_->parentWidget();
  // Three rows take 3 * 36 + 2 * 4 + 2 = 118 pixels, the last 2 for the border; longer lists stop
  // at menuHeight_ and scroll.
  const int height = std::min(int(shown_.size()) * rowHeight + 2 * menuPadding + 2, menuHeight_);
  const QPoint below = anchor_->mapTo(window, QPoint(0, anchor_->height() + menuGap));
  const QPoint above = anchor_->mapTo(window, QPoint(0, -menuGap - height));
  // The menu goes above only if it does not fit below and does fit above; with room on neither
  // side it stays below.
  const bool roomBelow = below.y() + height <= window->height() || above.y() < 0;
  list_->setGeometry(QRect(roomBelow ? below : above, QSize(menuWidth_, height)));
}

// Mouse presses are passed on so the box can still place its cursor; the keys handled here are
// consumed.
bool DropdownMenuWithEntry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == boxObject_) {
    if (event->type() == QEvent::MouseButtonPress) {
      if (isOpen()) close();
      else open();
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up: {
          if (!isOpen()) {
            open();
            // The first arrow press only opens the menu, starting at the top row if the box's text
            // matched none.
            if (highlight_ < 0 && !shown_.isEmpty()) setHighlight(0);
          } else {
            const int step = key->key() == Qt::Key_Down ? 1 : -1;
            const int current = list_->currentRow();
            setHighlight(std::clamp(current < 0 ? 0 : current + step, 0, int(shown_.size()) - 1));
          }
          return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: submit(); return true;
        case Qt::Key_Escape:
          // With the menu closed, Escape is left to the box and its parents.
          if (isOpen()) {
            close();
            return true;
          }
          break;
        default: break;
      }
    }
  }
  return false;
}

// Only watches: returning false lets the press go on to its target.
bool DropdownMenuWithEntry::OutsidePresses::eventFilter(QObject* watched, QEvent* event) {
  menu_->onPressAnywhere(watched, event);
  return false;
}

// A press anywhere outside the box's frame and the menu closes the menu.
void DropdownMenuWithEntry::onPressAnywhere(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && isOpen() && watched->isWidgetType()) {
    const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
    const QPoint p = global.toPoint();
    // A press in the anchor is left to the box's own filter. This one runs first, so closing here
    // would make that one open the menu again.
    const bool inAnchor = anchor_ && anchor_->rect().contains(anchor_->mapFromGlobal(p));
    const bool inList = list_->rect().contains(list_->mapFromGlobal(p));
    if (!inAnchor && !inList) close();
  }
}

}  // namespace vx::views
