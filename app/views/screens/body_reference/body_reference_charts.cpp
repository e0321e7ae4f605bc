/*
 * Builds the charts page from two widgets that meet only through
 * bodyReferenceCurrentChartProvider: the menu writes the chosen chart name to it, and the content
 * area watches it and swaps in the view for that name. Four names have views of their own (the
 * horary ring, two five elements tables and the jing-well picture), and other names go to a
 * general table filled from AppConstant. A tap on a point in any of these views ends in
 * openChartPoint, which passes its label to bodyReferenceProvider. The tables use one widget per
 * point. The ring and the picture are painted and find the tapped point by position, with
 * ClickTargets laid over them for the keyboard.
 */
#include "views/screens/body_reference/body_reference_charts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "core/body_reference/jing_well_areas.h"
#include "providers/body_reference_current_chart_provider.h"
#include "providers/body_reference_provider.h"
#include "utils/constants/colors.h"
#include "utils/constants/globals.h"
#include "utils/spawn.h"
#include "views/screens/body_reference/body_reference_image_canvas.h"
#include "views/screens/body_reference/body_reference_strings.h"
#include "views/screens/body_reference/body_reference_widgets.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views::body_reference {
namespace {

const QColor pointColor = textColor;
const QColor headerFill = bodyChartHeaderColor;
const QColor oddRowFill = backgroundLightGreyColor;
const QColor darkLine = darkGreyColor;
const QColor lightLine = lighterGreyColor;
constexpr int chartMaxWidth = 1200;

// A painted click target seen by screen readers and the keyboard: the pointer goes through it to
// the chart below, which decides by position.
class ClickTarget : public QAbstractButton {
public:
  ClickTarget(const QString& name, std::function<void()> onPress, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("bodyReference.chartPoint.") + name);
    setAccessibleName(name);
    setFocusPolicy(Qt::TabFocus);
    // Without this the button would take presses inside its box, and the position test of the
    // chart below would not see them. Clicks here therefore come from the keyboard or from
    // assistive tools.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, [onPress = std::move(onPress)] { onPress(); });
  }

protected:
  // Paints nothing until it has the focus, so the chart's own drawing shows through. The dashed
  // box is the sole sign of which point the keyboard is on.
  void paintEvent(QPaintEvent*) override {
    if (!hasFocus()) return;
    QPainter p(this);
    p.setPen(QPen(highlightColor, 1, Qt::DashLine));
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, so the box is
    // shrunk to keep its right and bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// A box of one fill with lines on the sides asked for.
class Cell : public QWidget {
public:
  // A side left unset gets no line. Cells that touch in a grid with no spacing draw just their
  // right and bottom lines, so a shared edge is one pixel thick and not two.
  struct Lines {
    std::optional<QColor> bottom{}, right{}, left{};
  };
  Cell(QColor fill, Lines lines, QWidget* parent = nullptr) : QWidget(parent), fill_(fill), lines_(lines) {}

protected:
  // The fill covers the whole box, so it has to come before the lines. The lines lie inside the
  // cell and take no room from the layout.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    if (lines_.bottom) p.fillRect(QRect(0, height() - 1, width(), 1), *lines_.bottom);
    if (lines_.right) p.fillRect(QRect(width() - 1, 0, 1, height()), *lines_.right);
    if (lines_.left) p.fillRect(QRect(0, 0, 1, height()), *lines_.left);
  }

private:
  QColor fill_;
  Lines lines_;
};

// The chart frame: the heading bar, the body in a vertically scrolling box, the caption 15 below;
// centred, at most 1200 wide, margins 20, 50, 10, 20.
QWidget* chartFrame(const QString& heading, QWidget* body, const QString& caption, QWidget* parent) {
  // The body should come without a parent, because the scroll area takes ownership of it below.
  auto* frame = new QWidget(parent);
  auto* outer = new QHBoxLayout(frame);
  outer->setContentsMargins(theme::space::xl, theme::sizes::bodyReference::chartTopMargin, theme::space::m,
                            theme::space::xl);
  auto* inner = new QWidget(frame);
  // The limit sits on the inner widget while the frame takes the full width. Qt centres an item
  // that cannot fill its layout cell, so width beyond the limit is split between both sides.
  inner->setMaximumWidth(chartMaxWidth);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(headingBar(heading, inner));
  auto* scroll = new QScrollArea(inner);
  scroll->setObjectName(QStringLiteral("bodyReference.chart.scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Stretches the body to the width of the viewport, so the column stretches of the tables share
  // out the width really there.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(body);
  // The scroll box alone takes the spare height. The heading and the caption are outside it and
  // stay in view while the body scrolls.
  column->addWidget(scroll, 1);
  column->addSpacing(theme::space::lMinus);
  auto* text = AppText::body(caption, {.textAlign = Qt::AlignHCenter});
  text->setObjectName(QStringLiteral("bodyReference.chart.caption"));
  column->addWidget(text);
  outer->addWidget(inner, 1);
  return frame;
}

}  // namespace

// Takes a label of meridian, space and number, such as "BL 66". The ring and the five elements
// cells hold labels in that form, and the general table cuts its names down to it with tapLabelOf
// first.
void openChartPoint(const ScreenContext& context, const QString& label) {
  // A label of a meridian the service does not list fails; the failure goes to the error handler
  // rather than through the event loop.
  try {
    context.container->notifier(providers::bodyReferenceProvider).handlePointTap(label);
  } catch (...) {
    // This has to run inside the catch block, since std::current_exception returns null once the
    // handler has ended.
    reportUncaught(std::current_exception());
  }
}

// The menu.

BodyReferenceChartsMenu::BodyReferenceChartsMenu(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("bodyReference.chartsMenu"));
  // The names keep the order in which AppConstant::charts() yields them, and index_ is a position
  // in this list.
  for (const auto& [name, data] : AppConstant::charts()) names_ << name;
  // Read once and not watched, as later changes are made through choose. A current chart missing
  // from the list gives -1: no row is highlighted, a step down then picks row 0, and a step up
  // asks for -2, which choose ignores.
  index_ = int(names_.indexOf(context_.container->read(providers::bodyReferenceCurrentChartProvider)));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::sm, theme::space::sm, theme::space::sm, theme::space::sm);
  list_ = new MenuList(QStringLiteral("bodyReference.charts"), strings::charts, this);
  list_->onUp = [this] { choose(index_ - 1); };
  list_->onDown = [this] { choose(index_ + 1); };
  column->addWidget(list_);
  column->addStretch(1);
  renderRows();
}

