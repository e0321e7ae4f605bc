/*
 * Hands a prompt to the exam state's sound selection together with the application's voice player,
 * and finishes when that selection's task does.
 */
#include "exam_flow/exam_voice_prompts.h"

#include "providers/audio_player_provider.h"
#include "providers/new_exam_provider.h"

namespace vx::exam {

QCoro::Task<> ExamVoicePrompts::play(QString pointOrPrompt, bool beginningExam) {
  const auto player = container_.read(providers::audioPlayerProvider);
  auto playing =
      container_.notifier(providers::newExamProvider).selectSound(pointOrPrompt, player.get(), beginningExam);
  co_await std::move(playing);
}

}  // namespace vx::exam
