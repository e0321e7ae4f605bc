#pragma once

#include <QString>

#include "state/state.h"

namespace vx::providers {

// The text typed into the patient search, initially empty.
class PatientSearchQuery : public state::Notifier<QString> {
public:
  QString build(state::Ref) { return {}; }
  // Publishes the text, then goes back to page 1.
  void set(QString text);
};

inline const auto patientSearchQueryProvider =
    state::valueProvider<PatientSearchQuery>("patientSearchQueryProvider", state::Lifetime::released);

}  // namespace vx::providers
