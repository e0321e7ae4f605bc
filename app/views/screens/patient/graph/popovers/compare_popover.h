#pragma once

// The compare pop-over over the graphing screen (route "popover/graphing-tools/compare"): the
// current patient's exams as a list to tick, and the ticked exams one under the other in one
// graph type, printed or e-mailed as one PDF. A tap on a compared graph opens that exam in that
// graph type on the graphing screen.

#include <QAbstractScrollArea>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "painting/graph/graph_types.h"
#include "providers/extensions/export_delegate.h"
#include "providers/extensions/shared_list.h"
#include "state/provider_watcher.h"
#include "print/print_node.h"
#include "utils/subscription.h"
#include "views/shared/context/screen_context.h"
#include "views/shell/header/shell_drawer.h"

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace vx::views {
class AppButton;
class AppForm;
class StateSlot;
}  // namespace vx::views

namespace vx::views::popovers {

// What the pop-over shows of one loaded exam list; made afresh whenever the list, the newest
// exam, the tenant settings or the EAM flag load again.
struct CompareListState {
  // Listens to the exam analysis family's members of the analyses while a state (or a copy of
  // it) lives, and lets them go after.
  struct AnalysisMembers {
    std::vector<SubscriptionPtr> watches;
    ~AnalysisMembers();
  };

  // One analysis per listed exam, in list order (empty until the frame after the state is made).
  std::vector<std::shared_ptr<const GraphDataBuilder>> analyses;
  std::shared_ptr<const AnalysisMembers> analysisMembers;
  QStringList selectedIds;
  bool comparing = false;
  QString graphType = QStringLiteral("Baseline");
  graph::OrbGraphMode orbMode = graph::OrbGraphMode::summary;
  graph::HoraryGraphMode horaryMode = graph::HoraryGraphMode::bar;
  graph::FiveElementGraphMode fiveElementMode = graph::FiveElementGraphMode::fiveElements;
  bool modesInitialised = false;
  bool routeSelectionApplied = false;
};

// A list of rows of one height of which only those in view (and one either side) exist: a row is
// made when it scrolls into view and dropped when it leaves it.
class CompareExamList : public QAbstractScrollArea {
  Q_OBJECT
public:
  using MakeRow = std::function<QWidget*(int index, QWidget* parent)>;
  CompareExamList(MakeRow makeRow, QWidget* parent = nullptr);

  // Drops every row and shows `count` rows.
  void setCount(int count);
  int count() const { return count_; }
  int rowHeight() const { return rowHeight_; }
  // The row of `index` while it exists.
  QWidget* rowAt(int index) const;
  const std::map<int, QWidget*>& liveRows() const { return rows_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;

private:
  void placeRows();

  MakeRow makeRow_;
  int count_ = 0;
  int rowHeight_ = 0;
  std::map<int, QWidget*> rows_;
};

class ComparePopover : public ShellDrawer {
  Q_OBJECT
public:
  static constexpr int topOffset = 60;
  static constexpr int checkColumnWidth = 50;
  static constexpr int infoColumnWidth = 200;
  static constexpr int tickAttempts = 10;
  static constexpr std::chrono::milliseconds tickRetry{100};
  static constexpr int spineHeightOnScreen = 520;
  static constexpr int spineHeightInExport = 620;

  ComparePopover(ScreenContext context, QStringList examIds, QWidget* parent = nullptr);
  ~ComparePopover() override;

  // The panel: comparePopoverWidth wide at the right edge, from 60 below the top to the bottom.
  static QRect placement(QSize window);
  // Baseline, Yin/Yang, Horary in bar mode and Five Elements in by-element mode.
  static bool isBarType(const QString& graphType, graph::HoraryGraphMode horary,
                        graph::FiveElementGraphMode fiveElement);
  // The graphWidget key of a graph type in its modes; none for the musculoskeletal graph and for
  // names that have no graph.
  static std::optional<QString> graphKey(const QString& graphType, const CompareListState& state);
  // "<patient> - <date> - <method> Points".
  static QString caption(const Exam& exam);
  // The first member named `name`; none for no name or an unknown one.
  template <class E>
  static std::optional<E> _enumByName(const std::optional<QString>& name) {
    return name ? graph::enumFromName<E>(*name) : std::nullopt;
  }

  const CompareListState* listState() const { return state_.get(); }
  // The listed exams (newest first).
  const providers::SharedList<Exam>& exams() const { return exams_; }
  AppForm* form() const { return form_; }
  bool exportBusy() const { return exportBusy_; }
  std::shared_ptr<const providers::ExportDelegate> exportDelegate() const { return delegate_; }
  CompareExamList* examList() const { return list_; }

  // The selection: the id removed when present, else appended. From a row the row's check box
  // then shows the new value.
  void toggleSelected(const QString& examId, bool fromRow);
  // "COMPARE": between the list and the comparison.
  void switchComparing();
  void chooseGraphType(const QString& graphType);
  void chooseOrbMode(graph::OrbGraphMode mode);
  void chooseHoraryMode(graph::HoraryGraphMode mode);
  void chooseFiveElementMode(graph::FiveElementGraphMode mode);
  // A tap on a compared graph.
  void openExam(const QString& examId);
  void closePopover();
  void print();
  void email();

private:
  struct Inputs {
    std::shared_ptr<const Patient> patient;
    std::shared_ptr<const Exam> newest;
    providers::SharedList<Exam> exams;
    std::shared_ptr<const TenantPreferences> preferences;
    bool eamFlag = false;
    bool operator==(const Inputs&) const = default;
  };
  struct ExportBlock {
    std::shared_ptr<const Exam> exam;
    std::shared_ptr<const GraphDataBuilder> analysis;
  };
  struct ExportRequest {
    ScreenContext context;
    std::vector<ExportBlock> blocks;
    CompareListState state;
    std::shared_ptr<const Patient> patient;
  };

  void rebuild();
  QWidget* makeBody();
  void initialiseModes();
  void runOpening(int generation);
  void applyInitialSelection();
  void tick(QString examId, int attempt, int generation);
  void render();
  void renderFooter();
  void renderRows();
  QWidget* examItem(int index, QWidget* parent);
  QWidget* comparingExamsView(QWidget* parent);
  QWidget* compareCanvas(bool isExportPart, QWidget* parent);
  QWidget* graphsWidget(const std::shared_ptr<const Exam>& exam,
                        const std::shared_ptr<const GraphDataBuilder>& graphDataBuilder, bool isExportPart,
                        QWidget* parent);
  std::vector<ExportBlock> comparedBlocks() const;
  void storeMode(const QString& setting, const QString& member);
  void setExportBusy(bool busy);
  void startExport(bool print);

  static QCoro::Task<pdf::NodePtr> buildExport(ExportRequest request);
  static QCoro::Task<> runExport(QPointer<ComparePopover> self, bool print);

  ScreenContext context_;
  QStringList examIds_;
  std::shared_ptr<providers::ExportDelegate> delegate_;
  bool exportBusy_ = false;
  bool closing_ = false;
  Inputs inputs_;
  providers::SharedList<Exam> exams_;
  std::unique_ptr<CompareListState> state_;
  int generation_ = 0;
  AppForm* form_ = nullptr;
  StateSlot* chain_ = nullptr;
  QWidget* body_ = nullptr;
  QHBoxLayout* headerRow_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* content_ = nullptr;
  QHBoxLayout* footerRow_ = nullptr;
  QWidget* footer_ = nullptr;
  CompareExamList* list_ = nullptr;
  AppButton* emailButton_ = nullptr;
  AppButton* printButton_ = nullptr;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views::popovers
