#pragma once

// Office-visit records and the report inputs the report page tests are built from.

#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "data_layer/models/office_visit.h"
#include "providers/ui_ports.h"
#include "print/print_node.h"
#include "views/screens/reports/pages/report_page_context.h"
#include "views/screens/reports/report_canvas.h"

namespace vx::test::reports {

// The attributes of an exam as a graph record carries them (channel order, left then right).
Json examAttributes(const std::array<int, 12>& left, const std::array<int, 12>& right, const QString& method = "source",
                    bool screening = false);
// A measured follow-up exam with imbalance, and the one before it.
Json imbalancedExam();
Json earlierExam();

// A "graph" record created at `time` (ISO text) holding `exam`, and the exam before it when given.
OfficeVisitItem graphItem(const QString& uuid, const QString& time, std::optional<Json> exam,
                          std::optional<Json> previous = std::nullopt);
// A record of another type.
OfficeVisitItem item(const QString& uuid, const QString& time, const QString& type = "note");

// Every built-in tenant setting at its default.
TenantPreferences tenantDefaults();
std::shared_ptr<const Patient> patient();
// The clinic's texts for every channel and sign.
QList<reference::MeridianInformation> meridianTexts();
// A template with the given switches on.
ReportPreset templateWith(const std::vector<std::optional<bool> ReportPreset::*>& switches);
// Every exam switch on.
ReportPreset everyExamSwitch();

// The canvas inputs of one selected record.
views::reports::ReportCanvasInputs inputsOf(const ReportPreset& reportTemplate, std::vector<OfficeVisitItem> records);
// A page context of the inputs with a fresh graph data.
views::reports::ReportPageContext contextOf(const views::reports::ReportCanvasInputs& inputs);

// The whole texts of the text nodes below `root`, in tree order.
QStringList textsOf(const pdf::NodePtr& root);

// Toasts that show nothing, for the PDF deliveries of the tests.
class SilentToasts final : public providers::Toasts {
public:
  void showTips(const QString&, int) override {}
  void showError(const QString&, int) override {}
  void hideCurrent() override {}
};

}  // namespace vx::test::reports
