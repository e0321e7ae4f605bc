/*
 * Shows the trends of a patient's exams in a drawer that slides in from the right. A change of a
 * watched provider runs rebuild(), which passes through the loaded values in turn and stops with a
 * message at the first that is not there. With all of them present it builds the widgets anew if
 * an input changed, keeps the inputs in members, renders what trends_ holds and queues compute(),
 * which fills trends_ and renders again. The filter and the slider write to trends_ as well, and
 * the render methods read from it, so the lists must be changed before render() is called.
 */
#include "views/screens/patient/graph/popovers/trends_popover.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/exam_history_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "utils/constants/colors.h"
#include "utils/constants/treatment_screen_colors.h"
#include "utils/formatters/date_formatter.h"
#include "views/router/app_router.h"
#include "views/screens/patient/graph/popovers/trends_strings.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_slider_field.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::popovers {
namespace {

namespace strings = trends_strings;
const QString eamFlagKey = QStringLiteral("preference_eam_enabled");
constexpr int sideColumnsWidth = 180;  // the panel less the charts' width
// These insets are taken from the panel's width or the window's height in applySizes(), which
// stops at 0 in a small window.
constexpr int sliderInset = 241;
constexpr int bodyInset = 200;
constexpr int channelListInset = 230;
constexpr int channelListWidth = 130;
// Serves twice: taken from the panel's width it gives the charts' width, and taken from half the
// window's height their height.
constexpr int chartInset = 180;
constexpr int chipWidth = 50;
constexpr int filterWidth = 120;

// Gives an empty text for null bar data or bar data without a treatment, so the result of
// _barDataAt() can be passed in unchecked. The exam time is read as UTC.
QString dateOf(const GetBarData* bars, DateFormatterType format, bool withTime) {
  if (!bars || !bars->treatment) return {};
  return DateHelper::toHuman(Timestamp::utc(bars->treatment->examDateTime()), format, withTime);
}

// A white title on the label colour across the charts' width, with room at its right.
QWidget* titleBar(const QString& text, const QString& name, QWidget* parent, QHBoxLayout** right = nullptr) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(name);
  // A plain child widget leaves its background unpainted, so without this the palette colour set
  // below would not show.
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, trendsColor.label);
  bar->setPalette(palette);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(theme::space::sm, theme::space::xs, theme::space::sm, theme::space::xs);
  // The title takes all the spare width, which pushes whatever the caller adds to the row later to
  // the right edge.
  row->addWidget(
      AppText::body(text, {.color = QColor(Qt::white), .fontWeight = 500, .caseType = AppTextCaseType::none}, bar), 1);
  // The row still belongs to the bar; the caller may add widgets to it but must not delete it.
  if (right) *right = row;
  return bar;
}

// An element chip: the name in white on the element colour, black border.
QWidget* elementTitle(const QColor& color, const QString& text, QWidget* parent) {
  auto* chip = new QWidget(parent);
  chip->setObjectName(QStringLiteral("trends.chip.") + text);
  chip->setFixedWidth(chipWidth);
  chip->setAutoFillBackground(true);
  QPalette palette = chip->palette();
  palette.setColor(QPalette::Window, color);
  chip->setPalette(palette);
  chip->setStyleSheet(QStringLiteral("QWidget#%1 { border: 1px solid black; }").arg(chip->objectName()));
  chip->setAttribute(Qt::WA_StyledBackground);
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(theme::hairline, theme::hairline, theme::hairline, theme::hairline);
  row->addWidget(AppText::caption(text, {.color = QColor(Qt::white), .textAlign = Qt::AlignCenter}, chip));
  return chip;
}

}  // namespace

