#pragma once

// In-memory fakes of every platform service, for tests. Each records what it was asked and
// answers what the test set.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QTemporaryDir>
#include <chrono>
#include <coroutine>
#include <functional>
#include <optional>
#include <vector>
#include <memory>

#include "platform/app_lifecycle.h"
#include "platform/platform_services.h"
#include "platform/process_launcher.h"
#include "platform/secret_protector.h"

namespace vx::platform::fakes {

class FakeAudioPlayback final : public AudioPlayback {
public:
  bool available = true;
  QStringList played;
  int stops = 0;
  double volume = 1.0;
  bool lowLatency = false;
  QStringList calls;  // "stop" and "play", in call order
  QString refuseWith;  // when set, play throws AudioPlaybackError with this text
  // The players createPlayer made, in order; an entry turns null once its owner deleted it.
  QList<QPointer<FakeAudioPlayback>> createdPlayers;
  bool isAvailable() const override { return available; }
  void play(const QString& source) override {
    calls << QStringLiteral("play");
    if (!refuseWith.isEmpty()) throw AudioPlaybackError(refuseWith.toStdString());
    played << source;
  }
  void stop() override {
    calls << QStringLiteral("stop");
    ++stops;
  }
  void setVolume(double v) override { volume = v; }
  void setLowLatency(bool on) override { lowLatency = on; }
  std::unique_ptr<AudioPlayback> createPlayer() override {
    auto player = std::make_unique<FakeAudioPlayback>();
    createdPlayers.append(player.get());
    return player;
  }
};

// Cameras a test scripts: what is attached, which calls fail, when an opening completes. It
// records every call in `calls` ("list", "create Front", "initialize 0", "picture 0",
// "dispose 0"), makes frames on request and writes taken pictures as PNG files.
class FakeCamera final : public Camera {
public:
  FakeCamera() = default;
  ~FakeCamera() override;
  QList<CameraDescription> cameras;
  std::optional<CameraPlatformError> listFailure;  // the listing throws it
  QStringList failCreate;  // names of cameras whose creation throws CameraError
  QStringList failInitialize;  // names of cameras whose opening throws CameraError
  std::optional<CameraError> pictureFailure;  // takePicture throws it
  std::optional<CameraError> disposeFailure;  // dispose throws it
  QSize previewSize{640, 480};
  // While set, openings wait for releaseOpenings() before they complete (or fail).
  bool holdOpenings = false;
  QStringList calls;
  QMap<int, QString> open;  // ids not yet disposed → camera name
  QTemporaryDir pictures;

  static CameraDescription named(const QString& name) { return CameraDescription{name, QLatin1String("id-") + name}; }
  int count(const QString& call) const { return int(calls.count(call)); }
  QCoro::Task<QList<CameraDescription>> availableCameras() override;
  QCoro::Task<int> createCamera(CameraDescription camera, MediaSettings settings) override;
  QCoro::Task<> initializeCamera(int cameraId) override;
  QCoro::Task<QString> takePicture(int cameraId) override;
  QCoro::Task<> dispose(int cameraId) override;
  MediaSettings lastSettings;

