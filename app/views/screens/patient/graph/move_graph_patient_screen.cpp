/*
 * Runs the move of the shown exam from a pick in the patient table to the final message. The page
 * is built once the preferences have loaded; a pick then goes through runPick, which checks the
 * exam and asks, and the alert's confirm button leads through moveExamTo to runMove, which does
 * the work. Both coroutines can outlive the screen, so they hold it through a QPointer and test it
 * after waiting. The moving_ flag ties the parts together: while it is set, row picks, a second
 * move and leaving are refused.
 */
#include "views/screens/patient/graph/move_graph_patient_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

#include "providers/background_calls.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "providers/paginated_exams_direction_provider.h"
#include "providers/patient_actions.h"
#include "providers/patient_search_provider.h"
#include "providers/patient_search_query_provider.h"
#include "providers/preferred_date_formatter_provider.h"
#include "providers/recent_patients_provider.h"
#include "providers/route_names.h"
#include "state/provider_error.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "utils/spawn.h"
#include "views/screens/patient/graph/move_graph_strings.h"
#include "views/screens/patient/search/patients_table.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shell/header/svg_icon_button.h"

namespace vx::views::graphing {
namespace {

namespace ms = move_graph_strings;

// The moving flag and the loading dialog, cleared and closed however the move ends.
class MovingWhile {
public:
  // The flag is held by reference and belongs to the screen, so the guard also keeps a QPointer to
  // know whether that memory still exists.
  MovingWhile(QPointer<MoveGraphPatientScreen> screen, bool& flag, providers::Loading* loading)
      : screen_(std::move(screen)), flag_(flag), loading_(loading) {
    flag_ = true;
    if (loading_) loading_->show(ms::moving);
  }
  ~MovingWhile() {
    // The screen may have been destroyed during the move, and writing the flag then would touch
    // freed memory. The loading dialog does not depend on the screen and is dismissed either way.
    if (screen_) flag_ = false;
    if (loading_) loading_->dismiss();
  }
  // A copy would clear the flag and dismiss the dialog a second time, possibly while the move is
  // still running.
  MovingWhile(const MovingWhile&) = delete;
  MovingWhile& operator=(const MovingWhile&) = delete;

private:
  QPointer<MoveGraphPatientScreen> screen_;
  bool& flag_;
  providers::Loading* loading_;
};

}  // namespace

// The fragments carry their own spaces, giving "... move the M graph performed on D from A to B?"
// for method M, date text D and patients A and B.
QString MoveGraphPatientScreen::question(const Exam& exam, const QString& dateText, const Patient& source,
                                         const Patient& target) {
  return ms::questionStart + exam.displayMethod() + ms::performedOn + dateText + ms::from + source.displayName() +
         ms::to + target.displayName() + ms::questionEnd;
}

QString MoveGraphPatientScreen::examDateText(const Exam& exam, const QString& preferredFormat) {
  // This test must come first, as the creation time is dereferenced below.
  if (!exam.createdAt) return ms::currentGraph;
  return DateFormatter::toHuman(*exam.createdAt, {.format = DateFormatterType::standard,
                                                  .includeTime = true,
                                                  .includeTimeWithSeconds = false,
                                                  .standardPreferredFormat = preferredFormat,
                                                  .toLocal = true});
}

MoveGraphPatientScreen::MoveGraphPatientScreen(ScreenContext context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      form_(new AppForm(this)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("moveGraph"));
  // A plain child widget does not fill its background by itself; with this set, Qt paints it in
  // the palette's Window colour, made white below.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(theme::space::xl, theme::space::lMinus, theme::space::xl, theme::space::m);
  slot_ = new StateSlot(this);
  layout->addWidget(slot_);
  // The first build has to wait until slot_ exists, because rebuild() uses it at once.
  watcher_.rebuildNow();
}

MoveGraphPatientScreen::~MoveGraphPatientScreen() = default;

void MoveGraphPatientScreen::rebuild() {
  // The list stays loaded while the screen is open.
  watcher_.watch(providers::patientSearchProvider);
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  // A false result ends this pass, so the value below is dereferenced only after the slot has
  // reported that it can go on.
  if (!slot_->showAsyncState(context_, preferences, {.name = QStringLiteral("preferences")})) return;
  const auto map = *preferences.valueOrNull();
  // Only the presence of the setting is checked here, not its value; without it the page is not
  // built.
  if (!map || !map->contains(ms::photosSetting)) {
    slot_->showMissingPreference(ms::photosSetting);
    return;
  }
  slot_->showData([this] { return buildPage(); });
}

QWidget* MoveGraphPatientScreen::buildPage() {
  auto* page = new QWidget(slot_);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // This is read and not watched, so a change of the current patient does not by itself trigger
  // rebuild().
  const auto source = context_.container->read(providers::currentPatientProvider);

  auto* top = new QHBoxLayout;
  auto* cancel = new AppButton(ButtonType::secondary, {.text = ms::cancel, .onPressed = [this] { leave(); }}, page);
  cancel->setObjectName(QStringLiteral("moveGraph.cancel"));
  cancel->setAccessibleName(ms::cancel);
  top->addWidget(cancel);
  top->addSpacing(theme::space::l);
  auto* heading = AppText::h1(ms::heading, {.textAlign = Qt::AlignCenter}, page);
  heading->setObjectName(QStringLiteral("moveGraph.heading"));
  top->addWidget(heading, 1);
  column->addLayout(top);
  column->addSpacing(theme::space::sm);

  auto* intro = AppText::body(ms::intro + (source ? source->displayName() : QString()) + QStringLiteral("."), {}, page);
  intro->setObjectName(QStringLiteral("moveGraph.intro"));
  column->addWidget(intro);
  column->addSpacing(theme::space::ml);

  auto* container = context_.container;
  auto* icon = new QLabel;
  icon->setPixmap(QPixmap::fromImage(tintedSvg(ms::searchIcon, 19, progressBarColor)));
  // The field starts from the query in the provider and writes each change back there, so a
  // rebuilt page shows the text typed before. The callback captures the container and not the
  // screen.
  auto* search = new AppTextField(
      form_,
      {.name = ms::searchField,
       .initialValue = container->read(providers::patientSearchQueryProvider),
       .labelText = ms::searchHint,
       .width = searchWidth,
       .suffixIcon = icon,
       .onChanged =
           [container](const QString& text) { container->notifier(providers::patientSearchQueryProvider).set(text); }},
      page);
  search->setObjectName(QStringLiteral("moveGraph.search"));
  search->editor()->setAccessibleName(ms::searchHint);
  column->addWidget(search, 0, Qt::AlignLeft);
  column->addSpacing(theme::space::s);

  // Stays empty when there is no current patient or that patient has no id.
  const std::optional<QString> sourceId = source ? source->id : std::nullopt;
  auto* table = new PatientsTable(
      context_, PatientsTableMode::moveGraph, sourceId,
      [this](const Patient& target) {
        // While moving, row taps do nothing.
        if (!moving_) pick(target);
      },
      page);
  table->setObjectName(QStringLiteral("moveGraph.table"));
  column->addWidget(table, 1);
  return page;
}

void MoveGraphPatientScreen::leave() {
  // Leaving is refused during a move, so the Cancel button has no effect until it ends.
  if (moving_) return;
  if (context_.ui.navigator) context_.ui.navigator->pop();
}

// The coroutine takes the patient by value, so the caller's reference need not outlive this call.
void MoveGraphPatientScreen::pick(const Patient& target) { spawn(runPick(this, target)); }

void MoveGraphPatientScreen::moveExamTo(const Patient& target) {
  if (moving_) return;
  spawn(runMove(this, target));
}

QCoro::Task<> MoveGraphPatientScreen::runPick(QPointer<MoveGraphPatientScreen> self, Patient target) {
  if (!self) co_return;
  state::ProviderContainer* container = self->context_.container;
  // The container pointer and the ports are copied out before the first wait, so that later steps
  // need not reach through self for them.
  const providers::UiPorts ui = self->context_.ui;
  const auto source = container->read(providers::currentPatientProvider);
  auto shown = container->future(providers::paginatedCurrentExamProvider);
  const providers::ExamRecord exam = co_await std::move(shown);
  // The screen can be closed while the exam loads; no alert is shown then.
  if (!self) co_return;
  // This comes before the patient check, so a missing exam is reported whichever patient was
  // picked.
  if (!exam || !exam->id) {
    if (ui.alerts) ui.alerts->showWarningAlert(ms::noGraphMessage, ms::noGraphTitle);
    co_return;
  }
  // Ends silently, as there is nothing to move when the source is unknown or is the target itself.
  // Two patients without an id also compare as equal.
  if (!source || source->id == target.id) co_return;
  const QString dateText = examDateText(*exam, container->read(providers::preferredDateFormatterProvider));
  if (!ui.alerts) co_return;
  const QPointer<MoveGraphPatientScreen> screen = self;
  ui.alerts->showAppAlert({.title = question(*exam, dateText, *source, target),
                           .message = ms::warning,
                           .barrierDismissible = true,
                           .titleAsWritten = true,
                           .cancelButtonText = ms::doNotMove,
                           .confirmButtonText = ms::move,
                           .icon = providers::AlertIcon::warning,
                           .onCancel = {},
                           .onConfirm = [screen, target] {
                             // The alert may still be open after the screen is gone, so the
                             // callback tests the pointer before using it.
                             if (screen) screen->moveExamTo(target);
                           }});
}

QCoro::Task<> MoveGraphPatientScreen::runMove(QPointer<MoveGraphPatientScreen> self, Patient target) {
  // This repeats the test in moveExamTo, so a direct call cannot start a second move either.
  if (!self || self->moving_) co_return;
  state::ProviderContainer* container = self->context_.container;
  const providers::UiPorts ui = self->context_.ui;
  // Declared outside the try block, the guard lives until the coroutine ends: the flag stays set
  // and the dialog is not dismissed by it until the closing toast or alert has been requested.
  const MovingWhile moving(self, self->moving_, ui.loading);
  std::exception_ptr failure;
  try {
    // The alert's callback carries only the target patient, so the shown exam is fetched again
    // here.
    auto shown = container->future(providers::paginatedCurrentExamProvider);
    const providers::ExamRecord exam = co_await std::move(shown);
    // Thrown inside the try block, so a missing exam takes the same path to the alert as a failed
    // move.
    if (!exam || !exam->id) throw std::runtime_error(ms::noGraphToMove.toStdString());
    auto update = providers::moveExamToPatient(*container, *exam, target);
    co_await std::move(update);
    // Navigation happens only after the move has succeeded and while the screen still exists; if
    // the user is elsewhere by then, they are not pulled away.
    if (self && ui.navigator) {
      ui.navigator->pop();
      ui.navigator->goNamed(routes::graphing);
    }
    if (self && ui.toasts) ui.toasts->showTips(ms::movedStart + target.displayName() + ms::movedEnd);
  } catch (...) {
    // The error is only stored here and reported after the block; unwrapping gives failureText the
    // underlying error.
    failure = state::unwrapProviderError(std::current_exception());
  }
  if (failure && self && ui.alerts) ui.alerts->showWarningAlert(providers::failureText(failure), ms::failedTitle);
}

}  // namespace vx::views::graphing
