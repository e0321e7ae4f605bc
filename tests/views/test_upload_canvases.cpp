// The file and image upload canvases: synthetic drops, the owner's answer, removing, shrinking
// imported photos under the blocking loading view, cropping, and how they look.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QFile>
#include <QImageWriter>
#include <QMimeData>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "support/event_loop.h"
#include "support/hook_scope.h"
#include "support/run_task.h"
#include "utils/sqlite/database_settings.h"
#include "support/screen_test.h"
#include "views/shared/files/attachment_icon.h"
#include "views/shared/images/clinic_logo_wrapper.h"
#include "views/shared/images/nimbrel_image_wrapper.h"
#include "views/shared/images/patient_avatar_widget.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/text/app_text.h"
#include "views/shared/upload/canvas_glyphs.h"
#include "views/shared/upload/crop_area.h"
#include "views/shared/upload/file_upload_canvas.h"
#include "views/shared/upload/image_upload_canvas.h"

namespace vx::test {
namespace {

using views::FileUploadCanvas;
using views::FileUploadCanvasOptions;
using views::ImageUploadCanvas;
using views::ImageUploadCanvasOptions;
using views::UploadCanvasType;

// The console lines of the logger while the scope lives.
class LogCapture {
public:
  // A Qt message handler is a plain function pointer, so the lambda can capture nothing and writes
  // to the static list. While it is installed, messages are not passed on to the former handler.
  LogCapture() {
    lines().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lines() << m; });
  }
  // Puts back the handler found at the start, so nested captures have to end in reverse order.
  ~LogCapture() { qInstallMessageHandler(previous_); }
  // One list for all captures. It keeps its lines after a capture ends, until the next one clears
  // it.
  static QStringList& lines() {
    static QStringList l;
    return l;
  }

private:
  QtMessageHandler previous_;
};

class UploadCanvasTest : public ScreenTest {
protected:
  // The file is closed when the function returns, which flushes the bytes before a test uses the
  // path. A failed open is reported but does not stop the test.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // Drags `paths` over the widget and drops them, as the desktop does.
  static bool drop(QWidget* target, const QStringList& paths, bool* hoverWhileOver = nullptr,
                   const std::function<bool()>& hovering = {}) {
    // Lives on the stack for both events: they carry just a pointer to it, and sendEvent() returns
    // after the widget has handled them.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Read between the enter and the drop, since the drop ends the hover.
    if (hoverWhileOver && hovering) *hoverWhileOver = hovering();
    // Sent even when the enter was refused, which a desktop would not do. A canvas that takes no
    // files must therefore ignore the drop by itself.
    QDropEvent dropEvent(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropEvent);
    return enter.isAccepted();
  }
  static QStringList texts(QWidget* root) {
    QStringList out;
    for (auto* t : root->findChildren<views::AppText*>())
      if (!t->isHidden()) out << t->sourceText();
    return out;
  }
  // Deleted with its files at the end of each test.
  QTemporaryDir dir;
};

TEST_F(UploadCanvasTest, FileCanvasTakesTheFirstDroppedFileWhenTheOwnerAccepts) {
  QStringList offered;
  // Captured by reference, so changing it later changes the answer to the next drop.
  bool accept = true;
  FileUploadCanvasOptions options;
  options.name = QStringLiteral("old.pdf");
  options.extension = QStringLiteral("pdf");
  options.base64 = QStringLiteral("b2xk");
  options.onFileUploaded = [&](const QString& b, const QString& n, const QString& e) {
    // The callback gets base64, name, extension, and the list stores them as name, extension,
    // base64.
    offered << n << e << b;
    return accept;
  };
  FileUploadCanvas canvas(options);
  canvas.resize(600, 300);
  // The first name has two dots and capitals: the extension is what follows the last dot, and its
  // case is kept.
  const QStringList files{write("scan.final.PDF", "one"), write("two.png", "two"), write("three.txt", "three")};
  bool hover = false;
  EXPECT_TRUE(drop(&canvas, files, &hover, [&] { return canvas.hovering(); }));
  EXPECT_TRUE(hover);
  EXPECT_FALSE(canvas.hovering());
  // Three entries mean one call, so the other two files were not offered. The bytes "one" arrive
  // as b25l.
  EXPECT_EQ(offered, (QStringList{"scan.final.PDF", "PDF", "b25l"}));
  EXPECT_EQ(canvas.controller()->fileName(), "scan.final.PDF");

  accept = false;
  offered.clear();
  drop(&canvas, {files[1]});
  // value(0) gives an empty string when nothing was offered, where an index would assert.
  EXPECT_EQ(offered.value(0), "two.png");
  EXPECT_EQ(canvas.controller()->fileName(), "scan.final.PDF");  // declined: the old file stays
}

