/*
 * Shows one patient's exam as a choice of graphs, with the graph list, the treatment options and
 * the suggested points around it. Provider changes run rebuild(), which copies the watched values
 * into members, asks for a new analysis when its inputs changed, and calls render() to show or
 * hide the parts. buildAnalysis() makes one view per tab from the finished analysis and replaces
 * the former set as a whole, so changing the tab just picks another view. GraphArea holds the view
 * shown and slides in the next exam. Arrow keys and sideways drags reach the screen through an
 * event filter on the application and step to an older or newer exam.
 */
#include "views/screens/patient/graph/graphing/graphing_screen.h"

#include <QApplication>
#include <cmath>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "exam_flow/exam_ui.h"
#include "providers/background_calls.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/exam_analysis_provider.h"
#include "providers/graphing_current_type_provider.h"
#include "providers/graphing_zoom_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "providers/paginated_exams_direction_provider.h"
#include "providers/route_names.h"
#include "providers/treatment_plan_points_provider.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/screens/patient/graph/graphing/graph_gender_switch.h"
#include "views/screens/patient/graph/graphing/graphing_bottom_bar.h"
#include "views/screens/patient/graph/graphing/graphing_strings.h"
#include "views/screens/patient/graph/graphing/graphing_style.h"
#include "views/screens/patient/graph/graphing/graphing_tools.h"
#include "views/screens/patient/graph/graphing/graphing_treatment_options.h"
#include "views/screens/patient/graph/views/back_spinal_graph.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/five_element_graph.h"
#include "views/screens/patient/graph/views/horary_graph.h"
#include "views/screens/patient/graph/views/info_graph.h"
#include "views/screens/patient/graph/views/orb_graph.h"
#include "views/screens/patient/graph/views/ratios_graph.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/screens/patient/new_graph_button.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/motion.h"
#include "views/shared/theme/theme.h"

