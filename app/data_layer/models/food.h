#pragma once

#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/food_category.h"

namespace vx::reference {

// One food of the dietary advice (resource "food", shared by all clinics, read only).
class Food : public data::JsonApiRecord<Food> {
public:
  Food();

  std::optional<QString> name;
  std::optional<FoodCategory> category;  // relation "category"

  static auto fields() {
    using data::field;
    return std::tuple_cat(data::baseFields<Food>(),
                          std::make_tuple(field<Food>("name", &Food::name), field<Food>("category", &Food::category)));
  }

  bool operator==(const Food&) const = default;
};

}  // namespace vx::reference
