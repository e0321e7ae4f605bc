#pragma once

#include <QString>

// The texts of the kit's form fields and of the form save wrapper, as the user reads them.
namespace vx::views::strings {

// Validators.
inline const QString requiredError = QStringLiteral("This field cannot be empty.");
inline const QString minLengthError = QStringLiteral("Value must have a length greater than or equal to ");
inline const QString maxLengthError = QStringLiteral("Value must have a length less than or equal to ");
inline const QString emailError = QStringLiteral("This field requires a valid email address.");
inline const QString invalidDateError = QStringLiteral("This field requires a valid date.");

// The date field.
inline const QString yearLabel = QStringLiteral("YYYY");
inline const QString monthLabel = QStringLiteral("MM");
inline const QString dayLabel = QStringLiteral("DD");
inline const QString pickDate = QStringLiteral("Pick date");
inline const QString pickerOk = QStringLiteral("OK");
inline const QString pickerCancel = QStringLiteral("CANCEL");
inline const QString previousPage = QStringLiteral("Previous");
inline const QString nextPage = QStringLiteral("Next");

// The switch.
inline const QString switchOff = QStringLiteral("Off");
inline const QString switchOn = QStringLiteral("On");

// The country and state pair.
inline const QString countryLabel = QStringLiteral("Country");
inline const QString stateLabel = QStringLiteral("State");
inline const QString openMenu = QStringLiteral("Show choices");

// Form saves.
inline const QString genericError = QStringLiteral("Error!");

}  // namespace vx::views::strings