TrendChart::TrendChart(QWidget* parent) : QWidget(parent) {
  // Without tracking, move events arrive only while a button is held, and the tooltip would not
  // follow a hovering pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// The touched point is dropped because its index belongs to the old data: with fewer points it
// could lie past the end of the values the new tooltip function reads.
void TrendChart::setData(graph::TrendChartSpec spec, Tooltip tooltip) {
  spec_ = std::move(spec);
  tooltip_ = std::move(tooltip);
  touched_.reset();
  update();
}

// Asks a painter made from the same spec and rectangle as in paintEvent(), so the hit point
// matches the drawn one. Moves that stay with the same point, or with none, cause no repaint.
void TrendChart::touch(QPointF at) {
  const auto index = graph::TrendLineChartPainter(spec_).touchedIndex(QRectF(rect()), at);
  if (index == touched_) return;
  touched_ = index;
  update();
}

// The lines are made anew at each call from the stored function, not kept, so they cannot differ
// from the data set last.
std::vector<graph::TrendTooltipLine> TrendChart::tooltipLines() const {
  if (!touched_ || !tooltip_) return {};
  return tooltip_(*touched_);
}

QPointF TrendChart::pointPosition(int index) const {
  const graph::TrendLineChartPainter painter(spec_);
  // The conditional yields a temporary copy of the values in both cases, and the reference keeps
  // it alive until the function returns.
  const auto& values = spec_.lines.empty() ? std::vector<double>() : spec_.lines.front().values;
  // An index outside the first line, or a chart without lines, is placed at the value 0 instead of
  // reading past the end.
  const double value = index >= 0 && index < int(values.size()) ? values[index] : 0;
  return painter.place(painter.plotRect(QRectF(rect())), index, value);
}

// The order makes the layers: the box colour, then the chart, then the tooltip on top of the
// lines.
void TrendChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), trendsColor.chartBox);
  const graph::TrendLineChartPainter painter(spec_);
  painter.paint(p, QRectF(rect()));
  if (touched_) painter.paintTooltip(p, QRectF(rect()), *touched_, tooltipLines(), trendsColor.tooltip);
}

void TrendChart::mouseMoveEvent(QMouseEvent* event) { touch(event->position()); }
void TrendChart::mousePressEvent(QMouseEvent* event) { touch(event->position()); }

void TrendChart::leaveEvent(QEvent*) {
  touched_.reset();
  update();
}

// A window 850 wide gets the 800 panel and one of 849 the 650 panel. The result is not limited to
// the window; placement() does that.
int TrendsPopover::panelWidth(QSize window) { return window.width() >= wideWindow ? widePanel : narrowPanel; }

// A window of 1000 by 700 gives a panel at x 200, y 60, 800 wide and 640 high. One 500 wide is
// covered from x 0, and one lower than the offset gives height 0.
QRect TrendsPopover::placement(QSize window) {
  const int width = std::min(panelWidth(window), window.width());
  return QRect(window.width() - width, topOffset, width, std::max(0, window.height() - topOffset));
}

// The container is dereferenced here, so the context must bring one; the router may be null, which
// closePopover() tests.
TrendsPopover::TrendsPopover(ScreenContext context, QWidget* parent)
    : ShellDrawer(
          &TrendsPopover::placement, false, [this] { closePopover(); }, parent, SlideFrom::right),
      context_(context),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  installKitAccessibility();
  setObjectName(QStringLiteral("trends"));
  fadeScrimIn();
  form_ = new AppForm(this);
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(theme::space::lMinus, theme::space::lMinus, theme::space::lMinus, theme::space::m);
  chain_ = new StateSlot(panel());
  chain_->setObjectName(QStringLiteral("trends.chain"));
  column->addWidget(chain_, 1);
  // Comes last because rebuild() uses chain_ and, through buildContent(), form_; both must exist
  // by then.
  watcher_.rebuildNow();
}

TrendsPopover::~TrendsPopover() = default;