// Draws all rows afresh from names_ and index_. The highlight is fixed when a row is made, so a
// new choice shows only after this has run again.
void BodyReferenceChartsMenu::renderRows() {
  list_->clear();
  for (int i = 0; i < names_.size(); ++i) {
    auto* row = new MenuRow({.label = names_[i], .highlighted = i == index_, .fontWeight = 500, .onTap = [this, i] {
                               // The focus goes to the list and not to the tapped row, because
                               // renderRows replaces the rows while the list stays.
                               list_->setFocus(Qt::MouseFocusReason);
                               choose(i);
                             }});
    row->setObjectName(QStringLiteral("bodyReference.chart.") + names_[i]);
    list_->rows()->addWidget(row);
  }
}

// The one way to change the chart from this menu, by tap or by step. An index out of range is
// dropped, so stepping stops at both ends without wrapping: up from row 0 asks for -1 and changes
// nothing.
void BodyReferenceChartsMenu::choose(int index) {
  if (index < 0 || index >= names_.size()) return;
  index_ = index;
  context_.container->notifier(providers::bodyReferenceCurrentChartProvider).set(names_[index]);
  // The call may come from the tap handler of a row that renderRows is about to clear, so the
  // redraw waits until that handler has returned. With this as the context object, Qt drops the
  // queued call if the menu is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { renderRows(); }, Qt::QueuedConnection);
}

// The content.

