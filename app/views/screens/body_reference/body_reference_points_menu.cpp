/*
 * Builds a two-column point picker from provider state and turns taps and key steps into notifier
 * calls. Data flows one way: the watcher triggers rebuild(), which stores the current record and
 * hands it with the patient's plan to render(), and the handlers change the provider instead of
 * the rows. The rows carry list indexes, so the select methods check each index against record_
 * before using it. Plan changes, saving and deleting run as coroutines that may outlive the
 * widget, so they take a QPointer and copied arguments. A plan change in progress is marked by a
 * key in pending_, which planControl() shows and togglePointInTx() uses to refuse a second
 * request.
 */
#include "views/screens/body_reference/body_reference_points_menu.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/body_reference_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "utils/spawn.h"
#include "views/screens/body_reference/body_reference_strings.h"
#include "views/screens/body_reference/body_reference_widgets.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/loading/state_slot.h"
#include "views/screens/drawers/visit_glyphs.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::body_reference {
namespace {

// These two meridians get one extra row, stored as point number -1, so their row indexes and point
// numbers differ from row 1 on. The match is exact and case-sensitive.
bool isSpecial(const QString& meridian) { return meridian == QLatin1String("KI") || meridian == QLatin1String("PC"); }

QWidget* heading(const QString& text, const QString& name) {
  auto* view = AppText::h3(text, {.fontWeight = 600, .caseType = AppTextCaseType::none});
  view->setObjectName(name);
  return view;
}

// The reference screen around a menu, to tell whether it is still shown after a wait (the menu
// itself goes when the editor closes).
QPointer<QWidget> screenOf(QWidget* menu) {
  // The walk starts at the menu itself and goes up through the parents. If no ancestor has that
  // name, the menu stands in for the screen, and a caller's later check then follows the menu's
  // own lifetime.
  for (QWidget* w = menu; w; w = w->parentWidget())
    if (w->objectName() == QLatin1String("BodyReferenceScreen")) return w;
  return menu;
}

}  // namespace

// The watcher calls rebuild() on provider changes, and the first build is started by hand at the
// end of the body. That call has to come after slot_ is created, because rebuild() uses the slot
// at once.
BodyReferencePointsMenu::BodyReferencePointsMenu(ScreenContext context, std::optional<QString> meridian,
                                                 QWidget* parent)
    : QWidget(parent),
      context_(context),
      meridianParameter_(std::move(meridian)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("bodyReference.pointsMenu"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  layout->addWidget(slot_);
  watcher_.rebuildNow();
}

BodyReferencePointsMenu::~BodyReferencePointsMenu() = default;

// On a special meridian rows 0, 1, 2, 3 give 0, -1, 1, 2; elsewhere the row index is the number
// itself. The index is not range-checked here, so callers do that first.
int BodyReferencePointsMenu::storedPointNumberFromListIndex(int index, bool special) {
  if (!special || index == 0) return index;
  return index == 1 ? -1 : index - 1;
}

// Inverse of storedPointNumberFromListIndex: on a special meridian 0, -1, 1, 5 give rows 0, 1, 2,
// 6. On other meridians -1 passes through unchanged, so a step down from it lands on row 0.
int BodyReferencePointsMenu::listIndexFromStoredPointNumber(int number, bool special) {
  if (!special || number == 0) return number;
  return number == -1 ? 1 : number + 1;
}

// Name and kind must both match, so an ear point does not count as the body point of the same
// label. A null plan, or a plan without a point list, holds nothing.
bool BodyReferencePointsMenu::isPointInTx(bool bodyPoint, const QString& label, const TreatmentPlan* plan) {
  if (!plan || !plan->points) return false;
  for (const auto& point : *plan->points)
    if (point.itemName == label && point.isBodyPoint() == bodyPoint) return true;
  return false;
}

// The kind goes in front of the label so that a body point and an ear point with the same label
// can be pending independently. Adding and removing the key must both use this method, or an entry
// would stay in pending_.
QString BodyReferencePointsMenu::_togglingTxPointKey(const QString& label, bool bodyPoint) {
  return (bodyPoint ? strings::body : strings::ear) + QLatin1Char(':') + label;
}

// Fetches what the menu depends on in steps and stops at the first part that has no data to show.
// The plan is watched only when the current patient has an id; without one the lists are still
// drawn, with a null plan.
void BodyReferencePointsMenu::rebuild() {
  const auto state = watcher_.watch(providers::bodyReferenceProvider);
  // A false result ends the rebuild here, so record_ keeps the value of the last complete pass.
  if (!slot_->showAsyncState(context_, state, {.name = QStringLiteral("bodyReference")})) return;
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  patientId_ = patient ? patient->id : std::nullopt;
  const TreatmentPlan* plan = nullptr;
  if (patientId_) {
    const auto planState = watcher_.watch(providers::currentTreatmentPlanProvider(*patientId_));
    if (!slot_->showAsyncState(context_, planState, {.name = QStringLiteral("plan")})) return;
    plan = planState.valueOrNull()->get();
  }
  // record_ is replaced before anything is drawn because the row and key handlers read it when
  // they fire, not when they are created.
  record_ = *state.valueOrNull();
  // render() fills widgets that buildContent() creates, so the content has to be in place before
  // the next line.
  slot_->showData([this] { return buildContent(); });
  render(*record_, plan);

  if (!parameterApplied_) {
    // The flag is set on the first pass that reaches the data, whether or not a meridian matches.
    // Later rebuilds therefore cannot pull the user back to the route's meridian.
    parameterApplied_ = true;
    if (record_->pointNumber == -1 && meridianParameter_ && record_->meridians) {
      const auto& all = record_->meridians->resources;
      for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i).name != *meridianParameter_) continue;
        // After the menu's first frame.
        QMetaObject::invokeMethod(
            this, [this, i] { selectMeridianAt(int(i)); }, Qt::QueuedConnection);
        // The first meridian with the requested name wins; the queued call checks the index again
        // against the record of that moment.
        break;
      }
    }
  }
}

