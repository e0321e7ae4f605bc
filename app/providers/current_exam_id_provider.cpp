/*
 * Keeps the exam id in the crash-report context in step with the state.
 */
#include "providers/current_exam_id_provider.h"

#include "utils/app_state_globals.h"

namespace vx::providers {

void CurrentExamId::set(std::optional<QString> examId) {
  setState(examId);
  appCrashReportData().setExamId(examId);
}

}  // namespace vx::providers
