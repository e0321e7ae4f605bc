#pragma once

#include <QStringList>

#include "data_layer/exceptions/custom_exception.h"

namespace vx::data {

// Misuse of a record or a query.
class ModelException : public CustomException {
public:
  using CustomException::CustomException;
};

class ModelIdentifierException : public ModelException {
public:
  ModelIdentifierException()
      : ModelException(QStringLiteral("identifier doesnt seem to be defined on this model."),
                       QStringLiteral("Model doesnt have a valid identifier: ")) {}
};

class ParamException : public ModelException {
public:
  explicit ParamException(QString message)
      : ModelException(std::move(message), QStringLiteral("Invalid parameter: ")) {}
  // "Invalid include parameters: {a, b}"
  static ParamException invalidInclude(const QStringList& names) {
    return ParamException(QStringLiteral("Invalid include parameters: {") + names.join(QStringLiteral(", ")) +
                          QLatin1Char('}'));
  }
};

// The tenant slug stored on this machine is not a valid slug, or a header value would carry a
// line break; nothing is sent. The offending value is not part of the text.
class TenantSlugException : public ModelException {
public:
  TenantSlugException()
      : ModelException(QStringLiteral("the stored tenant slug is not valid."), QStringLiteral("Invalid tenant: ")) {}
};

class HeaderValueException : public ModelException {
public:
  explicit HeaderValueException(const QString& header)
      : ModelException(QStringLiteral("the value of ") + header + QStringLiteral(" holds a line break."),
                       QStringLiteral("Invalid header: ")) {}
};

}  // namespace vx::data
