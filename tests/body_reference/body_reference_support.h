#pragma once

// Fixture of the reference-database tests: fake platform services, a test key, an asset folder
// of its own where a test writes its small databases with the generator's writer, a recorder of
// the log lines, and a counter of the statements the shared connections run.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <exception>
#include <memory>
#include <optional>

#include <sqlcipher/sqlite3.h>

#include "core/body_reference/image_selector.h"
#include "core/body_reference/sound_selector.h"
#include "data_layer/custom/cloud_remote_log_sender.h"
#include "data_layer/models/client_log.h"
#include "database_writer.h"
#include "platform/fakes/fake_platform_services.h"
#include "support/hook_scope.h"
#include "support/log_capture.h"
#include "support/run_task.h"
#include "utils/manual_clock.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"

namespace vx::test {

inline const QByteArray referenceKey = "test-key-0123";

class RecordingRemoteLogs final : public RemoteLogSender {
public:
  QList<ClientLog> logs;
  QCoro::Task<> sendEntry(LogEntry entry) override {
    logs << CloudRemoteLogSender::clientLogOf(entry);
    co_return;
  }
  QCoro::Task<> sendCrashReport(nlohmann::ordered_json) override { co_return; }
};

// Points the reference databases at the asset folder `assetRoot` with the test key and the logger
// at `remote`, everything started afresh; closeReferenceDatabases takes it all back. For fixtures
// that cannot derive from ReferenceTest.
void openReferenceDatabases(const QString& assetRoot, RemoteLogSender* remote);
void closeReferenceDatabases();
// Small databases written with the generator's writer into the asset folder `assetRoot`.
void writeImageFixture(const QString& assetRoot, const QList<reference_assets::Picture>& pictures,
                       const QList<reference_assets::PointRow>& points = {});
void writeSoundFixture(const QString& assetRoot, const QList<reference_assets::Recording>& recordings);

class ReferenceTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  QString databaseFolder() const { return QDir(assets.path()).filePath("assets/database"); }
  void writeImages(const QList<reference_assets::Picture>& pictures,
                   const QList<reference_assets::PointRow>& points = {});
  void writeSounds(const QList<reference_assets::Recording>& recordings);
  platform::fakes::FakeAudioPlayback& player() {
    return *static_cast<platform::fakes::FakeAudioPlayback*>(registry->audioPlayback());
  }

  // Counts the statements that read `table` on the connection of `helper` from now on.
  void countQueries(const DatabaseHelper& helper, const QString& table);
  int queries() const { return queries_.count; }

  template <class T>
  T run(QCoro::Task<T> task) {
    return runTask(std::move(task));
  }

  std::unique_ptr<platform::PlatformServices> registry = platform::fakes::makeFakePlatformServices();
  HookScope<platform::PlatformServices*> servicesScope{&platform::setServices, registry.get(), platform::services()};
  ManualClock clock{TimePoint(std::chrono::seconds(1772615107))};  // the logger's flush timer stays still
  ManualClock::Scope clockScope{clock};
  QTemporaryDir assets;
  RecordingRemoteLogs remote;
  std::unique_ptr<LogCapture> log;

private:
  struct Counter {
    QByteArray table;
    int count = 0;
  } queries_;
  static int onStatement(unsigned, void* context, void* statement, void*);
};

// The text of the exception `f` throws (empty when it throws none), checked to be an E.
template <class E, class F>
QString failureOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    ADD_FAILURE() << "unexpected exception type: " << e.what();
    return QString::fromUtf8(e.what());
  }
  return {};
}

// `image` encoded in `format` ("PNG", "JPG").
QByteArray encoded(const QImage& image, const char* format);
inline QByteArray smallPng(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return encoded(image, "PNG");
}

}  // namespace vx::test
