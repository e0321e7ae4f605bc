/*
 * Shows the reference screen for the current patient in three columns and produces the page for
 * its export. A change of a watched provider runs rebuild(), which stores the record, has the
 * widgets made by buildMain(), registers the export frame and hands the record to the render
 * steps. Those fill the containers that buildMain() leaves empty, so they cannot run before it.
 * They go by the section, the record's address or a slot key, so that widgets are replaced when
 * that changes and not on every pass.
 */
#include "views/screens/body_reference/body_reference_screen.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "painting/print_specs/pdf_styles.h"
#include "providers/begin_treatment.h"
#include "providers/body_reference_export_delegate_provider.h"
#include "providers/body_reference_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/exam_analysis_provider.h"
#include "providers/newest_exam_provider.h"
#include "providers/route_names.h"
#include "providers/todays_visit_date_provider.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "views/screens/reports/export/pdf_capture_wrapper.h"
#include "print/print_text.h"
#include "views/screens/reports/export/veltrix_pdf_export.h"
#include "views/router/app_router.h"
#include "views/screens/body_reference/body_reference_actions.h"
#include "views/screens/body_reference/body_reference_charts.h"
#include "views/screens/body_reference/body_reference_image_canvas.h"
#include "views/screens/body_reference/body_reference_point_info_popover.h"
#include "views/screens/body_reference/body_reference_points_menu.h"
#include "views/screens/body_reference/body_reference_protocols_menu.h"
#include "views/screens/body_reference/body_reference_strings.h"
#include "views/screens/body_reference/body_reference_widgets.h"
#include "views/screens/patient/treatment_plan/treatment_plan_table.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views::body_reference {
namespace {

const QString eamFlagKey = QStringLiteral("preference_eam_enabled");
const QColor borderGrey = lighterGreyColor;
// These texts are both the tab labels, from left to right, and the section keys that renderLeft()
// and renderMiddle() compare with.
const QStringList sections = {strings::points, strings::protocols, strings::charts};
constexpr int canvasInset = 610;
constexpr double exportPictureRatio = 2;

// A column with a border on the sides asked for.
class Bordered : public QWidget {
public:
  Bordered(bool left, bool right, QWidget* parent = nullptr) : QWidget(parent), left_(left), right_(right) {}

protected:
  // The border lies inside the widget, on its outermost pixel, so a layout in it has to leave that
  // strip free or its children cover it; the left column does so with a margin.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (left_) p.fillRect(QRect(0, 0, 1, height()), borderGrey);
    if (right_) p.fillRect(QRect(width() - 1, 0, 1, height()), borderGrey);
  }

private:
  bool left_, right_;
};

// One tab of the section row.
class SectionTab : public QAbstractButton {
public:
  // A tab is current or not for its whole life; renderLeft() makes new tabs when the section
  // changes.
  SectionTab(const QString& key, bool current, std::function<void()> onTap, QWidget* parent)
      : QAbstractButton(parent), current_(current) {
    setText(key);
    setAccessibleName(key);
    setObjectName(QStringLiteral("bodyReference.tab.") + key);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(theme::sizes::bodyReference::tabHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
  }
  bool current() const { return current_; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), current_ ? slateColor : lightSkyBlueColor);
    p.setPen(current_ ? QColor(Qt::white) : slateColor);
    p.setFont(TextStyle{.fontSize = 11, .fontWeight = 600}.font());
    p.drawText(rect(), Qt::AlignCenter, text());
  }

private:
  bool current_;
};

// Takes the record by value, so the coroutine keeps it alive. Without a record the page is null.
QCoro::Task<pdf::NodePtr> buildExportPage(providers::BodyReferenceState data) {
  co_return data ? BodyReferenceScreen::exportPage(*data) : nullptr;
}

}  // namespace

// Has no layout: resizeEvent() places the picture and the bar of actions, which is why the canvas
// can start at size 0.
BodyReferencePointsContent::BodyReferencePointsContent(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("bodyReference.pointsContent"));
  canvas_ = new BodyReferenceImageCanvas(context, 0, 0, this);
  actions_ = new BodyReferenceActions(context, this);
}

