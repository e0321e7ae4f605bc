#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/body_reference/reference_fields.h"

namespace vx {

// One picture of the reference image database: its encoded bytes, name and file type, and the
// pixel size of its first frame once ImageSelector::getReferenceImage has decoded it. The JSON
// form (also the form of a row of the "Images" table) holds "image", "name" and "extension";
// the size is not part of it.
struct ReferenceImage {
  std::optional<QByteArray> image;
  QString name;
  QString extension;
  std::optional<double> width;
  std::optional<double> height;

  bool operator==(const ReferenceImage&) const = default;

  static ReferenceImage fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace vx