// Runs at construction and again whenever the watcher reports a change, so it has to cope with any
// mix of loaded and unloaded values. Each early return leaves the slot with the state it has just
// been given.
void TrendsPopover::rebuild() {
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  const auto exam = watcher_.watch(providers::paginatedCurrentExamProvider);
  // A true result has to mean that a value is present, since the next line dereferences it without
  // a test. The same holds for the three checks further down.
  if (!chain_->showAsyncState(context_, exam, {.name = QStringLiteral("exam")})) return;
  const auto shown = *exam.valueOrNull();
  // The load can succeed and still bring a null exam, which is a state of its own and not an
  // error.
  if (!shown) {
    chain_->show(QStringLiteral("noExam"), [this] {
      auto* none = AppText::body(strings::noExam, {}, chain_);
      none->setObjectName(QStringLiteral("trends.noExam"));
      return none;
    });
    return;
  }
  // The history depends on the exam's creation time, so it can be asked for only now. All three
  // values are watched before the first is tested, so that an early return for one does not leave
  // the others unwatched.
  const auto history = watcher_.watch(providers::examHistoryProvider(shown->createdAt, false));
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  const auto eam = watcher_.watch(providers::localBooleanPreferenceProvider(eamFlagKey));
  if (!chain_->showAsyncState(context_, history, {.name = QStringLiteral("history")})) return;
  if (!chain_->showAsyncState(context_, preferences, {.name = QStringLiteral("preferences")})) return;
  if (!chain_->showAsyncState(context_, eam, {.name = QStringLiteral("eam")})) return;
  const providers::DatabasePreferencesMap& settings = *preferences.valueOrNull();
  const auto scale = settings->find(strings::scalePreference);
  // An entry that exists but holds a null pointer is treated like a missing one.
  if (scale == settings->end() || !scale->second) {
    chain_->showMissingPreference(strings::scalePreference, [](const QString& text) {
      auto* heading = AppText::h2(text, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none});
      heading->setObjectName(QStringLiteral("trends.missingScale"));
      return heading;
    });
    return;
  }
  bool number = false;
  const double value = scale->second->value.value_or(QString()).toDouble(&number);
  // A stored value that is absent or does not parse as a number falls back to 200, while a parsed
  // number is taken as it is, even 0.
  scale_ = number ? value : 200;

  const providers::SharedList<Exam>& exams = *history.valueOrNull();
  const bool eamFlag = eam.valueOrNull()->value_or(false);
  // Inputs are compared by address, not by content, so a reload with equal content also counts as
  // new. The flag has no address and is coded as this or null. The members set further down keep
  // the exam, patient and preferences alive, so a newly loaded object cannot turn up at the old
  // one's address.
  const std::vector<const void*> from{shown.get(), exams.constData(), settings.get(), patient.get(),
                                      eamFlag ? this : nullptr};
  if (from != madeFrom_ || !content_) {
    // Loaded again: the trend state starts afresh, filter and all.
    madeFrom_ = from;
    trends_ = TrendState{};
    // Without this, a new history with as many exams and no filter would look already computed,
    // and the lists just emptied would stay empty.
    computedFor_.reset();
    sliderKey_.clear();
    // Spells out the same addresses as the comparison above, so the slot's key changes whenever
    // the inputs do.
    const QString key = QStringLiteral("trends|") + QString::number(quintptr(shown.get())) + QLatin1Char('|') +
                        QString::number(quintptr(exams.constData())) + QLatin1Char('|') +
                        QString::number(quintptr(settings.get())) + QLatin1Char('|') +
                        QString::number(quintptr(patient.get())) + (eamFlag ? QStringLiteral("|eam") : QString());
    // The old slider sits inside the old content. Once that is gone the pointer would dangle, and
    // renderSlider() would delete it a second time.
    slider_ = nullptr;
    content_ = chain_->show(key, [this] { return buildContent(); });
    // No resize event need follow new content, so the sizes that depend on the window are set
    // here.
    applySizes();
  }
  // Stored before the two calls below, because rendering and the queued computation read the
  // members and not these locals.
  exams_ = exams;
  patient_ = patient;
  preferences_ = settings;
  shownExam_ = shown;
  eam_ = eamFlag;
  render();
  scheduleComputation();
}

