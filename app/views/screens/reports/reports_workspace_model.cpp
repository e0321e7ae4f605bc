/*
 * Turns each build's inputs and each user choice into a settled state by running keyed effects
 * until the selection, template and cover page stop changing. A new selection gets a version at
 * once but reaches the report only when the settle timer copies it into debounced_; the canvas
 * inputs, graph data, content check and export ids read that settled copy. Version numbers and
 * input pointers serve as memo keys, so unchanged work is reused. An export renders the frame that
 * the constructor registered on the shared delegate, assembles the PDF and then hands it to e-mail
 * or records its delivery.
 */
#include "views/screens/reports/reports_workspace_model.h"

#include <QPageSize>
#include <algorithm>
#include <map>

#include "data_layer/models/exam.h"
#include "providers/background_calls.h"
#include "providers/current_section_provider.h"
#include "providers/delivery_actions.h"
#include "providers/last_opened_report_template_provider.h"
#include "providers/report_templates_provider.h"
#include "providers/route_names.h"
#include "providers/spine_loader_provider.h"
#include "state/provider_container.h"
#include "utils/after_frame.h"
#include "utils/app_state_globals.h"
#include "views/screens/reports/export/pdf_builder.h"
#include "views/screens/reports/export/veltrix_pdf_export.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/screens/reports/reports_workspace_strings.h"

