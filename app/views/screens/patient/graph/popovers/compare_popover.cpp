/*
 * Lets the user tick exams from a virtualised list, see their graphs under one another, open one
 * of them, and print or e-mail the comparison. The watched providers feed rebuild(), which shows a
 * notice or starts a new CompareListState; runOpening() then analyses the listed exams once, and
 * rows, compared graphs and export draw from those analyses. User actions change that state first
 * and then redraw from it through render(), renderRows() or renderFooter(). Work that runs later
 * carries a generation number or a QPointer, so it stops when its list or the pop-over is gone.
 */
#include "views/screens/patient/graph/popovers/compare_popover.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include "data_layer/models/report_preset.h"
#include "painting/graph/bar_chart_sizes.h"
#include "painting/print_specs/pdf_styles.h"
#include "providers/background_calls.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/exam_analysis_provider.h"
#include "providers/exam_history_provider.h"
#include "providers/graphing_current_type_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/newest_exam_provider.h"
#include "utils/after_frame.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "utils/formatters/string_formatter.h"
#include "views/screens/reports/export/pdf_builder.h"
#include "views/screens/reports/export/pdf_widget_block.h"
#include "print/print_text.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/screens/patient/graph/graphing/graph_gender_switch.h"
#include "views/screens/patient/graph/graphing/graphing_tools.h"
#include "views/screens/patient/graph/popovers/compare_strings.h"
#include "views/screens/patient/graph/views/back_spinal_graph.h"
#include "views/screens/patient/office_visit/graph_widget.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"
#include "views/screens/drawers/send_report_email_popover.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::popovers {
namespace {

namespace cs = compare_strings;
using graph::FiveElementGraphMode;
using graph::HoraryGraphMode;
using graph::OrbGraphMode;

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(alpha);
  return color;
}

// The key under which examItem() registers a row's check box in the form; tick() and
// toggleSelected() find the box again by it. Exam id "42" gives "exam_42_selected".
QString fieldName(const QString& examId) { return QStringLiteral("exam_") + examId + QStringLiteral("_selected"); }

// An exam without a creation time gives an empty string, so callers can join the result into a
// caption without a test.
QString dateOf(const Exam& exam, bool withTime = false) {
  return exam.createdAt ? DateHelper::toHuman(*exam.createdAt, DateFormatterType::complete, withTime) : QString();
}

// A centred heading in place of the content.
QWidget* centredHeading(const QString& text, const QString& name, QWidget* parent) {
  auto* heading = AppText::h2(text, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}, parent);
  heading->setObjectName(name);
  return heading;
}

// A list row: the tinted background while selected, the hand cursor, a press anywhere outside
// the check box taps it.
class ExamRow : public QWidget {
public:
  ExamRow(bool selected, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), selected_(selected), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }
  void setSelected(bool selected) {
    // Returning early spares a repaint: renderRows() calls this for each live row after one
    // toggle, though usually only one of them changed.
    if (selected == selected_) return;
    selected_ = selected;
    update();
  }
  bool selected() const { return selected_; }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!selected_) return;
    QPainter p(this);
    p.fillRect(rect(), withAlpha(secondaryColor, 0.3));
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    if (onTap_) onTap_();
  }

private:
  bool selected_;
  std::function<void()> onTap_;
};

// A compared graph under its caption; a tap (or Enter, Space) on it opens its exam.
class CompareBlock : public QWidget {
public:
  CompareBlock(const QString& caption, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // Without a focus policy the block could not be reached by Tab, and keyPressEvent() would get
    // no keys.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(caption);
  }

protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    if (onTap_) onTap_();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
      if (onTap_) onTap_();
      return;
    }
    // Other keys go to the base class, so they can still travel on to the parent widgets.
    QWidget::keyPressEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    // The frame is drawn only to mark keyboard focus; QWidget repaints itself when focus comes or
    // goes, so no update() is needed here.
    if (!hasFocus()) return;
    QPainter p(this);
    p.setPen(QPen(primaryColor, 2));
    // The 2 pixel pen is centred on the rectangle's line, so the rectangle is pulled in by 1 on
    // each side to keep the whole stroke inside the widget.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
  }

private:
  std::function<void()> onTap_;
};

// A widget filled with one colour.
void fill(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
  // A child widget does not paint its Window colour by itself; without this flag the palette
  // change would not show.
  widget->setAutoFillBackground(true);
}

}  // namespace

// ---- the list of rows

CompareExamList::CompareExamList(MakeRow makeRow, QWidget* parent)
    : QAbstractScrollArea(parent), makeRow_(std::move(makeRow)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(20);
  viewport()->setAutoFillBackground(false);
}

// Starts the list over. The rows, the count and the height are reset before the scroll bar moves,
// because setValue(0) can run placeRows() at once through scrollContentsBy(), and that call must
// already see the new list. A height of 0 means "not measured yet".
void CompareExamList::setCount(int count) {
  for (auto& [index, row] : rows_) delete row;
  rows_.clear();
  count_ = count;
  rowHeight_ = 0;
  verticalScrollBar()->setValue(0);
  placeRows();
}

// Gives null for a row that has no widget at the moment, which is normal for rows scrolled out of
// sight.
QWidget* CompareExamList::rowAt(int index) const {
  const auto found = rows_.find(index);
  return found == rows_.end() ? nullptr : found->second;
}

// A new viewport size changes which rows are in reach and how wide they are. The row height is not
// measured again here; it stays until the next setCount().
void CompareExamList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  placeRows();
}

// The deltas are not needed: placeRows() works out each position from the scroll bar's value, so
// repeated or combined scroll steps cannot add up to an offset.
void CompareExamList::scrollContentsBy(int, int) { placeRows(); }

