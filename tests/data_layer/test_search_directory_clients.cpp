// Global search, the public directory entry, app links and probes against the stand-in.

#include <gtest/gtest.h>

#include "data_layer/custom/cloud_remote_log_sender.h"
#include "data_layer/models/app_link.h"
#include "data_layer/models/global_search.h"
#include "data_layer/models/probe.h"
#include "data_layer/models/public_directory.h"
#include "record_test_support.h"
#include "standin_fixture.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx::test;
using vx::GlobalSearchSuggestionResult;
using vx::Json;
using vx::PublicDirectoryEntry;
using vx::standin::FaultStep;

namespace {

// These fixtures carry the same names as the records they test, so the tests have to write vx:: in
// front whenever they mean the record.
class GlobalSearch : public StandinTest {};
class AppLink : public StandinTest {};
class Probe : public StandinTest {};

class PublicDirectory : public StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    vx::Logger::resetForTesting();
    vx::setDatabaseKey(QByteArray("public-directory-test-key"));
    // The logger receives the address of a member of this fixture, so it must not send through it
    // once the fixture is gone.
    vx::Logger::setRemoteLogSender(&sender);
  }
  void TearDown() override {
    vx::Logger::resetForTesting();
    vx::setDatabaseKey(std::nullopt);
    StandinTest::TearDown();
  }
  // Collects the attributes of the client logs in the order they arrived, picked by method and
  // path from all captured requests. Logs are posted in the background, so a test expecting one
  // has to wait before relying on the result.
  std::vector<Json> postedLogs() const {
    std::vector<Json> out;
    for (const auto& r : standin->requests())
      if (r.method == "POST" && r.path == "/api/landlord/client-logs")
        out.push_back(r.jsonBody()["data"]["attributes"]);
    return out;
  }
  vx::CloudRemoteLogSender sender;
};

// The parts are optional so that a case can tell an absent part from an empty one. The country is
// set every time, which lets the address test show that it is left out.
PublicDirectoryEntry address(std::optional<QString> street1, std::optional<QString> street2,
                             std::optional<QString> city, std::optional<QString> state, std::optional<QString> zip) {
  PublicDirectoryEntry e;
  e.streetAddress1 = std::move(street1);
  e.streetAddress2 = std::move(street2);
  e.city = std::move(city);
  e.state = std::move(state);
  e.zip = std::move(zip);
  e.country = "US";
  return e;
}

}  // namespace

// ---- GlobalSearch

TEST_F(GlobalSearch, TheTextArrivesDecodedUnchangedAndSuggestionsKeepTheServersOrder) {
  // The patients are stored in neither id nor name order. "an" occurs in Zane, Anna and Dane but
  // not in Cy Ross, so p-3, p-1, p-2 is expected; a result sorted by id would give p-1, p-2, p-3
  // and fail.
  standin->put("api/v1", "patients", Json{{"first_name", "Zane"}, {"last_name", "Quill"}}, "p-3");
  standin->put("api/v1", "patients",
               Json{{"first_name", "Anna"}, {"last_name", "Berg"}, {"dob", "1980-05-06T00:00:00Z"}}, "p-1");
  standin->put("api/v1", "patients", Json{{"first_name", "Bo"}, {"last_name", "Dane"}}, "p-2");
  standin->put("api/v1", "patients", Json{{"first_name", "Cy"}, {"last_name", "Ross"}}, "p-0");

  const vx::GlobalSearch found = run(vx::GlobalSearch().search("an"));
  ASSERT_TRUE(found.suggestions);
  QStringList ids;
  for (const auto& [id, suggestion] : found.suggestions->entries) ids << id;
  EXPECT_EQ(ids, (QStringList{"p-3", "p-1", "p-2"}));
  EXPECT_EQ(found.totalPatients, 3);
  const auto& anna = found.suggestions->entries[1].second;
  EXPECT_EQ(anna.patient->firstName, "Anna");
  EXPECT_EQ(anna.patient->dob, vx::Timestamp::parse(std::string_view("1980-05-06T00:00:00Z")));
  EXPECT_EQ(anna.results->front().attributeMatched, "first_name");

  // The characters &, # and + have a meaning of their own in a URL. Getting the same text back
  // from the decoded parameter shows that it was encoded exactly once, and the terms are split at
  // the space alone.
  const vx::GlobalSearch odd = run(vx::GlobalSearch().search("a&b #c+d"));
  EXPECT_EQ(standin->lastRequest()->param("query"), "a&b #c+d");
  EXPECT_EQ(odd.fullQuery, "a&b #c+d");
  EXPECT_EQ(odd.searchTerms, (QStringList{"a&b", "#c+d"}));
  EXPECT_EQ(odd.totalPatients, 0);
}

