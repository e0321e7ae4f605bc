// The clinic's public directory listing and the tenant settings "clinic_name" and "clinic_phone"
// it keeps in step, on the stand-in.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "login_provider_test.h"
#include "providers/database_preferences_provider.h"
#include "providers/public_directory_provider.h"
#include "support/uncaught_errors.h"

using namespace vx::test;
using vx::Json;
using vx::PublicDirectoryEntry;
using vx::SubscriptionPtr;
namespace data = vx::data;
namespace standin = vx::standin;
namespace providers = vx::providers;
using vx::providers::databasePreferencesProvider;
using vx::providers::publicDirectoryProvider;
using vx::providers::PublicDirectoryState;
using vx::standin::FaultStep;

namespace {

// Checks how the directory listing and the two clinic settings are reconciled, on loading and on
// saving. A load reads both sides: a blank listing field is filled from its setting and the
// listing is saved, while a filled field that differs is written into the setting. An upsert saves
// the listing first and copies name and phone into the settings only if the service stored it.
// Tests call settings() first, since it sets the ids that setting() looks up, then listing() if an
// entry should exist, then load().
const std::string listingPath = "/public-directory-entry";

class PublicDirectory : public LoginProviderTest {
protected:
  // The two settings exist in every clinic, with a value or none.
  void settings(std::optional<std::string> name, std::optional<std::string> phone) {
    // A missing value is stored as JSON null, which keeps a setting without a value distinct from
    // one that holds blank text.
    auto value = [](const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); };
    nameId = standin->put("api/v1", "preferences", Json{{"name", "clinic_name"}, {"value", value(name)}});
    phoneId = standin->put("api/v1", "preferences", Json{{"name", "clinic_phone"}, {"value", value(phone)}});
  }
  void listing(Json attributes) {
    standin->put("api/v1", "public-directory-entries", std::move(attributes), "demo-clinic");
  }
  Json setting(const std::string& id) {
    return standin->store().find("api/v1", "preferences", id)->attributes["value"];
  }
  std::vector<standin::CapturedRequest> listingSaves() { return sent("PATCH", listingPath); }
  std::vector<standin::CapturedRequest> settingWrites() {
    std::vector<standin::CapturedRequest> out;
    // rfind with position 0 tests for a prefix, which leaves out the PATCH requests that go to the
    // listing.
    for (auto& r : sent("PATCH"))
      if (r.path.rfind("/api/v1/preferences/", 0) == 0) out.push_back(r);
    return out;
  }
  PublicDirectoryState load() {
    // The empty listener is there for the subscription alone, which keeps the provider watched
    // while a test goes on to read it or call its notifier.
    keep = container->listen(publicDirectoryProvider, nullptr, [] {});
    return next(publicDirectoryProvider);
  }
  providers::PublicDirectory& notifier() { return container->notifier(publicDirectoryProvider); }

  std::string nameId, phoneId;
  SubscriptionPtr keep;
};

}  // namespace

TEST_F(PublicDirectory, NoListingAndBlankSettingsGiveNoneAndWriteNothing) {
  // One setting has no value and the other only spaces. Both count as blank, so there is nothing
  // to build a listing from.
  settings(std::nullopt, "  ");
  EXPECT_EQ(load(), nullptr);
  EXPECT_TRUE(sent("PATCH").empty());
  EXPECT_EQ(sent("GET", "/public-directory-entry").size(), 1u);
  EXPECT_EQ(sent("GET", "/api/v1/preferences").size(), 1u);
}

TEST_F(PublicDirectory, ANewListingIsCreatedFromTheClinicNameAndPhone) {
  settings("Oak Clinic", "555-0101");
  const PublicDirectoryState entry = load();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->businessName, "Oak Clinic");
  EXPECT_EQ(entry->phone, "555-0101");
  const auto saves = listingSaves();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].jsonBody()["business_name"], "Oak Clinic");
  EXPECT_EQ(saves[0].jsonBody()["phone"], "555-0101");
  EXPECT_EQ(saves[0].jsonBody()["city"], nullptr);
  // The new listing took its values from the settings, so the two sides already agree and nothing
  // is copied back.
  EXPECT_TRUE(settingWrites().empty());
}