bool CompareExamList::viewportEvent(QEvent* event) {
  // The rows paint themselves; the viewport has nothing of its own to draw.
  if (event->type() == QEvent::Paint) return true;
  return QAbstractScrollArea::viewportEvent(event);
}

// Keeps widgets only for the rows in view plus one spare on each side. With 20 rows of 200 pixels,
// a viewport 600 high and a scroll value of 500, firstIndex is 500 / 200 - 1 = 1 and lastIndex is
// 1100 / 200 + 1 = 6. Rows 1 to 6 live, row 1 at y = -300 and row 6 at y = 700; the scroll range
// is 0 to 3400.
void CompareExamList::placeRows() {
  const int width = viewport()->width();
  // With no width yet there is nothing to measure against; resizeEvent() calls again once the
  // viewport has a size.
  if (count_ == 0 || width <= 0) return;
  if (rowHeight_ == 0) {
    // Every row has the same make-up: the first one gives the height of all.
    QWidget* first = rowAt(0);
    if (!first) {
      first = makeRow_(0, viewport());
      // The measured row is kept as row 0 instead of being thrown away. If the list is scrolled
      // past it, the removal loop below deletes it like any other row.
      rows_[0] = first;
    }
    first->resize(width, first->sizeHint().height());
    // At least 1, because the height is a divisor below and a row reporting 0 would otherwise
    // divide by zero.
    rowHeight_ = std::max(1, first->hasHeightForWidth() ? first->heightForWidth(width) : first->sizeHint().height());
    verticalScrollBar()->setPageStep(viewport()->height());
  }
  // The range is set before the value is read. A shorter range can pull the value back, which runs
  // placeRows() again from inside this call; that works because rowHeight_ is already known, and
  // the value read afterwards is the corrected one.
  verticalScrollBar()->setRange(0, std::max(0, count_ * rowHeight_ - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  const int top = verticalScrollBar()->value();
  const int firstIndex = std::max(0, top / rowHeight_ - 1);
  const int lastIndex = std::min(count_ - 1, (top + viewport()->height()) / rowHeight_ + 1);
  for (auto it = rows_.begin(); it != rows_.end();) {
    if (it->first < firstIndex || it->first > lastIndex) {
      // Deleting a row loses no selection: the ticks live in the state's selectedIds, and
      // examItem() reads them when the row is made again.
      delete it->second;
      it = rows_.erase(it);
    } else {
      ++it;
    }
  }
  for (int index = firstIndex; index <= lastIndex; ++index) {
    // The reference is to the map's own slot. Asking for an unknown index inserts a null pointer,
    // which the test below then fills with a new widget.
    QWidget*& row = rows_[index];
    if (!row) {
      row = makeRow_(index, viewport());
      row->show();
    }
    row->setGeometry(0, index * rowHeight_ - top, width, rowHeight_);
  }
}

// ---- the pop-over

QRect ComparePopover::placement(QSize window) {
  // The panel sits flush with the right and bottom edges and starts topOffset below the top. A
  // window lower than topOffset gives a height of 0, not a negative one.
  const int width = int(graph::comparePopoverWidth(window.width()));
  return QRect(window.width() - width, topOffset, width, std::max(0, window.height() - topOffset));
}

// Decides which canvas colour compareCanvas() uses. Horary and five elements count only in one of
// their modes: horary as bars does, horary in another mode does not.
bool ComparePopover::isBarType(const QString& graphType, HoraryGraphMode horary, FiveElementGraphMode fiveElement) {
  return graphType == cs::baseline || graphType == cs::yinYang ||
         (graphType == cs::horary && horary == HoraryGraphMode::bar) ||
         (graphType == cs::fiveElements && fiveElement == FiveElementGraphMode::byElement);
}

// Translates the chosen type and its mode into the name that graphWidget() takes. Horary gives
// "energy cycle" in bar mode and "horary" otherwise. An empty result means there is no such graph:
// callers then try the musculoskeletal spine and finally the "not implemented" text. Screen and
// export both ask here, so they pick the same graph.
std::optional<QString> ComparePopover::graphKey(const QString& graphType, const CompareListState& state) {
  if (graphType == cs::baseline) return QStringLiteral("baseline");
  if (graphType == cs::yinYang) return QStringLiteral("yin-yang");
  if (graphType == cs::horary)
    return state.horaryMode == HoraryGraphMode::bar ? QStringLiteral("energy cycle") : QStringLiteral("horary");
  if (graphType == cs::fiveElements)
    return state.fiveElementMode == FiveElementGraphMode::byElement ? QStringLiteral("by element")
                                                                    : QStringLiteral("five elements");
  if (graphType == cs::ratios) return QStringLiteral("ratios");
  if (graphType == cs::orbType) {
    switch (state.orbMode) {
      case OrbGraphMode::summary: return QStringLiteral("orb");
      case OrbGraphMode::simple: return QStringLiteral("orb simple");
      case OrbGraphMode::expert: return QStringLiteral("orb expert");
      case OrbGraphMode::bell: return QStringLiteral("orb bell");
    }
  }
  return std::nullopt;
}

// Builds "name - date - method" followed by the points text, used both over the graph on the
// screen and in the exported document. A missing patient or date leaves its place empty, but the
// dashes stay.
QString ComparePopover::caption(const Exam& exam) {
  return (exam.patient ? exam.patient->fullName() : QString()) + QStringLiteral(" - ") + dateOf(exam) +
         QStringLiteral(" - ") + StringFormatter::ucfirst(exam.displayMethod()) + cs::points;
}

ComparePopover::ComparePopover(ScreenContext context, QStringList examIds, QWidget* parent)
    : ShellDrawer(
          &ComparePopover::placement, false, [this] { closePopover(); }, parent, SlideFrom::right),
      context_(context),
      examIds_(std::move(examIds)),
      delegate_(std::make_shared<providers::ExportDelegate>(providers::ExportPageFormat::letter())),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("compare"));
  fadeScrimIn();
  // The export copy: built from the shown comparison whenever PRINT or EMAIL asks for it.
  const QPointer<ComparePopover> self(this);
  // The callback holds a QPointer, not the bare pointer, since it may be asked for the content at
  // a later time. If the pop-over is gone or has no list state, the request stays empty and
  // buildExport() returns a column without blocks.
  pdf::registerPdfFrame(*delegate_, cs::frameId, this, [self](std::shared_ptr<pdf::VeltrixExportInstance>) {
    ExportRequest request;
    if (self && self->state_) {
      request = ExportRequest{.context = self->context_,
                              .blocks = self->comparedBlocks(),
                              .state = *self->state_,
                              .patient = self->inputs_.patient};
    }
    return buildExport(std::move(request));
  });
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::lMinus);
  column->setSpacing(0);
  chain_ = new StateSlot(panel());
  chain_->setObjectName(QStringLiteral("compare.content"));
  column->addWidget(chain_, 1);
  // Must come last: rebuild() shows its first view in chain_, which has to exist by then.
  watcher_.rebuildNow();
}

