// The headers each kind of request sends: names, order and values, from the per-machine store
// and the configured application token.

#include <gtest/gtest.h>

#include <functional>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/http_json_api.h"
#include "data_layer/downloads/file_downloads.h"
#include "data_layer/exceptions/model_exception.h"
#include "data_layer/models/office_visit.h"
#include "standin_fixture.h"
#include "utils/app_preference.h"

using vx::data::HttpHeaders;

namespace {

using RequestHeaders = vx::test::StandinTest;

// One kind of request with the header lists expected from a full and from an emptied store. The
// builder is a function so that the headers are built when the test calls it, after the store has
// been changed.
struct HeaderCase {
  const char* kind;
  std::function<HttpHeaders()> build;
  HttpHeaders stored;  // with the clinic's credentials in the store
  HttpHeaders absent;  // with no tenant, tenant token or bearer token stored
};

std::vector<HeaderCase> headerCases() {
  // The application token comes from the configuration and not from the store, so it has the same
  // value in both lists of a kind that sends it.
  const QString app = QStringLiteral("standin-application-token");
  // The lists are compared in order, and the kinds differ in it: plain JSON puts the application
  // token after the tenant headers, a JSON:API record before them. Office visits send no
  // application token, and a download sends just the tenant and the bearer token. An absent value
  // keeps its header with the text "null", which gives "Bearer null" for the authorization.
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
      {"file download",
       [] { return vx::data::fileDownloadHeaders(); },
       {{"X-Tenant", "demo-clinic"}, {"Authorization", "Bearer user-token-1"}},
       {{"X-Tenant", "null"}, {"Authorization", "Bearer null"}}},
  };
}

TEST_F(RequestHeaders, EachKindSendsItsHeadersInOrderWithAbsentValuesAsNull) {
  for (const HeaderCase& c : headerCases()) {
    SCOPED_TRACE(c.kind);
    // The previous pass removed three keys, so the credentials must be written again for each
    // kind.
    storeCredentials();
    EXPECT_EQ(c.build(), c.stored);
    for (const char* key : {"preference_tenant_key", "preference_tenant_token_key", "preference_user_bearer_token_key"})
      store().values.remove(QString::fromLatin1(key));
    // The same builder now gives the other list, which shows that the store is read on each build
    // and nothing is kept from the first one.
    EXPECT_EQ(c.build(), c.absent);
  }
}

TEST_F(RequestHeaders, EachKindRefusesAStoredSlugThatIsNotASlug) {
  // A slug that is present but malformed must raise an exception, in contrast to a missing one,
  // which goes out as "null". The check holds for the file download too, although it uses the
  // fewest headers.
  store().values.insert(QStringLiteral("preference_tenant_key"), QStringLiteral("../evil"));
  for (const HeaderCase& c : headerCases()) {
    SCOPED_TRACE(c.kind);
    EXPECT_THROW(c.build(), vx::data::TenantSlugException);
  }
}

// The headers of a kind only when the store holds every value that kind sends: a file download
// does not send the tenant token, so it goes without one.
TEST_F(RequestHeaders, StoredHeadersAreNoneWhenAValueTheKindSendsIsMissing) {
  using vx::data::RequestHeaderKind;
  struct Case {
    const char* removed;  // the store's key, or nullptr for none
    RequestHeaderKind kind;
    bool given;
  };
  // The tenant token separates the kinds: without it a download still gets its headers, while a
  // JSON:API request gets none. Without the tenant or the bearer token a download gets none
  // either.
  const Case cases[] = {
      {nullptr, RequestHeaderKind::fileDownload, true},
      {"preference_tenant_token_key", RequestHeaderKind::fileDownload, true},
      {"preference_tenant_key", RequestHeaderKind::fileDownload, false},
      {"preference_user_bearer_token_key", RequestHeaderKind::fileDownload, false},
      {nullptr, RequestHeaderKind::jsonApi, true},
      {"preference_tenant_token_key", RequestHeaderKind::jsonApi, false},
      {"preference_tenant_key", RequestHeaderKind::plainJson, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.removed ? c.removed : "nothing removed") << " kind " << int(c.kind));
    // Every case starts from a full store, so a key removed by the case before does not count
    // against this one.
    storeCredentials();
    if (c.removed) store().values.remove(QString::fromLatin1(c.removed));
    const std::optional<HttpHeaders> headers = vx::data::buildStoredRequestHeaders(c.kind);
    if (c.given) {
      // When nothing is missing, the result must be the same list, in the same order, as the
      // builder that fills gaps with "null".
      EXPECT_EQ(headers, vx::data::buildRequestHeaders(c.kind));
    } else {
      EXPECT_EQ(headers, std::nullopt);
    }
  }
  // A malformed slug is not treated as a missing value: the call throws instead of returning none.
  store().values.insert(QStringLiteral("preference_tenant_key"), QStringLiteral("../evil"));
  EXPECT_THROW(vx::data::buildStoredRequestHeaders(RequestHeaderKind::fileDownload), vx::data::TenantSlugException);
}

// Credentials written through the machine's protector reach the headers in the clear.
TEST_F(RequestHeaders, FileDownloadSendsTheProtectedUserTokenInTheClear) {
  // This stores the tenant and an unprotected user-token-1. The protected write then replaces the
  // bearer token with a different text, so finding user-token-2 in the header proves that it was
  // read from the protected entry.
  storeCredentials();
  vx::AppPreference::writeProtected(vx::prefs::userBearerToken, QStringLiteral("user-token-2"));
  EXPECT_EQ(vx::data::headerValue(vx::data::fileDownloadHeaders(), QStringLiteral("Authorization")),
            QStringLiteral("Bearer user-token-2"));
  // The variant that may return none goes through the same reading step. It is dereferenced
  // directly because both values a download sends are stored here.
  EXPECT_EQ(vx::data::headerValue(*vx::data::storedFileDownloadHeaders(), QStringLiteral("Authorization")),
            QStringLiteral("Bearer user-token-2"));
}

}  // namespace
