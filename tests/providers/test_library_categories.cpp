// The clinic's custom treatment library: categories kept in step by their saves, items saved
// with or without their file, and the reloads after deletes.

#include <gtest/gtest.h>

#include "login_provider_test.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/library_categories_provider.h"
#include "record_test_support.h"
#include "support/uncaught_errors.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using vx::providers::libraryCategoriesProvider;
using vx::standin::CapturedRequest;
using vx::standin::RouteReply;

namespace {

class LibraryCategories : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    // Ties items to their library through library_uuid; the item counts in the delete test depend
    // on it.
    standin->defineRelation("libraries", "items", {"library-items", "hasMany", "library_uuid"});
    // Held in a member so that the provider stays listened to for the whole test.
    keep = container->listen(libraryCategoriesProvider, nullptr, [] {});
  }
  providers::LibraryCategories& notifier() { return container->notifier(libraryCategoriesProvider); }
  // Reads the state held now without waiting, so a load must have finished first. The order is
  // that of the published list.
  QStringList names() {
    QStringList out;
    const auto state = container->read(libraryCategoriesProvider);
    for (const Library& l : state.value()) out << l.name.value_or("?");
    return out;
  }
  // Only the arguments that decide the fate of the file and of the item vary; the rest are fixed.
  // With an itemId the save is a PATCH of that item, without one it is a POST.
  QCoro::Task<QStringList> saveItem(std::optional<QString> content, std::optional<QString> extension,
                                    std::optional<QString> itemId, bool removeFile) {
    return notifier().saveItem(std::move(content), "LU", R"({"ops":[]})", std::move(extension), "chart.pdf", "High",
                               QString::fromStdString(category), std::move(itemId), removeFile, "Calm");
  }
  std::string category;
  SubscriptionPtr keep;
};

}  // namespace

TEST_F(LibraryCategories, RenamingTheFirstOfThreeMovesItLastAndANewOneIsAppended) {
  category = standin->put("api/v1", "libraries", Json{{"name", "Sleep"}});
  standin->put("api/v1", "libraries", Json{{"name", "Pain"}});
  standin->put("api/v1", "libraries", Json{{"name", "Stress"}});
  (void)next(libraryCategoriesProvider);
  const auto get = sent("GET").at(0);
  EXPECT_EQ(get.param("include"), "items");
  EXPECT_EQ(get.param("page[size]"), "1000");
  standin->clearRequests();

  // The index counts in the list as published now: 0 is Sleep here, but Pain once the rename has
  // moved the entry to the end. The result is the id of the renamed category, which stays the
  // same.
  EXPECT_EQ(run(notifier().save("Rest", 0)), QString::fromStdString(category));
  EXPECT_EQ(names(), (QStringList{"Pain", "Stress", "Rest"}));
  EXPECT_EQ(bodyOf(sent("PATCH", "/api/v1/libraries/" + category).at(0))["data"]["attributes"]["name"], "Rest");

  const std::optional<QString> made = run(notifier().save("Digestion"));
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(names(), (QStringList{"Pain", "Stress", "Rest", "Digestion"}));
  EXPECT_TRUE(sent("GET").empty());  // published without a fetch

  // Four categories are held, so the valid indexes are 0 to 3 and these two lie just outside. An
  // explicit -1 does not mean a new category; only leaving the index out does.
  for (const qsizetype at : {qsizetype(-1), qsizetype(4)}) {
    EXPECT_EQ(run(notifier().save("Nothing", at)), std::nullopt);
    run(notifier().destroy(at));
  }
  // The PATCH of the rename and the POST of the new category; the out-of-range calls sent nothing.
  EXPECT_EQ(standin->requests().size(), 2u);
}

TEST_F(LibraryCategories, AnItemSavedWithTheRemoveMarkerDropsTheFileAndItsIdOthersKeepIt) {
  category = standin->put("api/v1", "libraries", Json{{"name", "Sleep"}});
  const std::string file = standin->put("api/v1", "attachments", Json{{"flag", "library_item_attachment"}});
  const std::string item = standin->put(
      "api/v1", "library-items",
      Json{{"title", "Old"}, {"library_uuid", category}, {"attachment_uuid", file}, {"attachment_filename", "chart"}});
  (void)next(libraryCategoriesProvider);
  standin->clearRequests();
  const QString itemId = QString::fromStdString(item);

  // Content and a name without an extension: no file is sent and the item keeps its own.
  run(saveItem(QStringLiteral("UERG"), std::nullopt, itemId, false));
  Json data = bodyOf(sent("PATCH").at(0))["data"];
  EXPECT_TRUE(sent("POST").empty());
  // The attribute has to be absent, not null: absent keeps the stored file, while null clears it,
  // as the second save below shows.
  EXPECT_FALSE(data["attributes"].contains("attachment_uuid"));
  EXPECT_FALSE(data["relationships"].contains("attachment"));
  EXPECT_EQ(data["relationships"]["library"]["data"]["id"], category);
  // Checks the stored record too, since the request alone does not show that the file id survived.
  EXPECT_EQ(standin->store().find("api/v1", "library-items", item)->attributes["attachment_uuid"], file);
  (void)next(libraryCategoriesProvider);
  EXPECT_EQ(sent("GET", "/api/v1/libraries").size(), 1u);  // fetched again

  standin->clearRequests();
  run(saveItem(std::nullopt, std::nullopt, itemId, true));
  data = bodyOf(sent("PATCH").at(0))["data"];
  EXPECT_EQ(data["relationships"]["attachment"].dump(), R"({"data":null})");
  // Presence is asserted before the value, so that a missing attribute cannot pass for an explicit
  // null.
  ASSERT_TRUE(data["attributes"].contains("attachment_uuid"));
  EXPECT_TRUE(data["attributes"]["attachment_uuid"].is_null());
  EXPECT_TRUE(standin->store().find("api/v1", "library-items", item)->attributes["attachment_uuid"].is_null());
  (void)next(libraryCategoriesProvider);  // the reload ends before the test does
}