// Makes the widgets without data; render() fills them. The raw pointers stored here point into
// this tree, which is why the other methods test content_, a QPointer that turns null with it,
// before using them.
QWidget* TrendsPopover::buildContent() {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("trends.content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::m);

  auto* header = new QHBoxLayout;
  header->setSpacing(theme::space::m);
  // The item values are what the trend state takes as its method filter, with the empty one
  // standing for all methods.
  auto* filter = new AppDropdownField(form_,
                                      {.name = strings::examTypeField,
                                       .items = {{QString(), strings::showAll},
                                                 {strings::sourceValue, strings::source},
                                                 {strings::jingWellValue, strings::jingWell}},
                                       .initialValue = QString(),
                                       .width = filterWidth,
                                       .onChanged = [this](const FieldValue& v) { chooseFilter(v.toString()); }},
                                      content);
  filter->button()->setAccessibleName(strings::examTypeName);
  header->addWidget(filter, 0, Qt::AlignVCenter);
  notEnough_ = AppText::h2(strings::notEnough, {}, content);
  notEnough_->setObjectName(QStringLiteral("trends.notEnough"));
  header->addWidget(notEnough_, 0, Qt::AlignVCenter);
  title_ = AppText::h2(strings::title, {}, content);
  title_->setObjectName(QStringLiteral("trends.title"));
  // Keeps the title from being squeezed below its full text when the header runs short of room.
  title_->setMinimumWidth(title_->sizeHint().width());
  header->addWidget(title_, 0, Qt::AlignVCenter);
  count_ = AppText::h3(QString(), {.caseType = AppTextCaseType::uppercase}, content);
  count_->setObjectName(QStringLiteral("trends.count"));
  header->addWidget(count_, 0, Qt::AlignVCenter);
  header->addStretch(1);
  auto* close = new DrawerCloseButton(trendsColor.close, content);
  close->setObjectName(QStringLiteral("trends.close"));
  close->setAccessibleName(strings::close);
  connect(close, &QAbstractButton::clicked, this, [this] { closePopover(); });
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);

  auto* body = new QWidget(content);
  body_ = body;
  body->setObjectName(QStringLiteral("trends.body"));
  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(theme::space::m);

  auto* left = new QVBoxLayout;
  left->setSpacing(theme::space::s);
  left->addWidget(AppText::h3(strings::channels, {.fontWeight = 500}, body));
  auto* scroll = new QScrollArea(body);
  scroll->setObjectName(QStringLiteral("trends.channels"));
  scroll->setAccessibleName(strings::channels);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the list inside follow the scroll area's width and grow as rows are added.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  channelScroll_ = scroll;
  QPalette white = scroll->palette();
  white.setColor(QPalette::Window, Qt::white);
  scroll->setPalette(white);
  channelList_ = new QWidget(scroll);
  channelRows_ = new QVBoxLayout(channelList_);
  channelRows_->setContentsMargins(0, 0, 0, 0);
  channelRows_->setSpacing(theme::space::xs);
  // The stretch holds the rows at the top. It must stay the last item, since renderChannels()
  // inserts before it and clears down to it.
  channelRows_->addStretch(1);
  scroll->setWidget(channelList_);
  left->addWidget(scroll);
  left->addStretch(1);
  columns->addLayout(left);

  auto* right = new QVBoxLayout;
  right->setSpacing(theme::space::sPlus);
  auto* orbBar = titleBar(strings::orbHistory, QStringLiteral("trends.orbTitle"), body);
  orbBar_ = orbBar;
  right->addWidget(orbBar);
  orbChart_ = new TrendChart(body);
  orbChart_->setObjectName(QStringLiteral("trends.orbChart"));
  orbChart_->setAccessibleName(strings::orbChartName);
  right->addWidget(orbChart_);
  sliderBox_ = new QWidget(body);
  sliderRow_ = new QHBoxLayout(sliderBox_);
  sliderRow_->setContentsMargins(0, 0, 0, 0);
  sliderRow_->setSpacing(theme::space::xs);
  // The slider is missing here because its range depends on the computed count; renderSlider()
  // inserts it between these two words.
  sliderRow_->addWidget(AppText::body(strings::show, {}, body), 0, Qt::AlignVCenter);
  sliderRow_->addWidget(AppText::body(strings::graphs, {}, body), 0, Qt::AlignVCenter);
  sliderRow_->addStretch(0);
  right->addWidget(sliderBox_);
  QHBoxLayout* chips = nullptr;
  auto* elementBar = titleBar(strings::elementHistory, QStringLiteral("trends.elementTitle"), body, &chips);
  elementBar_ = elementBar;
  // Colours and names are paired by index and must keep the order of TrendState::elements().
  const QColor colors[] = {trendsColor.fire, trendsColor.earth, trendsColor.metal, trendsColor.water, trendsColor.wood};
  const QString names[] = {strings::fire, strings::earth, strings::metal, strings::water, strings::wood};
  for (int e = 0; e < 5; ++e) chips->addWidget(elementTitle(colors[e], names[e], elementBar));
  right->addWidget(elementBar);
  elementChart_ = new TrendChart(body);
  elementChart_->setObjectName(QStringLiteral("trends.elementChart"));
  elementChart_->setAccessibleName(strings::elementChartName);
  right->addWidget(elementChart_);
  right->addStretch(1);
  columns->addLayout(right, 1);
  column->addWidget(body);
  column->addStretch(1);
  return content;
}

