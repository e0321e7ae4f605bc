#pragma once

// In-memory fakes of every platform service, for tests. Each records what it was asked and
// answers what the test set.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QTemporaryDir>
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

class FakeCamera final : public Camera {
public:
  QStringList cameras;
  QStringList availableCameras() const override { return cameras; }
};

class FakeClipboard final : public Clipboard {
public:
  QString plain, rich;
  QString text() const override { return plain; }
  QString html() const override { return rich; }
  void setText(const QString& t) override {
    plain = t;
    rich.clear();
  }
  void setHtml(const QString& h, const QString& t) override {
    rich = h;
    plain = t;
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
  QString saveFile(const QString&, const QString&, const QList<TypeGroup>& groups) override {
    askedGroups << groups;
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
  bool printPdf(const QByteArray& pdf, const QString&) override {
    printed << pdf;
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

class FakeVideoPlayer final : public VideoPlayer {
public:
  using VideoPlayer::VideoPlayer;
  QWidget widget;
  bool playing = false, looping = false, muted = false;
  QWidget* view() override { return &widget; }
  void play() override { playing = true; }
  void pause() override { playing = false; }
  void setLooping(bool l) override { looping = l; }
  void setMuted(bool m) override { muted = m; }
  void finish() { emit finished(); }
};

class FakeVideoPlayback final : public VideoPlayback {
public:
  bool available = true;
  QList<QUrl> sources;
  bool isAvailable() const override { return available; }
  VideoPlayer* createPlayer(const QUrl& source, QObject* owner) override {
    sources << source;
    return new FakeVideoPlayer(owner);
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