// Creates the fixed frame with empty holders and lists; render() fills them on each pass. From top
// to bottom it holds the editor header, the two lists, the switch and the editor footer.
QWidget* BodyReferencePointsMenu::buildContent() {
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("bodyReference.pointsMenu.content"));
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::sm);
  editorHeader_ = new QWidget(content_);
  // A layout constructed with a widget installs itself on that widget, which is why it is reached
  // through layout() from here on and no pointer to it is kept.
  new QVBoxLayout(editorHeader_);
  editorHeader_->layout()->setContentsMargins(theme::space::sm, theme::space::sm, theme::space::sm, 0);
  column->addWidget(editorHeader_);

  auto* lists = new QHBoxLayout;
  lists->setContentsMargins(theme::space::sm, theme::space::sm, theme::space::sm, 0);
  lists->setSpacing(theme::space::sm);
  auto* left = new QVBoxLayout;
  left->addWidget(heading(strings::meridian, QStringLiteral("bodyReference.meridianHeading")));
  meridians_ = new MenuList(QStringLiteral("bodyReference.meridians"), strings::meridian, content_);
  left->addWidget(meridians_);
  left->addStretch(1);
  lists->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  pointHeading_ = new QWidget(content_);
  new QVBoxLayout(pointHeading_);
  pointHeading_->layout()->setContentsMargins(0, 0, 0, 0);
  right->addWidget(pointHeading_);
  points_ = new MenuList(QStringLiteral("bodyReference.points"), strings::pointsTitle, content_);
  points_->setFixedWidth(pointColumnWidth);
  auto* scroll = new QScrollArea(content_);
  scroll->setObjectName(QStringLiteral("bodyReference.points.scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(points_);
  // The list keeps its fixed 165 pixels and the scroll area is wider by one spacing step, which
  // leaves space beside the rows. With the horizontal bar switched off, anything wider than the
  // viewport could not be scrolled into view.
  scroll->setFixedWidth(pointColumnWidth + theme::space::ml);
  right->addWidget(scroll, 1);
  lists->addLayout(right);
  column->addLayout(lists, 1);

  switchHolder_ = new QWidget(content_);
  new QVBoxLayout(switchHolder_);
  switchHolder_->layout()->setContentsMargins(theme::space::sm, 0, theme::space::sm, 0);
  column->addWidget(switchHolder_);
  editorFooter_ = new QWidget(content_);
  new QVBoxLayout(editorFooter_);
  editorFooter_->layout()->setContentsMargins(theme::space::sm, 0, theme::space::sm, theme::space::sm);
  column->addWidget(editorFooter_);
  return content_;
}

// Refills both columns from the record, but keeps the switch and the editor's widgets while what
// they stand for is unchanged. With no current meridian the name is empty and the point column is
// simply cleared.
void BodyReferencePointsMenu::render(const providers::BodyReferenceProviderData& data, const TreatmentPlan* plan) {
  renderEditor(data);
  meridiansWidget(data);
  const QString meridianName = data.currentMeridian ? data.currentMeridian->name.value_or(QString()) : QString();
  // The point column's heading.
  clearLayout(pointHeading_->layout());
  pointHeading_->layout()->addWidget(heading(data.isPointNumbers ? strings::pointsTitle : strings::functionsTitle,
                                             QStringLiteral("bodyReference.pointHeading")));
  // The extra meridian is tested first because its rows come from data.extraPoints and not from
  // the meridian, so isPointNumbers has no say in which list it gets.
  if (meridianName == strings::extraMeridian) extraPointsWidget(data, plan);
  else if (data.isPointNumbers) pointsWidget(data, plan);
  else functionsWidget(data, plan);

  const bool hasFunctions = data.currentMeridian && data.currentMeridian->hasFunctions.value_or(false);
  // Three states: no value means no switch, while true or false is the position to show. A
  // meridian without functions gives no value whatever isPointNumbers says.
  const std::optional<bool> wanted = hasFunctions ? std::optional<bool>(data.isPointNumbers) : std::nullopt;
  // The switch is replaced only when its state differs from the one last drawn. A rebuild caused
  // by, say, a plan change leaves the existing widget alone.
  if (wanted != switchShows_) {
    switchShows_ = wanted;
    auto* layout = switchHolder_->layout();
    clearLayout(layout);
    if (wanted) {
      auto* form = new AppForm(switchHolder_);
      auto* field = new AppSwitchField(
          form,
          {.name = QStringLiteral("togglePointNumbers"),
           .initialValue = *wanted,
           .offText = strings::pointFunctions,
           .onText = strings::pointNumbers,
           .onChanged =
               [this](bool) { context_.container->notifier(providers::bodyReferenceProvider).togglePointNumbers(); }},
          switchHolder_);
      field->setObjectName(QStringLiteral("bodyReference.togglePointNumbers"));
      field->track()->setObjectName(QStringLiteral("togglePointNumbers"));
      field->track()->setAccessibleName(strings::pointNumbers);
      layout->addWidget(field);
    }
  }
}

// Rows are made afresh on each render. A missing meridian list leaves an empty column, and any key
// handlers from an earlier pass are stopped by the checks in selectMeridianAt().
void BodyReferencePointsMenu::meridiansWidget(const providers::BodyReferenceProviderData& data) {
  meridians_->clear();
  if (!data.meridians) return;
  const auto& all = data.meridians->resources;
  const QString current = data.currentMeridian ? data.currentMeridian->name.value_or(QString()) : QString();
  for (qsizetype i = 0; i < all.size(); ++i) {
    const QString name = all.at(i).name.value_or(QString());
    auto* row = new MenuRow({.label = name, .highlighted = name == current, .onTap = [this, i] {
                               meridians_->setFocus(Qt::MouseFocusReason);
                               selectMeridianAt(int(i));
                             }});
    row->setObjectName(QStringLiteral("bodyReference.meridian.") + name);
    meridians_->rows()->addWidget(row);
  }
  meridians_->rows()->addStretch(1);
  // The steps do not wrap: on the first meridian Up asks for index -1 and on the last Down asks
  // for the list's size, and selectMeridianAt() ignores both.
  meridians_->onUp = [this] { selectMeridianAt(record_->meridianNumber - 1); };
  meridians_->onDown = [this] { selectMeridianAt(record_->meridianNumber + 1); };
}

// Common end point of taps, key steps and the route parameter. An index outside the current list
// is dropped silently, so callers may pass a neighbour without checking it.
void BodyReferencePointsMenu::selectMeridianAt(int index) {
  if (!record_ || !record_->meridians || index < 0 || index >= record_->meridians->resources.size()) return;
  auto& notifier = context_.container->notifier(providers::bodyReferenceProvider);
  notifier.updateMeridianNumber(index);
  // This shared_ptr points at one element but shares ownership of the whole meridian list. The
  // selected meridian thus stays valid while it is held, without being copied.
  notifier.selectMeridian(
      std::shared_ptr<const reference::Meridian>(record_->meridians, &record_->meridians->resources.at(index)));
}

// Draws the add or remove control of one row. The plan state found here affects only its look and
// text; the tap passes just the label, and togglePointInTx() looks up the plan again.
QWidget* BodyReferencePointsMenu::planControl(bool highlighted, bool bodyPoint, const QString& label,
                                              const TreatmentPlan* plan) {
  const bool inPlan = isPointInTx(bodyPoint, label, plan);
  // Highlighting comes first: a selected row gets a white control even when its point is in the
  // plan, and the in-plan colour shows only on unselected rows.
  const QColor color = highlighted ? QColor(Qt::white) : inPlan ? inPlanColor : highlightColor;
  auto* control = new PlanControl(color, inPlan, pending_.contains(_togglingTxPointKey(label, bodyPoint)),
                                  (inPlan ? strings::removeFromPlan : strings::addToPlan) + label,
                                  [this, label] { togglePointInTx(label); });
  control->setObjectName(QStringLiteral("bodyReference.planControl.") + label);
  return control;
}

// Lists the current meridian by number: a row for all points, the extra row on a special meridian,
// then the points from 1 up to pointCount.
void BodyReferencePointsMenu::pointsWidget(const providers::BodyReferenceProviderData& data,
                                           const TreatmentPlan* plan) {
  points_->clear();
  if (!data.currentMeridian) return;
  const QString name = data.currentMeridian->name.value_or(QString());
  const bool special = isSpecial(name);
  const bool body = !data.isAuricular.value_or(false);
  // With a pointCount of 9 this gives 10 rows, or 11 on a special meridian. applyListIndex()
  // repeats the formula for its range check, so the two must change together.
  const int rows = int(data.currentMeridian->pointCount.value_or(0)) + 1 + (special ? 1 : 0);
  for (int i = 0; i < rows; ++i) {
    const int n = storedPointNumberFromListIndex(i, special);
    // Number -1 shows the meridian's name, 0 the text for all points, and the rest their number.
    // The label below is the full point name, such as "PC 3" for row 4 of "PC".
    const QString text = n == -1 ? name : n < 1 ? strings::all : QString::number(n);
    const QString label = name + QLatin1Char(' ') + QString::number(n);
    const bool highlighted = data.pointSelectedInSection && data.pointNumber == n;
    MenuRow::Options options{.label = text, .highlighted = highlighted, .onTap = [this, i] {
                               points_->setFocus(Qt::MouseFocusReason);
                               applyListIndex(i);
                             }};
    // Rows 0 and -1 do not stand for a numbered point, so they get neither the secondary tap nor a
    // plan control.
    if (n > 0) options.onSecondaryTap = [this, label] { togglePointInTx(label); };
    auto* row = new MenuRow(options);
    row->setObjectName(QStringLiteral("bodyReference.point.") + text);
    row->setAccessibleName(n > 0 ? label : text);
    if (n > 0) row->addTrailing(planControl(highlighted, body, label, plan));
    points_->rows()->addWidget(row);
  }
  points_->rows()->addStretch(1);
  points_->onUp = [this, special] {
    // The step is taken in row order, not in point numbers. From point 1 on "KI", which is row 2,
    // Up goes to row 1 and so to -1; subtracting from the number would have skipped that row.
    applyListIndex(listIndexFromStoredPointNumber(record_->pointNumber, special) - 1);
  };
  points_->onDown = [this, special] {
    applyListIndex(listIndexFromStoredPointNumber(record_->pointNumber, special) + 1);
  };
}

// Selects a row of the number list for taps and key steps alike. The row count is worked out again
// from the current record, so a step past either end does nothing.
void BodyReferencePointsMenu::applyListIndex(int index) {
  if (!record_ || !record_->currentMeridian) return;
  const QString name = record_->currentMeridian->name.value_or(QString());
  const bool special = isSpecial(name);
  const int rows = int(record_->currentMeridian->pointCount.value_or(0)) + 1 + (special ? 1 : 0);
  if (index < 0 || index >= rows) return;
  auto& notifier = context_.container->notifier(providers::bodyReferenceProvider);
  const int n = storedPointNumberFromListIndex(index, special);
  // The extra row has no number of its own, so the meridian's name alone is requested, with
  // withEmptyPoint set.
  if (n == -1) {
    notifier.updatePointNumber(-1);
    spawn(notifier.selectPointNumber(name, {.withEmptyPoint = true}));
    return;
  }
  notifier.updatePointNumber(n);
  // There is no point 0, so the row for all points requests point 1 with showingAll set. On "PC",
  // row 0 asks for "PC 1" with the flag on and row 2 asks for "PC 1" with it off.
  spawn(notifier.selectPointNumber(name + QLatin1Char(' ') + QString::number(std::max(n, 1)), {.showingAll = n == 0}));
}

// Lists the same meridian by function: the row shows the function, while the plan control and
// secondary tap work on the point name paired with it.
void BodyReferencePointsMenu::functionsWidget(const providers::BodyReferenceProviderData& data,
                                              const TreatmentPlan* plan) {
  points_->clear();
  if (!data.currentMeridian || !data.currentMeridian->pointFunctionToPointInfo) return;
  const auto& entries = *data.currentMeridian->pointFunctionToPointInfo;
  const bool body = !data.isAuricular.value_or(false);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const QString function = entries.at(i).functionName.value_or(QString());
    const QString label = entries.at(i).pointName.value_or(QString());
    const bool highlighted = data.pointFunction == function;
    auto* row = new MenuRow({.label = function,
                             .highlighted = highlighted,
                             .onTap =
                                 [this, i] {
                                   points_->setFocus(Qt::MouseFocusReason);
                                   selectFunction(int(i));
                                 },
                             .onSecondaryTap = [this, label] { togglePointInTx(label); }});
    row->setObjectName(QStringLiteral("bodyReference.function.") + function);
    row->addTrailing(planControl(highlighted, body, label, plan));
    points_->rows()->addWidget(row);
  }
  points_->rows()->addStretch(1);
  // In this list pointNumber holds the row index that selectFunction() stored, not a point's
  // number, so no conversion is needed.
  points_->onUp = [this] { selectFunction(record_->pointNumber - 1); };
  points_->onDown = [this] { selectFunction(record_->pointNumber + 1); };
}