TEST_F(UploadCanvasTest, ACanvasThatMayNotChangeTakesNoDropAndShowsNoTint) {
  struct Case {
    // Each row sets one of the two flags against the change, so either has to be enough alone.
    const char* what;
    bool readOnly, canChange;
  } cases[] = {{"read-only", true, true}, {"fixed file", false, false}};
  const QString file = write("a.pdf", "a");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    FileUploadCanvasOptions options;
    options.readOnly = c.readOnly;
    options.canChangeFile = c.canChange;
    // Counts the call and accepts. If a drop did get through, the file name checked below would be
    // set too.
    options.onFileUploaded = [&](auto&&...) { return ++calls, true; };
    FileUploadCanvas canvas(options);
    // Starts as true, so the false below proves that the state was read during the drag.
    bool hover = true;
    EXPECT_FALSE(drop(&canvas, {file}, &hover, [&] { return canvas.hovering(); }));
    EXPECT_FALSE(hover);
    EXPECT_EQ(calls, 0);
    // No file is std::nullopt, which differs from a file with an empty name.
    EXPECT_EQ(canvas.controller()->fileName(), std::nullopt);
  }
}

TEST_F(UploadCanvasTest, SingleLineShowsItsStateAndRemoveHandsOverTheOldValues) {
  QStringList removed;
  FileUploadCanvasOptions options;
  options.type = UploadCanvasType::singleLine;
  options.name = QStringLiteral("visit.pdf");
  options.extension = QStringLiteral("pdf");
  options.base64 = QStringLiteral("dmlzaXQ=");
  options.onFileUploaded = [](auto&&...) { return true; };
  // The order here is name, extension, base64, while onFileUploaded starts with base64. All are
  // strings, so a mix-up would still compile.
  options.onFileRemoved = [&](const QString& n, const QString& e, const QString& b) { removed = {n, e, b}; };
  // Has no parent, so the test deletes it itself.
  auto* canvas = new FileUploadCanvas(options);
  showAt(canvas, QSize(400, 40));
  EXPECT_EQ(texts(canvas), (QStringList{"visit.pdf"}));
  auto* remove = find<QAbstractButton>(canvas, QStringLiteral("fileUploadCanvas.remove"));
  ASSERT_TRUE(remove);
  EXPECT_FALSE(remove->accessibleName().isEmpty());
  QTest::mouseClick(remove, Qt::LeftButton);
  processEvents();
  EXPECT_EQ(removed, (QStringList{"visit.pdf", "pdf", "dmlzaXQ="}));
  // The canvas clears its own values. The callback returns nothing, so an owner cannot decline a
  // removal as it can an upload.
  EXPECT_EQ(texts(canvas), (QStringList{"No file uploaded. Click to upload."}));
  EXPECT_EQ(canvas->cursor().shape(), Qt::PointingHandCursor);
  delete canvas;

  FileUploadCanvasOptions readOnly = options;
  readOnly.readOnly = true;
  // A chain from the right: each of the three optionals becomes empty.
  readOnly.name = readOnly.extension = readOnly.base64 = std::nullopt;
  auto* fixed = new FileUploadCanvas(readOnly);
  showAt(fixed, QSize(400, 40));
  // The hint to click is left out and the cursor stays an arrow, because a click would do nothing.
  EXPECT_EQ(texts(fixed), (QStringList{"No file uploaded."}));
  EXPECT_EQ(fixed->cursor().shape(), Qt::ArrowCursor);
  delete fixed;
}

