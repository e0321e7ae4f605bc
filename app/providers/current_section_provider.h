#pragma once

#include <QString>

#include "state/state.h"
#include "utils/app_state_globals.h"

namespace vx::providers {

// The name of the open module as the header shows it: one of the words of vx::section, compared
// exactly ("Graphing " with its trailing blank is the exam screen). Each set also names it in the
// crash-report context.
class CurrentSection : public state::Notifier<QString> {
public:
  QString build(state::Ref) { return section::selectPatient; }
  // Replaces the state by `word` (the held word again is no change), then writes it into the
  // crash-report context.
  void set(QString word);
};

inline const auto currentSectionProvider =
    state::valueProvider<CurrentSection>("currentSectionProvider", state::Lifetime::kept);

}  // namespace vx::providers