// Puts the bar at the bottom and the picture above it. In a window 1600 wide the picture gets 1600
// - 610 = 990, and a column of 1000 leaves (1000 - 990) / 2 = 5 on either side. A column of 900
// would cap it at 900; a window of 500 would give -110, which is raised to 0.
void BodyReferencePointsContent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int bar = BodyReferenceActions::barHeight;
  actions_->setGeometry(0, height() - bar, width(), bar);
  // As wide as the window less 610, centred in the column.
  const int canvasWidth = std::clamp(window()->width() - canvasInset, 0, width());
  canvas_->move((width() - canvasWidth) / 2, 0);
  // The height is held at 0 when the widget is lower than the bar. The size has to be set before
  // the provider gets it, as the value is read back from the canvas.
  canvas_->setCanvasSize(QSize(canvasWidth, std::max(0, height() - bar)));
  // Points chosen from now on are placed for the picture as laid out in this window.
  if (context_.container)
    context_.container->notifier(providers::bodyReferenceCanvasSizeProvider).set(QSizeF(canvas_->size()));
}

// The meridian is only stored here; renderLeft() hands it to the points menu. The first pass comes
// last, because rebuild() uses slot_.
BodyReferenceScreen::BodyReferenceScreen(ScreenContext context, std::optional<QString> meridian, QWidget* parent)
    : QWidget(parent),
      context_(context),
      meridian_(std::move(meridian)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  installKitAccessibility();
  setObjectName(QStringLiteral("BodyReferenceScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  slot_->setObjectName(QStringLiteral("bodyReference.slot"));
  layout->addWidget(slot_);
  watcher_.rebuildNow();
}

BodyReferenceScreen::~BodyReferenceScreen() = default;

// For the point "KI 3" with both names this gives "KI 3: Taixi (Great Ravine)"; with the English
// name alone, "KI 3: Great Ravine"; with neither, or without point information, just "KI 3".
QString BodyReferenceScreen::exportTitle(const providers::BodyReferenceProviderData& data) {
  QString title = data.currentPoint;
  const reference::PointInformation* info = data.pointInformation.get();
  const QString chinese = info ? info->chineseName.value_or(QString()) : QString();
  const QString english = info ? info->englishName.value_or(QString()) : QString();
  if (!chinese.isEmpty()) {
    title += QStringLiteral(": ") + chinese;
    if (!english.isEmpty()) title += QStringLiteral(" (") + english + QLatin1Char(')');
  } else if (!english.isEmpty()) {
    title += QStringLiteral(": ") + english;
  }
  return title;
}

// Works from the data alone, without an instance of the screen. With a selected point the page is
// title, picture and point information, the picture 350 on a side; without one it is the picture
// alone at 500. renderExport() follows the same rule for the frame on screen, so the two have to
// be changed together.
pdf::NodePtr BodyReferenceScreen::exportPage(const providers::BodyReferenceProviderData& data) {
  const bool selected = data.isPointSelected();
  const double side = selected ? 350 : 500;
  const QImage picture = BodyReferenceImageCanvas::renderExport(data, QSizeF(side, side), exportPictureRatio);
  pdf::NodePtr image = pdf::PdfCaptureWrapper::plain(
      imageCaptureKey, std::make_shared<pdf::ImageNode>(picture, side, side, Qt::AlignLeft | Qt::AlignTop));
  if (!selected) return pdf::column({image});
  print::PrintTextStyle title = print::PdfStyles::title();
  title.color = Qt::black;
  std::vector<pdf::NodePtr> children{
      pdf::text(exportTitle(data), title, {.alignment = Qt::AlignHCenter, .maxLines = std::nullopt}), pdf::spacer(10),
      image, pdf::spacer(10)};
  for (auto& node : pointInformationPdfList(data, 8)) children.push_back(std::move(node));
  return pdf::column(std::move(children));
}

// The order matters: record_ is set before the export callback is registered to read it, and
// showData() comes before the render steps, which use the widgets made by buildMain().
void BodyReferenceScreen::rebuild() {
  const auto state = watcher_.watch(providers::bodyReferenceProvider);
  if (!slot_->showAsyncState(context_, state, {.name = QStringLiteral("bodyReference")})) return;
  record_ = *state.valueOrNull();
  slot_->showData([this] { return buildMain(); });
  // The delegate lives while the screen watches it; the frame is registered on each new one.
  const auto delegate = watcher_.watch(providers::bodyReferenceExportDelegateProvider);
  // The raw pointer serves just to tell one delegate from another, so that the frame is not
  // registered again on every pass.
  if (delegate.get() != registeredOn_) {
    registeredOn_ = delegate.get();
    // The callback can run long after this pass, so it holds a guarded pointer: with the screen
    // gone it builds from a null record. It reads record_ when it is called, and so exports the
    // latest record and not the one at registration.
    const QPointer<BodyReferenceScreen> self(this);
    pdf::registerPdfFrame(*delegate, exportFrameId, this, [self](std::shared_ptr<pdf::VeltrixExportInstance>) {
      return buildExportPage(self ? self->record_ : nullptr);
    });
  }
  // Done before the patient check, so the export frame follows the record without a patient too.
  renderExport(record_);
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  // A patient without an id counts as none, since the plan is looked up by id. The columns are
  // then hidden and not filled.
  const bool withPatient = patient && patient->id;
  content_->setVisible(withPatient);
  if (!withPatient) return;
  renderLeft(*record_);
  renderMiddle(*record_);
  renderRight(*record_, *patient->id);
}

QWidget* BodyReferenceScreen::buildMain() {
  auto* main = new QWidget;
  main->setObjectName(QStringLiteral("bodyReference.main"));
  auto* stack = new QStackedLayout(main);
  // In this mode both widgets stay visible, so the export frame is laid out even while the content
  // covers it.
  stack->setStackingMode(QStackedLayout::StackAll);

  // The export frame, covered by the content.
  exportFrame_ = new QWidget(main);
  exportFrame_->setObjectName(QStringLiteral("bodyReference.exportFrame"));
  auto* exportOuter = new QVBoxLayout(exportFrame_);
  exportOuter->setContentsMargins(0, 0, 0, 0);
  auto* exportScroll = new QScrollArea(exportFrame_);
  exportScroll->setFrameShape(QFrame::NoFrame);
  exportScroll->setFixedWidth(exportWidth);
  exportScroll->setWidgetResizable(true);
  auto* exportColumn = new QWidget(exportScroll);
  exportColumn_ = new QVBoxLayout(exportColumn);
  exportScroll->setWidget(exportColumn);
  exportOuter->addWidget(exportScroll, 1, Qt::AlignLeft);
  stack->addWidget(exportFrame_);

  content_ = new QWidget(main);
  content_->setObjectName(QStringLiteral("bodyReference.content"));
  // A plain child widget paints no background of its own, so without this fill the export frame
  // would show through.
  content_->setAutoFillBackground(true);
  QPalette palette = content_->palette();
  palette.setColor(QPalette::Window, Qt::white);
  content_->setPalette(palette);
  auto* columns = new QHBoxLayout(content_);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);

  left_ = new Bordered(false, true, content_);
  left_->setObjectName(QStringLiteral("bodyReference.left"));
  left_->setFixedWidth(leftWidth);
  auto* leftColumn = new QVBoxLayout(left_);
  leftColumn->setContentsMargins(0, 0, theme::hairline, 0);
  leftColumn->setSpacing(0);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(theme::space::sm, theme::space::sm, theme::space::sm, theme::space::sm);
  auto* back =
      new AppButton(ButtonType::transparent, {.text = QStringLiteral("\u2190"), .onPressed = [this] { goBack(); }});
  back->setObjectName(QStringLiteral("bodyReference.back"));
  // The button shows just an arrow, so assistive tools need the name.
  back->setAccessibleName(strings::back);
  header->addWidget(back);
  header->addWidget(AppText::h1(strings::reference), 1);
  leftColumn->addLayout(header);
  tabs_ = new QWidget(left_);
  tabs_->setObjectName(QStringLiteral("bodyReference.tabs"));
  auto* tabRow = new QHBoxLayout(tabs_);
  tabRow->setContentsMargins(0, 0, 0, 0);
  tabRow->setSpacing(0);
  leftColumn->addWidget(tabs_);
  menu_ = new StateSlot(left_);
  menu_->setObjectName(QStringLiteral("bodyReference.menu"));
  leftColumn->addWidget(menu_, 1);
  columns->addWidget(left_, 0, Qt::AlignTop);
  left_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  // Takes back the top alignment given with addWidget(). An item without alignment fills its cell,
  // so the column and its border reach the bottom.
  columns->setAlignment(left_, {});

  middle_ = new StateSlot(content_);
  middle_->setObjectName(QStringLiteral("bodyReference.middle"));
  columns->addWidget(middle_, 1);

  right_ = new Bordered(true, false, content_);
  right_->setObjectName(QStringLiteral("bodyReference.right"));
  right_->setFixedWidth(rightWidth);
  auto* rightColumn = new QVBoxLayout(right_);
  rightColumn->setContentsMargins(theme::sizes::bodyReference::rightColumnLeftMargin, theme::space::m, theme::space::sm,
                                  theme::space::m);
  auto* heading =
      AppText::h2(strings::treatmentPlanHeading, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none});
  heading->setObjectName(QStringLiteral("bodyReference.planHeading"));
  rightColumn->addWidget(heading);
  visitDate_ = AppText::body(QString(), {.textAlign = Qt::AlignHCenter});
  visitDate_->setObjectName(QStringLiteral("bodyReference.visitDate"));
  rightColumn->addWidget(visitDate_);
  plan_ = new StateSlot(right_);
  plan_->setObjectName(QStringLiteral("bodyReference.plan"));
  rightColumn->addWidget(plan_, 1);
  columns->addWidget(right_);
  stack->addWidget(content_);
  // The current widget lies on top when all are shown, and the content has to cover the export
  // frame.
  stack->setCurrentWidget(content_);
  content_->raise();
  return main;
}