BodyReferenceChartsContent::BodyReferenceChartsContent(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("bodyReference.chartsContent"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  layout->addWidget(slot_);
  // The first build needs slot_, so it comes after the slot has been made and placed.
  watcher_.rebuildNow();
}

void BodyReferenceChartsContent::rebuild() {
  // Watching ties this widget to the provider as well as reading it, so a choice in the menu
  // brings control back here.
  const QString chart = watcher_.watch(providers::bodyReferenceCurrentChartProvider);
  // The chart name doubles as the key of the slot, which gives each chart its own key. The builder
  // holds the name by value and so does not depend on this call's local variable.
  slot_->show(chart, [this, chart]() -> QWidget* {
    if (chart == strings::horary) return new BodyReferenceChartHorary(context_);
    if (chart == QLatin1String("5 Elements Yin Points"))
      return new BodyReferenceChartFiveElementsTable(context_, strings::yin);
    if (chart == QLatin1String("5 Elements Yang Points"))
      return new BodyReferenceChartFiveElementsTable(context_, strings::yang);
    if (chart == QLatin1String("Jing-Well")) return new BodyReferenceChartJingWell(context_);
    return new BodyReferenceChartTable(context_, chart);
  });
}

// The table of named rows.

QStringList BodyReferenceChartTable::pointNamesOf(const QString& entry, bool withHeaders) {
  // In a chart with headers one entry fills one cell and may hold several names, so "LU 7/KI 6"
  // becomes two tap targets. Without headers a cell already gets a list of entries, and each is
  // kept whole even if it contains a slash.
  return withHeaders ? entry.split(QLatin1Char('/')) : QStringList{entry};
}

// Keeps the first two parts between spaces, which drops any remark after the number: "ST 36 right"
// gives "ST 36". A name with fewer parts comes back unchanged.
QString BodyReferenceChartTable::tapLabelOf(const QString& name) { return name.section(QLatin1Char(' '), 0, 1); }

BodyReferenceChartTable::BodyReferenceChartTable(ScreenContext context, const QString& chartName, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("bodyReference.chartTable"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const AppChartData* chart = AppConstant::chart(chartName);
  // An unknown chart and a known chart without rows get different messages. In both cases the
  // message is the whole content and no frame is built.
  if (!chart || !chart->rows) {
    layout->addWidget(centredMessage(chart ? strings::chartWithoutData(chartName) : strings::chartNotFound(chartName),
                                     QStringLiteral("bodyReference.chartTable.message")));
    return;
  }
  // Headers decide between two layouts. With them a row is a name followed by one cell per entry.
  // Without them a row is one name and one cell holding all its entries, and the rows are folded
  // into pairs of columns side by side.
  const bool withHeaders = chart->headers.has_value();
  const auto& rows = *chart->rows;
  auto* table = new QWidget;
  table->setObjectName(QStringLiteral("bodyReference.chartTable.grid"));
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // The lambda captures by reference and is called only while the constructor runs. For centred
  // cells the stretch in front balances the one added at the end; left aligned cells get just the
  // one at the end.
  const auto pointsCell = [&](const QStringList& entries, QColor fill, Qt::Alignment align) {
    auto* cell = new Cell(fill, {.bottom = lightLine, .right = lightLine});
    auto* flow = new QHBoxLayout(cell);
    flow->setContentsMargins(theme::space::s, theme::space::xxsPlus, theme::space::s, theme::space::xxsPlus);
    flow->setSpacing(0);
    if (align == Qt::AlignHCenter) flow->addStretch(1);
    QStringList names;
    for (const QString& entry : entries) names += pointNamesOf(entry, withHeaders);
    for (qsizetype i = 0; i < names.size(); ++i) {
      // Copied because the tap callback below outlives the names list.
      const QString name = names[i];
      auto* tap = new TapText(
          name, TextStyle{.fontSize = 13, .fontWeight = 500, .color = pointColor},
          [context, name] { openChartPoint(context, tapLabelOf(name)); }, cell);
      tap->setObjectName(QStringLiteral("bodyReference.chartPoint.") + name);
      flow->addWidget(tap);
      if (name != names.last()) flow->addWidget(AppText::body(QStringLiteral(", "), {.color = pointColor}, cell));
    }
    flow->addStretch(1);
    return cell;
  };
  const auto nameCell = [&](const QString& name, QColor fill) {
    auto* cell = new Cell(fill, {.bottom = lightLine, .right = lightLine});
    auto* l = new QHBoxLayout(cell);
    l->setContentsMargins(theme::space::s, theme::space::xxsPlus, theme::space::s, theme::space::xxsPlus);
    l->addWidget(AppText::h3(name, {.fontWeight = 600, .caseType = AppTextCaseType::none}, cell));
    return cell;
  };
  if (withHeaders) {
    const QStringList& headers = *chart->headers;
    for (int c = 0; c < headers.size(); ++c) {
      auto* cell = new Cell(headerFill, {.bottom = lightLine, .right = lightLine});
      auto* l = new QHBoxLayout(cell);
      l->setContentsMargins(theme::space::s, theme::space::sm, theme::space::s, theme::space::sm);
      l->addWidget(AppText::h3(
          headers[c], {.fontWeight = 700, .textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, cell));
      // The headers take grid row 0, which is why the data rows below are placed at r + 1.
      grid->addWidget(cell, 0, c);
    }
    // Here rowCount can shorten the table but not lengthen it, which keeps rows[r] in range: 12
    // asked for with 10 rows present gives 10.
    const int count = std::min<int>(chart->rowCount.value_or(int(rows.size())), int(rows.size()));
    for (int r = 0; r < count; ++r) {
      const QColor fill = r % 2 ? oddRowFill : QColor(Qt::white);
      grid->addWidget(nameCell(rows[r].first, fill), r + 1, 0);
      for (int c = 0; c < rows[r].second.size(); ++c)
        grid->addWidget(pointsCell({rows[r].second[c]}, fill, Qt::AlignHCenter), r + 1, c + 1);
    }
    const bool confluent = chartName == QLatin1String("Confluent Points");
    grid->setColumnStretch(0, confluent ? 3 : 2);
    for (int c = 1; c < headers.size(); ++c) grid->setColumnStretch(c, 1);
  } else {
    const int n = int(rows.size());
    // Here rowCount is the height of the grid, not a limit on the data. The lower bound of 1 keeps
    // the division below from dividing by zero when the chart is empty or the count is 0.
    const int r = std::max(1, chart->rowCount.value_or(n));
    // Rounds up so that a part-filled last group still gets its columns: 14 rows at a height of 5
    // give (14 + 4) / 5 = 3 groups.
    const int groups = (n + r - 1) / r;
    for (int i = 0; i < r; ++i) {
      const QColor fill = i % 2 ? oddRowFill : QColor(Qt::white);
      for (int j = 0; j < groups; ++j) {
        // Entries run down a group before moving to the next one. With a height of 5, grid row 1
        // of group 2 shows entry 1 + 5 * 2 = 11.
        const int at = i + r * j;
        if (at < n) {
          grid->addWidget(nameCell(rows[at].first, fill), i, 2 * j);
          grid->addWidget(pointsCell(rows[at].second, fill, Qt::AlignLeft), i, 2 * j + 1);
        } else {
          // The last group may run out of entries. With 14 rows in a 5 by 3 grid, place 14 is
          // empty, and blank cells there carry the stripe and the lines on to the edge.
          grid->addWidget(new Cell(fill, {.bottom = lightLine, .right = lightLine}), i, 2 * j);
          grid->addWidget(new Cell(fill, {.bottom = lightLine, .right = lightLine}), i, 2 * j + 1);
        }
      }
    }
    for (int j = 0; j < groups; ++j) {
      grid->setColumnStretch(2 * j, 8);
      grid->setColumnStretch(2 * j + 1, 5);
    }
  }
  auto* body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  bodyColumn->addWidget(table);
  // Takes the spare height when the viewport is taller than the table, so the rows keep their
  // natural height.
  bodyColumn->addStretch(1);
  layout->addWidget(chartFrame(chart->title.value_or(chartName), body, strings::clickPointName, this));
}

// The five elements tables.

QList<BodyReferenceChartFiveElementsTable::YinYangGroup> BodyReferenceChartFiveElementsTable::groups(
    const QString& polarity) {
  // Each group holds two names, two meridians, their five points in the order Well, Spring,
  // Stream, River, Sea, and the column to underline for each meridian, counted from 0. In the
  // first group 3 and 2 mark LU 8 under River and SP 3 under Stream. The twelve underlined points
  // are the same as the names in BodyReferenceChartHorary::sectors(), so a change in one list
  // belongs in the other too. Any polarity other than yin gets the yang groups.
  if (polarity == strings::yin)
    return {{"Tai", "Yin", "LU", "SP", {11, 10, 9, 8, 5}, {1, 2, 3, 5, 9}, 3, 2},
            {"Shao", "Yin", "HT", "KI", {9, 8, 7, 4, 3}, {1, 2, 3, 7, 10}, 1, 4},
            {"Jue", "Yin", "PC", "LR", {9, 8, 7, 5, 3}, {1, 2, 3, 4, 8}, 1, 0}};
  return {{"Yang", "Ming", "LI", "ST", {1, 2, 3, 5, 11}, {45, 44, 43, 41, 36}, 0, 4},
          {"Tai", "Yang", "SI", "BL", {1, 2, 3, 5, 8}, {67, 66, 65, 60, 40}, 3, 1},
          {"Shao", "Yang", "TE", "GB", {1, 2, 3, 6, 10}, {44, 43, 41, 38, 34}, 3, 2}};
}

BodyReferenceChartFiveElementsTable::BodyReferenceChartFiveElementsTable(ScreenContext context, const QString& polarity,
                                                                         QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("bodyReference.fiveElements"));
  const QString shown = polarity == strings::yin ? strings::yin : polarity;
  auto* table = new QWidget;
  table->setObjectName(QStringLiteral("bodyReference.fiveElements.grid"));
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  auto* corner = new Cell(Qt::white, {.bottom = darkLine, .right = lightLine});
  corner->setFixedHeight(theme::sizes::bodyReference::chartHeaderRowHeight);
  auto* cornerLayout = new QVBoxLayout(corner);
  cornerLayout->addWidget(
      AppText::h2(shown, {.fontWeight = 600, .textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}));
  grid->addWidget(corner, 0, 0);
  const GraphingColor palette = AppColor::graphing();
  // The order of this array fixes the columns, and the point lists in groups() follow the same
  // order. Moving an entry here alone would put points under the wrong heading.
  const struct {
    const char* kind;
    const char* element;
    QColor fill;
  } kinds[] = {{"Well", "Wood", palette.wood},
               {"Spring", "Fire", palette.emperorFire},
               {"Stream", "Earth", palette.earth},
               {"River", "Metal", palette.metal},
               {"Sea", "Water", palette.water}};
  for (int c = 0; c < 5; ++c) {
    auto* cell =
        new Cell(kinds[c].fill, {.bottom = darkLine, .right = c < 4 ? std::optional(lightLine) : std::nullopt});
    cell->setFixedHeight(theme::sizes::bodyReference::chartHeaderRowHeight);
    auto* l = new QVBoxLayout(cell);
    l->setSpacing(0);
    l->addWidget(
        AppText::body(QString::fromLatin1(kinds[c].kind),
                      {.decoration = TextDecoration::underline, .fontWeight = 700, .textAlign = Qt::AlignHCenter}));
    l->addWidget(AppText::body(QString::fromLatin1(kinds[c].element), {.textAlign = Qt::AlignHCenter}));
    grid->addWidget(cell, 0, c + 1);
  }
  const QList<YinYangGroup> all = groups(polarity);
  for (int g = 0; g < all.size(); ++g) {
    const YinYangGroup& group = all[g];
    // The loop below counts by the first list and uses the same index in the second, so unequal
    // lengths must stop here before anything is read past the end.
    if (group.pointsFirst.size() != group.pointsSecond.size())
      throw std::invalid_argument(strings::sameLength.toStdString());
    const bool last = g == all.size() - 1;
    // The last group has no bottom line and the fifth point column no right line, which leaves the
    // outer edge of the table open.
    const std::optional<QColor> bottom = last ? std::nullopt : std::optional(darkLine);
    auto* names = new Cell(Qt::white, {.bottom = bottom, .right = lightLine});
    auto* nameGrid = new QGridLayout(names);
    nameGrid->setContentsMargins(theme::space::s, 0, theme::space::s, 0);
    nameGrid->setSpacing(0);
    nameGrid->addWidget(AppText::body(group.nameFirst, {.textAlign = Qt::AlignBottom}), 0, 0);
    nameGrid->addWidget(AppText::body(group.meridianFirst, {.fontWeight = 700}), 0, 1);
    nameGrid->addWidget(AppText::body(group.nameSecond, {.textAlign = Qt::AlignTop}), 1, 0);
    nameGrid->addWidget(AppText::body(group.meridianSecond, {.fontWeight = 700}), 1, 1);
    nameGrid->setColumnStretch(0, 2);
    nameGrid->setColumnStretch(1, 1);
    grid->addWidget(names, g + 1, 0);
    for (int c = 0; c < group.pointsFirst.size(); ++c) {
      auto* cell = new Cell(Qt::white, {.bottom = bottom, .right = c < 4 ? std::optional(lightLine) : std::nullopt});
      auto* l = new QVBoxLayout(cell);
      l->setContentsMargins(0, 0, 0, 0);
      l->setSpacing(0);
      // Makes one half of a cell. It shows only the number, while the tap, the object name and the
      // accessible name use the full label, because "8" alone does not say which meridian is
      // meant. The callback copies context and label, as it outlives this constructor.
      const auto number = [&](const QString& meridian, int value, bool underlined) {
        const QString label = meridian + QLatin1Char(' ') + QString::number(value);
        auto* tap = new TapText(
            QString::number(value),
            TextStyle{.fontSize = 13,
                      .fontWeight = underlined ? 600 : 500,
                      .color = pointColor,
                      .decoration = underlined ? std::optional(TextDecoration::underline) : std::nullopt},
            [context, label] { openChartPoint(context, label); }, cell);
        tap->setObjectName(QStringLiteral("bodyReference.chartPoint.") + label);
        tap->setAccessibleName(label);
        tap->setProperty("underlined", underlined);
        tap->setFixedHeight(theme::sizes::bodyReference::chartTapHeight);
        // Lets the target fill the width of the cell, so a tap beside the digits counts as well.
        tap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return tap;
      };
      l->addWidget(number(group.meridianFirst, group.pointsFirst[c], c == group.highlightFirst));
      auto* divider = new QFrame(cell);
      divider->setFixedHeight(theme::hairline);
      divider->setStyleSheet(QStringLiteral("background: %1;").arg(lightLine.name()));
      l->addWidget(divider);
      l->addWidget(number(group.meridianSecond, group.pointsSecond[c], c == group.highlightSecond));
      grid->addWidget(cell, g + 1, c + 1);
    }
  }
  // Six equal columns: the names and the five kinds of point.
  for (int c = 0; c < 6; ++c) grid->setColumnStretch(c, 1);
  auto* body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->addWidget(table);
  bodyColumn->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(chartFrame(strings::fiveElementsHeading(shown), body, strings::clickPointName, this));
}

// The horary ring.

const QList<BodyReferenceChartHorary::HoraryData>& BodyReferenceChartHorary::sectors() {
  // The position in this list is the sector number, counted clockwise from twelve o'clock in steps
  // of 30 degrees. Painting, label placing and sectorAt share it, so a reordering moves the
  // colour, the text and the tap together. The name is also the label passed on when the sector is
  // tapped.
  static const QList<HoraryData> all = {
      {"LR 1", bodyChartWoodPointColor},         {"LU 8", bodyChartMetalPointColor},
      {"LI 1", bodyChartMetalPointColor},        {"ST 36", bodyChartEarthPointColor},
      {"SP 3", bodyChartEarthPointColor},        {"HT 8", bodyChartFirePointColor},
      {"SI 5", bodyChartFirePointColor},         {"BL 66", bodyChartWaterPointColor},
      {"KI 10", bodyChartWaterPointColor},       {"PC 8", bodyChartMinisterFirePointColor},
      {"TE 6", bodyChartMinisterFirePointColor}, {"GB 41", bodyChartWoodPointColor}};
  return all;
}

// Turns a position in the widget into a sector number, or nothing when it lies in the hub or
// outside the ring. In a 400 by 400 widget, (300, 250) is 111.8 from the centre, inside the limits
// of 40 and 160. Its angle from twelve o'clock is 116.6 degrees, and 116.6 / 30 rounds down to 3,
// which is ST 36.
std::optional<int> BodyReferenceChartHorary::sectorAt(QSizeF size, QPointF at) {
  const double s = std::min(size.width(), size.height());
  const double cx = size.width() / 2, cy = size.height() / 2;
  const double r = std::hypot(at.x() - cx, at.y() - cy);
  if (r <= 0.1 * s || r >= 0.4 * s) return std::nullopt;
  // With y growing downwards, atan2 starts at three o'clock and runs clockwise. The added quarter
  // turn moves the start to twelve o'clock, and only the upper left quarter then stays negative
  // and needs the full turn below.
  double angle = std::atan2(at.y() - cy, at.x() - cx) + std::numbers::pi / 2;
  if (angle < 0) angle += 2 * std::numbers::pi;
  const int sector = int(std::floor(angle / (std::numbers::pi / 6)));
  // Rounding can bring an angle just left of twelve o'clock to a full turn, which would give 12.
  // The remainder brings it back to 0 and keeps the result a valid index.
  return ((sector % 12) + 12) % 12;
}

namespace {

// Paints the ring and answers presses on it. The picture comes from square() and the hit test from
// sectorAt, and they agree because both use the widget's centre and its shorter side.
class HoraryWheel : public QWidget {
public:
  HoraryWheel(ScreenContext context, QWidget* parent)
      : QWidget(parent),
        context_(context),
        under_(QStringLiteral("assets/svg/horary_cross_foregound.svg")),
        over_(QStringLiteral("assets/svg/horary_cross_background.svg")) {
    setObjectName(QStringLiteral("bodyReference.horary.chart"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const auto& all = BodyReferenceChartHorary::sectors();
    for (int i = 0; i < all.size(); ++i)
      targets_ << new ClickTarget(
          all[i].name, [this, name = all[i].name] { openChartPoint(context_, name); }, this);
  }

protected:
  QRectF square() const {
    const double s = std::min(width(), height());
    return QRectF((width() - s) / 2, (height() - s) / 2, s, s);
  }
  // The 15 degrees put the label in the middle of its slice, and the -90 starts the count at
  // twelve o'clock. In a square of 400 the label radius is 200 * 100 / 128 * 0.72 = 112.5, so
  // label 0 sits about 29 right of the centre and 109 above it.
  QPointF labelCentre(int i) const {
    const QRectF sq = square();
    const double radius = sq.width() / 2 * 100.0 / 128 * 0.72;
    const double angle = (i * 30 + 15 - 90) * std::numbers::pi / 180;
    return sq.center() + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
  }
  void resizeEvent(QResizeEvent*) override {
    // The focus boxes hold no position of their own and must follow the labels each time the size
    // changes.
    for (int i = 0; i < targets_.size(); ++i) {
      const QPointF c = labelCentre(i);
      targets_[i]->setGeometry(QRectF(c - QPointF(28, 12), QSizeF(56, 24)).toRect());
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sq = square();
    // A drawing that could not be loaded is left out, and the ring still paints and works without
    // it.
    if (under_.isValid()) under_.render(&p, sq);
    const double radius = sq.width() / 2 * 100.0 / 128;
    const QRectF ring(sq.center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    const auto& all = BodyReferenceChartHorary::sectors();
    p.setPen(QPen(Qt::white, 1));
    // Slice i starts at 90 - 30 * i degrees, and the negative span turns it clockwise. Slice 3
    // starts at 0, three o'clock, and ends at four o'clock, the same range that sectorAt gives to
    // sector 3.
    for (int i = 0; i < all.size(); ++i) {
      p.setBrush(all[i].color);
      // Qt's angles run counter-clockwise from three o'clock in sixteenths of a degree.
      p.drawPie(ring, int((90 - i * 30) * 16), -30 * 16);
    }
    p.setPen(Qt::black);
    p.setFont(TextStyle{.fontSize = 18, .fontWeight = 500}.font());
    // A loop of its own, so that no slice painted later can cover a label.
    for (int i = 0; i < all.size(); ++i)
      p.drawText(QRectF(labelCentre(i) - QPointF(40, 14), QSizeF(80, 28)), Qt::AlignCenter, all[i].name);
    if (over_.isValid()) over_.render(&p, sq);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (const auto sector = BodyReferenceChartHorary::sectorAt(QSizeF(size()), event->position()))
      openChartPoint(context_, BodyReferenceChartHorary::sectors().at(*sector).name);
  }

private:
  ScreenContext context_;
  QSvgRenderer under_;
  QSvgRenderer over_;
  QList<ClickTarget*> targets_;
};

}  // namespace

BodyReferenceChartHorary::BodyReferenceChartHorary(ScreenContext context, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bodyReference.horary"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::xl);
  column->setSpacing(0);
  column->addWidget(headingBar(strings::horaryCycle, this));
  column->addSpacing(theme::space::xl);
  // The wheel is not put in a scroll box as the other charts are. It takes all the height that is
  // left and scales its square to fit.
  column->addWidget(new HoraryWheel(context, this), 1);
  column->addSpacing(theme::space::lMinus);
  auto* caption = AppText::body(strings::clickSector, {.textAlign = Qt::AlignHCenter});
  caption->setObjectName(QStringLiteral("bodyReference.chart.caption"));
  column->addWidget(caption);
}

// The jing-well chart.

QList<ClickableJingWellChart::Area> ClickableJingWellChart::areasFor(double width) { return jingWellAreas(width); }

// Stretches the whole image to the given size at the painter's origin, so the caller moves the
// painter first and keeps the proportions. Saving and restoring stops the smoothing hint from
// leaking into later drawing.
void JingWellChartPainter::paint(QPainter& painter, const QImage& image, QSizeF size) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
  painter.restore();
}

// The areas are in pixels of the image, not of the widget, and onAreaTap receives an index into
// this same list.
ClickableJingWellChart::ClickableJingWellChart(QImage image, QList<Area> clickableAreas,
                                               std::function<void(int)> onAreaTap, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), areas_(std::move(clickableAreas)), onAreaTap_(std::move(onAreaTap)) {
  setObjectName(QStringLiteral("bodyReference.jingWell.chart"));
  // Without tracking, Qt sends move events only while a button is held, and the cursor would not
  // change on hover.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  for (int i = 0; i < areas_.size(); ++i) {
    auto* target = new ClickTarget(
        areas_[i].first, [this, i] { onAreaTap_(i); }, this);
    target->setObjectName(QStringLiteral("bodyReference.jingWellArea.") + QString::number(i));
    // The targets stay in the order of areas_, because placeTargets pairs the two by index.
    targets_ << target;
  }
}

// Finds the largest size that fits and keeps the image's proportions. An image of 1000 by 500
// becomes 800 by 400 in a space of 800 by 600, where the width limits it, and also in 1200 by 400,
// where the height does. A null image or a space without height returns early, before the
// divisions.
QSizeF ClickableJingWellChart::displaySize(QSizeF available) const {
  if (image_.isNull() || available.height() <= 0) return available;
  const double d = double(image_.width()) / image_.height();
  if (d > available.width() / available.height()) return {available.width(), available.width() / d};
  return {d * available.height(), available.height()};
}

// Converts the areas from image pixels to display size, measured from the picture's top left
// corner. An image 1000 wide shown at 800 has a factor of 0.8, so a left edge at 100 moves to 80.
QList<QRectF> ClickableJingWellChart::scaledAreas(QSizeF display) const {
  QList<QRectF> out;
  const double sx = image_.isNull() ? 1 : display.width() / image_.width();
  const double sy = image_.isNull() ? 1 : display.height() / image_.height();
  for (const auto& [name, r] : areas_)
    out << QRectF(QPointF(r.left() * sx, r.top() * sy), QPointF(r.right() * sx, r.bottom() * sy));
  return out;
}

// The picture is centred across the widget but stays at its top, so spare height is left below it.
QRect ClickableJingWellChart::pictureRect() const {
  const QSizeF display = displaySize(QSizeF(size()));
  return QRectF(QPointF((width() - display.width()) / 2, 0), display).toRect();
}

// Expects a position relative to the picture, so callers first subtract the corner of
// pictureRect(). The left and top edges belong to an area and the right and bottom do not, so a
// point on the border of two touching areas matches one of them. Where areas overlap, the first in
// the list wins.
std::optional<int> ClickableJingWellChart::hitTest(QPointF at) const {
  const QList<QRectF> scaled = scaledAreas(displaySize(QSizeF(size())));
  for (int i = 0; i < scaled.size(); ++i) {
    const QRectF& r = scaled[i];
    if (r.left() <= at.x() && at.x() < r.right() && r.top() <= at.y() && at.y() < r.bottom()) return i;
  }
  return std::nullopt;
}

void ClickableJingWellChart::placeTargets() {
  const QRect picture = pictureRect();
  const QList<QRectF> scaled = scaledAreas(QSizeF(picture.size()));
  // The scaled areas start at the picture's corner and the targets at the widget's, hence the
  // shift.
  for (int i = 0; i < targets_.size(); ++i) targets_[i]->setGeometry(scaled[i].translated(picture.topLeft()).toRect());
}

// The constructor need not place the targets, since Qt sends a resize event before a widget is
// first shown.
void ClickableJingWellChart::resizeEvent(QResizeEvent*) { placeTargets(); }

void ClickableJingWellChart::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter p(this);
  const QRect picture = pictureRect();
  p.translate(picture.topLeft());
  JingWellChartPainter::paint(p, image_, QSizeF(picture.size()));
}

void ClickableJingWellChart::mouseMoveEvent(QMouseEvent* event) {
  const std::optional<int> under = hitTest(event->position() - pictureRect().topLeft());
  // The cursor is set only when the pointer enters or leaves an area, not on each move within it.
  if (under != hovered_) {
    hovered_ = under;
    setCursor(hovered_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
}

// No move event arrives once the pointer is outside, so the hover state has to be cleared here.
void ClickableJingWellChart::leaveEvent(QEvent*) {
  hovered_.reset();
  setCursor(Qt::ArrowCursor);
}

void ClickableJingWellChart::mousePressEvent(QMouseEvent* event) {
  if (const auto hit = hitTest(event->position() - pictureRect().topLeft())) onAreaTap_(*hit);
}

BodyReferenceChartJingWell::BodyReferenceChartJingWell(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("bodyReference.jingWell"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  layout->addWidget(slot_);
  watcher_.rebuildNow();
}

void BodyReferenceChartJingWell::rebuild() {
  const auto state = watcher_.watch(providers::bodyReferenceProvider);
  // A false result means there is no value to draw from and the slot has been dealt with. The
  // value is used below without a test, so this check has to stay first.
  if (!slot_->showAsyncState(context_, state, {.name = QStringLiteral("bodyReference")})) return;
  const auto& record = *state.valueOrNull();
  const ReferenceImage* picture = record->chartJingWellImage.get();
  // The address of the picture's bytes serves as its identity. Other changes of the provider also
  // run this method, and comparing addresses avoids decoding the same picture each time.
  const void* from = picture && picture->image ? picture->image->constData() : nullptr;
  if (from != decodedFrom_) {
    decodedFrom_ = from;
    image_ = picture ? BodyReferenceImageCanvas::decoded(*picture) : QImage();
  }
  // Covers a picture that has not arrived as well as one that gave no image, so the spinner stays
  // until a later rebuild has something to show.
  if (image_.isNull()) {
    slot_->show(QStringLiteral("loading"), [] {
      auto* spinner = new LoadIndicator;
      spinner->setObjectName(QStringLiteral("bodyReference.jingWell.loading"));
      return spinner;
    });
    return;
  }
  slot_->show(QStringLiteral("chart"), [this] {
    // The tap callback gets its own copies of the context and the areas, so it does not reach back
    // into this widget.
    const ScreenContext context = context_;
    // The areas are worked out for the width of the decoded image, which puts them in the pixel
    // units that scaledAreas expects.
    auto areas = ClickableJingWellChart::areasFor(image_.width());
    auto* chart = new ClickableJingWellChart(
        image_, areas, [context, areas](int index) { openChartPoint(context, areas.at(index).first); });
    return chartFrame(strings::jingWellPoints, chart, strings::clickPointName, nullptr);
  });
}

}  // namespace vx::views::body_reference
