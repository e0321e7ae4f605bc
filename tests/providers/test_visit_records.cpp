// The patient files and the pain-location marking of today's visit: new and stored records and
// how each is saved.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "login_provider_test.h"
#include "providers/current_attachment_provider.h"
#include "providers/current_location_indication_provider.h"
#include "record_test_support.h"
#include "support/uncaught_errors.h"

using namespace vx;
using namespace vx::test;
using vx::providers::currentAttachmentProvider;
using vx::providers::currentLocationIndicationProvider;
using vx::standin::CapturedRequest;
using vx::standin::FaultStep;
using vx::standin::RouteReply;

namespace {

// Covers loading and saving of a patient file and of a pain-location marking through their
// providers. An id in the provider's arguments means a stored record, which is fetched; without
// one a new record is built locally. Each test listens to the member, waits for the loaded record,
// saves through the notifier, and then checks the requests and the published state. Clearing the
// request log between these steps separates the loading from the saving.
class CurrentAttachment : public LoginProviderTest {
protected:
  // Stores a file with the given flag and returns its id. Name, extension and description differ
  // from what the tests save, so an unchanged value would be noticed.
  std::string file(const char* flag) {
    return standin->put("api/v1", "patient-attachments",
                        Json{{"patient_uuid", "p-1"},
                             {"flag", flag},
                             {"filename", "old"},
                             {"extension", "png"},
                             {"description", "before"},
                             {"base64", "T0xE"}});
  }
};

class CurrentLocationIndication : public LoginProviderTest {};

}  // namespace

TEST_F(CurrentAttachment, ANewFileIsCreatedWithItsContentAndStoredOnesAreUpdatedByTheirFlag) {
  struct Case {
    const char* flag;
    bool stored;
    // Empty means the caller supplies no new content.
    std::optional<QString> content;
    const char* method;
    // Used only as empty or not: a non-empty text means the save must carry the parameter of that
    // name.
    const char* extra;  // the query sent
    Json base64;  // null: no "base64" member in the body
  };
  // A stored document changes only its details: its content is passed to save but stays out of the
  // body. A stored photo always sends content, either the new one or, in the last row, the "T0xE"
  // that was loaded with it.
  const Case cases[] = {
      {"patient image", false, QStringLiteral("TkVX"), "POST", "with-base64", "TkVX"},
      {"attachment", true, QStringLiteral("TkVX"), "PATCH", "", nullptr},
      {"patient image", true, QStringLiteral("TkVX"), "PATCH", "with-base64", "TkVX"},
      {"patient image", true, std::nullopt, "PATCH", "with-base64", "T0xE"},  // the loaded content is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + (c.stored ? " stored" : " new"));
    std::optional<QString> id;
    if (c.stored) id = QString::fromStdString(file(c.flag));
    // The flag is part of the member's arguments, so a new file knows its kind without a request.
    const auto member = currentAttachmentProvider(QStringLiteral("p-1"), id, QString::fromUtf8(c.flag));
    const auto keep = container->listen(member, nullptr, [] {});
    const providers::PatientAttachmentRecord loaded = next(member);
    EXPECT_EQ(loaded->flag, c.flag);
    if (!c.stored) {
      ASSERT_TRUE(loaded->patient.has_value());
      EXPECT_EQ(loaded->patient->id, "p-1");
      EXPECT_TRUE(standin->requests().empty());  // a new file needs no request
    } else {
      // Documents are fetched without their content, photos with it.
      const auto get = sent("GET").back();
      EXPECT_EQ(get.query.count("with-base64"), std::string(c.flag) == "attachment" ? 0u : 1u);
    }
    // Removes the loading request, so the first one below is the save and any GET counted later is
    // the reload.
    standin->clearRequests();

    EXPECT_TRUE(run(container->notifier(member).save(c.content, QStringLiteral("scan"), QStringLiteral("jpg"),
                                                     QStringLiteral("after"))));

    const auto requests = standin->requests();
    // At least one and not exactly one: a stored file is fetched again after saving, and that
    // request may already be in the log.
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, c.method);
    EXPECT_EQ(requests[0].query.count("with-base64"), std::string(c.extra).empty() ? 0u : 1u);
    const Json attributes = bodyOf(requests[0])["data"]["attributes"];
    EXPECT_EQ(attributes["filename"], "scan");
    EXPECT_EQ(attributes["extension"], "jpg");
    EXPECT_EQ(attributes["description"], "after");
    // A missing member and a null one are different things here: the body must not mention base64
    // at all.
    if (c.base64.is_null()) EXPECT_FALSE(attributes.contains("base64"));
    else EXPECT_EQ(attributes["base64"], c.base64);
    // Fetched again after the save (a new file builds anew, without a request).
    (void)next(member);
    // Waiting for the next value first ensures that the reload has been sent before it is counted.
    EXPECT_EQ(sent("GET").size(), c.stored ? 1u : 0u);
    standin->clearRequests();
  }
}

