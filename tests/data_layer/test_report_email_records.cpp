// Report presets and the e-mail queue: their JSON with the presets' strict switches, their
// requests, and the page meta every list fetch of these records needs.

#include <gtest/gtest.h>

#include <functional>

#include "data_layer/models/custom_note_template.h"
#include "data_layer/models/custom_protocol.h"
#include "data_layer/models/email_queue.h"
#include "data_layer/models/library.h"
#include "data_layer/models/report_preset.h"
#include "data_layer/models/treatment_type.h"
#include "record_test_support.h"
#include "report_preset_sections.h"
#include "standin_fixture.h"
#include "data_layer/cloud/cloud_access.h"

using vx::Attachment;
using vx::EmailQueue;
using vx::Json;
using vx::ReportPreset;
using vx::standin::FaultStep;
using vx::test::bodyOf;
using vx::test::fixture;

namespace {

TEST(ReportEmailJson, FixturesRoundTripWithKeyOrderNullsAndDateTexts) {
  // Comparing dumped text instead of Json values makes a changed key order, a dropped null or a
  // rewritten date text fail the test.
  const Json preset = fixture("report_preset.json");
  EXPECT_EQ(vx::test::roundTrip<ReportPreset>(preset), preset.dump());
  Json mail = fixture("email_queue.json");
  EXPECT_EQ(vx::test::roundTrip<EmailQueue>(mail), mail.dump());
  // The second pass puts whole nested records under exam and attachment, so their own reading and
  // writing is covered by the same text comparison.
  mail["exam"] = fixture("exam.json");
  mail["attachment"] = preset["attachment"];
  EXPECT_EQ(vx::test::roundTrip<EmailQueue>(mail), mail.dump());
  // The loops in the next test run over whatever these two lists hold, so this sum is what notices
  // a switch added to or dropped from them.
  EXPECT_EQ(std::size(vx::test::kPresetSectionsFalseWhenMissing) + std::size(vx::test::kPresetSectionsRequired), 27u);
}

TEST(ReportEmailJson, PresetSwitchesAreStrictExceptTheFirstThree) {
  const Json full = fixture("report_preset.json");
  // A null and a missing key are separate inputs, so both are tried for each switch. Checking
  // through toJson shows that the record writes an explicit false back, not a null or a gap.
  for (const char* key : vx::test::kPresetSectionsFalseWhenMissing) {
    for (bool asNull : {false, true}) {
      Json reply = full;
      if (asNull) reply[key] = nullptr;
      else reply.erase(key);
      const Json read = ReportPreset::fromJson(reply).toJson();
      EXPECT_EQ(read[key], false) << key << (asNull ? " null" : " missing");
    }
  }
  // For these switches neither form has a default: the whole preset is refused. Each pass starts
  // from a fresh copy of the full fixture, so exactly one key is broken at a time.
  for (const char* key : vx::test::kPresetSectionsRequired) {
    for (bool asNull : {false, true}) {
      Json reply = full;
      if (asNull) reply[key] = nullptr;
      else reply.erase(key);
      EXPECT_THROW(ReportPreset::fromJson(reply), vx::JsonTypeError) << key << (asNull ? " null" : " missing");
    }
  }
  // Unlike the switches, is_default may be absent, and it then stays unset instead of becoming
  // false.
  Json noDefault = full;
  noDefault.erase("is_default");
  EXPECT_EQ(ReportPreset::fromJson(noDefault).isDefault, std::nullopt);
  // The relaxed three still refuse a value of the wrong kind.
  struct Case {
    const char* record;
    const char* key;
    Json value;
  };
  // Each case replaces one value in an otherwise valid fixture, so the error must come from that
  // key. Nothing is converted: the text "true" and the number 1 are not booleans, and a number is
  // not accepted as a time.
  const std::vector<Case> cases = {
      {"preset", "scan_summary", "true"},
      {"preset", "graphs_ratios", 1},
      {"preset", "last_used_at", 1712000000},
      {"preset", "attachment", "att-7"},
      {"preset", "is_default", "no"},
      {"mail", "attachments_sent", "yes"},
      {"mail", "exam", "e-1"},
      {"mail", "recipient", Json::array()},
      {"mail", "sent_at", true},
  };
  for (const Case& c : cases) {
    Json json = std::string(c.record) == "preset" ? full : fixture("email_queue.json");
    json[c.key] = c.value;
    // The lambda reads json by reference and hides which record type is parsed, so a single
    // EXPECT_THROW serves both.
    auto parse = [&] {
      if (std::string(c.record) == "preset") ReportPreset::fromJson(json);
      else EmailQueue::fromJson(json);
    };
    EXPECT_THROW(parse(), vx::JsonTypeError) << c.record << "." << c.key << " = " << c.value.dump();
  }
  // Here the kind is right, a text, but it cannot be read as a date. That is reported as
  // JsonFormatError, where a number or a boolean in the same field gives JsonTypeError.
  Json badDate = fixture("email_queue.json");
  badDate["sent_at"] = "yesterday";
  EXPECT_THROW(EmailQueue::fromJson(badDate), vx::JsonFormatError);
}

TEST(ReportEmailJson, CopyWithChangesOnlyTheLastUseTime) {
  const ReportPreset preset = ReportPreset::fromJson(fixture("report_preset.json"));
  // Without an argument the copy equals the original, so last_used_at is kept and not cleared.
  const ReportPreset same = preset.copyWith();
  EXPECT_EQ(same, preset);
  EXPECT_EQ(same.id, "rp-1");
  EXPECT_EQ(same.resourceModel(), "report-presets");
  EXPECT_TRUE(same.includableResources.contains("attachment"));

  const vx::Timestamp stamp = vx::Timestamp::parse(std::string_view("2024-05-01T12:00:00.250Z"));
  const ReportPreset stamped = preset.copyWith(stamp);
  // The expectation is the preset's own JSON with one key set, so the text comparison also proves
  // that every other key kept its value and place. The .250 shows that milliseconds survive.
  Json expected = preset.toJson();
  expected["last_used_at"] = "2024-05-01T12:00:00.250Z";
  EXPECT_EQ(stamped.toJson().dump(), expected.dump());
}

class ReportEmailRequests : public vx::test::StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    // This ties the name "attachment" to the stored attachment_uuid. The tests rely on it both
    // ways: an update through the relationship changes that attribute, and include=attachment
    // finds the cover by it.
    standin->defineRelation("report-presets", "attachment", {"attachments", "belongsTo", "attachment_uuid"});
  }
  // The stored attributes of a preset as the service keeps them.
  static Json storedPreset(const std::string& name, const std::string& coverId) {
    Json attributes = fixture("report_preset.json");
    // The fixture is a complete record; what is dropped here is the id, the bookkeeping fields and
    // the nested cover, none of which belong among the stored attributes.
    for (const char* key : {"id", "created_at", "updated_at", "deleted_at", "last_edited_by", "attachment"})
      attributes.erase(key);
    attributes["name"] = name;
    // An empty coverId stands for a preset without a cover and is stored as null, not as an empty
    // id.
    attributes["attachment_uuid"] = coverId.empty() ? Json(nullptr) : Json(coverId);
    return attributes;
  }
};

