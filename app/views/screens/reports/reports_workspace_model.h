#pragma once

// The reports workspace's state and logic without widgets: the records picked, the template and
// cover page in use, the selection that reached the report after it rested for 500 ms, the five
// effects that make the first choices and follow changed records and templates, the screening
// rule, and the export actions. The workspace widget feeds it every build's inputs and shows what
// it holds.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/models/attachment.h"
#include "data_layer/models/meridian_information.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "data_layer/models/public_directory.h"
#include "data_layer/models/report_preset.h"
#include "providers/extensions/export_delegate.h"
#include "utils/clock.h"
#include "views/screens/reports/clinic_logo_bytes.h"
#include "views/screens/reports/records_index_rows.h"
#include "views/screens/reports/report_canvas.h"
#include "views/screens/reports/reports_workspace_rules.h"
#include "views/shared/context/screen_context.h"

namespace vx::views::reports {

// What one build of the workspace reads from its providers and its route.
struct ReportsWorkspaceInputs {
  std::shared_ptr<const Patient> patient{};
  std::optional<std::vector<VisitDay>> visitDays{};  // none while the office visits have no data
  bool visitsLoading = false;
  std::optional<QList<ReportPreset>> templates{};  // none while the templates have no value
  std::optional<QList<Attachment>> coverPages{};
  std::shared_ptr<const TenantPreferences> preferences{};  // null while not loaded
  std::optional<bool> eamFlag{};
  QList<reference::MeridianInformation> meridianInformations{};
  std::optional<PublicDirectoryEntry> directoryEntry{};
  std::optional<QString> selectedDate{};
  std::optional<QString> selectedExam{};
};

// What the e-mail drawer is opened with after an e-mail export.
struct ReportEmailRequest {
  QString base64{};
  QStringList examIds{};
  QStringList attachmentIds{};
};

class ReportsWorkspaceModel : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds settleDelay{500};

  ReportsWorkspaceModel(ScreenContext context, QObject* parent = nullptr);
  ~ReportsWorkspaceModel() override;

  // Letter, 612 x 792 pt, margins 36 top, 18 bottom, 36 left and right.
  static providers::ExportPageFormat pageFormat();

  // Takes a build's inputs and runs, in order, each effect whose keys changed; a change of state
  // is a new build, so effects run again until their keys rest.
  void update(ReportsWorkspaceInputs inputs);
  const ReportsWorkspaceInputs& inputs() const { return inputs_; }

  std::optional<ReportExportAction> busyAction() const { return busyAction_; }
  const RecordSelection& selectedRecords() const { return selected_; }
  const std::optional<ReportPreset>& selectedTemplate() const { return selectedTemplate_; }
  const std::optional<Attachment>& coverPage() const { return coverPage_; }
  bool previewExpanded() const { return previewExpanded_; }
  const std::optional<ReportPreset>& templateBeforeScreening() const { return templateBeforeScreening_; }

  QString reportsOrder() const;
  std::vector<VisitDay> orderedVisits() const;
  bool newestFirst() const { return ReportsWorkspaceRules::newestFirst(reportsOrder()); }
  bool isScreening() const { return ReportsWorkspaceRules::_isScreeningSelection(selected_); }
  // The selection once it has rested for 500 ms (the live one until it first has).
  const RecordSelection& settledRecords() const { return debounced_ ? debounced_->selection : selected_; }
  bool isSettling() const { return debounced_ && debounced_->version != selectedVersion_; }
  bool hasContent();
  bool canExport();
  QStringList examIds() const { return ReportsWorkspaceRules::examIds(settledRecords()); }
  QStringList attachmentIds() const;
  // The template in use, or one with every switch off.
  ReportPreset reportTemplate() const;
  // The canvas inputs of the settled selection.
  ReportCanvasInputs canvasInputs() const;
  // Changes exactly when an input of the report view changes (template, patient, settled
  // selection, tenant settings, EAM flag, meridian texts, directory entry).
  quint64 reportViewVersion();
  // The analyses of the report's exams, kept while the records, patient, settings and EAM flag stay.
  std::shared_ptr<ReportGraphData> graphData();
  std::shared_ptr<providers::ExportDelegate> delegate() const { return delegate_; }
  const std::optional<QByteArray>& logoBytes() const { return logo_->bytes(); }
  ClinicLogoBytes& logo() const { return *logo_; }

