#pragma once

#include <QList>

#include "utils/formatters/date_formatter.h"
#include "views/shared/forms/app_form.h"

// Validators of form fields: each gives the error text of a value, or none when it is valid.
namespace vx::views::validators {

// None, an empty or blank text, and an empty list are missing: "This field cannot be empty.".
FieldValidator required();
// A text shorter than `length` (none counts as empty) fails.
FieldValidator minLength(int length);
// A text longer than `length` fails; none passes.
FieldValidator maxLength(int length);
// A text that is not an e-mail address fails; none and the empty text pass.
FieldValidator email();
// Runs the validators in order; the first error wins.
FieldValidator compose(QList<FieldValidator> validators);
// A date validator (minDate, maxDate) on a field holding a QDate, read as local midnight. None
// and an invalid date are left to the other validators.
FieldValidator date(CustomFormBuilderValidators::Validator validator);
// An invalid QDate (an impossible day typed into a date field) fails: "This field requires a
// valid date.".
FieldValidator validDate();

}  // namespace vx::views::validators
