// Picking, holding and opening files: the picker and upload controller on the fake file dialog,
// the cloud file opener and the file-open controller against the stand-in's downloads.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QLabel>
#include <QtTest/QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "data_layer/drivers/file_cache_manager.h"
#include "standin_fixture.h"
#include "support/hook_scope.h"
#include "utils/sqlite/database_settings.h"
#include "views/shared/files/cloud_file_opener.h"
#include "views/shared/files/file_open_controller.h"
#include "views/shared/files/file_upload_controller.h"
#include "views/shared/files/nimbrel_file_open_wrapper.h"
#include "views/shared/images/clinic_logo_wrapper.h"
#include "views/shared/images/nimbrel_image_wrapper.h"
#include "views/shared/images/patient_avatar_widget.h"

namespace vx::test {
namespace {

using platform::fakes::FakeFileSelection;
using platform::fakes::FakeUrlLauncher;
using standin::FaultStep;
using views::CloudFileOpener;
using views::CloudFileState;

class CloudFileTest : public StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    cache = std::make_unique<data::VeltrixFileCacheManager>(
        data::FileCacheConfig{QStringLiteral("srvntcvlxcstchmgr"), cacheRoot.path()});
    // The cache must exist by now, because the hook hands out its raw pointer as the shared
    // instance. The null is what the scope puts back.
    cacheScope.emplace(&data::VeltrixFileCacheManager::setInstance, cache.get(), nullptr);
    assetScope.emplace(&setAssetBundleRoot, QStringLiteral(VX_DATA_DIR), std::nullopt);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the shared instance goes back to null before the cache it points to
    // is destroyed, and the base fixture is taken down last.
    assetScope.reset();
    cacheScope.reset();
    cache.reset();
    StandinTest::TearDown();
  }
  // The casts here and in the next method are unchecked, so they hold only while the fixture's
  // services are these fakes.
  FakeUrlLauncher& launcher() { return *static_cast<FakeUrlLauncher*>(services->urlLauncher()); }
  FakeFileSelection& dialog() { return *static_cast<FakeFileSelection*>(services->fileSelection()); }
  QString temporaryFolder() { return services->pathProvider()->temporaryPath(); }
  QString baseUrl() const { return QString::fromStdString(standin->baseUrl()); }
  // Gives the hash as hex text, which a test below uses to work out the folder name of an opened
  // copy.
  static QString md5(const QString& s) {
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex());
  }
  // Opens the file through a CloudFileOpener and returns the states it went through.
  std::vector<CloudFileState> openAndWait(const QString& id, bool patientFile = false) {
    CloudFileOpener opener(id, patientFile);
    std::vector<CloudFileState> states;
    // States are recorded only when the opener signals a change, so the idle state before open()
    // is not in the list.
    QObject::connect(&opener, &CloudFileOpener::changed, [&] { states.push_back(opener.state()); });
    const auto before = launcher().launched.size();
    opener.open();
    EXPECT_TRUE(spinUntil([&] { return !opener.state().isRetrieving; }, 10000));
    // Holds for each caller: a finished run launches one file, a failed one none. The launcher
    // keeps its list across runs, so the count is taken relative to the one before.
    EXPECT_EQ(launcher().launched.size(), before + (opener.state().errorMessage ? 0 : 1));
    return states;
  }
  QString lastOpened() { return launcher().launched.isEmpty() ? QString() : launcher().launched.back().toLocalFile(); }
  QByteArray bytesOf(const QString& path) {
    QFile f(path);
    // The marker keeps a file that can't be read from passing as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }

  // Members are destroyed in reverse order, so the folder outlives the cache that writes to it.
  QTemporaryDir cacheRoot;
  std::unique_ptr<data::VeltrixFileCacheManager> cache;
  // The scopes are optional so that SetUp can install them after the cache exists and TearDown can
  // end them at a chosen point.
  std::optional<HookScope<data::VeltrixFileCacheManager*>> cacheScope;
  std::optional<HookScope<std::optional<QString>>> assetScope;
};