namespace vx::views::graphing {
namespace {

namespace space = theme::space;
using graph::FiveElementGraphMode;
using graph::GraphSize;
using graph::HoraryGraphMode;
using graph::OrbGraphMode;

constexpr int headerHeight = 56;
constexpr int backArrowSide = 28;
const QString eamFlagKey = QStringLiteral("preference_eam_enabled");

// Fast at first, then slowing: halfway through the time, 1 - 0.5^3 = 0.875 of the way is done.
double easeOutCubic(double t) { return 1 - std::pow(1 - t, 3); }
// Slow at first: halfway through the time the value is 0.125. It drives the fade, so the leaving
// graph stays well visible early in its slide.
double easeInCubic(double t) { return t * t * t; }

exam::ExamUi examUiOf(const ScreenContext& context) {
  return exam::ExamUi{.navigator = context.ui.navigator,
                      .toasts = context.ui.toasts,
                      .alerts = context.ui.alerts,
                      .loading = context.ui.loading};
}

template <class E>
E storedMode(const TenantPreferences& preferences, const QString& setting, E fallback) {
  // A setting that is not stored is looked up as an empty name, and a name that enumFromName()
  // does not know gives `fallback`, so a stale stored value cannot stop the screen.
  return graph::enumFromName<E>(settingText(preferences, setting).value_or(QString())).value_or(fallback);
}

// The arrow back to the office visit.
class BackArrow : public QAbstractButton {
public:
  explicit BackArrow(QWidget* parent) : QAbstractButton(parent) {
    installKitAccessibility();
    setObjectName(QStringLiteral("graphing.back"));
    setAccessibleName(strings::back);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(backArrowSide, backArrowSide);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(darkGreyColor, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = QRectF(rect()).center();
    p.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
    p.drawLine(c + QPointF(-8, 0), c + QPointF(-2, -6));
    p.drawLine(c + QPointF(-8, 0), c + QPointF(-2, 6));
    if (hasFocus()) {
      p.setPen(QPen(darkGreyColor, 1, Qt::DotLine));
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }
};

}  // namespace

// Holds two layers: the graph view, and a slot for loading and error states. The animation starts
// at 1, its resting value, so the first view stands in place without a slide.
GraphArea::GraphArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("graphing.graphArea"));
  setAccessibleName(strings::graphArea);
  states_ = new StateSlot(this);
  animation_ = new ClockAnimation(slideDuration, 1.0, this);
  connect(animation_, &ClockAnimation::valueChanged, this, [this] {
    place();
    update();
    // The picture of the old view is needed just while it slides out; at rest it is dropped to
    // free its memory.
    if (!animation_->isAnimating()) leaving_ = QPixmap();
  });
}

bool GraphArea::sliding() const { return animation_->isAnimating(); }

// Hides the graph and puts a state widget over the whole area. Clearing view_ and identity_
// matters: showView() returns early for a view it already shows, and without the reset the same
// graph would stay hidden after the state ends.
void GraphArea::showState(const QString& key, const std::function<QWidget*()>& build) {
  if (view_) view_->hide();
  view_ = nullptr;
  identity_.clear();
  barTab_ = false;
  states_->show(key, build);
  states_->setVisible(true);
  states_->raise();
  place();
  update();
}

bool GraphArea::showExamState(const ScreenContext& context,
                              const state::AsyncValue<std::shared_ptr<const Exam>>& exam) {
  // The failure shows once the exam no longer loads; while it loads the area keeps what it shows.
  const AsyncSlotOptions options{
      .name = QStringLiteral("exam"), .loadingOverError = true, .reloadOverError = true, .dataWhileLoading = true};
  if (states_->showAsyncState(context, exam, options)) return true;
  // showAsyncState() has already put its widget up. This call is for the rest of showState(): it
  // hides the graph, forgets its identity and brings the slot to the front.
  showState(states_->shownKey(), {});
  return false;
}

// Shows `view` in place of the current one. The pair of view and identity decides whether anything
// changed, so render() can call this freely without starting the slide again. `slide` gives the
// side by its sign, and 0 means a plain swap.
void GraphArea::showView(QWidget* view, const QString& identity, bool barTab, bool noVerticalInset, int slide) {
  states_->hide();
  if (view == view_ && identity == identity_) return;
  if (view_ && view_ != view) {
    // The picture has to be taken before the view is hidden, and only a visible view is worth one.
    // With motion switched off no picture is taken, and its absence makes the code below swap at
    // once.
    if (slide != 0 && motion::enabled() && view_->isVisible()) leaving_ = view_->grab();
    view_->hide();
  }
  view_ = view;
  identity_ = identity;
  barTab_ = barTab;
  noVerticalInset_ = noVerticalInset;
  slide_ = slide;
  if (slide != 0 && !leaving_.isNull()) {
    animation_->setValue(0.0);
    animation_->forward();
  } else {
    animation_->setValue(1.0);
    leaving_ = QPixmap();
  }
  place();
  view_->show();
  update();
}

void GraphArea::resizeEvent(QResizeEvent*) { place(); }

void GraphArea::place() {
  // The view keeps a margin on the left and, unless noVerticalInset_ is set, above and below; the
  // state slot gets the full area.
  const QRect box = rect().adjusted(space::m, noVerticalInset_ ? 0 : 15, 0, noVerticalInset_ ? 0 : -space::m);
  states_->setGeometry(rect());
  if (!view_) return;
  // The entering view slides by one full width towards its place.
  const double t = easeOutCubic(animation_->value());
  // With a positive slide_ the view comes from the left. At a width of 800 and halfway through the
  // time, 1 - 0.875 leaves 0.125, so the view still stands 100 left of its place.
  const int offset = int(std::lround((1 - t) * width())) * (slide_ > 0 ? -1 : 1);
  view_->setGeometry(box.translated(animation_->isAnimating() ? offset : 0, 0));
}

void GraphArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (view_) p.fillRect(rect(), barTab_ ? barGraphAreaColor : QColor(Qt::white));
  if (leaving_.isNull() || !animation_->isAnimating()) return;
  // The old view leaves to the other side, fading out.
  const double t = easeOutCubic(animation_->value());
  // Moves by the part that the entering view has already covered: 700 in the example of place(),
  // and 100 + 700 keeps the two one full width apart. Opacity is then 1 - 0.125 = 0.875.
  const int offset = int(std::lround(t * width())) * (slide_ > 0 ? 1 : -1);
  p.setClipRect(rect());
  p.setOpacity(1 - easeInCubic(animation_->value()));
  p.drawPixmap(QPoint(space::m + offset, noVerticalInset_ ? 0 : 15), leaving_);
}

