#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/platform_export.h"

namespace vx::platform {

// The per-machine store of small settings. It holds login tokens, so its file is readable and
// writable by the owner only.
class VX_PLATFORM_EXPORT KeyValueStore : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~KeyValueStore() override = default;
  virtual std::optional<QVariant> value(const QString& key) const = 0;
  // Each write returns whether it reached the store's file.
  virtual bool setValue(const QString& key, const QVariant& value) = 0;
  virtual bool remove(const QString& key) = 0;
  virtual QStringList keys() const = 0;
  bool contains(const QString& key) const { return value(key).has_value(); }
};

}  // namespace vx::platform
