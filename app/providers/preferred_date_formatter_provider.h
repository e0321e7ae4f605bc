#pragma once

#include <QString>
#include <optional>

#include "state/state.h"

namespace vx::providers {

// The tenant's date order as a pattern ("yyyy-MM-dd", "yyyy-dd-MM", "MM-dd-yyyy", "dd-MM-yyyy"),
// which the date formatter compares in upper case; "YYYY-MM-DD" until the tenant settings are
// synchronised, then the synchronised or chosen pattern for the rest of the run (a new login keeps
// it).
class PreferredDateFormatter : public state::Notifier<QString> {
public:
  QString build(state::Ref) { return QStringLiteral("YYYY-MM-DD"); }
  void set(QString pattern) { setState(std::move(pattern)); }
  // Takes the value of the tenant setting "date_format": the value, or "yyyy-MM-dd" when it has
  // none.
  void setFromPreference(std::optional<QString> dateFormat) {
    set(std::move(dateFormat).value_or(QStringLiteral("yyyy-MM-dd")));
  }
};

inline const auto preferredDateFormatterProvider =
    state::valueProvider<PreferredDateFormatter>("preferredDateFormatterProvider", state::Lifetime::kept);

}  // namespace vx::providers
