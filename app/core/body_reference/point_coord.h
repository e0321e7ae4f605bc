#pragma once

#include <QString>
#include <optional>

#include "core/body_reference/reference_fields.h"
#include "core/body_reference/reference_image.h"

namespace vx {

// Where a point lies on its chart picture, in picture pixels, with the zoom the viewer shows it
// at, and the chart itself. The fields carry the names of their JSON keys and of the columns of
// the "PointCoords" table; "image" holds the nested picture. Numbers are read as reals whatever
// their stored form; any other kind fails the read.
struct PointCoord {
  std::optional<QString> base_image_name;
  std::optional<QString> gender;
  std::optional<QString> point_name;
  std::optional<QString> point_type;
  std::optional<double> center_x;
  std::optional<double> center_y;
  std::optional<double> zoom_level;
  std::optional<double> target_width;
  std::optional<double> target_height;
  std::optional<ReferenceImage> image;

  static auto fields() {
    using data::field;
    using P = PointCoord;
    return std::make_tuple(field<P>("base_image_name", &P::base_image_name), field<P>("gender", &P::gender),
                           field<P>("point_name", &P::point_name), field<P>("point_type", &P::point_type),
                           field<P>("center_x", &P::center_x), field<P>("center_y", &P::center_y),
                           field<P>("zoom_level", &P::zoom_level), field<P>("target_width", &P::target_width),
                           field<P>("target_height", &P::target_height), field<P>("image", &P::image));
  }

  bool operator==(const PointCoord&) const = default;

  static PointCoord fromJson(const Json& json) { return data::readFields<PointCoord>(json); }
  Json toJson() const { return data::writeFields(*this); }
};

}  // namespace vx
