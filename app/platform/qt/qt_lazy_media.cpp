// Stand-ins for the media services that load data/libvx_platform_media.so on first use and
// forward to the real service. When the library cannot be loaded the service reports itself
// unavailable and does nothing.

#include <QDir>
#include <QLibrary>
#include <QPointer>

#include "platform/library_folder.h"
#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

// Finds a factory function in the media library. Both statics are initialized once, on the first
// call, so a failed load is remembered for the rest of the process: the warning appears once, and
// every later lookup gives null without trying again.
QFunctionPointer mediaSymbol(const char* name) {
  static QLibrary library(QDir(libraryFolder()).filePath(QStringLiteral("libvx_platform_media.so")));
  static bool loaded = [] {
    const bool ok = library.load();
    if (!ok) qWarning("platform: media services unavailable: %s", qPrintable(library.errorString()));
    return ok;
  }();
  return loaded ? library.resolve(name) : nullptr;
}

// Calls the named factory and takes ownership of the object it returns; null when the library or
// the symbol is missing. The cast is not checked by the compiler or the loader, so T and Args must
// match the exported function exactly, or the call has undefined behaviour.
template <class T, class... Args>
std::unique_ptr<T> createReal(const char* symbol, Args... args) {
  using Factory = T* (*)(Args...);
  auto factory = reinterpret_cast<Factory>(mediaSymbol(symbol));
  return factory ? std::unique_ptr<T>(factory(args...)) : nullptr;
}

// Without a real player, play() throws, while the volume and latency settings are silently
// dropped. Asking isAvailable() already loads the library.
class LazyAudioPlayback final : public AudioPlayback {
public:
  bool isAvailable() const override { return real() && real()->isAvailable(); }
  void play(const QString& source) override {
    if (!real()) throw AudioPlaybackError("Audio playback is not available.");
    real()->play(source);
  }
  void stop() override {
    // Uses real_ rather than real(): when nothing has created the player yet there is nothing to
    // stop, and the library need not be loaded for it.
    if (real_) real_->stop();
  }
  void setVolume(double volume) override {
    if (real()) real()->setVolume(volume);
  }
  void setLowLatency(bool lowLatency) override {
    if (real()) real()->setLowLatency(lowLatency);
  }
  std::unique_ptr<AudioPlayback> createPlayer() override { return std::make_unique<LazyAudioPlayback>(); }

private:
  // Creates the real player on the first call that needs it. It is const because isAvailable() is,
  // hence the mutable fields.
  AudioPlayback* real() const {
    if (!tried_) {
      // Set before the attempt, so a failure is not repeated on every call.
      tried_ = true;
      real_ = createReal<AudioPlayback>("vx_media_create_audio_playback");
      if (real_) {
        QObject::connect(real_.get(), &AudioPlayback::finished, this, &AudioPlayback::finished);
        QObject::connect(real_.get(), &AudioPlayback::failed, this, &AudioPlayback::failed);
      }
    }
    return real_.get();
  }
  mutable bool tried_ = false;
  mutable std::unique_ptr<AudioPlayback> real_;
};

