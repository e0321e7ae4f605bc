// A patient's photo against the stand-in: the newest photo or none, per patient id, and saving
// and deleting it.

#include <gtest/gtest.h>

#include "list_provider_test.h"
#include "providers/patient_mugshot_provider.h"
#include "record_test_support.h"

using namespace vx::test;
using vx::Json;
namespace providers = vx::providers;
using providers::patientMugshotProvider;

namespace {

class PatientMugshot : public ListProviderTest {
protected:
  void SetUp() override {
    ListProviderTest::SetUp();
    // Ties the `patient` relationship that a save posts to the patient_uuid field, which putPhoto
    // fills directly and the provider's filter asks for.
    standin->defineRelation("patient-mugshots", "patient", {"patients", "belongsTo", "patient_uuid"});
  }
  std::string putPhoto(const char* patient, const char* file) {
    return standin->put("api/v1", "patient-mugshots",
                        Json{{"patient_uuid", patient}, {"filename", file}, {"extension", "png"}, {"base64", "iVBO"}});
  }
  // Looks the notifier up afresh on each call. The container owns it and may release it once
  // nobody watches, so don't hold the reference across turns.
  providers::PatientMugshot& photos(const QString& patientId) {
    return container->notifier(patientMugshotProvider(patientId));
  }
};

}  // namespace

TEST_F(PatientMugshot, EachPatientGetsTheNewestPhotoWithItsContentOrNone) {
  putPhoto("p-1", "old");
  // Put after "old" on purpose: with sort=-created_at and a page size of 1, just the later photo
  // comes back.
  const std::string newest = putPhoto("p-1", "new");
  putPhoto("p-2", "other");

  const providers::Mugshot photo = next(patientMugshotProvider("p-1"));
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->id, QString::fromStdString(newest));
  EXPECT_EQ(photo->filename, "new");
  EXPECT_EQ(photo->base64, "iVBO");
  EXPECT_EQ(next(patientMugshotProvider("p-3")), nullptr);
  EXPECT_EQ(gets("/api/v1/patient-mugshots"),
            (std::vector<std::string>{
                "/api/v1/patient-mugshots?sort=-created_at&page[size]=1&filter[patient_uuid]=p-1&with-base64",
                "/api/v1/patient-mugshots?sort=-created_at&page[size]=1&filter[patient_uuid]=p-3&with-base64"}));
}

TEST_F(PatientMugshot, SaveCreatesThePhotoAndShowsItAndDeleteRemovesItOnce) {
  // This subscription keeps the provider, and so the saved photo, alive between the steps. Without
  // it the state could be released as in the last test.
  auto screen = keep(patientMugshotProvider("p-1"));
  EXPECT_EQ(next(patientMugshotProvider("p-1")), nullptr);

  const vx::PatientMugshot saved = run(photos("p-1").save("iVBORw0K", "jpg", "face.jpg", "p-1"));
  const auto post = standin->lastRequest();
  EXPECT_EQ(post->method, "POST");
  EXPECT_EQ(post->target, "/api/v1/patient-mugshots?with-base64");
  const Json data = bodyOf(*post)["data"];
  // The whole object is compared, so the patient id must not appear among the attributes; it
  // travels as a relationship.
  EXPECT_EQ(data["attributes"], (Json{{"filename", "face.jpg"}, {"extension", "jpg"}, {"base64", "iVBORw0K"}}));
  EXPECT_EQ(data["relationships"]["patient"]["data"], (Json{{"type", "patients"}, {"id", "p-1"}}));
  ASSERT_TRUE(saved.id);
  // A plain read with no settling before it: the save itself must have placed the photo in the
  // state.
  const providers::Mugshot shown = container->read(patientMugshotProvider("p-1")).value();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->id, saved.id);
  ASSERT_TRUE(standin->store().find("api/v1", "patient-mugshots", saved.id->toStdString()));

  run(completion(photos("p-1").deleteMugshot()));
  EXPECT_EQ(standin->lastRequest()->method, "DELETE");
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/patient-mugshots/" + saved.id->toStdString());
  EXPECT_EQ(container->read(patientMugshotProvider("p-1")).value(), nullptr);

  const std::size_t before = standin->requestCount();
  run(completion(photos("p-1").deleteMugshot()));  // no photo held: nothing to delete
  EXPECT_EQ(standin->requestCount(), before);
}

TEST_F(PatientMugshot, APhotoSavedAfterItsProviderWasReleasedIsStillCreatedAndReturned) {
  // Unlike the test above, nothing subscribes to the p-9 provider, so it can go while the request
  // is open.
  auto saving = start(photos("p-9").save("iVBO", "png", "late.png", "p-9"));
  endTurn();  // nobody watches the provider: it is released while the save is on its way
  EXPECT_FALSE(container->exists(patientMugshotProvider("p-9")));
  waitFor(saving);
  // The result is taken from the coroutine, since there is no longer a provider state to read it
  // from.
  ASSERT_FALSE(saving->error);
  ASSERT_TRUE(saving->value->id);
  EXPECT_TRUE(standin->store().find("api/v1", "patient-mugshots", saving->value->id->toStdString()));
}