ComparePopover::~ComparePopover() = default;

// Runs again when a watched value changes. It checks the values in turn and returns at the first
// one that is loading, failed or missing, after showing a view for it. Only when all are there
// does it compare them with the inputs in use and, if they differ, begin a new list.
void ComparePopover::rebuild() {
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  const auto newest = watcher_.watch(providers::newestExamProvider);
  // Any value loading again drops the list state: its loading view takes the content's place.
  const auto showLoadingOrError = [this](bool loading, const std::exception_ptr& error, const QString& name) {
    // An error counts only when no reload is under way; during a retry the spinner is shown
    // instead of the old error.
    if (error && !loading) {
      // Dropping the state also makes the next complete rebuild start a new list, even if its
      // inputs equal the earlier ones, because the comparison further down requires a state.
      state_.reset();
      chain_->show(QStringLiteral("error.") + name, [this, error] {
        auto* view = new ServerErrorMessage(context_, error, {}, chain_);
        view->setObjectName(QStringLiteral("compare.error"));
        return view;
      });
      return true;
    }
    if (loading) {
      state_.reset();
      chain_->show(QStringLiteral("loading"), [this] {
        auto* spinner = new LoadIndicator(std::nullopt, chain_);
        spinner->setObjectName(QStringLiteral("compare.loading"));
        return spinner;
      });
      return true;
    }
    return false;
  };
  // This check has to precede the dereference below, which relies on a value being present. The
  // same order holds for the other three providers.
  if (showLoadingOrError(newest.isLoading(), newest.error(), QStringLiteral("newest"))) return;
  const auto newestExam = *newest.valueOrNull();
  // The value can be there and still be empty: the load succeeded and found no exam. The history,
  // preferences and flag are then not watched in this pass.
  if (!newestExam) {
    state_.reset();
    chain_->show(QStringLiteral("noExam"),
                 [this] { return centredHeading(cs::noExam, QStringLiteral("compare.noExam"), chain_); });
    return;
  }
  const auto exams = watcher_.watch(providers::examHistoryProvider(std::nullopt, true));
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  const auto eamFlag = watcher_.watch(providers::localBooleanPreferenceProvider(cs::eamFlagKey));
  if (showLoadingOrError(exams.isLoading(), exams.error(), QStringLiteral("exams"))) return;
  if (showLoadingOrError(preferences.isLoading(), preferences.error(), QStringLiteral("preferences"))) return;
  if (showLoadingOrError(eamFlag.isLoading(), eamFlag.error(), QStringLiteral("eam"))) return;
  const auto map = *preferences.valueOrNull();
  // Two cases end here: no preferences at all, or preferences without a measurement scale.
  if (!map || !settingText(*map, cs::measurementScale)) {
    state_.reset();
    chain_->show(QStringLiteral("missing"), [this] {
      return centredHeading(QStringLiteral("No preference ") + cs::measurementScale + QStringLiteral(" found"),
                            QStringLiteral("compare.missing"), chain_);
    });
    return;
  }
  Inputs inputs{.patient = patient,
                .newest = newestExam,
                .exams = *exams.valueOrNull(),
                .preferences = map,
                .eamFlag = eamFlag.valueOrNull()->value_or(false)};
  // With equal inputs the current list stays, and with it the ticks, the graph type and whether
  // the comparison is open. Without this test any repeated notification would throw them away.
  if (state_ && inputs == inputs_) return;
  inputs_ = std::move(inputs);
  exams_ = inputs_.exams;
  state_ = std::make_unique<CompareListState>();
  // Marks this list. If list 3 has scheduled its opening and new inputs create list 4,
  // runOpening(3) and any tick() of list 3 see the mismatch and return.
  const int generation = ++generation_;
  chain_->show(QStringLiteral("list.%1").arg(generation), [this] { return makeBody(); });
  // The modes must be set before render(), which hands them to the graph type list and uses them
  // to choose graphs.
  initialiseModes();
  // The analyses wait until after a frame, so the render() below first shows the header and an
  // empty list; runOpening() renders again with the rows.
  afterFrame(this, [this, generation] { runOpening(generation); });
  render();
}

