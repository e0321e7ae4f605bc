// Library categories, library items, their snapshots and the clinic's note templates: their
// JSON and their requests.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/model_exception.h"
#include "data_layer/models/custom_note_template.h"
#include "data_layer/models/library.h"
#include "data_layer/models/library_item.h"
#include "data_layer/models/library_item_snapshot.h"
#include "record_test_support.h"
#include "standin_fixture.h"
#include "data_layer/cloud/cloud_access.h"

using vx::Attachment;
using vx::CustomNoteTemplate;
using vx::Json;
using vx::Library;
using vx::LibraryItem;
using vx::LibraryItemSnapshot;
using vx::SharedRecord;
using vx::standin::FaultStep;
using vx::test::bodyOf;
using vx::test::fixture;

namespace {

// Code that shows a recommendation's source reads the title the same way from either kind.
template <class T>
std::optional<QString> titleOf(const T& record) {
  // The fixed return type ties the two records together: the template compiles only while both
  // titles convert to an optional QString.
  return record.title;
}

TEST(LibraryJson, FixturesRoundTripWithKeyOrderNullsAndDateTexts) {
  const Json library = fixture("library.json");
  // Compares dumped text rather than parsed values, so a moved key, a dropped null or a rewritten
  // date would fail.
  EXPECT_EQ(vx::test::roundTrip<Library>(library), library.dump());
  const Json snapshot = fixture("library_item_snapshot.json");
  EXPECT_EQ(vx::test::roundTrip<LibraryItemSnapshot>(snapshot), snapshot.dump());
  // The template text is itself JSON kept inside a string; it must come back with its escaped
  // quotes and not as a nested object.
  const std::string noteTemplate =
      R"({"id":"t-1","created_at":"2024-03-05T14:07:09.120Z","updated_at":null,"deleted_at":null,"last_edited_by":null,)"
      R"("template_type":"patient","name":"Intake","is_html":false,"template_text":"{\"ops\":[]}"})";
  EXPECT_EQ(vx::test::roundTrip<CustomNoteTemplate>(Json::parse(noteTemplate)), noteTemplate);

  const Library read = Library::fromJson(library);
  ASSERT_TRUE(read.items && read.items->size() == 2);
  const LibraryItem& item = read.items->at(0);
  ASSERT_TRUE(item.latestSnapshot && item.library);
  EXPECT_EQ(titleOf(item), "Calm the spirit");
  // The first star opens the optional, the second the shared record behind it.
  EXPECT_EQ(titleOf(**item.latestSnapshot), "Calm the spirit");
  EXPECT_EQ((*item.library)->name, "Sleep");
  EXPECT_FALSE(item.createdAt->isUtc());  // no zone in the text: local time
  EXPECT_EQ(read.items->at(1).id, "item-2");
  // Records fetched without their relations hold none.
  EXPECT_EQ(Library::fromJson(Json{{"id", "lib-1"}, {"name", "Sleep"}}).items, std::nullopt);
}

TEST(LibraryJson, CopiesShareTheirSnapshotButCompareByValue) {
  const Library library = Library::fromJson(fixture("library.json"));
  const LibraryItem a = library.items->at(0);
  LibraryItem b = LibraryItem::fromJson(a.toJson());  // a separate snapshot object, equal values
  // Establishes that the two snapshots are different objects; without this, the equality below
  // could hold merely because both items point at the same one.
  EXPECT_NE(a.latestSnapshot->ptr(), b.latestSnapshot->ptr());
  EXPECT_EQ(a, b);
  (*b.latestSnapshot)->title = "Changed";
  // Only the title inside b's snapshot has changed, so the inequality shows that comparing items
  // looks through the shared record at its values.
  EXPECT_NE(a, b);
}

TEST(LibraryJson, WrongKindsFailTheWholeConversion) {
  struct Case {
    const char* record;
    const char* key;
    Json value;
  };
  // Covers wrong kinds at several depths: a plain value of the wrong type, an object where a list
  // belongs, a list with a wrong element, and a related record whose own title is wrong. A fault
  // in a nested record has to fail the outer conversion as well.
  const std::vector<Case> cases = {
      {"library", "name", 7},
      {"library", "items", Json{{"id", "i"}}},
      {"library", "items", Json::array({"item-1"})},
      {"item", "latest_snapshot_uuid", 12},
      {"item", "attachment", "att-1"},
      {"item", "library", Json::array()},
      {"item", "latest-snapshot", "snap-1"},
      {"item", "latest-snapshot", Json{{"title", false}}},
      {"snapshot", "category", 1},
      {"snapshot", "title", true},
      {"snapshot", "channel", Json::array()},
      {"snapshot", "imbalance", 2.5},
      {"snapshot", "description", Json::object()},
      {"snapshot", "item", "item-1"},
      {"template", "is_html", "true"},
      {"template", "template_text", Json::object()},
  };
  for (const Case& c : cases) {
    const Json json{{"id", "x"}, {c.key, c.value}};
    const std::string record = c.record;
    // The last branch takes whatever name is left, so a misspelt record name in the table would
    // run against the note template without notice.
    auto parse = [&] {
      if (record == "library") Library::fromJson(json);
      else if (record == "item") LibraryItem::fromJson(json);
      else if (record == "snapshot") LibraryItemSnapshot::fromJson(json);
      else CustomNoteTemplate::fromJson(json);
    };
    EXPECT_THROW(parse(), vx::JsonTypeError) << c.record << "." << c.key << " = " << c.value.dump();
  }
}