// While a custom protocol is edited the tabs are hidden, so the section cannot be switched by
// them; the menu itself stays.
void BodyReferenceScreen::renderLeft(const providers::BodyReferenceProviderData& data) {
  const bool editing = data.editingCustomProtocol != nullptr;
  tabs_->setVisible(!editing);
  const QString tabsKey = data.currentSection;
  // Tabs are made again just for another section; other changes of the record keep the buttons as
  // they are.
  if (tabsKey != shownTabs_) {
    shownTabs_ = tabsKey;
    clearLayout(tabs_->layout());
    for (const QString& key : sections)
      tabs_->layout()->addWidget(new SectionTab(
          key, key == data.currentSection,
          [this, key] { context_.container->notifier(providers::bodyReferenceProvider).updateCurrentSection(key); },
          tabs_));
  }
  // The section is the slot's key, and the builder keeps its own copy of it, since data is a
  // reference. A section other than protocols or charts gets the points menu.
  menu_->show(data.currentSection, [this, section = data.currentSection]() -> QWidget* {
    if (section == strings::protocols) return new BodyReferenceProtocolsMenu(context_);
    if (section == strings::charts) return new BodyReferenceChartsMenu(context_);
    return new BodyReferencePointsMenu(context_, meridian_);
  });
}

// Charts show without any selection. The points section needs pointSelectedInSection; the
// protocols section needs isProtocolsPointSelected as well, which the protocols menu sets when a
// point row is tapped and clears when a protocol's own row is tapped. With the first flag true and
// the second false, the protocols section shows the prompt.
void BodyReferenceScreen::renderMiddle(const providers::BodyReferenceProviderData& data) {
  const QString& section = data.currentSection;
  const bool shows = (data.pointSelectedInSection && section == strings::points) || section == strings::charts ||
                     (data.isProtocolsPointSelected && data.pointSelectedInSection && section == strings::protocols);
  if (!shows) {
    middle_->show(QStringLiteral("prompt"),
                  [] { return centredMessage(strings::selectPointFirst, QStringLiteral("bodyReference.prompt")); });
    return;
  }
  if (section == strings::charts) {
    middle_->show(QStringLiteral("charts"), [this] { return new BodyReferenceChartsContent(context_); });
    return;
  }
  // The points and protocols sections share this key, because both show the same kind of content.
  middle_->show(QStringLiteral("points"), [this] { return new BodyReferencePointsContent(context_); });
}

