#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "utils/subscription.h"
#include "utils/after_frame.h"
#include "exam_flow/exam_ui.h"
#include "views/shared/context/screen_context.h"

class QAbstractButton;
class QStackedLayout;

namespace vx::views {
class AppText;
class NewEamInfoContainer;
class NewExamReferenceImage;
}  // namespace vx::views

namespace vx::exam {

class NewExamFlow;
class NewExamMeasurementBottomBar;
class NewExamVolumeSliders;

// The exam screen (route "new-exam", query parameter examId for a saved exam to re-measure). It
// shows what the exam flow decides: a loading or error view, a missing setting's text, the probe
// picker in place of the whole body, or the measuring page: the back arrow, "GRAPH", the caption
// of the point being measured and the mode buttons; the reference image beside the info bar;
// the bottom bar with the form; the volume sliders.
class NewExamScreen : public QWidget {
  Q_OBJECT
public:
  NewExamScreen(const views::ScreenContext& context, ExamUi ui, std::optional<QString> examId,
                QWidget* parent = nullptr);
  ~NewExamScreen() override;

  NewExamFlow& flow() const { return *flow_; }
  NewExamMeasurementBottomBar* bottomBar() const;
  NewExamVolumeSliders* volumeSliders() const;
  // The caption of the point being measured as shown (empty while none).
  QString caption() const;
  QAbstractButton* modeButton(providers::ExamMode mode) const;
  // The alignment handed to the reference image.
  Qt::Alignment imageAlignment() const { return imageAlignment_; }

  // The places other views fill: the embedded probe picker, the reference image and the info
  // bar (status, digits and dial, live views).
  QWidget* pickerSlot() const { return pickerSlot_; }
  QWidget* referenceImageSlot() const { return imageSlot_.data(); }
  QWidget* infoContainerSlot() const { return infoSlot_.data(); }

private:
  void showBody();
  void buildMeasuringPage();
  QWidget* buildTopRow(QWidget* parent);
  void render();

  views::ScreenContext context_;
  ExamUi ui_;
  NewExamFlow* flow_;
  SubscriptionPtr state_;
  SubscriptionPtr patient_;
  FrameRequest frame_;

  QStackedLayout* stack_ = nullptr;
  QWidget* status_ = nullptr;
  QWidget* pickerSlot_ = nullptr;
  QPointer<QWidget> embeddedPicker_;
  QPointer<QWidget> measuring_;
  QPointer<NewExamMeasurementBottomBar> bar_;
  QPointer<NewExamVolumeSliders> sliders_;
  QPointer<QWidget> imageSlot_;
  QPointer<QWidget> infoSlot_;
  QPointer<views::NewExamReferenceImage> image_;
  QPointer<views::NewEamInfoContainer> info_;
  views::AppText* caption_ = nullptr;
  std::array<QAbstractButton*, 3> modeButtons_{};
  Qt::Alignment imageAlignment_ = Qt::AlignRight | Qt::AlignVCenter;
  const void* shownBar_ = nullptr;
  const void* shownPicker_ = nullptr;
};

}  // namespace vx::exam