// Builds a PNG that is large in pixels and in bytes. The noise in the red channel hardly
// compresses, which keeps the worker busy long enough for the loading view to be seen.
QByteArray largePhoto() {
  QImage image(4000, 3000, QImage::Format_RGB32);
  // A fixed seed gives the same picture on every run. The unsigned product wraps at 32 bits, which
  // C++ defines, and the shift keeps the top byte, 0 to 255.
  quint32 seed = 7;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      line[x] = qRgb((seed = seed * 1664525u + 1013904223u) >> 24, x & 0xff, y & 0xff);
  }
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

TEST_F(UploadCanvasTest, ImportShrinksByTheTenantSettingUnderTheLoadingView) {
  const QByteArray photo = largePhoto();
  QWidget root;
  views::LoadingOverlay overlay(&root, &root);
  struct Case {
    const char* what;
    // Empty means that the preferences load but do not contain this one.
    std::optional<QString> setting;
    bool loaded;
    bool shrunk;
    bool warned;
  } cases[] = {{"false", QStringLiteral("false"), true, false, false},
               {"true", QStringLiteral("true"), true, true, false},
               {"missing", std::nullopt, true, true, true},
               {"not loaded", std::nullopt, false, true, true}};
  // Just an explicit "false" keeps the photo as it is. A missing setting and a failed load both
  // fall back to shrinking, and both log one warning.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case empties the list, so a warning is not counted for the next case.
    LogCapture log;
    QStringList got;
    ImageUploadCanvasOptions options;
    options.onImageUploaded = [&](const QString& b, const QString& n, const QString& e) {
      got = {b, n, e};
      return true;
    };
    options.onCropModeChanged = [](bool) {};
    options.loading = &overlay;
    options.tenantPreferences = [&]() -> std::shared_ptr<const TenantPreferences> {
      // The error must not reach the caller: the import goes on with the default.
      if (!c.loaded) throw std::runtime_error("not loaded");
      auto prefs = std::make_shared<TenantPreferences>();
      if (c.setting) {
        Preference p;
        p.name = QStringLiteral("scale_down_imported_images");
        p.value = c.setting;
        (*prefs)[*p.name] = p;
      }
      return prefs;
    };
    ImageUploadCanvas canvas(options);
    // Starts the import without waiting for its end, so the checks below see the state in the
    // middle of the work.
    auto state = startTask(canvas.importImage(photo, QStringLiteral("photo.png"), QStringLiteral("png")));
    if (c.shrunk) {  // the worker is busy: the window is blocked meanwhile
      EXPECT_TRUE(overlay.isShown());
      EXPECT_EQ(overlay.text(), "Processing image...");
    }
    // The time limit is on the wall clock because a worker thread does real work, which a virtual
    // clock would not wait for.
    waitForTask(state, wallClock(std::chrono::seconds(60)));
    EXPECT_FALSE(overlay.isShown());
    // Stops here when nothing was offered, as the lines below index the list.
    ASSERT_EQ(got.size(), 3);
    // A shrunk photo is encoded again as JPEG, so name and extension must change together:
    // photo.png becomes photo.jpg.
    EXPECT_EQ(got[1], c.shrunk ? "photo.jpg" : "photo.png");
    EXPECT_EQ(got[2], c.shrunk ? "jpg" : "png");
    if (!c.shrunk) {
      // Without shrinking the bytes must pass through untouched, not decoded and saved again.
      EXPECT_EQ(QByteArray::fromBase64(got[0].toLatin1()), photo);
    }
    // The canvas shows the very data it offered, so the owner and the screen hold the same
    // picture.
    EXPECT_EQ(canvas.shownImage(), got[0]);
    // Counts the lines that contain the text. Exactly one is wanted, so a repeated warning fails
    // as well.
    const bool warned =
        LogCapture::lines().filter("Could not read \"scale_down_imported_images\" preference, using default.").size() ==
        1;
    EXPECT_EQ(warned, c.warned);
  }
}

