// The clinic's channel texts: the list as the service answers it, the lookups, and the two
// writes that keep the list in step.

#include <gtest/gtest.h>

#include "login_provider_test.h"
#include "providers/meridian_information_provider.h"
#include "support/uncaught_errors.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using vx::providers::MeridianInformationList;
using vx::providers::meridianInformationProvider;
using vx::standin::FaultStep;

namespace {

// Each test starts with five stored texts, the loaded list and an empty request log, so the
// request counts below cover just what the test itself sends. ids[i] and list[i] belong to the
// same row, which lets a test check a position against the uuid in the request.
class MeridianInformation : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    // The row order matters, because the tests use the positions: LU stands at 0, 1 and 3, ST at 2
    // and HT at 4. The first row spells out std::pair to fix the element type for the rows after
    // it.
    for (const auto& [abbrev, sign] : {std::pair{"LU", "+"}, {"LU", "X"}, {"ST", "-"}, {"LU", "-"}, {"HT", "Normal"}})
      ids.push_back(standin->put("api/v1", "meridian-information",
                                 Json{{"meridian_abbrev", abbrev},
                                      {"imbalance_sign", sign},
                                      {"text", std::string(abbrev) + sign + " clinic text"},
                                      {"default_text", std::string(abbrev) + sign + " default"}}));
    keep = container->listen(meridianInformationProvider, nullptr, [] {});
    list = next(meridianInformationProvider);
    // Cleared after the load has finished, or its GET would count in the tests that expect no
    // request.
    standin->clearRequests();
  }
  providers::MeridianInformation& notifier() { return container->notifier(meridianInformationProvider); }
  MeridianInformationList held() { return container->read(meridianInformationProvider).value(); }

  std::vector<std::string> ids;
  SubscriptionPtr keep;
  MeridianInformationList list;
};

}  // namespace

TEST_F(MeridianInformation, ListsTheTextsInTheServicesOrderAndEachChannelOnce) {
  ASSERT_EQ(list.size(), 5);
  EXPECT_EQ(list[2].meridianAbbrev, "ST");
  EXPECT_EQ(list[2].uuid, QString::fromStdString(ids[2]));
  // LU has three rows but one entry, at the place of its first row. The order is that of first
  // appearance: sorted names would put HT before LU.
  const std::vector<std::pair<QString, QString>> channels{{"LU", "LU"}, {"ST", "ST"}, {"HT", "HT"}};
  EXPECT_EQ(notifier().getMeridians(), channels);
}

TEST_F(MeridianInformation, GetIndexReadsStateWordsAsSigns) {
  struct Case {
    const char* abbrev;
    const char* state;
    int index;
  };
  // High stands for "+", Split for "X" and Low for "-"; signs and "Normal" are matched as they
  // are. Both parts must match: LU with Low skips the "-" of ST at 2 and finds 3. ST has no "+"
  // row and KI has no row, so both give -1.
  for (const Case& c : {Case{"LU", "High", 0}, Case{"LU", "Split", 1}, Case{"LU", "Low", 3}, Case{"ST", "Low", 2},
                        Case{"LU", "+", 0}, Case{"HT", "Normal", 4}, Case{"ST", "High", -1}, Case{"KI", "Low", -1}})
    EXPECT_EQ(notifier().getIndex(c.abbrev, c.state), c.index) << c.abbrev << " " << c.state;
}

TEST_F(MeridianInformation, NothingLoadedGivesNoChannelsNoIndexAndSendsNothing) {
  // The refetch after the invalidation gets the 500, which leaves the provider without a list.
  standin->scriptFaults("GET", "/meridian-information", {FaultStep::reply(500, R"({"message":"Down."})")});
  container->invalidate(meridianInformationProvider);
  (void)failure(container->future(meridianInformationProvider));
  // The failed fetch is a request too and must not count in the check for zero requests.
  standin->clearRequests();
  EXPECT_TRUE(notifier().getMeridians().empty());
  EXPECT_EQ(notifier().getIndex("LU", "High"), -1);
  // Position 0 is valid in the seeded list, so it is the missing list that stops both writes here.
  // Neither call fails; the restore yields no text.
  run(notifier().updateText(0, "New"));
  EXPECT_EQ(run(notifier().restoreText(0)), std::nullopt);
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(MeridianInformation, UpdateTextSavesAndPublishesTheListWithTheNewText) {
  int changes = 0;
  const auto counter = count(meridianInformationProvider, changes);
  run(notifier().updateText(1, "Lung split, rewritten."));
  const auto patches = sent("PATCH");
  ASSERT_EQ(patches.size(), 1u);
  // Position 1 is translated to that row's uuid, which goes into the path and again into the body.
  EXPECT_EQ(patches[0].path, "/meridian-information/" + ids[1]);
  EXPECT_EQ(patches[0].jsonBody(), (Json{{"uuid", ids[1]}, {"text", "Lung split, rewritten."}}));
  // One write publishes the list once, with the new text already in it.
  EXPECT_EQ(changes, 1);
  const MeridianInformationList now = held();
  EXPECT_EQ(now[1].text, "Lung split, rewritten.");
  // The neighbouring row comes through the write unchanged.
  EXPECT_EQ(now[0], list[0]);
  EXPECT_EQ(list[1].text, "LUX clinic text");  // the earlier list is not changed
  EXPECT_EQ(standin->requestCount(), 1u);  // kept in step without fetching
}

TEST_F(MeridianInformation, PositionsOutsideTheListSendNothing) {
  // The positions are one below the start, the size of the list, which is the first index past its
  // end, and one further out.
  for (const int position : {-1, 5, 9}) {
    run(notifier().updateText(position, "Lost"));
    EXPECT_EQ(run(notifier().restoreText(position)), std::nullopt) << position;
  }
  EXPECT_EQ(standin->requestCount(), 0u);
  EXPECT_EQ(held(), list);
}

TEST_F(MeridianInformation, RestoreTextSendsANullTextAndYieldsTheServicesDefault) {
  EXPECT_EQ(run(notifier().restoreText(2)), "ST- default");
  const auto patches = sent("PATCH");
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].path, "/meridian-information/" + ids[2]);
  // The text key is present with a null value. Leaving the key out would be a different body and
  // would fail this comparison.
  EXPECT_EQ(patches[0].jsonBody(), (Json{{"uuid", ids[2]}, {"text", nullptr}}));
  // The held list takes the default text in place of the null that was sent.
  EXPECT_EQ(held()[2].text, "ST- default");
}

TEST_F(MeridianInformation, AFailedWriteReachesTheCallerAndKeepsTheList) {
  standin->scriptFaults("PATCH", "/meridian-information/" + ids[0], {FaultStep::reply(422, R"({"message":"No."})")});
  EXPECT_NE(failure(notifier().updateText(0, "Lost")), nullptr);
  // The script above holds a single reply, which the update used up, so the restore gets one of
  // its own.
  standin->scriptFaults("PATCH", "/meridian-information/" + ids[0], {FaultStep::reply(422, R"({"message":"No."})")});
  EXPECT_NE(failure(notifier().restoreText(0)), nullptr);
  // Compared after both refusals: neither the new text nor the null has reached the held list.
  EXPECT_EQ(held(), list);
}
