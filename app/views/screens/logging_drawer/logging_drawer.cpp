/*
 * Shows the local log in a panel that slides over a dimmed window, and turns user input into calls
 * on the logging provider. The constructor builds the fixed parts, starts the slide and then
 * triggers the first render. From there data flows one way: a click, a sort or typed text calls
 * the notifier, the watcher sees the new state, and render() passes it to the slot, with
 * buildLoaded() making the widgets and showLoaded() filling them. layoutPanel() derives the
 * geometry from the window size and the slide value, so it runs on resize, on slide changes and
 * after a fill. Closing plays the slide backwards and leaves the route at its end.
 */
#include "views/screens/logging_drawer/logging_drawer.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "providers/logging_panel_provider.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/screens/logging_drawer/logging_drawer_strings.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/animation/easing.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/tables/paginated_data_table.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/motion.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

using providers::loggingPanelProvider;

// The close icon at the panel's top right.
class CloseIcon : public QAbstractButton {
public:
  // QAbstractButton draws nothing itself, so the glyph and the focus frame both come from
  // paintEvent(). As the button has no text, the accessible name and the tool tip carry its
  // meaning.
  explicit CloseIcon(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("loggingDrawer.close"));
    setAccessibleName(logging_strings::close);
    setToolTip(logging_strings::close);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(theme::sizes::loggingDrawer::iconSide, theme::sizes::loggingDrawer::iconSide);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintGlyph(p, KitGlyph::clear, QRectF(rect()).adjusted(4, 4, -4, -4), textColor);
    if (hasFocus()) {
      p.setPen(QPen(primaryColor, 1));
      // The half pixel inset centres the one pixel line on a pixel, which keeps it sharp under
      // antialiasing.
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
  }
};

// A magnifier in front of the search field.
class SearchIcon : public QWidget {
public:
  explicit SearchIcon(QWidget* parent) : QWidget(parent) {
    setFixedSize(theme::sizes::loggingDrawer::iconSide, theme::sizes::loggingDrawer::iconSide);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(textColor, 2, Qt::SolidLine, Qt::RoundCap));
    // The ring spans 4 to 16 on both axes. The handle starts at (14.5, 14.5), about 6.4 from the
    // centre, so it begins within the stroke of the ring. These coordinates are fixed and do not
    // scale with `iconSide`.
    p.drawEllipse(QPointF(10, 10), 6, 6);
    p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
  }
};

