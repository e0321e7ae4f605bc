/*
 * Sets up the category record and its list of foods, the other end of the "category" relation.
 */
#include "data_layer/models/food_category.h"

namespace vx::reference {

FoodCategory::FoodCategory()
    : JsonApiRecord(
          QStringLiteral("food-categories"),
          {{QStringLiteral("food"),
            data::Relation{QStringLiteral("food"), data::RelationKind::hasMany, QStringLiteral("category_uuid"), {}}}},
          data::inNamespace(QStringLiteral("api/landlord"))) {}

// Comparing the lists needs the full Food type, which the class body only forward-declares.
bool FoodCategory::operator==(const FoodCategory&) const = default;

}  // namespace vx::reference
