/*
 * Scripts the slower fakes, whose coroutines a test can hold midway, and fills a registry with
 * fakes. A held camera opening or video load parks its coroutine handle in the fake's list, and
 * the release method resumes it on the caller's stack. The destructors use the same release after
 * raising a flag, so that waiting callers get an exception.
 */
#include "platform/fakes/fake_platform_services.h"

#include <QDir>
#include <QPainter>

namespace vx::platform::fakes {

FakePathProvider::FakePathProvider() {
  // The temporary directory starts empty, so both folders are made here, before a path is handed
  // out.
  QDir(root.path()).mkpath(QStringLiteral("support"));
  QDir(root.path()).mkpath(QStringLiteral("tmp"));
}
QString FakePathProvider::applicationSupportPath() const { return root.filePath(QStringLiteral("support")); }
QString FakePathProvider::temporaryPath() const { return root.filePath(QStringLiteral("tmp")); }

FakeCamera::~FakeCamera() {
  // Openings still held end with a failure rather than never.
  dying_ = true;
  // Resuming runs each opening at once, and it reads dying_ straight after its wait, so the flag
  // has to be set first.
  releaseOpenings();
}

QCoro::Task<QList<CameraDescription>> FakeCamera::availableCameras() {
  calls << QStringLiteral("list");
  if (listFailure) throw *listFailure;
  // A copy: QCoro's co_return moves from an lvalue it is given.
  co_return QList<CameraDescription>(cameras);
}

QCoro::Task<int> FakeCamera::createCamera(CameraDescription camera, MediaSettings settings) {
  calls << QStringLiteral("create ") + camera.name;
  lastSettings = settings;
  if (failCreate.contains(camera.name))
    throw CameraError(QStringLiteral("create_failed"), camera.name + QStringLiteral(" cannot be created"));
  // Ids count up from 0 and are not reused after dispose; a refused creation uses none up.
  const int id = nextId_++;
  open.insert(id, camera.name);
  co_return id;
}

QCoro::Task<> FakeCamera::initializeCamera(int cameraId) {
  calls << QStringLiteral("initialize %1").arg(cameraId);
  if (holdOpenings) {
    co_await Hold{this};
    if (dying_) throw CameraError(QStringLiteral("closed"), QStringLiteral("the camera service closed"));
  }
  // Checked after the wait, so a camera disposed while its opening was held fails here as not
  // found.
  if (!open.contains(cameraId)) throw CameraError(QStringLiteral("camera_not_found"), QStringLiteral("no such camera"));
  if (failInitialize.contains(open.value(cameraId)))
    throw CameraError(QStringLiteral("initialize_failed"), open.value(cameraId) + QStringLiteral(" cannot be opened"));
  emit cameraInitialized(cameraId, previewSize);
}

void FakeCamera::releaseOpenings() {
  // The list is emptied before anything resumes: a resumed caller may start another held opening,
  // which would otherwise grow the vector during the loop. That new opening waits for the next
  // release.
  auto waiting = std::move(held_);
  held_.clear();
  for (auto h : waiting) h.resume();
}

QCoro::Task<QString> FakeCamera::takePicture(int cameraId) {
  calls << QStringLiteral("picture %1").arg(cameraId);
  if (pictureFailure) throw *pictureFailure;
  if (!open.contains(cameraId)) throw CameraError(QStringLiteral("camera_not_found"), QStringLiteral("no such camera"));
  // Without an earlier frame one is made now, which also emits frameReady. The kept frame is
  // shared by all ids, so it may have been sent for another camera.
  const QImage picture = lastFrame_.isNull() ? sendFrame(cameraId) : lastFrame_;
  // The number is the length of the call record, this call included: after list, create and
  // initialize, the first picture is picture_4.png.
  const QString path = QDir(pictures.path()).filePath(QStringLiteral("picture_%1.png").arg(calls.size()));
  if (!picture.save(path, "PNG")) throw CameraError(QStringLiteral("save_failed"), path);
  co_return path;
}

QCoro::Task<> FakeCamera::dispose(int cameraId) {
  calls << QStringLiteral("dispose %1").arg(cameraId);
  // Thrown before the removal, so after a failed dispose the id still counts as open.
  if (disposeFailure) throw *disposeFailure;
  open.remove(cameraId);
  co_return;
}

QImage FakeCamera::sendFrame(int cameraId) {
  QImage frame(previewSize, QImage::Format_RGB32);
  frame.fill(Qt::blue);
  QPainter p(&frame);
  p.fillRect(0, 0, frame.width() / 2, frame.height(), Qt::red);
  // Drawn last, over the red half. At 640 by 480 it covers 80 by 60 pixels at the top left, so a
  // mirrored or flipped picture can be told from the original.
  p.fillRect(0, 0, frame.width() / 8, frame.height() / 8, Qt::white);
  p.end();
  lastFrame_ = frame;
  emit frameReady(cameraId, frame);
  return frame;
}

FakeVideoPlayer::~FakeVideoPlayer() {
  // Set before the release, as in the camera, so that held loads throw instead of marking a dying
  // player initialized.
  dying_ = true;
  releaseLoading();
}

void FakeVideoPlayer::releaseLoading() {
  auto waiting = std::move(held_);
  held_.clear();
  for (auto h : waiting) h.resume();
}

QCoro::Task<> FakeVideoPlayer::initialize() {
  ++initializeCalls;
  if (holdLoading) {
    co_await Hold{this};
    if (dying_) throw VideoPlaybackError("the player was released");
  }
  // Read after the wait, so a test can still choose the failure while loading is held. A failed
  // load leaves initialized as it was and emits nothing.
  if (loadFailure) throw VideoPlaybackError(loadFailure->toStdString());
  // Set before the signal, so that slots asking isInitialized() already get true.
  initialized = true;
  emit changed();
  co_return;
}

// Ownership of each fake moves into the registry. The life-cycle, process launcher and secret
// protector fakes are not part of it; a test creates those itself.
std::unique_ptr<PlatformServices> makeFakePlatformServices() {
  auto s = std::make_unique<PlatformServices>();
  s->registerAudioPlayback(std::make_unique<FakeAudioPlayback>());
  s->registerCamera(std::make_unique<FakeCamera>());
  s->registerClipboard(std::make_unique<FakeClipboard>());
  s->registerNetworkConnectivity(std::make_unique<FakeNetworkConnectivity>());
  s->registerFileDrop(std::make_unique<FakeFileDrop>());
  s->registerFileSelection(std::make_unique<FakeFileSelection>());
  s->registerImageGallery(std::make_unique<FakeImageGallery>());
  s->registerPermissions(std::make_unique<FakePermissions>());
  s->registerPrinting(std::make_unique<FakePrinting>());
  s->registerScreenInformation(std::make_unique<FakeScreenInformation>());
  s->registerPdfViewing(std::make_unique<FakePdfViewing>());
  s->registerUrlLauncher(std::make_unique<FakeUrlLauncher>());
  s->registerVideoPlayback(std::make_unique<FakeVideoPlayback>());
  s->registerWindowManager(std::make_unique<FakeWindowManager>());
  s->registerDeviceInfo(std::make_unique<FakeDeviceInfo>());
  s->registerPackageInfo(std::make_unique<FakePackageInfo>());
  s->registerPathProvider(std::make_unique<FakePathProvider>());
  s->registerKeyValueStore(std::make_unique<FakeKeyValueStore>());
  s->registerProtectedStore(std::make_unique<FakeProtectedStore>());
  return s;
}

}  // namespace vx::platform::fakes