// Makes the empty frame of header, content and footer; render() fills the three parts and may do
// so many times. The form belongs to the body, so each new list starts with a form of its own.
QWidget* ComparePopover::makeBody() {
  auto* body = new QWidget(chain_);
  body->setObjectName(QStringLiteral("compare.body"));
  body_ = body;
  form_ = new AppForm(body);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::m);
  header_ = new QWidget(body);
  headerRow_ = new QHBoxLayout(header_);
  headerRow_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(header_);
  content_ = new QWidget(body);
  auto* contentLayout = new QVBoxLayout(content_);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(content_, 1);
  footer_ = new QWidget(body);
  footerRow_ = new QHBoxLayout(footer_);
  footerRow_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(footer_);
  // A list from an earlier body must not be reached through this pointer; render() sets it when it
  // makes a new one.
  list_ = nullptr;
  return body;
}

// The watches are tied to the life of this object, not to a method: they are cancelled when its
// last holder lets go, so replacing or dropping the list state ends them without extra code.
CompareListState::AnalysisMembers::~AnalysisMembers() {
  for (const auto& watch : watches) watch->cancel();
}

// Takes the stored modes once per list state, so that later choices by the user are not
// overwritten. A setting that is absent or names no known member falls back to summary, bar and
// five elements.
void ComparePopover::initialiseModes() {
  if (!state_ || state_->modesInitialised) return;
  state_->modesInitialised = true;
  const TenantPreferences& map = *inputs_.preferences;
  state_->orbMode = _enumByName<OrbGraphMode>(settingText(map, cs::orbModeSetting)).value_or(OrbGraphMode::summary);
  state_->horaryMode =
      _enumByName<HoraryGraphMode>(settingText(map, cs::horaryModeSetting)).value_or(HoraryGraphMode::bar);
  state_->fiveElementMode = _enumByName<FiveElementGraphMode>(settingText(map, cs::fiveElementModeSetting))
                                .value_or(FiveElementGraphMode::fiveElements);
}

// Second stage of opening a list, run after the first frame. It analyses the exams in list order,
// renders the rows and then applies the selection; the order matters, because ticking an exam
// needs the check box that its row creates.
void ComparePopover::runOpening(int generation) {
  if (!state_ || generation != generation_) return;
  // One analysis per listed exam with every graph: rows, compared graphs and the export copy all
  // draw from these.
  std::vector<std::shared_ptr<const GraphDataBuilder>> analyses;
  analyses.reserve(std::size_t(exams_.size()));
  const GraphDataFlags everything{.includeBaseline = true,
                                  .includeByElement = true,
                                  .includeEnergyCycle = true,
                                  .includeHorary = true,
                                  .includeOrb = true,
                                  .includeYinYang = true};
  auto members = std::make_shared<CompareListState::AnalysisMembers>();
  std::vector<SubscriptionPtr>& watches = members->watches;
  watches.reserve(std::size_t(exams_.size()));
  for (const auto& exam : exams_) {
    const auto member = providers::examAnalysisProvider({.exam = exam,
                                                         .patient = inputs_.patient,
                                                         .preferences = inputs_.preferences,
                                                         .eam = inputs_.eamFlag,
                                                         .flags = everything});
    const auto analysed = context_.container->read(member);
    // The listener does nothing itself; the subscription is what counts. It is kept in the members
    // object and held together with the analyses read from the same provider.
    watches.push_back(context_.container->listen(member, nullptr, [] {}));
    if (analysed.hasError()) std::rethrow_exception(analysed.error());
    analyses.push_back(analysed.value());
  }
  // Set only after the loop has gone through all exams, so analyses has one entry per exam and
  // index i means the same exam in both lists. examItem() and comparedBlocks() depend on that.
  state_->analyses = std::move(analyses);
  state_->analysisMembers = std::move(members);
  render();
  applyInitialSelection();
}

// Chooses how the list opens. Route ids 7, 7 and 9 reduce to 7 and 9; if both are in the history,
// the comparison opens at once with them. If 9 is not listed, or only one distinct id was given,
// the ids are ignored and the newest exam is ticked in the list.
void ComparePopover::applyInitialSelection() {
  QStringList unique;
  for (const QString& id : examIds_)
    if (!unique.contains(id)) unique << id;
  QSet<QString> listed;
  for (const auto& exam : exams_)
    if (exam->id) listed.insert(*exam->id);
  const bool allListed =
      std::all_of(unique.begin(), unique.end(), [&](const QString& id) { return listed.contains(id); });
  if (unique.size() >= 2 && allListed) {
    // The route's choice is applied once per list state, so it cannot replace a selection the user
    // has made since.
    if (!state_->routeSelectionApplied) {
      state_->routeSelectionApplied = true;
      state_->selectedIds = unique;
      state_->comparing = true;
      render();
    }
    return;
  }
  if (inputs_.newest && inputs_.newest->id) tick(*inputs_.newest->id, 1, generation_);
}

// Ticks an exam through its form field, so that box and selection change together by way of the
// field's onChanged in examItem(). The field exists only once the row has been made, which may
// need a layout pass first; hence the retries.
void ComparePopover::tick(QString examId, int attempt, int generation) {
  if (!state_ || generation != generation_) return;
  if (form_)
    if (FormFieldState* field = form_->field(fieldName(examId))) {
      field->change(true);
      return;
    }
  // The attempts count from 1 and the lookup comes before this test. With a limit of 3 the field
  // would be looked for three times, with two waits between, before the failure is logged.
  if (attempt >= tickAttempts) {
    Logger::error(cs::tickFailed, {.type = LogType::both});
    return;
  }
  vx::clock().schedule(tickRetry, this, [this, examId, attempt, generation] { tick(examId, attempt + 1, generation); });
}