TEST_F(CurrentAttachment, AFailedSavePutsTheFileBackAndWithoutAFileNothingIsSaved) {
  const std::string id = file("attachment");
  const auto member = currentAttachmentProvider(QStringLiteral("p-1"), QString::fromStdString(id), "attachment");
  const auto keep = container->listen(member, nullptr, [] {});
  // Called before the first value is there: save returns false instead of waiting for the load.
  EXPECT_FALSE(run(container->notifier(member).save(std::nullopt, "a", "b", "c")));  // still loading
  const providers::PatientAttachmentRecord held = next(member);
  // Set only after the file has loaded, so the refusal meets the save alone.
  standin->scriptFaults("PATCH", "/api/v1/patient-attachments/" + id, {FaultStep::reply(422, R"({"message":"No."})")});

  const auto error = failure(container->notifier(member).save(std::nullopt, "a", "b", "c"));

  EXPECT_NE(as<data::UnprocessableContentException>(error), nullptr) << describe(error);
  const auto state = container->read(member);
  EXPECT_TRUE(state.isData());
  // Compares pointers: the very object held before the save is back, not a newly fetched copy.
  EXPECT_EQ(state.value().get(), held.get());
}

TEST_F(CurrentLocationIndication, ANewMarkingIsCreatedBeforeItsPointsAreSyncedAStoredOneOnlySyncs) {
  std::vector<std::string> synced;
  // Stands in for the sync action and logs the id and points of each call. It holds synced by
  // reference, so it must not be called once this test has ended.
  standin->setAction("patient-location-indications", "sync-points",
                     [&](const CapturedRequest& r, const std::string& id) {
                       synced.push_back(id + " " + bodyOf(r)["data"]["attributes"]["location-points"].dump());
                       return RouteReply{200, Json::object()};
                     });
  PatientLocationIndicationPoint point;
  point.x = 0.25;
  point.y = 0.5;
  point.comment = QStringLiteral("sharp");

  const auto fresh = currentLocationIndicationProvider(QStringLiteral("p-1"), std::nullopt);
  const auto keep = container->listen(fresh, nullptr, [] {});
  EXPECT_FALSE(next(fresh)->id.has_value());
  EXPECT_TRUE(standin->requests().empty());  // a new marking needs no request
  EXPECT_TRUE(run(container->notifier(fresh).save({point})));
  const auto posts = sent("POST", "/api/v1/patient-location-indications");
  // One create for the new marking; the sync that follows is logged separately in synced.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(bodyOf(posts[0])["data"]["relationships"]["patient"]["data"]["id"], "p-1");
  const std::string id = next(fresh)->id.value().toStdString();  // published again, with its id
  ASSERT_EQ(synced.size(), 1u);
  // The sync carries the id given out by the create, so the create must have come first. The text
  // is compared exactly, including the order x, y, comment.
  EXPECT_EQ(synced[0], id + R"( [{"x":0.25,"y":0.5,"comment":"sharp"}])");

  // Needed from here on: the stored marking is fetched together with its points, while the new one
  // was never fetched by this test before.
  standin->defineRelation("patient-location-indications", "points",
                          {"patient-location-points", "hasMany", "location_indication_uuid"});
  const auto stored = currentLocationIndicationProvider(QStringLiteral("p-1"), QString::fromStdString(id));
  const auto keepStored = container->listen(stored, nullptr, [] {});
  (void)next(stored);
  EXPECT_EQ(sent("GET").back().param("include"), "points");
  standin->clearRequests();
  // Saving no points is still a save: the empty list is sent, as the "[]" below shows.
  EXPECT_TRUE(run(container->notifier(stored).save({})));
  EXPECT_TRUE(sent("POST").empty());
  // Two in all, one from each save, although the log holds no POST for the second.
  ASSERT_EQ(synced.size(), 2u);
  EXPECT_EQ(synced[1], id + " []");
}