class LibraryRequests : public vx::test::StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    standin->defineRelation("libraries", "items", {"library-items", "hasMany", "library_uuid"});
    standin->defineRelation("library-items", "attachment", {"attachments", "belongsTo", "attachment_uuid"});
    standin->defineRelation("library-items", "library", {"libraries", "belongsTo", "library_uuid"});
  }
  // The snapshot id has three forms: a text is written as it is, a null is written as an explicit
  // null, and a discarded value leaves the key out. The last two must stay distinct, since a reply
  // may clear the id or not mention it.
  static Json itemReply(const std::string& id, const Json& snapshotId) {
    Json attributes{{"title", "Calm the spirit"}, {"updated_at", "2024-03-06T08:00:00.000Z"}};
    if (!snapshotId.is_discarded()) attributes["latest_snapshot_uuid"] = snapshotId;
    return Json{{"data", {{"type", "library-items"}, {"id", id}, {"attributes", attributes}}}};
  }
};

TEST_F(LibraryRequests, CategoriesComeWithTheirItemsInReplyOrderOnlyWhenIncluded) {
  const std::string sleep = standin->put("api/v1", "libraries", Json{{"name", "Sleep"}});
  const std::string pain = standin->put("api/v1", "libraries", Json{{"name", "Pain"}});
  // The id returned by the put above serves as the foreign key that links both items to Sleep;
  // Pain gets none.
  standin->put("api/v1", "library-items", Json{{"title", "First"}, {"library_uuid", sleep}});
  standin->put("api/v1", "library-items", Json{{"title", "Second"}, {"library_uuid", sleep}});

  const auto withItems = run(Library().fetchMany({"items"}));
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/libraries?include=items&page[size]=1000");
  ASSERT_EQ(withItems.resources.size(), 2);
  const Library& first = withItems.resources[0];
  EXPECT_EQ(first.name, "Sleep");
  ASSERT_TRUE(first.items);
  ASSERT_EQ(first.items->size(), 2);
  EXPECT_EQ(first.items->at(0).title, "First");
  EXPECT_EQ(first.items->at(1).title, "Second");
  EXPECT_EQ(first.items->at(1).libraryUuid, QString::fromStdString(sleep));
  EXPECT_EQ(withItems.resources[1].id, QString::fromStdString(pain));
  // A category without items may come back with no list or with an empty one; both are accepted
  // here.
  EXPECT_TRUE(!withItems.resources[1].items || withItems.resources[1].items->isEmpty());

  const auto without = run(Library().fetchMany({}));
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/libraries?page[size]=1000");
  ASSERT_EQ(without.resources.size(), 2);
  // Without the include, the list is unset rather than empty, so callers can tell "not fetched"
  // from a fetched list.
  EXPECT_EQ(without.resources[0].items, std::nullopt);
}

TEST_F(LibraryRequests, ItemTakesTheSnapshotIdOfEveryReplyAndNothingFromAFailure) {
  const std::string id = standin->put("api/v1", "library-items", Json{{"title", "Calm"}});
  const std::string path = "/api/v1/library-items/" + id;
  LibraryItem item;
  item.id = QString::fromStdString(id);
  item.title = "Calm the spirit";
  // Starts with a value that none of the replies carries, so the first case passes only if the
  // reply's id is taken over.
  item.latestSnapshotUuid = "snap-1";

  struct Case {
    FaultStep reply;
    std::optional<QString> expected;
  };
  // The order matters because one item runs through the whole table. The null reply clears the id
  // set before it, and snap-3 then puts a value back, so that the reply with the missing key has
  // something to clear.
  const Case cases[] = {
      {FaultStep::reply(200, itemReply(id, "snap-2").dump()), "snap-2"},
      {FaultStep::reply(200, itemReply(id, "snap-2").dump()), "snap-2"},  // unchanged by an equal reply
      {FaultStep::reply(200, itemReply(id, nullptr).dump()), std::nullopt},
      {FaultStep::reply(200, itemReply(id, "snap-3").dump()), "snap-3"},
      {FaultStep::reply(200, itemReply(id, Json(Json::value_t::discarded)).dump()), std::nullopt},  // key missing
  };
  for (const Case& c : cases) {
    standin->scriptFaults("PATCH", path, {c.reply});
    run(item.update());
    EXPECT_EQ(item.latestSnapshotUuid, c.expected) << c.reply.body;
  }

  // The last case left the id unset, so a value is needed again to show that a failed request
  // leaves it alone.
  item.latestSnapshotUuid = "snap-3";
  standin->scriptFaults("PATCH", path, {FaultStep::reply(500, R"({"message":"Server Error"})")});
  EXPECT_THROW(run(item.update()), vx::data::ServerLayerError);
  EXPECT_EQ(item.latestSnapshotUuid, "snap-3");

  // A create takes the id and the snapshot id from its reply.
  LibraryItem created;
  created.title = "New";
  standin->scriptFaults("POST", "/api/v1/library-items",
                        {FaultStep::reply(201, itemReply("item-new", "snap-9").dump())});
  run(created.create());
  EXPECT_EQ(created.id, "item-new");
  EXPECT_EQ(created.latestSnapshotUuid, "snap-9");
  LibraryItem failed;
  failed.title = "New";
  standin->scriptFaults("POST", "/api/v1/library-items",
                        {FaultStep::reply(422, R"({"message":"The title is taken."})")});
  EXPECT_THROW(run(failed.create()), vx::data::ServerLayerError);
  // A refused create must not leave an id behind, or the record would look as if it were stored.
  EXPECT_EQ(failed.id, std::nullopt);
  EXPECT_EQ(failed.latestSnapshotUuid, std::nullopt);

  // Taken before the call: an item without an id is refused locally, and the unchanged count
  // proves that no request went out.
  const auto count = standin->requestCount();
  EXPECT_THROW(run(LibraryItem().update()), vx::data::ModelIdentifierException);
  EXPECT_EQ(standin->requestCount(), count);
}

