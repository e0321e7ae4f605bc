#include "views/shared/forms/validators.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include "views/shared/strings/form_strings.h"

namespace vx::views::validators {
namespace {

bool isList(const FieldValue& value) {
  return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

// The length a length rule counts: characters of a text, entries of a list, 0 for none.
qsizetype lengthOf(const FieldValue& value) {
  if (!value.isValid()) return 0;
  if (isList(value)) return value.toList().size();
  return value.toString().size();
}

}  // namespace

FieldValidator required() {
  return [](const FieldValue& value) -> std::optional<QString> {
    if (!value.isValid()) return strings::requiredError;
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) return strings::requiredError;
    if (isList(value) && value.toList().isEmpty()) return strings::requiredError;
    return std::nullopt;
  };
}

FieldValidator minLength(int length) {
  return [length](const FieldValue& value) -> std::optional<QString> {
    if (lengthOf(value) < length) return strings::minLengthError + QString::number(length) + QLatin1Char('.');
    return std::nullopt;
  };
}

FieldValidator maxLength(int length) {
  return [length](const FieldValue& value) -> std::optional<QString> {
    if (value.isValid() && lengthOf(value) > length)
      return strings::maxLengthError + QString::number(length) + QLatin1Char('.');
    return std::nullopt;
  };
}

FieldValidator email() {
  // A local part of the usual characters in dot-separated runs, "@", and a domain of labels that
  // neither start nor end with a hyphen, ending in a name of at least two letters.
  static const QRegularExpression pattern(
      QStringLiteral("^[\\p{L}\\p{N}!#$%&'*+/=?^_`{|}~-]+(\\.[\\p{L}\\p{N}!#$%&'*+/=?^_`{|}~-]+)*"
                     "@([\\p{L}\\p{N}]([\\p{L}\\p{N}-]*[\\p{L}\\p{N}])?\\.)+\\p{L}{2,}$"));
  return [](const FieldValue& value) -> std::optional<QString> {
    const QString text = value.isValid() ? value.toString().trimmed() : QString();
    if (text.isEmpty() || pattern.match(text).hasMatch()) return std::nullopt;
    return strings::emailError;
  };
}

FieldValidator compose(QList<FieldValidator> validators) {
  return [validators = std::move(validators)](const FieldValue& value) -> std::optional<QString> {
    for (const FieldValidator& v : validators)
      if (v)
        if (std::optional<QString> error = v(value)) return error;
    return std::nullopt;
  };
}

FieldValidator date(CustomFormBuilderValidators::Validator validator) {
  return [validator = std::move(validator)](const FieldValue& value) -> std::optional<QString> {
    if (value.typeId() != QMetaType::QDate) return std::nullopt;
    const QDate d = value.toDate();
    if (!d.isValid()) return std::nullopt;
    const date::local_days day{date::year{d.year()} / unsigned(d.month()) / unsigned(d.day())};
    return validator(Timestamp::local(LocalTimePoint(day)));
  };
}

FieldValidator validDate() {
  return [](const FieldValue& value) -> std::optional<QString> {
    if (value.typeId() == QMetaType::QDate && !value.toDate().isValid()) return strings::invalidDateError;
    return std::nullopt;
  };
}

}  // namespace vx::views::validators
