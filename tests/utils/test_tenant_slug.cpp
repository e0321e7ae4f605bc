/*
 * Checks which texts pass as a tenant slug and which fail, such as those with separators, spaces,
 * line breaks or non-ASCII letters.
 */
#include <gtest/gtest.h>

#include "utils/tenant_slug.h"

TEST(TenantSlug, AcceptsSlugsAndRejectsWhatCouldLeaveAHeaderOrFolder) {
  for (const char* ok : {"demo", "Demo-Clinic_2", "a", "clinic.eu", "0abc"})
    EXPECT_TRUE(vx::isValidTenantSlug(QString::fromLatin1(ok))) << ok;
  // The accepted length ends at 64: one more letter makes the 65 characters rejected below.
  const QString sixtyFour(64, QLatin1Char('a'));
  EXPECT_TRUE(vx::isValidTenantSlug(sixtyFour));
  for (const QString& bad : {QString(), sixtyFour + QLatin1Char('a'), QStringLiteral(".."), QStringLiteral("-x"),
                             QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("a b"),
                             QStringLiteral("a\r\nX-Evil: 1"), QStringLiteral("caf\u00e9"), QStringLiteral("_x")})
    EXPECT_FALSE(vx::isValidTenantSlug(bad)) << bad.toStdString();
}
