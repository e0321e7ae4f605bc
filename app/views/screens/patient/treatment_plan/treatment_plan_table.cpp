/*
 * Draws a treatment plan as point rows, custom treatment cards, diet and note, and turns presses
 * into plan changes or navigation. build fills a new body and records each point row's controls in
 * marks_, in the sorted order of the points; markRow repaints those controls later.
 * setTreatmentPlan picks between the two, so that a change of marks alone keeps the widgets in
 * place. Changes run as spawned coroutines that hold the table by QPointer, as it may be gone when
 * they end, and saving_ holds the ids of points whose save is running.
 */
#include "views/screens/patient/treatment_plan/treatment_plan_table.h"

#include <QHBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "providers/background_calls.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/route_names.h"
#include "providers/ui_ports.h"
#include "state/provider_container.h"
#include "utils/constants/colors.h"
#include "utils/constants/treatment_plan_colors.h"
#include "utils/constants/unusual_treatment_point.h"
#include "utils/formatters/date_formatter.h"
#include "utils/formatters/string_formatter.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/shared/icons/library_icons.h"
#include "views/screens/patient/treatment_plan/office_visit_drawer_dietary_recommendations.h"
#include "views/shared/alerts/alerts.h"
#include "views/shell/app_layout/right_side_tabs.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/capture_boundary/capture_boundary.h"
#include "views/shared/loading/rebuilt_body.h"
#include "views/shared/markdown/markdown_escape.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/shared/strings/treatment_plan_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/text/text_view.h"
#include "views/shared/theme/theme.h"
#include "views/screens/patient/treatment_plan/treatment_plan_recommendation_wrapper.h"
#include "views/shared/toasts/toasts.h"
#include "views/shell/header/svg_icon_button.h"

namespace vx::views {
namespace ps = plan_strings;
namespace space = theme::space;

namespace {

const QString leftMarked = QStringLiteral("assets/svg/left_marked_arrow.svg");
const QString rightMarked = QStringLiteral("assets/svg/right_marked_arrow.svg");
const QString leftUnmarked = QStringLiteral("assets/svg/left_marked_arrow_disabled.svg");
const QString rightUnmarked = QStringLiteral("assets/svg/right_marked_arrow_disabled.svg");
const QString checkCircle = QStringLiteral("assets/svg/check_circle.svg");
// Name, type, side, office, home and the bin; a read-only table has no bin and so one column less.
constexpr int columnCount = 6;

// A row of the table: its background and its grey lines, the top one always, the bottom one on
// the last row.
class PlanRow : public QWidget {
public:
  PlanRow(std::optional<QColor> background, bool latest, QWidget* parent)
      : QWidget(parent), background_(background), latest_(latest) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Without a background nothing is filled and what lies behind the row shows. The lines are
    // painted after the fill, which would otherwise cover them.
    if (background_) p.fillRect(rect(), *background_);
    p.fillRect(QRect(0, 0, width(), 1), planTableLineColor);
    if (latest_) p.fillRect(QRect(0, height() - 1, width(), 1), planTableLineColor);
  }

private:
  std::optional<QColor> background_;
  bool latest_;
};

// A cell that takes its taps: a press, and the secondary press of a right click.
class TapCell : public QWidget {
public:
  TapCell(std::function<void()> onTap, std::function<void()> onSecondaryTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)), onSecondaryTap_(std::move(onSecondaryTap)) {}

protected:
  // Accepting the press stops it from going on to the table behind and brings the matching release
  // to this cell.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    // Letting go outside the cell cancels the tap, as on a button.
    if (!rect().contains(event->position().toPoint())) return;
    if (event->button() == Qt::LeftButton && onTap_) onTap_();
    if (event->button() == Qt::RightButton && onSecondaryTap_) onSecondaryTap_();
  }

private:
  std::function<void()> onTap_;
  std::function<void()> onSecondaryTap_;
};

QLabel* picture(const QString& asset, int side, const QColor& color, const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(QPixmap::fromImage(tintedSvg(asset, side, color)));
  label->setFixedSize(side, side);
  label->setAccessibleName(name);
  // The name is the file's base name, so "assets/svg/check_circle.svg" gives "check_circle"; a
  // caller can replace it, as buildRow does.
  label->setObjectName(QFileInfo(asset).baseName());
  return label;
}

// A text of a given style and alignment.
class StyledText : public TextView {
public:
  StyledText(const QString& text, const TextStyle& style, Qt::Alignment alignment, QWidget* parent) : TextView(parent) {
    setTextStyle(style);
    setTextAlignment(alignment);
    setShown(text);
  }
};