TEST_F(ReportEmailRequests, APresetBuiltInCodeSendsEverySwitchAsFalseAndNoNulls) {
  ReportPreset preset;
  preset.name = "Short";
  run(preset.create());
  // Only the name and the switches are expected. An unset field sent as null would add a key, and
  // because the texts are compared, the switches must also follow the order of the two lists.
  Json expected{{"name", "Short"}};
  for (const char* key : vx::test::kPresetSectionsFalseWhenMissing) expected[key] = false;
  for (const char* key : vx::test::kPresetSectionsRequired) expected[key] = false;
  const Json data = bodyOf(*standin->lastRequest())["data"];
  EXPECT_EQ(data["attributes"].dump(), expected.dump());
  EXPECT_FALSE(data.contains("relationships"));
  // The create call fills in the id on this same object. The updates and the store look-ups below
  // dereference it, so the test stops here if it is missing.
  ASSERT_TRUE(preset.id);

  // Linking a cover page and taking it away again go by the relationship.
  const std::string cover = standin->put("api/v1", "attachments", Json{{"flag", "report cover page"}});
  struct Case {
    std::string attachmentId;
    std::string relationship;
    Json stored;
  };
  // The order matters: the first case links the cover, so the second has something to take away.
  // An attachment whose id is "remove" is a marker, sent as a relationship with null data, after
  // which the stored attachment_uuid is null.
  const Case cases[] = {
      {cover, R"({"attachment":{"data":{"type":"attachments","id":")" + cover + R"("}}})", Json(cover)},
      {"remove", R"({"attachment":{"data":null}})", Json(nullptr)},
  };
  for (const Case& c : cases) {
    // An attachment with nothing but its id is enough, since the relationship carries just the
    // type and the id.
    Attachment link;
    link.id = QString::fromStdString(c.attachmentId);
    preset.attachment = link;
    run(preset.update());
    const Json sent = bodyOf(*standin->lastRequest())["data"];
    EXPECT_EQ(sent["relationships"].dump(), c.relationship);
    // The link must travel by the relationship alone and not be repeated among the attributes.
    EXPECT_FALSE(sent["attributes"].contains("attachment"));
    EXPECT_EQ(
        standin->store().find("api/v1", "report-presets", preset.id->toStdString())->attributes["attachment_uuid"],
        c.stored);
  }
}

