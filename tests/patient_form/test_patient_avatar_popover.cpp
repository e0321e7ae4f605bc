// The photo pop-over over the patient form against the stand-in: a new photo stored and taken by
// the form, a removal, the unsaved-changes question of the backdrop, refused saves and removals
// that keep the pop-over open with its changes, and a new patient without photo area.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "patient_form_test.h"
#include "views/shared/upload/image_upload_canvas.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using standin::FaultStep;

namespace {

// Encodes a real 40 by 40 PNG in memory, so the canvas gets bytes it can decode. The fill is
// needed because a new QImage has undefined pixels, and the buffer must be open before save can
// write through it into bytes.
QByteArray pngBytes(QColor colour) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Adds a stored patient, an optional stored photo and the way through the form into the pop-over.
// Tests call openPopover first and then assert popover, since that stays null when the form did
// not open.
class AvatarPopoverTest : public PatientFormTest {
protected:
  void SetUp() override {
    PatientFormTest::SetUp();
    standin->defineRelation("patient-mugshots", "patient", {"patients", "belongsTo", "patient_uuid"});
    putSetting("scale_down_imported_images", "false");
  }
  // A stored patient, with a photo when `withPhoto`, opened in the form and then in the pop-over.
  std::string openPopover(bool withPhoto) {
    const std::string id = putPatient("Ada", "Lind", Json{{"dob", "1980-03-04T00:00:00.000000Z"}});
    if (withPhoto) {
      // The photo is stored before the patient is changed because put returns the id that the
      // patient needs. The link runs both ways: the photo holds patient_uuid and the patient holds
      // mugshot_uuid.
      photoId = standin->put("api/v1", "patient-mugshots",
                             Json{{"patient_uuid", id},
                                  {"filename", "old"},
                                  {"extension", "png"},
                                  {"base64", pngBytes(Qt::red).toBase64().toStdString()}});
      auto patient = standin->store().find("api/v1", "patients", id);
      patient->attributes["mugshot_uuid"] = photoId;
      // Writes the changed record back. This has to come before the fetch below, or the form would
      // open on a patient without mugshot_uuid.
      standin->store().update(*patient);
    }
    Patient query;
    auto fetch = query.fetchById(QString::fromStdString(id));
    form = openForm(run(std::move(fetch)));
    if (!form) return id;
    press("patientForm.photo");
    popover = qobject_cast<ManagePatientAvatarPopover*>(routerView->currentPage());
    EXPECT_TRUE(popover);
    // The canvas may appear some time after the page. The lambda also tests popover, so a page of
    // the wrong type ends in a failed expectation and not in a null access.
    EXPECT_TRUE(settleUntil([&] { return popover && popover->canvas() != nullptr; }));
    settle();
    return id;
  }
  // Needs a pop-over with a canvas. The name "new" and extension "png" given here are what the
  // upload test later finds in the request's attributes.
  void importPhoto(QColor colour) {
    auto import = popover->canvas()->importImage(pngBytes(colour), QStringLiteral("new"), QStringLiteral("png"));
    run(std::move(import));
    settle();
  }
  bool popoverOpen() const { return currentRoute() == "patient-form/avatar"; }
  // Lists the photo uploads first and the deletions after them, not in the order sent. The DELETE
  // part has no path filter, so a deletion of another kind of record would count too.
  std::vector<standin::CapturedRequest> mugshotWrites() const {
    auto out = sent("POST", "/api/v1/patient-mugshots");
    for (auto& d : sent("DELETE")) out.push_back(d);
    return out;
  }

