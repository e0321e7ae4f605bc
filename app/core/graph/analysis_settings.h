#pragma once

#include <QString>

namespace vx {

// The tenant settings an analysis is populated with.
struct AnalysisInputs {
  QString calcType;
  bool eamFlag = false;
  int normalRangeValue = 0;
  int splitValue = 0;
  QString treatmentPhilosophy;
  bool operator==(const AnalysisInputs&) const = default;
};

// The settings of an analysis's protocol derivation.
struct DerivationSettings {
  double measurementScale = 0;
  QString treatmentOrder;
  bool operator==(const DerivationSettings&) const = default;
};

}  // namespace vx