// One name in the list of log tables: weight 700 for the table shown, 500 for the others.
class TableName : public QAbstractButton {
public:
  // `shown` is fixed for the life of the button. When another table is chosen, showLoaded()
  // replaces the buttons instead of updating them.
  TableName(const QString& name, bool shown, QWidget* parent) : QAbstractButton(parent), shown_(shown) {
    setText(name);
    setAccessibleName(name);
    setToolTip(name);
    setObjectName(QStringLiteral("loggingDrawer.table.") + name);
    setCursor(Qt::PointingHandCursor);
    setCheckable(false);
    setMinimumHeight(theme::sizes::loggingDrawer::headerButtonMinHeight);
  }
  bool isShownTable() const { return shown_; }
  QSize sizeHint() const override { return {LoggingDrawer::tableListWidth, 32}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(shown_ ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(strongTextColor);
    // The 8 pixels match the 4 pixel inset on each side in the drawText() call below. At a width
    // of 200 a name gets 192 pixels; a longer one loses its middle, so its start and end stay
    // readable, and the tool tip has it in full.
    const QString shown = QFontMetrics(f).elidedText(text(), Qt::ElideMiddle, width() - 8);
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (hasFocus()) {
      p.setPen(QPen(primaryColor, 1));
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

private:
  bool shown_;
};

// The panel's card: white with round corners and a soft shadow below it.
class PanelCard : public QWidget {
public:
  explicit PanelCard(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("loggingDrawer.panel")); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Paints six stacked rings, from the largest (i = 6, no side inset) to the smallest (i = 1,
    // inset 5). The tops sit 2 pixels lower, so the shadow shows for 4 pixels above the card and 6
    // below it.
    for (int i = 6; i > 0; --i) {
      p.setBrush(loggingDrawerShadowRingColor);
      p.drawRoundedRect(QRectF(rect()).adjusted(6 - i, 6 - i + 2, i - 6, i - 6), 12, 12);
    }
    p.setBrush(Qt::white);
    // The white card is inset by 6 on each side, which leaves room for the shadow inside the
    // widget's own rectangle. The panel geometry therefore includes the shadow.
    p.drawRoundedRect(QRectF(rect()).adjusted(6, 6, -6, -6), 10, 10);
  }
};

}  // namespace

LoggingDrawer::LoggingDrawer(const ScreenContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      slide_(new ClockAnimation(motion::pageTransition, 0.0, this)),
      watcher_(*context.container, this, [this] { render(watcher_.watch(loggingPanelProvider)); }) {
  setObjectName(QStringLiteral("loggingDrawer"));
  setAccessibleName(logging_strings::title);
  // Must run before layoutPanel() and render(), which use `panel_`, `area_` and `slot_` without a
  // null check.
  buildUi();
  connect(slide_, &ClockAnimation::valueChanged, this, [this](double value) {
    layoutPanel();
    // The route is left only once the reverse slide has reached 0. The `closing_` test is needed
    // because the opening slide also starts from 0.
    if (closing_ && value <= 0.0 && context_.router) context_.router->pop();
  });
  if (motion::enabled()) slide_->forward();
  else slide_->setValue(1.0);
  // Places the panel at once, without relying on a first value change from the animation.
  layoutPanel();
  watcher_.rebuildNow();
}

LoggingDrawer::~LoggingDrawer() = default;

void LoggingDrawer::buildUi() {
  // Creates the parts that exist in every state: close icon, title, the two buttons and the scroll
  // area with its slot. The search field and the table come later, from buildLoaded().
  panel_ = new PanelCard(this);
  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(theme::sizes::loggingDrawer::sideMargin, theme::space::l,
                             theme::sizes::loggingDrawer::sideMargin, theme::space::l);
  column->setSpacing(0);

  auto* top = new QHBoxLayout;
  top->addStretch(1);
  auto* close = new CloseIcon(panel_);
  connect(close, &QAbstractButton::clicked, this, &LoggingDrawer::close);
  top->addWidget(close);
  column->addLayout(top);

  AppTextH2Options titleOptions;
  titleOptions.caseType = AppTextCaseType::none;
  titleOptions.textAlign = Qt::AlignHCenter;
  AppText* title = AppText::h2(logging_strings::title, titleOptions, panel_);
  title->setObjectName(QStringLiteral("loggingDrawer.title"));
  column->addWidget(title);
  column->addSpacing(theme::space::m);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(theme::space::m);
  buttons->addStretch(1);
  auto* testCrash = new AppButton(ButtonType::primary,
                                  {.text = logging_strings::testCrashReport,
                                   .onPressed =
                                       [] {
                                         // Writes a critical log entry with `report` set and
                                         // throws nothing, unlike the second button, which goes
                                         // through a real exception.
                                         CriticalOptions options;
                                         options.report = true;
                                         Logger::critical(logging_strings::testCrashMessage, options);
                                       }},
                                  panel_);
  testCrash->setObjectName(QStringLiteral("loggingDrawer.testCrashReport"));
  testCrash->setAccessibleName(logging_strings::testCrashReport);
  auto* crash = new AppButton(ButtonType::destructive,
                              {.text = logging_strings::realCrash, .onPressed = [] { spawn(realCrash()); }}, panel_);
  crash->setObjectName(QStringLiteral("loggingDrawer.realCrash"));
  crash->setAccessibleName(logging_strings::realCrash);
  buttons->addWidget(testCrash);
  buttons->addWidget(crash);
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->addSpacing(theme::space::xxxl);

  area_ = new QScrollArea(panel_);
  area_->setObjectName(QStringLiteral("loggingDrawer.area"));
  area_->setAccessibleName(QStringLiteral("Log entries"));
  area_->setFrameShape(QFrame::NoFrame);
  area_->setWidgetResizable(true);
  area_->setBackgroundRole(QPalette::NoRole);
  // Both the area and its viewport give up their own background, so the white of the card shows
  // through.
  area_->viewport()->setAutoFillBackground(false);
  slot_ = new StateSlot;
  area_->setWidget(slot_);
  // The area has a fixed size set in layoutPanel(); the stretches on both sides centre it in the
  // panel.
  auto* areaRow = new QHBoxLayout;
  areaRow->addStretch(1);
  areaRow->addWidget(area_);
  areaRow->addStretch(1);
  column->addLayout(areaRow);
  column->addStretch(1);
}

void LoggingDrawer::render(const state::AsyncValue<LoggingTableData>& state) {
  // A held table stays while a change loads, so that the search field keeps its text and focus
  // as the user types; the spinner shows only before the first table arrives.
  slot_->showAsync(
      context_, state, [this] { return buildLoaded(); }, [this](const LoggingTableData& data) { showLoaded(data); },
      {.loading =
           [] {
             QWidget* view = asyncLoadingView();
             view->setObjectName(QStringLiteral("loggingDrawer.loading"));
             return view;
           },
       .error =
           [this](const std::exception_ptr& error) {
             QWidget* view = asyncErrorView(context_, error);
             view->setObjectName(QStringLiteral("loggingDrawer.error"));
             return view;
           }});
}

// Builds the frame of the loaded view without any data. Until it has run, `divider_`, `search_`
// and `table_` are null, which is why layoutPanel() and toFirstPage() test before use.
QWidget* LoggingDrawer::buildLoaded() {
  loaded_ = new QWidget;
  loaded_->setObjectName(QStringLiteral("loggingDrawer.loaded"));
  auto* row = new QHBoxLayout(loaded_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::space::l);

  tables_ = new QWidget(loaded_);
  tables_->setObjectName(QStringLiteral("loggingDrawer.tables"));
  tables_->setFixedWidth(tableListWidth);
  tablesLayout_ = new QVBoxLayout(tables_);
  tablesLayout_->setContentsMargins(0, 0, 0, 0);
  tablesLayout_->setSpacing(0);
  // This stretch stays the last item of the list; showLoaded() counts on it when it clears and
  // refills the names.
  tablesLayout_->addStretch(1);
  row->addWidget(tables_, 0, Qt::AlignTop);

  divider_ = new QWidget(loaded_);
  divider_->setObjectName(QStringLiteral("loggingDrawer.divider"));
  divider_->setFixedWidth(theme::thickRule);
  divider_->setAutoFillBackground(true);
  QPalette palette = divider_->palette();
  palette.setColor(QPalette::Window, lighterGreyColor);
  divider_->setPalette(palette);
  row->addWidget(divider_, 0, Qt::AlignTop);

  auto* right = new QVBoxLayout;
  right->setSpacing(theme::space::m);
  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(theme::space::sPlus);
  searchRow->addWidget(new SearchIcon(loaded_));
  form_ = new AppForm(this);
  search_ = new AppTextField(
      form_,
      {.name = QStringLiteral("search"),
       .onChanged =
           [this](const QString& text) {
             // The search runs asynchronously and the drawer may be gone when it finishes. The
             // QPointer is then null and the callback does nothing; a plain `this` would dangle.
             spawn(watcher_.notifier(loggingPanelProvider).getSearchedData(text, [self = QPointer(this)] {
               if (self) self->toFirstPage();
             }));
           }},
      loaded_);
  search_->setObjectName(QStringLiteral("loggingDrawer.search"));
  search_->setMaximumWidth(theme::sizes::loggingDrawer::searchMaxWidth);
  searchRow->addWidget(search_, 1);
  right->addLayout(searchRow);

  QList<PaginatedDataTable::Column> columns;
  for (std::size_t i = 0; i < LoggingData::columns().size(); ++i)
    columns << PaginatedDataTable::Column{LoggingData::columns()[i], i < 2};
  table_ = new PaginatedDataTable(columns, loaded_);
  // Shared by sorting and by the rows per page setting, since both change which entries a page
  // holds. The pageChanged handler leaves it out, as a jump to the first page would undo the
  // user's choice.
  auto first = [self = QPointer(this)] {
    if (self) self->toFirstPage();
  };
  connect(table_, &PaginatedDataTable::sortRequested, this, [this, first](int column, bool ascending) {
    spawn(watcher_.notifier(loggingPanelProvider).sortTable(column, ascending, first));
  });
  connect(table_, &PaginatedDataTable::pageChanged, this,
          [this](int offset) { spawn(watcher_.notifier(loggingPanelProvider).changePage(offset)); });
  connect(table_, &PaginatedDataTable::rowsPerPageChanged, this,
          [this, first](int count) { spawn(watcher_.notifier(loggingPanelProvider).changeRowsPerPage(count, first)); });
  right->addWidget(table_);
  right->addStretch(1);
  row->addLayout(right, 1);
  return loaded_;
}

void LoggingDrawer::showLoaded(const LoggingTableData& data) {
  // The list of tables, anew.
  while (tablesLayout_->count() > 1) {
    // Takes items from the front until only the trailing stretch is left. The buttons go through
    // deleteLater() because a refresh can start from a click on one of them.
    QLayoutItem* item = tablesLayout_->takeAt(0);
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  int index = 0;
  for (const QVariantMap& entry : data.tables()) {
    const QString name = entry.value(QStringLiteral("name")).toString();
    // The one whose name equals the current table is drawn bold.
    auto* button = new TableName(name, name == data.table(), tables_);
    connect(button, &QAbstractButton::clicked, this, [this, name] {
      spawn(watcher_.notifier(loggingPanelProvider).changeLoggingTable(name, [self = QPointer(this)] {
        if (self) self->toFirstPage();
      }));
    });
    // Counting up from 0 keeps the order of `data.tables()` and places each button before the
    // stretch.
    tablesLayout_->insertWidget(index++, button);
  }
  // Only the placeholder changes, so text the user has typed stays.
  if (search_->lineEdit()) search_->lineEdit()->setPlaceholderText(logging_strings::searchHint + data.table());
  shownTable_ = data.table();
  table_->setSort(data.sortIndex, data.sortAscending);
  const LoggingData source = LoggingData::of(data, this);
  // The row builder captures the local `source` by reference, so it is valid only during this call
  // and must not be kept for later.
  table_->show(data.rowsCount, data.currentIndex, data.rowsPerPage, [&source](int row) {
    LoggingTableRow made = source.getRow(row);
    std::vector<std::unique_ptr<QWidget>> cells;
    // The cells are unique pointers, so they are moved out of the row, and ownership passes on
    // with the returned vector.
    for (auto& cell : made.cells) cells.push_back(std::move(cell));
    return cells;
  });
  // On the first load the divider has only just been created, and this call gives it its height.
  layoutPanel();
}

void LoggingDrawer::toFirstPage() {
  // No table exists before the first data arrives, so a call in that time has no effect.
  if (table_) table_->toFirstPage();
}

void LoggingDrawer::close() {
  // A second click during the slide is ignored; otherwise the route could be popped twice.
  if (closing_) return;
  closing_ = true;
  // With motion off, or with the panel still at 0, there is nothing to slide back, so the route is
  // popped directly below.
  if (motion::enabled() && slide_->value() > 0.0) {
    slide_->reverse();
    return;
  }
  if (context_.router) context_.router->pop();
}

QCoro::Task<> LoggingDrawer::realCrash() {
  std::array<int, 4> list{};
  const std::size_t index = 5;
  // Valid indices are 0 to 3, so at(5) throws before anything is stored.
  list.at(index) = 1;
  // Makes the function a coroutine, so the exception is held in the returned task instead of
  // passing straight through the click handler.
  co_return;
}

void LoggingDrawer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), dialogBarrierColor);
}

void LoggingDrawer::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // Presses on empty parts of the panel also arrive here, because a plain widget passes them to
  // its parent. The geometry test keeps those from closing the drawer.
  if (!panel_->geometry().contains(event->position().toPoint())) close();
}

