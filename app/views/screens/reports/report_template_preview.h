#pragma once

// The preview beside the report template editor: the report the edited template makes for a
// synthetic patient's sample visit, in the same preview pane as the reports workspace, with
// "Sample content loaded for convenience." in place of the sort order. An edit reaches the pages
// once the template has rested for 500 ms (compared by its JSON text); meanwhile the pane dims
// the old pages.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "data_layer/models/attachment.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/report_preset.h"
#include "state/provider_watcher.h"
#include "utils/clock.h"
#include "print/print_node.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {
class StateSlot;
}

namespace vx::views::reports {

class ClinicLogoBytes;
class ReportPreviewPane;

class ReportTemplatePreview : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds settleDelay{500};

  ReportTemplatePreview(ScreenContext context, ReportPreset reportTemplate, std::optional<Attachment> cover,
                        bool expanded, std::function<void()> onToggleExpanded, QWidget* parent = nullptr);
  ~ReportTemplatePreview() override;

  // The editor's template as it is now (a new object at every edit).
  void setTemplate(const ReportPreset& reportTemplate);
  void setCover(std::optional<Attachment> cover);
  void setExpanded(bool expanded);

  const ReportPreset& appliedTemplate() const { return applied_; }
  bool isSettling() const { return debounced_ && *debounced_ != current_; }
  // How many times the pages were built.
  int pageBuilds() const { return pageBuilds_; }
  ReportPreviewPane* pane() const { return pane_; }

private:
  void rebuild();
  void follow();
  void restartDebounce();
  void render();
  static QCoro::Task<> buildPages(QPointer<ReportTemplatePreview> self, quint64 version);

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  std::map<QString, OfficeVisitItem> visits_;
  std::shared_ptr<const Patient> patient_;
  ReportPreset edited_;
  ReportPreset applied_;
  QString current_;
  QString appliedText_;
  std::optional<QString> debounced_;
  std::optional<Clock::TimerId> timer_;
  std::optional<Attachment> cover_;
  bool expanded_;
  std::function<void()> onToggleExpanded_;
  ClinicLogoBytes* logo_;
  StateSlot* slot_ = nullptr;
  ReportPreviewPane* pane_ = nullptr;
  // What the pages were built from; a change builds them again.
  struct PageInputs;
  std::unique_ptr<PageInputs> pageInputs_;
  quint64 pagesVersion_ = 0;
  quint64 builtVersion_ = 0;
  pdf::NodePtr pages_;
  pdf::NodePtr header_;
  int pageBuilds_ = 0;
};

}  // namespace vx::views::reports
