// The clinic's registered probes: the list request, and the three operations, which change the
// held records only once the server accepted them.

#include <gtest/gtest.h>

#include <functional>

#include "data_layer/exceptions/custom_exception.h"
#include "probe_provider_test.h"
#include "providers/probes_list_provider.h"
#include "support/uncaught_errors.h"

using namespace vx;
using namespace vx::test;
using vx::providers::ProbeList;
using vx::providers::probesListProvider;
using vx::standin::FaultStep;

namespace {

class ProbesList : public ProbeProviderTest {
protected:
  void SetUp() override {
    ProbeProviderTest::SetUp();
    // Stored first although it was used less recently, so the order of insertion cannot be
    // mistaken for the order by last use that the tests expect.
    olderId = standin->put("api/v1", "probes",
                           Json{{"friendly_name", "Room 1"},
                                {"serial_number", "S-1"},
                                {"firmware_version", "1.0.0"},
                                {"last_used_at", "2026-01-01T08:00:00Z"}});
    newerId = standin->put("api/v1", "probes",
                           Json{{"friendly_name", "Room 2"},
                                {"serial_number", "S-2"},
                                {"firmware_version", "1.0.0"},
                                {"last_used_at", "2026-02-01T08:00:00Z"}});
  }
  // Loads the list and keeps it watched, counting announced changes from then on.
  ProbeList load() {
    // The subscription is stored in a member so that the provider stays watched after load()
    // returns. The first load may itself announce changes and does send a GET, so the counter and
    // the captured requests are reset only once the list has arrived.
    keep = count(probesListProvider, changes);
    ProbeList list = next(probesListProvider);
    changes = 0;
    standin->clearRequests();
    return list;
  }
  // Reads the current state without waiting, so it needs a list that has already loaded.
  ProbeList held() { return container->read(probesListProvider).value(); }
  providers::ProbesList& notifier() { return container->notifier(probesListProvider); }
  QStringList serials(const ProbeList& list) {
    QStringList out;
    for (const auto& p : list) out << p->serialNumber.value_or("?");
    return out;
  }

  std::string olderId, newerId;
  SubscriptionPtr keep;
  int changes = 0;
};

}  // namespace

TEST_F(ProbesList, OnePageOfAThousandProbesMostRecentlyUsedFirst) {
  const ProbeList list = next(probesListProvider);
  EXPECT_EQ(serials(list), (QStringList{"S-2", "S-1"}));
  const auto requests = standin->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/api/v1/probes");
  EXPECT_EQ(requests[0].query.size(), 3u);  // no filter or include
  EXPECT_EQ(requests[0].param("page[number]"), "1");
  EXPECT_EQ(requests[0].param("page[size]"), "1000");
  EXPECT_EQ(requests[0].param("sort"), "-last_used_at");
}

TEST_F(ProbesList, TheLastUseIsStampedOnTheServerAndInTheHeldRecordWithoutTellingWatchers) {
  const ProbeList before = load();
  // The stamp comes from the test's clock, not from the stored value: S-1 goes from 08:00 back to
  // 00:00 on the same day, so a later time already held does not win.
  run(notifier().updateLastUsedAt("S-1"));

  const auto patches = sent("PATCH");
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].path, "/api/v1/probes/" + olderId);
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"]["last_used_at"], "2026-01-01T00:00:00.000Z");  // now
  EXPECT_EQ(changes, 0);
  const ProbeList after = held();
  EXPECT_EQ(serials(after), (QStringList{"S-2", "S-1"}));  // not re-sorted
  // S-2 was not touched, so the new list must carry the same record object for it.
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1]->lastUsedAt, Timestamp::parse(std::string_view("2026-01-01T00:00:00Z")));
  EXPECT_EQ(before[1]->lastUsedAt,
            Timestamp::parse(std::string_view("2026-01-01T08:00:00Z")));  // published records stay as they were

  run(notifier().updateLastUsedAt("S-9"));
  EXPECT_EQ(sent("PATCH").size(), 1u);  // an unknown serial sends nothing
}

TEST_F(ProbesList, RenamingAListedProbeUpdatesItInPlaceOfTheListOrder) {
  const ProbeList before = load();
  Probe shown = *before[1];
  // With no id in the argument, the id in the PATCH path below can only come from the listed
  // record that has serial S-1.
  shown.id.reset();  // the picker's copy; the listed record is found by its serial number
  run(notifier().updateFriendlyName(shown, "Front desk"));

  const auto patches = sent("PATCH");
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].path, "/api/v1/probes/" + olderId);
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"]["friendly_name"], "Front desk");
  EXPECT_EQ(changes, 1);
  const ProbeList after = held();
  EXPECT_EQ(serials(after), (QStringList{"S-2", "S-1"}));
  EXPECT_EQ(after[1]->friendlyName, "Front desk");
  // The list taken before the rename still reads "Room 1": the operation puts a changed copy into
  // the list and does not write to a record that others may hold.
  EXPECT_EQ(before[1]->friendlyName, "Room 1");
}