TEST_F(LibraryCategories, ANewItemWithAWholeFileStoresTheFileFirstAndYieldsItsIds) {
  category = standin->put("api/v1", "libraries", Json{{"name", "Sleep"}});
  standin->scriptFaults(
      "POST", "/api/v1/library-items",
      {vx::standin::FaultStep::reply(
          201, R"({"data":{"type":"library-items","id":"li-9","attributes":{"latest_snapshot_uuid":"s-3"}}})",
          "application/vnd.api+json")});

  // Also while the list is still loading; the remove flag is ignored beside a new file.
  const QStringList ids = run(saveItem(QStringLiteral("UERG"), QStringLiteral("pdf"), std::nullopt, true));

  // The item id comes first, then the latest snapshot id from the reply.
  EXPECT_EQ(ids, (QStringList{"li-9", "s-3"}));
  const auto posts = sent("POST");
  ASSERT_EQ(posts.size(), 2u);
  // The file must go first because the item's request carries the id that the server gave the
  // attachment.
  EXPECT_EQ(posts[0].path, "/api/v1/attachments");
  EXPECT_EQ(bodyOf(posts[0])["data"]["attributes"]["flag"], "library_item_attachment");
  const std::string file = standin->store().all("api/v1", "attachments").at(0).id;
  // The link holds the stored file's id although removeFile was true.
  EXPECT_EQ(bodyOf(posts[1])["data"]["relationships"]["attachment"]["data"]["id"], file);
  (void)next(libraryCategoriesProvider);
}

TEST_F(LibraryCategories, AnUpdatedItemRefreshesItsRecommendationInTheOpenPatientsPlan) {
  category = standin->put("api/v1", "libraries", Json{{"name", "Sleep"}});
  const std::string item = standin->put("api/v1", "library-items", Json{{"title", "Old"}});
  standin->definePlanRelations();
  const std::string plan = standin->put("api/v1", "treatment-plans",
                                        Json{{"patient_uuid", "p-1"}, {"created_at", "2026-01-01T00:00:00.000000Z"}});
  standin->put("api/v1", "treatment-plan-recommendations",
               Json{{"treatment_plan_uuid", plan}, {"library_item_uuid", item}, {"treat_at_home", true}});
  // The action below captures this vector by reference, so its requests must finish before the
  // test body ends.
  std::vector<Json> sentFlags;
  standin->setAction("treatment-plans", "update-recommendation", [&](const CapturedRequest& r, const std::string&) {
    sentFlags.push_back(bodyOf(r)["data"]["attributes"]);
    return RouteReply{200, Json::object()};
  });
  // The plan is loaded before the first save, so the silence after that save comes from the
  // missing patient and not from a missing plan.
  const auto planMember = providers::currentTreatmentPlanProvider(QStringLiteral("p-1"));
  const auto keepPlan = container->listen(planMember, nullptr, [] {});
  (void)next(planMember);

  run(saveItem(std::nullopt, std::nullopt, QString::fromStdString(item), false));
  EXPECT_TRUE(sentFlags.empty());  // no patient open

  // The id matches the patient_uuid of the plan; a patient with nothing but an id is enough.
  container->notifier(providers::currentPatientProvider)
      .set(std::make_shared<const Patient>(Patient::withIdOnly(QStringLiteral("p-1"))));
  run(saveItem(std::nullopt, std::nullopt, QString::fromStdString(item), false));
  // Counts over both saves, so the single entry belongs to the second one.
  ASSERT_EQ(sentFlags.size(), 1u);
  EXPECT_EQ(sentFlags[0]["library_item_uuid"], item);
  // The recommendation's own flag is sent back with the refresh, as it was seeded.
  EXPECT_EQ(sentFlags[0]["treat_at_home"], true);
  (void)next(libraryCategoriesProvider);
}

TEST_F(LibraryCategories, DeletesReloadTheList) {
  category = standin->put("api/v1", "libraries", Json{{"name", "Sleep"}});
  standin->put("api/v1", "libraries", Json{{"name", "Pain"}});
  const std::string item = standin->put("api/v1", "library-items", Json{{"title", "Calm"}, {"library_uuid", category}});
  // A library without an items list counts as zero, the same as one with an empty list.
  const auto itemCount = [](const Library& category) { return category.items ? category.items->size() : 0; };
  ASSERT_EQ(itemCount(next(libraryCategoriesProvider).at(0)), 1);

  run(notifier().deleteItem(QString::fromStdString(item)));
  EXPECT_EQ(sent("DELETE").at(0).path, "/api/v1/library-items/" + item);
  // Waits for the reload that the delete started; Sleep is still first but has lost its only item.
  EXPECT_EQ(itemCount(next(libraryCategoriesProvider).at(0)), 0);

  run(notifier().destroy(0));
  // The requests are not cleared in this test, so index 0 is still the item's DELETE and index 1
  // is the category's.
  EXPECT_EQ(sent("DELETE").at(1).path, "/api/v1/libraries/" + category);
  EXPECT_EQ(next(libraryCategoriesProvider).size(), 1);
}