TEST_F(UploadCanvasTest, ImageCanvasButtonsCropAndDecline) {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const QString base64 = QString::fromLatin1(png.toBase64());

  std::vector<bool> modes;
  QStringList cropped;
  int removed = 0;
  ImageUploadCanvasOptions options;
  options.image = base64;
  // Declines every upload, so a change of the picture further down must come from cropping,
  // deleting or setImage().
  options.onImageUploaded = [](auto&&...) { return false; };
  options.onCropModeChanged = [&](bool on) { modes.push_back(on); };
  options.onImageRemoved = [&] { ++removed; };
  options.tenantPreferences = [] { return std::make_shared<const TenantPreferences>(); };
  // Built before onImageCropped is set: the presence of that callback is what turns cropping on.
  ImageUploadCanvas plain(options);  // without cropping the delete button stands at 60
  showAt(&plain, QSize(600, 300));
  EXPECT_EQ(find(&plain, QStringLiteral("imageUploadCanvas.delete"))->x(), 60);
  EXPECT_TRUE(find(&plain, QStringLiteral("imageUploadCanvas.crop"))->isHidden());

  options.onImageCropped = [&](const QString& b) { cropped << b; };
  auto* canvas = new ImageUploadCanvas(options);
  showAt(canvas, QSize(600, 300));
  auto* del = find(canvas, QStringLiteral("imageUploadCanvas.delete"));
  // 50 further right than without cropping, where the button stood at 60; the crop button needs
  // the room.
  EXPECT_EQ(del->x(), 110);
  // QRect::right() is the last column inside. In a canvas 600 wide, 589 leaves the columns 590 to
  // 599, a margin of 10.
  EXPECT_EQ(find(canvas, QStringLiteral("imageUploadCanvas.browse"))->geometry().topRight(), QPoint(589, 10));
  for (auto* b : canvas->findChildren<views::CanvasIconButton*>()) EXPECT_FALSE(b->accessibleName().isEmpty());

  // A declined photo leaves the old one.
  runTask(canvas->importImage(png, QStringLiteral("new.png"), QStringLiteral("png")), wallClock());
  EXPECT_EQ(canvas->shownImage(), base64);

  QTest::mouseClick(find<QAbstractButton>(canvas, QStringLiteral("imageUploadCanvas.crop")), Qt::LeftButton);
  EXPECT_TRUE(canvas->cropMode());
  auto* area = find<views::CropArea>(canvas, QStringLiteral("imageUploadCanvas.cropArea"));
  // The size of the selection must come out as the size of the cropped picture, 50 by 40.
  area->setSelection(QRect(10, 10, 50, 40));
  QTest::mouseClick(find<QAbstractButton>(canvas, QStringLiteral("imageUploadCanvas.applyCrop")), Qt::LeftButton);
  EXPECT_FALSE(canvas->cropMode());
  ASSERT_EQ(cropped.size(), 1);
  EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(cropped[0].toLatin1())).size(), QSize(50, 40));
  // The crop is shown although onImageUploaded declines: it goes to onImageCropped, which has no
  // answer to give.
  EXPECT_EQ(canvas->shownImage(), cropped[0]);
  // One call on entering and one on applying, with no repeats.
  EXPECT_EQ(modes, (std::vector<bool>{true, false}));

  QTest::mouseClick(find<QAbstractButton>(canvas, QStringLiteral("imageUploadCanvas.delete")), Qt::LeftButton);
  EXPECT_EQ(canvas->shownImage(), std::nullopt);
  // The setImage() calls below come from the owner's side, while this count is for the user's
  // click.
  EXPECT_EQ(removed, 1);
  canvas->setImage(std::nullopt);  // an owner's none clears nothing further, and shows nothing old
  EXPECT_EQ(canvas->shownImage(), std::nullopt);
  canvas->setImage(base64);
  EXPECT_EQ(canvas->shownImage(), base64);
  delete canvas;
}

