#include "data_layer/custom/logging_table_data.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "platform/platform_services.h"
#include "utils/constants/colors.h"

namespace vx {

void LoggingTableData::setTables(QList<QVariantMap> tables) {
  tables_ = std::move(tables);
  const QString shown = std::exchange(table_, QString());
  setTable(shown);
}

bool LoggingTableData::setTable(const QString& name) {
  for (const QVariantMap& t : tables_) {
    if (t.value(QStringLiteral("name")).toString() == name && !name.isEmpty()) {
      table_ = name;
      return true;
    }
  }
  return false;
}

LoggingTableData LoggingTableData::copyWith(int index, const Changes& changes) const {
  LoggingTableData copy = *this;
  copy.currentIndex = index;
  if (changes.rowsPerPage) copy.rowsPerPage = *changes.rowsPerPage;
  if (changes.searchText) copy.searchText = *changes.searchText;
  if (changes.sortAscending) copy.sortAscending = *changes.sortAscending;
  if (changes.sortIndex) copy.sortIndex = *changes.sortIndex;
  if (changes.table) copy.setTable(*changes.table);
  return copy;
}

QString LoggingTableData::sortColumn() const {
  return sortIndex == 1 ? QStringLiteral("level") : QStringLiteral("date");
}

QString LoggingTableData::sortDirection() const {
  return sortAscending ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

namespace {

const QString titleSeparator = QStringLiteral(" - ");
const QString stackDialogTitle = QStringLiteral("Stack trace");
// The cells' object names, in column order.
const std::array<QString, 4> cellNames{QStringLiteral("loggingTable.date"), QStringLiteral("loggingTable.level"),
                                       QStringLiteral("loggingTable.description"),
                                       QStringLiteral("loggingTable.stack")};

// A cell that runs `onTap` on a left click released inside it. Clicks on its children reach it
// unless a child takes them.
class TapCell final : public QFrame {
public:
  using QFrame::QFrame;
  std::function<void()> onTap;

protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (onTap && e->button() == Qt::LeftButton) e->accept();
    else QFrame::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
      e->accept();
      onTap();
    } else {
      QFrame::mouseReleaseEvent(e);
    }
  }
};

// A text in the UI kit's style `style` ("body", "h2"): the kit styles labels by this property.
QLabel* styledText(const QString& text, const char* style, QWidget* parent = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setProperty("appText", QString::fromLatin1(style));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// `content` in a frameless area that scrolls vertically when the content is taller than it.
QScrollArea* scrolling(QWidget* content, QWidget* parent = nullptr) {
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidget(content);
  area->setBackgroundRole(QPalette::NoRole);
  area->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  return area;
}

std::unique_ptr<TapCell> cell(std::size_t column) {
  auto c = std::make_unique<TapCell>();
  c->setObjectName(cellNames[column]);
  c->setAccessibleName(LoggingData::columns()[column]);
  c->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(c.get());
  layout->setContentsMargins(0, 0, 0, 0);
  return c;
}

std::unique_ptr<TapCell> textCell(std::size_t column, const QString& text, bool scrollable) {
  auto c = cell(column);
  QLabel* label = styledText(text, "body");
  label->setObjectName(cellNames[column] + QStringLiteral(".text"));
  c->layout()->addWidget(scrollable ? static_cast<QWidget*>(scrolling(label)) : label);
  return c;
}

// The width of the screen the context's window is on (the primary screen when that is not
// known); none when no screen information is available.
std::optional<int> screenWidth(const QWidget* context) {
  const auto* registry = platform::services();
  const auto* info = registry ? registry->screenInformation() : nullptr;
  if (!info) return std::nullopt;
  const auto screens = info->screens();
  if (screens.isEmpty()) return std::nullopt;
  if (context) {
    const QPoint centre = context->window()->geometry().center();
    for (const auto& s : screens)
      if (s.geometry.contains(centre)) return s.geometry.width();
  }
  return info->primary().geometry.width();
}

// An eye, painted in the text colour at the style's button icon size.
QPixmap eyePixmap(const QWidget* widget) {
  const int size = widget->style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, widget);
  const qreal ratio = widget->devicePixelRatioF();
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  QPainterPath lid;
  lid.moveTo(0.04 * s, 0.5 * s);
  lid.quadTo(0.5 * s, -0.05 * s, 0.96 * s, 0.5 * s);
  lid.quadTo(0.5 * s, 1.05 * s, 0.04 * s, 0.5 * s);
  p.fillPath(lid, textColor);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.2 * s, 0.2 * s);
  p.setBrush(textColor);
  p.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.11 * s, 0.11 * s);
  return pixmap;
}

