/*
 * Lists the attached cameras, opens them and takes JPEG pictures, with the slow steps written as
 * coroutines. createCamera only reserves an id in a map; initializeCamera builds the capture
 * objects for that id and starts the device, and takePicture needs them in place. Both wait on a
 * MediaOutcome that Qt signals settle, and dispose fails such a wait before erasing the entry.
 * Frames, closings and later errors go out as signals carrying the camera id.
 */
#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoSink>
#include <chrono>
#include <map>
#include <memory>

#include "platform/qt_media/media_services.h"
#include "platform/qt_media/media_wait.h"

namespace vx::platform::qt_media {
namespace {

using namespace std::chrono_literals;

// How long the system may take to start a camera or to save a picture.
constexpr auto kStartTimeout = 15s;
constexpr auto kCaptureTimeout = 15s;

// The picture height each preset asks for; the camera's format nearest to it is used.
int presetHeight(ResolutionPreset preset) {
  switch (preset) {
    case ResolutionPreset::low: return 240;
    case ResolutionPreset::medium: return 480;
    case ResolutionPreset::high: return 720;
    // Far above the height of ordinary formats, so the nearest one is the tallest: 1080 lines is
    // 98920 away and 2160 lines is 97840 away, so 2160 wins.
    case ResolutionPreset::max: return 100000;
  }
  return 480;
}

// Picks the format by height alone. With 720 wanted and heights 480, 1080 and 720 on offer, the
// distances are 240, 360 and 0, so the last is taken; on a tie the earlier format stays. A device
// that lists no formats gives a null format, which the caller must check.
QCameraFormat formatFor(const QCameraDevice& device, ResolutionPreset preset) {
  const int wanted = presetHeight(preset);
  QCameraFormat best;
  int bestDistance = 0;
  for (const QCameraFormat& f : device.videoFormats()) {
    const int distance = std::abs(f.resolution().height() - wanted);
    if (best.isNull() || distance < bestDistance) {
      best = f;
      bestDistance = distance;
    }
  }
  return best;
}

using Outcome = MediaOutcome;

QCoro::Task<> waitFor(Outcome* outcome, std::chrono::milliseconds timeout, const char* what) {
  auto waiting = waitForOutcome<CameraError>(outcome, timeout, QString::fromLatin1(what));
  co_await waiting;
}

struct OpenCamera {
  QCameraDevice device;
  MediaSettings settings;
  std::unique_ptr<QCamera> camera;
  std::unique_ptr<QImageCapture> capture;
  std::unique_ptr<QVideoSink> sink;
  // Declared last so that it is destroyed first, while the camera, capture and sink it points to
  // still exist.
  std::unique_ptr<QMediaCaptureSession> session;
  bool disposing = false;
  // The outcome belongs to the waiting coroutine, so this is a QPointer: it turns null when that
  // wait is over, and dispose then has nothing to fail.
  QPointer<Outcome> pending;  // the wait of an opening or a picture under way
};

class QtCamera final : public Camera {
public:
  QtCamera() { connect(&devices_, &QMediaDevices::videoInputsChanged, this, &QtCamera::checkDevices); }
  ~QtCamera() override {
    for (auto& [id, c] : cameras_) c.disposing = true;
  }

  QCoro::Task<QList<CameraDescription>> availableCameras() override {
    QList<CameraDescription> list;
    for (const QCameraDevice& d : QMediaDevices::videoInputs())
      list << CameraDescription{d.description(), QString::fromUtf8(d.id())};
    co_return list;
  }

  QCoro::Task<int> createCamera(CameraDescription description, MediaSettings settings) override {
    for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
      if (QString::fromUtf8(d.id()) != description.id) continue;
      const int id = nextId_++;
      // References into a std::map stay valid when other ids are added; only erasing this id ends
      // them.
      OpenCamera& c = cameras_[id];
      c.device = d;
      c.settings = settings;
      co_return id;
    }
    throw CameraError(QStringLiteral("camera_not_found"), QStringLiteral("The camera is not attached."));
  }

