/*
 * Builds filters as closures that hold their settings by value, so a filter can outlive the call
 * that made it. Each gets the value before the edit and the proposed one and returns the value to
 * keep. apply feeds the proposed value through the list, while the old value stays the same for
 * every filter.
 */
#include "views/shared/forms/edit_filters.h"

#include <algorithm>

namespace vx::views::editFilters {

EditFilter digitsOnly() {
  return [](const EditingValue&, const EditingValue& newValue) {
    EditingValue out;
    // These counts become the new offsets: for "a1b2" with the cursor at 3, only the "1" before it
    // is kept, so the cursor lands at 1.
    int keptBeforeStart = 0, keptBeforeEnd = 0;
    for (int i = 0; i < newValue.text.size(); ++i) {
      const QChar c = newValue.text.at(i);
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
      out.text += c;
      if (i < newValue.selectionStart) ++keptBeforeStart;
      if (i < newValue.selectionEnd) ++keptBeforeEnd;
    }
    out.selectionStart = newValue.selectionStart < 0 ? -1 : keptBeforeStart;
    out.selectionEnd = newValue.selectionEnd < 0 ? -1 : keptBeforeEnd;
    return out;
  };
}

EditFilter lengthLimit(int length) {
  return [length](const EditingValue& oldValue, const EditingValue& newValue) {
    if (length < 0 || newValue.text.size() <= length) return newValue;
    // Without this, typing into the middle of a full box would push out its last character: at
    // length 3, X typed after the a of "abc" would leave "aXb". When a selection is being
    // replaced, the new text is cut instead.
    if (oldValue.text.size() == length && oldValue.selectionStart == oldValue.selectionEnd) return oldValue;
    EditingValue out = newValue;
    out.text.truncate(length);
    if (out.selectionStart > length) out.selectionStart = length;
    if (out.selectionEnd > length) out.selectionEnd = length;
    return out;
  };
}

EditFilter pattern(const QRegularExpression& pattern) {
  return [pattern](const EditingValue&, const EditingValue& newValue) {
    const QRegularExpressionMatch m = pattern.match(newValue.text);
    if (m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == newValue.text.size()) return newValue;
    return EditingValue{QString(), 0, 0};
  };
}

EditFilter numericalRange(double min, double max) {
  const NumericalRangeFormatter formatter(min, max);
  return [formatter](const EditingValue& oldValue, const EditingValue& newValue) {
    return formatter.formatEditUpdate(oldValue, newValue);
  };
}

EditingValue apply(const QList<EditFilter>& filters, const EditingValue& oldValue, const EditingValue& newValue) {
  // Empty filters are skipped below, since calling an empty std::function throws.
  EditingValue value = newValue;
  for (const EditFilter& f : filters)
    if (f) value = f(oldValue, value);
  return value;
}

}  // namespace vx::views::editFilters