// Works from the size of the whole drawer, not of the panel. At 1000 by 800 the charts are 620 by
// 220, the body 600 high, the channel list 570 high and the slider at most 559 wide.
void TrendsPopover::applySizes() {
  // A resize can arrive before the content has been built.
  if (!content_ || !body_) return;
  const QSize window = size();
  const int chartWidth = std::max(0, panelWidth(window) - chartInset);
  const int chartHeight = std::max(0, window.height() / 2 - chartInset);
  body_->setFixedHeight(std::max(0, window.height() - bodyInset));
  channelScroll_->setFixedSize(channelListWidth, std::max(0, window.height() - channelListInset));
  orbBar_->setFixedWidth(chartWidth);
  sliderBox_->setFixedWidth(chartWidth);
  elementBar_->setFixedWidth(chartWidth);
  orbChart_->setFixedSize(chartWidth, chartHeight);
  elementChart_->setFixedSize(chartWidth, chartHeight);
  // At most as wide as the panel less 241, narrower where the two words beside it need the room.
  if (slider_) slider_->setMaximumWidth(std::max(0, panelWidth(window) - sliderInset));
}

void TrendsPopover::resizeEvent(QResizeEvent* event) {
  ShellDrawer::resizeEvent(event);
  applySizes();
}

// Queues at most one computation. The queued call reads the filter when it runs, so choosing one
// method and then another before the event loop returns computes once, for the second.
void TrendsPopover::scheduleComputation() {
  const std::pair<qsizetype, QString> now{exams_.size(), trends_.methodFilter};
  if (computedFor_ == now || scheduled_) return;
  scheduled_ = true;
  // After the frame that shows the change.
  QPointer<TrendsPopover> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (!self) return;
        // Cleared before computing, so that a change made during the computation can queue the
        // next one.
        self->scheduled_ = false;
        self->compute();
      },
      Qt::QueuedConnection);
}