ZoomLayer::ZoomLayer(QWidget* parent) : QAbstractButton(parent) {
  installKitAccessibility();
  setObjectName(QStringLiteral("graphing.zoomLayer"));
  setAccessibleName(strings::zoomLayer);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

GraphingScreen::GraphingScreen(const ScreenContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      watcher_(*context.container, this, [this] { rebuild(); }),
      analysisRequest_(this, [this] { buildAnalysis(); }),
      noExamCheck_(this, [this] {
        // Decides only on a finished load without an error; until then noExam_ stays unset and
        // render() keeps the header hidden. A patient found to have exams is judged again at later
        // requests, while a true noExam_ is left as it is.
        if (!exam_.isLoading() && !exam_.hasError() && !noExam_.value_or(false)) {
          noExam_ = shownExam() == nullptr;
          render();
        }
      }) {
  setObjectName(QStringLiteral("GraphingScreen"));
  // The screen takes the focus for the arrow keys that step through the exams.
  setAccessibleName(strings::title);
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  screenSlot_ = new StateSlot(this);
  layout->addWidget(screenSlot_);
  zoomLayer_ = new ZoomLayer(this);
  zoomLayer_->hide();
  connect(zoomLayer_, &QAbstractButton::clicked, this,
          [this] { context_.container->notifier(providers::graphingZoomProvider).set(false); });
  // Installed on the application because keys and drags go to child widgets first. The filter
  // therefore sees the events of other windows too and has to check where each one belongs.
  qApp->installEventFilter(this);
  // Comes after the slot and the zoom layer exist, since rebuild() uses both.
  watcher_.rebuildNow();
}

GraphingScreen::~GraphingScreen() { qApp->removeEventFilter(this); }

// Builds the frame once the preferences are there and keeps pointers to the parts that render()
// shows, hides or fills. The slots and the graph list start empty. body_ and noExamView_ share the
// space under the header, and render() shows one of the two.
QWidget* GraphingScreen::buildMain() {
  main_ = new QWidget;
  main_->setObjectName(QStringLiteral("graphing.main"));
  auto* column = new QVBoxLayout(main_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_ = new QWidget(main_);
  header_->setObjectName(QStringLiteral("graphing.header"));
  header_->setFixedHeight(headerHeight);
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(space::m, 0, rightMargin, 0);
  row->setSpacing(space::m);
  auto* back = new BackArrow(header_);
  connect(back, &QAbstractButton::clicked, this, [this] {
    // The section is set before the navigation, so the office visit opens with the patient records
    // already chosen.
    context_.container->notifier(providers::currentSectionProvider).set(strings::patientRecords);
    if (context_.ui.navigator) context_.ui.navigator->goNamed(routes::officeVisit);
  });
  row->addWidget(back);
  row->addWidget(AppText::title(strings::title, {}, header_), 0, Qt::AlignVCenter);
  row->addSpacing(space::xl);
  genderSlot_ = new StateSlot(header_);
  row->addWidget(genderSlot_);
  row->addStretch(1);
  tools_ = new GraphingTools(context_, header_);
  row->addWidget(tools_);
  row->addSpacing(space::m);
  auto* intro = new IntroVideoButton(context_.router, header_);
  row->addWidget(intro);
  auto* newGraph = new NewGraphButton(strings::title, examUiOf(context_), *context_.container, header_);
  row->addWidget(newGraph);
  column->addWidget(header_);
  divider_ = greyRule(main_);
  column->addWidget(divider_);

  body_ = new QWidget(main_);
  auto* bodyRow = new QHBoxLayout(body_);
  bodyRow->setContentsMargins(0, 0, 0, 0);
  bodyRow->setSpacing(0);
  leftColumn_ = new QWidget(body_);
  leftColumn_->setObjectName(QStringLiteral("graphing.leftColumn"));
  leftColumn_->setFixedWidth(leftColumnWidth);
  auto* left = new QVBoxLayout(leftColumn_);
  left->setContentsMargins(0, space::m, 0, 0);
  left->setSpacing(0);
  auto* scroll = new QScrollArea(leftColumn_);
  scroll->setObjectName(QStringLiteral("graphing.typeListScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  typeList_ = new GraphTypeNavList(GraphTypeNavListFields{}, scroll);
  scroll->setWidget(typeList_);
  left->addWidget(scroll, 1);
  optionsSlot_ = new StateSlot(leftColumn_);
  left->addWidget(optionsSlot_, 0, Qt::AlignBottom);
  bodyRow->addWidget(leftColumn_);

  auto* centre = new QWidget(body_);
  auto* centreColumn = new QVBoxLayout(centre);
  centreColumn->setContentsMargins(0, 0, 0, 0);
  centreColumn->setSpacing(0);
  graphArea_ = new GraphArea(centre);
  centreColumn->addWidget(graphArea_, 1);
  barSlot_ = new StateSlot(centre);
  centreColumn->addWidget(barSlot_);
  bodyRow->addWidget(centre, 1);
  rightMargin_ = new QWidget(body_);
  rightMargin_->setFixedWidth(rightMargin);
  bodyRow->addWidget(rightMargin_);
  column->addWidget(body_, 1);

  noExamView_ = new QWidget(main_);
  noExamView_->setObjectName(QStringLiteral("graphing.noExam"));
  auto* noExam = new QVBoxLayout(noExamView_);
  noExam->addStretch(1);
  noExam->addWidget(AppText::h1(strings::noExamTitle, {.textAlign = Qt::AlignHCenter}, noExamView_));
  noExam->addSpacing(space::m);
  noExam->addWidget(AppText::h3(strings::noExamText, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none},
                                noExamView_));
  noExam->addSpacing(space::xl);
  auto* create = new NewGraphButton(strings::title, examUiOf(context_), *context_.container, noExamView_);
  create->setObjectName(QStringLiteral("graphing.noExam.newGraph"));
  noExam->addWidget(create, 0, Qt::AlignHCenter);
  noExam->addStretch(1);
  noExamView_->hide();
  column->addWidget(noExamView_, 1);
  return main_;
}

// Runs on each change of a watched provider and from storeMode(). Until the preferences and the
// flag are loaded the screen shows their loading or error state and stops there; render() relies
// on the frame that showData() has built by then.
void GraphingScreen::rebuild() {
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  const auto eam = watcher_.watch(providers::localBooleanPreferenceProvider(eamFlagKey));
  if (!screenSlot_->showAsyncState(context_, preferences, {.name = QStringLiteral("preferences")})) return;
  if (!screenSlot_->showAsyncState(context_, eam, {.name = QStringLiteral("eam")})) return;
  screenSlot_->showData([this] { return buildMain(); });
  const TenantPreferences& map = **preferences.valueOrNull();
  // Once per screen: the stored modes are a starting point. Applying them again on a later change
  // of the preferences could undo a mode chosen here whose save failed.
  if (!modesApplied_) applyStoredModes(map);

  zoomed_ = watcher_.watch(providers::graphingZoomProvider);
  tab_ = watcher_.watch(providers::graphingCurrentTypeProvider);
  // The results of these two are not used here. Watching them makes a change run rebuild(), and
  // showGenderSwitch() and showGraph() then read the current values.
  watcher_.watch(providers::currentPatientProvider);
  watcher_.watch(providers::paginatedExamsDirectionProvider);
  exam_ = watcher_.watch(providers::paginatedCurrentExamProvider);
  const auto exam = shownExam();

  // The exam takes part by its address, so an exam loaded anew counts as new even with the same
  // id.
  const AnalysisInputs inputs{.exam = exam.get(),
                              .scale = settingText(map, strings::measurementScaleSetting),
                              .eam = eam.valueOrNull()->value_or(false),
                              .orb = orbMode_,
                              .horary = horaryMode_,
                              .five = fiveElementMode_};
  // Switching the tab or the zoom leaves the inputs equal to builtFrom_, so it only renders;
  // another exam, scale, flag or mode asks for an analysis.
  if (exam && inputs != builtFrom_) analysisRequest_.request();
  if (!exam_.isLoading()) noExamCheck_.request();
  render();
}

void GraphingScreen::applyStoredModes(const TenantPreferences& preferences) {
  modesApplied_ = true;
  orbMode_ = storedMode(preferences, strings::orbModeSetting, OrbGraphMode::summary);
  horaryMode_ = storedMode(preferences, strings::horaryModeSetting, HoraryGraphMode::bar);
  fiveElementMode_ = storedMode(preferences, strings::fiveElementModeSetting, FiveElementGraphMode::fiveElements);
}

// Tells whether the graph on screen has channel columns, which the treatment options and the
// bottom bar need. Two tabs qualify in one of their modes only, so a change of mode can show or
// hide both parts without a change of tab.
bool GraphingScreen::isBarTab() const {
  return tab_ == strings::baseline || tab_ == strings::yinYang ||
         (tab_ == strings::horary && horaryMode_ == HoraryGraphMode::bar) ||
         (tab_ == strings::fiveElements && fiveElementMode_ == FiveElementGraphMode::byElement);
}

// Meaningful for a bar tab only. The name picks the column order in the bottom bar, and two tabs
// draw a graph whose name differs from their own.
QString GraphingScreen::barGraphName() const {
  if (tab_ == strings::horary) return strings::energyCycle;
  if (tab_ == strings::fiveElements) return strings::byElement;
  return tab_;
}

QWidget* GraphingScreen::graphView(const QString& tab) const {
  for (const auto& [name, view] : views_)
    if (name == tab) return view;
  return nullptr;
}

// Brings the visible parts in line with the members and starts no load itself. It can run at any
// time after buildMain() and as often as needed, since the parts it calls compare keys or
// identities before they replace a widget.
void GraphingScreen::render() {
  if (!main_) return;
  const bool noExam = noExam_.value_or(false);
  // noExam_ has three states. Unset means not known yet: the body shows, but without header and
  // left column. False shows everything, and true shows the "no exam" view instead of the body.
  const bool found = noExam_.has_value() && !noExam;
  const bool barTab = isBarTab();
  body_->setVisible(!noExam);
  noExamView_->setVisible(noExam);
  header_->setVisible(found && !zoomed_);
  divider_->setVisible(found && !zoomed_);
  leftColumn_->setVisible(found && !zoomed_);
  rightMargin_->setVisible(!zoomed_);
  zoomLayer_->setVisible(zoomed_ && !noExam);
  if (zoomed_) {
    // The layer lies outside the layouts, so it needs its size from here, and it must be on top so
    // that a click anywhere ends the zoom.
    zoomLayer_->setGeometry(rect());
    zoomLayer_->raise();
  }
  if (found) {
    typeList_->setFields(GraphTypeNavListFields{
        .tabs = strings::tabs,
        .currentTab = tab_,
        .orbMode = orbMode_,
        .horaryMode = horaryMode_,
        .fiveElementMode = fiveElementMode_,
        .onTabChosen = [this](const QString& tab) { chooseTab(tab); },
        .onOrbModeChosen = [this](OrbGraphMode mode) { chooseOrbMode(mode); },
        .onHoraryModeChosen = [this](HoraryGraphMode mode) { chooseHoraryMode(mode); },
        .onFiveElementModeChosen = [this](FiveElementGraphMode mode) { chooseFiveElementMode(mode); }});
    showGenderSwitch();
  }
  showGraph();
  showTreatmentOptions(barTab && found && !zoomed_);
  showBottomBar(barTab && !noExam && !zoomed_);
}

void GraphingScreen::showGenderSwitch() {
  const auto patient = watcher_.read(providers::currentPatientProvider);
  // The switch shows just for patients whose record allows it with "Y", and not on the info tab.
  const bool shown = patient && patient->genderSelectionOnGraphs == u"Y" && tab_ != strings::info;
  genderSlot_->setVisible(shown);
  if (!shown) return;
  const bool female = patient->effectiveGender() == u"F";
  // A switch that was turned shows the patient's gender again from scratch, also when its save
  // failed and the gender stayed.
  const QString key = QStringLiteral("%1_%2").arg(female ? "F" : "M").arg(genderTurns_);
  genderSlot_->show(key, [this, female] {
    return new GraphGenderSwitch(
        strings::genderField, QStringLiteral("graphing.gender"), female,
        [this](bool on) {
          // Counted before the save starts, because the save changes the patient at once, and a
          // render that follows must already find the new count.
          ++genderTurns_;
          spawn(saveGraphGender(QPointer<const QObject>(this), context_.container, context_.ui.toasts, on ? "F" : "M"));
        },
        nullptr);
  });
}

// Gives null while an exam loads, after a failed load and when the patient has none, so null alone
// does not mean that there is no exam; noExamCheck_ looks at the loading and error states first.
std::shared_ptr<const Exam> GraphingScreen::shownExam() const {
  return exam_.isLoading() || !exam_.valueOrNull() ? nullptr : *exam_.valueOrNull();
}

std::exception_ptr GraphingScreen::examFailure() const { return exam_.isLoading() ? nullptr : exam_.error(); }

// Picks what the graph area shows: the state of the exam load, a load indicator until the first
// analysis is there, or the view of the open tab. While a new exam is being analysed the views of
// the former one stay.
void GraphingScreen::showGraph() {
  if (!graphArea_->showExamState(context_, exam_)) return;
  if (!analysis_ || views_.empty()) {
    graphArea_->showState(QStringLiteral("loading"), [] { return new LoadIndicator; });
    return;
  }
  QWidget* view = graphView(tab_);
  if (!view) return;
  // Taken from the analysed exam, not from exam_, which may already be the next one while these
  // views still show the last.
  const QString examId = analysedExam_ && analysedExam_->id ? *analysedExam_->id : QString();
  // Names exam, tab and the two modes. The orb mode can be left out, as a change of it leads to a
  // new set of views and so to another widget.
  const QString identity =
      QStringList{examId, tab_, graph::memberName(horaryMode_), graph::memberName(fiveElementMode_)}.join(
          QLatin1Char('_'));
  // A new exam slides in from the side it was stepped to.
  int slide = 0;
  // The first exam appears without a slide, as shownExamId_ is still unset; so does a change of
  // tab within one exam.
  if (shownExamId_ && *shownExamId_ != examId) {
    const auto direction = watcher_.read(providers::paginatedExamsDirectionProvider);
    slide = direction ? direction->lastTransitionDirection : 0;
  }
  shownExamId_ = examId;
  const bool roundFive = tab_ == strings::fiveElements && fiveElementMode_ == FiveElementGraphMode::fiveElements;
  graphArea_->showView(view, identity, isBarTab(), tab_ == strings::ratios || roundFive, slide);
}

void GraphingScreen::showTreatmentOptions(bool shown) {
  optionsSlot_->setVisible(shown && analysis_);
  if (!shown || !analysis_) return;
  const auto treatment = analysis_->treatment;
  // The key holds the address of the treatment, so a new analysis brings new options while other
  // renders leave the widget alone.
  optionsSlot_->show(QStringLiteral("options_%1").arg(quintptr(treatment.get())),
                     [this, treatment] { return new GraphingTreatmentOptions(context_, treatment); });
}

// Goes through the cases in order. A loading exam shows the placeholder if there was an analysis
// before and nothing otherwise; a failed or missing exam shows the placeholder; an exam that is
// not analysed yet hides the bar, so that points of the former exam never stand under it. After
// that the real bar shows.
void GraphingScreen::showBottomBar(bool shown) {
  barSlot_->setVisible(shown);
  if (!shown) return;
  const auto placeholder = [] { return loadingGraphingBottomBarWidget(false); };
  if (exam_.isLoading()) {
    if (analysis_) barSlot_->show(QStringLiteral("placeholder"), placeholder);
    else barSlot_->setVisible(false);
    return;
  }
  const auto exam = shownExam();
  if (examFailure() || !exam) {
    barSlot_->show(QStringLiteral("placeholder"), placeholder);
    return;
  }
  if (!analysis_ || analysedExam_ != exam) {
    barSlot_->setVisible(false);
    return;
  }
  const auto treatment = analysis_->treatment;
  const QString name = barGraphName();
  // Both the treatment and the graph name are in the key, because the bar takes them once in its
  // constructor: another tab needs a new bar even for the same treatment.
  barSlot_->show(QStringLiteral("bar_%1_%2").arg(quintptr(treatment.get())).arg(name),
                 [this, treatment, name] { return new GraphingBottomBar(context_, treatment, name); });
}

// Runs when analysisRequest_ fires: after rebuild() found new inputs, or when the watched analysis
// member changes. It reads the providers again instead of taking values from the request, so it
// works with the state of the moment, and returns if the exam or a setting is not there.
void GraphingScreen::buildAnalysis() {
  const auto preferences = watcher_.read(providers::databasePreferencesProvider);
  const auto eam = watcher_.read(providers::localBooleanPreferenceProvider(eamFlagKey));
  const auto patient = watcher_.read(providers::currentPatientProvider);
  const auto exam = shownExam();
  if (!exam || !preferences.valueOrNull() || !eam.valueOrNull()) return;
  const TenantPreferences& map = **preferences.valueOrNull();
  const bool eamFlag = eam.valueOrNull()->value_or(false);
  const std::optional<QString> scale = settingText(map, strings::measurementScaleSetting);
  // Stored before the result is known, so that the renders during the wait, or after a failure, do
  // not ask for the same analysis again.
  builtFrom_ = AnalysisInputs{.exam = exam.get(),
                              .scale = scale,
                              .eam = eamFlag,
                              .orb = orbMode_,
                              .horary = horaryMode_,
                              .five = fiveElementMode_};
  // The scale is part of the key: a scale changed in the same map analyses again.
  const auto member = providers::examAnalysisProvider({.exam = exam,
                                                       .patient = patient,
                                                       .preferences = *preferences.valueOrNull(),
                                                       .eam = eamFlag,
                                                       .flags = analysisFlags,
                                                       .scale = scale});
  const auto analysed = context_.container->read(member);
  // The member stays while its views show; the one before goes.
  if (analysisWatch_) analysisWatch_->cancel();
  analysisWatch_ = context_.container->listen(member, this, [this] { analysisRequest_.request(); });
  // An error is taken up only when the member no longer loads, so a retry does not flash the old
  // failure.
  if (const std::exception_ptr failure = analysed.isLoading() ? nullptr : analysed.error()) {
    const QString reason = providers::failureText(failure);
    Logger::error(QStringLiteral("The exam could not be analysed: ") + reason, {.type = LogType::both});
    graphArea_->showState(QStringLiteral("analysisError"),
                          [this, reason] { return new ServerErrorMessage(context_, reason); });
    return;
  }
  // A member still building asks again when its value comes.
  if (!analysed.isData()) return;
  const std::shared_ptr<const GraphDataBuilder> analysis = *analysed.valueOrNull();
  ++analysisBuilds_;
  // Copies one graph's data into shared ownership; an analysis without data for that graph gives
  // its view a null pointer.
  const auto bars = [](const std::optional<GetBarData>& data) {
    return data ? std::make_shared<const GetBarData>(*data) : nullptr;
  };
  const auto treatment = analysis->treatment;
  const bool interactive = !zoomed_;
  const auto barFields = [&](const std::optional<GetBarData>& data) {
    return graphs::BarGraphFields{.exam = exam,
                                  .customGraphSize = GraphSize::responsiveOnGraphingScreen,
                                  .showLegend = true,
                                  .interactive = interactive,
                                  .barData = bars(data)};
  };
  QWidget* horary = nullptr;
  // The mode decides which of two classes stands behind the tab, which is why a change of mode
  // needs new views and not a mere update.
  if (horaryMode_ == HoraryGraphMode::bar)
    horary = new graphs::EnergyCycleGraph(context_, barFields(analysis->energyCycleData), graphArea_);
  else
    horary = new graphs::HoraryGraph(context_,
                                     {.exam = exam,
                                      .customGraphSize = GraphSize::responsiveOnGraphingScreen,
                                      .showLegend = true,
                                      .barData = bars(analysis->horaryData)},
                                     graphArea_);
  QWidget* five = nullptr;
  if (fiveElementMode_ == FiveElementGraphMode::byElement)
    five = new graphs::ByElementGraph(context_, barFields(analysis->byElementData), graphArea_);
  else
    five = new graphs::FiveElementGraph(context_,
                                        {.graphSize = GraphSize::responsiveOnGraphingScreen,
                                         .halfSize = false,
                                         .barData = bars(analysis->byElementData)},
                                        graphArea_);
  std::vector<std::pair<QString, QPointer<QWidget>>> views{
      {strings::baseline, new graphs::BaselineGraph(context_, barFields(analysis->baselineData), graphArea_)},
      {strings::yinYang, new graphs::YinYangGraph(context_, barFields(analysis->yinYangData), graphArea_)},
      {strings::horary, horary},
      {strings::fiveElements, five},
      {strings::ratios,
       new graphs::RatiosGraph(
           context_,
           {.patient = patient, .analysis = treatment, .fullSize = true, .compact = false, .scrollable = true},
           graphArea_)},
      {strings::musculoskeletal,
       new graphs::BackSpinalGraph(
           context_, {.exam = exam, .analysis = treatment, .part = graph::BackSpinalReportPart::full}, graphArea_)},
      {strings::orb,
       new graphs::OrbGraph(
           context_,
           {.exam = exam,
            .showDetails = true,
            .orbData = analysis->orbData ? std::make_shared<const GetOrbGraphData>(*analysis->orbData) : nullptr,
            .patient = patient,
            .mode = orbMode_,
            .forPrint = false},
           graphArea_)},
      {strings::info, new graphs::InfoGraph(context_, exam, graphArea_)},
  };
  // Qt shows the children of a parent together with it unless they were hidden explicitly. Without
  // this the eight views could all appear at once over each other.
  for (auto& [name, view] : views) view->hide();
  // The old views go once the new ones stand in the area (the one shown slides out first).
  for (auto& [name, view] : views_)
    if (view) view->deleteLater();
  // Views, analysis and exam change together and before render(), as showGraph() and
  // showBottomBar() combine the three.
  views_ = std::move(views);
  analysis_ = std::move(analysis);
  analysedExam_ = exam;
  render();
  // The points of the new analysis start at graph type 0: the open bar tab asks for its own.
  const int index = int(strings::tabs.indexOf(tab_));
  // Index 0 needs no request, and a tab that is not in the list gives -1, which the same test
  // rules out.
  if (isBarTab() && index > 0) askForColumns(index, true);
}

void GraphingScreen::askForColumns(int index, bool showLoading) {
  // The treatment of the analysis is the key of the points provider, so without an analysis there
  // is nothing to ask.
  if (!analysis_) return;
  spawn(selectColumns(this, context_.container, analysis_->treatment, index, showLoading));
}

// Tells the points provider which graph's columns are open. It is static and holds a guarded
// pointer, because the screen may be closed while it waits.
QCoro::Task<> GraphingScreen::selectColumns(QPointer<GraphingScreen> self, state::ProviderContainer* container,
                                            std::shared_ptr<const Treatment> treatment, int index, bool showLoading) {
  const auto member = providers::treatmentPlanPointsProvider(treatment);
  // A member that has not computed its first points yet would drop the choice.
  try {
    auto first = container->future(member);
    co_await first;
  } catch (...) {
    co_return;  // its failure shows where the points show
  }
  // By now another exam may be shown. A choice for the former treatment is dropped; the analysis
  // that replaced it has made its own request.
  if (!self || !self->analysis_ || self->analysis_->treatment != treatment) co_return;
  auto select = container->notifier(member).selectGraphTypeIndex(index, showLoading);
  co_await select;
}

void GraphingScreen::chooseTab(const QString& tab) {
  // Taps on the list are ignored until there is an analysis.
  if (!analysis_) return;
  context_.container->notifier(providers::graphingCurrentTypeProvider).set(tab);
  // Set directly as well, so the code after it does not depend on when the watcher reports the new
  // tab.
  tab_ = tab;
  const bool showLoading = tab == strings::baseline || tab == strings::yinYang || tab == strings::horary ||
                           (tab == strings::fiveElements && fiveElementMode_ == FiveElementGraphMode::byElement);
  // The tab's place in the list is the graph type index, so the order of strings::tabs must match
  // what the provider expects.
  askForColumns(int(strings::tabs.indexOf(tab)), showLoading);
}

// Starts the save without waiting for it and rebuilds at once. The caller has to set its mode
// member first: rebuild() compares that member with builtFrom_ and asks for a new analysis when it
// differs.
void GraphingScreen::storeMode(const QString& setting, const QString& member) {
  // The mode holds for this screen whether or not the setting could be stored.
  providers::startLogged(
      context_.container->notifier(providers::databasePreferencesProvider).updateValue(setting, member, true),
      QStringLiteral("Storing the graph mode ") + setting);
  watcher_.rebuildNow();
}

void GraphingScreen::chooseOrbMode(OrbGraphMode mode) {
  orbMode_ = mode;
  storeMode(strings::orbModeSetting, graph::memberName(mode));
}

void GraphingScreen::chooseHoraryMode(HoraryGraphMode mode) {
  horaryMode_ = mode;
  storeMode(strings::horaryModeSetting, graph::memberName(mode));
}

void GraphingScreen::chooseFiveElementMode(FiveElementGraphMode mode) {
  fiveElementMode_ = mode;
  storeMode(strings::fiveElementModeSetting, graph::memberName(mode));
  // This mode brings the bottom bar up on the tab that is already open, where chooseTab() is not
  // called, so its columns are requested here. The round graph has no columns and asks for
  // nothing.
  if (mode == FiveElementGraphMode::byElement && analysis_)
    askForColumns(int(strings::tabs.indexOf(strings::fiveElements)), true);
}

// Moves by one exam and stops at both ends. Position 1 is the newest: with 5 exams, 5 of 5 ignores
// `older` and 1 of 5 ignores the other way.
void GraphingScreen::step(bool older) {
  // No exam counts as shown during a load, so steps made while one is on its way are dropped and
  // do not pile up.
  if (!shownExam()) return;
  const auto direction = watcher_.read(providers::paginatedExamsDirectionProvider);
  if (!direction) return;
  auto& stepper = context_.container->notifier(providers::paginatedExamsDirectionProvider);
  if (older && direction->nthExam < direction->totalExamsCount) spawn(stepper.prev());
  if (!older && direction->nthExam > 1) spawn(stepper.next());
}

bool GraphingScreen::inGraphArea(QObject* object) const {
  auto* widget = qobject_cast<QWidget*>(object);
  // graphArea_ is still null before buildMain() has run, and events already arrive then. A watched
  // object that is no widget, such as a window handle, gives false.
  return widget && graphArea_ && (widget == graphArea_ || graphArea_->isAncestorOf(widget));
}

// Handles arrow keys within the screen and left-button drags within the graph area. Returning true
// keeps the event from its receiver; everything else passes through unchanged, so taps on the
// graphs still work.
bool GraphingScreen::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      auto* widget = qobject_cast<QWidget*>(watched);
      // Key events of other windows and dialogs come through here too and must keep their arrows,
      // hence the test for this screen and its children.
      if (key->modifiers() != Qt::NoModifier || !widget || !(widget == this || isAncestorOf(widget))) break;
      if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right) break;
      // Left goes to the older exam. The key is consumed even at the last exam, so a scrollable
      // child does not react to it.
      step(key->key() == Qt::Key_Left);
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !inGraphArea(watched) || zoomed_) break;
      // A press that a widget ignores goes on to its parent and passes this filter again. The flag
      // keeps the first receiver, the innermost widget, as the target of the drag.
      if (!dragging_) {
        dragging_ = true;
        dragHandled_ = false;
        lastDragPoint_ = mouse->globalPosition();
        dragTarget_ = qobject_cast<QWidget*>(watched);
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!dragging_ || !(mouse->buttons() & Qt::LeftButton)) break;
      // Each update is judged by its own movement, not by the distance since the press.
      const double moved = mouse->globalPosition().x() - lastDragPoint_.x();
      lastDragPoint_ = mouse->globalPosition();
      // One drag steps once at most: after the first step dragHandled_ blocks the rest until the
      // button is released. A single move has to exceed dragStep, so a slow drag made of small
      // moves never steps.
      if (dragHandled_ || std::abs(moved) <= dragStep) break;
      dragHandled_ = true;
      // The real release, which comes later, is withheld from the view, as the view has had its
      // release from the event sent below.
      swallowRelease_ = true;
      // A move to the right leads to the older exam.
      step(moved > 0);
      // The press under the drag is no tap: the view hears its end away from anything.
      if (dragTarget_) {
        QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-1e6, -1e6), QPointF(-1e6, -1e6), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        QPointer<QWidget> target = dragTarget_;
        // Cleared before sending, since the event comes back through this filter while sendEvent()
        // still runs. The far-off position marks it there, so it does not end the drag.
        dragTarget_ = nullptr;
        QApplication::sendEvent(target, &cancel);
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !dragging_) break;
      if (mouse->position().x() < -1e5) break;  // the cancel sent above
      dragging_ = false;
      dragHandled_ = false;
      dragTarget_ = nullptr;
      // Reads and resets the flag in one step, so that only the release of this drag is withheld
      // and the next tap gets through.
      if (std::exchange(swallowRelease_, false)) return true;
      break;
    }
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void GraphingScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  zoomLayer_->setGeometry(rect());
  const QWidget* top = window();
  if (tools_ && top) tools_->setWindowWidth(top->width());
  // The slot may hold a placeholder instead of the bar; the cast then gives null and the size is
  // not passed on.
  if (auto* bar = barSlot_ ? qobject_cast<GraphingBottomBar*>(barSlot_->current()) : nullptr; bar && top)
    bar->setWindowSize(top->size());
}

void GraphingScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Gives the screen the keyboard focus as soon as it appears, so the arrow keys step through the
  // exams without a click first.
  setFocus();
}

}  // namespace vx::views::graphing
