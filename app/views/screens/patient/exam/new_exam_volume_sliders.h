#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

#include "exam_flow/exam_ui.h"
#include "exam_flow/exam_volume_control.h"
#include "views/shared/context/screen_context.h"

class QAbstractButton;

namespace vx::views {
class SliderTrack;
class StateSlot;
}  // namespace vx::views

namespace vx::exam {

class ExamIcon;

// The row of the two loudness sliders at the bottom of the exam screen: "PROBE" at the left and
// "VOICE" at the right, each a label, a track and a volume icon that mutes and unmutes. A value is
// applied when the thumb is let go. Neither the tracks nor the icons take the keyboard focus,
// which stays on the field being measured.
class NewExamVolumeSliders : public QWidget {
  Q_OBJECT
public:
  NewExamVolumeSliders(const views::ScreenContext& context, ExamUi ui, QWidget* parent = nullptr);

  ExamVolumeControl& control(ExamVolumeControl::Kind kind) { return *controls_[index(kind)]; }
  views::SliderTrack* track(ExamVolumeControl::Kind kind) const { return slots_[index(kind)].track; }
  QAbstractButton* iconButton(ExamVolumeControl::Kind kind) const { return slots_[index(kind)].icon; }
  // The text shown in place of a slider ("No preference probe_volume found"), empty otherwise.
  QString placeholderText(ExamVolumeControl::Kind kind) const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // One slider's place: the slider, or the settings' skeleton, error or missing setting.
  struct Slot {
    views::StateSlot* box = nullptr;
    QPointer<QWidget> message;
    views::SliderTrack* track = nullptr;
    QAbstractButton* icon = nullptr;
    ExamIcon* glyph = nullptr;
  };
  static int index(ExamVolumeControl::Kind kind) { return kind == ExamVolumeControl::Kind::probe ? 0 : 1; }
  void buildSlot(ExamVolumeControl::Kind kind);
  void show(ExamVolumeControl::Kind kind);
  void place();

  views::ScreenContext context_;
  std::array<ExamVolumeControl*, 2> controls_{};
  std::array<Slot, 2> slots_{};
};

}  // namespace vx::exam
