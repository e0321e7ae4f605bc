#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>
#include <stdexcept>

#include "platform/platform_export.h"

namespace vx::platform {

// The store cannot be used (its folder or file cannot be made, read or kept private).
class ProtectedStoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Small secrets of this machine's user that must never lie beside the data they protect (the key
// of the local databases). Each secret has a plain name ("database").
class VX_PLATFORM_EXPORT ProtectedStore : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~ProtectedStore() override = default;
  // The stored secret, or nullopt when none is stored. ProtectedStoreError when the store cannot
  // be read.
  virtual std::optional<QByteArray> read(const QString& name) const = 0;
  // Keeps `secret` under `name`. ProtectedStoreError when it cannot be kept.
  virtual void write(const QString& name, const QByteArray& secret) = 0;
};

}  // namespace vx::platform