void TrendsPopover::compute() {
  if (!content_ || !preferences_) return;
  // Recorded before the work: if the computation throws, the same count and filter are not tried
  // again until one of them changes or the trend state starts afresh.
  computedFor_ = std::pair<qsizetype, QString>{exams_.size(), trends_.methodFilter};
  // This also sets the shown count back to the number of computed exams, so a new filter starts
  // with all of them in the charts.
  computeTrendData(*context_.container, trends_, exams_, patient_, preferences_, eam_);
  render();
}

void TrendsPopover::chooseFilter(const QString& method) {
  if (method == trends_.methodFilter) return;
  // Must be set before the field is changed below: if that change reports back to this method, the
  // test above ends the round trip. The old lists stay on display until the queued computation has
  // run.
  trends_.methodFilter = method;
  if (auto* field = form_->field(strings::examTypeField); field && field->value().toString() != method)
    field->change(method);
  scheduleComputation();
}

// With two computed exams or fewer there is nothing to choose. With 5, a count of 1 becomes 2 and
// a count of 9 becomes 5.
void TrendsPopover::showGraphs(int count) {
  if (trends_.computed() <= 2) return;
  const int value = std::clamp(count, 2, trends_.computed());
  if (value == trends_.shown) return;
  trends_.shown = value;
  // The channel counts cover just the shown exams and must be taken again. The scores and averages
  // stay, so no analysis is repeated.
  countChannels(trends_);
  render();
}

// Asks whether the label itself was hidden, so the line can be read even while the drawer is not
// yet on screen.
QString TrendsPopover::countLine() const { return count_ && !count_->isHidden() ? count_->text() : QString(); }

// Draws from trends_ and computes nothing, so it is cheap enough to run at each slider step. Fewer
// than two scores make no trend, and the header then shows the notice in place of title and count.
void TrendsPopover::render() {
  if (!content_) return;
  const bool enough = trends_.scores.size() >= 2;
  notEnough_->setVisible(!enough);
  title_->setVisible(enough);
  count_->setVisible(enough);
  if (enough && shownExam_) {
    // Works on a copy, so the stored filter keeps its underscore: "jing_well" with 4 shown gives
    // "4 jing-well Graphs starting on " and the date.
    const QString filter = QString(trends_.methodFilter).replace(QLatin1Char('_'), QLatin1Char('-'));
    const QString date = shownExam_->createdAt ? DateHelper::toHuman(*shownExam_->createdAt,
                                                                     DateFormatterType::completeWithoutDayname, true)
                                               : QString();
    count_->setText(QString::number(trends_.shown) + QLatin1Char(' ') + filter + strings::startingOn + date);
  }
  renderSlider();
  renderChannels();
  renderCharts();
}

void TrendsPopover::renderSlider() {
  const int computed = trends_.computed();
  const QString key =
      strings::sliderField + QLatin1Char('_') + trends_.methodFilter + QLatin1Char('_') + QString::number(computed);
  // The shown count is deliberately no part of the key. A slider being moved calls showGraphs(),
  // which renders and comes back here, and a key that changed with it would delete the slider
  // inside its own callback.
  if (key == sliderKey_ && slider_) return;
  sliderKey_ = key;
  // The field of the old slider leaves the form with it, before the new one registers.
  delete slider_;
  // Five computed exams give the range 2 to 5. With two, a range from 2 to 2 would have no length,
  // so two or fewer use 0 to 2, where showGraphs() ignores the values.
  const int minimum = computed >= 3 ? 2 : 0;
  const int maximum = computed < 2 ? 2 : computed;
  slider_ = new AppSliderField(form_,
                               {.name = strings::sliderField,
                                .initialValue = trends_.shown,
                                .min = minimum,
                                .max = maximum,
                                .interval = 1,
                                .showTicks = true,
                                .rightToLeft = true,
                                .labelFormatter = [maximum](double v, const QString&) -> std::optional<QString> {
                                  // With 7 computed exams the labels read 2 and 7, and the steps
                                  // between get an empty text.
                                  if (int(v) == 2 || int(v) == maximum) return QString::number(int(v));
                                  return QString();
                                },
                                .onChanged = [this](int v) { showGraphs(v); }},
                               content_);
  slider_->setObjectName(QStringLiteral("trends.slider"));
  slider_->slider()->setAccessibleName(strings::sliderName);
  slider_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  sliderRow_->insertWidget(1, slider_, 1, Qt::AlignVCenter);
  // The new slider has no width limit yet.
  applySizes();
}

