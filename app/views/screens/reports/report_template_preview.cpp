/*
 * Keeps the pages in step with an editor by separating quick edits from slower page builds.
 * setTemplate() stores an edit, a timer lets it rest, follow() moves it to applied_, and render()
 * notices that pageInputs_ holds older text and asks the watcher to rebuild. rebuild() gathers the
 * provider values into a PageInputs; a difference from the stored one raises pagesVersion_ and
 * spawns buildPages(), which returns through rebuild() to render(). Old pages stay on show
 * meanwhile, because pages_ is replaced only when the build of the current version ends.
 */
#include "views/screens/reports/report_template_preview.h"

#include <QVBoxLayout>

#include "providers/attachment_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/meridian_information_provider.h"
#include "providers/public_directory_provider.h"
#include "providers/spine_loader_provider.h"
#include "state/provider_container.h"
#include "utils/spawn.h"
#include "views/screens/reports/clinic_logo_bytes.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/report_canvas.h"
#include "views/screens/reports/report_preview_pane.h"
#include "views/screens/reports/reports_workspace_rules.h"
#include "views/screens/reports/reports_workspace_strings.h"
#include "views/screens/reports/sample_report_template_data.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"

namespace vx::views::reports {

namespace {

const QString eamFlagKey = QStringLiteral("preference_eam_enabled");
const QString clinicLogoFlag = QStringLiteral("clinic_logo");

// The JSON text stands in for the template in comparisons, so two objects with the same content
// count as no edit.
QString textOf(const ReportPreset& t) { return QString::fromStdString(t.toJson().dump()); }

}  // namespace

// Equality decides whether the pages are built again. The preferences compare by pointer, so a new
// preferences object counts as a change even with equal content, while the meridians compare
// element by element.
struct ReportTemplatePreview::PageInputs {
  QString appliedText;
  std::shared_ptr<const TenantPreferences> preferences;
  std::optional<bool> eamFlag;
  QList<reference::MeridianInformation> meridians;
  std::optional<PublicDirectoryEntry> directory;
  bool operator==(const PageInputs&) const = default;
};

// appliedText_ is copied from current_, so current_ must stay declared before it in the class.
ReportTemplatePreview::ReportTemplatePreview(ScreenContext context, ReportPreset reportTemplate,
                                             std::optional<Attachment> cover, bool expanded,
                                             std::function<void()> onToggleExpanded, QWidget* parent)
    : QWidget(parent),
      context_(context),
      watcher_(*context.container, this, [this] { rebuild(); }),
      patient_(sampleReportTemplatePatient()),
      edited_(reportTemplate),
      applied_(reportTemplate),
      current_(textOf(reportTemplate)),
      appliedText_(current_),
      cover_(std::move(cover)),
      expanded_(expanded),
      onToggleExpanded_(std::move(onToggleExpanded)),
      logo_(new ClinicLogoBytes(this)) {
  setObjectName(QStringLiteral("reportTemplatePreview"));
  for (const auto& [day, items] : sampleReportTemplateOfficeVisits())
    for (const auto& item : items) visits_[item.uuid] = item;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  layout->addWidget(slot_);
  connect(logo_, &ClinicLogoBytes::loaded, this, [this] {
    // The header holds the logo bytes it was built with, so it is dropped here for render() to
    // build anew.
    header_.reset();
    render();
  });
  // The first text rests too: until it has, an edit is applied at once.
  restartDebounce();
  // Comes last because rebuild() needs slot_ and logo_ to be set up.
  watcher_.rebuildNow();
}

ReportTemplatePreview::~ReportTemplatePreview() {
  if (timer_) vx::clock().cancel(*timer_);
}

void ReportTemplatePreview::setTemplate(const ReportPreset& reportTemplate) {
  const QString text = textOf(reportTemplate);
  edited_ = reportTemplate;
  if (text == current_) return;
  current_ = text;
  restartDebounce();
  follow();
  render();
}

void ReportTemplatePreview::restartDebounce() {
  if (timer_) vx::clock().cancel(*timer_);
  // With edits at 0, 200 and 400 ms, each cancels the timer before it, and the one left fires at
  // 900 ms with the last text.
  timer_ = vx::clock().schedule(settleDelay, this, [this] {
    timer_.reset();
    debounced_ = current_;
    follow();
    render();
  });
}

// applied_ and appliedText_ change together, because render() uses the text to tell whether the
// page inputs belong to applied_. Once B has settled, typing C and then B again within the wait
// leaves nothing to apply, since current_ equals both debounced_ and appliedText_.
void ReportTemplatePreview::follow() {
  if (!isSettling() && appliedText_ != current_) {
    applied_ = edited_;
    appliedText_ = current_;
  }
}

void ReportTemplatePreview::setCover(std::optional<Attachment> cover) {
  // The cover is not part of PageInputs, so a new one reaches the pane without a page build.
  cover_ = std::move(cover);
  render();
}

void ReportTemplatePreview::setExpanded(bool expanded) {
  expanded_ = expanded;
  render();
}

void ReportTemplatePreview::rebuild() {
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  const auto eam = watcher_.watch(providers::localBooleanPreferenceProvider(eamFlagKey));
  const auto meridians = watcher_.watch(providers::meridianInformationProvider);
  const auto directory = watcher_.watch(providers::publicDirectoryProvider);
  const auto logo = watcher_.watch(providers::attachmentProvider(clinicLogoFlag));
  if (logo.hasValue() && *logo.valueOrNull()) logo_->setId((*logo.valueOrNull())->id);
  for (const std::exception_ptr& error :
       {preferences.hasError() ? preferences.error() : nullptr, eam.hasError() ? eam.error() : nullptr,
        meridians.hasError() ? meridians.error() : nullptr, directory.hasError() ? directory.error() : nullptr}) {
    if (!error) continue;
    slot_->show(QStringLiteral("error"), [this, error] { return new ServerErrorMessage(context_, error); });
    return;
  }
  if (!preferences.hasValue() || !meridians.hasValue()) {
    // Without inputs render() returns at once, and the next complete set counts as changed and
    // starts a build.
    pageInputs_.reset();
  } else {
    PageInputs now{appliedText_, *preferences.valueOrNull(), eam.hasValue() ? *eam.valueOrNull() : std::nullopt,
                   *meridians.valueOrNull(), std::nullopt};
    if (directory.hasValue() && *directory.valueOrNull()) now.directory = **directory.valueOrNull();
    if (!pageInputs_ || !(*pageInputs_ == now)) {
      // The inputs and the version are stored before the spawn because buildPages() reads the
      // first and compares the second after its wait.
      pageInputs_ = std::make_unique<PageInputs>(std::move(now));
      ++pagesVersion_;
      header_.reset();
      spawn(buildPages(this, pagesVersion_));
    }
  }
  // A build may start before the flag and the directory entry arrive. Their arrival can change
  // PageInputs and start another, and the pane waits for both.
  if (!pages_ || !eam.hasValue() || !directory.hasValue()) {
    slot_->show(QStringLiteral("loading"), [] { return asyncLoadingView(); });
    return;
  }
  render();
}

// Static and given a QPointer, as the widget can be destroyed while the build is awaited.
QCoro::Task<> ReportTemplatePreview::buildPages(QPointer<ReportTemplatePreview> self, quint64 version) {
  if (!self || !self->pageInputs_) co_return;
  ReportCanvasInputs inputs;
  inputs.reportTemplate = self->applied_;
  inputs.patient = self->patient_;
  inputs.selectedRecords = self->visits_;
  inputs.preferences = *self->pageInputs_->preferences;
  inputs.eamFlag = self->pageInputs_->eamFlag.value_or(false);
  inputs.meridianInformations = self->pageInputs_->meridians;
  inputs.directoryEntry = self->pageInputs_->directory;
  auto data = std::make_shared<ReportGraphData>(inputs.eamFlag, inputs.patient, inputs.preferences);
  providers::SpineLoader spine;
  if (self->context_.container) spine = self->context_.container->read(providers::spineLoaderProvider);
  auto building = ReportCanvas::buildLoaded(std::move(inputs), std::move(data), std::move(spine));
  pdf::NodePtr pages = co_await std::move(building);
  // If version 3 starts while 2 is building, 2 ends here and its pages are dropped, so a slow
  // older build can't replace a newer one.
  if (!self || self->pagesVersion_ != version) co_return;
  self->pages_ = std::move(pages);
  self->builtVersion_ = version;
  ++self->pageBuilds_;
  // Goes through rebuild() since the slot may still show the loading view, and errors must be
  // checked again.
  self->rebuild();
}

void ReportTemplatePreview::render() {
  if (!pages_ || !pageInputs_) return;
  // A template that is settling keeps the pages of the one applied before.
  if (pageInputs_->appliedText != appliedText_) {
    watcher_.rebuildNow();
    return;
  }
  pane_ = static_cast<ReportPreviewPane*>(slot_->showData([this] {
    return new ReportPreviewPane({.onToggleExpanded = [this] {
      if (onToggleExpanded_) onToggleExpanded_();
    }});
  }));
  const auto& entry = pageInputs_->directory;
  if (!header_)
    header_ = ReportPageHeader::build(entry ? entry->businessName.value_or(QString()) : QString(),
                                      entry ? entry->formattedAddress() : QString(),
                                      entry ? entry->phone.value_or(QString()) : QString(), logo_->bytes());
  // Tests applied_, not edited_, so that the flag describes the template that was last applied.
  const bool hasContent = ReportCanvas::hasContent(applied_, visits_, *pageInputs_->preferences);
  pane_->setInputs({.sortOrder = std::nullopt,
                    .infoMessage = text::workspace::sampleContent,
                    .coverAttachment = ReportsWorkspaceRules::validCover(cover_),
                    .hasSelection = true,
                    .hasContent = hasContent,
                    .isUpdating = isSettling() || builtVersion_ != pagesVersion_,
                    .isLoading = false,
                    .reportView = pages_,
                    .pageHeader = header_,
                    .isExpanded = expanded_});
}

}  // namespace vx::views::reports