TEST_F(LibraryRequests, ItemRelationsLinkTheCategoryAndRemoveTheFile) {
  const std::string library = standin->put("api/v1", "libraries", Json{{"name", "Sleep"}});
  const std::string file = standin->put("api/v1", "attachments", Json{{"flag", "library_item_attachment"}});
  const std::string id = standin->put(
      "api/v1", "library-items",
      Json{{"title", "Calm"}, {"attachment_uuid", file}, {"attachment_filename", "chart"}, {"library_uuid", library}});
  // An item saved from the edit form holds only what the form edits.
  LibraryItem edited;
  edited.id = QString::fromStdString(id);
  // This copy must be taken after the id is set and before the edits, because updateChanges sends
  // only what differs from it: here the title and the category.
  const LibraryItem before = edited;
  edited.title = "Calm the spirit";
  Library category;
  category.id = QString::fromStdString(library);
  edited.library = SharedRecord<Library>(category);
  run(edited.updateChanges(before));
  Json data = bodyOf(*standin->lastRequest())["data"];
  EXPECT_EQ(data["attributes"].dump(), R"({"title":"Calm the spirit"})");
  // The category travels as a relationship that names its type and id; its other fields are not
  // sent.
  EXPECT_EQ(data["relationships"].dump(), R"({"library":{"data":{"type":"libraries","id":")" + library + R"("}}})");
  auto stored = standin->store().find("api/v1", "library-items", id)->attributes;
  EXPECT_EQ(stored["attachment_uuid"], file);  // the file was not touched
  EXPECT_EQ(stored["attachment_filename"], "chart");

  Attachment remove;
  // The id "remove" is a marker and not a real attachment: update() turns it into a relationship
  // with null data, which unlinks the file. Leaving the attachment unset, as in the save above,
  // does not touch the link.
  remove.id = "remove";
  edited.attachment = remove;
  run(edited.update());
  data = bodyOf(*standin->lastRequest())["data"];
  EXPECT_EQ(data["relationships"]["attachment"].dump(), R"({"data":null})");
  EXPECT_FALSE(data["attributes"].contains("attachment"));
  EXPECT_FALSE(data["attributes"].contains("latest-snapshot"));
  // Read again because the earlier value is a copy of the attributes and does not follow the
  // store.
  stored = standin->store().find("api/v1", "library-items", id)->attributes;
  EXPECT_TRUE(stored["attachment_uuid"].is_null());
}

TEST_F(LibraryRequests, NoteTemplatesAreCreatedAsHtmlAndListedByType) {
  CustomNoteTemplate made;
  made.templateType = "patient";
  made.name = "Intake";
  made.templateText = R"({"ops":[]})";
  run(made.create());
  // The template never sets isHtml, yet the body says true, so create fills it in. The id is still
  // unset and is left out of the body altogether.
  EXPECT_EQ(
      bodyOf(*standin->lastRequest()).dump(),
      R"({"data":{"type":"custom-note-templates","attributes":{"template_type":"patient","name":"Intake","is_html":true,"template_text":"{\"ops\":[]}"}}})");
  // A second template of another type gives the filter something to leave out; without it, an
  // ignored filter would pass unnoticed.
  standin->put("api/v1", "custom-note-templates", Json{{"template_type", "treatment"}, {"name", "Other"}});

  const auto page = run(CustomNoteTemplate().fetchMany(Json{{"template_type", "patient"}}));
  EXPECT_EQ(standin->lastRequest()->target,
            "/api/v1/custom-note-templates?page[size]=100&filter[template_type]=patient");
  ASSERT_EQ(page.resources.size(), 1);
  // made received its id from the reply to its own create, so it can be matched with the listed
  // row.
  EXPECT_EQ(page.resources[0].id, made.id);
  EXPECT_EQ(page.resources[0].isHtml, true);
}

}  // namespace