// `view` in the vertical middle of a cell.
QWidget* centred(QWidget* view) {
  // The holder starts under the view's present parent and the layout then moves the view into the
  // holder. For a view without a parent the holder has none either, until a row takes it.
  auto* holder = new QWidget(view->parentWidget());
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view, 0, Qt::AlignVCenter);
  return holder;
}

QString flagName(bool on) { return on ? ps::marked : ps::notMarked; }

// The index is the row's place in the sorted points, the same count that the toggles use.
QCoro::Task<> runDelete(state::ProviderContainer* container, QString patientId, qsizetype index) {
  auto deleting = container->notifier(providers::currentTreatmentPlanProvider(patientId)).deletePointIndex(index);
  co_await std::move(deleting);
}

// All arguments are copies, so the repeat runs to its end even when the table is deleted. The
// loading overlay is used for the points section alone.
QCoro::Task<> runRepeat(QPointer<TreatmentPlanTable> self, ScreenContext context, QString patientId, QString planId,
                        TreatmentPlanTable::Section section) {
  const bool points = section == TreatmentPlanTable::Section::points;
  if (points && context.ui.loading) context.ui.loading->show(ps::repeating);
  std::exception_ptr failure;
  try {
    // Today's plan may still be loading when the repeat is confirmed; the repeat waits for it
    // (without a loaded plan it would do nothing, and the success below would be untrue). A
    // failed load fails the repeat.
    auto loading = context.container->future(providers::currentTreatmentPlanProvider(patientId));
    co_await std::move(loading);
    auto repeating = context.container->notifier(providers::currentTreatmentPlanProvider(patientId))
                         .repeatTreatment(planId, TreatmentPlanTable::sectionWord(section));
    co_await std::move(repeating);
  } catch (...) {
    // The exception is kept rather than left to escape here, so that the overlay is dismissed
    // after a failure as well as after success.
    failure = std::current_exception();
  }
  if (points && context.ui.loading) context.ui.loading->dismiss();
  // A failure leaves through the coroutine from here, without the success toast and without a
  // change of page.
  if (failure) std::rethrow_exception(failure);
  // When the table is gone the repeat itself is done, but nobody is taken to another page any
  // more.
  if (!self) co_return;
  const QString done = points                                                     ? ps::pointsRepeated
                       : section == TreatmentPlanTable::Section::customTreatments ? ps::customRepeated
                                                                                  : ps::dietRepeated;
  if (context.ui.toasts) context.ui.toasts->showTips(done, 3);
  if (context.ui.navigator) context.ui.navigator->pushNamed(routes::officeVisit);
}

}  // namespace

