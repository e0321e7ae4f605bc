#pragma once

// The begin-treatment screen (route "begin-treatment"): today's plan of the open patient walked
// through one point at a time, in the plan's sorted order. The current point shows on the body
// reference picture with its marker and its reference texts beside the list of all points; the
// bottom row steps through the points, switches the picture between photo and anatomy or flips
// it, opens the plan and the treatment note, and ends the treatment at the office visit.

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/treatment_plan.h"
#include "data_layer/models/treatment_plan_point.h"
#include "providers/data/body_reference_provider_data.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

class QHBoxLayout;
class QVBoxLayout;

namespace vx::views {

class AppText;
class StateSlot;

namespace body_reference {
class BodyReferenceImageCanvas;
}

// One button of the bottom row: a picture (a painted icon, an asset image or an SVG asset) over
// its label, borderless, under the hand cursor.
class TreatmentActionButton : public QAbstractButton {
  Q_OBJECT
public:
  enum class Icon { skipPrevious, skipNext };
  struct Picture {
    std::optional<Icon> icon{};
    QString image{};  // "assets/images/..."
    QString svg{};  // "assets/svg/..."
  };
  static constexpr int iconSide = 35;
  static constexpr int pictureWidth = 20;

  TreatmentActionButton(const QString& label, Picture picture, std::function<void()> action, QWidget* parent = nullptr);
  const Picture& picture() const { return picture_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Picture picture_;
  QImage drawn_;
};

class BeginTreatmentScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int widthInset = 550;
  static constexpr int heightInset = 300;

  explicit BeginTreatmentScreen(ScreenContext context, QWidget* parent = nullptr);
  ~BeginTreatmentScreen() override;

  // The side of the picture in a window of that size: the smaller of its width less 550 and its
  // height less 300.
  static double canvasSize(QSize window);

  int currentIndex() const { return index_; }
  // The plan's points in the order shown.
  const QList<TreatmentPlanPoint>& points() const { return points_; }
  // A row's tap, NEXT and PREVIOUS.
  void tapRow(int index);
  void next();
  void previous();
  // The × button, "Tx Complete" and "GO TO OFFICE VISIT".
  void leave();

  // `icon`: one action button of the bottom row.
  TreatmentActionButton* icon(const QString& label, std::function<void()> action,
                              TreatmentActionButton::Picture picture);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  QWidget* buildTreatmentView();
  void render();
  void renderRows();
  void renderImage(double side);
  void renderInformation();
  void renderActions();
  void firstSelection();
  void select(int index);
  double size() const;

  static QCoro::Task<> runSelect(QPointer<BeginTreatmentScreen> self, quint64 sequence, QString point, double side,
                                 bool auricular, bool extra);

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  StateSlot* chain_ = nullptr;
  int index_ = 0;
  quint64 selection_ = 0;
  bool flagged_ = false;
  bool selectedOnce_ = false;
  std::shared_ptr<const TreatmentPlan> plan_;
  QList<TreatmentPlanPoint> points_;
  providers::BodyReferenceState reference_;
  std::optional<QString> imagePreference_;

  QPointer<QWidget> view_;
  AppText* date_ = nullptr;
  AppText* count_ = nullptr;
  QWidget* listColumn_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QWidget* imageBox_ = nullptr;
  body_reference::BodyReferenceImageCanvas* canvas_ = nullptr;
  QWidget* information_ = nullptr;
  QVBoxLayout* informationColumn_ = nullptr;
  QHBoxLayout* actions_ = nullptr;
  const void* rowsOf_ = nullptr;
  int rowsAt_ = -1;
  const void* informationOf_ = nullptr;
  bool informationShown_ = false;
  QString actionsKey_;
};

}  // namespace vx::views
