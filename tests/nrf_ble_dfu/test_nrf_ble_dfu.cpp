/*
 * Runs the update client against a simulated bootloader and compares the exchange byte for byte. A
 * package is first unpacked into a .dat file, the init packet, and a .bin file, the image;
 * update() then sends the first as an object of type 1 and the second in parts of type 2. Each
 * object goes through Select (06), Create (01), its data packets, a checksum request (03) and
 * Execute (04). The helpers read the simulator's log of writes, so a test that runs several
 * updates has to clear it in between.
 */
#include <QDir>
#include <QFile>

#include "dfu_fixture.h"
#include "probe_driver/firmware_init_packet.h"

// The suites are named after what they test, so they live outside the client's namespace.
namespace vx::dfu_tests {
namespace {

using namespace vx::dfu::test;
using dfu::ByteArray2Int32;
using dfu::DfuProgressState;
using probe::test::hex;

// Each test starts with one probe that is in its bootloader and connected. A test still has to
// extract a package before it calls update().
class NrfBleDfu : public DfuTest {
protected:
  static inline const QString kBoot = QStringLiteral("DF:00:00:00:00:01");

  void SetUp() override {
    boot = addBootloader(kBoot);
    connectBootloader(kBoot);
  }

  // Requests to the control point only, in the order written; data packets go to another
  // characteristic.
  QList<QByteArray> requests() const { return boot->writtenBytes(gatt::dfuControlPoint); }
  // The sizes of the Create requests for one object type.
  QList<std::uint32_t> creates(int type) const {
    // A Create request is six bytes: 01, the object type and the size as a little-endian integer.
    // For example 01 02 00 10 00 00 is type 2 with 4096 bytes.
    QList<std::uint32_t> out;
    for (const auto& r : requests())
      if (r.size() == 6 && r[0] == 0x01 && r[1] == type) out.append(ByteArray2Int32::getInt32(r, 2));
    return out;
  }
  // The packets of each part, in order: the data writes between two Create requests.
  QList<QList<SimulatedProbe::Write>> packetsByPart() const {
    // A control write that starts with 01 opens a new part, and the data writes after it are added
    // to that part. Index 0 is therefore the init packet and the image parts start at 1. A Create
    // without data leaves an empty list, and a data write needs a Create before it, since it goes
    // to the last part.
    QList<QList<SimulatedProbe::Write>> parts;
    for (const auto& w : boot->writes()) {
      if (w.characteristic == gatt::dfuControlPoint && w.bytes.startsWith(char(0x01)))
        parts.append(QList<SimulatedProbe::Write>());
      if (w.characteristic == gatt::dfuPacket) parts.back().append(w);
    }
    return parts;
  }
  // Every change of the progress store, as "file/completed" with "-" for unset.
  void recordProgress() {
    // Both signals take the same snapshot, so each entry shows the two values together as they
    // stand after a single change.
    const auto snapshot = [this] {
      const auto text = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("-"); };
      progressSeen.append(text(progress.fileSize()) + QLatin1Char('/') + text(progress.completedSize()));
    };
    QObject::connect(&progress, &DfuProgressState::fileSizeChanged, snapshot);
    QObject::connect(&progress, &DfuProgressState::completedSizeChanged, snapshot);
  }

