// The clinic's own files: the logo holder with its image-cache eviction, and the cover pages.

#include <gtest/gtest.h>

#include <QStringList>

#include "data_layer/exceptions/custom_exception.h"
#include "login_provider_test.h"
#include "providers/attachment_provider.h"
#include "providers/extensions/cloud_image_cache.h"
#include "providers/multiple_attachments_provider.h"
#include "record_test_support.h"
#include "support/uncaught_errors.h"
#include "data_layer/cloud/cloud_access.h"

// Not `using namespace vx`: the suite Attachment is named after its notifier, beside the record.
using namespace vx::test;
using vx::Json;
using vx::providers::attachmentProvider;
using vx::providers::multipleAttachmentsProvider;
using vx::standin::FaultStep;

namespace {

class RecordingImageCache final : public vx::providers::CloudImageCache {
public:
  QStringList evicted;
  void evict(const QString& url) override { evicted << url; }
};

class Attachment : public LoginProviderTest {
protected:
  std::vector<vx::state::ProviderOverride> providerOverrides() override {
    // Hands over the address of the fixture's own cache, so what the provider evicts ends up in
    // the member the tests read.
    return {vx::state::overrideWith(vx::providers::cloudImageCacheProvider, &cache)};
  }
  // The parts are joined without a separator, so the base URL has to end in a slash itself.
  QString uploadOf(const std::string& id) const { return QString::fromStdString(standin->baseUrl() + "uploads/" + id); }
  // Built anew at each call: listening, reading and the notifier reach the same state because
  // equal flags name the same provider.
  auto logo() const { return attachmentProvider(QStringLiteral("clinic_logo")); }
  vx::providers::Attachment& notifier() { return container->notifier(logo()); }

  RecordingImageCache cache;
};

class MultipleAttachments : public LoginProviderTest {
protected:
  auto covers() const { return multipleAttachmentsProvider(QStringLiteral("report cover page")); }
  vx::providers::MultipleAttachments& notifier() { return container->notifier(covers()); }
  std::string cover(const char* name) {
    return standin->put("api/v1", "attachments", Json{{"flag", "report cover page"}, {"filename", name}});
  }
};

}  // namespace

TEST_F(Attachment, WithoutALogoTheHolderIsEmptyAndItsFirstSaveCreatesOneAndEvictsItsAddress) {
  // A record with the other flag is present, so an empty holder shows that the filter works and
  // not merely that nothing is stored.
  standin->put("api/v1", "attachments", Json{{"flag", "report cover page"}});
  const auto keep = container->listen(logo(), nullptr, [] {});
  const vx::providers::AttachmentRecord empty = next(logo());
  EXPECT_FALSE(empty->id.has_value());
  EXPECT_FALSE(empty->flag.has_value());
  const auto get = sent("GET").at(0);
  EXPECT_EQ(get.path, "/api/v1/attachments");
  EXPECT_EQ(get.param("filter[flag]"), "clinic_logo");
  // The flag is the only parameter: no page size or sort goes with it.
  EXPECT_EQ(get.query.size(), 1u);

  // The holder has no id yet, so the save becomes a POST, and the flag in its body comes from the
  // provider's argument.
  run(notifier().save(QStringLiteral("TE9HTw=="), QStringLiteral("png"), QStringLiteral("logo")));

  const auto posts = sent("POST", "/api/v1/attachments");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(bodyOf(posts[0])["data"]["attributes"]["flag"], "clinic_logo");
  std::string id;
  // The service chose the id, so the new record is found by its flag; the cover page stored above
  // is passed over.
  for (const auto& r : standin->store().all("api/v1", "attachments"))
    if (r.attributes.value("flag", "") == "clinic_logo") id = r.id;
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(cache.evicted, QStringList{uploadOf(id)});
  // Published, then fetched again.
  EXPECT_EQ(next(logo())->id, QString::fromStdString(id));
  // One GET for the first load and one for the reload after the save.
  EXPECT_EQ(sent("GET").size(), 2u);
}