// Stores the row index for the key steps and the function name for the highlight, then requests
// the paired point.
void BodyReferencePointsMenu::selectFunction(int index) {
  if (!record_ || !record_->currentMeridian || !record_->currentMeridian->pointFunctionToPointInfo) return;
  const auto& entries = *record_->currentMeridian->pointFunctionToPointInfo;
  if (index < 0 || index >= entries.size()) return;
  auto& notifier = context_.container->notifier(providers::bodyReferenceProvider);
  notifier.updatePointNumber(index);
  notifier.updatePointFunction(entries.at(index).functionName.value_or(QString()));
  spawn(notifier.selectPointNumber(entries.at(index).pointName.value_or(QString())));
}

void BodyReferencePointsMenu::extraPointsWidget(const providers::BodyReferenceProviderData& data,
                                                const TreatmentPlan* plan) {
  points_->clear();
  const bool body = !data.isAuricular.value_or(false);
  for (qsizetype i = 0; i < data.extraPoints.size(); ++i) {
    // An empty entry still gets a row, with a blank label, so that row positions match the indexes
    // in extraPoints. selectExtraPoint() ignores a tap on it.
    const QString label = data.extraPoints.at(i) ? data.extraPoints.at(i)->pointName.value_or(QString()) : QString();
    const bool highlighted = data.pointFunction == label;
    auto* row = new MenuRow({.label = label,
                             .highlighted = highlighted,
                             .onTap =
                                 [this, i] {
                                   points_->setFocus(Qt::MouseFocusReason);
                                   selectExtraPoint(int(i));
                                 },
                             .onSecondaryTap = [this, label] { togglePointInTx(label); }});
    row->setObjectName(QStringLiteral("bodyReference.extraPoint.") + label);
    row->addTrailing(planControl(highlighted, body, label, plan));
    points_->rows()->addWidget(row);
  }
  points_->rows()->addStretch(1);
  points_->onUp = [this] { selectExtraPoint(record_->pointNumber - 1); };
  points_->onDown = [this] { selectExtraPoint(record_->pointNumber + 1); };
}

