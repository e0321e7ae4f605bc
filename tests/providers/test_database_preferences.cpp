// The tenant preference map: its one request, the map it builds, and updateValue.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "login_provider_test.h"
#include "support/uncaught_errors.h"
#include "providers/database_preferences_provider.h"
#include "utils/json.h"

using namespace vx;
using namespace vx::test;
using vx::providers::DatabasePreferencesMap;
using vx::providers::databasePreferencesProvider;
using vx::standin::FaultStep;

namespace {

class DatabasePreferences : public LoginProviderTest {
protected:
  // Returns the id of the stored record, which the update tests need for the path of the PATCH
  // request.
  std::string preference(const char* name, const char* value) {
    // The default "0" differs from each value the tests store, so a map built from the default
    // instead of the value would be noticed.
    return standin->put("api/v1", "preferences", Json{{"name", name}, {"value", value}, {"default_value", "0"}});
  }
  QString valueOf(const DatabasePreferencesMap& map, const char* name) {
    const auto entry = map->find(QString::fromUtf8(name));
    if (entry == map->end() || !entry->second || !entry->second->value) return QStringLiteral("<none>");
    return *entry->second->value;
  }
  providers::DatabasePreferences& notifier() { return container->notifier(databasePreferencesProvider); }
  std::vector<standin::CapturedRequest> patches() const { return sent("PATCH"); }
};

}  // namespace

TEST_F(DatabasePreferences, OnePageOfAThousandWhereTheLastOfTwoEqualNamesStays) {
  preference("voice_volume", "40");
  preference("date_format", "dd-MM-yyyy");
  // Stored last under a name already used: three records give a map of two entries, and "80"
  // replaces "40".
  preference("voice_volume", "80");

  const DatabasePreferencesMap map = next(databasePreferencesProvider);

  EXPECT_EQ(map->size(), 2u);
  EXPECT_EQ(valueOf(map, "voice_volume"), "80");
  EXPECT_EQ(valueOf(map, "date_format"), "dd-MM-yyyy");
  EXPECT_EQ(valueOf(map, "clinic_name"), "<none>");
  const auto requests = standin->requests();
  // Stops the test here if the count is wrong, because the next lines index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/api/v1/preferences");
  EXPECT_EQ(requests[0].query.size(), 1u);  // no page number, sort, filter or include
  EXPECT_EQ(requests[0].param("page[size]"), "1000");
}

TEST_F(DatabasePreferences, OnlyTheFirstThousandOfALongerListAreInTheMap) {
  // 1001 records are one more than the page size of 1000. A map of 1000 shows that no second page
  // is fetched.
  for (int i = 0; i < 1001; ++i) preference(("setting_" + std::to_string(i)).c_str(), "v");
  EXPECT_EQ(next(databasePreferencesProvider)->size(), 1000u);
}

TEST_F(DatabasePreferences, AListedPreferenceWithoutANameFailsTheBuild) {
  preference("voice_volume", "40");
  standin->put("api/v1", "preferences", Json{{"value", "orphan"}});
  const auto error = failure(container->future(databasePreferencesProvider));
  // The future's error is unwrapped first, since the cause can sit inside a provider error.
  EXPECT_NE(as<JsonTypeError>(state::unwrapProviderError(error)), nullptr);
}

