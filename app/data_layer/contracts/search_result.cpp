#include "data_layer/contracts/search_result.h"

#include "data_layer/contracts/record_fields.h"

namespace vx::data {

auto PageMeta::fields() {
  using P = PageMeta;
  return std::make_tuple(requiredField<P>("currentPage", &P::currentPage), requiredField<P>("lastPage", &P::lastPage),
                         requiredField<P>("perPage", &P::perPage), requiredField<P>("from", &P::fromResource),
                         requiredField<P>("to", &P::toResource), requiredField<P>("total", &P::totalResources),
                         requiredField<P>("parameters", &P::queryParameters));
}

PageMeta PageMeta::fromJson(const Json& j) { return readFields<PageMeta>(j); }

Json PageMeta::toJson() const { return writeFields(*this); }

}  // namespace vx::data
