#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/models/meridian_information.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "data_layer/models/public_directory.h"
#include "data_layer/models/report_preset.h"
#include "providers/extensions/export_delegate.h"
#include "providers/spine_loader_provider.h"
#include "print/print_node.h"
#include "views/screens/reports/graphs/report_bar_graph.h"
#include "views/screens/reports/graphs/report_graph_pictures.h"
#include "views/screens/reports/pages/report_care_pictures.h"
#include "views/screens/reports/report_graph_data.h"

namespace vx::views::reports {

// The seven inputs of a report, in the canvas's order.
struct ReportCanvasInputs {
  ReportPreset reportTemplate;
  std::shared_ptr<const Patient> patient;
  std::map<QString, OfficeVisitItem> selectedRecords;  // by uuid
  TenantPreferences preferences;
  bool eamFlag = false;
  QList<reference::MeridianInformation> meridianInformations;
  std::optional<PublicDirectoryEntry> directoryEntry;
};

// The report's pages one below the other, each after an unconditional page break keyed
// "page-break:" + the page's key (none before the first): the scan summary in front (or, without
// one, the visit summary when anything follows), then the exam pages of the report's exam
// (understanding your balance, the meridian balance graph, the screening notes, the additional
// graphs, the meridian function), the care pages (each treatment plan's page and its dietary
// page, newest plan first unless "reports_order" is "oldest", then the visit notes) and the care
// plan summary at the end. The same tree is shown on the preview's sheet and exported to PDF.
class ReportCanvas {
public:
  static inline const QString frameId = QStringLiteral("reports-popover-pdf");

  struct Page {
    QString key;
    pdf::NodePtr node;
  };

  // The first of baseline, yin/yang, horary bar and five-elements bar whose switch is on.
  static std::optional<ReportBarGraphType> mainBarGraphType(const ReportPreset& reportTemplate);
  // "reports_order" is not "oldest" (newest first when it is missing).
  static bool _newestFirst(const TenantPreferences& preferences);
  static bool _examSectionHasPages(const ReportPreset& reportTemplate, const OfficeVisitItem& exam,
                                   const TenantPreferences& preferences);
  // Whether a treatment plan of the section has a plan or dietary page, or the notes page prints.
  static bool _sectionHasCareContent(const ReportPreset& reportTemplate, const std::vector<OfficeVisitItem>& items);
  // Whether the template makes at least one page for the records; builds no page and no analysis.
  static bool hasContent(const ReportPreset& reportTemplate, const std::map<QString, OfficeVisitItem>& records,
                         const TenantPreferences& preferences);

  // The records of the report, by uuid, as the sections take them.
  static std::vector<OfficeVisitItem> records(const std::map<QString, OfficeVisitItem>& selected);
  // The analyses whose pictures the pages print (the report's exam), for the picture loader.
  static std::vector<std::shared_ptr<const Treatment>> analysesToPicture(const ReportCanvasInputs& inputs,
                                                                         ReportGraphData& graphData);

  static std::vector<Page> pages(const ReportCanvasInputs& inputs, std::shared_ptr<ReportGraphData> graphData,
                                 const ReportPictures& pictures, const CarePictures& carePictures = {});
  // The pages with their page breaks, in one column.
  static pdf::NodePtr build(const ReportCanvasInputs& inputs, std::shared_ptr<ReportGraphData> graphData,
                            const ReportPictures& pictures, const CarePictures& carePictures = {});
  // The same once every picture it prints has been loaded (the photos and point pictures too).
  static QCoro::Task<pdf::NodePtr> buildLoaded(ReportCanvasInputs inputs, std::shared_ptr<ReportGraphData> graphData,
                                               providers::SpineLoader spineLoader,
                                               CareLoaders careLoaders = defaultCareLoaders());

  // Registers the canvas as the export frame "reports-popover-pdf" of `delegate` while `owner`
  // lives; each export builds it from the inputs `current` gives then.
  struct Source {
    ReportCanvasInputs inputs;
    std::shared_ptr<ReportGraphData> graphData;
    providers::SpineLoader spineLoader;
    CareLoaders careLoaders = defaultCareLoaders();
  };
  static void registerFrame(providers::ExportDelegate& delegate, const QObject* owner, std::function<Source()> current);
};

}  // namespace vx::views::reports