  // Lets the held openings go on.
  void releaseOpenings();
  int heldOpenings() const { return int(held_.size()); }
  // A frame of the camera: its left half red with a white square in the top-left corner, its
  // right half blue; sent as frameReady and kept for the next picture.
  QImage sendFrame(int cameraId);
  void sendError(int cameraId, const QString& description) { emit cameraError(cameraId, description); }
  void sendClosing(int cameraId) { emit cameraClosing(cameraId); }

private:
  struct Hold {
    FakeCamera* camera;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { camera->held_.push_back(h); }
    void await_resume() const noexcept {}
  };
  std::vector<std::coroutine_handle<>> held_;
  bool dying_ = false;
  int nextId_ = 0;
  QImage lastFrame_;
};

class FakeClipboard final : public Clipboard {
public:
  QString plain, rich, markdownText, fileHtml;
  QString text() const override { return plain; }
  QString html() const override { return rich; }
  QString markdown() const override { return markdownText; }
  QString copiedFileHtml() const override { return fileHtml; }
  void setText(const QString& t) override {
    plain = t;
    rich.clear();
    markdownText.clear();
    fileHtml.clear();
  }
  void setHtml(const QString& h, const QString& t) override {
    rich = h;
    plain = t;
    markdownText.clear();
    fileHtml.clear();
  }
};

class FakeNetworkConnectivity final : public NetworkConnectivity {
public:
  // Nothing: the query fails.
  std::optional<Kinds> kinds = Kinds{Kind::ethernet};
  mutable int queries = 0;
  std::optional<Kinds> activeKinds() const override {
    ++queries;
    return kinds;
  }
  // Changes the links and tells it.
  void set(std::optional<Kinds> next) {
    kinds = std::move(next);
    emit changed();
  }
};

class FakeFileDrop final : public FileDrop {
public:
  void drop(const QStringList& paths, QPoint at = {}) { emit filesDropped(paths, at); }
};

class FakeFileSelection final : public FileSelection {
public:
  QStringList nextOpen;
  QString nextSave;
  QList<QList<TypeGroup>> askedGroups;
  QStringList openFiles(const QString&, const QList<TypeGroup>& groups, bool) override {
    askedGroups << groups;
    return nextOpen;
  }
  QStringList suggestedNames;  // of every save dialog, in order
  QString saveFile(const QString&, const QString& suggestedName, const QList<TypeGroup>& groups) override {
    askedGroups << groups;
    suggestedNames << suggestedName;
    return nextSave;
  }
};

class FakeImageGallery final : public ImageGallery {
public:
  QStringList next;
  QStringList pickImages(bool) override { return next; }
};

class FakePermissions final : public Permissions {
public:
  QMap<Permission, Status> statuses;
  QList<Permission> requested;
  Status status(Permission p) const override { return statuses.value(p, Status::granted); }
  Status request(Permission p) override {
    requested << p;
    return status(p);
  }
};

class FakePrinting final : public Printing {
public:
  bool answer = true;
  QList<QByteArray> printed;
  QStringList jobNames;
  bool printPdf(const QByteArray& pdf, const QString& jobName) override {
    printed << pdf;
    jobNames << jobName;
    return answer;
  }
};

class FakeScreenInformation final : public ScreenInformation {
public:
  QList<Screen> list{Screen{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 1.0, true}};
  QList<Screen> screens() const override { return list; }
};

class FakePdfViewing final : public PdfViewing {
public:
  QList<QByteArray> shown;
  bool show(const QByteArray& pdf, const QString&) override {
    shown << pdf;
    return pdf.startsWith("%PDF");
  }
  // The page sizes answered for any document that starts with "%PDF".
  QList<QSizeF> pages{QSizeF(612, 792)};
  QList<bool> viewers;  // `interactive` of each viewer made
  QList<QSizeF> pageSizes(const QByteArray& pdf) override { return pdf.startsWith("%PDF") ? pages : QList<QSizeF>(); }
  QWidget* createViewer(const QByteArray& pdf, bool interactive, QWidget* parent) override {
    if (!pdf.startsWith("%PDF")) return nullptr;
    viewers << interactive;
    auto* view = new QWidget(parent);
    view->setObjectName(interactive ? QStringLiteral("fakePdfViewer.interactive")
                                    : QStringLiteral("fakePdfViewer.still"));
    return view;
  }
};

class FakeUrlLauncher final : public UrlLauncher {
public:
  QList<QUrl> launched;
  bool answer = true;
  bool canLaunch(const QUrl& url) const override { return url.isValid(); }
  bool launch(const QUrl& url) override {
    launched << url;
    return answer;
  }
};

// A video a test plays by hand: its length and shape, whether it loads, and where it is.
class FakeVideoPlayer final : public VideoPlayer {
public:
  using VideoPlayer::VideoPlayer;
  ~FakeVideoPlayer() override;
  QWidget widget;
  // While set, initialize waits for releaseLoading() (or fails when the player goes first).
  bool holdLoading = false;
  void releaseLoading();
  bool playing = false, looping = false, muted = false, initialized = false;
  std::optional<QString> loadFailure;  // initialize throws VideoPlaybackError with it
  std::chrono::milliseconds at{0}, length{75000};
  double aspect = 16.0 / 9.0;
  QList<std::chrono::milliseconds> seeks;
  int initializeCalls = 0;
  QWidget* view() override { return &widget; }
  QCoro::Task<> initialize() override;
  bool isInitialized() const override { return initialized; }
  std::chrono::milliseconds position() const override { return at; }
  std::chrono::milliseconds duration() const override { return length; }
  bool isPlaying() const override { return playing; }
  double aspectRatio() const override { return aspect; }
  void seekTo(std::chrono::milliseconds p) override {
    seeks << p;
    at = p;
    emit changed();
  }
  void play() override {
    playing = true;
    emit changed();
  }
  void pause() override {
    playing = false;
    emit changed();
  }
  void setLooping(bool l) override { looping = l; }
  void setMuted(bool m) override { muted = m; }
  // Moves the video on as playing would, to `p`.
  void playTo(std::chrono::milliseconds p) {
    at = p;
    emit changed();
  }
  void showFirstFrame() { emit firstFrameShown(); }
  void finish() { emit finished(); }

private:
  struct Hold {
    FakeVideoPlayer* player;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { player->held_.push_back(h); }
    void await_resume() const noexcept {}
  };
  std::vector<std::coroutine_handle<>> held_;
  bool dying_ = false;
};

class FakeVideoPlayback final : public VideoPlayback {
public:
  bool available = true;
  QList<QUrl> sources;
  // What each new player is set up with before it is handed out.
  std::function<void(FakeVideoPlayer&)> prepare;
  QList<QPointer<FakeVideoPlayer>> players;
  bool isAvailable() const override { return available; }
  VideoPlayer* createPlayer(const QUrl& source, QObject* owner) override {
    if (!available) return nullptr;
    sources << source;
    auto* player = new FakeVideoPlayer(owner);
    if (prepare) prepare(*player);
    players << player;
    return player;
  }
};

// Records every operation in `calls` ("maximum 560x324", "opacity 0", "center", ...), in order.
// An operation whose record starts with `failOn` throws WindowManagerError after being recorded.
class FakeWindowManager final : public WindowManager {
public:
  QRect rect{10, 10, 1280, 720};
  QSize minimum, maximum;
  QString title;
  bool titleBar = true, fullScreen = false, maximized = false, minimized = false, preventClose = false, shown = false,
       closed = false;
  double opacity = 1.0;
  int centred = 0;
  QStringList calls;
  QString failOn;
  QRect bounds() const override { return rect; }
  void setSize(QSize s) override {
    record(QStringLiteral("size %1x%2").arg(s.width()).arg(s.height()));
    rect.setSize(s);
  }
  void setMinimumSize(QSize s) override {
    record(QStringLiteral("minimum %1x%2").arg(s.width()).arg(s.height()));
    minimum = s;
  }
  void setMaximumSize(QSize s) override {
    record(QStringLiteral("maximum %1x%2").arg(s.width()).arg(s.height()));
    maximum = s;
  }
  void setPosition(QPoint p) override {
    record(QStringLiteral("position %1,%2").arg(p.x()).arg(p.y()));
    rect.moveTopLeft(p);
  }
  void center() override {
    record(QStringLiteral("center"));
    ++centred;
  }
  void setTitle(const QString& t) override {
    record(QStringLiteral("title ") + t);
    title = t;
  }
  void setTitleBarVisible(bool v) override {
    record(QStringLiteral("titleBar ") + flag(v));
    titleBar = v;
  }
  void setOpacity(double o) override {
    record(QStringLiteral("opacity ") + QString::number(o));
    opacity = o;
  }
  // Tells of the change as the window does; a test leaves full screen "with the keyboard" by
  // calling it too.
  void setFullScreen(bool f) override {
    record(QStringLiteral("fullScreen ") + flag(f));
    ++fullScreenRequests;
    if (f == fullScreen) return;
    fullScreen = f;
    if (f) emit enteredFullScreen();
    else emit leftFullScreen();
  }
  int fullScreenRequests = 0;
  // The connections that hear the full-screen signals.
  int fullScreenListeners() const {
    return receivers(SIGNAL(enteredFullScreen())) + receivers(SIGNAL(leftFullScreen()));
  }
  bool isFullScreen() const override { return fullScreen; }
  void maximize() override {
    record(QStringLiteral("maximize"));
    maximized = true;
  }
  bool isMaximized() const override { return maximized; }
  bool isMinimized() const override { return minimized; }
  void unmaximize() override {
    record(QStringLiteral("unmaximize"));
    maximized = false;
  }
  void restore() override {
    record(QStringLiteral("restore"));
    minimized = false;
  }
  void alignTopLeft() override {
    record(QStringLiteral("alignTopLeft"));
    rect.moveTopLeft(QPoint(0, 0));
  }
  void setPreventClose(bool p) override { preventClose = p; }
  void show() override { shown = true; }
  void focus() override { record(QStringLiteral("focus")); }
  void close() override {
    if (preventClose) emit closeRequested();
    else closed = true;
  }
  bool destroyed = false;
  void destroy() override {
    record(QStringLiteral("destroy"));
    destroyed = closed = true;
  }

private:
  static QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
  void record(const QString& call) {
    calls << call;
    if (!failOn.isEmpty() && call.startsWith(failOn)) throw WindowManagerError(("refused: " + call).toStdString());
  }
};

class FakeDeviceInfo final : public DeviceInfo {
public:
  QString computerName() const override { return QStringLiteral("TEST-PC"); }
  QString productName() const override { return QStringLiteral("Test OS 1"); }
  QString osVersion() const override { return QStringLiteral("1.0"); }
  QString kernelVersion() const override { return QStringLiteral("6.1.0"); }
  QString deviceId() const override { return QStringLiteral("test-device-id"); }
  qint64 systemMemoryMegabytes() const override { return 16384; }
};

class FakePackageInfo final : public PackageInfo {
public:
  QString versionText = QStringLiteral("1.1.1");
  QString buildText = QStringLiteral("94");
  QString appName() const override { return QStringLiteral("veltrix_cs"); }
  QString packageName() const override { return QStringLiteral("com.sorvanetech.veltrix_cs"); }
  QString version() const override { return versionText; }
  QString buildNumber() const override { return buildText; }
};

// Folders inside one temporary directory that lives as long as the fake.
class FakePathProvider final : public PathProvider {
public:
  FakePathProvider();
  QString applicationSupportPath() const override;
  QString temporaryPath() const override;
  QTemporaryDir root;
};

class FakeKeyValueStore final : public KeyValueStore {
public:
  QMap<QString, QVariant> values;
  bool failWrites = false;  // writes change nothing and report failure, as a store whose file cannot be written
  std::optional<QVariant> value(const QString& key) const override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return *it;
  }
  bool setValue(const QString& key, const QVariant& v) override {
    if (failWrites) return false;
    values.insert(key, v);
    return true;
  }
  bool remove(const QString& key) override {
    removed << key;
    if (failWrites) return false;
    values.remove(key);
    return true;
  }
  QStringList keys() const override { return values.keys(); }
  QStringList removed;  // every key asked to be removed, in order
};

