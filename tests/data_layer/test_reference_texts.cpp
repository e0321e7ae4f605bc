// The reference records not covered elsewhere and the clinic's channel texts.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/models/meridian_information.h"
#include "data_layer/models/point_function_to_point_info.h"
#include "data_layer/models/point_information.h"
#include "data_layer/models/treatment_protocol.h"
#include "record_test_support.h"
#include "standin_fixture.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx::test;
using vx::Json;
using vx::reference::PointFunctionToPointInfo;
using vx::reference::PointInformation;
using vx::reference::TreatmentProtocol;
using vx::standin::FaultStep;
using Entry = vx::reference::MeridianInformation;

namespace {

// The fixture has the same name as the model class, which is why the tests reach the model through
// the alias Entry.
class MeridianInformation : public StandinTest {
protected:
  // Stores one entry whose default_text differs from its text, so that a later restore has a
  // visible effect.
  std::string text(const char* abbrev, const char* sign, const char* t) {
    return standin->put(
        "api/v1", "meridian-information",
        Json{{"meridian_abbrev", abbrev}, {"imbalance_sign", sign}, {"text", t}, {"default_text", "Default."}});
  }
};
class ReferenceRecords : public StandinTest {};

}  // namespace

TEST_F(MeridianInformation, TheListKeepsTheServersOrderAndAnEmptyReplyGivesNone) {
  EXPECT_TRUE(run(Entry().fetchMany()).isEmpty());
  text("ST", "-", "Stomach low.");
  text("LU", "+", "Lung high.");
  text("HT", "X", "Heart split.");
  // The entries were stored in an order that is not alphabetical, so a sort by abbreviation or by
  // sign anywhere on the way would show up below.
  const QList<Entry> entries = run(Entry().fetchMany());
  QStringList order;
  for (const Entry& e : entries) order << *e.meridianAbbrev + *e.imbalanceSign;
  EXPECT_EQ(order, (QStringList{"ST-", "LU+", "HTX"}));
  EXPECT_EQ(entries[1].text, "Lung high.");
  EXPECT_EQ(standin->lastRequest()->target, "/meridian-information");

  // The list arrives as an object keyed by uuid. Entry "a" is a proper object, but the text under
  // "b" is enough to fail the whole list.
  standin->scriptFaults("GET", "/meridian-information", {FaultStep::reply(200, R"({"a":{"uuid":"a"},"b":"text"})")});
  // start and waitFor are used where a failure is expected, because the error is then read from
  // the finished call.
  auto notAnObject = start(Entry().fetchMany());
  waitFor(notAnObject);
  EXPECT_NE(as<vx::JsonTypeError>(notAnObject->error), nullptr);
}

TEST_F(MeridianInformation, UpdateSendsUuidAndTextAndRestoreSendsANullTextAndTakesTheReply) {
  text("LU", "+", "Lung high.");
  Entry entry = run(Entry().fetchMany()).front();
  // The update changes the server's entry and leaves this object alone, so the old text is still
  // here until the list is fetched again.
  run(completion(entry.updateText("Mine.")));
  auto sent = *standin->lastRequest();
  EXPECT_EQ(sent.method, "PATCH");
  EXPECT_EQ(sent.path, "/meridian-information/" + entry.uuid->toStdString());
  // The exact dump also pins the key order and shows that nothing but the uuid and the text is
  // sent.
  EXPECT_EQ(bodyOf(sent).dump(), R"({"uuid":")" + entry.uuid->toStdString() + R"(","text":"Mine."})");
  EXPECT_EQ(entry.text, "Lung high.");  // the caller keeps a copy with the new text
  EXPECT_EQ(run(Entry().fetchMany()).front().text, "Mine.");

  // A null text asks the server to go back to its default. Unlike updateText, this call writes the
  // text of the reply into the entry, which turns \"Lung high.\" into \"Default.\" here.
  run(completion(entry.restoreText()));
  EXPECT_EQ(bodyOf(*standin->lastRequest()).dump(), R"({"uuid":")" + entry.uuid->toStdString() + R"(","text":null})");
  EXPECT_EQ(entry.text, "Default.");

  const std::string path = "/meridian-information/" + entry.uuid->toStdString();
  // The scripted replies are used up in order by the next three PATCH calls: the first restore
  // gets a number as text, the second gets an empty object, and the update gets a 500. Adding a
  // PATCH in between would shift them.
  standin->scriptFaults("PATCH", path,
                        {FaultStep::reply(200, R"({"text":7})"), FaultStep::reply(200, "{}"),
                         FaultStep::reply(500, R"({"message":"down"})")});
  auto badText = start(completion(entry.restoreText()));
  waitFor(badText);
  EXPECT_NE(as<vx::JsonTypeError>(badText->error), nullptr);
  // The bad reply is rejected before the entry is touched, so the earlier text survives.
  EXPECT_EQ(entry.text, "Default.");
  run(completion(entry.restoreText()));
  // A reply without a text key counts as a null text and clears the field; it is not an error.
  EXPECT_EQ(entry.text, std::nullopt);
  // A fresh value is set because the previous restore left null, which would not show whether the
  // failed update had changed anything.
  entry.text = "Kept.";
  auto failed = start(completion(entry.updateText("Lost.")));
  waitFor(failed);
  EXPECT_NE(as<vx::data::InternalServerException>(failed->error), nullptr);
  EXPECT_EQ(entry.text, "Kept.");
}

