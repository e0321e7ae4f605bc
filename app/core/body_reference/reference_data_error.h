#pragma once

#include <QString>
#include <stdexcept>

namespace vx {

// A picture or recording that the reference databases do not hold, or cannot be decoded.
class ReferenceDataError : public std::runtime_error {
public:
  explicit ReferenceDataError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace vx