void BodyReferencePointsMenu::selectExtraPoint(int index) {
  if (!record_ || index < 0 || index >= record_->extraPoints.size() || !record_->extraPoints.at(index)) return;
  const QString label = record_->extraPoints.at(index)->pointName.value_or(QString());
  auto& notifier = context_.container->notifier(providers::bodyReferenceProvider);
  notifier.updatePointNumber(index);
  // An extra point has no function, so its own name is stored in that field; extraPointsWidget()
  // compares the field with each label to find the highlighted row.
  notifier.updatePointFunction(label);
  spawn(notifier.selectPointNumber(label, {.isExtra = true, .withEmptyPoint = true}));
}

// Starts adding or removing a point, depending on whether the plan holds it at the time of the
// tap. Nothing happens without a patient, while the menu is hidden, or while the same point is
// still pending.
void BodyReferencePointsMenu::togglePointInTx(const QString& label) {
  if (!record_ || !patientId_ || !isVisible()) return;
  const bool body = !record_->isAuricular.value_or(false);
  const QString key = _togglingTxPointKey(label, body);
  if (pending_.contains(key)) return;
  const auto plan = context_.container->read(providers::currentTreatmentPlanProvider(*patientId_));
  const bool inPlan = isPointInTx(body, label, plan.valueOrNull() ? plan.valueOrNull()->get() : nullptr);
  QStringList next = pending_;
  next << key;
  // The key is entered before the task starts, so a second tap is refused from here on and
  // runToggle() has an entry to remove at its end. The rebuild makes the control show the pending
  // state.
  pending_ = next;
  watcher_.rebuildNow();
  spawn(runToggle(QPointer<BodyReferencePointsMenu>(this), label, body, inPlan));
}

