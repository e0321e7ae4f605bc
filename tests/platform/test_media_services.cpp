// The media services load their toolkit library on first use; these go through the real
// library beside libvx_platform.so.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QWidget>

#include "platform/qt/qt_services.h"

#include <qcoro/qcorotask.h>

using namespace vx::platform;

namespace {
QByteArray onePagePdf() {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  QPainter painter(&writer);
  painter.drawText(100, 100, QStringLiteral("page"));
  painter.end();
  return buffer.data();
}
}  // namespace

TEST(MediaServices, PdfViewerLoadsOnFirstUseAndRejectsNonPdf) {
  auto viewer = qt::createPdfViewing();
  EXPECT_FALSE(viewer->show("not a pdf", "x"));
  const QByteArray pdf = onePagePdf();
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_TRUE(viewer->show(pdf, "Report"));
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == "Report") w->close();
}

// A viewer goes with its parent (a preview replaced by another): its document closes while the
// viewer is taken down, and that must not reach the viewer's half-destroyed parts.
TEST(MediaServices, AViewerDeletedWithItsParentTakesItsDocumentAlong) {
  auto viewing = qt::createPdfViewing();
  const QByteArray pdf = onePagePdf();
  for (const bool interactive : {false, true}) {
    SCOPED_TRACE(interactive ? "interactive" : "still");
    auto* parent = new QWidget;
    QWidget* view = viewing->createViewer(pdf, interactive, parent);
    ASSERT_NE(view, nullptr);
    parent->resize(300, 400);
    parent->show();
    QApplication::processEvents();
    QPointer<QWidget> gone(view);
    delete parent;
    EXPECT_TRUE(gone.isNull());
  }
}

TEST(MediaServices, PrintingRefusesBytesThatAreNotAPdf) {
  auto printing = qt::createPrinting(nullptr);
  EXPECT_FALSE(printing->printPdf("garbage", "job"));  // no dialog: nothing printable
}

TEST(MediaServices, AudioAndVideoAnswerWithoutADevice) {
  auto audio = qt::createAudioPlayback();
  audio->setVolume(2.0);  // clamped, and harmless before anything plays
  audio->stop();
  auto own = audio->createPlayer();  // a player of its own, in low-latency mode from the start
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own.get(), audio.get());
  own->setLowLatency(true);
  own->stop();
  auto video = qt::createVideoPlayback();
  EXPECT_TRUE(video->isAvailable());
  QObject owner;
  VideoPlayer* player = video->createPlayer(QUrl::fromLocalFile("/nonexistent.mp4"), &owner);
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->view(), nullptr);
  EXPECT_EQ(player->parent(), &owner);
}

namespace {
// The camera's answers come at once when nothing is attached: run them to their end here.
QCoro::Task<> listAndOpenMissing(Camera& camera, QList<CameraDescription>& listed, QString& createError) {
  auto listing = camera.availableCameras();
  listed = co_await listing;
  try {
    auto creating = camera.createCamera(CameraDescription{"No such camera", "no-such-id"}, MediaSettings{});
    co_await creating;
  } catch (const CameraError& e) {
    createError = e.code;
  }
}
}  // namespace

TEST(MediaServices, ACameraThatIsNotAttachedCannotBeOpened) {
  auto camera = qt::createCamera();
  QList<CameraDescription> listed{CameraDescription{"unset", "unset"}};
  QString createError;
  auto run = listAndOpenMissing(*camera, listed, createError);
  for (int i = 0; i < 100 && createError.isEmpty(); ++i) QCoreApplication::processEvents();
  for (const CameraDescription& c : listed) EXPECT_NE(c.id, "unset");  // the list was answered
  EXPECT_EQ(createError, "camera_not_found");
}