TEST_F(UploadCanvasTest, TheCameraPictureAndDropsAreImported) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const QString picture = dir.filePath("camera_shot.png");
  ASSERT_TRUE(image.save(picture));
  QStringList got;
  ImageUploadCanvasOptions options;
  options.onImageUploaded = [&](const QString&, const QString& n, const QString& e) {
    got = {n, e};
    return true;
  };
  options.onCropModeChanged = [](bool) {};
  // Empty preferences mean the default, which is to shrink. The small picture still keeps its name
  // and type as PNG below, so shrinking leaves such a size alone.
  options.tenantPreferences = [] { return std::make_shared<const TenantPreferences>(); };
  std::optional<QString> cameraAnswer = picture;
  int cameraOpened = 0;
  // Captures by reference, so each opening returns what cameraAnswer holds at that moment and the
  // test can change it between clicks.
  options.takePicture = [&]() -> QCoro::Task<std::optional<QString>> {
    ++cameraOpened;
    co_return cameraAnswer;
  };
  auto* canvas = new ImageUploadCanvas(options);
  showAt(canvas, QSize(600, 300));
  QTest::mouseClick(find<QAbstractButton>(canvas, QStringLiteral("imageUploadCanvas.camera")), Qt::LeftButton);
  // The click returns before the import has finished, so the loop runs until the callback has
  // filled the list, for at most 10 s.
  ASSERT_TRUE(spinUntil([&] { return !got.isEmpty(); }, 10000));
  EXPECT_EQ(got, (QStringList{"camera_shot.png", "png"}));

  got.clear();
  cameraAnswer.reset();  // back from the camera page without a picture
  QTest::mouseClick(find<QAbstractButton>(canvas, QStringLiteral("imageUploadCanvas.camera")), Qt::LeftButton);
  flushPostedEvents();  // the camera page has answered
  // Proves that the page did open again; otherwise the empty list below would say nothing.
  EXPECT_EQ(cameraOpened, 2);
  EXPECT_TRUE(got.isEmpty());

  // The first file is ten letters and no picture at all, yet it is offered under its own name. The
  // real picture behind it is not taken.
  drop(canvas, {write("first.jpeg", QByteArray(10, 'x')), picture});
  ASSERT_TRUE(spinUntil([&] { return !got.isEmpty(); }, 10000));
  EXPECT_EQ(got, (QStringList{"first.jpeg", "jpeg"}));  // not filtered: the owner decides
  delete canvas;
}

