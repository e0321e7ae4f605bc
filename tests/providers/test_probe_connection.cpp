// The probe's one connection road on the simulated probe and virtual time: what a connect came
// to, in the picker's words, and the time limit that gives up a connect not completed in time
// (and only such a one).

#include <gtest/gtest.h>

#include <functional>

#include "probe_driver/simulated_probe.h"
#include "probe_provider_test.h"
#include "providers/probe_connection.h"
#include "support/log_capture.h"

using namespace std::chrono_literals;
using namespace vx;
using namespace vx::test;
using Outcome = providers::ProbeConnectResult::Outcome;

namespace {

class ProbeConnection : public ProbeProviderTest {};

TEST_F(ProbeConnection, AConnectIsAnsweredInThePickersWordsAndGivenUpAtTheLimit) {
  const QString gaveUp = QStringLiteral("The probe did not respond after 10 seconds. Please try again");
  const struct {
    const char* name;
    std::function<void(probe::SimulatedProbe&)> behave;
    Outcome outcome;
    QString failure;
    std::chrono::milliseconds atLeast, atMost;  // from the start of the connect
  } cases[] = {
      {"accepted", [](probe::SimulatedProbe&) {}, Outcome::connected, {}, 0ms, 1s},
      {"slow but in time", [](probe::SimulatedProbe& p) { p.setDiscoveryDelay(8s); }, Outcome::connected, {}, 8s, 9s},
      {"refused",
       [](probe::SimulatedProbe& p) { p.setConnectBehaviour(probe::SimulatedProbe::ConnectBehaviour::refuse); },
       Outcome::refused, QStringLiteral("The probe is not responding. Please try again"), 0ms, 1s},
      // The driver would answer only after its own discovery limit, 20 s in.
      {"too slow", [](probe::SimulatedProbe& p) { p.setDiscoveryDelay(15s); }, Outcome::timedOut, gaveUp, 10s, 10s},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("EE:00:00:00:00:0") + QString::number(++n);
    probe::SimulatedProbe* probe = addProbe(id, QStringLiteral("T7CONN0") + QString::number(n));
    c.behave(*probe);
    EXPECT_TRUE(runVirtual(manager()->startScan()));
    clock.advance(10ms);
    ASSERT_TRUE(manager()->devices().contains(id));
    LogCapture log;
    const auto started = clock.elapsed();
    const providers::ProbeConnectResult result = runVirtual(providers::connectProbe(manager(), id));
    const auto took = clock.elapsed() - started;
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.connected(), c.outcome == Outcome::connected);
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_GE(took, c.atLeast);
    EXPECT_LE(took, c.atMost + 5ms);
    // A connect given up is logged as the picker logs it; the driver already tells of a refusal.
    const QString line = QStringLiteral("ERROR: Failed to connect to probe ") + id + QStringLiteral(": ") + gaveUp;
    EXPECT_EQ(log.count(line), c.outcome == Outcome::timedOut ? 1 : 0) << log.lines.join('\n').toStdString();
    // The next probe starts from no connection; a connect given up runs out first.
    clock.advance(30s);
    runVirtual(manager()->disconnectDevice());
  }
}

}  // namespace
