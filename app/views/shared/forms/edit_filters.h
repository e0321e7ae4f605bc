#pragma once

#include <QList>
#include <QRegularExpression>
#include <functional>

#include "utils/formatters/number_helpers.h"

// Edit filters of text fields: each takes the box's value before an edit and the value the edit
// would leave, and gives the value to keep. A field runs its filters in order on every edit, each
// on the result of the one before.
namespace vx::views {

using EditingValue = NumericalRangeFormatter::EditingValue;
using EditFilter = std::function<EditingValue(const EditingValue& oldValue, const EditingValue& newValue)>;

namespace editFilters {

// Keeps the digits 0-9 and drops every other character; the selection moves with the text.
EditFilter digitsOnly();
// At most `length` characters: a longer text is cut there, except that a box already full with
// a plain cursor keeps its text.
EditFilter lengthLimit(int length);
// Keeps the new text when the whole of it matches `pattern`; any other text empties the box.
EditFilter pattern(const QRegularExpression& pattern);
// NumericalRangeFormatter on a digits-only text: above `max` the edit is refused.
EditFilter numericalRange(double min, double max);

// `filters` in order.
EditingValue apply(const QList<EditFilter>& filters, const EditingValue& oldValue, const EditingValue& newValue);

}  // namespace editFilters
}  // namespace vx::views