  // Set by openPopover(true) and otherwise empty, so use it after that call.
  std::string photoId;
  PatientFormScreen* form = nullptr;
  // A plain pointer to the router's current page. Once the pop-over has closed it must be fetched
  // again before use, as the tests that reopen the route do.
  ManagePatientAvatarPopover* popover = nullptr;
};

TEST_F(AvatarPopoverTest, ANewPhotoIsStoredAndTheFormShowsIt) {
  const std::string id = openPopover(false);
  ASSERT_TRUE(popover);
  EXPECT_FALSE(popover->image().has_value());
  importPhoto(Qt::blue);
  EXPECT_TRUE(popover->hasChanges());
  harness.expectEveryFocusableNamed(popover);
  screenshot(&window, "patient_photo_popover");
  press("patientAvatar.save");
  ASSERT_TRUE(settleUntil([&] { return !popoverOpen(); }));
  const auto posts = sent("POST", "/api/v1/patient-mugshots");
  // Asserted rather than expected, because the lines below read posts[0].
  ASSERT_EQ(posts.size(), 1u);
  // target includes the query string, while the filter in sent matched the same request by its
  // path without it.
  EXPECT_EQ(posts[0].target, "/api/v1/patient-mugshots?with-base64");
  const Json data = posts[0].jsonBody()["data"];
  EXPECT_EQ(data["attributes"]["filename"], "new");
  EXPECT_EQ(data["attributes"]["extension"], "png");
  EXPECT_FALSE(data["attributes"].value("base64", "").empty());
  // The upload names its patient as a relationship, and the id must be that of the patient opened.
  EXPECT_EQ(data["relationships"]["patient"]["data"]["id"], id);
  EXPECT_TRUE(toastTexts().contains("Patient photo updated successfully."));
  // Both the record and its photo id are checked before the next line dereferences them.
  ASSERT_TRUE(current() && current()->mugshotUuid);
  EXPECT_TRUE(standin->store().find("api/v1", "patient-mugshots", current()->mugshotUuid->toStdString()));
  settle();
  EXPECT_TRUE(window.findChild<QWidget*>("patientForm.photoBadge")) << "the form follows the new photo";
}

// Starts from a stored photo, so the removal has something to delete: one DELETE must carry
// photoId in its path, and the current patient must lose its photo id.
TEST_F(AvatarPopoverTest, RemovingTheStoredPhotoDeletesItAndClearsThePatientsPhoto) {
  openPopover(true);
  ASSERT_TRUE(popover);
  EXPECT_EQ(popover->filename(), "old");
  popover->takeRemoval();  // the canvas's delete button
  press("patientAvatar.save");
  ASSERT_TRUE(settleUntil([&] { return !popoverOpen(); }));
  ASSERT_EQ(sent("DELETE").size(), 1u);
  EXPECT_EQ(sent("DELETE")[0].path, "/api/v1/patient-mugshots/" + photoId);
  EXPECT_TRUE(toastTexts().contains("Patient photo removed successfully."));
  EXPECT_FALSE(current()->mugshotUuid.has_value());
}

// The patient has no stored photo, so the imported one exists just in the pop-over. Removing it
// leaves nothing to delete at the service, yet saving still closes the pop-over and reports a
// removal.
TEST_F(AvatarPopoverTest, AddingAndRemovingBeforeSavingSendsNothingButStillClearsThePhoto) {
  openPopover(false);
  ASSERT_TRUE(popover);
  importPhoto(Qt::green);
  popover->takeRemoval();
  press("patientAvatar.save");
  ASSERT_TRUE(settleUntil([&] { return !popoverOpen(); }));
  EXPECT_TRUE(mugshotWrites().empty());
  EXPECT_TRUE(toastTexts().contains("Patient photo removed successfully."));
}

TEST_F(AvatarPopoverTest, TheBackdropClosesAtOnceWithoutChangesAndAsksWithThem) {
  openPopover(true);
  ASSERT_TRUE(popover);
  // The click goes to the pop-over widget itself, at a point near its left edge that counts as
  // backdrop.
  QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(10, 700));
  settle();
  EXPECT_FALSE(popoverOpen()) << "no change: no question";
  EXPECT_FALSE(topAlert());

  // The order of the answers matters: the first must leave the stored photo in place, so that the
  // second round starts from it and can be seen to replace it.
  const struct {
    const char* answer;
    bool uploads;
  } cases[] = {{"Continue Without Saving", false}, {"Save Changes", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    press("patientForm.photo");
    popover = qobject_cast<ManagePatientAvatarPopover*>(routerView->currentPage());
    ASSERT_TRUE(popover);
    ASSERT_TRUE(settleUntil([&] { return popover->canvas() != nullptr; }));
    importPhoto(Qt::yellow);
    // Counted afresh in each round, so the check below measures this round alone: 0 stays 0 after
    // "Continue Without Saving", then 0 becomes 1 after "Save Changes".
    const std::size_t posts = sent("POST", "/api/v1/patient-mugshots").size();
    QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(10, 700));
    settle();
    ASSERT_TRUE(topAlert());
    EXPECT_EQ(alertTitle(), "Unsaved Changes");
    EXPECT_TRUE(popoverOpen());
    // The label is compared without regard to case, so the test does not depend on how the button
    // capitalises it. If no label matches, nothing is clicked and the wait below fails.
    for (AppButton* b : topAlert()->buttons())
      if (b->shownText().compare(QLatin1String(c.answer), Qt::CaseInsensitive) == 0) b->click();
    ASSERT_TRUE(settleUntil([&] { return !popoverOpen(); }));
    EXPECT_EQ(sent("POST", "/api/v1/patient-mugshots").size(), posts + (c.uploads ? 1 : 0));
    // True when the patient has a photo other than the original. Discarding keeps photoId and
    // gives false; saving puts a new id there and gives true.
    EXPECT_EQ(current()->mugshotUuid.has_value() && *current()->mugshotUuid != QString::fromStdString(photoId),
              c.uploads);
  }
}