// Serves both ways of ticking. A press on the row passes fromRow = true and the check box must
// follow; a click on the box passes false, since the box already shows the new value.
void ComparePopover::toggleSelected(const QString& examId, bool fromRow) {
  if (!state_) return;
  QStringList selected = state_->selectedIds;
  if (selected.contains(examId)) selected.removeAll(examId);
  else selected << examId;
  // Must be stored before the field changes. Pressing the unticked row 12 puts 12 in selectedIds,
  // then change(true) reports back through onChanged; that finds 12 selected and ticked alike and
  // does nothing. In the other order it would toggle a second time.
  state_->selectedIds = selected;
  const bool now = selected.contains(examId);
  if (fromRow && form_)
    if (FormFieldState* field = form_->field(fieldName(examId))) field->change(now);
  // Only the colours of the live rows and the footer are refreshed. A full render() would delete
  // the list, losing the scroll position and the very row whose press is being handled.
  renderRows();
  renderFooter();
}

// Goes both ways, from the list to the graphs and back. The selection is left alone, so returning
// to the list finds the same exams ticked.
void ComparePopover::switchComparing() {
  if (!state_) return;
  state_->comparing = !state_->comparing;
  render();
}

// The type lives only in this list state and is not written to the preferences, unlike the modes
// below. openExam() passes it on to the graphing screen.
void ComparePopover::chooseGraphType(const QString& graphType) {
  if (!state_) return;
  state_->graphType = graphType;
  render();
}

// Stores the mode under its member name, the form in which initialiseModes() looks it up again.
// The write is started and not awaited, so the callers redraw without waiting for it.
void ComparePopover::storeMode(const QString& setting, const QString& member) {
  providers::startLogged(
      context_.container->notifier(providers::databasePreferencesProvider).updateValue(setting, member, true),
      QStringLiteral("Storing the graph mode ") + setting);
}

// The three mode setters work alike: change the state, start storing the choice, and redraw the
// nav list and graphs with the new mode.
void ComparePopover::chooseOrbMode(OrbGraphMode mode) {
  if (!state_) return;
  state_->orbMode = mode;
  storeMode(cs::orbModeSetting, graph::memberName(mode));
  render();
}

void ComparePopover::chooseHoraryMode(HoraryGraphMode mode) {
  if (!state_) return;
  state_->horaryMode = mode;
  storeMode(cs::horaryModeSetting, graph::memberName(mode));
  render();
}

void ComparePopover::chooseFiveElementMode(FiveElementGraphMode mode) {
  if (!state_) return;
  state_->fiveElementMode = mode;
  storeMode(cs::fiveElementModeSetting, graph::memberName(mode));
  render();
}

void ComparePopover::openExam(const QString& examId) {
  // Graph type and container are read into locals before closing, so the steps after
  // closePopover() use no member. Without a list state the baseline graph is opened.
  const QString graphType = state_ ? state_->graphType : cs::baseline;
  auto* container = context_.container;
  closePopover();
  // The graph type is set before the exam, so whatever reacts to the new exam id already finds the
  // right type.
  container->notifier(providers::graphingCurrentTypeProvider).set(graphType);
  container->notifier(providers::currentExamIdProvider).set(examId);
}

// The flag is set before anything else, so a second call, whether from a double click or as a
// result of the pop itself, cannot pop another route. runExport() also reads it, to leave out
// dialogs once the pop-over is closing.
void ComparePopover::closePopover() {
  if (closing_) return;
  closing_ = true;
  slideOut();
  if (context_.router) context_.router->pop();
}

// ---- showing the list state

