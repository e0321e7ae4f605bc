#include "core/body_reference/reference_image.h"

namespace vx {
namespace {

// The JSON side of the record: text fields may be absent there, the record keeps them as text.
struct ReferenceImageJson {
  std::optional<QByteArray> image;
  std::optional<QString> name;
  std::optional<QString> extension;

  static auto fields() {
    using data::field;
    using R = ReferenceImageJson;
    return std::make_tuple(field<R>("image", &R::image), field<R>("name", &R::name),
                           field<R>("extension", &R::extension));
  }
};

}  // namespace

ReferenceImage ReferenceImage::fromJson(const Json& json) {
  auto read = data::readFields<ReferenceImageJson>(json);
  return ReferenceImage{std::move(read.image), read.name.value_or(QString()), read.extension.value_or(QString()),
                        std::nullopt, std::nullopt};
}

Json ReferenceImage::toJson() const { return data::writeFields(ReferenceImageJson{image, name, extension}); }

}  // namespace vx