void TrendsPopover::renderChannels() {
  while (channelRows_->count() > 1) {
    // Taking an item out of the layout frees neither the item nor its widget, so both are deleted
    // here.
    QLayoutItem* item = channelRows_->takeAt(0);
    delete item->widget();
    delete item;
  }
  // Tested after the clearing, so that rows of an earlier computation do not remain when too few
  // exams are left.
  if (trends_.scores.size() < 2) return;
  // Counts up the insert position so that rules and lines alternate ahead of the stretch; two
  // channels fill the positions 0 to 3.
  int at = 0;
  for (const auto& [key, count] : trends_.channelCounts) {
    auto* rule = new QWidget(channelList_);
    rule->setFixedHeight(theme::thickRule);
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, trendsColor.divider);
    rule->setPalette(palette);
    channelRows_->insertWidget(at++, rule);
    auto* line =
        AppText::body(key + QStringLiteral(": ") + QString::number(count), {.color = trendsColor.label}, channelList_);
    line->setObjectName(QStringLiteral("trends.channel"));
    channelRows_->insertWidget(at++, line);
  }
}

// The charts hold the newest `shown` exams, so point x belongs to the bar data at computed + x -
// shown. With 10 computed and 4 shown, point 0 is entry 6 and point 3 is entry 9, the newest.
void TrendsPopover::renderCharts() {
  const int computed = trends_.computed();
  const int shown = trends_.shown;
  const auto& bars = trends_.barData;
  // The date under the first point and under the point at `shown` less 1.
  const auto xLabel = [bars, computed, shown](int x) {
    if (x != 0 && x != shown - 1) return QString();
    return dateOf(_barDataAt(bars, computed + x - shown), DateFormatterType::shortest, false);
  };
  graph::TrendChartSpec orb = orbsGraphData(shown, trends_.scores);
  orb.xLabel = xLabel;
  // Copied out before the spec is moved away in the next statement, so the tooltip quotes the
  // plotted values.
  const std::vector<double> scores = orb.lines.front().values;
  orbChart_->setData(std::move(orb), [bars, computed, shown, scores](int index) {
    const GetBarData* at = _barDataAt(bars, computed + index - shown);
    return std::vector<graph::TrendTooltipLine>{{dateOf(at, DateFormatterType::completeWithoutDayname, true), 600},
                                                {strings::score + QString::number(int(scores.at(index))), 400}};
  });
  graph::TrendChartSpec elements = elementsGraphData(computed, shown, trends_.elements(), scale_);
  elements.xLabel = xLabel;
  elementChart_->setData(std::move(elements), [bars, computed, shown](int index) {
    const GetBarData* at = _barDataAt(bars, computed + index - shown);
    std::vector<graph::TrendTooltipLine> lines{{dateOf(at, DateFormatterType::completeWithoutDayname, true), 600}};
    // The names serve both as the label and as the key of the average; a point without bar data
    // reads 0 for every element.
    for (const QString& element : strings::elementNames)
      lines.push_back({element + QStringLiteral(": ") + QString::number(at ? at->elementAverage(element) : 0), 400});
    return lines;
  });
}

void TrendsPopover::closePopover() {
  // A second tap while the page leaves would pop the graphing screen as well.
  if (closing_) return;
  // Nothing resets this flag, so a drawer that has begun to close cannot be used again.
  closing_ = true;
  slideOut();
  // Without a router the drawer just slides out.
  if (context_.router) context_.router->pop();
}

}  // namespace vx::views::popovers