TEST_F(AvatarPopoverTest, ARefusedSaveOrRemovalIsToldAndKeepsThePopoverOpenWithItsChanges) {
  const std::string id = openPopover(true);
  ASSERT_TRUE(popover);
  // An error reaching the error handler fails the test by itself.
  const struct {
    bool removal;
    const char* method;
    // The DELETE path is built from photoId, so this table must come after openPopover(true) has
    // filled it.
    std::string path;
  } cases[] = {{false, "POST", "/api/v1/patient-mugshots"}, {true, "DELETE", "/api/v1/patient-mugshots/" + photoId}};
  // Both rounds use the same open pop-over. The photo whose upload was refused is still pending
  // when the second round asks for the removal, and the DELETE is expected for the stored photo.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    standin->scriptFaults(c.method, c.path, {FaultStep::reply(500, R"({"message":"Server Error"})")});
    if (c.removal) popover->takeRemoval();
    else importPhoto(Qt::cyan);
    // Taken after the change and right before the press, so requests made earlier do not satisfy
    // the wait.
    const std::size_t before = standin->requestCount();
    press("patientAvatar.save");
    // A higher count alone would be reached while the reply is still being handled, and isSaving
    // alone could be false before the save has begun.
    ASSERT_TRUE(settleUntil([&] { return standin->requestCount() > before && !popover->isSaving(); }));
    settle();
    EXPECT_TRUE(popoverOpen());
    EXPECT_TRUE(popover->hasChanges());
    EXPECT_FALSE(popover->isSaving());
    EXPECT_FALSE(find<QWidget>("patientAvatar.saving")->isVisible());
    // Looks through the whole list of toasts, since one from the first round may still be there.
    // The prefix tells a refused removal from a refused upload.
    bool told = false;
    for (const QString& t : toastTexts())
      told |=
          t.startsWith(c.removal ? "The patient photo could not be removed" : "The patient photo could not be saved");
    EXPECT_TRUE(told) << toastTexts().join(" | ").toStdString();
    // The current patient must keep the original photo id after either refusal.
    EXPECT_EQ(current()->mugshotUuid, QString::fromStdString(photoId));
  }
  (void)id;
}

// Covers the two states in which the usual save path is not available: while cropping, and for a
// patient that has no photo area.
TEST_F(AvatarPopoverTest, CroppingHidesTheButtonsAndANewPatientClosesWithoutARequest) {
  openPopover(true);
  ASSERT_TRUE(popover);
  popover->takeCropMode(true);
  // isVisibleTo asks whether the button would show if the pop-over did, so the answer reflects the
  // hiding within the pop-over and not the state of the window.
  EXPECT_FALSE(find<QWidget>("patientAvatar.save")->isVisibleTo(popover));
  EXPECT_FALSE(find<QWidget>("patientAvatar.cancel")->isVisibleTo(popover));
  popover->takeCropMode(false);
  EXPECT_TRUE(find<QWidget>("patientAvatar.save")->isVisibleTo(popover));
  press("patientAvatar.cancel");
  EXPECT_FALSE(popoverOpen());

  // A new patient: the route opened directly, as nothing else reaches it.
  container->invalidate(providers::currentPatientProvider);
  // openPopover cannot be used here, as it stores a patient and waits for a canvas, which this
  // pop-over never gets.
  spawn(push(&router, QStringLiteral("patient-form/avatar")));
  settle();
  popover = qobject_cast<ManagePatientAvatarPopover*>(routerView->currentPage());
  ASSERT_TRUE(popover);
  EXPECT_FALSE(popover->canvas());
  // Save must act as a plain close here, so the count is compared without waiting for a request.
  const std::size_t before = standin->requestCount();
  press("patientAvatar.save");
  EXPECT_FALSE(popoverOpen());
  EXPECT_EQ(standin->requestCount(), before);
}

}  // namespace
