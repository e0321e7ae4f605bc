/*
 * Sets up the food record under the "api/landlord" namespace instead of the default one, and links
 * it to its category through "category_uuid", the same key the category uses for its list of
 * foods.
 */
#include "data_layer/models/food.h"

namespace vx::reference {

Food::Food()
    : JsonApiRecord(QStringLiteral("food"),
                    {{QStringLiteral("category"), data::Relation{QStringLiteral("food-categories"),
                                                                 data::RelationKind::belongsTo,
                                                                 QStringLiteral("category_uuid"),
                                                                 {}}}},
                    data::inNamespace(QStringLiteral("api/landlord"))) {}

}  // namespace vx::reference