TreatmentPlanTable::TreatmentPlanTable(ScreenContext context, Fields fields, QWidget* parent)
    : QWidget(parent), context_(context), fields_(std::move(fields)) {
  setObjectName(QStringLiteral("treatmentPlanTable"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // The outer layout has to stand before this call, as build puts the new body into the table.
  build();
}

void TreatmentPlanTable::setTreatmentPlan(std::shared_ptr<const TreatmentPlan> plan) {
  // The same shared plan is no change. An equal plan in another object passes this test and then
  // usually just has its marks repainted.
  if (plan == fields_.treatmentPlan) return;
  // The comparison needs the old plan, so it is made before the member is replaced.
  const bool inPlace = plan && fields_.treatmentPlan && onlyMarksDiffer(*fields_.treatmentPlan, *plan);
  fields_.treatmentPlan = std::move(plan);
  if (inPlace) markRows();
  else build();
}

// Tells whether the rows on screen can be kept. If, say, just one point's left mark goes from
// false to true, copying the old marks back makes the two plans equal and the rows stay; a changed
// note or method leaves them unequal and leads to a rebuild.
bool TreatmentPlanTable::onlyMarksDiffer(const TreatmentPlan& shown, const TreatmentPlan& next) const {
  if (!shown.points || !next.points || shown.points->size() != next.points->size()) return false;
  // The next plan with the shown marks is the shown plan when nothing but marks changed.
  TreatmentPlan unmarked = next;
  for (qsizetype i = 0; i < unmarked.points->size(); ++i) {
    TreatmentPlanPoint& point = (*unmarked.points)[i];
    const TreatmentPlanPoint& before = (*shown.points)[i];
    // Points are paired by their place in the stored list, so a reordered list counts as a real
    // change. Marks must never be copied between two different points.
    if (point.id != before.id) return false;
    point.left = before.left;
    point.right = before.right;
    point.treatedInOffice = before.treatedInOffice;
    point.treatAtHome = before.treatAtHome;
  }
  // Equal plans are not enough: the rows follow sortedPoints, and markRows pairs by index, so the
  // order on screen is checked as well.
  return unmarked == shown && rowsShow(next);
}

// Compares the ids in sorted order with those recorded when the rows were built. A point without
// an id never matches, so a plan that has one is built again each time.
bool TreatmentPlanTable::rowsShow(const TreatmentPlan& plan) const {
  const QList<TreatmentPlanPoint> sorted = plan.sortedPoints();
  if (sorted.size() != marks_.size()) return false;
  for (qsizetype i = 0; i < sorted.size(); ++i)
    if (!sorted[i].id || *sorted[i].id != marks_[i].pointId) return false;
  return true;
}

// For use after a save, during which the plan may have been replaced or cleared; markRows could
// handle neither no plan nor other rows.
void TreatmentPlanTable::markRowsOrBuild() {
  if (fields_.treatmentPlan && rowsShow(*fields_.treatmentPlan)) markRows();
  else build();
}

// Needs a plan for which rowsShow is true. Otherwise marks_[i] could lie past the end or belong to
// another point's row.
void TreatmentPlanTable::markRows() {
  const TreatmentPlan& plan = *fields_.treatmentPlan;
  // total_ is null when the body was built for a plan without points.
  if (total_) total_->setText(ps::totalPoints + QString::number(plan.pointsCount()));
  const QList<TreatmentPlanPoint> sorted = plan.sortedPoints();
  for (qsizetype i = 0; i < sorted.size(); ++i) markRow(marks_[i], sorted[i]);
}

// Used for a row just built and for one already on screen, so both look the same. As it reads
// saving_, a row that is rebuilt while its save runs comes back disabled.
void TreatmentPlanTable::markRow(const RowMarks& row, const TreatmentPlanPoint& point) const {
  const bool compact = fields_.compact;
  const bool saving = saving_.contains(row.pointId);
  // Each control: its icon in its tint, its name for a screen reader and its state for a test.
  auto mark = [saving](QWidget* control, const QString& asset, int side, const QColor& tint, const QString& label) {
    // Editable rows have buttons and read-only rows have labels, so the control's type decides. A
    // label takes no presses and needs no disabling.
    if (auto* button = qobject_cast<SvgIconButton*>(control)) {
      button->setAsset(asset, tint);
      button->setToolTip(label);
      button->setEnabled(!saving);
    } else if (auto* picture = qobject_cast<QLabel*>(control)) {
      picture->setPixmap(QPixmap::fromImage(tintedSvg(asset, side, tint)));
    }
    control->setAccessibleName(label);
  };
  // Index 0 is left and 1 is right, as buildRow stored them; an unset mark counts as false.
  const std::array<bool, 2> sides{point.left.value_or(false), point.right.value_or(false)};
  for (std::size_t s = 0; s < 2; ++s) {
    QWidget* arrow = row.sides[s];
    // A point without sides has no arrows to paint.
    if (!arrow) continue;
    const bool marked = sides[s];
    // An arrow changes both its picture and its tint with the mark, whereas the check below keeps
    // its picture and changes its tint alone.
    const QString& asset = s == 0 ? (marked ? leftMarked : leftUnmarked) : (marked ? rightMarked : rightUnmarked);
    mark(arrow, asset, compact ? compactArrowWidth : arrowWidth, marked ? primaryColor : disabledColor,
         row.name + QStringLiteral(": ") + (s == 0 ? ps::leftSideName : ps::rightSideName) + QLatin1Char(' ') +
             flagName(marked));
    arrow->setProperty("asset", asset);
  }
  // Index 0 is the office and 1 is home care.
  const std::array<bool, 2> checks{point.treatedInOffice.value_or(false), point.treatAtHome.value_or(false)};
  for (std::size_t c = 0; c < 2; ++c) {
    QWidget* check = row.checks[c];
    if (!check) continue;
    const bool on = checks[c];
    mark(check, checkCircle, compact ? compactCheckWidth : checkWidth, on ? strongTextColor : disabledColor,
         row.name + QStringLiteral(": ") + (c == 0 ? ps::officeName : ps::homeName) + QLatin1Char(' ') +
             (on ? ps::yes : ps::no));
    check->setProperty("marked", on);
  }
  if (row.row) row.row->setProperty("saving", saving);
}

// A read-only table of today's plan works as one large link to the drawer. The cursor and both
// mouse handlers ask here, so they agree on when that is so.
bool TreatmentPlanTable::opensDrawer() const {
  return fields_.readOnly && fields_.treatmentPlan && fields_.treatmentPlan->isTodayPlan();
}

// These words go to the notifier's repeatTreatment as well as into the repeat buttons' names, so
// changing one affects both. The return after the switch serves a value outside the enum.
QString TreatmentPlanTable::sectionWord(Section section) {
  switch (section) {
    case Section::points: return QStringLiteral("points");
    case Section::customTreatments: return QStringLiteral("custom-treatments");
    case Section::food: return QStringLiteral("food");
  }
  return {};
}

// Missing values get defaults here, so that the preview has a point and a modality to show: "LU 1"
// and "tonify". Unset sides are sent as "false".
QueryParameters TreatmentPlanTable::pointPreviewQuery(const TreatmentPlanPoint& point) {
  const QString type = StringFormatter::ucwords(point.itemType.value_or(QString()));
  // A type counts as auricular when it is given and, after ucwords, differs from ps::body; a
  // missing or empty type is taken as body.
  const bool auricular = !type.isEmpty() && type != ps::body;
  auto flag = [](const std::optional<bool>& v) {
    return v.value_or(false) ? QStringLiteral("true") : QStringLiteral("false");
  };
  return {{QStringLiteral("point"), point.itemName.value_or(QStringLiteral("LU 1"))},
          {QStringLiteral("treatmentModality"), point.treatmentModality.value_or(QStringLiteral("tonify"))},
          {QStringLiteral("pointReason"), point.itemReason.value_or(QString())},
          {QStringLiteral("left"), flag(point.left)},
          {QStringLiteral("right"), flag(point.right)},
          {QStringLiteral("auricular"), auricular ? QStringLiteral("true") : QStringLiteral("false")}};
}

void TreatmentPlanTable::build() {
  // The control that had the focus is found again in the new body.
  content_ = replaceBody(this, content_, [](QWidget* parent) { return new QWidget(parent); });
  // marks_ and total_ point at widgets of the body just replaced, so they are reset before
  // anything can repaint through them.
  marks_.clear();
  total_ = nullptr;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Without a plan the body stays empty. The methods that react to presses test for a missing plan
  // themselves.
  if (!fields_.treatmentPlan) return;
  const TreatmentPlan& plan = *fields_.treatmentPlan;
  const bool today = plan.isTodayPlan();
  setCursor(opensDrawer() ? Qt::PointingHandCursor : Qt::ArrowCursor);

  if (plan.treatmentMethod && !plan.treatmentMethod->isEmpty()) {
    auto* text = new StyledText(ps::modality + StringFormatter::ucwords(*plan.treatmentMethod),
                                AppTextStyle::sectionTitle(), Qt::AlignLeading, content_);
    text->setObjectName(QStringLiteral("treatmentPlanTable.modality"));
    column->addWidget(text);
  }
  column->addSpacing(space::s);

  const bool hasPoints = plan.points && !plan.points->isEmpty();
  if (!hasPoints) {
    auto* none = new StyledText(ps::noPoints, AppTextStyle::sectionTitle(), Qt::AlignLeading, content_);
    none->setObjectName(QStringLiteral("treatmentPlanTable.noPoints"));
    column->addWidget(none);
  } else {
    auto* total = AppText::h3(
        ps::totalPoints + QString::number(plan.pointsCount()),
        {.textAlign = fields_.compact ? Qt::AlignCenter : Qt::AlignLeading, .caseType = AppTextCaseType::none},
        content_);
    total->setObjectName(QStringLiteral("treatmentPlanTable.total"));
    total_ = total;
    // Repeating copies an earlier plan into today's, so today's own plan gets its title without
    // the button.
    column->addWidget(today ? static_cast<QWidget*>(total) : repeatRow(Section::points, total));
    column->addWidget(buildPointsTable(plan));
  }

  const bool hasCustom = plan.recommendations && !plan.recommendations->isEmpty();
  if (hasPoints && hasCustom) column->addSpacing(space::xl);
  if (fields_.showCustomTreatments && hasCustom) {
    auto* title = AppText::h3(ps::customTreatments, {.fontWeight = 600, .caseType = AppTextCaseType::none}, content_);
    title->setObjectName(QStringLiteral("treatmentPlanTable.customTitle"));
    column->addWidget(today ? static_cast<QWidget*>(title) : repeatRow(Section::customTreatments, title));
    // The plan is shared and const, so a copy is sorted. A missing category compares as empty text
    // and comes first, and the stable sort keeps the plan's order within a category.
    QList<TreatmentPlanRecommendation> sorted = *plan.recommendations;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return a.category.value_or(QString()) < b.category.value_or(QString());
    });
    // Holds the category of the card before. Sorting has put equal categories side by side, so the
    // category line appears once for each group.
    std::optional<QString> previous;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
      // showToggles keeps its default of false, so these cards show marks and offer no changes.
      auto* card = new TreatmentPlanRecommendationWrapper(context_,
                                                          {.recommendation = sorted[i],
                                                           .previousCategory = i ? previous : std::nullopt,
                                                           .graphDataBuilder = fields_.graphDataBuilder},
                                                          content_);
      previous = sorted[i].category;
      column->addWidget(card);
    }
  }

  // Both sections are required here, although the diet widget can show either one by itself.
  if (hasFoodSection(plan, "foods") && hasFoodSection(plan, "patterns")) {
    // The diet has headings of its own, so the row gets no title; its stretch keeps the button at
    // the far end.
    if (!today) column->addWidget(repeatRow(Section::food, nullptr));
    auto* diet = new OfficeVisitDrawerDietaryRecommendations(plan, content_);
    column->addWidget(diet);
  }

  // Trimming serves the test alone: a note of nothing but spaces is left out, and any other is
  // rendered as stored.
  if (plan.note && plan.note->noteText && !plan.note->noteText->trimmed().isEmpty()) {
    column->addSpacing(space::xl);
    auto* title = AppText::h3(ps::planNotes, {.fontWeight = 600, .caseType = AppTextCaseType::none}, content_);
    title->setObjectName(QStringLiteral("treatmentPlanTable.notesTitle"));
    column->addWidget(title);
    auto* note = new quill::QuillDeltaRenderer(plan.note->noteText, true, content_);
    note->setObjectName(QStringLiteral("treatmentPlanTable.note"));
    column->addWidget(note);
  }
}