// Forwards each camera operation as a coroutine. An exception thrown inside one is kept in its
// task and reaches the caller when the task is awaited, not at the call itself.
class LazyCamera final : public Camera {
public:
  // Without the media library there is no camera to list.
  QCoro::Task<QList<CameraDescription>> availableCameras() override {
    if (!real()) co_return QList<CameraDescription>();
    auto listing = real_->availableCameras();
    co_return co_await listing;
  }
  QCoro::Task<int> createCamera(CameraDescription camera, MediaSettings settings) override {
    if (!real()) throw unavailable();
    auto creating = real_->createCamera(std::move(camera), settings);
    co_return co_await creating;
  }
  QCoro::Task<> initializeCamera(int cameraId) override {
    if (!real()) throw unavailable();
    auto opening = real_->initializeCamera(cameraId);
    co_await opening;
  }
  QCoro::Task<QString> takePicture(int cameraId) override {
    if (!real()) throw unavailable();
    auto taking = real_->takePicture(cameraId);
    co_return co_await taking;
  }
  QCoro::Task<> dispose(int cameraId) override {
    // Without the real service no camera can have been created through this object, so cleaning up
    // ends quietly instead of throwing.
    if (!real()) co_return;
    auto disposing = real_->dispose(cameraId);
    co_await disposing;
  }

private:
  static CameraError unavailable() {
    return CameraError(QStringLiteral("camera_unavailable"), QStringLiteral("Cameras are not available."));
  }
  Camera* real() {
    if (!tried_) {
      tried_ = true;
      real_ = createReal<Camera>("vx_media_create_camera");
      if (real_) {
        QObject::connect(real_.get(), &Camera::cameraInitialized, this, &Camera::cameraInitialized);
        QObject::connect(real_.get(), &Camera::cameraError, this, &Camera::cameraError);
        QObject::connect(real_.get(), &Camera::cameraClosing, this, &Camera::cameraClosing);
        QObject::connect(real_.get(), &Camera::frameReady, this, &Camera::frameReady);
      }
    }
    return real_.get();
  }
  bool tried_ = false;
  std::unique_ptr<Camera> real_;
};

class LazyPrinting final : public Printing {
public:
  explicit LazyPrinting(QWidget* window) : window_(window) {}
  bool printPdf(const QByteArray& pdf, const QString& jobName) override {
    if (!tried_) {
      tried_ = true;
      // The window is read at the first print, not at construction; if it has been destroyed by
      // then, the factory receives null. Naming QWidget* fixes the factory's parameter type.
      real_ = createReal<Printing, QWidget*>("vx_media_create_printing", window_.data());
    }
    return real_ && real_->printPdf(pdf, jobName);
  }

private:
  QPointer<QWidget> window_;
  bool tried_ = false;
  std::unique_ptr<Printing> real_;
};

// Without the library show() gives false, pageSizes() an empty list and createViewer() null, so
// callers must check the viewer before placing it. The methods may use real_ directly because
// real() is evaluated first.
class LazyPdfViewing final : public PdfViewing {
public:
  bool show(const QByteArray& pdf, const QString& title) override { return real() && real_->show(pdf, title); }
  QList<QSizeF> pageSizes(const QByteArray& pdf) override { return real() ? real_->pageSizes(pdf) : QList<QSizeF>(); }
  QWidget* createViewer(const QByteArray& pdf, bool interactive, QWidget* parent) override {
    return real() ? real_->createViewer(pdf, interactive, parent) : nullptr;
  }

private:
  PdfViewing* real() {
    if (!tried_) {
      tried_ = true;
      real_ = createReal<PdfViewing>("vx_media_create_pdf_viewing");
    }
    return real_.get();
  }
  bool tried_ = false;
  std::unique_ptr<PdfViewing> real_;
};

class LazyVideoPlayback final : public VideoPlayback {
public:
  bool isAvailable() const override { return real() && real()->isAvailable(); }
  VideoPlayer* createPlayer(const QUrl& source, QObject* owner) override {
    return real() ? real()->createPlayer(source, owner) : nullptr;
  }

private:
  VideoPlayback* real() const {
    if (!tried_) {
      tried_ = true;
      real_ = createReal<VideoPlayback>("vx_media_create_video_playback");
    }
    return real_.get();
  }
  mutable bool tried_ = false;
  mutable std::unique_ptr<VideoPlayback> real_;
};

}  // namespace

std::unique_ptr<AudioPlayback> createAudioPlayback() { return std::make_unique<LazyAudioPlayback>(); }
std::unique_ptr<Camera> createCamera() { return std::make_unique<LazyCamera>(); }
std::unique_ptr<Printing> createPrinting(QWidget* window) { return std::make_unique<LazyPrinting>(window); }
std::unique_ptr<PdfViewing> createPdfViewing() { return std::make_unique<LazyPdfViewing>(); }
std::unique_ptr<VideoPlayback> createVideoPlayback() { return std::make_unique<LazyVideoPlayback>(); }

}  // namespace vx::platform::qt
