// The headers each kind of request sends: names, order and values, from the per-machine store
// and the configured application token.

#include <gtest/gtest.h>

#include <functional>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/http_json_api.h"
#include "data_layer/exceptions/model_exception.h"
#include "data_layer/models/office_visit.h"
#include "standin_fixture.h"

using vx::data::HttpHeaders;

namespace {

using RequestHeaders = vx::test::StandinTest;

struct HeaderCase {
  const char* kind;
  std::function<HttpHeaders()> build;
  HttpHeaders stored;  // with the clinic's credentials in the store
  HttpHeaders absent;  // with no tenant, tenant token or bearer token stored
};

std::vector<HeaderCase> headerCases() {
  const QString app = QStringLiteral("standin-application-token");
  return {
      {"plain JSON",
       [] { return vx::data::HttpApi().buildHeaders(); },
       {{"Content-Type", "application/json"},
        {"Accept", "application/json"},
        {"X-Tenant", "demo-clinic"},
        {"X-Tenant-Token", "tenant-token-1"},
        {"X-Veltrix-Token", app},
        {"Authorization", "Bearer user-token-1"}},
       {{"Content-Type", "application/json"},
        {"Accept", "application/json"},
        {"X-Tenant", "null"},
        {"X-Tenant-Token", "null"},
        {"X-Veltrix-Token", app},
        {"Authorization", "Bearer null"}}},
      {"JSON:API record",
       [] { return vx::data::HttpJsonApi().buildJsonApiHeaders(); },
       {{"Content-Type", "application/vnd.api+json"},
        {"Accept", "application/vnd.api+json"},
        {"X-Veltrix-Token", app},
        {"X-Tenant", "demo-clinic"},
        {"X-Tenant-Token", "tenant-token-1"},
        {"Authorization", "Bearer user-token-1"}},
       {{"Content-Type", "application/vnd.api+json"},
        {"Accept", "application/vnd.api+json"},
        {"X-Veltrix-Token", app},
        {"X-Tenant", "null"},
        {"X-Tenant-Token", "null"},
        {"Authorization", "Bearer null"}}},
      {"office visits",
       [] { return vx::OfficeVisit().buildHeaders(); },
       {{"Content-Type", "application/vnd.api+json"},
        {"Accept", "application/vnd.api+json"},
        {"X-Tenant", "demo-clinic"},
        {"X-Tenant-Token", "tenant-token-1"},
        {"Authorization", "Bearer user-token-1"}},
       {{"Content-Type", "application/vnd.api+json"},
        {"Accept", "application/vnd.api+json"},
        {"X-Tenant", "null"},
        {"X-Tenant-Token", "null"},
        {"Authorization", "Bearer null"}}},
  };
}

TEST_F(RequestHeaders, EachKindSendsItsHeadersInOrderWithAbsentValuesAsNull) {
  for (const HeaderCase& c : headerCases()) {
    SCOPED_TRACE(c.kind);
    storeCredentials();
    EXPECT_EQ(c.build(), c.stored);
    for (const char* key : {"preference_tenant_key", "preference_tenant_token_key", "preference_user_bearer_token_key"})
      store().values.remove(QString::fromLatin1(key));
    EXPECT_EQ(c.build(), c.absent);
  }
}

TEST_F(RequestHeaders, EachKindRefusesAStoredSlugThatIsNotASlug) {
  store().values.insert(QStringLiteral("preference_tenant_key"), QStringLiteral("../evil"));
  for (const HeaderCase& c : headerCases()) {
    SCOPED_TRACE(c.kind);
    EXPECT_THROW(c.build(), vx::data::TenantSlugException);
  }
}

}  // namespace