QWidget* TreatmentPlanTable::repeatRow(Section section, QWidget* title) {
  auto* row = new QWidget(content_);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  if (title) {
    // The title arrives as a child of content_ and moves into the row, so that it is laid out and
    // deleted with it.
    title->setParent(row);
    layout->addWidget(title, 1);
  } else {
    layout->addStretch(1);
  }
  // Capturing `this` works because the button is a descendant of the table and cannot outlive it.
  auto* button = new AppButton(
      ButtonType::secondary, {.text = ps::repeatTreatment, .onPressed = [this, section] { askRepeat(section); }}, row);
  button->setObjectName(QStringLiteral("treatmentPlanTable.repeat.") + sectionWord(section));
  button->setAccessibleName(ps::repeatTreatment + QLatin1Char(' ') + sectionWord(section));
  layout->addWidget(button);
  return row;
}

// The header goes through the same row function as the points, so the columns line up. It has no
// entry in marks_, whose index is that of the sorted points.
QWidget* TreatmentPlanTable::buildPointsTable(const TreatmentPlan& plan) {
  auto* table = new QWidget(content_);
  table->setObjectName(QStringLiteral("treatmentPlanTable.table"));
  auto* rows = new QVBoxLayout(table);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  const QString id = plan.id.value_or(QString());
  QList<QWidget*> header;
  const int size = fields_.compact ? compactHeaderTextSize : headerTextSize;
  for (const QString& text : {ps::nameHeader, ps::typeHeader, ps::sideHeader, ps::officeHeader, ps::homeHeader}) {
    TextStyle style = AppTextStyle::h3();
    style.fontSize = size;
    header << centred(new StyledText(text, style, Qt::AlignCenter, table));
  }
  // An empty header cell stands over the bins; without it the five titles would spread over the
  // width of six columns.
  if (!fields_.readOnly) header << new QWidget(table);
  rows->addWidget(_customTableRow(header, QStringLiteral("treatment_plan_table_") + id + QStringLiteral("_header"),
                                  false, std::nullopt));
  const QList<TreatmentPlanPoint> sorted = plan.sortedPoints();
  // i is the index that the row's controls later hand to edit, and the last row is the one that
  // gets the bottom line.
  for (qsizetype i = 0; i < sorted.size(); ++i) rows->addWidget(buildRow(int(i), sorted[i], i + 1 == sorted.size()));
  return table;
}