TEST_F(Attachment, SaveAndDeleteOfAStoredLogoEvictExactlyItsUploadAddress) {
  const std::string id =
      standin->put("api/v1", "attachments", Json{{"flag", "clinic_logo"}, {"filename", "old"}, {"extension", "jpg"}});
  const auto keep = container->listen(logo(), nullptr, [] {});
  (void)next(logo());

  // Only the content is given, and the stored name must still be in the PATCH, so the notifier
  // fills it in from the loaded record.
  run(notifier().save(QStringLiteral("TkVX"), std::nullopt, std::nullopt));
  const auto patches = sent("PATCH", "/api/v1/attachments/" + id);
  ASSERT_EQ(patches.size(), 1u);
  const Json attributes = bodyOf(patches[0])["data"]["attributes"];
  EXPECT_EQ(attributes["base64"], "TkVX");
  EXPECT_EQ(attributes["filename"], "old");  // kept when none is given
  EXPECT_EQ(cache.evicted, QStringList{uploadOf(id)});

  (void)next(logo());
  // The reload above has to finish first, so that the holder has the record and its id again when
  // the delete starts.
  run(notifier().destroy());
  EXPECT_EQ(sent("DELETE", "/api/v1/attachments/" + id).size(), 1u);
  // The list is not cleared between the steps: the first entry is the save's, the second the
  // delete's.
  EXPECT_EQ(cache.evicted, (QStringList{uploadOf(id), uploadOf(id)}));
  // Read without waiting for a load: by the end of the delete the holder already has an empty
  // record as data.
  const auto state = container->read(logo());
  ASSERT_TRUE(state.isData());
  EXPECT_FALSE(state.value()->id.has_value());

  // A never-saved logo has nothing to delete.
  standin->clearRequests();
  run(notifier().destroy());
  EXPECT_TRUE(standin->requests().empty());
  EXPECT_EQ(cache.evicted.size(), 2);
}

TEST_F(Attachment, AFailedSaveLeavesTheHolderLoadingAndTheCacheAlone) {
  const std::string id = standin->put("api/v1", "attachments", Json{{"flag", "clinic_logo"}});
  const auto keep = container->listen(logo(), nullptr, [] {});
  (void)next(logo());
  standin->scriptFaults("PATCH", "/api/v1/attachments/" + id, {FaultStep::reply(422, R"({"message":"No."})")});

  const auto error = failure(notifier().save(QStringLiteral("TkVX"), std::nullopt, std::nullopt));

  EXPECT_NE(as<vx::data::UnprocessableContentException>(error), nullptr) << describe(error);
  // The loading state set for the save is not taken back on failure, unlike the cover pages' list,
  // which returns to its data.
  EXPECT_TRUE(container->read(logo()).isLoading());
  EXPECT_TRUE(cache.evicted.isEmpty());
}

TEST_F(MultipleAttachments, CreateFilesACoverPageAndReloadsAFailedOnePutsTheListBack) {
  cover("first");
  // The logo shares the collection, so the single listed entry proves that it is filtered out.
  standin->put("api/v1", "attachments", Json{{"flag", "clinic_logo"}});
  const auto keep = container->listen(covers(), nullptr, [] {});
  const QList<vx::Attachment> listed = next(covers());
  ASSERT_EQ(listed.size(), 1);

  // The name comes before the extension here, while the logo's save takes the extension first.
  run(notifier().create(QStringLiteral("UERG"), QStringLiteral("Spring"), QStringLiteral("pdf"),
                        QStringLiteral("cover")));
  const auto posts = sent("POST", "/api/v1/attachments");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(bodyOf(posts[0])["data"]["attributes"]["flag"], "report cover page");
  EXPECT_EQ(next(covers()).size(), 2);  // fetched again

  const auto before = container->read(covers());
  // Scripted only now, because the first create would otherwise have met this reply.
  standin->scriptFaults("POST", "/api/v1/attachments", {FaultStep::reply(422, R"({"message":"No."})")});
  const auto error = failure(notifier().create("UERG", "Summer", "pdf", "cover"));
  EXPECT_NE(as<vx::data::UnprocessableContentException>(error), nullptr) << describe(error);
  const auto after = container->read(covers());
  EXPECT_TRUE(after.isData());
  EXPECT_EQ(after.value(), before.value());
}

TEST_F(MultipleAttachments, DeleteTakesAListedPositionAndIgnoresOthers) {
  cover("first");
  const std::string second = cover("second");
  const auto keep = container->listen(covers(), nullptr, [] {});
  (void)next(covers());
  // Two pages are listed, so 0 and 1 are valid; -1 and 2 lie just outside at either end and must
  // end without an error.
  for (const qsizetype at : {qsizetype(-1), qsizetype(2)}) run(notifier().destroy(at));
  EXPECT_TRUE(sent("DELETE").empty());

  run(notifier().destroy(1));
  EXPECT_EQ(sent("DELETE").at(0).path, "/api/v1/attachments/" + second);
  // Waits for the reload after the delete, so the remaining page comes from the service.
  const QList<vx::Attachment> left = next(covers());
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0].filename, "first");
}