void ComparePopover::render() {
  if (!state_ || !body_) return;
  // The header.
  while (QLayoutItem* item = headerRow_->takeAt(0)) {
    // Taking an item out of a layout does not delete its widget, so both are deleted here. For a
    // stretch widget() is null, and deleting null does nothing.
    delete item->widget();
    delete item;
  }
  auto* titles = new QVBoxLayout;
  titles->setSpacing(theme::space::xs);
  auto* title = AppText::h2(cs::title, {.caseType = AppTextCaseType::none}, header_);
  title->setObjectName(QStringLiteral("compare.title"));
  titles->addWidget(title);
  // The switch appears only over a comparison, and only for a patient whose
  // genderSelectionOnGraphs is "Y".
  if (state_->comparing && inputs_.patient && inputs_.patient->genderSelectionOnGraphs == u"Y") {
    const bool female = inputs_.patient->effectiveGender() == u"F";
    auto* gender = new graphing::GraphGenderSwitch(
        cs::genderField, QStringLiteral("compare.gender"), female,
        [this](bool on) {
          spawn(graphing::saveGraphGender(QPointer<const QObject>(this), context_.container, context_.ui.toasts,
                                          on ? QStringLiteral("F") : QStringLiteral("M")));
        },
        header_);
    titles->addWidget(gender, 0, Qt::AlignLeft);
  }
  auto* hint =
      AppText::h3(state_->comparing ? cs::comparisonHint : cs::listHint, {.caseType = AppTextCaseType::none}, header_);
  hint->setObjectName(QStringLiteral("compare.hint"));
  titles->addWidget(hint);
  // The titles are put in a widget of their own instead of being added as a nested layout. The
  // clearing loop above deletes through item->widget(), which is null for a nested layout, so its
  // labels would remain under the next header.
  auto* titleHolder = new QWidget(header_);
  titleHolder->setLayout(titles);
  titles->setContentsMargins(0, 0, 0, 0);
  headerRow_->addWidget(titleHolder, 1);
  auto* close = new DrawerCloseButton(slateColor, header_);
  close->setObjectName(QStringLiteral("compare.close"));
  close->setAccessibleName(cs::close);
  connect(close, &QAbstractButton::clicked, this, &ComparePopover::closePopover);
  headerRow_->addWidget(close, 0, Qt::AlignTop);

  // The content.
  auto* contentLayout = static_cast<QVBoxLayout*>(content_->layout());
  while (QLayoutItem* item = contentLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // The loop above may just have deleted the list this points to. While the comparison is shown it
  // stays null, and renderRows() then does nothing.
  list_ = nullptr;
  if (state_->comparing) {
    contentLayout->addWidget(comparingExamsView(content_), 1);
  } else {
    list_ = new CompareExamList([this](int index, QWidget* parent) { return examItem(index, parent); }, content_);
    list_->setObjectName(QStringLiteral("compare.list"));
    list_->setAccessibleName(cs::listHint);
    contentLayout->addWidget(list_, 1);
    // The count comes from the analyses, not from exams_: it is 0 until runOpening() has filled
    // them, so no row is made before its analysis exists.
    list_->setCount(int(state_->analyses.size()));
  }
  renderFooter();
}

// Touches only rows that have a widget; a row scrolled in later gets its colour from the same
// selectedIds in examItem().
void ComparePopover::renderRows() {
  if (!list_ || !state_) return;
  for (const auto& [index, row] : list_->liveRows())
    if (auto* examRow = dynamic_cast<ExamRow*>(row); examRow && index < exams_.size())
      examRow->setSelected(state_->selectedIds.contains(exams_.at(index)->id.value_or(QString())));
}

void ComparePopover::renderFooter() {
  if (!state_ || !footerRow_) return;
  while (QLayoutItem* item = footerRow_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // The buttons were deleted with their layout items. Clearing the pointers lets setExportBusy()
  // skip them while the list is shown, where no new ones are made.
  emailButton_ = printButton_ = nullptr;
  footerRow_->addStretch(1);
  const auto button = [this](ButtonType type, const QString& text, const QString& name, std::function<void()> press) {
    auto* b = new AppButton(type, {.text = text, .onPressed = std::move(press)}, footer_);
    b->setObjectName(name);
    b->setAccessibleName(text);
    footerRow_->addWidget(b);
    return b;
  };
  if (state_->comparing) {
    emailButton_ = button(ButtonType::secondary, cs::email, QStringLiteral("compare.email"), [this] { email(); });
    printButton_ = button(ButtonType::secondary, cs::print, QStringLiteral("compare.print"), [this] { print(); });
    // The footer may be built anew while an export runs, so the new buttons take over the current
    // busy state.
    emailButton_->setDimmed(exportBusy_);
    printButton_->setDimmed(exportBusy_);
  }
  // A comparison needs two exams: with one ticked the button is missing, with the second it
  // appears. It is offered in both views, since pressing it also leads back from the graphs to the
  // list.
  if (state_->selectedIds.size() >= 2)
    button(ButtonType::primary, cs::compare, QStringLiteral("compare.compare"), [this] { switchComparing(); });
}

// Makes one row on demand for CompareExamList, so it can run again for the same exam after
// scrolling. All it shows comes from the exam, its analysis and the state; nothing is remembered
// in the row itself. The index must be below the number of analyses.
QWidget* ComparePopover::examItem(int index, QWidget* parent) {
  const auto& exam = exams_.at(index);
  const auto& analysis = state_->analyses.at(std::size_t(index));
  const QString id = exam->id.value_or(QString());
  const bool selected = state_->selectedIds.contains(id);
  auto* row = new ExamRow(
      selected, [this, id] { toggleSelected(id, true); }, parent);
  row->setObjectName(QStringLiteral("compare.row.") + id);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, theme::space::s, theme::space::m, theme::space::s);
  layout->setSpacing(0);
  auto* checkColumn = new QWidget(row);
  checkColumn->setFixedWidth(checkColumnWidth);
  auto* checkLayout = new QVBoxLayout(checkColumn);
  checkLayout->setContentsMargins(0, 0, 0, 0);
  // The check box shows the selection; its change sets it to what the box now shows.
  auto* box = new AppCheckboxField(form_,
                                   {.name = fieldName(id),
                                    .label = QString(),
                                    .initialValue = selected,
                                    .onChanged =
                                        [this, id](bool ticked) {
                                          if (state_ && state_->selectedIds.contains(id) != ticked)
                                            toggleSelected(id, false);
                                        }},
                                   checkColumn);
  box->setObjectName(QStringLiteral("compare.check.") + id);
  // The box has an empty label, so the exam's date and time are given as its accessible name to
  // tell the rows apart.
  box->checkbox()->setAccessibleName(cs::selectExam + dateOf(*exam, true));
  checkLayout->addWidget(box, 0, Qt::AlignCenter);
  layout->addWidget(checkColumn);
  layout->addWidget(graphWidget(context_, exam, analysis, QStringLiteral("baseline"),
                                {.customGraphSize = graph::GraphSize::compare}, row),
                    1);
  auto* info = new QWidget(row);
  info->setFixedWidth(infoColumnWidth);
  auto* infoColumn = new QVBoxLayout(info);
  infoColumn->setContentsMargins(0, 0, 0, 0);
  infoColumn->setSpacing(theme::space::xs);
  infoColumn->addStretch(1);
  const auto line = [&](const QString& text, std::optional<int> weight = std::nullopt) {
    auto* view = AppText::body(
        text, {.fontWeight = weight, .maxLines = 3, .overflow = TextOverflow::ellipsis, .textAlign = Qt::AlignRight},
        info);
    infoColumn->addWidget(view);
    return view;
  };
  line(dateOf(*exam))->setObjectName(QStringLiteral("compare.date"));
  line(cs::method + exam->displayMethod() + cs::points, QFont::Medium);
  line(cs::orb + (analysis->orbData ? QString::number(analysis->orbData->score) : cs::unknownScore))
      ->setObjectName(QStringLiteral("compare.orb"));
  // The line is added only for a delivered exam. With a way of delivery it reads delivered, via,
  // the way, on, date; if that is absent or empty, the via part is left out and the date follows
  // directly.
  if (exam->deliveredAt) {
    QString delivered = cs::delivered;
    if (exam->deliveredVia && !exam->deliveredVia->isEmpty()) delivered += cs::via + *exam->deliveredVia + u' ';
    line(delivered + cs::on + DateHelper::toHuman(*exam->deliveredAt, DateFormatterType::complete, true));
  }
  infoColumn->addStretch(1);
  layout->addWidget(info);
  return row;
}

// Sets the type list beside the graphs with stretches 1 and 4, so about 200 and 800 of 1000
// pixels. Each choice in the list goes to the matching choose method, which renders, and so this
// view is built again from the new state.
QWidget* ComparePopover::comparingExamsView(QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("compare.comparison"));
  auto* columns = new QHBoxLayout(view);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  auto* nav = new graphing::GraphTypeNavList(
      graphing::GraphTypeNavListFields{
          .tabs = cs::graphTypes,
          .currentTab = state_->graphType,
          .orbMode = state_->orbMode,
          .horaryMode = state_->horaryMode,
          .fiveElementMode = state_->fiveElementMode,
          .onTabChosen = [this](const QString& type) { chooseGraphType(type); },
          .onOrbModeChosen = [this](OrbGraphMode mode) { chooseOrbMode(mode); },
          .onHoraryModeChosen = [this](HoraryGraphMode mode) { chooseHoraryMode(mode); },
          .onFiveElementModeChosen = [this](FiveElementGraphMode mode) { chooseFiveElementMode(mode); }},
      view);
  nav->setObjectName(QStringLiteral("compare.types"));
  columns->addWidget(nav, 1, Qt::AlignTop);
  columns->addWidget(compareCanvas(false, view), 4);
  return view;
}