  QCoro::Task<> initializeCamera(int cameraId) override {
    OpenCamera& c = find(cameraId);
    // The camera object stays set even when opening fails, so an id can be opened once; another
    // try needs dispose and a new id.
    if (c.camera) throw CameraError(QStringLiteral("camera_error"), QStringLiteral("The camera is already open."));
    c.camera = std::make_unique<QCamera>(c.device);
    const QCameraFormat format = formatFor(c.device, c.settings.resolutionPreset);
    if (!format.isNull()) c.camera->setCameraFormat(format);
    c.capture = std::make_unique<QImageCapture>();
    c.capture->setFileFormat(QImageCapture::JPEG);
    c.sink = std::make_unique<QVideoSink>();
    c.session = std::make_unique<QMediaCaptureSession>();
    c.session->setCamera(c.camera.get());
    c.session->setImageCapture(c.capture.get());
    c.session->setVideoSink(c.sink.get());
    connect(c.sink.get(), &QVideoSink::videoFrameChanged, this, [this, cameraId](const QVideoFrame& frame) {
      const QImage image = frame.toImage();
      if (!image.isNull()) emit frameReady(cameraId, image);
    });

    // The outcome is the context object of the connections below, so they end with it. They are
    // made before start(), so that a signal sent during that call already settles the outcome and
    // is not missed.
    auto outcome = std::make_unique<Outcome>();
    QPointer<Outcome> waiting(outcome.get());
    connect(c.camera.get(), &QCamera::activeChanged, outcome.get(), [waiting](bool active) {
      if (active && waiting) waiting->succeed();
    });
    connect(c.camera.get(), &QCamera::errorOccurred, outcome.get(), [waiting](QCamera::Error, const QString& text) {
      if (waiting) waiting->fail(text);
    });
    c.pending = outcome.get();
    c.camera->start();
    auto started = waitFor(outcome.get(), kStartTimeout, "Opening the camera");
    co_await started;
    // Looked up again because dispose may have erased the entry during the wait, which would leave
    // the earlier reference dangling; a missing id throws here.
    OpenCamera& open = find(cameraId);
    // From now on a failure of the running camera, or its going inactive unasked, is an event.
    connect(open.camera.get(), &QCamera::errorOccurred, this,
            [this, cameraId](QCamera::Error, const QString& text) { emit cameraError(cameraId, text); });
    connect(open.camera.get(), &QCamera::activeChanged, this, [this, cameraId](bool active) {
      auto it = cameras_.find(cameraId);
      if (!active && it != cameras_.end() && !it->second.disposing) emit cameraClosing(cameraId);
    });
    // Without an explicit format the real size is not known at this point, so 640x480 is reported.
    const QSize size =
        open.camera->cameraFormat().isNull() ? QSize(640, 480) : open.camera->cameraFormat().resolution();
    emit cameraInitialized(cameraId, size);
  }

  QCoro::Task<QString> takePicture(int cameraId) override {
    OpenCamera& c = find(cameraId);
    if (!c.capture || !c.capture->isReadyForCapture())
      throw CameraError(QStringLiteral("capture_unavailable"), QStringLiteral("The camera cannot take a picture now."));
    auto outcome = std::make_unique<Outcome>();
    QPointer<Outcome> waiting(outcome.get());
    connect(c.capture.get(), &QImageCapture::imageSaved, outcome.get(), [waiting](int, const QString& file) {
      if (!waiting) return;
      // The path is stored before succeed(), because that call emits the signal that lets the
      // waiting coroutine go on and read it.
      waiting->value = file;
      waiting->succeed();
    });
    connect(c.capture.get(), &QImageCapture::errorOccurred, outcome.get(),
            [waiting](int, QImageCapture::Error, const QString& text) {
              if (waiting) waiting->fail(text);
            });
    if (!pictures_.isValid())
      throw CameraError(QStringLiteral("capture_unavailable"), QStringLiteral("No folder for the picture."));
    c.pending = outcome.get();
    // The counter is shared by the cameras of this object, so their file names do not collide:
    // picture_0.jpg, then picture_1.jpg. The folder is removed with this object, so a caller must
    // copy a picture it wants to keep longer.
    c.capture->captureToFile(pictures_.filePath(QStringLiteral("picture_%1.jpg").arg(pictureNumber_++)));
    auto saved = waitFor(outcome.get(), kCaptureTimeout, "Taking the picture");
    co_await saved;
    co_return outcome->value;
  }

  QCoro::Task<> dispose(int cameraId) override {
    auto it = cameras_.find(cameraId);
    // An unknown id is ignored, so disposing of the same camera twice does no harm.
    if (it == cameras_.end()) co_return;
    // Set before stop(), whose inactive signal would otherwise be reported as cameraClosing
    // although the closing was asked for.
    it->second.disposing = true;
    // An opening or a picture under way ends now rather than at its time-out.
    if (it->second.pending) it->second.pending->fail(QStringLiteral("The camera was closed."));
    if (it->second.camera) it->second.camera->stop();
    cameras_.erase(it);
    co_return;
  }

private:
  OpenCamera& find(int cameraId) {
    auto it = cameras_.find(cameraId);
    if (it == cameras_.end()) throw CameraError(QStringLiteral("camera_not_found"), QStringLiteral("No such camera."));
    return it->second;
  }

  // A camera whose device went away is closing.
  void checkDevices() {
    const QList<QCameraDevice> attached = QMediaDevices::videoInputs();
    // Entries that were created but not yet opened are passed over. The signal only reports the
    // loss; the entry stays until dispose is called.
    for (auto& [id, c] : cameras_)
      if (c.camera && !c.disposing && !attached.contains(c.device)) emit cameraClosing(id);
  }

  QMediaDevices devices_;
  // Pictures go into a folder of this process's own (owner-only), not the shared temporary folder.
  QTemporaryDir pictures_;
  std::map<int, OpenCamera> cameras_;
  int nextId_ = 0;
  int pictureNumber_ = 0;
};

}  // namespace

std::unique_ptr<Camera> createCamera() { return std::make_unique<QtCamera>(); }

}  // namespace vx::platform::qt_media
