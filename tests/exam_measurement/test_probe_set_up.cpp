// The probe set-up for an exam: the volume and pressure window sent to the probe, the stamp of
// the clinic's record, and the exam screen going on to read mode through the firmware offer and a
// failed stamp.

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "probe_driver/probe_gatt.h"
#include "providers/new_exam_provider.h"
#include "exam_flow/probe_set_up.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using providers::ExamMode;
using providers::newExamProvider;

namespace {

const QString kProbe = QStringLiteral("AA:00:00:00:00:05");
const QString kSerial = QStringLiteral("T7000555");

class ProbeSetUp : public FlowTest {
protected:
  // The last two commands the probe received: the volume and the measurement parameters.
  QStringList lastCommands(probe::SimulatedProbe& p) {
    QStringList out;
    for (const QByteArray& bytes : p.writtenBytes(probe::gatt::commandCharacteristic))
      out << QString::fromLatin1(bytes.toHex(' ').toUpper());
    // The probe keeps its writes from one case to the next, so only the end of the list belongs to
    // the latest set-up.
    return out.mid(out.size() - 2);
  }
};

}  // namespace

TEST_F(ProbeSetUp, TheVolumeAndTheWindowOfTheExamsModeAreSent) {
  seedPreferences();
  loadLists();
  probe::SimulatedProbe* p = addProbe(kProbe, kSerial);
  connectDriverTo(kProbe);
  struct Case {
    ExamMode mode;
    std::optional<std::string> volume;
    const char* setting;
    std::optional<std::string> level;
    QStringList commands;
  };
  // The volume loses its fraction without rounding, so "7.9" sends 07, and a missing or unreadable
  // one sends 05. The last two bytes of the second command follow the level: B4 F0 for high, 0A 96
  // for low, 50 C8 when none is set and 00 FF for a level that is not known.
  const Case cases[] = {
      {ExamMode::source, "7.9", "source_measurement_target_pressure", "high", {"4E 07", "4D 0F 01 00 FF B4 F0"}},
      {ExamMode::source, "7.0", "source_measurement_target_pressure", "low", {"4E 07", "4D 0F 01 00 FF 0A 96"}},
      {ExamMode::jingWell,
       std::nullopt,
       "jing_well_measurement_target_pressure",
       std::nullopt,
       {"4E 05", "4D 0F 01 00 FF 50 C8"}},
      {ExamMode::source, "abc", "source_measurement_target_pressure", "extreme", {"4E 05", "4D 0F 01 00 FF 00 FF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume.value_or("no volume") + ", " + c.level.value_or("no level"));
    setPreference("probe_volume", c.volume);
    setPreference(c.setting, c.level);
    // The mode decides which pressure setting is read, so it is chosen before the set-up runs.
    container->notifier(newExamProvider).selectMode(c.mode);
    // The stamp is asked for by the last argument, so the empty serial alone holds it back. It
    // also leaves the double blank in the log line checked below.
    runVirtual(exam::configureConnectedProbeForExam(manager(), *container, QString(), true));
    EXPECT_EQ(lastCommands(*p), c.commands);
  }
  EXPECT_TRUE(sent("PATCH").empty());  // no serial number: no stamp
  EXPECT_TRUE(log->has(QStringLiteral("INFO: configureConnectedProbeForExam: Probe  configured for exam")));
}

TEST_F(ProbeSetUp, TheClinicsRecordIsStampedAndAFailedStampIsLoggedOnly) {
  seedPreferences();
  const std::string record = clinicProbe(kSerial, QStringLiteral("Front desk"));
  loadLists();
  addProbe(kProbe, kSerial);
  connectDriverTo(kProbe);
  const std::string path = "/api/v1/probes/" + record;
  // The set-up must end without an error even when the stamp fails. An ASSERT in here leaves only
  // the lambda, and the test goes on after it.
  const auto stamp = [&](bool updateLastUsed) {
    auto task = exam::configureConnectedProbeForExam(manager(), *container, kSerial, updateLastUsed);
    auto state = startTask(std::move(task));
    ASSERT_TRUE(advanceUntil([&] { return state->done; }, 10s, 50ms));
    EXPECT_FALSE(state->error);
  };
  stamp(false);  // a first-time probe's set-up
  EXPECT_TRUE(sent("PATCH").empty());
  stamp(true);
  ASSERT_EQ(sent("PATCH", path).size(), 1u);
  EXPECT_TRUE(attribute(sent("PATCH", path)[0].jsonBody(), "last_used_at").is_string());

  // One failing reply is scripted, for the next stamp only.
  standin->scriptFaults("PATCH", path, {standin::FaultStep::reply(500, R"({"message":"Server Error"})")});
  stamp(true);
  // The requests add up over the test: one that succeeded and one that failed. A retry would make
  // three.
  EXPECT_EQ(sent("PATCH", path).size(), 2u);
  EXPECT_EQ(log->lines
                .filter(QStringLiteral("ERROR: configureConnectedProbeForExam: the last use of probe T7000555 "
                                       "was not stored"))
                .size(),
            1);
  EXPECT_TRUE(log->has(QStringLiteral("INFO: configureConnectedProbeForExam: Probe T7000555 configured for exam")));
}

TEST_F(ProbeSetUp, ANewExamOffersTheFirmwareOnceThenMeasures) {
  seedPreferences();
  const std::string record = clinicProbe(QStringLiteral("SIM00001"), QStringLiteral("Front desk"));
  // Without readings of its own the probe completes no point, and the exam stays where the set-up
  // leaves it.
  automaticProbe().setAutoReadings(false);
  openPatient();
  loadLists();
  // Even when the stamp of the last use fails, the exam goes on to read mode.
  standin->scriptFaults("PATCH", "/api/v1/probes/" + record,
                        {standin::FaultStep::reply(500, R"({"message":"Server Error"})"),
                         standin::FaultStep::reply(500, R"({"message":"Server Error"})")});
  openExam();
  ASSERT_TRUE(advanceUntil([&] { return firmwareHost.openCount() == 1; }, 30s));
  EXPECT_EQ(firmwareHost.alerts[0].request.title, QStringLiteral("Firmware Update Available"));
  // While the offer is open the set-up waits: the picker is still shown and read mode is off until
  // the user answers.
  EXPECT_EQ(flow->body(), exam::NewExamFlow::Body::picker);
  EXPECT_FALSE(automaticProbe().readModeOn());
  firmwareHost.press(QStringLiteral("Update Probe Later"));
  ASSERT_TRUE(advanceUntil([&] { return measuring() && automaticProbe().readModeOn(); }, 10s));
  // Once answered the offer is no longer due, which is what the second set-up below relies on.
  EXPECT_FALSE(flow->firmwareOfferDue());
  EXPECT_FALSE(sent("PATCH", "/api/v1/probes/" + record).empty());
  EXPECT_FALSE(log->lines.filter(QStringLiteral("was not stored: ")).isEmpty());

  // Set up again after the link came back: no second offer.
  automaticProbe().dropLink();
  // Read mode coming back on shows that the set-up ran again, not merely that the link returned.
  ASSERT_TRUE(advanceUntil([&] { return automaticProbe().isConnected() && automaticProbe().readModeOn(); }, 20s));
  advance(2s);
  // The list also keeps alerts that were closed, so a size of one means that no other was ever
  // opened, even during the extra 2 s.
  EXPECT_EQ(firmwareHost.alerts.size(), 1u);
  EXPECT_TRUE(measuring());
}
