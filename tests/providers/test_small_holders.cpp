// The one-value holders: their first state, that a write is what later readers get, and whether
// they keep it for the run or start again after a release.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "providers/body_reference_current_chart_provider.h"
#include "providers/graphing_current_type_provider.h"
#include "providers/playing_probe_tone_pref_provider.h"
#include "providers/preferred_date_formatter_provider.h"
#include "providers/probe_finished_provisioning_provider.h"
#include "providers/probe_prev_serial_number_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"
#include "support/run_task.h"

using namespace vx;
using vx::providers::bodyReferenceCurrentChartProvider;
using vx::providers::graphingCurrentTypeProvider;
using vx::providers::playingProbeTonePrefProvider;
using vx::providers::preferredDateFormatterProvider;
using vx::providers::probeFinishedProvisioningProvider;
using vx::providers::probePrevSerialNumberProvider;
using vx::providers::sorvaneT7ProbeConnectedProvider;

namespace {

// Runs one shared check over seven providers that each hold a single value. expectHolder watches a
// provider, writes to it, drops the watcher and then looks at whether the value survived, which is
// what separates a kept provider from a released one. Each test supplies the first value, a
// different written value and the expected lifetime. The write goes through an overload, because
// one notifier's set returns a task that has to be run.
class HolderTest : public ::testing::Test {
protected:
  // Starts at `initial`, holds `written` while watched, and after its last watcher left holds
  // `written` still (kept) or builds `initial` again (released).
  template <class P>
  void expectHolder(const P& provider, const typename P::Value& initial, const typename P::Value& written,
                    state::Lifetime lifetime) {
    // Has to be in place before the write: with no watcher a released provider could be dropped
    // before the value is read back.
    auto screen = container.listen(provider, nullptr, [] {});
    EXPECT_EQ(container.read(provider), initial);
    write(container.notifier(provider), written);
    EXPECT_EQ(container.read(provider), written);
    screen->cancel();
    // A released provider goes away at the end of the turn and not inside cancel(), so pending
    // events must run before its existence is checked.
    QCoreApplication::processEvents();  // the end of the turn
    // Ask for existence before reading, since a read builds a released provider again and would
    // hide that it was gone.
    EXPECT_EQ(container.exists(provider), lifetime == state::Lifetime::kept);
    EXPECT_EQ(container.read(provider), lifetime == state::Lifetime::kept ? written : initial);
  }
  template <class N, class T>
  static void write(N& notifier, const T& value) {
    notifier.set(value);
  }
  // Preferred over the template for this notifier. Its set returns a task, and the value may be
  // relied on only once that task has run.
  static void write(providers::SorvaneT7ProbeConnected& notifier, const probe::SorvaneT7DevicePtr& device) {
    vx::test::runTask(notifier.set(device));
  }

  // Belongs to the fixture, so each test gets a new one and a kept value cannot leak into the next
  // test.
  state::ProviderContainer container;
};

// The empty subclasses give each provider a suite name of its own in the test output.
class PreferredDateFormatter : public HolderTest {};
class GraphingCurrentType : public HolderTest {};
class BodyReferenceCurrentChart : public HolderTest {};
class ProbeFinishedProvisioning : public HolderTest {};
class ProbePrevSerialNumber : public HolderTest {};
class PlayingProbeTonePref : public HolderTest {};
class SorvaneT7ProbeConnected : public HolderTest {};

}  // namespace

TEST_F(PreferredDateFormatter, YearMonthDayUntilTheTenantSettingIsTakenThenKeptForTheRun) {
  expectHolder(preferredDateFormatterProvider, QStringLiteral("YYYY-MM-DD"), QStringLiteral("dd-MM-yyyy"),
               state::Lifetime::kept);
  // Same container as above, so the formatter still holds "dd-MM-yyyy" here, and the next value
  // read must come from setFromPreference.
  auto& formatter = container.notifier(preferredDateFormatterProvider);
  formatter.setFromPreference(QStringLiteral("MM-dd-yyyy"));
  EXPECT_EQ(container.read(preferredDateFormatterProvider), "MM-dd-yyyy");
  // Falls back to "yyyy-MM-dd", which is neither the pattern set just before nor the first state
  // "YYYY-MM-DD"; the two differ in letter case.
  formatter.setFromPreference(std::nullopt);  // the setting has no value
  EXPECT_EQ(container.read(preferredDateFormatterProvider), "yyyy-MM-dd");
}

TEST_F(GraphingCurrentType, BaselineAgainAfterARelease) {
  expectHolder(graphingCurrentTypeProvider, QStringLiteral("Baseline"), QStringLiteral("Horary"),
               state::Lifetime::released);
}

TEST_F(BodyReferenceCurrentChart, GroupPointsAgainAfterARelease) {
  expectHolder(bodyReferenceCurrentChartProvider, QStringLiteral("Group Points"), QStringLiteral("Back Shu"),
               state::Lifetime::released);
}

TEST_F(ProbeFinishedProvisioning, FalseAgainWhenTheExamScreenLetGo) {
  expectHolder(probeFinishedProvisioningProvider, false, true, state::Lifetime::released);
}

TEST_F(ProbePrevSerialNumber, NoneAgainAfterARelease) {
  expectHolder(probePrevSerialNumberProvider, std::optional<QString>(), std::optional<QString>("T7000123"),
               state::Lifetime::released);
}

// Held for the run: a test tone that outlives the section that started it still reads as playing.
TEST_F(PlayingProbeTonePref, KeepsItsValueForTheRun) {
  expectHolder(playingProbeTonePrefProvider, false, true, state::Lifetime::kept);
}

TEST_F(SorvaneT7ProbeConnected, KeepsItsDeviceForTheRunUntilAWriterSetsNone) {
  // Shared pointers compare by address, so reading the holder must give back this very object, not
  // an equal device.
  auto device = std::make_shared<probe::SorvaneT7Device>(probe::BleDevice{"AA:00:00:00:00:01"}, -50, nullptr);
  expectHolder(sorvaneT7ProbeConnectedProvider, probe::SorvaneT7DevicePtr(), device, state::Lifetime::kept);
}
