/*
 * Checks how a serial number is taken from the name a scanned, simulated probe advertises and how
 * that serial then picks a record from a list.
 */
#include "probe_driver/probe_resolver.h"
#include "probe_fixture.h"

namespace vx::probe::test {
namespace {

class ProbeResolverTest : public ProbeDriverTest {
protected:
  // A device whose probe advertises `name`, as the central has seen it.
  SorvaneT7Device seen(const QString& name) {
    // The counter gives each call a fresh id, CC:00:00:00:00:01 first, so that one test can scan
    // several probes with different names.
    const QString id = QStringLiteral("CC:00:00:00:00:%1").arg(++count_, 2, 10, QLatin1Char('0'));
    SimulatedProbe::Setup setup;
    setup.remoteId = id;
    setup.advertisedName = name;
    central.addProbe(setup);
    run(central.startScan(BleScanOptions{}));
    clock.advance(10ms);
    return SorvaneT7Device(BleDevice{id}, -50, &central);
  }
  // No serial (nullopt) and an empty one are different records to the resolver, so callers must
  // choose between them.
  static Probe record(const char* id, std::optional<QString> serial) {
    Probe p;
    p.id = QString::fromLatin1(id);
    p.serialNumber = std::move(serial);
    return p;
  }
  int count_ = 0;
};

// A name without a bar is the serial as a whole, and one ending in a bar yields an empty serial.
TEST_F(ProbeResolverTest, TheSerialIsWhatFollowsTheLastBar) {
  const struct {
    const char* name;
    const char* serial;
  } cases[] = {
      {"Probe one|ABC123", "ABC123"}, {"A|B|C", "C"}, {"T7000123", "T7000123"}, {"Probe|", ""}, {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProbeResolver::resolveProbeSerialNumber(seen(QString::fromLatin1(c.name))),
              QString::fromLatin1(c.serial));
  }
}

// Matching is case-sensitive, so record 1 with "abc123" is passed over; records 3 and 4 both fit
// and list order decides.
TEST_F(ProbeResolverTest, TheFirstRecordWithExactlyThatSerialWins) {
  const QList<Probe> probes{record("1", QStringLiteral("abc123")), record("2", std::nullopt),
                            record("3", QStringLiteral("ABC123")), record("4", QStringLiteral("ABC123")),
                            record("5", QString())};
  EXPECT_EQ(ProbeResolver::resolveProbe(probes, seen(QStringLiteral("Probe one|ABC123")))->id, QStringLiteral("3"));
  // An empty serial matches only a record whose serial number is empty (not one without any).
  EXPECT_EQ(ProbeResolver::resolveProbe(probes, seen(QStringLiteral("Probe|")))->id, QStringLiteral("5"));
  EXPECT_FALSE(ProbeResolver::resolveProbe(probes, seen(QStringLiteral("Probe|abc12"))));
  EXPECT_FALSE(ProbeResolver::resolveProbe({}, seen(QStringLiteral("Probe|ABC123"))));
}

}  // namespace
}  // namespace vx::probe::test
