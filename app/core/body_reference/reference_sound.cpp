/*
 * Converts a recording to and from JSON through a private struct whose fields may be absent.
 */
#include "core/body_reference/reference_sound.h"

namespace vx {
namespace {

struct ReferenceSoundJson {
  std::optional<QByteArray> data;
  std::optional<QString> name;

  static auto fields() {
    using data::field;
    using R = ReferenceSoundJson;
    return std::make_tuple(field<R>("data", &R::data), field<R>("name", &R::name));
  }
};

}  // namespace

ReferenceSound ReferenceSound::fromJson(const Json& json) {
  auto read = data::readFields<ReferenceSoundJson>(json);
  // A missing name becomes empty text, while missing data stays unset, which playSound checks for.
  return ReferenceSound{std::move(read.data), read.name.value_or(QString())};
}

Json ReferenceSound::toJson() const { return data::writeFields(ReferenceSoundJson{data, name}); }

}  // namespace vx