// Makes the cells, joins them into a row and appends the row's controls to marks_. It must
// therefore run once for each point and in sorted order, or markRows would repaint the wrong rows.
QWidget* TreatmentPlanTable::buildRow(int index, const TreatmentPlanPoint& point, bool latest) {
  const bool compact = fields_.compact;
  const bool readOnly = fields_.readOnly;
  const QString name = point.itemDisplayName();
  QList<QWidget*> cells;
  RowMarks marks{.pointId = point.id.value_or(QString()), .name = name};

  // NAME: the preview on a tap (editable only), the reason on a right click.
  QPointer<TreatmentPlanTable> self(this);
  std::function<void()> onTap;
  if (!readOnly)
    onTap = [self, point] {
      if (self && self->context_.ui.navigator)
        self->context_.ui.navigator->pushNamed(routes::pointPreview, pointPreviewQuery(point));
    };
  std::function<void()> onReason;
  if (point.itemReason && !point.itemReason->isEmpty())
    onReason = [self, name, reason = *point.itemReason] {
      // The alert's text is read as markdown, so the name and reason are escaped to keep
      // characters such as an asterisk literal.
      if (self && self->context_.ui.alerts)
        self->context_.ui.alerts->showWarningAlert(escapeMarkdown(name + QStringLiteral(" - ") + reason),
                                                   ps::reasonTitle);
    };
  auto* nameCell = new TapCell(onTap, onReason, nullptr);
  nameCell->setObjectName(QStringLiteral("treatmentPlanTable.name"));
  nameCell->setAccessibleName(name);
  auto* nameLayout = new QVBoxLayout(nameCell);
  nameLayout->setContentsMargins(0, 0, 0, 0);
  TextStyle nameStyle = AppTextStyle::h3({.color = point.pointColor(), .fontWeight = 700});
  nameStyle.fontSize = compact ? compactNameTextSize : nameTextSize;
  auto* nameText = new StyledText(name, nameStyle, Qt::AlignCenter, nameCell);
  nameText->setObjectName(QStringLiteral("treatmentPlanTable.nameText"));
  nameLayout->addWidget(nameText, 0, Qt::AlignVCenter);
  cells << nameCell;

  // TYPE.
  const QString type =
      point.itemType && !point.itemType->isEmpty() ? StringFormatter::ucwords(*point.itemType) : ps::body;
  TextStyle typeStyle = AppTextStyle::body();
  if (compact) typeStyle.fontSize = compactTypeTextSize;
  auto* typeText = new StyledText(type, typeStyle, Qt::AlignCenter, nullptr);
  typeText->setObjectName(QStringLiteral("treatmentPlanTable.type"));
  cells << centred(typeText);

  // SIDE: two arrows for a point with sides, else nothing.
  auto* side = new QWidget;
  side->setObjectName(QStringLiteral("treatmentPlanTable.side"));
  // For a point without sides the cell stays empty but is still added, so that the later columns
  // keep their places.
  if (UnusualTreatmentPoint::isSided(point.itemName.value_or(QString()))) {
    auto* arrows = new QHBoxLayout(side);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(arrowGap);
    arrows->addStretch();
    const int arrowSide = compact ? compactArrowWidth : arrowWidth;
    const struct {
      const QString& asset;
      Edit edit;
      const char* objectName;
    } arrowsOf[] = {{leftMarked, Edit::leftSide, "treatmentPlanTable.left"},
                    {rightMarked, Edit::rightSide, "treatmentPlanTable.right"}};
    for (const auto& a : arrowsOf) {
      // Drawn as marked or not by markRow below.
      QWidget* arrow;
      if (readOnly) {
        arrow = picture(a.asset, arrowSide, primaryColor, QString(), side);
      } else {
        auto* button = new SvgIconButton(a.asset, arrowSide, primaryColor, QString(), side);
        const Edit edit = a.edit;
        // The row's index is captured, and edit looks up the point's id when the press comes. That
        // stays right because rows are kept only while their order matches the plan's; otherwise
        // they are built again.
        connect(button, &QAbstractButton::clicked, this, [this, edit, index] { this->edit(edit, index); });
        arrow = button;
      }
      arrow->setObjectName(QString::fromLatin1(a.objectName));
      arrows->addWidget(arrow);
      // The slot has to match the order in which markRow reads the sides: left in 0, right in 1.
      marks.sides[a.edit == Edit::leftSide ? 0 : 1] = arrow;
    }
    arrows->addStretch();
  }
  cells << side;

  // OFFICE and HOME.
  const int checkSide = compact ? compactCheckWidth : checkWidth;
  const struct {
    Edit edit;
    const char* objectName;
  } checks[] = {{Edit::office, "treatmentPlanTable.office"}, {Edit::home, "treatmentPlanTable.home"}};
  for (const auto& c : checks) {
    QWidget* check;
    if (readOnly) {
      check = picture(checkCircle, checkSide, strongTextColor, QString(), nullptr);
    } else {
      // The tint given here is provisional; markRow sets the one that fits the point's state
      // before the row is returned.
      auto* button = new SvgIconButton(checkCircle, checkSide, strongTextColor, QString());
      const Edit edit = c.edit;
      connect(button, &QAbstractButton::clicked, this, [this, edit, index] { this->edit(edit, index); });
      check = button;
    }
    check->setObjectName(QString::fromLatin1(c.objectName));
    // Office goes to slot 0 and home to slot 1, as markRow expects.
    marks.checks[c.edit == Edit::office ? 0 : 1] = check;
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(check, 0, Qt::AlignCenter);
    check->setParent(holder);
    cells << holder;
  }

  if (!readOnly) {
    const int removeSideOf = compact ? compactRemoveSide : removeSide;
    auto* remove = new library::LibraryIconButton(
        library::LibraryGlyph::bin, QStringLiteral("treatmentPlanTable.remove"),
        name + QStringLiteral(": ") + ps::removeName, [this, index] { edit(Edit::remove, index); }, nullptr,
        removeSideOf);
    remove->setColor(strongTextColor);
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(remove, 0, Qt::AlignCenter);
    cells << holder;
  }

  const int group = point.group();
  // A point of group 4 gets no fill, so its row shows what is behind the table.
  const std::optional<QColor> background = group == 4 ? std::nullopt : std::optional<QColor>(point.groupColor());
  // The plan is not null here, as build returns before any row is made when there is none.
  const QString id = fields_.treatmentPlan->id.value_or(QString());
  QWidget* row = _customTableRow(
      cells, QStringLiteral("treatment_plan_table_") + id + QStringLiteral("_row_") + QString::number(index), latest,
      background);
  // The row is stored before markRow runs, because markRow also sets the "saving" property on it.
  marks.row = row;
  markRow(marks, point);
  marks_ << marks;
  return row;
}