TEST_F(MeridianInformation, CopyWithReplacesOnlyTheText) {
  Entry e = Entry::fromJson(Json::parse(R"({"uuid":"u-1","meridian_abbrev":"LU","imbalance_sign":"X","text":"Old."})"));
  // Without an argument the copy keeps the text, so it equals its source.
  EXPECT_EQ(e.copyWith(), e);
  const Entry changed = e.copyWith("New.");
  EXPECT_EQ(changed.toJson().dump(), R"({"uuid":"u-1","meridian_abbrev":"LU","imbalance_sign":"X","text":"New."})");
}

TEST_F(ReferenceRecords, ProtocolPointTextsSplitAtCommaAndBlank) {
  // The separator is exactly a comma followed by one blank. \"LU 9, LI 4\" gives two names, while
  // \"LU 9,LI 4\" stays one. Null and empty text both give an empty list, not a list with one
  // empty name.
  const std::pair<std::optional<QString>, QStringList> cases[] = {
      {std::nullopt, {}}, {"", {}}, {"LU 9", {"LU 9"}}, {"LU 9, LI 4", {"LU 9", "LI 4"}}, {"LU 9,LI 4", {"LU 9,LI 4"}}};
  for (const auto& [text, points] : cases) EXPECT_EQ(TreatmentProtocol::pointNames(text), points);
  const TreatmentProtocol read = TreatmentProtocol::fromJson(Json::parse(
      R"({"id":"t-1","condition":"Headache","primary_points":"LI 4, LR 3","secondary_points":"","conditional_points":null})"));
  // The custom flag has no key in the JSON: it is false after reading and does not appear in the
  // dump below.
  EXPECT_FALSE(read.isCustomProtocol);
  EXPECT_EQ(read.primaryPointNames(), (QStringList{"LI 4", "LR 3"}));
  EXPECT_TRUE(read.secondaryPointNames().isEmpty());
  EXPECT_EQ(
      read.toJson().dump(),
      R"({"id":"t-1","created_at":null,"updated_at":null,"deleted_at":null,"last_edited_by":null,"condition":"Headache","primary_points":"LI 4, LR 3","secondary_points":"","conditional_points":null})");
}

TEST_F(ReferenceRecords, APointInformationFromAPointFunctionHasNoIdAndNoAdditionalInfo) {
  PointFunctionToPointInfo entry = PointFunctionToPointInfo::fromJson(Json::parse(
      R"({"id":"f-1","created_at":"2026-01-01T00:00:00Z","function_name":"Source Point","point_name":"LU 9","chinese_name":"Taiyuan",
          "english_name":"Great Abyss","location":"wrist","attributes":"a","tcm_actions":"t","indications":"i","cautions":"c","needle_info":"n"})"));
  // Only the descriptive texts are carried over. The id \"f-1\" and the creation time belong to
  // the function entry, so they come out null, and function_name has no key in the result.
  const PointInformation info = entry.pointInformation();
  EXPECT_EQ(
      info.toJson().dump(),
      R"({"id":null,"created_at":null,"updated_at":null,"deleted_at":null,"last_edited_by":null,"point_name":"LU 9","chinese_name":"Taiyuan","english_name":"Great Abyss","location":"wrist","attributes":"a","tcm_actions":"t","indications":"i","cautions":"c","needle_info":"n","additional_info":null})");
}

TEST_F(ReferenceRecords, TheDemoClinicsListsComeInOnePageEach) {
  standin->seedDemoClinic();
  store().values.insert("preference_tenant_token_key", "demo-tenant-token");
  const auto points = run(PointInformation().fetchMany());
  EXPECT_EQ(standin->lastRequest()->path, "/api/landlord/point-information");
  // The page size is far above the 26 points of the demo clinic, so a single request brings them
  // all; the same holds for 999 and the three protocols.
  EXPECT_EQ(standin->lastRequest()->param("page[size]"), "9999");
  int extra = 0;
  // The comparison adds 1 or 0, and a point whose additional info is null compares unequal and
  // adds 0.
  for (const auto& p : points.resources) extra += p.additionalInfo == "Extra Meridian";
  EXPECT_EQ(extra, 2);
  EXPECT_EQ(points.resources.size(), 26);
  const auto protocols = run(TreatmentProtocol().fetchMany());
  EXPECT_EQ(standin->lastRequest()->param("page[size]"), "999");
  EXPECT_EQ(protocols.resources.size(), 3);
}