// Static and given copies, because the menu can be destroyed while the request is awaited. self is
// used directly only before the first wait; afterwards only Done reaches the menu, through its own
// QPointer.
QCoro::Task<> BodyReferencePointsMenu::runToggle(QPointer<BodyReferencePointsMenu> self, QString label, bool bodyPoint,
                                                 bool inPlan) {
  const QString key = _togglingTxPointKey(label, bodyPoint);
  // The key leaves the pending list however the request ends; a failure passes on unchanged.
  struct Done {
    QPointer<BodyReferencePointsMenu> menu;
    QString key;
    // Runs on normal completion and while an exception unwinds. If the menu is gone there is no
    // list to update and nothing to redraw.
    ~Done() {
      if (!menu) return;
      QStringList next = menu->pending_;
      next.removeAll(key);
      menu->pending_ = next;
      menu->watcher_.rebuildNow();
    }
  } done{self, key};
  auto& notifier = self->context_.container->notifier(providers::currentTreatmentPlanProvider(*self->patientId_));
  if (inPlan) {
    auto request = notifier.deletePointName(label, bodyPoint, false);
    co_await std::move(request);
  } else {
    auto request = notifier.addPoint(bodyPoint ? strings::body : strings::ear, label, strings::treat, std::nullopt,
                                     true, true, false);
    co_await std::move(request);
  }
}

