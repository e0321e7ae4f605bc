// Credentials in the per-machine store: written protected, read in the clear by every header
// builder; a value stored without protection reads as it is.

#include <gtest/gtest.h>

#include <functional>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/http_json_api.h"
#include "data_layer/models/office_visit.h"
#include "standin_fixture.h"
#include "utils/app_preference.h"

using vx::AppPreference;
namespace prefs = vx::prefs;

namespace {

class SecretProtection : public vx::test::StandinTest {};

TEST_F(SecretProtection, StoredProtectedTheHeaderBuildersSendTheTokensInTheClear) {
  ASSERT_TRUE(AppPreference::writeProtected(prefs::tenantToken, "tenant-token-1"));
  ASSERT_TRUE(AppPreference::writeProtected(prefs::userBearerToken, "user-token-1"));
  // The expected text is made by protecting the same token again, which works because this
  // protector gives the same output for the same input.
  EXPECT_EQ(store().values.value("preference_tenant_token_key").toString(), protector.protect("tenant-token-1"));
  // For the user token it is enough that the clear text appears nowhere in the stored value.
  EXPECT_FALSE(store().values.value("preference_user_bearer_token_key").toString().contains("user-token-1"));

  // Each builder reads the store on its own path, so all three are checked for turning the
  // protected text back into the token.
  const std::pair<const char*, std::function<vx::data::HttpHeaders()>> builders[] = {
      {"HttpApi", [] { return vx::data::HttpApi().buildHeaders(); }},
      {"HttpJsonApi", [] { return vx::data::HttpJsonApi().buildJsonApiHeaders(); }},
      {"OfficeVisit", [] { return vx::OfficeVisit().buildHeaders(); }},
  };
  for (const auto& [name, build] : builders) {
    const vx::data::HttpHeaders headers = build();
    EXPECT_EQ(vx::data::headerValue(headers, "X-Tenant-Token"), "tenant-token-1") << name;
    EXPECT_EQ(vx::data::headerValue(headers, "Authorization"), "Bearer user-token-1") << name;
  }

  // and the service accepts them
  standin->setPlainRoute("GET", "echo", [](const vx::standin::CapturedRequest&, const std::string&) {
    return vx::standin::RouteReply{200, vx::Json{{"ok", true}}};
  });
  EXPECT_EQ(run(vx::data::HttpApi().get("echo", "")).dump(), R"({"ok":true})");
}

TEST_F(SecretProtection, AValueStoredWithoutProtectionReadsAsPlainText) {
  // storeCredentials() wrote both tokens plain
  EXPECT_EQ(AppPreference::readProtected(prefs::userBearerToken), "user-token-1");
  // Once the key is gone the result is none, which keeps a missing token apart from an empty one.
  store().values.remove("preference_user_bearer_token_key");
  EXPECT_EQ(AppPreference::readProtected(prefs::userBearerToken), std::nullopt);
}

TEST_F(SecretProtection, ThisBuildsOwnProtectorKeepsTheValueInTheOwnerOnlyStore) {
  // Passing nullptr takes the fixture's protector out, so the build's own is used. It stores the
  // text unchanged, and reading must still go through the same pair of calls and return the token.
  vx::platform::setSecretProtector(nullptr);
  ASSERT_TRUE(AppPreference::writeProtected(prefs::userBearerToken, "user-token-2"));
  EXPECT_EQ(store().values.value("preference_user_bearer_token_key").toString(), "user-token-2");
  EXPECT_EQ(AppPreference::readProtected(prefs::userBearerToken), "user-token-2");
}

}  // namespace