TEST_F(DatabasePreferences, ASilentUpdateChangesTheMapAtOnceAndTellsNobodyALoudOneTellsOnceSaved) {
  const std::string id = preference("default_treatment_method", "basic");
  preference("voice_volume", "40");
  int changes = 0;
  const auto keep = count(databasePreferencesProvider, changes);
  const DatabasePreferencesMap map = next(databasePreferencesProvider);
  // Loading may have told the watchers already; from here the count covers the updates alone.
  changes = 0;

  // Started without waiting, so that the next check runs while the save is still open.
  auto silent = start(notifier().updateValue("default_treatment_method", QStringLiteral("expert"), true));
  // Changed in the published map before the save answers.
  EXPECT_EQ(valueOf(container->read(databasePreferencesProvider).value(), "default_treatment_method"), "expert");
  waitFor(silent);
  ASSERT_FALSE(silent->error) << describe(silent->error);
  EXPECT_EQ(changes, 0);
  ASSERT_EQ(patches().size(), 1u);
  EXPECT_EQ(patches()[0].path, "/api/v1/preferences/" + id);
  EXPECT_EQ(patches()[0].jsonBody()["data"]["attributes"]["value"], "expert");
  // The server's own record is checked too: the request was not just sent but applied.
  EXPECT_EQ(standin->store().find("api/v1", "preferences", id)->attributes["value"], "expert");

  run(notifier().updateValue("voice_volume", QStringLiteral("70")));
  // The count still stood at 0 after the silent update, so this 1 belongs to the second update.
  EXPECT_EQ(changes, 1);
  const auto published = container->read(databasePreferencesProvider);
  EXPECT_TRUE(published.isData());
  EXPECT_EQ(published.value().get(), map.get());  // the same map, published again
  EXPECT_EQ(valueOf(map, "voice_volume"), "70");
}

TEST_F(DatabasePreferences, UpdatesOfAnAbsentNameOrWithoutALoadedMapSendNothing) {
  preference("voice_volume", "40");
  int changes = 0;
  const auto keep = count(databasePreferencesProvider, changes);
  const DatabasePreferencesMap map = next(databasePreferencesProvider);
  // Must end without an error: an unknown name is passed over, not reported.
  run(notifier().updateValue("clinic_name", QStringLiteral("New clinic")));
  EXPECT_EQ(map->count("clinic_name"), 0u);  // not created here

  // The refusal is scripted before the invalidation, so that the reload meets it and leaves the
  // provider with an error instead of a map.
  standin->scriptFaults("GET", "/api/v1/preferences", {FaultStep::reply(422, R"({"message":"No."})")});
  container->invalidate(databasePreferencesProvider);
  (void)failure(container->future(databasePreferencesProvider));
  // This name was in the first map, so it is the lack of a loaded map that stops the update here.
  run(notifier().updateValue("voice_volume", QStringLiteral("70")));
  EXPECT_TRUE(patches().empty());
}

TEST_F(DatabasePreferences, AFailedSavePutsTheStoredRecordBackAndPassesTheErrorOn) {
  const std::string id = preference("voice_volume", "40");
  int changes = 0;
  const auto keep = count(databasePreferencesProvider, changes);
  const DatabasePreferencesMap map = next(databasePreferencesProvider);
  // A copy of the record, not the pointer: the update writes into the map's own record, and a
  // pointer would end up compared with itself.
  const Preference stored = *map->at("voice_volume");
  changes = 0;
  standin->scriptFaults("PATCH", "/api/v1/preferences/" + id,
                        {FaultStep::reply(422, R"({"message":"The value is invalid."})")});

  for (const bool silent : {false, true}) {
    changes = 0;
    // The error must reach the caller in both modes; silent affects the notifications, not the
    // outcome.
    const auto error = failure(notifier().updateValue("voice_volume", QStringLiteral("loud"), silent));
    EXPECT_NE(as<data::UnprocessableContentException>(error), nullptr) << describe(error);
    EXPECT_EQ(map->at("voice_volume"), stored) << "silent " << silent;
    // Unless silent, the watchers are told, so that they show the stored value again.
    EXPECT_EQ(changes, silent ? 0 : 1) << "silent " << silent;
    // The failed save replaces neither the map nor the provider's state with an error: the same
    // object is still served.
    EXPECT_EQ(next(databasePreferencesProvider).get(), map.get());
    // Sets up the refusal for the next pass, which sends a PATCH of its own.
    standin->scriptFaults("PATCH", "/api/v1/preferences/" + id,
                          {FaultStep::reply(422, R"({"message":"The value is invalid."})")});
  }
}