  SimulatedProbe* boot = nullptr;
  // The failure test points this at a probe that has no control point and sets it back for each
  // case.
  QString target = kBoot;  // the device the update is run against
  QStringList progressSeen;
};

TEST_F(NrfBleDfu, SendsTheInitPacketAndTheImageInPartsAsTheBootloaderAsks) {
  // 10000 bytes make two full parts of 4096 and a rest of 1808, so both full and short parts are
  // covered.
  const QByteArray image = packages::makeImage(kRevision, 10000);
  const QByteArray init = packages::makeInitPacket(kRevision, image);
  // The Create size and the packet counts below rest on this length; 141 is 0x8d.
  ASSERT_EQ(init.size(), 141);
  extract(packages::packageFor(kRevision, image));
  recordProgress();

  const auto result = update(kBoot);
  ASSERT_TRUE(result.done);
  ASSERT_FALSE(result.error) << messageOf(result.error).toStdString();

  // A Select before each part, one Execute per part, and never a receipt-notification request.
  EXPECT_EQ(requests(), (QList<QByteArray>{hex("0601"), hex("01018d000000"), hex("03"), hex("04"),  //
                                           hex("0602"), hex("010200100000"), hex("03"), hex("04"),  //
                                           hex("0602"), hex("010200100000"), hex("03"), hex("04"),  //
                                           hex("0602"), hex("010210070000"), hex("03"), hex("04")}));
  EXPECT_EQ(creates(1), QList<std::uint32_t>{141});
  EXPECT_EQ(creates(2), (QList<std::uint32_t>{4096, 4096, 1808}));
  const auto parts = packetsByPart();
  ASSERT_EQ(parts.size(), 4);
  // The init packet: seven packets of 20 bytes and one of 1; a full image part: 204 of 20 and one of 16.
  const auto sizes = [](const QList<SimulatedProbe::Write>& part) {
    QList<qsizetype> out;
    for (const auto& w : part) out.append(w.bytes.size());
    return out;
  };
  EXPECT_EQ(sizes(parts[0]), (QList<qsizetype>{20, 20, 20, 20, 20, 20, 20, 1}));
  // 204 x 20 + 16 = 4096.
  ASSERT_EQ(parts[1].size(), 205);
  EXPECT_EQ(sizes(parts[1]).count(20), 204);
  EXPECT_EQ(parts[1].back().bytes.size(), 16);
  EXPECT_EQ(parts[3].size(), 91);  // 1808 = 90 x 20 + 8
  for (const auto& part : parts)
    for (qsizetype k = 1; k < part.size(); ++k) {
      // The loop starts at 1 because the gap is measured from the packet before. Data packets are
      // written without a response, and at least 10 ms of virtual time lie between two of them.
      EXPECT_FALSE(part[k].withResponse);
      EXPECT_GE(part[k].at - part[k - 1].at, 10ms);
    }
  // What arrived is what was sent.
  EXPECT_EQ(boot->receivedInitPacket(), init);
  EXPECT_EQ(boot->receivedImage(), image);
  // Progress describes the current object and only grows within it.
  EXPECT_EQ(progressSeen, (QStringList{"141/-", "141/0", "141/141", "-/141", "-/-", "10000/-", "10000/0", "10000/4096",
                                       "10000/8192", "10000/10000"}));

  // The probe checks the image, restarts and is back with the new revision.
  clock.advance(500ms);
  // The restart happens on the virtual clock, so the bootloader is left only after the advance
  // above.
  EXPECT_FALSE(boot->inBootloader());
  EXPECT_EQ(boot->firmwareRevision(), kRevision);
  EXPECT_EQ(boot->advertisedName(), QStringLiteral("Sorvane T7|T7000123"));
}

TEST_F(NrfBleDfu, TheShippedPackageGoesThroughTheSameWay) {
  QFile file(
      QDir(QStringLiteral(VX_DATA_DIR)).filePath(QStringLiteral("assets/firmware/sorvane_t7_0056_firmware.zip")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  extract(file.readAll());
  // Both paths are optional and are dereferenced below, so a package that lacks one of the files
  // stops the test here.
  ASSERT_TRUE(dfu.fileState().datPath() && dfu.fileState().binPath());
  EXPECT_TRUE(dfu.fileState().datPath()->endsWith(QStringLiteral("/firmware_files/sorvane_t7_0056.dat")));
  QFile dat(*dfu.fileState().datPath());
  ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
  // The expected length is taken from the package's own init packet, so the checks below hold for
  // an image of another size as well.
  const auto init = probe::FirmwareInitPacket::decode(dat.readAll());
  ASSERT_TRUE(init);
  EXPECT_EQ(init->revision, kRevision);

  const auto result = update(kBoot);
  ASSERT_TRUE(result.done);
  ASSERT_FALSE(result.error) << messageOf(result.error).toStdString();
  EXPECT_EQ(boot->receivedImage().size(), qsizetype(init->imageLength));
  // Progress ends at the image's length, not at the sum of init packet and image.
  EXPECT_EQ(progress.completedSize(), qint64(init->imageLength));
  clock.advance(500ms);
  EXPECT_EQ(boot->firmwareRevision(), kRevision);
}

TEST_F(NrfBleDfu, PartsFollowTheObjectLengthAndTheReportedMaximum) {
  // 8192 is exactly two parts, and no empty third one may follow. 4000 bytes are 200 packets of
  // 20. With a maximum of 512, the first part takes 25 full packets and one of 12 bytes, the
  // second, of 488, takes 24 and one of 8. An empty image still gets one Create of size 0, with no
  // packets.
  const struct {
    const char* name;
    int imageSize;
    std::uint32_t maxSize;
    QList<std::uint32_t> creates;
    QList<int> packets;  // per image part
  } cases[] = {
      {"a multiple of the maximum ends with its last full part", 8192, 4096, {4096, 4096}, {205, 205}},
      {"a part that is a multiple of 20 has no short packet", 4000, 4096, {4000}, {200}},
      {"a smaller maximum gives more parts", 1000, 512, {512, 488}, {26, 25}},
      {"an empty image is created, checked and executed", 0, 4096, {0}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // creates(), requests() and packetsByPart() read the whole log, so the previous case's writes
    // must go first.
    boot->clearLog();
    // Changes the limit for type 2, the image; the init packet keeps its own.
    boot->setDfuMaxObjectSize(2, c.maxSize);
    extract(package(c.imageSize));
    const auto result = update(kBoot);
    ASSERT_TRUE(result.done);
    ASSERT_FALSE(result.error) << messageOf(result.error).toStdString();
    EXPECT_EQ(creates(2), c.creates);
    const auto parts = packetsByPart();
    QList<int> packets;
    // Starts at 1 to leave out the init packet.
    for (qsizetype i = 1; i < parts.size(); ++i) packets.append(int(parts[i].size()));
    EXPECT_EQ(packets, c.packets);
    // One Execute for the init packet and one for each image part, the empty one included.
    EXPECT_EQ(requests().count(hex("04")), 1 + c.creates.size());
    EXPECT_EQ(progress.fileSize(), c.imageSize);
    // For the empty image this must be 0, which differs from unset.
    EXPECT_EQ(progress.completedSize(), c.imageSize);
    clock.advance(500ms);  // the probe restarts with its new image
    // After a successful update the probe runs normally again, so it is sent back to its
    // bootloader and connected for the next case.
    boot->enterBootloader();
    connectBootloader(kBoot);
  }
}

TEST_F(NrfBleDfu, FailuresOfThePackageAndTheBootloader) {
  using Setup = std::function<void()>;
  const QByteArray image = packages::makeImage(kRevision, 5000);
  const QByteArray init = packages::makeInitPacket(kRevision, image);
  // Returns a function instead of unpacking at once: the table is built before the first case
  // runs, and each package must be unpacked only when its turn comes. The entries are captured by
  // value, so they outlive this call.
  const auto zipWith = [this](QList<packages::Entry> entries) {
    return Setup([this, entries] { extract(packages::zipOf(entries)); });
  };
  // A complete package, so that the cases using it can fail only through the fault they add.
  const Setup good = zipWith({{"a.dat", init}, {"a.bin", image}});
  // The package cases show how the files are chosen: the ending is matched with its case, only the
  // top folder is searched, and two .dat files count as none. For the bootloader cases the message
  // is the answer that was not accepted, or the error of the lost link.
  const struct {
    const char* name;
    Setup setup;
    const char* message;
  } cases[] = {
      {"no init packet", zipWith({{"a.bin", image}}), "dat file not found"},
      {"no image", zipWith({{"a.dat", init}}), "bin file not found"},
      {"an image named in upper case only", zipWith({{"a.dat", init}, {"a.BIN", image}}), "bin file not found"},
      {"the init packet in a subfolder", zipWith({{"sub/a.dat", init}, {"a.bin", image}}), "dat file not found"},
      {"two init packets", zipWith({{"a.dat", init}, {"b.dat", init}, {"a.bin", image}}), "dat file not found"},
      {"no control point",
       [this, good] {
         // An ordinary probe that is connected but not in its bootloader, so the update gets as
         // far as looking for the control point.
         good();
         addProbe(QStringLiteral("AA:00:00:00:00:09"));
         run(central.connect(QStringLiteral("AA:00:00:00:00:09"), 10s));
         target = QStringLiteral("AA:00:00:00:00:09");
       },
       "Control point not found"},
      {"no data point",
       [this, good] {
         good();
         boot->setDfuPacketCharacteristic(false);
       },
       "Data point not found"},
      {"Select fails twice",
       [this, good] {
         // The count is 2 because a failed attempt is repeated once; with a single fault the
         // second attempt would succeed.
         good();
         boot->addDfuFault(SimulatedProbe::DfuFault::failedResult, 0x06, 2);
       },
       "Unhandled packet: [96, 6, 10]"},
      {"an unknown opcode in the answer",
       [this, good] {
         // Hits the answer to Create in both attempts; 127 stands where the number of the request,
         // 1, would be expected.
         good();
         boot->addDfuFault(SimulatedProbe::DfuFault::unknownOpcode, 0x01, 2);
       },
       "Unhandled packet: [96, 127, 1]"},
      {"a maximum object size of 0",
       [this, good] {
         // With a maximum of 0 no part could ever carry data, so the client reports the Select
         // answer itself as unhandled.
         good();
         boot->setDfuMaxObjectSize(1, 0);
       },
       "Unhandled packet: [96, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"},
      {"an image that does not match its init packet",
       zipWith({{"a.dat", packages::makeInitPacket(kRevision, packages::makeImage(QStringLiteral("0051"), 5000))},
                {"a.bin", image}}),
       "Unhandled packet: [96, 4, 5]"},
      {"the link drops in the middle of an object",
       [this, good] {
         // The init packet takes 8 packets of the 20, so the link drops within the first image
         // part, which needs 205.
         good();
         boot->dropLinkAfterDfuPackets(20);
       },
       "BleConnectionError: Device DF:00:00:00:00:01 is not connected (0x0008)"},
      {"the adapter goes off",
       [this, good] {
         // At 10 ms between packets the 5000-byte image takes more than 2 s, so the adapter goes
         // off in the middle of the update.
         good();
         vx::clock().schedule(300ms, nullptr, [this] { central.setAdapter(probe::BleAdapterState::off); });
       },
       "BleConnectionError: Device DF:00:00:00:00:01 is not connected (0x0008)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the other target chosen by the case without a control point.
    target = kBoot;
    c.setup();
    const auto result = update(target);
    ASSERT_TRUE(result.done);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(messageOf(result.error), QString::fromLatin1(c.message));
    // Checked even for the mismatched image, whose data did reach the bootloader: an image that
    // fails its check does not count as received.
    EXPECT_TRUE(boot->receivedImage().isEmpty());
    // Start the next case from a fresh bootloader.
    central.setAdapter(probe::BleAdapterState::on);
    // Takes back the limit and the missing characteristic that single cases set. The scripted
    // faults need no undoing, as the two attempts use them up.
    boot->setDfuMaxObjectSize(1, SimulatedProbe::kDefaultInitPacketMaxSize);
    boot->setDfuPacketCharacteristic(true);
    // A case may have lost the link or left the bootloader in the middle of an object, so both are
    // set up again.
    boot->enterBootloader();
    connectBootloader(kBoot);
  }
}

TEST_F(NrfBleDfu, AStreamEndingBeforeTheLastExecuteIsAFailureOfBothAttempts) {
  extract(package(5000));
  // The first Execute, the one for the init packet, gets no answer. The client keeps waiting until
  // the link is dropped on the virtual clock after 2 s.
  boot->addDfuFault(SimulatedProbe::DfuFault::silence, 0x04, 1);
  vx::clock().schedule(2s, nullptr, [this] { boot->dropLink(); });
  const auto result = update(kBoot);
  ASSERT_TRUE(result.done);
  ASSERT_TRUE(result.error);
  // The first attempt ended with the stream, the second could not write: never a success.
  EXPECT_EQ(requests().count(hex("0601")), 1);
  EXPECT_FALSE(boot->isConnected());
}

TEST_F(NrfBleDfu, OneFailedSelectIsRetriedAfterOneSecond) {
  extract(package(5000));
  // A count of 1 spoils the first attempt and leaves the second alone.
  boot->addDfuFault(SimulatedProbe::DfuFault::failedResult, 0x06, 1);
  const auto result = update(kBoot);
  ASSERT_TRUE(result.done);
  ASSERT_FALSE(result.error) << messageOf(result.error).toStdString();
  const auto writes = boot->writes();
  ASSERT_GE(writes.size(), 2);
  // The second attempt begins again with the init packet's Select, so the first two writes are
  // equal and at least one second of virtual time apart.
  EXPECT_EQ(writes[0].bytes, hex("0601"));
  EXPECT_EQ(writes[1].bytes, hex("0601"));
  EXPECT_GE(writes[1].at - writes[0].at, 1s);
  EXPECT_EQ(boot->receivedImage().size(), 5000);
}

TEST_F(NrfBleDfu, ADuplicateChecksumResponseExecutesThePartOnce) {
  extract(package(5000));
  // Three duplicates, one for each object: the init packet, a part of 4096 bytes and one of 904.
  // If each answer led to an Execute, there would be six of them below.
  boot->addDfuFault(SimulatedProbe::DfuFault::duplicateResponse, 0x03, 3);
  const auto result = update(kBoot);
  ASSERT_TRUE(result.done);
  ASSERT_FALSE(result.error) << messageOf(result.error).toStdString();
  EXPECT_EQ(requests().count(hex("04")), 3);  // the init packet and two image parts
  EXPECT_EQ(boot->receivedImage().size(), 5000);
}

TEST_F(NrfBleDfu, UnpackingEmptiesTheFolderAndKeepsEveryEntryInsideIt) {
  const QByteArray image = packages::makeImage(kRevision, 100);
  const QByteArray init = packages::makeInitPacket(kRevision, image);
  // Unpacked first so that there are old files for the second package to clear away.
  extract(packages::zipOf({{"old.dat", init}, {"old.bin", image}}));
  const QString folder = *dfu.fileState().outputPath();
  EXPECT_EQ(folder, QDir(services->pathProvider()->temporaryPath()).filePath(QStringLiteral("firmware_files")));
  EXPECT_EQ(dfu.fileState().datPath(), QDir(folder).filePath(QStringLiteral("old.dat")));

  // An earlier package leaves nothing behind; entries that would land outside are not written.
  const QString outside = QDir(services->pathProvider()->temporaryPath()).filePath(QStringLiteral("escaped.bin"));
  // The entries that would land outside are skipped without an error, and the two good ones are
  // still unpacked.
  extract(packages::zipOf({{"new.dat", init},
                           {"new.bin", image},
                           {"../escaped.bin", image},
                           {"/tmp/absolute.bin", image},
                           {"link.bin", QByteArray("/etc/passwd"), true}}));
  EXPECT_EQ(dfu.fileState().datPath(), QDir(folder).filePath(QStringLiteral("new.dat")));
  EXPECT_EQ(dfu.fileState().binPath(), QDir(folder).filePath(QStringLiteral("new.bin")));
  // Lists the folder completely, so it also shows that the old files are gone and that link.bin
  // was not written. The order is by name, which puts new.bin first.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{"new.bin", "new.dat"}));
  EXPECT_FALSE(QFile::exists(outside));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/absolute.bin")));
  EXPECT_EQ(dfu.fileState().path(), std::nullopt);

  // Not a zip archive at all.
  const auto bad = vx::test::settleTask(dfu.extractZip(QByteArray("not a zip")));
  // The failure comes as an error of the task, and only the beginning of its message is compared.
  ASSERT_TRUE(bad.error);
  EXPECT_TRUE(messageOf(bad.error).startsWith(QStringLiteral("The firmware package is not a zip archive")));
}

}  // namespace
}  // namespace vx::dfu_tests