void LoggingDrawer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutPanel();
}

void LoggingDrawer::layoutPanel() {
  const int w = width();
  const int h = height();
  // At a window width of 1920 this is min(1820, 1500) = 1500, and at 1000 it is 900. The lower
  // bound of 0 covers windows narrower than the two margins.
  const int panelWidth = std::max(0, std::min(w - 2 * panelSideMargin, panelMaxWidth));
  const int panelHeight = int(h * 0.9);
  // Slides down from just above the window to its place.
  const double shown = easeOut(slide_->value());
  // The travel is the panel height plus `panelTop`. For a window 1000 high the panel is 900 high:
  // `shown` 0 gives y = -900, just out of sight, 0.5 gives -420, and 1 gives 60.
  const int y = int(-panelHeight + (panelTop + panelHeight) * shown);
  panel_->setGeometry((w - panelWidth) / 2, y, panelWidth, panelHeight);
  // The height starts from the same 90 percent as `panelHeight`, so a change to that factor has to
  // be made in both places. Both sizes are held at 0 or above for small windows.
  area_->setFixedSize(
      std::max(0, std::min(w - theme::sizes::loggingDrawer::areaWidthInset, theme::sizes::loggingDrawer::areaMaxWidth)),
      std::max(0, int(h * 0.9) - theme::sizes::loggingDrawer::areaHeightInset));
  if (divider_) divider_->setFixedHeight(int(h * 0.85));
}

}  // namespace vx::views
