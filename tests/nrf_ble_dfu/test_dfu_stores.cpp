/*
 * Checks the update client's parts that need no probe: the three state stores with their change
 * signals, the loading of the settings and the two parsers. The fixture puts a manual clock and
 * fake platform services in place for each test. A client reads its settings from the key-value
 * store while it is being constructed, so a test fills the store first and builds the client
 * afterwards. Values that are absent or cannot be read leave the built-in defaults standing.
 */
#include <QSignalSpy>

#include "dfu_fixture.h"
#include "utils/sqlite/logger.h"

namespace vx::dfu_tests {
namespace {

using namespace vx::dfu::test;
using dfu::ByteArray2Int32;
using dfu::DfuError;
using dfu::DfuFileState;
using dfu::DfuProgressState;
using dfu::DfuSetupState;
using dfu::PacketExtensionFromString;

// The stores, the settings load and the two parsers.
class DfuStores : public ::testing::Test {
protected:
  // The body runs before the members are destroyed, so the logger is reset while its clock and the
  // services still exist.
  ~DfuStores() override { Logger::resetForTesting(); }

  platform::fakes::FakeKeyValueStore& store() {
    return static_cast<platform::fakes::FakeKeyValueStore&>(*services->keyValueStore());
  }

  vx::ManualClock clock;  // the log's flush timer runs on it
  vx::ManualClock::Scope clockScope{clock};
  std::unique_ptr<platform::PlatformServices> services = platform::fakes::makeFakePlatformServices();
  // Declared after the services so that the earlier ones are put back before these are destroyed.
  vx::test::HookScope<platform::PlatformServices*> servicesScope{&platform::setServices, services.get(),
                                                                 platform::services()};
};

TEST_F(DfuStores, AnEqualWriteSignalsNothing) {
  DfuProgressState progress;
  QSignalSpy fileSize(&progress, &DfuProgressState::fileSizeChanged);
  QSignalSpy completed(&progress, &DfuProgressState::completedSizeChanged);
  progress.setFileSize(141);
  progress.setFileSize(141);
  // Unset and 0 are different values: the writes go from unset to 0, to unset, and to unset again,
  // which makes two changes.
  progress.setCompletedSize(0);
  progress.setCompletedSize(std::nullopt);
  progress.setCompletedSize(std::nullopt);
  EXPECT_EQ(fileSize.count(), 1);
  EXPECT_EQ(completed.count(), 2);
  // The line break and the four blanks at the end belong to the text.
  EXPECT_EQ(progress.toString(), QStringLiteral("fileSize: 141,\ncompletedSize: null\n    "));

  DfuFileState files;
  QSignalSpy dat(&files, &DfuFileState::datPathChanged);
  files.setDatPath(QStringLiteral("/t/a.dat"));
  files.setDatPath(QStringLiteral("/t/a.dat"));
  EXPECT_EQ(dat.count(), 1);
  EXPECT_EQ(files.toString(),
            QStringLiteral("path: null,\noutputPath: null,\nbinPath: null,\ndatPath: /t/a.dat\n    "));

  DfuSetupState setup;
  QSignalSpy packet(&setup, &DfuSetupState::entryPacketChanged);
  // The store starts with this packet, so writing it again is no change and only {1, 2} signals.
  setup.setEntryPacket(DfuSetupState::kDefaultEntryPacket);
  setup.setEntryPacket({1, 2});
  EXPECT_EQ(packet.count(), 1);
  EXPECT_TRUE(setup.toString().startsWith(QStringLiteral("entryPacket: [1, 2],\nentryControlPoint: 2CF0,\n")));
}

TEST_F(DfuStores, TheSettingsLoadKeepsTheDefaultsForWhatIsAbsentOrUnreadable) {
  // Each row gives the stored values and the three settings expected after loading. Two rows reach
  // the default packet in different ways: "1, 2, 3" parses to an empty list, while "[]" makes the
  // parser throw, and neither may replace 187, 204, 1, 250. An empty text, by contrast, is a value
  // and does replace the default.
  const struct {
    const char* name;
    QMap<QString, QVariant> stored;
    QList<int> entryPacket;
    QString entryControlPoint;
    QString autoEntryDeviceName;
  } cases[] = {
      {"nothing stored", {}, {187, 204, 1, 250}, "2CF0", ""},
      {"four numbers with blanks",
       {{"entryPacket", QStringLiteral("[1, 2, 3, 4]")}, {"autoEntryDeviceName", QStringLiteral("T7")}},
       {1, 2, 3, 4},
       "2CF0",
       "T7"},
      {"numbers without brackets", {{"entryPacket", QStringLiteral("1, 2, 3")}}, {187, 204, 1, 250}, "2CF0", ""},
      {"an empty pair of brackets", {{"entryPacket", QStringLiteral("[]")}}, {187, 204, 1, 250}, "2CF0", ""},
      {"an empty text replaces the default", {{"entryControlPoint", QString()}}, {187, 204, 1, 250}, "", ""},
      {"a value that is not a text", {{"entryControlPoint", QStringList{"a", "b"}}}, {187, 204, 1, 250}, "2CF0", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the client is built, because the load happens in its constructor and has
    // completed when that returns.
    store().values = c.stored;
    dfu::NrfBleDfu client;
    EXPECT_TRUE(client.completed());
    EXPECT_EQ(client.setupState().entryPacket(), c.entryPacket);
    EXPECT_EQ(client.setupState().entryControlPoint(), c.entryControlPoint);
    EXPECT_EQ(client.setupState().autoEntryDeviceName(), c.autoEntryDeviceName);
    // None of the rows stores this setting, so it must keep its default whatever else is loaded.
    EXPECT_EQ(client.setupState().dfuControlPoint(), QStringLiteral("8ec90001-f315-4f60-9fb8-838830daea50"));
    EXPECT_EQ(client.fileState().datPath(), std::nullopt);
    // Loaded already: the wait returns at once.
    const auto waited = vx::test::settleTask(client.waitForCompletion(), vx::test::wallClock(1s));
    EXPECT_TRUE(waited.done);
  }
  // Without any store the load still completes.
  platform::setServices(nullptr);
  // The null services stay in place until the fixture's scope restores the earlier ones, so this
  // part has to remain the last of the test.
  dfu::NrfBleDfu client;
  EXPECT_TRUE(client.completed());
}

TEST_F(DfuStores, StoredPacketsAndResponseIntegersParseAsWritten) {
  // There are three outcomes. Text that lacks either bracket gives an empty list without an error.
  // Inside brackets, each piece between commas must be a decimal integer, with blanks around it
  // allowed; an empty piece or "0x10" throws. There is no range check, so 300 and -1 pass although
  // they do not fit a byte.
  const struct {
    const char* text;
    QList<int> numbers;
    bool invalid;
  } packets[] = {
      {"[187, 204, 1, 250]", {187, 204, 1, 250}, false},
      {"[ 1 ,2]", {1, 2}, false},
      {"[300, -1]", {300, -1}, false},
      {"1, 2", {}, false},
      {"[1, 2", {}, false},
      {"[]", {}, true},
      {"[1,,2]", {}, true},
      {"[0x10]", {}, true},
  };
  for (const auto& p : packets) {
    SCOPED_TRACE(p.text);
    if (p.invalid) {
      try {
        PacketExtensionFromString::list(QString::fromLatin1(p.text));
        ADD_FAILURE() << "no error";
      } catch (const DfuError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid integer format"));
      }
    } else {
      EXPECT_EQ(PacketExtensionFromString::list(QString::fromLatin1(p.text)), p.numbers);
    }
  }
  // The integers are little-endian: the four bytes from index 3 are 00 10 00 00, which is 0x1000
  // or 4096. From index 6 only 00 and 7f are left, which gives 0x7F00. An index at or past the
  // end, such as 8 or 20 here, gives 0.
  const QByteArray bytes = QByteArray::fromHex("600601001000007f");
  EXPECT_EQ(ByteArray2Int32::getInt32(bytes, 3), 4096u);
  EXPECT_EQ(ByteArray2Int32::getInt32(QByteArray::fromHex("ffffffff"), 0), 0xFFFFFFFFu);  // unsigned
  EXPECT_EQ(ByteArray2Int32::getInt32(bytes, 6), 0x7F00u);  // stops at the end of the list
  EXPECT_EQ(ByteArray2Int32::getInt32(bytes, 8), 0u);
  EXPECT_EQ(ByteArray2Int32::getInt32(bytes, 20), 0u);
}

}  // namespace
}  // namespace vx::dfu_tests