TEST_F(ProbesList, RenamingAnUnlistedProbeCreatesItWithoutAnIdAndAppendsIt) {
  load();
  Probe unlisted;
  // S-3 matches neither stored serial, which is what turns the rename into a POST instead of a
  // PATCH.
  unlisted.serialNumber = "S-3";
  run(notifier().updateFriendlyName(unlisted, "Treatment room"));

  const auto posts = sent("POST", "/api/v1/probes");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].jsonBody()["data"]["attributes"]["friendly_name"], "Treatment room");
  EXPECT_TRUE(sent("PATCH").empty());
  EXPECT_EQ(changes, 1);
  const ProbeList after = held();
  EXPECT_EQ(serials(after), (QStringList{"S-2", "S-1", "S-3"}));
  EXPECT_TRUE(after[2]->id.has_value());  // the created record
  EXPECT_EQ(after[2]->friendlyName, "Treatment room");
}

TEST_F(ProbesList, TheFirmwareVersionOfAListedProbeIsSavedAndPublished) {
  load();
  // Here the probe is looked up by its id, whereas the other two operations go by serial number.
  run(notifier().updateFirmwareVersion(QString::fromStdString(newerId), "2.3.0"));
  const auto patches = sent("PATCH");
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].path, "/api/v1/probes/" + newerId);
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"]["firmware_version"], "2.3.0");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(held()[0]->firmwareVersion, "2.3.0");

  // An unknown id ends without an error, a request or an announcement, so both counts stay at 1.
  run(notifier().updateFirmwareVersion("no-such-probe", "2.4.0"));
  EXPECT_EQ(sent("PATCH").size(), 1u);
  EXPECT_EQ(changes, 1);
}

TEST_F(ProbesList, ARefusedSaveReachesTheCallerAndLeavesTheHeldListAsItWas) {
  const ProbeList before = load();
  Probe listed = *before[0];
  // Held as callables because a QCoro task starts running as soon as its function is called. Each
  // PATCH must go out only after the loop has scripted the refusal for it.
  const std::function<QCoro::Task<>()> operations[] = {
      [&] { return notifier().updateLastUsedAt("S-2"); },
      [&] { return notifier().updateFriendlyName(listed, "Renamed"); },
      [&] { return notifier().updateFirmwareVersion(QString::fromStdString(newerId), "9.9.9"); },
  };
  for (const auto& operation : operations) {
    // Scripted again on each pass, one refusal for the one PATCH that the operation sends. All
    // three operations address the newer probe, so the path is the same.
    standin->scriptFaults("PATCH", "/api/v1/probes/" + newerId,
                          {FaultStep::reply(422, R"({"message":"The probe is invalid."})")});
    const auto error = failure(operation());
    EXPECT_NE(as<data::UnprocessableContentException>(error), nullptr) << describe(error);
    const ProbeList after = held();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0], before[0]);  // the very same record, unchanged
    EXPECT_EQ(*after[0], *before[0]);
  }
  // Three requests show that each refusal came from the server and not from a check made before
  // sending.
  EXPECT_EQ(sent("PATCH").size(), 3u);
  EXPECT_EQ(changes, 0);
}

TEST_F(ProbesList, WhileTheFirstLoadRunsOrAfterItFailedTheOperationsSendNothing) {
  // The first load stalls; the load after it fails.
  standin->scriptFaults("GET", "/api/v1/probes",
                        {FaultStep::stallBeforeHeaders(), FaultStep::reply(500, R"({"message":"down"})")});
  keep = count(probesListProvider, changes);
  ASSERT_TRUE(spinUntilRequests(1));
  Probe unlisted;
  unlisted.serialNumber = "S-3";
  for (int round = 0; round < 2; ++round) {  // loading, then failed
    run(notifier().updateLastUsedAt("S-1"));
    run(notifier().updateFriendlyName(unlisted, "Treatment room"));
    run(notifier().updateFirmwareVersion(QString::fromStdString(olderId), "2.3.0"));
    // Only the list's own loads count: 1 + 0 while the first one hangs, 1 + 1 after the second one
    // failed.
    EXPECT_EQ(standin->requestCount(), 1u + round);
    if (round == 0) {
      // Starts the second load, which takes the scripted 500. The next round must not begin before
      // the error state is there, or it would test loading twice.
      container->invalidate(probesListProvider);
      ASSERT_TRUE(spinUntil([&] { return container->read(probesListProvider).hasError(); }, 10000));
    }
  }
}
