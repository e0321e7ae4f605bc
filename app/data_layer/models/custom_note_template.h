#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"

namespace vx {

// A note template written by the clinic (resource "custom-note-templates"), of one template type
// ("patient" for the visit notes). The text is the JSON text of a rich-text document.
class CustomNoteTemplate : public data::JsonApiRecord<CustomNoteTemplate> {
public:
  CustomNoteTemplate();

  std::optional<QString> templateType;
  std::optional<QString> name;
  std::optional<bool> isHtml = true;  // every template the application writes is HTML
  std::optional<QString> templateText;

  static auto fields() {
    using data::field;
    using T = CustomNoteTemplate;
    return std::tuple_cat(
        data::baseFields<T>(),
        std::make_tuple(field<T>("template_type", &T::templateType), field<T>("name", &T::name),
                        field<T>("is_html", &T::isHtml), field<T>("template_text", &T::templateText)));
  }

  bool operator==(const CustomNoteTemplate&) const = default;

  // The first page of up to 100 templates matching the filters ("template_type").
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<CustomNoteTemplate>> fetchMany(Json filters) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(std::move(filters));
  }

private:
  QCoro::Task<data::SearchResult<CustomNoteTemplate>> fetchManyRequest(Json filters);
};

}  // namespace vx
