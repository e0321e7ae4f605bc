// The application menu's links: one page of 100, and the lookup by title.

#include <gtest/gtest.h>

#include "login_provider_test.h"
#include "providers/app_links_provider.h"

using namespace vx;
using namespace vx::test;
using vx::providers::appLinksProvider;
using vx::standin::FaultStep;

namespace {

class AppLinks : public LoginProviderTest {
protected:
  void link(const std::string& title, const std::string& url) {
    standin->put("api/landlord", "app-links", Json{{"title", title}, {"url", url}});
  }
  // Copies the URL out of the link found, or gives nullopt when the lookup finds none, so tests
  // can compare plain values.
  std::optional<QString> urlOf(const char* title) {
    const auto found = container->notifier(appLinksProvider).getAppLinkByTitle(QString::fromUtf8(title));
    return found ? std::optional<QString>(found->url()) : std::nullopt;
  }
};

}  // namespace

TEST_F(AppLinks, OnePageOfAHundredOfTheLandlordsLinks) {
  // One link more than a page holds: fetching a further page would show as 101 entries or as a
  // second request.
  for (int i = 0; i < 101; ++i)
    link("Link " + std::to_string(i), "https://l" + std::to_string(i) + ".example.invalid/");
  EXPECT_EQ(next(appLinksProvider).size(), 100);
  const auto requests = standin->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/api/landlord/app-links");
  EXPECT_EQ(requests[0].query.size(), 1u);
  EXPECT_EQ(requests[0].param("page[size]"), "100");
}

TEST_F(AppLinks, TheFirstLinkOfExactlyThatTitleAndNoneWithoutAList) {
  link("Veltrix Support", "https://first.example.invalid/");
  link("User Resources", "https://resources.example.invalid/");
  link("Veltrix Support", "https://second.example.invalid/");
  // Holds the provider while the lookups run, since urlOf() itself takes no subscription.
  // Listening also starts the load that the next check finds unfinished.
  const auto keep = container->listen(appLinksProvider, nullptr, [] {});
  EXPECT_EQ(urlOf("Veltrix Support"), std::nullopt);  // still loading: no wait for the list
  (void)next(appLinksProvider);

  // Two links carry this title, and the one stored first wins.
  EXPECT_EQ(urlOf("Veltrix Support"), "https://first.example.invalid/");
  EXPECT_EQ(urlOf("User Resources"), "https://resources.example.invalid/");
  // Titles are compared with case, so the lower-case form finds nothing.
  EXPECT_EQ(urlOf("veltrix support"), std::nullopt);
  EXPECT_EQ(urlOf("Nowhere"), std::nullopt);

  standin->scriptFaults("GET", "/api/landlord/app-links", {FaultStep::reply(422, R"({"message":"No."})")});
  // Forces a new fetch, which meets the scripted 422. After that failure the lookup must not fall
  // back on the earlier list, although "User Resources" was found in it a moment ago.
  container->invalidate(appLinksProvider);
  (void)failure(container->future(appLinksProvider));
  EXPECT_EQ(urlOf("User Resources"), std::nullopt);
}