// The custom protocol editor.

void BodyReferencePointsMenu::renderEditor(const providers::BodyReferenceProviderData& data) {
  // The address serves only as an identity and is not dereferenced. While it stays the same, the
  // name field is kept, so a name half typed survives the rebuild that follows adding a point.
  const void* of = data.editingCustomProtocol.get();
  editorHeader_->setVisible(of != nullptr);
  editorFooter_->setVisible(of != nullptr);
  if (of != editorOf_) {
    editorOf_ = of;
    for (QWidget* holder : {editorHeader_, editorFooter_}) clearLayout(holder->layout());
    // The form's parent is the menu, not one of the holders, so clearing their layouts does not
    // remove it. The QPointer turns null on deletion, and deleting null on the first pass does
    // nothing.
    delete nameForm_.data();
    nameField_ = nullptr;
    conditionPoints_ = nullptr;
    // When editing has ended, the pointers stay null and the holders stay empty and hidden.
    if (!of) return;
    const CustomProtocol& protocol = *data.editingCustomProtocol;
    nameForm_ = new AppForm(this);
    auto* top = new QWidget(editorHeader_);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    nameField_ = new AppTextField(nameForm_,
                                  {.name = QStringLiteral("custom_protocol_name"),
                                   .initialValue = protocol.name.value_or(QString()),
                                   .label = strings::conditionName,
                                   .validator = validators::required()},
                                  top);
    nameField_->setObjectName(QStringLiteral("bodyReference.editor.name"));
    nameField_->editor()->setAccessibleName(strings::conditionName);
    nameField_->editor()->setObjectName(QStringLiteral("custom_protocol_name"));
    row->addWidget(nameField_, 1);
    // A protocol without an id gets no delete button.
    if (protocol.id) {
      auto* remove = new VisitIconButton(VisitGlyph::trash, 20, inPlanColor,
                                         strings::deleteProtocol + protocol.name.value_or(QString()), top);
      remove->setObjectName(QStringLiteral("bodyReference.editor.delete"));
      connect(remove, &QAbstractButton::clicked, this, [this] { askDelete(); });
      row->addWidget(remove);
    }
    editorHeader_->layout()->addWidget(top);
    editorHeader_->layout()->addWidget(heading(strings::addPoints, QStringLiteral("bodyReference.editor.addPoints")));

    editorFooter_->layout()->addWidget(
        heading(strings::conditionPoints, QStringLiteral("bodyReference.editor.conditionPoints")));
    conditionPoints_ =
        new MenuList(QStringLiteral("bodyReference.editor.points"), strings::conditionPoints, editorFooter_);
    editorFooter_->layout()->addWidget(conditionPoints_);
    auto* buttons = new QWidget(editorFooter_);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, theme::space::sm, 0, 0);
    auto* cancel =
        new AppButton(ButtonType::destructive, {.text = strings::cancel, .onPressed = [this] { cancelEditing(); }});
    cancel->setObjectName(QStringLiteral("bodyReference.editor.cancel"));
    auto* save = new AppButton(ButtonType::primary, {.text = strings::save, .onPressed = [this] { saveProtocol(); }});
    save->setObjectName(QStringLiteral("bodyReference.editor.save"));
    buttonRow->addWidget(cancel);
    buttonRow->addWidget(save);
    editorFooter_->layout()->addWidget(buttons);
  }
  if (!conditionPoints_) return;
  conditionPoints_->clear();
  const QStringList labels = data.customProtocolPoints.value_or(QStringList());
  for (const QString& label : labels) {
    auto* row = new MenuRow({.label = label, .highlighted = label == data.currentPoint, .onTap = [this, label] {
                               selectListedPoint(label);
                             }});
    row->setObjectName(QStringLiteral("bodyReference.editor.point.") + label);
    auto* remove =
        new VisitIconButton(VisitGlyph::trash, 16, label == data.currentPoint ? QColor(Qt::white) : highlightColor,
                            strings::removePoint + label, row);
    remove->setObjectName(QStringLiteral("bodyReference.editor.remove.") + label);
    connect(remove, &QAbstractButton::clicked, this, [this, label] { removeListedPoint(label); });
    row->addTrailing(remove);
    conditionPoints_->rows()->addWidget(row);
  }
}