TEST_F(CloudFileTest, OpensTheFileUnderTheNameTheServiceGives) {
  // The rows cover the rules for the name: filename* is percent-decoded as UTF-8 and wins over a
  // plain filename, and only the part after the last slash or backslash is kept. The name ".."
  // counts as no name, and without a name the cache's own file is opened.
  struct Case {
    const char* id;
    std::optional<std::string> disposition;
    const char* openedName;  // empty: the cache's own file
  } cases[] = {
      {"utf8", "attachment; filename*=UTF-8''my%20report.pdf", "my report.pdf"},
      {"both", "attachment; filename=\"plain.pdf\"; filename*=UTF-8''%C3%A9t%C3%A9.pdf", "été.pdf"},
      {"folders", "attachment; filename=\"a/b\\c.pdf\"", "c.pdf"},
      {"dots", "attachment; filename=\"..\"", ""},
      {"none", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    standin->putUpload("patient-uploads", c.id, {std::string("%PDF ") + c.id, "application/pdf", c.disposition, true});
    openAndWait(QString::fromLatin1(c.id), true);
    const QString opened = lastOpened();
    EXPECT_EQ(bytesOf(opened), QByteArray("%PDF ") + c.id);
    if (*c.openedName) {
      // A named copy goes into a folder called after the MD5 of the full address, as in <temporary
      // folder>/<md5>/my report.pdf, so equal names from different addresses can't collide.
      const QString address = baseUrl() + QStringLiteral("patient-uploads/") + QString::fromLatin1(c.id);
      EXPECT_EQ(opened,
                QDir(temporaryFolder()).filePath(md5(address) + QLatin1Char('/') + QString::fromUtf8(c.openedName)));
      // Looks at the folder around the copy, not at the file: neither the group nor others may
      // read it.
      EXPECT_EQ(QFileInfo(QFileInfo(opened).absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    } else {
      // Without a usable name no copy is made in the temporary folder, and the opened file lies in
      // the cache's folder.
      EXPECT_EQ(QFileInfo(opened).absolutePath(), QDir(cacheRoot.filePath("srvntcvlxcstchmgr")).absolutePath());
    }
  }
  // Whatever the method of the last request was, it must carry both the tenant and the user's
  // token.
  const auto last = standin->requests().back();
  EXPECT_EQ(last.header("X-Tenant"), "demo-clinic");
  EXPECT_EQ(last.header("Authorization"), "Bearer user-token-1");
}

TEST_F(CloudFileTest, TwoFilesOfTheSameNameOpenTheirOwnBytes) {
  for (const char* id : {"patient-a", "patient-b"})
    standin->putUpload("uploads", id,
                       {std::string("bytes of ") + id, "application/pdf", "attachment; filename=\"report.pdf\"", true});
  openAndWait(QStringLiteral("patient-a"));
  // The path is kept so that the checks below can show that opening the second file left the first
  // one's bytes alone.
  const QString first = lastOpened();
  openAndWait(QStringLiteral("patient-b"));
  EXPECT_EQ(bytesOf(lastOpened()), "bytes of patient-b");
  EXPECT_EQ(bytesOf(first), "bytes of patient-a");
  EXPECT_EQ(QFileInfo(lastOpened()).fileName(), "report.pdf");

  // A copy that was changed on disk is replaced by the cached file's bytes.
  {
    // Opening with WriteOnly empties the file first, so the copy now holds nothing but "edited".
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("edited");
  }
  openAndWait(QStringLiteral("patient-a"));
  // The path follows from the address, so opening the same id again lands on the same file.
  EXPECT_EQ(lastOpened(), first);
  EXPECT_EQ(bytesOf(first), "bytes of patient-a");
}

TEST_F(CloudFileTest, ProgressWithoutLengthIsUnknownUntilTheFileThen99Then100) {
  // Both uploads hold the same 300000 bytes and differ in the last field: with false the length is
  // not announced, so no percentage can be worked out during the download.
  standin->putUpload("uploads", "big", {std::string(300000, 'z'), "application/pdf", std::nullopt, false});
  standin->putUpload("uploads", "sized", {std::string(300000, 'z'), "application/pdf", std::nullopt, true});
  std::vector<std::optional<int>> unknown;
  for (const auto& s : openAndWait(QStringLiteral("big")))
    if (unknown.empty() || unknown.back() != s.progress) unknown.push_back(s.progress);
  EXPECT_EQ(unknown, (std::vector<std::optional<int>>{std::nullopt, 99, 100, std::nullopt}));

  std::vector<std::optional<int>> known;
  // Nothing is folded here, since with a known length the chunks themselves bring the progress to
  // 100 before it steps back to 99.
  for (const auto& s : openAndWait(QStringLiteral("sized"))) known.push_back(s.progress);
  ASSERT_GE(known.size(), 3u);
  EXPECT_EQ(known[known.size() - 4], 100);  // the last chunk, then 99, 100 and idle
  EXPECT_EQ(known[known.size() - 3], 99);
}

TEST_F(CloudFileTest, AFailedDownloadKeepsTheErrorAndOpensNothing) {
  const auto states = openAndWait(QStringLiteral("missing"));
  ASSERT_FALSE(states.empty());
  // The error stays in the final state after retrieving has ended, while the progress is cleared.
  EXPECT_EQ(states.back(), (CloudFileState{false, std::nullopt, QStringLiteral("Download failed (404)")}));
  EXPECT_TRUE(launcher().launched.isEmpty());
}

TEST_F(CloudFileTest, AFailedDownloadReportsOnlyOnceTheNameLookupIsDone) {
  // The name lookup outlasts the failed download: the opener waits for it before it reports, so
  // no request of its run is left behind.
  standin->scriptFaults("HEAD", "/uploads/gone", {FaultStep::stallBeforeHeaders()});
  CloudFileOpener opener(QStringLiteral("gone"), false);
  opener.open();
  // Both requests must have reached the server before the order of their answers can be tested.
  ASSERT_TRUE(spinUntil([&] { return !sent("GET", "/uploads/gone").empty() && !sent("HEAD", "/uploads/gone").empty(); },
                        10000));
  // The download's part file goes once its 404 has reached the client.
  const auto partFiles = [&] { return QDir(cache->filesFolder()).entryList({QStringLiteral("*.part*")}, QDir::Files); };
  ASSERT_TRUE(spinUntil([&] { return partFiles().isEmpty(); }, 10000)) << partFiles().join(' ').toStdString();
  // Delivers what is still queued, so that a report made too early would show in the next check.
  flushPostedEvents();
  EXPECT_TRUE(opener.state().isRetrieving);
  // Lets the HEAD request finish, which is the last thing the opener waits for.
  standin->releaseStalls();
  ASSERT_TRUE(spinUntil([&] { return !opener.state().isRetrieving; }, 10000));
  EXPECT_EQ(opener.state().errorMessage, QStringLiteral("Download failed (404)"));
  EXPECT_TRUE(launcher().launched.isEmpty());
}

TEST_F(CloudFileTest, FileOpenControllerOpensTheCachedFileAndReadsItOnceInSevenDays) {
  // The id holds a space and a slash on purpose, to test how it is put into the address.
  standin->putUpload("uploads", "id with/slash", {"cover", "application/pdf", std::nullopt, true});
  views::FileOpenController controller;
  std::vector<std::optional<int>> progress;
  QObject::connect(&controller, &views::FileOpenController::changed,
                   [&] { progress.push_back(controller.retrievingFileProgress()); });
  for (int i = 0; i < 2; ++i) {
    controller.openFile(nullptr, QStringLiteral("id with/slash"));
    // The list grows by one launch for each round, so the wait asks for one file in the first
    // round and two in the second.
    ASSERT_TRUE(spinUntil([&] { return launcher().launched.size() == i + 1; }, 10000));
    EXPECT_EQ(bytesOf(lastOpened()), "cover");
  }
  // Progress ends empty once the file is open, after having passed through 100 at some point.
  EXPECT_EQ(progress.back(), std::nullopt);
  EXPECT_NE(std::find(progress.begin(), progress.end(), 100), progress.end());
  std::size_t gets = 0;
  for (const auto& r : standin->requests()) {
    // Only GETs are counted, since looking up the name may send requests of another kind.
    gets += r.method == "GET";
    // The slash has to arrive as %2F; left as it is, it would split the id into two path segments.
    EXPECT_EQ(r.target, "/uploads/id%20with%2Fslash");
  }
  // Two opens with a single GET mean that the second file came from the cache.
  EXPECT_EQ(gets, 1u);
}

TEST_F(CloudFileTest, PickerGivesNameExtensionAndContent) {
  QTemporaryDir dir;
  struct Case {
    const char* file;
    const char* name;
    const char* extension;
  } cases[] = {{"report.final.pdf", "report.final.pdf", "pdf"}, {"README", "README", "README"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    QFile f(dir.filePath(c.file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
    f.close();
    // The fake dialog answers with this list, so it has to be set before the picker asks.
    dialog().nextOpen = {f.fileName()};
    views::CustomFilePicker picker;
    // The picker returns the content as Base64, here of "hello". The extension list is split at
    // the comma and trimmed but keeps its case, which is checked after the loop.
    EXPECT_EQ(run(picker.pickFile(views::PickFileType::custom, QStringLiteral(" pdf, PNG"))),
              QStringLiteral("aGVsbG8="));
    EXPECT_EQ(picker.fileName, QString::fromLatin1(c.name));
    EXPECT_EQ(picker.fileExtension, QString::fromLatin1(c.extension));
  }
  ASSERT_FALSE(dialog().askedGroups.isEmpty());
  EXPECT_EQ(dialog().askedGroups.back().front().extensions, (QStringList{"pdf", "PNG"}));
  // Backslashes count as separators whatever platform the test runs on.
  EXPECT_EQ(views::lastPathComponent(QStringLiteral("C:\\Users\\a\\Scans\\report.final.pdf")), "report.final.pdf");

  // An empty selection stands for a cancelled dialog: there is no content, and the picker's file
  // list stays unset.
  dialog().nextOpen = {};
  views::CustomFilePicker cancelled;
  EXPECT_EQ(run(cancelled.pickFile()), std::nullopt);
  EXPECT_EQ(cancelled.files, std::nullopt);
}

TEST_F(CloudFileTest, UploadControllerStoresOnlyAcceptedFiles) {
  QTemporaryDir dir;
  QFile f(dir.filePath("cover.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("pdf");
  f.close();
  dialog().nextOpen = {f.fileName()};
  views::FileUploadController controller(QStringLiteral("b2xk"), QStringLiteral("old.png"), QStringLiteral("png"));
  QSignalSpy changed(&controller, &views::FileUploadController::changed);
  // The callback decides whether the file is taken. Returning false must leave the old file in
  // place and send no signal.
  run(controller.uploadFile(views::PickFileType::any, std::nullopt, [](auto&&...) { return false; }));
  EXPECT_EQ(controller.fileName(), "old.png");
  EXPECT_EQ(changed.count(), 0);
  QStringList offered;
  run(controller.uploadFile(views::PickFileType::any, std::nullopt,
                            [&](const QString& b, const QString& n, const QString& e) {
                              offered = {b, n, e};
                              return true;
                            }));
  // The callback gets the Base64 content, the name and the extension, in that order, before
  // anything is stored.
  EXPECT_EQ(offered, (QStringList{"cGRm", "cover.pdf", "pdf"}));
  EXPECT_EQ(controller.file64String(), "cGRm");
  EXPECT_EQ(controller.fullName(), "cover.pdf");
  controller.syncFromParent(QStringLiteral("cover.pdf"), QStringLiteral("pdf"), QStringLiteral("cGRm"));
  // The one signal comes from the accepted upload. Syncing the values that the controller already
  // holds must not add a second one.
  EXPECT_EQ(changed.count(), 1);

  // The extension is added only when the name does not already end in it: "cover" with "pdf" gives
  // "cover.pdf", and "archive.pdf" with "zip" gives "archive.pdf.zip". If either part is missing
  // there is no full name.
  struct Name {
    std::optional<QString> name, extension, full;
  } names[] = {{"cover.pdf", "pdf", "cover.pdf"},
               {"cover", "pdf", "cover.pdf"},
               {"archive.pdf", "zip", "archive.pdf.zip"},
               {"cover.pdf", std::nullopt, std::nullopt},
               {std::nullopt, "pdf", std::nullopt}};
  for (const Name& n : names) {
    controller.updateFile(n.name, n.extension, QStringLiteral("x"));
    EXPECT_EQ(controller.fullName(), n.full);
  }
  controller.clean();
  EXPECT_EQ(controller.file64String(), std::nullopt);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

using views::NimbrelImageWrapper;
using views::PatientAvatarWidget;

// Encodes a real picture in memory, so that the widgets under test have to decode it and its size
// can be checked.
QByteArray pngOf(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

TEST_F(CloudFileTest, AvatarShowsThePhotoOnlyWhenItIsOnTheCloud) {
  // Only photo-1 exists on the server, so the row that asks for photo-2 gets a failed download.
  standin->putUpload("patient-uploads", "photo-1", {pngOf({300, 200}).toStdString(), "image/png", std::nullopt, true});
  auto patient = [](std::optional<QString> id, std::optional<QString> photo, std::optional<bool> onCloud,
                    std::optional<QString> gender) {
    Patient p;
    p.id = std::move(id);
    p.mugshotUuid = std::move(photo);
    p.mugshotFileExistsOnCloud = onCloud;
    p.gender = std::move(gender);
    return p;
  };
  // An unset cloud flag counts like false and leads to the built-in picture for the gender. The
  // sample patient's id beats the gender. The warning picture appears with two looks: builtIn when
  // the gender is missing, and warning when a download failed.
  struct Case {
    const char* what;
    Patient patient;
    bool placeholder;
    PatientAvatarWidget::Look look;
    QString asset;
  } cases[] = {
      {"no id", patient(std::nullopt, "photo-1", true, "M"), false, PatientAvatarWidget::Look::loading, {}},
      {"photo not on the cloud", patient("p1", "photo-1", false, "M"), false, PatientAvatarWidget::Look::builtIn,
       "assets/images/avatars/male_avatar.png"},
      {"unset flag", patient("p1", "photo-1", std::nullopt, "F"), false, PatientAvatarWidget::Look::builtIn,
       "assets/images/avatars/female_avatar.png"},
      {"placeholder", patient("p1", std::nullopt, std::nullopt, "F"), true, PatientAvatarWidget::Look::placeholder, {}},
      {"sample", patient(QString::fromLatin1(kSamplePatientId), std::nullopt, std::nullopt, "F"), false,
       PatientAvatarWidget::Look::builtIn, "assets/images/avatars/sample_patient.png"},
      {"no gender", patient("p1", std::nullopt, std::nullopt, std::nullopt), false, PatientAvatarWidget::Look::builtIn,
       "assets/images/avatars/user_warning_avatar.png"},
      {"photo", patient("p1", "photo-1", true, "M"), false, PatientAvatarWidget::Look::photo, {}},
      {"missing photo", patient("p1", "photo-2", true, "M"), false, PatientAvatarWidget::Look::warning,
       "assets/images/avatars/user_warning_avatar.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatientAvatarWidget avatar(c.patient, 45, c.placeholder ? new QWidget : nullptr);
    // Only these two looks come out of a download. The row without an id is meant to stay loading,
    // so waiting for it would use up the full 10 seconds.
    if (c.look == PatientAvatarWidget::Look::photo || c.look == PatientAvatarWidget::Look::warning)
      spinUntil([&] { return avatar.look() != PatientAvatarWidget::Look::loading; }, 10000);
    EXPECT_EQ(avatar.look(), c.look);
    EXPECT_EQ(avatar.pictureAsset(), c.asset);
  }
}

TEST_F(CloudFileTest, ImageWrapperReadsSamplesFromTheAssetsAndRemembersAFailure) {
  NimbrelImageWrapper sample(QStringLiteral("sample_image.png"), 400);
  sample.show();
  EXPECT_EQ(sample.look(), NimbrelImageWrapper::Look::image);
  EXPECT_FALSE(sample.image().isNull());
  // A bare file name is read from the assets, but one with a path in it gives an error, even
  // though it ends in the same name.
  NimbrelImageWrapper path(QStringLiteral("../sample_image.png"), 400);
  path.show();
  EXPECT_EQ(path.look(), NimbrelImageWrapper::Look::error);
  // Gives a request sent by mistake time to arrive before the count is checked.
  awaitQuiet();
  EXPECT_EQ(standin->requestCount(), 0u);

  standin->putUpload("patient-uploads", "big", {pngOf({2000, 1500}).toStdString(), "image/png", std::nullopt, true});
  const QString base = baseUrl() + QStringLiteral("patient-uploads/");
  NimbrelImageWrapper image(base + QStringLiteral("big"), 400);
  image.show();
  ASSERT_TRUE(spinUntil([&] { return image.look() != NimbrelImageWrapper::Look::loading; }, 10000));
  EXPECT_EQ(image.look(), NimbrelImageWrapper::Look::image);
  // The 4:3 shape is kept: 400 wide at ratio 2 is 800 pixels, and 800 * 1500 / 2000 is 600.
  EXPECT_EQ(image.image().size(), QSize(800, 600));  // decoded within 400 x 300 at ratio 2
  const auto request = standin->requests().back();
  EXPECT_EQ(request.header("Accept"), "application/vnd.api+json");
  EXPECT_EQ(request.header("Authorization"), "Bearer user-token-1");

  NimbrelImageWrapper missing(base + QStringLiteral("gone"), std::nullopt);
  missing.show();
  ASSERT_TRUE(spinUntil([&] { return missing.look() != NimbrelImageWrapper::Look::loading; }, 10000));
  EXPECT_EQ(missing.look(), NimbrelImageWrapper::Look::error);
  // The failure can also be read from the wrapper afterwards, beside its look.
  EXPECT_TRUE(missing.failed());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(CloudFileTest, ClinicLogoShowsTheEmblemTheLogoOrTheEmblemInItsCircle) {
  standin->putUpload("uploads", "logo", {pngOf({120, 80}).toStdString(), "image/png", std::nullopt, true});
  const QString base = baseUrl() + QStringLiteral("uploads/");
  struct Case {
    const char* what;
    std::optional<QString> uri;
    views::ClinicLogoWrapper::Look look;
  } cases[] = {{"no logo", std::nullopt, views::ClinicLogoWrapper::Look::emblem},
               {"logo", base + QStringLiteral("logo"), views::ClinicLogoWrapper::Look::logo},
               {"failing logo", base + QStringLiteral("missing"), views::ClinicLogoWrapper::Look::error}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The server counts over all rows, so each row compares with the count at its own start.
    const auto before = standin->requestCount();
    views::ClinicLogoWrapper logo(c.uri, 46);
    spinUntil([&] { return logo.look() != views::ClinicLogoWrapper::Look::loading; }, 10000);
    EXPECT_EQ(logo.look(), c.look);
    // No address means no request, and a logo that fails is asked for once.
    EXPECT_EQ(standin->requestCount() - before, c.uri ? 1u : 0u);
    // The picture is 120 pixels wide, so this shows that the widget limits itself to the size it
    // was given.
    EXPECT_LE(logo.sizeHint().width(), 46);
  }
}

TEST_F(CloudFileTest, FileOpenWrapperRebuildsItsChildFromTheFetch) {
  standin->putUpload("patient-uploads", "note",
                     {"%PDF note", "application/pdf", "attachment; filename=\"note.pdf\"", true});
  std::vector<CloudFileState> built;
  // The wrapper calls this builder for its states and shows the label it returns, so the recorded
  // arguments tell which states were built and in what order.
  views::NimbrelFileOpenWrapper wrapper(
      QStringLiteral("note"), true, [&](bool retrieving, std::optional<int> progress, std::optional<QString> error) {
        built.push_back(CloudFileState{retrieving, progress, error});
        return new QLabel(retrieving ? QStringLiteral("busy") : QStringLiteral("note.pdf"));
      });
  wrapper.resize(200, 40);
  wrapper.show();
  // Opens the file from the keyboard, without a mouse click.
  QTest::keyClick(&wrapper, Qt::Key_Space);
  ASSERT_TRUE(spinUntil([&] { return launcher().launched.size() == 1; }, 10000));
  ASSERT_GE(built.size(), 4u);
  // The first child is built idle, before anything is opened; the second shows retrieving with the
  // progress still unknown.
  EXPECT_EQ(built.front(), CloudFileState{});
  EXPECT_EQ(built[1], (CloudFileState{true, std::nullopt, std::nullopt}));
  EXPECT_EQ(built.back(), CloudFileState{});
  EXPECT_EQ(QFileInfo(lastOpened()).fileName(), "note.pdf");
  EXPECT_FALSE(wrapper.accessibleName().isEmpty());
}

}  // namespace
}  // namespace vx::test
