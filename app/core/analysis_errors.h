#pragma once

#include <QString>
#include <stdexcept>

namespace vx {

// Raised when an analysis input that must be there is not: a reading, the exam, the patient of a
// normalised exam, a coefficient group for the patient's gender.
class MissingValueError : public std::runtime_error {
public:
  explicit MissingValueError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Raised when a text that must hold a number does not (a tenant setting, an age text).
class NumberFormatError : public std::runtime_error {
public:
  explicit NumberFormatError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Raised when a treatment derivation meets an input it cannot work with (a channel name that is
// not one of the twelve, an analysis without its channel records or its exam).
class DerivationError : public std::runtime_error {
public:
  explicit DerivationError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

}  // namespace vx
