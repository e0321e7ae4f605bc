// The remote-support start: the tenant's e-mail as the client's arguments, the client's copy in
// the application-support folder (made once, replaced when it differs from the shipped asset), a
// failed start's toast, and real starts through the QProcess launcher.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/process_launcher.h"
#include "platform/qt/qt_services.h"
#include "providers/tenant_info_provider.h"
#include "standin_fixture.h"
#include "state/state.h"
#include "support/hook_scope.h"
#include "utils/app_state_globals.h"
#include "views/shell/services/remote_support.h"
#include "views/shared/theme/motion.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

using platform::fakes::FakeProcessLauncher;

// Every test gets its own fake launcher, provider container and window. The launcher is installed
// through a global setter as a pointer to a member, so TearDown has to take it out again before
// the fixture is destroyed.
class RemoteSupport : public StandinTest {
protected:
  // As a member it is in force before SetUp builds the window and the toast layer, and it lasts
  // until the fixture goes.
  views::motion::Scope motion_{false};
  void SetUp() override {
    StandinTest::SetUp();
    // The same data directory that assetBytes() reads, so the copy and its expected bytes come
    // from one asset.
    setAssetRoot(QStringLiteral(VX_DATA_DIR));
    platform::setProcessLauncher(&launcher);
    window.resize(1000, 720);
    // Page and toast layer are children of the window, which deletes them. No layout manages them,
    // so their geometry is set by hand once the window has its size.
    page = new QWidget(&window);
    toasts = new views::ToastLayer(&window);
    page->setGeometry(window.rect());
    toasts->setGeometry(window.rect());
    // The tests depend on a visible page, since a failed start is toasted only while the view is
    // shown.
    window.show();
  }
  // Undoes SetUp in reverse: the toast goes while its layer still exists, the launcher pointer is
  // cleared while the member lives, and the base class comes last.
  void TearDown() override {
    views::hideError();
    platform::setProcessLauncher(nullptr);
    setAssetRoot(QString());
    StandinTest::TearDown();
  }
  // Changes just the e-mail of a tenant that is already stored, keeping its other attributes, and
  // creates the record otherwise. The parameter is JSON so that a test can also store null.
  void putTenant(standin::Json email) {
    if (auto held = standin->store().find("api/v1", "tenants", "demo-clinic")) {
      held->attributes["email"] = std::move(email);
      standin->store().update(*held);
      // Returning here keeps the second move below from using an e-mail that has already been
      // moved from.
      return;
    }
    standin->put("api/v1", "tenants", standin::Json{{"email", std::move(email)}}, "demo-clinic");
  }
  // The expected path is spelled out here instead of being asked from the code under test, so a
  // changed folder or file name fails the tests.
  QString copyPath() const {
    return QDir(services->pathProvider()->applicationSupportPath())
        .filePath(QStringLiteral("remote_support/remote-support-windows64-offline.exe"));
  }
  // A file that cannot be opened gives an empty array, just as bytesOf() does. Two failed reads
  // would therefore compare equal, which is why the copy test first asserts that the asset is not
  // empty.
  static QByteArray assetBytes() {
    QFile f(QStringLiteral(VX_DATA_DIR "/assets/remote_support/remote-support-windows64-offline.exe"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList toastTexts() const {
    QStringList out;
    for (const auto* t : toasts->toasts()) out << t->message();
    return out;
  }

  FakeProcessLauncher launcher;
  state::ProviderContainer container;
  QWidget window;
  QWidget* page;
  views::ToastLayer* toasts;
};

TEST_F(RemoteSupport, TheTenantsEmailBecomesTheClientsTwoArguments) {
  struct Case {
    const char* name;
    standin::Json email;
    QStringList arguments;
  } cases[] = {
      {"blanks around", "  a@b.example  ", {"--args", "JW_connectnow=on,a@b.example"}},
      {"no e-mail", nullptr, {}},
      {"only blanks", "   ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    putTenant(c.email);
    // The cases share one container, so the tenant read for the previous case is invalidated to
    // have the new e-mail fetched.
    container.invalidate(providers::tenantInfoProvider);
    // Without this the size check below would also count the starts of earlier cases.
    launcher.starts.clear();
    run(views::openRemoteConnection(page, &container));
    ASSERT_EQ(launcher.starts.size(), 1);
    EXPECT_EQ(launcher.starts.front().program, copyPath());
    EXPECT_EQ(launcher.starts.front().arguments, c.arguments);
  }
  EXPECT_TRUE(toastTexts().isEmpty());
}

// Takes one copy through its life: created along with its folder, left alone while identical, and
// restored after each of two alterations.
TEST_F(RemoteSupport, TheCopyIsMadeOnceAndReplacedWhenItDiffersFromTheAsset) {
  ASSERT_FALSE(assetBytes().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(copyPath()).absolutePath()));
  const QString first = views::remoteSupportFile();
  EXPECT_EQ(first, copyPath());
  EXPECT_EQ(bytesOf(first), assetBytes());
  // The copy has to be executable by its owner to be started as a program.
  EXPECT_TRUE(QFileInfo(first).permissions() & QFile::ExeOwner);
  const QDateTime written = QFileInfo(first).lastModified();

  // The second use starts the copy as it is.
  {
    // The inner scope closes the file before the next call looks at it. Setting the time back an
    // hour makes a rewrite show, because a rewrite would stamp the current time.
    QFile aged(first);
    ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(aged.setFileTime(written.addSecs(-3600), QFileDevice::FileModificationTime));
  }
  views::remoteSupportFile();
  EXPECT_EQ(QFileInfo(first).lastModified(), written.addSecs(-3600));

  struct Case {
    const char* name;
    // The second entry has exactly the asset's length, so comparing sizes alone would not notice
    // it.
    QByteArray content;
  } altered[] = {{"other size", "a longer program that is not the shipped client at all"},
                 {"same size, other bytes", QByteArray(assetBytes().size(), 'x')}};
  for (const Case& c : altered) {
    SCOPED_TRACE(c.name);
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.content);
    // Closing flushes the altered bytes to disk, where the next call has to find them.
    f.close();
    views::remoteSupportFile();
    EXPECT_EQ(bytesOf(first), assetBytes());
  }
}

// Three starts in a row: a launcher failure with the page visible, the same failure with it
// hidden, and a tenant request that fails before any launch.
TEST_F(RemoteSupport, FailuresToastOnlyWhileTheViewIsShownAndATenantFailureStartsNothing) {
  putTenant("a@b.example");
  launcher.failWith = QStringLiteral("Permission denied");
  run(views::openRemoteConnection(page, &container));
  EXPECT_EQ(toastTexts(), QStringList{"Could not start Remote Connection: Permission denied"});

  // Clears the first toast, so that the empty list below speaks for the second start alone.
  views::hideError();
  page->hide();
  run(views::openRemoteConnection(page, &container));
  EXPECT_TRUE(toastTexts().isEmpty());
  page->show();

  standin->scriptFaults("GET", "/api/v1/tenants/demo-clinic", {standin::FaultStep::reply(500, "{}")});
  // Forces a new tenant request, which then meets the scripted 500 reply instead of the value held
  // from the starts above.
  container.invalidate(providers::tenantInfoProvider);
  launcher.starts.clear();
  // A tenant failure comes out of the task to the caller, unlike a launcher failure, which ends in
  // a toast.
  EXPECT_NE(failure(views::openRemoteConnection(page, &container)), nullptr);
  EXPECT_TRUE(launcher.starts.isEmpty());
}

// Real starts: the arguments arrive as a list, a blank inside one stays inside it; the shipped
// placeholder is no program, and its start fails with the system's reason.
TEST_F(RemoteSupport, RealStartsThroughQProcess) {
  auto real = platform::qt::createProcessLauncher();
  QTemporaryDir dir;
  const QString script = dir.filePath("client.sh");
  const QString out = dir.filePath("args.txt");
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The script appends each argument on a line of its own. The quoted "$@" keeps an argument with
  // blanks in one piece, so the number of lines equals the number of arguments.
  f.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + out + "'; done\n").toUtf8());
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The second argument holds blanks and a semicolon. It must arrive as one line of plain text,
  // which shows that no shell splits or interprets it on the way.
  EXPECT_EQ(real->startDetached(script, {"--args", "JW_connectnow=on,a b@c.example; rm -rf x"}), std::nullopt);
  // A detached start returns without waiting for the script, so the test polls up to 5000 ms for
  // two line ends, one per argument.
  ASSERT_TRUE(spinUntil([&] { return bytesOf(out).count('\n') == 2; }, 5000));
  EXPECT_EQ(bytesOf(out), "--args\nJW_connectnow=on,a b@c.example; rm -rf x\n");

  putTenant("a@b.example");
  platform::setProcessLauncher(real.get());
  run(views::openRemoteConnection(page, &container));
  ASSERT_EQ(toastTexts().size(), 1);
  EXPECT_TRUE(toastTexts().front().startsWith("Could not start Remote Connection: "))
      << toastTexts().front().toStdString();
  // Something has to follow the prefix. The system's reason differs between machines, so its
  // wording is not compared.
  EXPECT_GT(toastTexts().front().size(), QStringLiteral("Could not start Remote Connection: ").size());
}

}  // namespace
}  // namespace vx::test
