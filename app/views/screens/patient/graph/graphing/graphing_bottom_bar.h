#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/treatment_derivation/treatment_plan_points.h"
#include "state/provider_watcher.h"
#include "views/screens/patient/graph/graphing/suggested_points.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {
class AddToTreatmentPlanWrapper;
class InfoButton;
class StateSlot;
}  // namespace vx::views

namespace vx::views::graphing {

// One point of a channel row (its label, bold, centred), or an empty slot that neither shows
// nor does anything.
class PointSlot : public QAbstractButton {
  Q_OBJECT
public:
  explicit PointSlot(QWidget* parent = nullptr);
  void setPoint(TreatmentPointPtr point, int fontSize);
  const TreatmentPointPtr& point() const { return point_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TreatmentPointPtr point_;
};

// Twelve slots, one per column of the graph above, spread with equal space around them 10 in
// from each side, with 15 more between the two halves.
class SlotRow : public QWidget {
  Q_OBJECT
public:
  explicit SlotRow(const QString& name, QWidget* parent = nullptr);
  void setSlots(const ChannelSlots& points, int slotWidth, int fontSize);
  const std::vector<PointSlot*>& pointSlots() const { return slots_; }
  int slotWidth() const { return slotWidth_; }

signals:
  void pointTapped(const TreatmentPointPtr& point);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void place();

  std::vector<PointSlot*> slots_;
  int slotWidth_ = 46;
};

// The suggested points of the chosen treatment option under a bar graph ("Baseline", "Yin/Yang",
// "Energy Cycle" or "By Element"): each point under its channel's column, the group points, the
// reasons behind the info button, and the block that adds them all to today's treatment plan.
class GraphingBottomBar : public QWidget {
  Q_OBJECT
public:
  static constexpr int rowHeight = 45;
  static constexpr int blockHeight = 148;
  static inline const QString addAllKey = QStringLiteral("graphingBottomBar.addAll");

  GraphingBottomBar(const ScreenContext& context, std::shared_ptr<const Treatment> treatment, QString graphName,
                    QWidget* parent = nullptr);

  const QString& graphName() const { return graphName_; }
  const std::shared_ptr<const Treatment>& treatment() const { return treatment_; }
  // The info button's Markdown.
  const QString& infoText() const { return info_; }
  SlotRow* primaryRow() const { return primary_; }
  SlotRow* secondaryRow() const { return secondary_; }
  // The group row (hidden when the recommendation has no group points).
  QWidget* groupRow() const { return group_; }
  StateSlot* stateSlot() const { return slot_; }
  // Whether an add-all runs (taps meanwhile are ignored).
  bool adding() const { return adding_; }
  // Follows the window's size (the slot widths, the label size).
  void setWindowSize(QSize size);

  // What a tap on the add-all block does.
  void addAll(const QString& key);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* buildBar();
  void rebuild();
  void render();
  void openPreview(const TreatmentPointPtr& point);

  // Flies the points to the plan (when the page frame has a flight) and adds them: a toast says
  // how it went.
  static QCoro::Task<> runAddAll(QPointer<GraphingBottomBar> self, QString key);

  ScreenContext context_;
  std::shared_ptr<const Treatment> treatment_;
  QString graphName_;
  state::ProviderWatcher watcher_;
  StateSlot* slot_;
  QWidget* bar_ = nullptr;
  InfoButton* infoButton_ = nullptr;
  SlotRow* primary_ = nullptr;
  SlotRow* secondary_ = nullptr;
  QWidget* group_ = nullptr;
  AddToTreatmentPlanWrapper* addAll_ = nullptr;
  QString info_;
  QString option_;
  std::shared_ptr<const TreatmentPlanPoints> points_;
  std::optional<QString> patientId_;
  QSize windowSize_{1280, 720};
  bool adding_ = false;
};

// The bar's placeholder of the same shape: an empty left cell, two rows (the second with the
// load indicator when asked for), a blank, and the blue block with its caption only.
QWidget* loadingGraphingBottomBarWidget(bool showLoadIndicator = true, QWidget* parent = nullptr);

}  // namespace vx::views::graphing