namespace vx::views::reports {

namespace t = text::workspace;

namespace {

std::optional<QString> idOf(const std::optional<ReportPreset>& preset) { return preset ? preset->id : std::nullopt; }

// A template without an id adds an empty part, so ids a, none, b give "a,,b". With sorted false
// the order of the list is part of the result, and a mere reordering yields a different key.
QString joinedIds(const QList<ReportPreset>& templates, bool sorted) {
  QStringList ids;
  for (const auto& t : templates) ids << t.id.value_or(QString());
  if (sorted) ids.sort();
  return ids.join(QLatin1Char(','));
}

// The result points into the list passed in and lasts only as long as that list stays unchanged.
// Without an id nothing matches, so two templates lacking ids are not taken for the same one.
const ReportPreset* findTemplate(const QList<ReportPreset>& templates, const std::optional<QString>& id) {
  if (!id) return nullptr;
  for (const auto& t : templates)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace

ReportsWorkspaceModel::ReportsWorkspaceModel(ScreenContext context, QObject* parent)
    : QObject(parent),
      context_(context),
      delegate_(std::make_shared<providers::ExportDelegate>(pageFormat())),
      logo_(new ClinicLogoBytes(this)) {
  QPointer<ReportsWorkspaceModel> self(this);
  state::ProviderContainer* container = context_.container;
  // The callback reads the model each time it is called, so a render sees the inputs of that
  // moment. The delegate is shared and can outlive the model, hence the QPointer and the empty
  // source once the model is gone.
  ReportCanvas::registerFrame(*delegate_, this, [self, container] {
    ReportCanvas::Source source;
    if (!self) return source;
    source.inputs = self->canvasInputs();
    source.graphData = self->graphData();
    if (container) source.spineLoader = container->read(providers::spineLoaderProvider);
    return source;
  });
}

ReportsWorkspaceModel::~ReportsWorkspaceModel() {
  // The pending callback holds a raw this, so it must not fire after destruction.
  if (settleTimer_) vx::clock().cancel(*settleTimer_);
}

providers::ExportPageFormat ReportsWorkspaceModel::pageFormat() {
  providers::ExportPageFormat format;
  format.pageSize = QPageSize(QPageSize::Letter);
  // The order is left, top, right, bottom. On a 612 x 792 pt sheet this leaves 540 x 738 pt for
  // content.
  format.margins = QMarginsF(36, 36, 36, 18);
  return format;
}

// Until the settings load, the order is the same "newest" that the rules use for a missing
// setting, so loading them reorders the index only when they say otherwise.
QString ReportsWorkspaceModel::reportsOrder() const {
  return inputs_.preferences ? ReportsWorkspaceRules::reportsOrder(*inputs_.preferences) : QStringLiteral("newest");
}

std::vector<VisitDay> ReportsWorkspaceModel::orderedVisits() const {
  return ReportsWorkspaceRules::_orderedVisits(inputs_.visitDays, reportsOrder());
}

// None while there are no visits, which holds the first choice of records back. Patient p1 with
// date 2024-05-01 and no exam gives "p1|2024-05-01|". The records themselves are left out, so an
// edited record does not reset what the user picked.
std::optional<QString> ReportsWorkspaceModel::recordsKey() const {
  if (!inputs_.visitDays) return std::nullopt;
  const QString patientId = inputs_.patient ? inputs_.patient->id.value_or(QString()) : QString();
  return patientId + QLatin1Char('|') + inputs_.selectedDate.value_or(QString()) + QLatin1Char('|') +
         inputs_.selectedExam.value_or(QString());
}

// The days are put in "oldest" order whatever the setting says; otherwise switching the display
// order would look like changed records.
std::optional<QString> ReportsWorkspaceModel::contentKey() const {
  if (!inputs_.visitDays) return std::nullopt;
  const QString patientId = inputs_.patient ? inputs_.patient->id.value_or(QString()) : QString();
  return patientId + QLatin1Char('|') +
         ReportsWorkspaceRules::_recordsContentFingerprint(
             ReportsWorkspaceRules::_orderedVisits(inputs_.visitDays, QStringLiteral("oldest")));
}

// All three inputs must be there first, because the initial choice reads the template list, the
// cover pages and the default cover setting. The key itself is only the patient's id, so another
// patient brings a new initial choice.
std::optional<QString> ReportsWorkspaceModel::templateKey() const {
  if (!inputs_.templates || !inputs_.coverPages || !inputs_.preferences) return std::nullopt;
  return inputs_.patient ? inputs_.patient->id.value_or(QString()) : QString();
}

// While updating_ is set, notify() does nothing, so the setters that the effects call cannot start
// a nested update. The limit of 8 passes ends the loop even if two effects kept undoing each
// other. No signal is sent from here; callers show the result themselves or, like notify(), emit
// it.
void ReportsWorkspaceModel::update(ReportsWorkspaceInputs inputs) {
  inputs_ = std::move(inputs);
  updating_ = true;
  for (int pass = 0; pass < 8 && runEffects(); ++pass) {}
  updating_ = false;
}

// The keys are taken once at the start, so what one effect changes may reach another only in the
// next pass. If the initial records hold a screening exam, pass one selects them, pass two sees
// the screening flag and swaps the template, and pass three changes nothing and ends the loop.
bool ReportsWorkspaceModel::runEffects() {
  const auto before = std::make_tuple(selectedVersion_, selectedTemplate_, coverPage_);
  const auto records = recordsKey();
  const auto content = contentKey();
  const auto templates = templateKey();
  const QList<ReportPreset> list = inputs_.templates.value_or(QList<ReportPreset>());
  const bool screening = isScreening();
  const auto screeningPreset = ReportsWorkspaceRules::screeningTemplate(list);

  // 1. The initial records.
  if (recordsEffect_.changed(records) && records && records != appliedRecordsKey_) {
    // The effect also fires when the key drops to none and returns, as on a reload of the visits.
    // Remembering the applied key keeps the user's own picks in that case.
    appliedRecordsKey_ = records;
    const auto rows = buildRecordsIndexRows(orderedVisits(), newestFirst());
    const auto row = initialRecordsIndexRow(rows, inputs_.selectedDate, inputs_.selectedExam);
    setSelection(row ? RecordSelection(row->items) : RecordSelection());
  }
  // 2. The selected records follow their changed copies.
  if (contentEffect_.changed(content) && content && !selected_.empty()) {
    // A content key exists only when visitDays does, so the dereference below holds. The map's
    // pointers lead into inputs_, which stays as it is while the effects run.
    std::map<QString, const OfficeVisitItem*> current;
    for (const auto& day : *inputs_.visitDays)
      for (const auto& item : day.second) current[item.uuid] = &item;
    RecordSelection refreshed;
    bool same = true;
    for (const auto& item : selected_.items()) {
      const auto found = current.find(item.uuid);
      // A record that no longer exists leaves the selection.
      if (found == current.end()) {
        same = false;
        continue;
      }
      refreshed.put(*found->second);
      same = same && found->second->updatedAt == item.updatedAt;
    }
    // An unchanged selection is not set again, since that would raise its version and start
    // another settle delay for nothing.
    if (!same || refreshed.size() != selected_.size()) setSelection(std::move(refreshed));
  }
  // 3. The initial template.
  if (templateEffect_.changed(templates) && templates && templates != appliedTemplateKey_) {
    // The key says nothing about the list's content, so it would look unchanged once templates
    // arrive. Clearing the last key lets the effect fire again.
    if (list.isEmpty()) {
      // Not remembered: the first list that holds templates chooses.
      templateEffect_.last.reset();
    } else {
      appliedTemplateKey_ = templates;
      selectInitialPreset();
    }
  }
  // 4. The template list changed.
  if (templateListEffect_.changed(list) && templates && appliedTemplateKey_ == templates && !list.isEmpty()) {
    // If the template in use is still listed, its new copy replaces the old one and the chosen
    // cover page stays. If it was deleted, both template and cover are chosen afresh.
    if (const ReportPreset* fresh = findTemplate(list, idOf(selectedTemplate_))) setTemplate(*fresh);
    else selectInitialPreset();
  }
  // 5. The screening rule.
  if (screeningEffect_.changed({screening, idOf(screeningPreset), joinedIds(list, false)})) {
    // The earlier template is remembered only on entering screening. The effect also fires when
    // the list changes during screening, and saving again then would overwrite it with the
    // screening template.
    if (screening) {
      if (!wasScreening_ && idOf(selectedTemplate_) != idOf(screeningPreset))
        templateBeforeScreening_ = selectedTemplate_;
      // Without a screening template in the list, the current one stays in use.
      if (screeningPreset && idOf(selectedTemplate_) != screeningPreset->id) setTemplate(screeningPreset);
    } else if (wasScreening_) {
      // The lookup goes through the current list, so an edited template returns in its new form.
      // If it was deleted, or none was remembered, the initial choice applies.
      const ReportPreset* before = findTemplate(list, idOf(templateBeforeScreening_));
      setTemplate(before ? std::optional(*before) : ReportsWorkspaceRules::_initialPreset(list));
      templateBeforeScreening_.reset();
    }
    wasScreening_ = screening;
  }
  return before != std::make_tuple(selectedVersion_, selectedTemplate_, coverPage_);
}

// The template's own valid cover wins, then the tenant's default cover if its id is among the
// loaded cover pages, else there is none.
void ReportsWorkspaceModel::selectInitialPreset() {
  const auto initial = ReportsWorkspaceRules::_initialPreset(inputs_.templates.value_or(QList<ReportPreset>()));
  setTemplate(initial);
  std::optional<Attachment> cover = initial ? ReportsWorkspaceRules::validCover(initial->attachment) : std::nullopt;
  if (!cover && inputs_.preferences) {
    const auto defaultId = settingText(*inputs_.preferences, QStringLiteral("default_cover_page_id"));
    if (defaultId)
      for (const auto& page : inputs_.coverPages.value_or(QList<Attachment>()))
        if (page.id == defaultId) {
          cover = page;
          break;
        }
  }
  coverPage_ = cover;
  notify();
}

// Leaves the cover page alone, unlike selectPreset() and selectInitialPreset(). An equal template
// returns early and causes no build.
void ReportsWorkspaceModel::setTemplate(std::optional<ReportPreset> reportTemplate) {
  if (selectedTemplate_ == reportTemplate) return;
  selectedTemplate_ = std::move(reportTemplate);
  notify();
}

// Inside an effect this returns at once, because the running update() already loops until the
// state rests. Outside, the effects finish before the signal goes out, so listeners see the final
// state, not a step between.
void ReportsWorkspaceModel::notify() {
  if (updating_) return;
  // A change of state is a new build: the effects whose keys it changed run first.
  update(inputs_);
  emit changed();
}

// Each call raises the version, even for an equal selection, and restarts the wait. Picks at 0,
// 200 and 400 ms therefore settle once, at 900 ms.
void ReportsWorkspaceModel::setSelection(RecordSelection selection) {
  selected_ = std::move(selection);
  ++selectedVersion_;
  if (settleTimer_) vx::clock().cancel(*settleTimer_);
  settleTimer_ = vx::clock().schedule(settleDelay, this, [this] { settle(); });
  notify();
}

// Emits directly, without another update(), because the effects read the live selection and not
// the settled one. Copying the version along is what turns isSettling() false.
void ReportsWorkspaceModel::settle() {
  settleTimer_.reset();
  debounced_ = Debounced{selected_, selectedVersion_};
  emit changed();
}

// There is no check for equality here: picking the template already in use still stamps it and
// puts its own cover back in place of one chosen by hand.
void ReportsWorkspaceModel::selectPreset(const ReportPreset& reportTemplate) {
  selectedTemplate_ = reportTemplate;
  coverPage_ = ReportsWorkspaceRules::validCover(reportTemplate.attachment);
  if (onTemplateUsed) onTemplateUsed(reportTemplate);
  notify();
}

// The cover is not part of the view memo, so changing it does not have the report's pages built
// again.
void ReportsWorkspaceModel::setCoverPage(std::optional<Attachment> cover) {
  coverPage_ = std::move(cover);
  notify();
}

void ReportsWorkspaceModel::togglePreviewExpanded() {
  previewExpanded_ = !previewExpanded_;
  notify();
}

ReportPreset ReportsWorkspaceModel::reportTemplate() const {
  return selectedTemplate_ ? *selectedTemplate_ : ReportPreset();
}

// Kept until the template, the settled version or the settings pointer changes. Before the first
// settle the live version is the key, matching what settledRecords() returns then. Settings are
// compared by address, so a reloaded object counts as new even with equal values.
bool ReportsWorkspaceModel::hasContent() {
  const quint64 settled = debounced_ ? debounced_->version : selectedVersion_;
  const ReportPreset t = reportTemplate();
  if (!contentMemo_ || contentMemo_->selection != settled || contentMemo_->preferences != inputs_.preferences ||
      !(contentMemo_->reportTemplate == t)) {
    const bool value = ReportCanvas::hasContent(t, settledRecords().byUuid(),
                                                inputs_.preferences ? *inputs_.preferences : TenantPreferences());
    contentMemo_ = ContentMemo{t, settled, inputs_.preferences, value};
  }
  return contentMemo_->value;
}

// False while a selection settles, because an export would still be made from the previous one.
bool ReportsWorkspaceModel::canExport() { return selectedTemplate_ && hasContent() && !isSettling(); }

QStringList ReportsWorkspaceModel::attachmentIds() const {
  return ReportsWorkspaceRules::attachmentIds(reportTemplate(), settledRecords());
}

// Absent patient or settings become empty objects, and an unset EAM flag becomes false, so the
// canvas can be built before everything has loaded.
ReportCanvasInputs ReportsWorkspaceModel::canvasInputs() const {
  ReportCanvasInputs out;
  out.reportTemplate = reportTemplate();
  out.patient = inputs_.patient ? inputs_.patient : std::make_shared<const Patient>();
  out.selectedRecords = settledRecords().byUuid();
  if (inputs_.preferences) out.preferences = *inputs_.preferences;
  out.eamFlag = inputs_.eamFlag.value_or(false);
  out.meridianInformations = inputs_.meridianInformations;
  out.directoryEntry = inputs_.directoryEntry;
  return out;
}

// Patient and settings are compared by address, the other inputs by value. The first call returns
// 1, so a caller can use 0 for "nothing built yet".
quint64 ReportsWorkspaceModel::reportViewVersion() {
  ViewMemo now{selectedTemplate_,     inputs_.patient, debounced_ ? debounced_->version : selectedVersion_,
               inputs_.preferences,   inputs_.eamFlag, inputs_.meridianInformations,
               inputs_.directoryEntry};
  if (!viewMemo_ || !(*viewMemo_ == now)) {
    viewMemo_ = std::move(now);
    ++viewVersion_;
  }
  return viewVersion_;
}

// The template is not in the key, so switching templates keeps the analyses. An unset EAM flag
// equals false here, whereas reportViewVersion() tells the two apart. Holders of the old pointer
// keep the old data when a new object is made.
std::shared_ptr<ReportGraphData> ReportsWorkspaceModel::graphData() {
  const auto key = std::make_tuple(debounced_ ? debounced_->version : selectedVersion_, inputs_.patient,
                                   inputs_.preferences, inputs_.eamFlag.value_or(false));
  if (!graphData_ || graphDataKey_ != key) {
    graphDataKey_ = key;
    graphData_ = std::make_shared<ReportGraphData>(
        std::get<3>(key), inputs_.patient ? inputs_.patient : std::make_shared<const Patient>(),
        inputs_.preferences ? *inputs_.preferences : TenantPreferences());
  }
  return graphData_;
}

void ReportsWorkspaceModel::showGraphConflict(const RecordsIndexGraphConflict& conflict) {
  if (!context_.ui.alerts) return;
  state::ProviderContainer* container = context_.container;
  AppRouter* router = context_.router;
  providers::Navigator* navigator = context_.ui.navigator;
  // The alert may be confirmed after this model is gone, so the callback captures no this and uses
  // the router's lifetime as its guard.
  QPointer<QObject> anchor(router);
  const QString exams = conflict.selectedExamId + QLatin1Char(',') + conflict.rowExamId;
  providers::AppAlertRequest alert;
  alert.title = t::oneGraphTitle;
  alert.message = t::oneGraphMessage;
  alert.confirmButtonText = t::openCompare;
  alert.onConfirm = [container, router, navigator, anchor, exams] {
    if (container) container->notifier(providers::currentSectionProvider).set(section::graphing);
    if (!router || !anchor || !navigator) return;
    navigator->goNamed(routes::graphing);
    // The pop-over is pushed a frame after the move to the graphing route, with the router checked
    // again because it may have gone in between.
    afterFrame(router, [anchor, navigator, exams] {
      if (anchor) navigator->pushNamed(routes::compare, {{QStringLiteral("exams"), exams}});
    });
  };
  context_.ui.alerts->showAppAlert(std::move(alert));
}

QCoro::Task<> ReportsWorkspaceModel::openTemplateEditor(QPointer<ReportsWorkspaceModel> self,
                                                        std::optional<QString> templateId) {
  if (!self || !self->context_.router) co_return;
  state::ProviderContainer* container = self->context_.container;
  // Cleared first, so that a template opened in an earlier visit is not mistaken for one opened
  // now.
  if (container) container->notifier(providers::lastOpenedReportTemplateProvider).set(std::nullopt);
  auto editing = self->context_.router->pushNamed(
      routes::preferences, {{QStringLiteral("section"), t::reportTemplateSection},
                            {QStringLiteral("templateId"), templateId.value_or(t::createTemplate)}});
  // The model may be destroyed during this wait; the container was copied beforehand and self is
  // tested again after it.
  co_await std::move(editing);
  if (!self || !container) co_return;
  const auto opened = container->read(providers::lastOpenedReportTemplateProvider);
  // The list as the editor left it: the workspace's own copy of it is renewed only at its next
  // rebuild, and a template saved there must come with its saved sections.
  const auto loaded = container->read(providers::reportTemplatesProvider);
  const QList<ReportPreset> templates =
      loaded.valueOrNull() ? *loaded.valueOrNull() : self->inputs_.templates.value_or(QList<ReportPreset>());
  const ReportPreset* found = findTemplate(templates, opened);
  // Closing the editor without opening a template leaves the current choice as it is.
  if (!found) co_return;
  // During screening the screening rule holds the template, so the edited one is stored as the
  // template to return to afterwards.
  if (self->isScreening()) {
    self->templateBeforeScreening_ = *found;
  } else {
    self->selectPreset(*found);
  }
}

QCoro::Task<> ReportsWorkspaceModel::runAction(QPointer<ReportsWorkspaceModel> self, ReportExportAction action) {
  if (!self || self->busyAction_) co_return;
  if (!self->canExport()) {
    if (self->context_.ui.toasts) self->context_.ui.toasts->showTips(t::nothingIncluded, 3);
    co_return;
  }
  // The busy mark blocks a second export until this one ends. Exceptions are caught below, so it
  // is cleared after a failure too.
  self->busyAction_ = action;
  self->notify();
  std::exception_ptr failure;
  try {
    auto exporting = exportReport(self, action);
    co_await std::move(exporting);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    Logger::error(QStringLiteral("Error exporting report (") + memberName(action) + QStringLiteral("): ") +
                      providers::failureText(failure),
                  {.stack = true});
    // The failure is logged even when the drawer has closed, but a toast needs a living model.
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showError(t::exportFailed);
  }
  if (!self) co_return;
  self->busyAction_.reset();
  self->notify();
}

QCoro::Task<> ReportsWorkspaceModel::exportReport(QPointer<ReportsWorkspaceModel> self, ReportExportAction action) {
  // What the export is made of is taken now: later changes of the workspace do not reach it.
  const QStringList examIds = self->examIds();
  const QStringList attachmentIds = self->attachmentIds();
  const std::optional<Attachment> cover = self->coverPage_;
  const auto patient = self->inputs_.patient ? self->inputs_.patient : std::make_shared<const Patient>();
  const auto directory = self->inputs_.directoryEntry;
  // This copy keeps the delegate alive through the rendering even if the model goes away.
  const auto delegate = self->delegate_;
  pdf::PdfViewContext view = pdf::PdfViewContext::of(self, self->context_);

  std::optional<QCoro::Task<QByteArray>> coverBytes;
  // A QCoro task starts when it is called, so the cover loads while the pages render instead of
  // after them.
  if (cover) coverBytes.emplace(pdf::PdfBuilder::loadCoverPageBytes(*cover));
  // The preloaded logo, else one fetched alongside the pages' rendering.
  std::optional<QByteArray> logo = self->logo_->bytes();
  std::optional<QCoro::Task<std::optional<QByteArray>>> fetchingLogo;
  if (!logo && self->logo_->id()) fetchingLogo.emplace(ClinicLogoBytes::fetch(*self->logo_->id()));
  auto rendering = pdf::veltrixExportToPdfWidget(delegate, ReportCanvas::frameId);
  pdf::PdfContent content = co_await std::move(rendering);
  if (fetchingLogo) logo = co_await std::move(*fetchingLogo);
  if (!self) co_return;
  // The cover is awaited here, so that a drawer closed meanwhile assembles no document.
  std::optional<QByteArray> coverReady;
  if (coverBytes) {
    coverReady = co_await std::move(*coverBytes);
    if (!self) co_return;
  }

  pdf::ReportPdfRequest request;
  request.clinicLogo = logo;
  if (coverReady)
    request.coverPage.emplace([](QByteArray bytes) -> QCoro::Task<QByteArray> { co_return bytes; }(*coverReady));
  // A non-empty anonymous nickname replaces the real name in the request.
  request.patientDisplayName = patient->anonymousNickname && !patient->anonymousNickname->isEmpty()
                                   ? *patient->anonymousNickname
                                   : patient->fullRealName();
  request.content = std::move(content);
  // For a plain PDF both the print and the email flag stay false.
  request.print = action == ReportExportAction::print;
  request.directoryEntry = directory;
  request.email = action == ReportExportAction::email;
  auto assembling = pdf::PdfBuilder::exportPdfReport(view, std::move(request));
  const pdf::PdfDeliveryResult result = co_await std::move(assembling);
  if (!self) co_return;

  if (action == ReportExportAction::email) {
    // Without encoded bytes the e-mail drawer stays closed. The ids are those taken at the start,
    // so they match the document even if the selection has moved on.
    if (result.base64 && self->openEmail) self->openEmail({*result.base64, examIds, attachmentIds});
    co_return;
  }
  // A cancelled dialog delivered nothing, so nothing is recorded.
  const bool delivered = result.delivery == pdf::PdfDelivery::printer || result.delivery == pdf::PdfDelivery::file;
  // The delivery is recorded per exam, so a report without any graph exam has nothing to record.
  if (!delivered || examIds.isEmpty()) co_return;
  auto recording = providers::recordReportDelivery(examIds, memberName(action));
  co_await std::move(recording);
}

}  // namespace vx::views::reports