TEST_F(GlobalSearch, ASparseReplyReadsAndConvertsBackKeyForKey) {
  // An empty object is accepted and reads the same as a record built without any values.
  EXPECT_EQ(vx::GlobalSearch(), vx::GlobalSearch::fromJson(Json::object()));
  // Zero totals, an empty term list and a null suggestions key must all be written back as they
  // came, not dropped as empty.
  const Json sparse =
      Json::parse(R"({"total_patients":0,"total_results":0,"full_query":"x","search_terms":[],"suggestions":null})");
  EXPECT_EQ(vx::GlobalSearch::fromJson(sparse).toJson().dump(), sparse.dump());
  const Json full = fixture("global_search.json");
  EXPECT_EQ(vx::GlobalSearch::fromJson(full).toJson().dump(), full.dump());
  // Each text has its wrong kind one level deeper: the reply itself, a total, a single suggestion
  // and a date inside a result. All must be refused, so nested values are checked as strictly as
  // the outer ones.
  for (const char* bad : {R"([])", R"({"total_patients":"3"})", R"({"suggestions":{"p-1":[]}})",
                          R"({"suggestions":{"p-1":{"results":[{"date":5}]}}})"})
    EXPECT_THROW(vx::GlobalSearch::fromJson(Json::parse(bad)), vx::JsonTypeError) << bad;

  // The reply is valid JSON with status 200, but an array. The call is started and awaited by hand
  // so that the stored error can be examined for its type.
  standin->scriptFaults("GET", "/global-search", {FaultStep::reply(200, "[1]")});
  auto notAnObject = start(vx::GlobalSearch().search("x"));
  waitFor(notAnObject);
  EXPECT_NE(as<vx::JsonTypeError>(notAnObject->error), nullptr);
}

TEST_F(GlobalSearch, SourceNameCallsAnExamAGraphAndKeepsAnyOtherSource) {
  // The comparison is exact: "Exam" becomes "Graph" while "exam" stays. Only a missing source is
  // "Unknown"; an empty one remains empty.
  const std::pair<std::optional<QString>, QString> cases[] = {
      {"Exam", "Graph"}, {std::nullopt, "Unknown"}, {"Note", "Note"}, {"exam", "exam"}, {"", ""}};
  for (const auto& [source, name] : cases) {
    GlobalSearchSuggestionResult result;
    result.source = source;
    EXPECT_EQ(result.sourceName(), name) << source.value_or("<none>").toStdString();
  }
}

// ---- PublicDirectory

TEST_F(PublicDirectory, FormattedAddressJoinsThePresentPartsWithoutTheCountry) {
  // Parts are trimmed, and those left blank are dropped along with their separator. State and zip
  // are joined by a space and the rest by commas, so " ", "Suite 2", "  ", no state and " 9 " give
  // "Suite 2, 9".
  const std::pair<PublicDirectoryEntry, const char*> cases[] = {
      {address("1 Main St ", std::nullopt, "Springfield", "IL", "62701"), "1 Main St, Springfield, IL 62701"},
      {address(std::nullopt, std::nullopt, std::nullopt, std::nullopt, "62701"), "62701"},
      {address("1 Main St", "", "", "IL", std::nullopt), "1 Main St, IL"},
      {address(" ", "Suite 2", "  ", std::nullopt, " 9 "), "Suite 2, 9"},
      {address(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt), ""},
  };
  for (const auto& [entry, expected] : cases) EXPECT_EQ(entry.formattedAddress(), expected);
}