// Fills the visit date and the plan. Each showAsyncState() lets the pass go on only when its value
// is there, so the valueOrNull() results can be dereferenced after it.
void BodyReferenceScreen::renderRight(const providers::BodyReferenceProviderData& data, const QString& patientId) {
  right_->setVisible(data.editingCustomProtocol == nullptr);
  // Returns before the watches, so during editing this pass asks for no plan or exam.
  // isVisibleTo() tells whether the column would show if the screen did, so the answer also holds
  // for a screen that is not shown yet.
  if (!right_->isVisibleTo(this) && data.editingCustomProtocol) return;
  const Timestamp visit = watcher_.watch(providers::todaysVisitDateProvider);
  visitDate_->setText(DateHelper::toHuman(visit, DateFormatterType::completeWithoutDayname));
  // The plan, the exam and both preferences are watched before the first check can return, so one
  // that is still loading does not hold back the request for the next.
  const auto plan = watcher_.watch(providers::currentTreatmentPlanProvider(patientId));
  const auto exam = watcher_.watch(providers::newestExamProvider);
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  const auto eam = watcher_.watch(providers::localBooleanPreferenceProvider(eamFlagKey));
  if (!plan_->showAsyncState(context_, plan, {.name = QStringLiteral("plan")})) return;
  if (!plan_->showAsyncState(context_, exam, {.name = QStringLiteral("exam")})) return;
  if (!plan_->showAsyncState(context_, preferences, {.name = QStringLiteral("preferences")})) return;
  if (!plan_->showAsyncState(context_, eam, {.name = QStringLiteral("eam")})) return;
  // The analysis of the newest exam; none without an exam.
  providers::ExamAnalysisValue analysis;
  if (const auto& newest = *exam.valueOrNull()) {
    // The patient is read and not watched, since rebuild() already watches the same provider and
    // comes here again when it changes. An eam preference without a value counts as false.
    const auto analysed =
        watcher_.watch(providers::examAnalysisProvider({.exam = newest,
                                                        .patient = watcher_.read(providers::currentPatientProvider),
                                                        .preferences = *preferences.valueOrNull(),
                                                        .eam = eam.valueOrNull()->value_or(false)}));
    if (!plan_->showAsyncState(context_, analysed, {.name = QStringLiteral("analysis")})) return;
    analysis = *analysed.valueOrNull();
  }
  const std::shared_ptr<const TreatmentPlan> today = *plan.valueOrNull();
  // The table is made again for another plan record or another analysis.
  const QString key =
      QString::number(quintptr(today.get())) + QLatin1Char('/') + QString::number(quintptr(analysis.get()));
  // The key joins the two addresses, a null one giving 0: a plan at address 4096 without an
  // analysis gives "4096/0". The builder copies both shared pointers, so it does not depend on the
  // locals of this pass.
  plan_->show(key, [this, today, analysis] {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("bodyReference.planColumn"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, theme::space::sm, 0, 0);
    auto* scroll = new QScrollArea(view);
    scroll->setObjectName(QStringLiteral("bodyReference.planScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table at its own height, the rest of the box empty below it.
    auto* inner = new QWidget(scroll);
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    if (today)
      innerColumn->addWidget(new TreatmentPlanTable(context_, {.treatmentPlan = today,
                                                               .readOnly = false,
                                                               .showCustomTreatments = false,
                                                               .compact = true,
                                                               .graphDataBuilder = analysis}));
    innerColumn->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    // The button needs a plan with at least one point; no plan, no points list and an empty list
    // all leave it out.
    if (today && today->points && !today->points->isEmpty()) {
      auto* begin =
          new AppButton(ButtonType::primary, {.text = strings::beginTreatment, .onPressed = [this] {
                                                providers::beginTreatment(*context_.container, context_.ui.navigator);
                                              }});
      begin->setObjectName(QStringLiteral("bodyReference.beginTreatment"));
      column->addWidget(begin, 0, Qt::AlignRight);
    }
    return view;
  });
}

// Fills the export frame from a record. The address is compared and not the content, so a change
// has to come as a new record object to show here. A null record leaves the frame empty.
void BodyReferenceScreen::renderExport(const providers::BodyReferenceState& data) {
  if (!exportColumn_ || data.get() == exportOf_) return;
  exportOf_ = data.get();
  clearLayout(exportColumn_);
  if (!data) return;
  const bool selected = data->isPointSelected();
  QWidget* parent = exportColumn_->parentWidget();
  if (selected) {
    auto* title = AppText::h2(
        exportTitle(*data),
        {.color = QColor(Qt::black), .textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, parent);
    title->setObjectName(QStringLiteral("bodyReference.export.title"));
    exportColumn_->addWidget(title);
    exportColumn_->addSpacing(theme::space::m);
  }
  const double side = selected ? 350 : 500;
  // This canvas is given its record and its final size at once, unlike the one in
  // BodyReferencePointsContent, which starts at 0 and is sized later.
  auto* canvas = new BodyReferenceImageCanvas(context_, side, side, data, parent);
  exportColumn_->addWidget(canvas);
  if (selected) {
    exportColumn_->addSpacing(theme::space::m);
    for (QWidget* widget : pointInformationWidgetList(*data, 8, parent)) exportColumn_->addWidget(widget);
  }
  exportColumn_->addStretch(1);
}

// The section is set before the route changes, so it is already in place when the office visit
// opens. The router goes first and the navigator is used when there is none; with neither, only
// the section changes.
void BodyReferenceScreen::goBack() {
  context_.container->notifier(providers::currentSectionProvider).set(strings::patientRecords);
  if (context_.router) context_.router->replaceNamed(routes::officeVisit);
  else if (context_.ui.navigator) context_.ui.navigator->goNamed(routes::officeVisit);
}

}  // namespace vx::views::body_reference
