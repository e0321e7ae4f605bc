#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"

namespace vx::reference {

class Food;

// A category of foods (resource "food-categories", shared by all clinics, read only).
class FoodCategory : public data::JsonApiRecord<FoodCategory> {
public:
  FoodCategory();

  std::optional<QString> name;
  std::optional<QList<Food>> food;  // relation "food"

  static auto fields() {
    using data::field;
    using C = FoodCategory;
    return std::tuple_cat(data::baseFields<C>(),
                          std::make_tuple(field<C>("name", &C::name), field<C>("food", &C::food)));
  }

  // Defined where Food is complete.
  bool operator==(const FoodCategory&) const;
};

}  // namespace vx::reference

#include "data_layer/models/food.h"
