#pragma once

#include <QString>

#include "utils/json.h"

namespace vx::views {

// The plain text of a rich-text delta document (a list of operations): the text inserts joined in
// order; an embed (an insert that is an object, such as an image) counts as one U+FFFC. Throws
// std::invalid_argument when `delta` is not a list of operations.
QString deltaPlainText(const Json& delta);

}  // namespace vx::views
