#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/body_reference/reference_fields.h"

namespace vx {

// One recording of the voice prompt database. The JSON form (also the form of a row of the
// "sound" table) holds "data" and "name".
struct ReferenceSound {
  std::optional<QByteArray> data;
  QString name;

  bool operator==(const ReferenceSound&) const = default;

  static ReferenceSound fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace vx
