#pragma once

#include "state/state.h"
#include "exam_flow/exam_ui.h"

namespace vx::exam {

// The exam's voice prompts through the exam state's sound selection on the application's voice
// player.
class ExamVoicePrompts final : public VoicePrompts {
public:
  explicit ExamVoicePrompts(state::ProviderContainer& container) : container_(container) {}
  QCoro::Task<> play(QString pointOrPrompt, bool beginningExam = false) override;

private:
  state::ProviderContainer& container_;
};

}  // namespace vx::exam