TEST_F(UploadCanvasTest, Screenshots) {
  // Points the asset lookup at the test data for the length of this test, so the icons in the
  // picture can be found.
  HookScope<std::optional<QString>> assets(&setAssetBundleRoot, QStringLiteral(VX_DATA_DIR), std::nullopt);
  QImage image(400, 300, QImage::Format_RGB32);
  // One flat colour, so the checks below can find the picture by counting pixels.
  image.fill(QColor(0x6E, 0x8F, 0x6A));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // Lives on the stack and becomes the parent of each canvas added through its layouts, so none is
  // deleted by hand.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  FileUploadCanvasOptions emptyFile;
  emptyFile.height = 150;
  emptyFile.onFileUploaded = [](auto&&...) { return true; };
  // The options build on each other by copy: the full canvas adds a file to the empty one, and the
  // single line changes the type of the full one.
  FileUploadCanvasOptions fullFile = emptyFile;
  fullFile.name = QStringLiteral("visit summary.pdf");
  fullFile.extension = QStringLiteral("pdf");
  fullFile.base64 = QStringLiteral("eA==");
  FileUploadCanvasOptions line = fullFile;
  line.type = UploadCanvasType::singleLine;
  line.onFileRemoved = [](auto&&...) {};
  ImageUploadCanvasOptions emptyImage;
  // No tenantPreferences here or in the copy: this test imports nothing, so they are not asked
  // for.
  emptyImage.onImageUploaded = [](auto&&...) { return true; };
  emptyImage.onCropModeChanged = [](bool) {};
  ImageUploadCanvasOptions fullImage = emptyImage;
  fullImage.image = QString::fromLatin1(png.toBase64());
  fullImage.onImageCropped = [](const QString&) {};
  auto* row = new QHBoxLayout;
  auto* noFile = new FileUploadCanvas(emptyFile);
  auto* aFile = new FileUploadCanvas(fullFile);
  row->addWidget(noFile);
  row->addWidget(aFile);
  layout->addLayout(row);
  auto* aLine = new FileUploadCanvas(line);
  layout->addWidget(aLine);
  auto* images = new QHBoxLayout;
  auto* noImage = new ImageUploadCanvas(emptyImage);
  auto* anImage = new ImageUploadCanvas(fullImage);
  images->addWidget(noImage);
  images->addWidget(anImage);
  // The stretch gives the remaining height to the image canvases.
  layout->addLayout(images, 1);
  showAt(&window, QSize(1000, 720));
  const QImage shot = screenshot(&window, QStringLiteral("upload"), QStringLiteral("canvases"));
  // The empty canvases ask for a file; the full ones show theirs, the picture in its own colours.
  EXPECT_EQ(noFile->accessibleName(), "Drag and drop a file here.\nOr, click this area to upload a file.");
  EXPECT_EQ(aFile->accessibleName(), "visit summary.pdf");
  EXPECT_EQ(aLine->accessibleName(), "visit summary.pdf");
  auto* remove = aLine->findChild<QWidget*>(QStringLiteral("fileUploadCanvas.remove"));
  ASSERT_NE(remove, nullptr);
  EXPECT_TRUE(remove->isVisible());
  for (QWidget* canvas : {static_cast<QWidget*>(noFile), static_cast<QWidget*>(aFile), static_cast<QWidget*>(aLine)})
    EXPECT_FALSE(inkBounds(shot, rectIn(canvas, &window)).isEmpty()) << canvas->accessibleName().toStdString();
  const QColor green(0x6E, 0x8F, 0x6A);
  const QRect picture = rectIn(anImage, &window);
  // More than a tenth of the area: a canvas of 500 by 400 needs over 20000 green pixels. The
  // picture keeps its proportions and shares the space with buttons, so a full match cannot be
  // asked for.
  EXPECT_GT(pixelsNear(shot, picture, green, 8), picture.width() * picture.height() / 10) << "the picture is shown";
  // The same colour must be absent from the empty canvas, or the count above could come from the
  // canvas itself.
  EXPECT_EQ(pixelsNear(shot, rectIn(noImage, &window), green, 8), 0);
}

TEST_F(UploadCanvasTest, FileAndImageViewsScreenshot) {
  HookScope<std::optional<QString>> assets(&setAssetBundleRoot, QStringLiteral(VX_DATA_DIR), std::nullopt);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* icons = new QHBoxLayout;
  for (const char* ext : {"jpg", "docx", "pdf", "zip", "mp3", "mov", "bin"})
    icons->addWidget(new views::AttachmentIcon(QString::fromLatin1(ext), 100));
  layout->addLayout(icons);
  auto* people = new QHBoxLayout;
  for (const char* gender : {"M", "F", ""}) {
    Patient p;
    p.id = QStringLiteral("p");
    // The empty string leaves the gender unset, which is a different case from a gender with empty
    // text.
    if (*gender) p.gender = QString::fromLatin1(gender);
    people->addWidget(new views::PatientAvatarWidget(p, 60));
  }
  Patient sample;
  // The id alone makes this patient the sample one; the other avatars share a plain id.
  sample.id = QString::fromLatin1(kSamplePatientId);
  people->addWidget(new views::PatientAvatarWidget(sample, 60));
  people->addWidget(new views::ClinicLogoWrapper(std::nullopt, 46));
  people->addStretch();
  layout->addLayout(people);
  layout->addWidget(new views::NimbrelImageWrapper(QStringLiteral("sample_image.png"), 400));
  layout->addStretch();
  showAt(&window, QSize(1000, 720));
  const QImage shot = screenshot(&window, QStringLiteral("files"), QStringLiteral("views"));
  // The same width as the window, so the picture has one pixel for each unit of the layout.
  EXPECT_EQ(shot.width(), 1000);
  for (auto* icon : window.findChildren<views::AttachmentIcon*>()) EXPECT_FALSE(icon->accessibleName().isEmpty());
}

}  // namespace
}  // namespace vx::test