// Labels ending in a number, such as "PC 6", first go through handlePointTap() and are then
// requested; other labels are requested directly as extra points.
void BodyReferencePointsMenu::selectListedPoint(const QString& label) {
  auto& notifier = context_.container->notifier(providers::bodyReferenceProvider);
  // A label without a number (an extra point's name) names no meridian to move to.
  if (!endsInNumber(label)) {
    spawn(notifier.selectPointNumber(label, {.isExtra = true, .withEmptyPoint = true}));
    return;
  }
  try {
    // This runs inside a click handler, and Qt does not support exceptions passing through its
    // event loop. A failure is reported here and the point is not requested.
    notifier.handlePointTap(label, false);
  } catch (...) {
    reportUncaught(std::current_exception());
    return;
  }
  spawn(notifier.selectPointNumber(label));
}

// Takes the point out and moves the selection to the first one left: removing "PC 6" from "PC 6",
// "KI 3" selects "KI 3".
void BodyReferencePointsMenu::removeListedPoint(const QString& label) {
  auto& notifier = context_.container->notifier(providers::bodyReferenceProvider);
  notifier.removeCustomProtocolPoint(label);
  // The state is read back from the container because record_ changes only in rebuild() and may
  // still hold the list from before the removal.
  const auto state = context_.container->read(providers::bodyReferenceProvider);
  const auto record = state.valueOrNull() ? *state.valueOrNull() : nullptr;
  const QStringList left = record ? record->customProtocolPoints.value_or(QStringList()) : QStringList();
  if (left.isEmpty()) notifier.setPointSelectedInSection();
  else selectListedPoint(left.first());
}

