/*
 * Keeps the section word in the crash-report context in step with the state.
 */
#include "providers/current_section_provider.h"

namespace vx::providers {

void CurrentSection::set(QString word) {
  setState(word);
  appCrashReportData().setCurrentSection(word);
}

}  // namespace vx::providers
