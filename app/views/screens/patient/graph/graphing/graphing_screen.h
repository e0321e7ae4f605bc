#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/graph/graph_data_builder.h"
#include "painting/graph/graph_types.h"
#include "state/async_value.h"
#include "state/provider_watcher.h"
#include "utils/after_frame.h"
#include "utils/subscription.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {
class ClockAnimation;
class StateSlot;
}  // namespace vx::views

namespace vx::views::graphing {

class GraphingTools;
class GraphTypeNavList;

// The place of the graph: the view of the open tab in its box (background and insets by the
// tab), the load indicator or an error in its place. A new exam's view slides in from the side it
// was stepped to (280 ms) while the old one leaves to the other side.
class GraphArea : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds slideDuration{280};

  explicit GraphArea(QWidget* parent = nullptr);

  // Shows `view` (a child of the area) as the box `identity`; `slide` 1 brings it in from the
  // left, -1 from the right, 0 at once. The view shown before is hidden, not deleted.
  void showView(QWidget* view, const QString& identity, bool barTab, bool noVerticalInset, int slide);
  // Shows a state view of the area's own (the load indicator, an error) under `key`.
  void showState(const QString& key, const std::function<QWidget*()>& build);
  // Shows the failure of the exam, as the screen's error view, and gives false; gives true
  // while the exam loads or is there (the screen then shows its graph or its load indicator).
  bool showExamState(const ScreenContext& context, const state::AsyncValue<std::shared_ptr<const Exam>>& exam);
  QWidget* shownView() const { return view_; }
  const QString& identity() const { return identity_; }
  bool sliding() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();

  StateSlot* states_;
  QPointer<QWidget> view_;
  QString identity_;
  bool barTab_ = false;
  bool noVerticalInset_ = false;
  QPixmap leaving_;
  int slide_ = 0;
  ClockAnimation* animation_;
};

// The transparent layer over the zoomed screen: a click anywhere ends the zoom.
class ZoomLayer : public QAbstractButton {
  Q_OBJECT
public:
  explicit ZoomLayer(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent*) override {}
};

