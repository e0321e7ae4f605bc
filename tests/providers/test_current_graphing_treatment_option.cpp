// The treatment option of the graphing screen: the clinic's default from the tenant settings and
// its silent save.

#include <gtest/gtest.h>

#include "login_provider_test.h"
#include "providers/current_graphing_treatment_option_provider.h"
#include "providers/database_preferences_provider.h"

using namespace vx;
using namespace vx::test;
using providers::currentGraphingTreatmentOptionProvider;
using providers::databasePreferencesProvider;

namespace {

class CurrentGraphingTreatmentOption : public LoginProviderTest {
protected:
  std::string preference(const char* name, Json value) {
    return standin->put("api/v1", "preferences", Json{{"name", name}, {"value", std::move(value)}});
  }
};

}  // namespace

TEST_F(CurrentGraphingTreatmentOption, TheStoredOptionUnchangedElseBasic) {
  struct Case {
    const char* name;
    std::optional<Json> stored;  // none: no such preference
    const char* option;
  };
  const Case cases[] = {{"no preference", std::nullopt, "basic"},
                        {"no value", Json(nullptr), "basic"},
                        {"expert", Json("expert"), "expert"},
                        {"an unknown word", Json("acupressure"), "acupressure"},
                        {"empty", Json(""), ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standin->store().clear();
    if (c.stored) preference("default_treatment_method", *c.stored);
    container = std::make_unique<state::ProviderContainer>();
    const auto keep = container->listen(currentGraphingTreatmentOptionProvider, nullptr, [] {});
    EXPECT_EQ(next(currentGraphingTreatmentOptionProvider), c.option);
  }
}

TEST_F(CurrentGraphingTreatmentOption, SetPublishesAtOnceAndSavesSilently) {
  const std::string id = preference("default_treatment_method", "basic");
  auto keep = container->listen(currentGraphingTreatmentOptionProvider, nullptr, [] {});
  ASSERT_EQ(next(currentGraphingTreatmentOptionProvider), "basic");
  int mapChanges = 0;
  const auto counting = count(databasePreferencesProvider, mapChanges);

  auto set = start(container->notifier(currentGraphingTreatmentOptionProvider).set("expert"));
  EXPECT_TRUE(set->done);
  EXPECT_EQ(container->read(currentGraphingTreatmentOptionProvider).value(), "expert");
  ASSERT_TRUE(spinUntilRequests(2));
  const auto patches = sent("PATCH", "/api/v1/preferences/" + id);
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"]["value"], "expert");
  awaitQuiet();  // the save has been answered
  EXPECT_EQ(mapChanges, 0);  // silent: the map is not published again

  // An option provider built later in the run starts with it.
  keep.reset();
  vx::test::flushPostedEvents();  // the unwatched provider is released
  keep = container->listen(currentGraphingTreatmentOptionProvider, nullptr, [] {});
  EXPECT_EQ(next(currentGraphingTreatmentOptionProvider), "expert");
}