// Secrets in memory. `unusable` makes every call fail as a store whose folder cannot be made.
class FakeProtectedStore final : public ProtectedStore {
public:
  QMap<QString, QByteArray> secrets;
  bool unusable = false;
  int writes = 0;
  std::optional<QByteArray> read(const QString& name) const override {
    if (unusable) throw ProtectedStoreError("the key folder cannot be made");
    auto it = secrets.find(name);
    if (it == secrets.end()) return std::nullopt;
    return *it;
  }
  void write(const QString& name, const QByteArray& secret) override {
    if (unusable) throw ProtectedStoreError("the key folder cannot be made");
    ++writes;
    secrets.insert(name, secret);
  }
};

// Stores "protected:" and the base64 of the text, so a test sees the stored form differ from the
// clear text; reads back only what it wrote.
class FakeSecretProtector final : public SecretProtector {
public:
  static constexpr const char* prefix = "protected:";
  QString protect(const QString& clear) const override {
    return QLatin1String(prefix) + QString::fromLatin1(clear.toUtf8().toBase64());
  }
  std::optional<QString> unprotect(const QString& stored) const override {
    if (!stored.startsWith(QLatin1String(prefix))) return std::nullopt;
    return QString::fromUtf8(QByteArray::fromBase64(stored.mid(qsizetype(qstrlen(prefix))).toLatin1()));
  }
};

// A registry holding one fake of every service, registered in the host's order.
std::unique_ptr<PlatformServices> makeFakePlatformServices();

// The application's life-cycle state as a test reports it (none until the first report); install
// it with setAppLifecycle.
class FakeAppLifecycle final : public AppLifecycle {
public:
  std::optional<Qt::ApplicationState> current;
  std::optional<Qt::ApplicationState> state() const override { return current; }
  void report(Qt::ApplicationState s) {
    current = s;
    emit stateChanged(s);
  }
};

// Records every start; `failWith` set makes each start fail with that reason.
class FakeProcessLauncher final : public ProcessLauncher {
public:
  struct Start {
    QString program;
    QStringList arguments;
  };
  QList<Start> starts;
  std::optional<QString> failWith;
  std::optional<QString> startDetached(const QString& program, const QStringList& arguments) override {
    starts << Start{program, arguments};
    return failWith;
  }
};

}  // namespace vx::platform::fakes