TEST_F(PublicDirectory, AListingNameThatDiffersGoesIntoTheSettingAndIsSavedOnlyWhenThePhoneWasFilled) {
  struct Case {
    const char* listingPhone;  // nullptr: none
    const char* clinicPhone;
    std::size_t listingSaves;
    const char* phoneAfter;
  };
  // In the first case the listing's 555-0199 replaces 555-0101 in the setting and the listing is
  // not saved. In the second the listing has no phone, takes 555-0101 and is saved once. In the
  // third the phones agree and only the name setting changes.
  for (const Case& c : {Case{"555-0199", "555-0101", 0, "555-0199"}, Case{nullptr, "555-0101", 1, "555-0101"},
                        Case{"555-0199", "555-0199", 0, "555-0199"}}) {
    SCOPED_TRACE(c.listingPhone ? c.listingPhone : "no phone");
    // The cases share one test body, so the fixture is rebuilt by hand. Otherwise the settings,
    // listing and captured requests of one case would carry over into the next.
    TearDown();
    SetUp();
    settings("Oak Clinic", c.clinicPhone);
    listing(Json{{"business_name", "Birch Clinic"},
                 {"phone", c.listingPhone ? Json(c.listingPhone) : Json(nullptr)},
                 {"city", "Springfield"}});
    int preferenceChanges = 0;
    // Subscribed before load() so that the first load of the preferences is counted too.
    const auto counter = count(databasePreferencesProvider, preferenceChanges);
    const PublicDirectoryState entry = load();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->businessName, "Birch Clinic");
    EXPECT_EQ(entry->phone, c.phoneAfter);
    EXPECT_EQ(setting(nameId), "Birch Clinic");
    EXPECT_EQ(setting(phoneId), c.phoneAfter);
    EXPECT_EQ(listingSaves().size(), c.listingSaves);
    EXPECT_GE(preferenceChanges, 2);  // loaded, then announced after the loud write
  }
}

TEST_F(PublicDirectory, ANameOfWhiteSpaceOnlyIsReplacedByTheClinicName) {
  settings("Oak Clinic", std::nullopt);
  // The two fields travel in opposite directions within one load: the blank name is filled from
  // the setting, while the phone goes from the listing into the setting that has none.
  listing(Json{{"business_name", " \t "}, {"phone", "555-0199"}});
  const PublicDirectoryState entry = load();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->businessName, "Oak Clinic");
  ASSERT_EQ(listingSaves().size(), 1u);
  EXPECT_EQ(listingSaves()[0].jsonBody()["business_name"], "Oak Clinic");
  EXPECT_EQ(setting(phoneId), "555-0199");  // the listing's phone went into the empty setting
}

TEST_F(PublicDirectory, SavingCopiesTheSentNameAndPhoneIntoTheSettingsAnEmptyPhoneEmptiesIt) {
  settings("Oak Clinic", "555-0101");
  listing(Json{{"business_name", "Oak Clinic"}, {"phone", "555-0101"}});
  ASSERT_NE(load(), nullptr);
  standin->clearRequests();

  // Edits a copy, since the entry behind the published state is shared with whoever reads it.
  PublicDirectoryEntry edited = *container->read(publicDirectoryProvider).value();
  edited.businessName = QStringLiteral("Oak & Elm Clinic");
  // Clearing the phone is an edit like any other: it replaces 555-0101 in the setting and is not
  // taken as a blank to be filled again from there.
  edited.phone = QString();
  run(notifier().upsert(edited));

  EXPECT_EQ(setting(nameId), "Oak & Elm Clinic");
  EXPECT_EQ(setting(phoneId), "");
  ASSERT_EQ(listingSaves().size(), 1u);
  EXPECT_EQ(listingSaves()[0].jsonBody()["phone"], "");
  const PublicDirectoryState published = container->read(publicDirectoryProvider).value();
  EXPECT_EQ(published->businessName, "Oak & Elm Clinic");
}

TEST_F(PublicDirectory, AListingTheServiceDidNotStoreKeepsTheStateAndTheSettingsAndFails) {
  settings("Oak Clinic", "555-0101");
  listing(Json{{"business_name", "Oak Clinic"}, {"phone", "555-0101"}});
  const PublicDirectoryState before = load();
  standin->clearRequests();
  // The reply has status 200 and reports the failure only in its body, so upsert has to look at
  // the success flag to fail here.
  standin->scriptFaults("PATCH", listingPath,
                        {FaultStep::reply(200, R"({"success":false,"data":null,"message":"Invalid zip."})")});

  PublicDirectoryEntry edited = *before;
  edited.businessName = QStringLiteral("Elm Clinic");
  const auto error = failure(notifier().upsert(edited));
  EXPECT_NE(as<data::CustomException>(error), nullptr) << describe(error);
  // Compares with the state held before the call, so a refused save may not publish the edited
  // entry.
  EXPECT_EQ(container->read(publicDirectoryProvider).value(), before);
  // The settings must wait for the listing's reply: written earlier, they would already say "Elm
  // Clinic" when the save fails.
  EXPECT_TRUE(settingWrites().empty());
  EXPECT_EQ(setting(nameId), "Oak Clinic");
}