// Gives each cell a boundary with its own key: for plan id "7", the third cell of the first point
// row is "treatment_plan_table_7_row_0_2". Equal stretch makes the columns equally wide in the
// header and in the point rows.
QWidget* TreatmentPlanTable::_customTableRow(const QList<QWidget*>& cells, const QString& rowKey, bool latest,
                                             std::optional<QColor> backgroundColor) {
  auto* row = new PlanRow(backgroundColor, latest, content_);
  row->setObjectName(rowKey);
  auto* layout = new QHBoxLayout(row);
  // The margins keep the cells off the lines that PlanRow paints at its edges; room at the bottom
  // is needed on the last row alone.
  layout->setContentsMargins(0, theme::hairline, 0, latest ? theme::hairline : 0);
  layout->setSpacing(0);
  // Pointing hand over the cells, except in the history for a plan of an earlier day.
  const bool plainArrow = fields_.readOnly && !fields_.treatmentPlan->isTodayPlan();
  for (qsizetype i = 0; i < cells.size(); ++i) {
    auto* boundary = new CaptureBoundary(rowKey + QLatin1Char('_') + QString::number(i), cells[i], row);
    boundary->setFixedHeight(cellHeight);
    boundary->setCursor(plainArrow ? Qt::ArrowCursor : Qt::PointingHandCursor);
    layout->addWidget(boundary, 1);
  }
  // Fills a short row up to six columns, or five when read-only, so that its cells keep the common
  // width. A row that is already full gets nothing added.
  for (qsizetype i = cells.size(); i < columnCount - (fields_.readOnly ? 1 : 0); ++i) layout->addStretch(1);
  return row;
}