// Pairs each selected exam with its analysis, for the screen and for the export. If the list holds
// 12 then 9 and the user ticks 9 first, the result is still 12, 9. Before the analyses are ready
// the result is empty, since the loop also stops at their number.
std::vector<ComparePopover::ExportBlock> ComparePopover::comparedBlocks() const {
  std::vector<ExportBlock> blocks;
  if (!state_) return blocks;
  // In list order (newest first), whatever the order of ticking.
  for (int i = 0; i < exams_.size() && std::size_t(i) < state_->analyses.size(); ++i)
    if (state_->selectedIds.contains(exams_.at(i)->id.value_or(QString())))
      blocks.push_back({exams_.at(i), state_->analyses.at(std::size_t(i))});
  return blocks;
}

QWidget* ComparePopover::compareCanvas(bool isExportPart, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("compare.canvas"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* column = new QWidget(scroll);
  const bool bar = isBarType(state_->graphType, state_->horaryMode, state_->fiveElementMode);
  // Bar graphs stand on their own area colour on the screen; an export part is white whatever the
  // type.
  fill(column, bar && !isExportPart ? barGraphAreaColor : QColor(Qt::white));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::space::m);
  for (const ExportBlock& block : comparedBlocks())
    layout->addWidget(graphsWidget(block.exam, block.analysis, isExportPart, column));
  // Takes up the spare height, so that few graphs stay together at the top instead of being spread
  // over the canvas.
  layout->addStretch(1);
  scroll->setWidget(column);
  return scroll;
}

// Makes one captioned block, in three cases: a graph that graphKey() knows, the spine for the
// musculoskeletal type, or a text saying that the type is not implemented. buildExport() has the
// same three cases for the document, so a new type has to be added in both.
QWidget* ComparePopover::graphsWidget(const std::shared_ptr<const Exam>& exam,
                                      const std::shared_ptr<const GraphDataBuilder>& graphDataBuilder,
                                      bool isExportPart, QWidget* parent) {
  const QString captionText = caption(*exam);
  const QString id = exam->id.value_or(QString());
  auto* block = new CompareBlock(
      captionText, [this, id] { openExam(id); }, parent);
  block->setObjectName(QStringLiteral("compare.block.") + id);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* title = AppText::h3(captionText, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}, block);
  title->setObjectName(QStringLiteral("compare.caption"));
  fill(title, withAlpha(secondaryColor, 0.5));
  layout->addWidget(title);
  const std::optional<QString> key = graphKey(state_->graphType, *state_);
  if (key) {
    // Only ratios and the orb graphs are given the patient; the others get null.
    const bool withPatient = state_->graphType == cs::ratios || state_->graphType == cs::orbType;
    layout->addWidget(graphWidget(context_, exam, graphDataBuilder, *key,
                                  {.customGraphSize = graph::GraphSize::compare,
                                   .patient = withPatient ? inputs_.patient : nullptr,
                                   .reportTemplate = std::make_shared<const ReportPreset>()},
                                  block));
  } else if (state_->graphType == cs::musculoskeletal) {
    auto* spine = new graphs::BackSpinalGraph(
        context_, {.exam = exam, .analysis = graphDataBuilder->treatment, .part = graph::BackSpinalReportPart::full},
        block);
    spine->setFixedHeight(isExportPart ? spineHeightInExport : spineHeightOnScreen);
    layout->addWidget(spine);
  } else {
    layout->addWidget(AppText::h3(state_->graphType + cs::notImplemented, {}, block));
  }
  return block;
}

// ---- PRINT and EMAIL

void ComparePopover::setExportBusy(bool busy) {
  // The flag is what blocks a second export; the dimming only shows it. In the list view there are
  // no such buttons, so the pointers may be null.
  exportBusy_ = busy;
  if (emailButton_) emailButton_->setDimmed(busy);
  if (printButton_) printButton_->setDimmed(busy);
}