// A dialog over `context` with a heading and a text that scrolls; a click outside it (or Escape)
// closes it, and it deletes itself when closed.
void showDetailDialog(QWidget* context, const QString& objectName, const QString& title, const QString& text) {
  auto* dialog = new QDialog(context, Qt::Popup);
  dialog->setObjectName(objectName);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAccessibleName(title);
  auto* layout = new QVBoxLayout(dialog);
  QLabel* heading = styledText(title, "h2");
  heading->setObjectName(objectName + QStringLiteral(".title"));
  QLabel* body = styledText(text, "body");
  body->setObjectName(objectName + QStringLiteral(".body"));
  body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(heading);
  layout->addWidget(scrolling(body), 1);

  // At most four fifths of the window it opens over (or of the screen), centred on it.
  const QRect over = context ? context->window()->geometry() : dialog->screen()->availableGeometry();
  dialog->setMaximumSize(over.size() * 4 / 5);
  dialog->adjustSize();
  dialog->move(over.center() - dialog->rect().center());
  dialog->show();
}

}  // namespace

LoggingData LoggingData::of(const LoggingTableData& data, QWidget* context) {
  return LoggingData{
      .rows = data.rows, .rowsCount = data.rowsCount, .currentIndex = data.currentIndex, .context = context};
}

const std::array<QString, 4>& LoggingData::columns() {
  static const std::array<QString, 4> names{QStringLiteral("Date"), QStringLiteral("Level"),
                                            QStringLiteral("Description"), QStringLiteral("Stack Trace")};
  return names;
}

LoggingTableRow LoggingData::getRow(int index) const {
  LoggingTableRow row{.key = index, .cells = {}};
  const qsizetype local = qsizetype(index) - currentIndex;
  if (local < 0 || local >= rows.size()) {
    for (std::size_t i = 0; i < row.cells.size(); ++i) row.cells[i] = textCell(i, QString(), false);
    return row;
  }

  const QVariantMap& entry = rows[local];
  const QString date = entry.value(QStringLiteral("date")).toString();
  const QString level = entry.value(QStringLiteral("level")).toString();
  const QString description = entry.value(QStringLiteral("description")).toString();
  const QVariant stackValue = entry.value(QStringLiteral("stack"));
  const QString stack = stackValue.isNull() ? QString() : stackValue.toString();

  auto dateCell = textCell(0, date, true);
  const std::optional<int> width = screenWidth(context);
  if (width && *width < narrowScreenWidth) dateCell->setMaximumWidth(dateMaxWidth);
  row.cells[0] = std::move(dateCell);

  row.cells[1] = textCell(1, level, false);

  auto descriptionCell = textCell(2, description, true);
  descriptionCell->setMaximumWidth(descriptionMaxWidth);
  descriptionCell->setCursor(Qt::PointingHandCursor);
  descriptionCell->onTap = [context = context, title = date + titleSeparator + level, description] {
    showDetailDialog(context, QStringLiteral("loggingTable.descriptionDialog"), title, description);
  };
  row.cells[2] = std::move(descriptionCell);

  if (stack.isEmpty() || stack == QLatin1String("null")) {
    row.cells[3] = textCell(3, QString(), false);
    return row;
  }
  auto stackCell = cell(3);
  auto* eye = new QLabel;
  eye->setObjectName(cellNames[3] + QStringLiteral(".eye"));
  eye->setPixmap(eyePixmap(stackCell.get()));
  stackCell->layout()->addWidget(eye);
  stackCell->setCursor(Qt::PointingHandCursor);
  stackCell->onTap = [context = context, stack] {
    showDetailDialog(context, QStringLiteral("loggingTable.stackDialog"), stackDialogTitle, stack);
  };
  row.cells[3] = std::move(stackCell);
  return row;
}

}  // namespace vx