// Handles a press on a row's control, where index is the row's place in the sorted points. The
// patient and the plan are read at the time of the press, not when the row was drawn.
void TreatmentPlanTable::edit(Edit edit, qsizetype index) {
  const providers::CurrentPatientRecord patient = context_.container->read(providers::currentPatientProvider);
  if (!patient || !patient->id || !fields_.treatmentPlan) return;
  if (edit == Edit::remove) {
    spawn(runDelete(context_.container, *patient->id, index));
    return;
  }
  const QList<TreatmentPlanPoint> sorted = fields_.treatmentPlan->sortedPoints();
  // The list is sorted anew from the present plan, so the index is checked against it. A point
  // without an id cannot be tracked in saving_ and is not changed.
  if (index < 0 || index >= sorted.size() || !sorted[index].id) return;
  const QString pointId = *sorted[index].id;
  // One change of a point at a time: a press while its save runs is not taken.
  if (saving_.contains(pointId)) return;
  // The id goes in before the coroutine starts, since the notifier's immediate change can already
  // repaint the row, which then has to show as saving.
  saving_.insert(pointId);
  spawn(saveToggle(QPointer<TreatmentPlanTable>(this), context_, *patient->id, pointId, edit, index));
}

// Reaches the table through `self` alone, so the save can go on after the table has been deleted.
QCoro::Task<> TreatmentPlanTable::saveToggle(QPointer<TreatmentPlanTable> self, ScreenContext context,
                                             QString patientId, QString pointId, Edit edit, qsizetype index) {
  auto& plan = context.container->notifier(providers::currentTreatmentPlanProvider(patientId));
  std::exception_ptr failure;
  try {
    // The notifier shows the change at once and puts it back when the save fails.
    switch (edit) {
      case Edit::leftSide:
      case Edit::rightSide: {
        auto toggling = plan.togglePointSide(index, edit == Edit::leftSide ? QStringLiteral("L") : QStringLiteral("R"));
        co_await std::move(toggling);
        break;
      }
      case Edit::office: {
        auto toggling = plan.toggleOffice(index);
        co_await std::move(toggling);
        break;
      }
      // Home is what remains here, as edit sends a removal another way.
      default: {
        auto toggling = plan.toggleHome(index);
        co_await std::move(toggling);
      }
    }
  } catch (...) {
    // The failure is looked at further down, so that the point is released on both paths;
    // otherwise its buttons would stay disabled.
    failure = std::current_exception();
  }
  // With the table gone there is no row left to release or repaint.
  if (!self) co_return;
  // Released before the repaint, because markRow reads saving_ to decide whether the buttons are
  // enabled.
  self->saving_.remove(pointId);
  self->markRowsOrBuild();
  if (failure) {
    const QString reason = providers::failureText(failure);
    Logger::warn(QStringLiteral("[TreatmentPlanTable] Saving the point failed: ") + reason);
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showError(reason);
  }
}