TEST_F(PublicDirectory, GetFieldValueUsesTheFormsKeys) {
  PublicDirectoryEntry e = PublicDirectoryEntry::fromJson(fixture("public_directory_entry.json"));
  // The first address line goes by "street_address", without a number; "street_address_1" is an
  // unknown key and gives none. The fields enabled and expiration_date exist on the entry but
  // cannot be read this way.
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"registration_name", "Dana Demo"},
      {"business_name", "Demo Clinic"},
      {"street_address", "1 Main St"},
      {"street_address_1", std::nullopt},
      {"street_address_2", "Suite 2"},
      {"city", "Springfield"},
      {"state", "IL"},
      {"zip", "62701"},
      {"country", "US"},
      {"phone", "+1 555 0100"},
      {"website", "https://clinic.example.invalid"},
      {"email", "office@clinic.example.invalid"},
      {"enabled", std::nullopt},
      {"expiration_date", std::nullopt},
  };
  for (const auto& [key, value] : cases) EXPECT_EQ(e.getFieldValue(key), value) << key;
}

TEST_F(PublicDirectory, ReadAndSaveGoThroughSuccessAndData) {
  // Nothing has been saved yet, and that reads as none, not as an error.
  EXPECT_EQ(run(vx::PublicDirectory().getPublicDirectoryEntry()), std::nullopt);
  PublicDirectoryEntry entry = PublicDirectoryEntry::fromJson(fixture("public_directory_entry.json"));
  // A cleared date and a false flag are the values most easily lost when writing. The save must
  // send them as an explicit null and false, always with the full set of 13 keys, unlike a new
  // report preset, which leaves its nulls out.
  entry.expirationDate.reset();
  entry.enabled = false;
  const auto saved = run(vx::PublicDirectory().upsertPublicDirectoryEntry(entry));
  const Json sent = bodyOf(*standin->lastRequest());
  EXPECT_EQ(sent.size(), 13u);
  EXPECT_EQ(sent["enabled"], false);
  EXPECT_TRUE(sent["expiration_date"].is_null());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->businessName, "Demo Clinic");
  EXPECT_EQ(run(vx::PublicDirectory().getPublicDirectoryEntry()), saved);

  // The reply has data but no success flag, so the data is ignored and the result is none. This
  // does not count as a failure worth a client log.
  standin->scriptFaults("GET", "/public-directory-entry", {FaultStep::reply(200, R"({"data":{"city":"X"}})")});
  EXPECT_EQ(run(vx::PublicDirectory().getPublicDirectoryEntry()), std::nullopt);
  EXPECT_TRUE(postedLogs().empty());
}

TEST_F(PublicDirectory, ASaveAnsweredUnsuccessfulGivesNoneAndOneCriticalClientLog) {
  // The status is 200, so the failure can be told only from the success flag in the body. The
  // caller gets none instead of an exception, and the service's message ends up in the log.
  standin->scriptFaults("PATCH", "/public-directory-entry",
                        {FaultStep::reply(200, R"({"success":false,"data":null,"message":"The zip is invalid."})")});
  EXPECT_EQ(run(vx::PublicDirectory().upsertPublicDirectoryEntry(PublicDirectoryEntry())), std::nullopt);
  // The save returns before its log needs to have been posted, so the test waits for the first one
  // to arrive.
  ASSERT_TRUE(vx::test::spinUntil([&] { return !postedLogs().empty(); }));
  awaitQuiet();  // a second log would have been posted by now
  const std::vector<Json> logs = postedLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["level"], "CRITICAL");
  EXPECT_EQ(logs[0]["description"], "Error upserting public directory entry: The zip is invalid.");
}

