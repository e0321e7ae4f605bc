/*
 * Walks the operations once, appending each insert to one string. A malformed operation throws at
 * once, so no partial text is returned. An insert of "Hi" followed by an image object gives three
 * characters: H, i and U+FFFC.
 */
#include "views/shared/search/delta_text.h"

#include <stdexcept>

namespace vx::views {

QString deltaPlainText(const Json& delta) {
  if (!delta.is_array()) throw std::invalid_argument("a delta document is a list of operations");
  QString text;
  for (const Json& op : delta) {
    if (!op.is_object()) throw std::invalid_argument("a delta operation is a map");
    const auto insert = op.find("insert");
    if (insert == op.end()) continue;  // retain and delete carry no text
    if (insert->is_string()) text += QString::fromStdString(insert->get<std::string>());
    else if (insert->is_object()) text += QChar(0xFFFC);
    else throw std::invalid_argument("an insert is a text or an embed");
  }
  return text;
}

}  // namespace vx::views
