// The camera page on scripted cameras: which controls show for which cameras, opening camera 0,
// switching round the list, a broken camera retried each second, camera events, taking a picture
// into the image canvas, going back, and the mirrored picture.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QtTest/QTest>

#include "platform/qt/qt_services.h"
#include "support/event_loop.h"
#include "support/run_task.h"
#include "support/screen_test.h"
#include "support/uncaught_errors.h"
#include "views/shared/camera/windows_camera.h"
#include "views/shared/strings/media_strings.h"
#include "views/shared/upload/image_upload_canvas.h"

namespace vx::test {
namespace {

using platform::CameraError;
using platform::CameraPlatformError;
using platform::ResolutionPreset;
using platform::fakes::FakeCamera;
using views::WindowsCamera;
namespace strings = views::strings;
using namespace std::chrono_literals;

// Drives the page through the scripted camera of the test services, whose list of calls shows the
// exact order in which the page lists, creates, initializes and disposes.
class CameraPageTest : public ScreenTest {
protected:
  FakeCamera& camera() { return *static_cast<FakeCamera*>(services->camera()); }
  // Replaces the attached cameras without telling an open page; the page notices at its next
  // "list".
  void attach(const QStringList& names) {
    camera().cameras.clear();
    for (const QString& n : names) camera().cameras << FakeCamera::named(n);
  }
  // Uses the camera given, or the one of the services when there is none. The page has no parent,
  // so the test that opens it has to delete it.
  WindowsCamera* openPage(FakeCamera* on = nullptr) {
    auto* page = new WindowsCamera(on ? on : &camera());
    showAt(page, QSize(1000, 720));
    return page;
  }
  // False for a control that does not exist as well as for a hidden one, so the tests do not
  // depend on which of the two the page chooses.
  bool shown(QWidget* page, const char* name) {
    auto* w = find(page, QString::fromLatin1(name));
    return w && w->isVisibleTo(page);
  }
  QPushButton* button(QWidget* page, const char* name) { return find<QPushButton>(page, QString::fromLatin1(name)); }
  void click(QWidget* page, const char* name) {
    QTest::mouseClick(button(page, name), Qt::LeftButton);
    processEvents();
  }
};

TEST_F(CameraPageTest, TheControlsFollowTheAttachedCameras) {
  struct Case {
    const char* what;
    QStringList cameras;
    bool listFails;
    bool recheck, takePicture, switchCamera, preview;
  };
  // A failing list counts as having no camera, even with "Front" attached: only the re-check and
  // the way back remain.
  const Case cases[] = {
      {"two cameras", {"Front", "Back"}, false, false, true, true, true},
      {"one camera", {"Front"}, false, false, true, false, true},
      {"none", {}, false, true, false, false, false},
      {"the listing fails", {"Front"}, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A camera object of its own for each case, so the ids start at 0 again and the calls hold
    // nothing from the case before.
    FakeCamera fake;
    for (const QString& n : c.cameras) fake.cameras << FakeCamera::named(n);
    if (c.listFails) fake.listFailure = CameraPlatformError("list_failed", "no service");
    auto* page = openPage(&fake);
    EXPECT_EQ(shown(page, "windowsCamera.recheck"), c.recheck);
    EXPECT_EQ(shown(page, "windowsCamera.takePicture"), c.takePicture);
    EXPECT_EQ(shown(page, "windowsCamera.switchCamera"), c.switchCamera);
    EXPECT_EQ(shown(page, "windowsCamera.preview"), c.preview);
    EXPECT_TRUE(shown(page, "windowsCamera.back"));
    if (c.takePicture) {
      // The first camera made has id 0, and it previews.
      EXPECT_EQ(page->cameraId(), 0);
      EXPECT_TRUE(button(page, "windowsCamera.takePicture")->isEnabled());
      EXPECT_EQ(fake.calls, (QStringList{"list", "create Front", "initialize 0"}));
      EXPECT_EQ(fake.lastSettings.resolutionPreset, ResolutionPreset::medium);
      EXPECT_FALSE(fake.lastSettings.enableAudio);
    } else {
      // With nothing to open, the page stops after listing and creates no camera.
      EXPECT_EQ(fake.calls, QStringList{"list"});
    }
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
      EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
    // The page goes before fake leaves its scope at the end of the turn, because closing the page
    // still calls the camera.
    delete page;
  }
}

TEST_F(CameraPageTest, SwitchingTwiceComesBackToTheFirstCamera) {
  attach({"Front", "Back"});
  auto* page = openPage();
  ASSERT_TRUE(page->isInitialized());
  // Drops the calls of the first opening, so the list below holds the two switches only.
  camera().calls.clear();
  click(page, "windowsCamera.switchCamera");
  EXPECT_EQ(page->cameraIndex(), 1);
  EXPECT_EQ(camera().open.value(page->cameraId()), "Back");
  click(page, "windowsCamera.switchCamera");
  // The index wraps round: from 1 in a list of two it returns to 0.
  EXPECT_EQ(page->cameraIndex(), 0);
  EXPECT_EQ(camera().open.value(page->cameraId()), "Front");
  // The old camera is disposed before the next one is created, and the list is read afresh on each
  // switch. Ids are not used again, so "Front" returns as camera 2 and not as 0.
  EXPECT_EQ(camera().calls, (QStringList{"dispose 0", "list", "create Back", "initialize 1", "dispose 1", "list",
                                         "create Front", "initialize 2"}));
  EXPECT_EQ(camera().open.size(), 1);  // never two open at once
  delete page;
  EXPECT_TRUE(camera().open.isEmpty());  // leaving closes the open camera
}

TEST_F(CameraPageTest, ABrokenCameraIsRetriedEachSecond) {
  attach({"Front", "Back"});
  camera().failInitialize = {"Front"};
  auto* page = openPage();
  EXPECT_FALSE(page->isInitialized());
  // No camera is open now, and the id says so with -1. The take-picture button is still there but
  // disabled, as the list is not empty.
  EXPECT_EQ(page->cameraId(), -1);
  EXPECT_FALSE(shown(page, "windowsCamera.preview"));
  EXPECT_FALSE(button(page, "windowsCamera.takePicture")->isEnabled());
  EXPECT_EQ(camera().count("initialize 0"), 1);
  EXPECT_TRUE(camera().open.isEmpty());  // the broken camera was closed
  // The first attempt came with the page. At 999 ms there is still one, at 1000 ms there are two,
  // and three more seconds make five.
  advance(999ms);
  EXPECT_EQ(camera().count("create Front"), 1);
  advance(1ms);
  EXPECT_EQ(camera().count("create Front"), 2);
  advance(3s);
  EXPECT_EQ(camera().count("create Front"), 5);
  EXPECT_EQ(camera().count("create Back"), 0);  // after each failure the page starts over at camera 0

  // A switch in the pause rebuilds the page but opens nothing before the pause is over.
  click(page, "windowsCamera.switchCamera");
  // The index moves at once, while the opening waits for the running pause, so quick clicking
  // cannot get round the delay.
  EXPECT_EQ(page->cameraIndex(), 1);
  EXPECT_EQ(camera().count("create Back"), 0);
  advance(1s);
  EXPECT_EQ(camera().count("create Back"), 1);
  EXPECT_TRUE(page->isInitialized());
  EXPECT_TRUE(button(page, "windowsCamera.takePicture")->isEnabled());
  advance(5s);
  // Five attempts for "Front" and one for "Back". Five further seconds add none, so the retry ends
  // with the first success.
  EXPECT_EQ(camera().calls.filter("create").size(), 6);  // an open camera is left alone
  delete page;
}

TEST_F(CameraPageTest, CameraEvents) {
  attach({"Front"});
  auto* page = openPage();
  ASSERT_EQ(page->cameraId(), 0);
  camera().sendClosing(0);
  processEvents();
  EXPECT_EQ(page->message(), strings::cameraIsClosing);
  // The closing message lasts no longer than a second; the error message further down stays for 4
  // s.
  advance(1s);
  EXPECT_EQ(page->message(), QString());

  camera().sendError(7, "someone else's camera");  // only the open camera's events count
  processEvents();
  EXPECT_EQ(page->message(), QString());
  EXPECT_TRUE(page->isInitialized());

  // The camera fails while running and is unplugged: the page closes it, lists again and finds
  // nothing.
  camera().calls.clear();
  // Unplugged before the error is sent, because the page lists again while it handles the error
  // and must then find nothing.
  camera().cameras.clear();
  camera().sendError(0, "device lost");
  processEvents();
  EXPECT_EQ(page->message(), "Error: device lost");
  EXPECT_EQ(camera().calls, (QStringList{"dispose 0", "list"}));
  EXPECT_FALSE(page->isInitialized());
  EXPECT_TRUE(shown(page, "windowsCamera.recheck"));
  EXPECT_FALSE(shown(page, "windowsCamera.takePicture"));
  EXPECT_FALSE(shown(page, "windowsCamera.preview"));
  // At 3999 ms the message still stands, and at 4000 ms it is gone.
  advance(3999ms);
  EXPECT_EQ(page->message(), "Error: device lost");
  advance(1ms);
  EXPECT_EQ(page->message(), QString());

  // Plugged in again: the re-check opens it.
  attach({"Front"});
  click(page, "windowsCamera.recheck");
  EXPECT_TRUE(page->isInitialized());
  // The new opening gets the next id, although it is the same camera by name.
  EXPECT_EQ(page->cameraId(), 1);
  delete page;
}

// Here the camera is still attached when it fails. It is disposed and the list is read at once,
// but "create" comes only after the one-second pause, so a camera that keeps failing is not
// reopened in a tight loop.
TEST_F(CameraPageTest, AnErrorOfTheRunningCameraReopensItAfterThePause) {
  attach({"Front"});
  auto* page = openPage();
  camera().calls.clear();
  camera().sendError(0, "glitch");
  processEvents();
  EXPECT_EQ(camera().calls, (QStringList{"dispose 0", "list"}));
  advance(1s);
  EXPECT_EQ(camera().calls, (QStringList{"dispose 0", "list", "create Front", "initialize 1"}));
  EXPECT_TRUE(page->isInitialized());
  delete page;
}

TEST_F(CameraPageTest, ThePictureGoesToTheImageCanvas) {
  attach({"Front"});
  QStringList got;
  QByteArray bytes;
  views::ImageUploadCanvasOptions options;
  // Keeps the name, the extension and the decoded bytes, so the picture can be compared after the
  // camera page has gone.
  options.onImageUploaded = [&](const QString& base64, const QString& n, const QString& e) {
    got = {n, e};
    bytes = QByteArray::fromBase64(base64.toLatin1());
    return true;
  };
  options.onCropModeChanged = [](bool) {};
  options.tenantPreferences = [] { return std::make_shared<const TenantPreferences>(); };
  QWidget window;
  // The canvas knows nothing of the camera page: it calls this function and waits for the result,
  // which push() delivers when the page closes.
  options.takePicture = [this, &window]() { return WindowsCamera::push(&window, &camera()); };
  auto* canvas = new views::ImageUploadCanvas(options, &window);
  canvas->setGeometry(10, 10, 600, 300);
  showAt(&window, QSize(1000, 720));
  QTest::mouseClick(find<QAbstractButton>(canvas, QStringLiteral("imageUploadCanvas.camera")), Qt::LeftButton);
  processEvents();
  auto* page = window.findChild<WindowsCamera*>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->geometry(), window.rect());  // a full page
  // Kept as the reference for the saved picture.
  const QImage frame = camera().sendFrame(page->cameraId());
  QTest::mouseClick(button(page, "windowsCamera.takePicture"), Qt::LeftButton);
  EXPECT_TRUE(page->message().startsWith(strings::pictureCapturedTo + camera().pictures.path()));
  // The upload finishes some time after the click, so the test waits for the callback, with a
  // limit, instead of checking straight away.
  ASSERT_TRUE(spinUntil([&] { return !got.isEmpty(); }, 10000));
  ASSERT_EQ(got.size(), 2);
  EXPECT_TRUE(got[0].startsWith("picture_") && got[0].endsWith(".png")) << got[0].toStdString();
  EXPECT_EQ(got[1], "png");
  // QImage equality compares the format too, so the decoded file is converted first. Equal pixels
  // also show that the saved picture is not mirrored, although the preview is.
  EXPECT_EQ(QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32), frame);  // as the camera saw it
  processEvents();
  EXPECT_EQ(window.findChild<WindowsCamera*>(), nullptr);
  EXPECT_TRUE(camera().open.isEmpty());
}

TEST_F(CameraPageTest, GoingBackBeforeTheCameraOpenedReturnsNothing) {
  attach({"Front"});
  // Keeps the opening of the camera unfinished, so that the page can be left in the middle of it.
  camera().holdOpenings = true;
  QWidget window;
  showAt(&window, QSize(1000, 720));
  // Started without being awaited, because push() ends only when the page closes, and the click
  // that closes it comes from this same test.
  auto result = startTask(WindowsCamera::push(&window, &camera()));
  processEvents();
  auto* page = window.findChild<WindowsCamera*>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(camera().heldOpenings(), 1);
  click(page, "windowsCamera.back");
  ASSERT_TRUE(result->done);
  // The value is itself an optional: the task is done and has a result, and that result says that
  // there is no picture.
  EXPECT_EQ(*result->value, std::nullopt);
  // The opening completes after the page went: nobody shows that camera, so it is closed.
  camera().releaseOpenings();
  processEvents();
  // The page can no longer do this, so the late end of the opening has to dispose the camera
  // itself, or it would stay open with no owner.
  EXPECT_EQ(camera().calls.last(), "dispose 0");
  EXPECT_TRUE(camera().open.isEmpty());
}

TEST_F(CameraPageTest, AFailedPictureReachesTheErrorHandlerAndThePageStays) {
  attach({"Front"});
  auto* page = openPage();
  bool closed = false;
  QObject::connect(page, &WindowsCamera::closed, [&] { closed = true; });
  // Set after the page has opened, so only taking the picture fails.
  camera().pictureFailure = CameraError("capture_failed", "no space");
  {
    // Catches uncaught errors for the length of this block only; an error before or after it would
    // still count against the test.
    CapturedErrors errors;
    click(page, "windowsCamera.takePicture");
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_NE(describe(errors.errors[0]).find("no space"), std::string::npos);
  }
  // The failure does not end the page: the camera stays open, so the user can simply try again.
  EXPECT_FALSE(closed);
  EXPECT_TRUE(page->isVisible());
  EXPECT_TRUE(page->isInitialized());
  delete page;
}

TEST_F(CameraPageTest, ThePictureIsMirroredAndTheScreenshots) {
  attach({"Front"});
  auto* page = openPage();
  const QImage frame = camera().sendFrame(0);
  processEvents();
  auto* preview = find(page, "windowsCamera.preview");
  // 640 x 480 fitted into at most 500 high.
  EXPECT_EQ(preview->size(), QSize(666, 500));
  harness.expectEveryFocusableNamed(page);
  const QImage shot = screenshot(page, "media", "camera_page");
  const QPoint origin = preview->mapTo(page, QPoint(0, 0));
  // Halving whole pixels can lose one, so a difference of 1 still counts as centred.
  EXPECT_LE(std::abs(origin.x() + preview->width() / 2 - page->width() / 2), 1);  // centred
  const QRect shown(origin, preview->size());
  // The camera's white corner (its top left) shows top right; its red left half on the right.
  EXPECT_EQ(shot.pixelColor(shown.topRight() + QPoint(-5, 5)), QColor(Qt::white));
  // The samples lie 5 pixels inside the corners, away from the edges where scaling blends colours.
  EXPECT_EQ(shot.pixelColor(shown.topLeft() + QPoint(5, 5)), QColor(Qt::blue));
  EXPECT_EQ(shot.pixelColor(shown.bottomRight() + QPoint(-5, -5)), QColor(Qt::red));
  delete page;

  // The second screenshot needs a new page, because the list of cameras is read when the page
  // opens.
  attach({});
  auto* empty = openPage();
  screenshot(empty, "media", "camera_page_no_camera");
  delete empty;
}

TEST_F(CameraPageTest, WithoutACameraTheSystemsServiceLeavesOnlyTheRecheck) {
  // The real service of the system in place of the scripted one, so the result depends on the
  // machine. It is declared before the page and so outlives it.
  auto camera = platform::qt::createCamera();
  auto* page = new WindowsCamera(camera.get());
  showAt(page, QSize(1000, 720));
  // Waits for either outcome, a filled list or the re-check button, since the answer of the system
  // takes an unknown time.
  ASSERT_TRUE(spinUntil([&] { return !page->cameras().isEmpty() || shown(page, "windowsCamera.recheck"); }, 5000));
  if (!page->cameras().isEmpty()) {
    // GTEST_SKIP returns from the test, so the page has to be deleted before it.
    delete page;
    GTEST_SKIP() << "this machine has a camera";
  }
  EXPECT_TRUE(shown(page, "windowsCamera.back"));
  EXPECT_FALSE(shown(page, "windowsCamera.takePicture"));
  EXPECT_FALSE(shown(page, "windowsCamera.preview"));
  delete page;
}

}  // namespace
}  // namespace vx::test