  // The records index proposes a selection.
  void setSelection(RecordSelection selection);
  // The template column's choice: the template with its own cover page (none without a valid one),
  // stamped as used.
  void selectPreset(const ReportPreset& reportTemplate);
  void setCoverPage(std::optional<Attachment> cover);
  void togglePreviewExpanded();

  // Shows "One Graph Only"; confirming opens the compare pop-over for the two exams.
  void showGraphConflict(const RecordsIndexGraphConflict& conflict);
  // Opens the template editor in the settings panel and, once it closes, takes the template that
  // was opened there into use.
  static QCoro::Task<> openTemplateEditor(QPointer<ReportsWorkspaceModel> self, std::optional<QString> templateId);
  // The actions bar: nothing while an export runs; the toast when nothing can be exported; else
  // the export, its failure logged and told.
  static QCoro::Task<> runAction(QPointer<ReportsWorkspaceModel> self, ReportExportAction action);

  // The e-mail drawer, opened by the widget; stamps of a template's use.
  std::function<void(ReportEmailRequest)> openEmail;
  std::function<void(const ReportPreset&)> onTemplateUsed;

signals:
  void changed();

private:
  struct Debounced {
    RecordSelection selection;
    quint64 version;
  };
  template <class T>
  struct EffectKey {
    std::optional<T> last;
    bool changed(const T& now) {
      if (last && *last == now) return false;
      last = now;
      return true;
    }
  };

  std::optional<QString> recordsKey() const;
  std::optional<QString> contentKey() const;
  std::optional<QString> templateKey() const;
  bool runEffects();
  void selectInitialPreset();
  void setTemplate(std::optional<ReportPreset> reportTemplate);
  void notify();
  void settle();
  static QCoro::Task<> exportReport(QPointer<ReportsWorkspaceModel> self, ReportExportAction action);

  ScreenContext context_;
  ReportsWorkspaceInputs inputs_;
  std::shared_ptr<providers::ExportDelegate> delegate_;

  std::optional<ReportExportAction> busyAction_;
  RecordSelection selected_;
  quint64 selectedVersion_ = 0;
  std::optional<Debounced> debounced_;
  std::optional<Clock::TimerId> settleTimer_;
  std::optional<ReportPreset> selectedTemplate_;
  std::optional<Attachment> coverPage_;
  bool previewExpanded_ = false;
  std::optional<ReportPreset> templateBeforeScreening_;
  bool wasScreening_ = false;
  std::optional<QString> appliedRecordsKey_;
  std::optional<QString> appliedTemplateKey_;

  EffectKey<std::optional<QString>> recordsEffect_, contentEffect_, templateEffect_;
  EffectKey<QList<ReportPreset>> templateListEffect_;
  EffectKey<std::tuple<bool, std::optional<QString>, QString>> screeningEffect_;

  struct ContentMemo {
    ReportPreset reportTemplate;
    quint64 selection;
    std::shared_ptr<const TenantPreferences> preferences;
    bool value;
  };
  std::optional<ContentMemo> contentMemo_;
  struct ViewMemo {
    std::optional<ReportPreset> reportTemplate;
    std::shared_ptr<const Patient> patient;
    quint64 selection;
    std::shared_ptr<const TenantPreferences> preferences;
    std::optional<bool> eamFlag;
    QList<reference::MeridianInformation> meridianInformations;
    std::optional<PublicDirectoryEntry> directoryEntry;
    bool operator==(const ViewMemo&) const = default;
  };
  std::optional<ViewMemo> viewMemo_;
  quint64 viewVersion_ = 0;
  std::shared_ptr<ReportGraphData> graphData_;
  std::optional<std::tuple<quint64, std::shared_ptr<const Patient>, std::shared_ptr<const TenantPreferences>, bool>>
      graphDataKey_;

  ClinicLogoBytes* logo_;
  bool updating_ = false;
};

}  // namespace vx::views::reports