TEST_F(ReportEmailRequests, PresetsAreListedWithTheirCoverAndOneBadPresetFailsTheList) {
  const std::string cover =
      standin->put("api/v1", "attachments", Json{{"flag", "report cover page"}, {"filename", "cover"}});
  standin->put("api/v1", "report-presets", storedPreset("With cover", cover));
  standin->put("api/v1", "report-presets", storedPreset("Plain", ""));
  const auto page = run(ReportPreset().fetchMany({"attachment"}));
  // The caller gives no page size; the 100 in the target is what fetchMany adds itself.
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/report-presets?include=attachment&page[size]=100");
  ASSERT_EQ(page.resources.size(), 2);
  ASSERT_TRUE(page.resources[0].attachment);
  EXPECT_EQ(page.resources[0].attachment->filename, "cover");
  EXPECT_EQ(page.resources[0].graphsBaseline, true);
  EXPECT_EQ(page.resources[1].attachment, std::nullopt);

  // One required switch is missing in one of three stored presets. The fetch throws as a whole
  // instead of skipping that preset or returning the two good ones.
  Json broken = storedPreset("Old", "");
  broken.erase("graphs_ratios");
  standin->put("api/v1", "report-presets", broken);
  EXPECT_THROW(run(ReportPreset().fetchMany({"attachment"})), vx::JsonTypeError);
}

TEST_F(ReportEmailRequests, EmailQueuePagesAskForTheirNumberSizeAndSort) {
  // With 120 mails and 50 to a page there are three pages, and the third holds 120 - 100 = 20. The
  // mails share one sent_at, so the sort is checked by the request target and not by the order of
  // the results.
  for (int i = 0; i < 120; ++i)
    standin->put("api/v1", "email-queue",
                 Json{{"subject", "Report " + std::to_string(i)}, {"sent_at", "2024-03-05T14:08:00.000Z"}});
  const auto page = run(EmailQueue().fetchMany(3, "-sent_at"));
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/email-queue?sort=-sent_at&page[number]=3&page[size]=50");
  EXPECT_EQ(page.currentPage, 3);
  EXPECT_EQ(page.lastPage, 3);
  EXPECT_EQ(page.resources.size(), 20);
  EXPECT_EQ(page.resources[0].sentAt->toIsoString(), "2024-03-05T14:08:00.000Z");
}

class ListFetches : public vx::test::StandinTest {};

TEST_F(ListFetches, AReplyWithoutPageMetaFailsAndBuildsNoPage) {
  struct Case {
    std::string path;
    std::function<void()> fetch;
  };
  // Each fetch is paired with the path it is expected to call, because the faulty reply is
  // scripted for that path. The run call sits inside the lambda so that its exception surfaces
  // within EXPECT_THROW.
  const std::vector<Case> cases = {
      {"/api/v1/libraries", [this] { run(vx::Library().fetchMany({"items"})); }},
      {"/api/v1/custom-note-templates",
       [this] {
         run(vx::CustomNoteTemplate().fetchMany(Json{{"template_type", "patient"}}));
       }},
      {"/api/v1/custom-protocols", [this] { run(vx::CustomProtocol().fetchMany()); }},
      {"/api/v1/treatment-types", [this] { run(vx::TreatmentType().fetchMany()); }},
      {"/api/v1/report-presets", [this] { run(ReportPreset().fetchMany({})); }},
      {"/api/v1/email-queue", [this] { run(EmailQueue().fetchMany(1, "-sent_at")); }},
  };
  for (const Case& c : cases) {
    // One reply has no body at all, the other is a well-formed empty list that lacks only the page
    // meta. Neither may pass for an empty page, as a caller could not tell that from a list
    // without records.
    for (const FaultStep& reply :
         {FaultStep::reply(204, ""), FaultStep::reply(200, R"({"data":[]})", "application/vnd.api+json")}) {
      // One reply is scripted just before each fetch, so the cases do not depend on replies left
      // from an earlier pass.
      standin->scriptFaults("GET", c.path, {reply});
      EXPECT_THROW(c.fetch(), vx::JsonTypeError) << c.path << " " << reply.status;
    }
  }
}

}  // namespace