// The graphing workspace: one exam of the current patient as one of eight graph tabs, stepped
// through with the arrow keys, a quick drag or the tools, with the header, the graph-type list,
// the treatment options and the suggested points under the bar graphs.
//
// The analysis and the eight views are built together after the frame in which the shown exam,
// the tenant's "measurement_scale", the EAM flag or a mode changed; choosing a tab only shows
// another of them.
class GraphingScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int leftColumnWidth = 160;
  static constexpr int rightMargin = 40;
  // A drag update moving further than this steps (once per drag).
  static constexpr double dragStep = 20;
  // The analysis holds the data of every graph.
  static constexpr GraphDataFlags analysisFlags{.includeBaseline = true,
                                                .includeByElement = true,
                                                .includeEnergyCycle = true,
                                                .includeHorary = true,
                                                .includeOrb = true,
                                                .includeYinYang = true};

  explicit GraphingScreen(const ScreenContext& context, QWidget* parent = nullptr);
  ~GraphingScreen() override;

  const std::shared_ptr<const GraphDataBuilder>& analysis() const { return analysis_; }
  // The exam of the analysis.
  const std::shared_ptr<const Exam>& analysedExam() const { return analysedExam_; }
  // How many times the views were built from an analysis (one new analysis each for another exam
  // or another input of the analysis; a mode change builds the views from the same analysis).
  int analysisBuilds() const { return analysisBuilds_; }
  graph::OrbGraphMode orbMode() const { return orbMode_; }
  graph::HoraryGraphMode horaryMode() const { return horaryMode_; }
  graph::FiveElementGraphMode fiveElementMode() const { return fiveElementMode_; }
  // The view of a tab, or nullptr before the analysis.
  QWidget* graphView(const QString& tab) const;
  GraphArea* graphArea() const { return graphArea_; }
  std::optional<bool> noExam() const { return noExam_; }

  // The graph-type list's choices.
  void chooseTab(const QString& tab);
  void chooseOrbMode(graph::OrbGraphMode mode);
  void chooseHoraryMode(graph::HoraryGraphMode mode);
  void chooseFiveElementMode(graph::FiveElementGraphMode mode);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // What the views are built from; a change of any part builds them again.
  struct AnalysisInputs {
    const void* exam = nullptr;
    std::optional<QString> scale;
    bool eam = false;
    graph::OrbGraphMode orb{};
    graph::HoraryGraphMode horary{};
    graph::FiveElementGraphMode five{};
    bool operator==(const AnalysisInputs&) const = default;
  };

  QWidget* buildMain();
  void rebuild();
  void render();
  void applyStoredModes(const TenantPreferences& preferences);
  void buildAnalysis();
  void showGraph();
  void showBottomBar(bool barTab);
  void showTreatmentOptions(bool barTab);
  void showGenderSwitch();
  bool isBarTab() const;
  QString barGraphName() const;
  void step(bool older);
  void storeMode(const QString& setting, const QString& member);
  void askForColumns(int index, bool showLoading);
  bool inGraphArea(QObject* object) const;
  // The exam shown: none while it loads or after it failed.
  std::shared_ptr<const Exam> shownExam() const;
  // The exam's failure, once it no longer loads.
  std::exception_ptr examFailure() const;

  // Waits for the first points of the analysis, then asks for the columns of graph type `index`.
  static QCoro::Task<> selectColumns(QPointer<GraphingScreen> self, state::ProviderContainer* container,
                                     std::shared_ptr<const Treatment> treatment, int index, bool showLoading);

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  FrameRequest analysisRequest_;
  FrameRequest noExamCheck_;

  StateSlot* screenSlot_;
  QWidget* main_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* divider_ = nullptr;
  QWidget* genderHost_ = nullptr;
  StateSlot* genderSlot_ = nullptr;
  GraphingTools* tools_ = nullptr;
  QWidget* leftColumn_ = nullptr;
  GraphTypeNavList* typeList_ = nullptr;
  StateSlot* optionsSlot_ = nullptr;
  GraphArea* graphArea_ = nullptr;
  StateSlot* barSlot_ = nullptr;
  QWidget* rightMargin_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* noExamView_ = nullptr;
  ZoomLayer* zoomLayer_ = nullptr;

  // The screen's own state: the analysis of the views shown, whose family member the screen
  // listens to while they show.
  std::shared_ptr<const GraphDataBuilder> analysis_;
  SubscriptionPtr analysisWatch_;
  std::shared_ptr<const Exam> analysedExam_;
  std::vector<std::pair<QString, QPointer<QWidget>>> views_;
  std::optional<AnalysisInputs> builtFrom_;
  int analysisBuilds_ = 0;
  graph::OrbGraphMode orbMode_ = graph::OrbGraphMode::summary;
  graph::HoraryGraphMode horaryMode_ = graph::HoraryGraphMode::bar;
  graph::FiveElementGraphMode fiveElementMode_ = graph::FiveElementGraphMode::fiveElements;
  bool modesApplied_ = false;
  std::optional<bool> noExam_;
  int genderTurns_ = 0;
  // The exam id whose views the graph area showed last (the slide runs when it changes).
  std::optional<QString> shownExamId_;

  // Read in the last pass.
  QString tab_;
  bool zoomed_ = false;
  state::AsyncValue<std::shared_ptr<const Exam>> exam_ = state::AsyncValue<std::shared_ptr<const Exam>>::loading();

  // The horizontal drag over the graph area.
  bool dragging_ = false;
  bool dragHandled_ = false;
  bool swallowRelease_ = false;
  QPointF lastDragPoint_;
  QPointer<QWidget> dragTarget_;
};

}  // namespace vx::views::graphing