// ---- AppLink

TEST_F(AppLink, TheListAsksForOnePageOfAHundredAndEachFieldIsSetOnce) {
  standin->put("api/landlord", "app-links",
               Json{{"title", "Veltrix Support"}, {"url", "https://support.example.invalid/"}});
  const auto page = run(vx::AppLink().fetchMany());
  EXPECT_EQ(standin->lastRequest()->path, "/api/landlord/app-links");
  EXPECT_EQ(standin->lastRequest()->param("page[size]"), "100");
  // The page size is the sole parameter: no page number and no sort are sent.
  EXPECT_EQ(standin->lastRequest()->query.size(), 1u);
  ASSERT_EQ(page.resources.size(), 1);
  vx::AppLink link = page.resources.front();
  EXPECT_EQ(link.title(), "Veltrix Support");
  EXPECT_EQ(link.url(), "https://support.example.invalid/");
  // Reading the reply already set the title, and a second assignment is a logic error.
  EXPECT_THROW(link.setTitle("again"), std::logic_error);

  // The opposite case: a field read before it was set throws too, instead of giving an empty text.
  // After one assignment it reads normally.
  vx::AppLink unread;
  EXPECT_THROW((void)unread.url(), std::logic_error);
  unread.setUrl("https://x.example.invalid/");
  EXPECT_EQ(unread.url(), "https://x.example.invalid/");
  // A null title in a reply is refused while reading, so it cannot pass as a field that is merely
  // unset.
  EXPECT_THROW(vx::AppLink::fromJson(Json{{"title", nullptr}, {"url", "u"}}), vx::JsonTypeError);
}

// ---- Probe

TEST_F(Probe, TheListAsksForTheFirstPageOfAThousandMostRecentlyUsedFirst) {
  // The older probe is stored first, so finding S-2 at the front shows that the sort was applied
  // and not just the insertion order returned.
  standin->put("api/v1", "probes",
               Json{{"friendly_name", "Old"}, {"serial_number", "S-1"}, {"last_used_at", "2026-01-01T00:00:00Z"}});
  standin->put("api/v1", "probes",
               Json{{"friendly_name", "New"}, {"serial_number", "S-2"}, {"last_used_at", "2026-02-01T00:00:00Z"}});
  const auto page = run(vx::Probe().fetchMany());
  const auto sent = *standin->lastRequest();
  EXPECT_EQ(sent.param("sort"), "-last_used_at");
  EXPECT_EQ(sent.param("page[number]"), "1");
  EXPECT_EQ(sent.param("page[size]"), "1000");
  ASSERT_EQ(page.resources.size(), 2);
  EXPECT_EQ(page.resources[0].serialNumber, "S-2");

  // Index 1 is the older probe, S-1. An update sends the whole set of attributes and not just the
  // changed name, including the firmware_version that was never stored; the id is not among them.
  vx::Probe probe = page.resources[1];
  probe.friendlyName = "Renamed";
  run(probe.update());
  const Json attributes = bodyOf(*standin->lastRequest())["data"]["attributes"];
  QStringList keys;
  for (const auto& [key, value] : attributes.items()) keys << QString::fromStdString(key);
  EXPECT_EQ(keys, (QStringList{"created_at", "updated_at", "friendly_name", "serial_number", "firmware_version",
                               "last_used_at"}));
  EXPECT_EQ(attributes["friendly_name"], "Renamed");
  // The time was stored without a fraction and goes back with milliseconds, 00:00:00Z becoming
  // 00:00:00.000Z; the instant is the same.
  EXPECT_EQ(attributes["last_used_at"], "2026-01-01T00:00:00.000Z");
}