void BodyReferencePointsMenu::cancelEditing() {
  // A null protocol ends the editing: the next render finds no address, clears the editor's
  // widgets and hides both holders.
  context_.container->notifier(providers::bodyReferenceProvider).updateEditingCustomProtocol(nullptr);
}

// Checks the name first and the points second, so an invalid name stops the save before the
// message about missing points can appear. A missing list and an empty one are treated alike.
void BodyReferencePointsMenu::saveProtocol() {
  if (!nameForm_ || !nameForm_->validate()) return;
  const auto state = context_.container->read(providers::bodyReferenceProvider);
  const auto record = state.valueOrNull() ? *state.valueOrNull() : nullptr;
  if (!record || !record->customProtocolPoints || record->customProtocolPoints->isEmpty()) {
    if (context_.ui.toasts) context_.ui.toasts->showError(strings::noPointsInProtocol, strings::toastSeconds);
    return;
  }
  spawn(runSave(QPointer<BodyReferencePointsMenu>(this), nameField_->text()));
}

namespace {
// Closes the loading view whichever way the wait ends.
struct LoadingShown {
  // Not owned, and may be null, in which case both showing and dismissing are skipped.
  providers::Loading* loading;
  explicit LoadingShown(providers::Loading* l) : loading(l) {
    if (loading) loading->show(strings::loading);
  }
  ~LoadingShown() {
    if (loading) loading->dismiss();
  }
};
}  // namespace

// Saves under the given name, then closes the editor and shows a confirmation. If saving throws,
// neither happens, so the protocol stays in editing.
QCoro::Task<> BodyReferencePointsMenu::runSave(QPointer<BodyReferencePointsMenu> self, QString name) {
  // The context is copied and the screen looked up before the wait, since self may be null
  // afterwards. The rest of the task uses just these two and the name.
  const ScreenContext context = self->context_;
  const QPointer<QWidget> screen = screenOf(self.data());
  {
    // The inner block ends the loading view before the confirmation is shown.
    LoadingShown shown(context.ui.loading);
    auto save = context.container->notifier(providers::bodyReferenceProvider).saveCustomProtocol(name);
    co_await std::move(save);
  }
  // If the user has left the screen, the task ends without touching the editing state or showing a
  // message.
  if (!screen) co_return;
  context.container->notifier(providers::bodyReferenceProvider).updateEditingCustomProtocol(nullptr);
  if (context.ui.toasts) context.ui.toasts->showTips(strings::protocolSaved(name), strings::toastSeconds);
}

// Asks before deleting. It does nothing when no protocol is being edited or there is no way to
// show an alert, so a deletion cannot start unconfirmed from here.
void BodyReferencePointsMenu::askDelete() {
  if (!record_ || !record_->editingCustomProtocol || !context_.ui.alerts) return;
  const QString name = record_->editingCustomProtocol->name.value_or(QString());
  const QPointer<BodyReferencePointsMenu> self(this);
  context_.ui.alerts->showAppAlert({.title = strings::deleteProtocol + name,
                                    .message = strings::deleteProtocolMessage,
                                    .titleAsWritten = true,
                                    .cancelButtonText = strings::cancel,
                                    .confirmButtonText = strings::confirmAndDelete,
                                    .onCancel = {},
                                    .onConfirm = [self, name] {
                                      // The alert can outlast the menu, so the pointer is checked
                                      // when the user confirms. The name was captured when the
                                      // question was asked and matches the one shown in the title.
                                      if (self) spawn(runDelete(self, name));
                                    }});
}

// Follows the same pattern as runSave(), with context and screen taken before the wait. The name
// is used only for the message; deleteCustomProtocol() takes no argument and works from the
// notifier's own state.
QCoro::Task<> BodyReferencePointsMenu::runDelete(QPointer<BodyReferencePointsMenu> self, QString name) {
  const ScreenContext context = self->context_;
  const QPointer<QWidget> screen = screenOf(self.data());
  {
    LoadingShown shown(context.ui.loading);
    auto remove = context.container->notifier(providers::bodyReferenceProvider).deleteCustomProtocol();
    co_await std::move(remove);
  }
  if (!screen) co_return;
  if (context.ui.toasts) context.ui.toasts->showTips(strings::protocolDeleted(name), strings::toastSeconds);
}

}  // namespace vx::views::body_reference
