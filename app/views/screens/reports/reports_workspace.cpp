/*
 * Joins nine watched providers, a model and three columns of widgets. Provider values enter
 * through rebuild(), which shows an error or a loading view or else hands them to the model with
 * update(). User input goes from the column callbacks to the model, or to the preferences provider
 * for the sort order. Both rebuild() and the model's changed signal end in render(), which pushes
 * the whole state into the widgets and spawns buildReport() when the model's report version is
 * neither built nor being built.
 */
#include "views/screens/reports/reports_workspace.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "providers/attachment_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/meridian_information_provider.h"
#include "providers/multiple_attachments_provider.h"
#include "providers/office_visit_provider.h"
#include "providers/public_directory_provider.h"
#include "providers/report_templates_provider.h"
#include "providers/spine_loader_provider.h"
#include "state/provider_container.h"
#include "utils/spawn.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/records_index_selector.h"
#include "views/screens/reports/report_actions_bar.h"
#include "views/screens/reports/report_elements_selector.h"
#include "views/screens/reports/report_preview_pane.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"
#include "views/screens/drawers/reports_workspace_factory.h"
#include "views/screens/drawers/send_report_email_popover.h"

namespace vx::views::reports {

namespace {

const QString eamFlagKey = QStringLiteral("preference_eam_enabled");
const QString clinicLogoFlag = QStringLiteral("clinic_logo");
const QString coverFlag = QStringLiteral("report cover page");

template <class T>
std::exception_ptr errorOf(const state::AsyncValue<T>& value) {
  return value.hasError() ? value.error() : nullptr;
}

}  // namespace

// Stores a factory in the container, so that code reading the provider can create the workspace
// without naming this class. The context is captured by value and used for each workspace made.
void ReportsWorkspace::registerIn(state::ProviderContainer& container, ScreenContext context) {
  container.notifier(reportsWorkspaceFactoryProvider)
      .set(std::make_shared<const ReportsWorkspaceFactory>(
          [context](std::function<void()> close, const QueryParameters& query, QWidget* parent) -> QWidget* {
            return new ReportsWorkspace(context, std::move(close), query, parent);
          }));
}

ReportsWorkspace::ReportsWorkspace(ScreenContext context, std::function<void()> close, const QueryParameters& query,
                                   QWidget* parent)
    : QWidget(parent),
      context_(context),
      close_(std::move(close)),
      selectedDate_(queryValue(query, QStringLiteral("selected-date"))),
      selectedExam_(queryValue(query, QStringLiteral("selected-exam"))),
      model_(new ReportsWorkspaceModel(context, this)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("reportsWorkspace"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  slot_->setObjectName(QStringLiteral("reportsWorkspace.slot"));
  layout->addWidget(slot_);

  state::ProviderContainer* container = context.container;
  model_->onTemplateUsed = [container](const ReportPreset& preset) {
    if (!container) return;
    auto stamping = container->notifier(providers::reportTemplatesProvider).updateLastUsedAt(preset);
    spawn(std::move(stamping));
  };
  QPointer<ReportsWorkspace> self(this);
  model_->openEmail = [self](ReportEmailRequest request) {
    // A request can arrive after the widget is destroyed; the QPointer is then null and no popover
    // opens.
    if (!self) return;
    SendReportEmailPopover::open(self->context_, self,
                                 {.base64Report = request.base64,
                                  .type = QStringLiteral("report"),
                                  .examIds = request.examIds,
                                  .attachmentIds = request.attachmentIds});
  };
  connect(model_, &ReportsWorkspaceModel::changed, this, [this] { render(); });
  connect(&model_->logo(), &ClinicLogoBytes::loaded, this, [this] { render(); });
  // The slot, the model's callbacks and the connections are set up first, since this call can
  // already reach them.
  watcher_.rebuildNow();
}

ReportsWorkspace::~ReportsWorkspace() = default;

// Invalidates the providers that hold an error and leaves the others with their values. The list
// has the same seven as the error array in rebuild(), so a provider added there needs a line here,
// or a retry would not reload it.
void ReportsWorkspace::retryFailedLoads() {
  auto& c = *context_.container;
  auto retry = [&](auto provider) {
    if (c.read(provider).hasError()) c.invalidate(provider);
  };
  retry(providers::officeVisitProvider);
  retry(providers::reportTemplatesProvider);
  retry(providers::multipleAttachmentsProvider(coverFlag));
  retry(providers::databasePreferencesProvider);
  retry(providers::localBooleanPreferenceProvider(eamFlagKey));
  retry(providers::meridianInformationProvider);
  retry(providers::publicDirectoryProvider);
}

void ReportsWorkspace::rebuild() {
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  const auto visits = watcher_.watch(providers::officeVisitProvider);
  const auto templates = watcher_.watch(providers::reportTemplatesProvider);
  const auto covers = watcher_.watch(providers::multipleAttachmentsProvider(coverFlag));
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  const auto eam = watcher_.watch(providers::localBooleanPreferenceProvider(eamFlagKey));
  const auto meridians = watcher_.watch(providers::meridianInformationProvider);
  const auto directory = watcher_.watch(providers::publicDirectoryProvider);
  const auto logo = watcher_.watch(providers::attachmentProvider(clinicLogoFlag));

  // The first error in this order is the one shown. The logo is watched but left out, so a failed
  // logo does not hide the workspace.
  const std::exception_ptr errors[] = {errorOf(visits), errorOf(templates), errorOf(covers),   errorOf(preferences),
                                       errorOf(eam),    errorOf(meridians), errorOf(directory)};
  for (const auto& error : errors) {
    if (!error) continue;
    QPointer<ReportsWorkspace> self(this);
    slot_->show(QStringLiteral("error"), [this, error, self] {
      return new ServerErrorMessage(context_, error, {.onRetry = [self] {
                                      if (self) self->retryFailedLoads();
                                    }});
    });
    return;
  }
  // Visits, templates and cover pages are not waited for: the columns open without them, and the
  // inputs below mark them as loading or leave them unset.
  if (!preferences.hasValue() || !eam.hasValue() || !meridians.hasValue() || !directory.hasValue()) {
    slot_->show(QStringLiteral("loading"), [] { return asyncLoadingView(); });
    return;
  }

  ReportsWorkspaceInputs inputs;
  inputs.patient = patient;
  if (visits.hasValue() && *visits.valueOrNull() && (*visits.valueOrNull())->records) {
    const auto& records = *(*visits.valueOrNull())->records;
    inputs.visitDays = std::vector<VisitDay>(records.begin(), records.end());
  }
  inputs.visitsLoading = visits.isLoading();
  if (templates.hasValue()) inputs.templates = *templates.valueOrNull();
  if (covers.hasValue()) inputs.coverPages = *covers.valueOrNull();
  inputs.preferences = *preferences.valueOrNull();
  inputs.eamFlag = *eam.valueOrNull();
  inputs.meridianInformations = *meridians.valueOrNull();
  // A loaded directory may hold no entry; directoryEntry then stays unset, and render() builds the
  // header with an empty address.
  if (const auto& entry = *directory.valueOrNull()) inputs.directoryEntry = *entry;
  inputs.selectedDate = selectedDate_;
  inputs.selectedExam = selectedExam_;
  // The model must have the new inputs before render(), which reads them back from it.
  model_->update(std::move(inputs));
  if (logo.hasValue() && *logo.valueOrNull()) model_->logo().setId((*logo.valueOrNull())->id);

  workspace_ = slot_->showData([this] { return buildWorkspace(nullptr); });
  render();
}

// Creates the columns and keeps pointers to them for render(). The row's items are, in order,
// records, gap, elements, gap, preview. render() finds the gaps by the indexes 1 and 3, so an item
// added before them must change those numbers.
QWidget* ReportsWorkspace::buildWorkspace(QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("reportsWorkspace.columns"));
  row_ = new QHBoxLayout(view);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
  records_ = new RecordsIndexSelector(
      context_,
      {.onChanged =
           [this](RecordSelection selection) {
             // Choices made while an export runs are dropped, so the selection doesn't change
             // under it. render() also disables the selectors then; this test covers a callback
             // that still comes through.
             if (!model_->busyAction()) model_->setSelection(std::move(selection));
           },
       .onGraphConflict = [this](const RecordsIndexGraphConflict& conflict) { model_->showGraphConflict(conflict); }},
      view);
  indexColumn_ = records_;
  row_->addWidget(records_, 1);
  row_->addSpacing(indexGap);
  // The editor and export coroutines take the model as a QPointer because they can outlive this
  // view.
  QPointer<ReportsWorkspaceModel> model(model_);
  elements_ =
      new ReportElementsSelector({.onTemplate =
                                      [this](const ReportPreset& preset) {
                                        if (!model_->busyAction()) model_->selectPreset(preset);
                                      },
                                  .onCover =
                                      [this](std::optional<Attachment> cover) {
                                        if (!model_->busyAction()) model_->setCoverPage(std::move(cover));
                                      },
                                  .onEditTemplate =
                                      [model](std::optional<QString> id) {
                                        if (model && !model->busyAction())
                                          spawn(ReportsWorkspaceModel::openTemplateEditor(model, std::move(id)));
                                      }},
                                 view);
  elementsColumn_ = elements_;
  row_->addWidget(elements_, 1);
  row_->addSpacing(elementsGap);

  auto* previewColumn = new QWidget(view);
  previewColumn->setObjectName(QStringLiteral("reportsWorkspace.previewColumn"));
  auto* column = new QVBoxLayout(previewColumn);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  state::ProviderContainer* container = context_.container;
  preview_ = new ReportPreviewPane(
      {.onSortOrder =
           [container](QString order) {
             if (!container) return;
             // The new order is written to the database preferences, which rebuild() watches, and
             // is not set on the pane or the model here.
             auto storing =
                 container->notifier(providers::databasePreferencesProvider).updateValue("reports_order", order);
             spawn(std::move(storing));
           },
       .onToggleExpanded = [this] { model_->togglePreviewExpanded(); }},
      previewColumn);
  column->addWidget(preview_, 1);
  column->addSpacing(actionsGap);
  actions_ = new ReportActionsBar(
      {.onCancel =
           [this] {
             if (close_) close_();
           },
       .onAction = [model](ReportExportAction action) { spawn(ReportsWorkspaceModel::runAction(model, action)); }},
      previewColumn);
  column->addWidget(actions_);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Read when the columns are built, not on later screen changes. A 1920 by 1080 screen gives the
  // stretches 1, 1, 2, so the preview gets half the free width; 1080 by 1920 gives 1, 1, 1, a
  // third. A square or absent screen counts as landscape.
  const bool landscape = !screen || screen->geometry().width() >= screen->geometry().height();
  row_->addWidget(previewColumn, landscape ? 2 : 1);
  return view;
}

void ReportsWorkspace::render() {
  // The model's changed signal can come before the columns exist or while an error or loading view
  // is shown, so the column pointers are used only past this test.
  if (!records_ || slot_->shown() != StateSlot::Shown::data) return;
  ReportsWorkspaceModel& m = *model_;
  const auto& inputs = m.inputs();
  records_->setInputs({.visitDays = m.orderedVisits(),
                       .selection = m.selectedRecords(),
                       .newestFirst = m.newestFirst(),
                       .preferences = inputs.preferences ? *inputs.preferences : TenantPreferences(),
                       .eamFlag = inputs.eamFlag,
                       .loading = inputs.visitsLoading});
  elements_->setInputs({.templates = inputs.templates.value_or(QList<ReportPreset>()),
                        .coverPages = inputs.coverPages.value_or(QList<Attachment>()),
                        .selectedTemplate = m.selectedTemplate(),
                        .selectedCover = m.coverPage(),
                        .isScreening = m.isScreening()});
  // While the preview is expanded the selector columns take no room; while an export runs they
  // take no input.
  const bool expanded = m.previewExpanded();
  for (QWidget* selector : {indexColumn_, elementsColumn_}) {
    selector->setVisible(!expanded);
    selector->setAttribute(Qt::WA_TransparentForMouseEvents, m.busyAction().has_value());
    selector->setEnabled(!m.busyAction());
  }
  // spacerItem() is null for an item that is not a spacer, so these indexes must match
  // buildWorkspace(). The layout takes up a changed spacer size once it is invalidated, hence the
  // call after both.
  row_->itemAt(1)->spacerItem()->changeSize(expanded ? 0 : indexGap, 0);
  row_->itemAt(3)->spacerItem()->changeSize(expanded ? 0 : elementsGap, 0);
  row_->invalidate();

  const PublicDirectoryEntry entry = inputs.directoryEntry.value_or(PublicDirectoryEntry());
  // The key holds the values the header is built from, so render() can run often and yet build a
  // header only when one of the four differs.
  const auto headerKey = std::make_tuple(entry.businessName.value_or(QString()), entry.formattedAddress(),
                                         entry.phone.value_or(QString()), m.logoBytes());
  if (!pageHeader_ || headerKey_ != headerKey) {
    headerKey_ = headerKey;
    pageHeader_ =
        ReportPageHeader::build(std::get<0>(headerKey), inputs.directoryEntry ? std::get<1>(headerKey) : QString(),
                                std::get<2>(headerKey), std::get<3>(headerKey));
  }
  const quint64 version = m.reportViewVersion();
  // render() runs on each model change, so both tests are needed: with 4 built and 5 wanted, the
  // first call spawns a build, and later calls find 5 in buildingVersion_ and start no second one.
  // buildingVersion_ is set before the spawn because buildReport() compares with it.
  if (version != builtVersion_ && version != buildingVersion_) {
    buildingVersion_ = version;
    spawn(buildReport(this, version));
  }
  // hasSelection goes by the settled records, while the index selector above gets the selection as
  // it is now; a model that is still settling shows as updating.
  preview_->setInputs({.sortOrder = m.reportsOrder(),
                       .coverAttachment = ReportsWorkspaceRules::validCover(m.coverPage()),
                       .hasSelection = !m.settledRecords().empty(),
                       .hasContent = m.selectedTemplate() && m.hasContent(),
                       .isUpdating = m.isSettling() || builtVersion_ != version,
                       .isLoading = !inputs.templates,
                       .reportView = reportView_,
                       .pageHeader = pageHeader_,
                       .isExpanded = expanded});
  actions_->setInputs({.enabled = m.canExport(), .runningAction = m.busyAction(), .canCancel = bool(close_)});
}

// Takes the canvas inputs into a local before the wait and holds the widget as a QPointer, since
// it can be destroyed meanwhile.
QCoro::Task<> ReportsWorkspace::buildReport(QPointer<ReportsWorkspace> self, quint64 version) {
  if (!self) co_return;
  ReportCanvasInputs inputs = self->model_->canvasInputs();
  auto data = self->model_->graphData();
  providers::SpineLoader spine;
  if (self->context_.container) spine = self->context_.container->read(providers::spineLoaderProvider);
  auto building = ReportCanvas::buildLoaded(std::move(inputs), std::move(data), std::move(spine));
  pdf::NodePtr view = co_await std::move(building);
  // If 6 was requested while 5 was building, 5 is dropped here and builtVersion_ keeps its old
  // value, so the pane stays marked as updating until 6 arrives.
  if (!self || self->buildingVersion_ != version) co_return;
  self->reportView_ = std::move(view);
  self->builtVersion_ = version;
  ++self->reportBuilds_;
  self->render();
}

}  // namespace vx::views::reports