// The repeat needs the id of the plan and that of the patient; if either is missing, no question
// is asked. Nothing is changed until the alert is confirmed.
void TreatmentPlanTable::askRepeat(Section section) {
  if (!fields_.treatmentPlan || !fields_.treatmentPlan->id) return;
  const providers::CurrentPatientRecord patient = context_.container->read(providers::currentPatientProvider);
  if (!patient || !patient->id) return;
  const TreatmentPlan& plan = *fields_.treatmentPlan;
  // A plan without a creation date leaves the day's place in the message empty.
  const QString day =
      plan.createdAt ? DateHelper::toHuman(*plan.createdAt, DateFormatterType::completeWithoutDayname) : QString();
  QString message;
  switch (section) {
    case Section::points: message = ps::repeatPointsBefore + day + ps::repeatPointsAfter; break;
    case Section::customTreatments: message = ps::repeatCustomBefore + day + ps::repeatCustomAfter; break;
    case Section::food: message = ps::repeatDietBefore + day + ps::repeatDietAfter; break;
  }
  QPointer<TreatmentPlanTable> self(this);
  // The ids are fixed when the question is asked. If the table shows another plan by the time of
  // the answer, the plan named in the message is still the one repeated.
  const ScreenContext context = context_;
  const QString patientId = *patient->id;
  const QString planId = *plan.id;
  showAppAlert(this, message, ps::repeatTitle,
               {.confirmButtonText = ps::confirmAndRepeat,
                .confirmButtonType = ButtonType::destructive,
                .onConfirm = [self, context, patientId, planId, section] {
                  spawn(runRepeat(self, context, patientId, planId, section));
                }});
}

void TreatmentPlanTable::openDrawer(const std::optional<QString>& tab) {
  QueryParameters query;
  // Without a tab the query stays empty.
  if (tab) query << std::pair{QStringLiteral("tab"), *tab};
  openDrawerForToday(context_, routes::treatmentPlan, query);
}

void TreatmentPlanTable::mousePressEvent(QMouseEvent* event) {
  // Other buttons, and tables that do not open the drawer, keep the default handling, which lets
  // the event go on to the parent.
  if (event->button() != Qt::LeftButton || !opensDrawer()) return QWidget::mousePressEvent(event);
  // Accepting the press is what brings the release, where the drawer is opened, to this widget.
  event->accept();
}

void TreatmentPlanTable::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !opensDrawer()) return QWidget::mouseReleaseEvent(event);
  // Which part was tapped decides the tab.
  std::optional<QString> tab;
  // Climbs from the innermost widget under the pointer up to the table. A tap on a text within a
  // custom treatment card thus finds the card and its tab, while a tap on the points finds neither
  // and leaves the tab unset.
  for (QWidget* w = childAt(event->position().toPoint()); w && w != this; w = w->parentWidget()) {
    if (qobject_cast<TreatmentPlanRecommendationWrapper*>(w)) tab = ps::customTreatmentsTab;
    if (qobject_cast<OfficeVisitDrawerDietaryRecommendations*>(w)) tab = ps::dietTab;
  }
  openDrawer(tab);
}

}  // namespace vx::views
