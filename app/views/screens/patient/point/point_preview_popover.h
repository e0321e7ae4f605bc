#pragma once

// The preview of one point (route "popover/point-preview"): its picture on the patient's body
// (photo or anatomy, either side), its reference texts and, for some points, the energy-movement
// picture, with ADD TO TX to put it on today's treatment plan. It works on the body-reference
// selection, which it points at the previewed point once when it opens.

#include <QPointer>
#include <optional>

#include <qcoro/qcorotask.h>

#include "state/provider_watcher.h"
#include "views/router/route_table.h"
#include "views/shared/context/screen_context.h"
#include "views/shell/header/shell_drawer.h"

namespace vx::reference {
struct PointInformation;
}

namespace vx::views {
class StateSlot;
class AppButton;

class PointPreviewPopover : public ShellDrawer {
  Q_OBJECT
public:
  PointPreviewPopover(ScreenContext context, QueryParameters query, QWidget* parent = nullptr);

  static QRect placement(QSize window);
  // The canvas size the body-reference selection places the picture for in a window of that size.
  static double canvasSize(QSize window);
  // The title and text of one information section, then 10 of space; nothing for an empty text.
  static QList<QWidget*> pointInformationWidgetList(const QString& title, const std::optional<QString>& text,
                                                    QWidget* parent);

  const QString& point() const { return point_; }
  bool isAuricular() const { return auricular_; }
  bool isExtraPoint() const { return extra_; }
  bool adding() const { return adding_; }
  // The first selection of the point has started and not yet come to its end.
  bool selecting() const { return selecting_; }

  void addToTreatmentPlan();
  void closePopover();

private:
  void rebuild();
  void render();
  QWidget* buildContent(QWidget* parent);
  QWidget* informationBox(const reference::PointInformation* information, QWidget* parent);
  static QCoro::Task<> firstSelection(QPointer<PointPreviewPopover> self);
  static QCoro::Task<> runAdd(QPointer<PointPreviewPopover> self, QString patientId);
  void showSelectionFailure(const QString& reason);

  ScreenContext context_;
  QString point_;
  bool left_ = true;
  bool right_ = true;
  QString modality_;
  std::optional<QString> reason_;
  bool auricular_ = false;
  bool extra_ = false;
  bool adding_ = false;
  bool closing_ = false;
  bool selectionStarted_ = false;
  bool selecting_ = false;
  QString selectionFailure_;
  std::optional<QString> patientId_;
  StateSlot* slot_ = nullptr;
  QWidget* holder_ = nullptr;
  QWidget* content_ = nullptr;
  QPointer<class PointImageCanvas> canvas_;
  QString canvasKey_;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
