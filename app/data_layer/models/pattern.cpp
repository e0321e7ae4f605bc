/*
 * Binds the record to the resource "patterns" under the api/landlord namespace.
 */
#include "data_layer/models/pattern.h"

namespace vx::reference {

Pattern::Pattern() : JsonApiRecord(QStringLiteral("patterns"), {}, data::inNamespace(QStringLiteral("api/landlord"))) {}

}  // namespace vx::reference
