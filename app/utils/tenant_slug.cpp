/*
 * Checks a slug character by character, accepting ASCII letters and digits only, plus three marks.
 */
#include "utils/tenant_slug.h"

namespace vx {

bool isValidTenantSlug(const QString& slug) {
  if (slug.isEmpty() || slug.size() > 64) return false;
  for (qsizetype i = 0; i < slug.size(); ++i) {
    const char16_t c = slug[i].unicode();
    const bool alnum = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (alnum) continue;
    // Marks cannot lead: "a.b" passes, ".." fails.
    if (i > 0 && (c == u'.' || c == u'_' || c == u'-')) continue;
    return false;
  }
  return true;
}

}  // namespace vx