void ComparePopover::print() { startExport(true); }

void ComparePopover::email() { startExport(false); }

void ComparePopover::startExport(bool print) {
  // One export at a time, whichever button started it.
  if (exportBusy_) return;
  // Set before the coroutine is started, so a second press during its first wait is already turned
  // away. runExport() has to clear it on each path where the pop-over still exists.
  setExportBusy(true);
  spawn(runExport(this, print));
}

// Builds the document from the request alone and touches no list state, so a change of selection
// or graph type during the waits below does not alter an export under way. Each block is a
// caption, a small gap and the graph; no blocks give an empty column.
QCoro::Task<pdf::NodePtr> ComparePopover::buildExport(ExportRequest request) {
  std::vector<pdf::NodePtr> blocks;
  print::PrintTextStyle captionStyle = print::PdfStyles::subtitle();
  for (const ExportBlock& block : request.blocks) {
    std::vector<pdf::NodePtr> parts;
    parts.push_back(
        pdf::text(caption(*block.exam), captionStyle, {.alignment = Qt::AlignHCenter, .maxLines = std::nullopt}));
    parts.push_back(pdf::spacer(4));
    const std::optional<QString> key = graphKey(request.state.graphType, request.state);
    if (key) {
      const bool withPatient = request.state.graphType == cs::ratios || request.state.graphType == cs::orbType;
      // This widget has no parent to delete it, so the shared pointer owns it and passes it on to
      // the PDF block.
      std::shared_ptr<QWidget> view(graphWidget(request.context, block.exam, block.analysis, *key,
                                                {.patient = withPatient ? request.patient : nullptr,
                                                 .reportTemplate = std::make_shared<const ReportPreset>()}));
      parts.push_back(std::make_shared<pdf::PdfWidgetBlock>(std::move(view)));
    } else if (request.state.graphType == cs::musculoskeletal) {
      auto spine = std::make_shared<graphs::BackSpinalGraph>(
          request.context, graphs::BackSpinalGraph::Fields{.exam = block.exam,
                                                           .analysis = block.analysis->treatment,
                                                           .reportTemplate = true,
                                                           .part = graph::BackSpinalReportPart::full});
      spine->setFixedHeight(spineHeightInExport);
      // The widget is in no layout that would size it, so width and height are given by hand
      // before it is drawn.
      spine->resize(500, spineHeightInExport);
      // The spine pictures load by themselves; the export waits for them (at most 5 s).
      for (int wait = 0; wait < 250 && spine->loading(); ++wait) co_await vx::delay(std::chrono::milliseconds(20));
      // Reached when the pictures are loaded or the wait has run out; in the second case the spine
      // is added in the state it is in.
      parts.push_back(std::make_shared<pdf::PdfWidgetBlock>(std::static_pointer_cast<QWidget>(spine)));
    } else {
      parts.push_back(pdf::text(request.state.graphType + cs::notImplemented, captionStyle));
    }
    // A block is kept on one page.
    blocks.push_back(
        std::make_shared<pdf::AlignNode>(Qt::AlignHCenter, pdf::column(std::move(parts), 0, pdf::CrossAxis::stretch)));
  }
  co_return pdf::column(std::move(blocks), 12, pdf::CrossAxis::stretch);
}

// Carries one export from the button press to its result. The pop-over may be deleted during any
// wait, so self is tested after each one before it is used, and the context is copied at the
// start. A failure is only noted in the try block and reported once below.
QCoro::Task<> ComparePopover::runExport(QPointer<ComparePopover> self, bool print) {
  if (!self) co_return;
  const ScreenContext context = self->context_;
  std::optional<QString> failure;
  pdf::PdfDeliveryResult result;
  try {
    // The dimmed buttons show for a frame before the document is built.
    co_await vx::delay(kFrame);
    if (!self) co_return;
    // Closed meanwhile: no print dialog and no e-mail dialog.
    if (self->closing_) {
      self->setExportBusy(false);
      co_return;
    }
    auto capture = pdf::veltrixExportToPdfWidget(self->delegate_, cs::frameId);
    pdf::PdfContent content = co_await std::move(capture);
    if (!self) co_return;
    if (self->closing_) {
      self->setExportBusy(false);
      co_return;
    }
    // The last two arguments are opposites, so one of the two ways is asked for: print gives true,
    // false and e-mail gives false, true.
    auto exported = pdf::PdfBuilder::exportPdfCompare(pdf::PdfViewContext::of(self.data(), context), std::move(content),
                                                      print, !print);
    result = co_await std::move(exported);
  } catch (const pdf::PdfExportError& error) {
    failure = error.text();
  } catch (...) {
    failure = providers::failureText(std::current_exception());
  }
  // Needed here as well, because an exception may also arrive after a wait during which the
  // pop-over was deleted.
  if (!self) co_return;
  self->setExportBusy(false);
  if (failure) {
    Logger::error(QStringLiteral("The comparison could not be exported: ") + *failure, {.type = LogType::both});
    // The failure is logged in any case, but the toast is shown only while the pop-over is still
    // open.
    if (!self->closing_ && context.ui.toasts) context.ui.toasts->showError(*failure);
    co_return;
  }
  // Printing ends here. For e-mail the dialog needs the finished document, so without base64 data,
  // or once the pop-over is closing, it is not opened.
  if (print || self->closing_ || !result.base64) co_return;
  SendReportEmailPopover::open(
      context, self.data(),
      {.base64Report = *result.base64, .type = cs::emailKind, .examIds = std::nullopt, .attachmentIds = {}});
}

}  // namespace vx::views::popovers
