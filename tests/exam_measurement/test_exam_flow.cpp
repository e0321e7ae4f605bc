// Whole exams on the exam screen's logic: the automatic probe measuring every point in order, the
// save with its analysis, the retest of split channels, a re-opened exam, failures of the save and
// of the probe's link, and an exam without a patient.

#include <gtest/gtest.h>

#include "core/graph/graph_data_builder.h"
#include "flow_fixture.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/graphing_opened_on_provider.h"
#include "providers/new_exam_provider.h"
#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "exam_flow/exam_navigation.h"
#include "exam_flow/measurement_form_model.h"
#include "exam_flow/new_exam_points_order.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using exam::NewExamFlow;
using exam::NewExamPointsOrder;
using providers::ExamMode;
using providers::newExamProvider;

namespace {

// The first letter is the side and the other two are the channel, so "rpc" is the right PC
// reading. These are the attribute names in the posted exam, which is why the tests can loop over
// them, and reading + 1 gives the bare channel.
const char* const kReadings[] = {"llu", "rlu", "lpc", "rpc", "lht", "rht", "lsi", "rsi", "lte", "rte", "lli", "rli",
                                 "lsp", "rsp", "llr", "rlr", "lki", "rki", "lbl", "rbl", "lgb", "rgb", "lst", "rst"};

class ExamFlow : public FlowTest {
protected:
  // The exam as the stand-in stored it.
  Exam stored(const std::string& id) { return run(Exam().fetchById(QString::fromStdString(id))); }
  // The voice prompts of points ("L|LU|9"), in the order played.
  QStringList pointPrompts() const {
    QStringList out;
    // A point has two bars, as in "L|LU|9", which leaves out prompts such as EXAM_COMPLETE. The
    // loop takes a copy because remove() edits the string in place; "L|LU|9 (beginning)" comes out
    // as "L|LU|9" and can be compared with a point list.
    for (QString p : prompts.played)
      if (p.count(QLatin1Char('|')) == 2) out << p.remove(QStringLiteral(" (beginning)"));
    return out;
  }
};

}  // namespace

TEST_F(ExamFlow, TheAutomaticProbeMeasuresAWholeSourceExamInOrderAndItIsSavedOnce) {
  struct Case {
    const char* order;
    const char* seconds;
    const char* scale;
  };
  // Each order, countdown and scale once: the built-in 3 s countdown and untimed ("0").
  const Case cases[] = {{"pairs", "3", "100"}, {"anatomical", "0", "200"}};
  // A retest would add points or stop at a question, and the counts of 24 points and one post
  // below would no longer hold.
  seedPreferences({{"source_retest_splits", "never"}});
  clinicProbe(QStringLiteral("SIM00001"), QStringLiteral("Front desk"));
  openPatient();
  loadLists();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + ", " + c.seconds + " s, scale " + c.scale);
    setPreference("source_measurement_order", c.order);
    setPreference("source_measurement_method_timed_seconds", c.seconds);
    setPreference("measurement_scale", c.scale);
    prompts.played.clear();
    prompts.at.clear();
    navigator.moves.clear();
    const std::size_t postsBefore = examPosts().size();
    const int pointChimes = chimes(automaticProbe(), 5);
    const int examChimes = chimes(automaticProbe(), 6);

    openExam();
    milliseconds posted{0};
    std::size_t requests = standin->requestCount();
    ASSERT_TRUE(runUntil(
        [&] {
          // The condition runs again at step after step, so the posts are searched only when a new
          // request has come in. The time is taken once, at the first step that sees the new post;
          // zero means that none has been seen yet.
          if (posted.count() == 0 && standin->requestCount() != requests) {
            requests = standin->requestCount();
            if (examPosts().size() > postsBefore) posted = clock.elapsed();
          }
          return navigated("go graphing");
        },
        600s));

    EXPECT_EQ(pointPrompts(), NewExamPointsOrder::pointList(ExamMode::source, c.order));
    EXPECT_TRUE(prompts.played.first().endsWith(QStringLiteral(" (beginning)")));
    EXPECT_EQ(chimes(automaticProbe(), 5) - pointChimes, 24);
    EXPECT_EQ(chimes(automaticProbe(), 6) - examChimes, 1);
    EXPECT_EQ(prompts.played.last(), QStringLiteral("EXAM_COMPLETE"));
    // Both times are noticed at a step of the clock and not at the exact moment, so the measured
    // gap can differ somewhat from 1500 ms. The two bounds allow for that.
    EXPECT_GE(clock.elapsed() - posted, 1400ms);  // the graphing screen 1500 ms after the save
    EXPECT_LE(clock.elapsed() - posted, 1800ms);

    const auto posts = examPosts();
    ASSERT_EQ(posts.size(), postsBefore + 1);
    const Json& body = posts.back();
    // On the 100 scale the form shows half of what is stored: a field showing 34 has to be posted
    // as 68. On the 200 scale 34 is posted as 34.
    const bool halved = std::string(c.scale) == "100";
    for (const char* reading : kReadings) {
      SCOPED_TRACE(reading);
      const QString key = container->notifier(newExamProvider)
                              .getInputfieldName(exam::shortKeyIsLeft(reading), exam::shortKeyChannel(reading));
      // A missing or empty field becomes 0 here, so it fails the check on the next line and does
      // not end the test run by reading an empty optional.
      const int shown = form()->fieldValue(key).value_or(QString()).toInt();
      EXPECT_GT(shown, 0);
      EXPECT_EQ(attribute(body, reading), halved ? shown * 2 : shown);
    }
    EXPECT_EQ(attribute(body, "method"), "source");
    EXPECT_EQ(attribute(body, "screening_mode"), false);
    EXPECT_EQ(attribute(body, "probe_serial_number"), "SIM00001");
    EXPECT_EQ(attribute(body, "probe_firmware_version"), "2.3.0");

    const auto examId = container->read(providers::currentExamIdProvider);
    ASSERT_TRUE(examId);
    const Exam saved = stored(examId->toStdString());
    const auto preferences = *container->read(providers::databasePreferencesProvider).valueOrNull();
    // The analysis is worked out again from the exam as stored, with the same patient and
    // preferences, and serves as the expected value for the score and mean that were saved with
    // it.
    const GraphDataBuilder analysis(false, std::make_shared<const Exam>(saved),
                                    container->read(providers::currentPatientProvider), *preferences,
                                    GraphDataFlags{.includeOrb = true});
    // An assertion and not an expectation, because the lines after it dereference orbData.
    ASSERT_TRUE(analysis.orbData);
    EXPECT_EQ(saved.orbScore, analysis.orbData->score);
    EXPECT_EQ(saved.mean, analysis.orbData->mean);
    EXPECT_EQ(container->read(providers::currentSectionProvider), section::graphing);
  }
  // The firmware "2.3.0" of the automatic probe was offered once, in the first exam.
  EXPECT_EQ(firmwareHost.alerts.size(), 1u);
}

TEST_F(ExamFlow, AScreeningExamSavesZerosForTheFootPoints) {
  seedPreferences({{"source_retest_splits", "never"}, {"source_measurement_order", "pairs"}});
  clinicProbe(QStringLiteral("SIM00001"), QStringLiteral("Front desk"));
  openPatient();
  loadLists();
  openExam();
  ASSERT_TRUE(runUntil([&] { return measuring() && form()->focusedKey(); }, 30s));
  // The mode is switched after the exam has begun as a full source exam. Screening is a flag
  // beside the method: the post carries method "source" together with screening_mode true.
  flow->pressModeButton(ExamMode::screening);
  ASSERT_TRUE(runUntil([&] { return navigated("go graphing"); }, 300s));

  // The first twelve entries of the "pairs" list are the hand points, six channels from LU to LI
  // with two sides each. The foot points start at the thirteenth entry, "L|SP|3".
  const QStringList hands = NewExamPointsOrder::pointList(ExamMode::source, "pairs").mid(0, 12);
  // Points may already have been announced before the mode was switched, so the comparison takes
  // the last twelve prompts and leaves earlier ones aside.
  EXPECT_EQ(pointPrompts().mid(pointPrompts().size() - 12), hands);
  const auto posts = examPosts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(attribute(posts[0], "screening_mode"), true);
  EXPECT_EQ(attribute(posts[0], "method"), "source");
  for (const char* reading : kReadings) {
    SCOPED_TRACE(reading);
    const bool hand = QStringList{"lu", "pc", "ht", "si", "te", "li"}.contains(QString::fromLatin1(reading + 1));
    if (hand) EXPECT_GT(attribute(posts[0], reading).get<int>(), 0);
    else EXPECT_EQ(attribute(posts[0], reading), 0);
  }
}

TEST_F(ExamFlow, SplitsAreRetestedOnTheirLowSidesOrSavedAsMeasured) {
  seedPreferences({{"source_measurement_order", "pairs"}, {"measurement_scale", "200"}});
  // A probe touched by the test lets the reading be chosen by field, which the splits need.
  probe::SimulatedProbe* probe = handProbe();
  openPatient();
  loadLists();
  // LU measures low on the left, KI low on the right; the retest reads their low sides anew.
  const auto reading = [&](const QString& key) {
    const bool retest = container->read(newExamProvider)->retestingSplits;
    if (key.contains(QStringLiteral("_LU_"))) return key.endsWith(QStringLiteral("left")) ? (retest ? 70 : 40) : 120;
    if (key.contains(QStringLiteral("_KI_"))) return key.endsWith(QStringLiteral("right")) ? (retest ? 75 : 40) : 120;
    return 80;
  };
  struct Case {
    const char* setting;
    const char* answer;  // the button pressed on the question, none for "always"
    int lu;
    int ki;
  };
  // A retest replaces the low sides, 40 becoming 70 for LU and 75 for KI. Ignoring the splits
  // keeps both at 40. With "always" there is no question to answer, hence the null answer.
  for (const Case& c : {Case{"ask", "Measure Splits Again", 70, 75}, Case{"always", nullptr, 70, 75},
                        Case{"ask", "Ignore Splits", 40, 40}}) {
    SCOPED_TRACE(std::string(c.setting) + " " + (c.answer ? c.answer : ""));
    setPreference("source_retest_splits", c.setting);
    // The wait below ends as soon as there is an alert or a REMEASURE_SPLITS prompt. One left over
    // from the case before would end it before anything was measured.
    alerts.alerts.clear();
    prompts.played.clear();
    prompts.at.clear();
    navigator.moves.clear();
    const std::size_t postsBefore = examPosts().size();
    openExam();
    // The first pass ends in one of two ways: with a question under "ask", or with the spoken
    // prompt under "always". Either way the splits have been found and the exam is still unsaved.
    ASSERT_TRUE(measureUntil(
        *probe, reading,
        [&] { return !alerts.alerts.empty() || prompts.played.contains(QStringLiteral("REMEASURE_SPLITS")); }, 300s));
    EXPECT_EQ(examPosts().size(), postsBefore);  // nothing stored yet
    if (c.answer) {
      ASSERT_EQ(alerts.alerts.size(), 1u);
      const auto& question = alerts.alerts[0].request;
      EXPECT_EQ(question.title, QStringLiteral("Retest Splits"));
      EXPECT_EQ(question.message,
                QStringLiteral("There are some splits indicated on this graph in the following meridians: **LU, KI**."
                               "\n\nIn order to avoid any inaccuracies in the measurements, would you like to re-check "
                               "the low sides of these splits?\n\n*The option to re-check splits can be disabled in "
                               "Preferences.*"));
      alerts.press(QString::fromLatin1(c.answer));
    } else {
      EXPECT_TRUE(alerts.alerts.empty());
    }
    // Marks where the first pass ends, so that the points announced after it can be looked at
    // alone.
    const QStringList before = pointPrompts();
    milliseconds measuredAgain{0};
    ASSERT_TRUE(measureUntil(
        *probe,
        [&](const QString& key) {
          // measureUntil asks for a value right before it touches the probe, so the first call
          // gives the time at which the first field of the retest was ready. When splits are
          // ignored no touch is needed and the time stays zero.
          if (measuredAgain.count() == 0) measuredAgain = clock.elapsed();
          return reading(key);
        },
        [&] { return navigated("go graphing"); }, 120s));
    const auto posts = examPosts();
    ASSERT_EQ(posts.size(), postsBefore + 1);
    // The high sides stay at 120 in all three cases; just the low side of a split can change.
    EXPECT_EQ(attribute(posts.back(), "llu"), c.lu);
    EXPECT_EQ(attribute(posts.back(), "rlu"), 120);
    EXPECT_EQ(attribute(posts.back(), "lki"), 120);
    EXPECT_EQ(attribute(posts.back(), "rki"), c.ki);
    if (c.lu == 70) {  // retested
      // Two points are announced again, the low side of each split, in measuring order: left LU,
      // then right KI.
      EXPECT_EQ(pointPrompts().mid(before.size()), (QStringList{"L|LU|9", "R|KI|3"}));
      // The spoken request gets at least 2.5 s before the first point of the retest is touched.
      EXPECT_GE(measuredAgain - prompts.playedAt(QStringLiteral("REMEASURE_SPLITS")), 2500ms);
    }
  }
}

TEST_F(ExamFlow, AReopenedExamKeepsItsModeAndProbeAndWhatWasNotTouched) {
  seedPreferences(
      {{"source_measurement_order", "pairs"}, {"measurement_scale", "100"}, {"source_retest_splits", "always"}});
  clinicProbe(QStringLiteral("SIM00001"), QStringLiteral("Front desk"));
  // Without readings from the probe, the value typed below is the one change made to the form.
  automaticProbe().setAutoReadings(false);
  openPatient();
  loadLists();
  Json readings = {{"method", "source"},
                   {"screening_mode", false},
                   {"patient_uuid", patientId},
                   {"probe_serial_number", "OLD1"},
                   {"probe_firmware_version", "0051"}};
  for (const char* r : kReadings) readings[r] = 80;
  // An odd value on purpose: on the 100 scale 137 is shown as 68, and doubling that would give
  // 136. Finding 137 again after the save proves that an untouched field is not written back from
  // its rounded display.
  readings["llu"] = 137;
  readings["rlu"] = 180;  // a split in LU
  const std::string examId = standin->put("api/v1", "exams", readings);

  openExam(QString::fromStdString(examId));
  const QString llu = QStringLiteral("ExamMode.source_LU_hand_left");
  const QString rpc = QStringLiteral("ExamMode.source_PC_hand_right");
  ASSERT_TRUE(runUntil([&] { return form() && form()->fieldValue(llu) == QStringLiteral("68"); }, 30s));
  EXPECT_EQ(form()->fieldValue(rpc), QStringLiteral("40"));
  EXPECT_FALSE(flow->firmwareOfferDue());
  EXPECT_TRUE(firmwareHost.alerts.empty());

  // The mode of a stored exam is fixed. The button leads to an error toast and leaves currentMode
  // as it was.
  flow->pressModeButton(ExamMode::jingWell);
  EXPECT_EQ(toasts.errors(), QStringList{"You cannot change the mode of an exam that has already been created."});
  EXPECT_EQ(container->read(newExamProvider)->currentMode, ExamMode::source);

  // At the 100 scale a typed 50 stands for 100, the value expected in the patch and in the stored
  // exam.
  ASSERT_TRUE(form()->type(rpc, QStringLiteral("50"), false));
  vx::spawn(flow->saveExam());
  ASSERT_TRUE(runUntil([&] { return navigated("go graphing"); }, 10s));
  // LU is stored as 137 and 180, a split, and the preference says "always", yet this save goes
  // through without a question or a second measurement.
  EXPECT_TRUE(alerts.alerts.empty());
  EXPECT_TRUE(examPosts().empty());
  const auto patches = examPatches();
  ASSERT_EQ(patches.size(), 1u);
  const Json& attributes = patches[0]["data"]["attributes"];
  // The clinic's probe is now SIM00001, but the patch leaves the probe's attributes out, so the
  // exam keeps the serial number OLD1 it was measured with.
  EXPECT_FALSE(attributes.contains("probe_serial_number"));
  EXPECT_FALSE(attributes.contains("probe_firmware_version"));
  EXPECT_EQ(attribute(patches[0], "rpc"), 100);
  const Exam saved = stored(examId);
  EXPECT_EQ(saved.llu, 137);
  EXPECT_EQ(saved.rpc, 100);
  EXPECT_EQ(saved.probeSerialNumber, QStringLiteral("OLD1"));
  EXPECT_EQ(container->read(providers::currentExamIdProvider), QString::fromStdString(examId));
}

TEST_F(ExamFlow, AFailedSaveShowsItsFieldErrorsAndSavesRunOnce) {
  seedPreferences({{"source_retest_splits", "never"}});
  handProbe();
  openPatient();
  loadLists();
  openExam();
  ASSERT_TRUE(runUntil([&] { return measuring() && form()->focusedKey(); }, 30s));
  // The fields are filled directly and not through touches, so the save is started by the test and
  // not by a last measured point.
  for (const QString& key : form()->fieldKeys()) form()->setFieldValue(key, QStringLiteral("50"));
  // One reply is scripted, so the first post is refused with 422 and the next one reaches the
  // normal handling. The pointer names the attribute "llu", which has to end up as the error of
  // the left LU field.
  standin->scriptFaults(
      "POST", "/api/v1/exams",
      {standin::FaultStep::reply(
          422, R"({"errors":[{"source":{"pointer":"/data/attributes/llu"},"detail":"Reading too high"}]})")});

  overlay.events.clear();
  vx::spawn(flow->saveExam());
  // The second call comes while the first save is still under way and must not send a post of its
  // own. The overlay shows this too, with one "Loading..." and one "dismiss".
  vx::spawn(flow->saveExam());
  advance(3s);
  EXPECT_EQ(examPosts().size(), 1u);
  EXPECT_EQ(form()->field(QStringLiteral("ExamMode.source_LU_hand_left"))->error, QStringLiteral("Reading too high"));
  EXPECT_FALSE(navigated("go graphing"));
  EXPECT_EQ(overlay.events, (QStringList{"Loading...", "dismiss"}));

  // A refused save must not block the next try. This pair again sends one post, which brings the
  // total to two.
  vx::spawn(flow->saveExam());
  vx::spawn(flow->saveExam());
  ASSERT_TRUE(runUntil([&] { return navigated("go graphing"); }, 10s));
  // Once the exam has been saved, another call sends nothing, so the total stays at two.
  vx::spawn(flow->saveExam());
  advance(3s);
  EXPECT_EQ(examPosts().size(), 2u);
}

TEST_F(ExamFlow, AfterTheLinkDropsAndTheDriverReconnectsTheSameFieldIsMeasured) {
  seedPreferences({{"source_measurement_order", "pairs"}, {"measurement_scale", "200"}});
  probe::SimulatedProbe* probe = handProbe();
  openPatient();
  loadLists();
  openExam();
  const QString leftLu = QStringLiteral("ExamMode.source_LU_hand_left");
  const QString rightLu = QStringLiteral("ExamMode.source_LU_hand_right");
  const QString leftPc = QStringLiteral("ExamMode.source_PC_hand_left");
  // The condition is checked before each touch, so measuring stops with LU filled, 61 on the left
  // and 62 on the right, and with left PC focused but still empty.
  ASSERT_TRUE(measureUntil(
      *probe, [](const QString& key) { return key.endsWith(QStringLiteral("left")) ? 61 : 62; },
      [&] { return form() && form()->focusedKey() == leftPc && probe->readModeOn(); }, 60s));
  probe->dropLink();
  // Read mode has to be off at this point, or the wait that follows would be met by the old
  // connection and prove nothing about the new one.
  ASSERT_FALSE(probe->readModeOn());
  // The driver reconnects by itself and starts read mode again.
  ASSERT_TRUE(runUntil([&] { return probe->isConnected() && measuring() && probe->readModeOn(); }, 20s));
  advance(600ms);
  EXPECT_EQ(form()->focusedKey(), leftPc);
  EXPECT_EQ(container->read(newExamProvider)->currentTextfield, leftPc);
  EXPECT_EQ(form()->fieldValue(leftLu), QStringLiteral("61"));
  EXPECT_EQ(form()->fieldValue(rightLu), QStringLiteral("62"));

  // A single touch, to show that the reading lands in the field that was waiting when the link
  // dropped and that the focus then moves on to right PC.
  touch(*probe, 77, 120, 3200ms);
  EXPECT_EQ(form()->fieldValue(leftPc), QStringLiteral("77"));
  advance(1600ms);
  EXPECT_EQ(form()->focusedKey(), QStringLiteral("ExamMode.source_PC_hand_right"));
}

TEST_F(ExamFlow, WithoutAPatientTheSearchOpensAndNothingIsSaved) {
  seedPreferences();
  loadLists();
  QObject caller;
  // openExam is not used because it asserts that opening succeeds. The refused call and the flow
  // built by hand below each turn the user away, which makes two toasts and two moves to the
  // patient search.
  EXPECT_FALSE(exam::openNewExam(&caller, ui(), *container));
  flow = std::make_unique<NewExamFlow>(*container, ui(), std::nullopt);
  advance(1s);
  ASSERT_EQ(toasts.shown.size(), 2u);
  for (const auto& toast : toasts.shown) {
    EXPECT_TRUE(toast.error);
    EXPECT_EQ(toast.message, QStringLiteral("Please select a patient before starting a new graph."));
    EXPECT_EQ(toast.seconds, 5);
  }
  EXPECT_EQ(navigator.moves, (QStringList{"go patient-search", "go patient-search"}));
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::selectPatient);
  // A save asked for directly, without a patient, must not reach the server either.
  vx::spawn(flow->saveExam());
  advance(1s);
  EXPECT_TRUE(examPosts().empty());
}

TEST_F(ExamFlow, WithoutTheProbeThePickerStandsInAndTheFieldsComeBackAfterwards) {
  seedPreferences({{"source_measurement_order", "pairs"}, {"measurement_scale", "200"}});
  probe::SimulatedProbe* probe = handProbe();
  openPatient();
  loadLists();
  openExam();
  const QString leftPc = QStringLiteral("ExamMode.source_PC_hand_left");
  ASSERT_TRUE(measureUntil(
      *probe, [](const QString& key) { return key.endsWith(QStringLiteral("left")) ? 61 : 62; },
      [&] { return form() && form()->focusedKey() == leftPc && probe->readModeOn(); }, 60s));

  // The manager is told to disconnect here, whereas dropLink merely loses the connection. The flow
  // answers with the picker and takes the bar away, so form() returns null until the bar is back.
  runVirtual(manager()->disconnectDevice());
  ASSERT_TRUE(runUntil([&] { return flow->body() == NewExamFlow::Body::picker; }, 2s));
  EXPECT_EQ(flow->bar(), nullptr);
  EXPECT_NE(flow->picker(), nullptr);
  // The picker connects the probe again by itself; the bar comes back and, 500 ms later, its fields.
  // The bar is looked at within one 200 ms step of its return, before read mode (which may take
  // longer on a loaded machine) is waited for.
  ASSERT_TRUE(runUntil([&] { return measuring(); }, 20s));
  EXPECT_FALSE(form()->fieldValue(QStringLiteral("ExamMode.source_LU_hand_left")));
  ASSERT_TRUE(runUntil([&] { return probe->readModeOn(); }, 20s));
  // Runs past the 500 ms after which the fields return.
  advance(600ms);
  // bar() was null in between, so the readings have to outlast the bar that showed them.
  EXPECT_EQ(form()->fieldValue(QStringLiteral("ExamMode.source_LU_hand_left")), QStringLiteral("61"));
  EXPECT_EQ(form()->fieldValue(QStringLiteral("ExamMode.source_LU_hand_right")), QStringLiteral("62"));
  EXPECT_EQ(form()->focusedKey(), leftPc);
}

TEST_F(ExamFlow, TheRetestSendsTheFocusBetweenTheSplitsAndAModeChangeOfAFilledFormAsksFirst) {
  seedPreferences({{"source_measurement_order", "pairs"}});
  handProbe();
  openPatient();
  loadLists();
  openExam();
  ASSERT_TRUE(runUntil([&] { return measuring() && form()->focusedKey(); }, 30s));
  // The splits are written straight into the exam state, with no measuring. LU is low on the left
  // and KI on the right, both 40 against 120, and those sides decide where the focus may go.
  Meridian lu, ki;
  lu.name = QStringLiteral("LU");
  lu.left = 40;
  lu.right = 120;
  ki.name = QStringLiteral("KI");
  ki.left = 120;
  ki.right = 40;
  auto& state = container->notifier(newExamProvider);
  state.setMeridiansToRetest({lu, ki});
  state.setRetestingSplits();
  form()->focusField(QStringLiteral("ExamMode.source_LU_hand_left"));
  // The focus jumps from left LU over the fields between to right KI, and from there back to left
  // LU, going round the low sides. The state's currentTextfield has to follow each move.
  for (const char* next : {"ExamMode.source_KI_foot_right", "ExamMode.source_LU_hand_left"}) {
    form()->nextFocus();
    EXPECT_EQ(form()->focusedKey(), QString::fromLatin1(next));
    EXPECT_EQ(container->read(newExamProvider)->currentTextfield, QString::fromLatin1(next));
  }

  // One filled field is enough to make the form dirty, and so for the mode button to ask before it
  // discards anything.
  form()->setFieldValue(QStringLiteral("ExamMode.source_LU_hand_left"), QStringLiteral("40"));
  flow->pressModeButton(ExamMode::jingWell);
  ASSERT_EQ(alerts.modeConfirmations.size(), 1u);
  EXPECT_EQ(alerts.modeConfirmations[0].mode, ExamMode::jingWell);
  EXPECT_FALSE(alerts.modeConfirmations[0].keepScreeningMode);
  EXPECT_EQ(container->read(newExamProvider)->currentMode, ExamMode::source);
  // Until this callback runs the exam stays in source mode. Afterwards the form is empty and the
  // focus is on the first Jing-Well field.
  alerts.modeConfirmations[0].onSwitch();
  advance(200ms);
  EXPECT_EQ(container->read(newExamProvider)->currentMode, ExamMode::jingWell);
  EXPECT_FALSE(form()->isDirty());
  EXPECT_EQ(form()->focusedKey(), QStringLiteral("ExamMode.jingWell_LU_hand_left"));
}

TEST_F(ExamFlow, LeavingTheExamScreenGoesBackWhereItWasOpenedFromOrOnToTheSavedExam) {
  seedPreferences();
  openPatient();
  struct Case {
    const char* name;
    std::optional<QString> openedOn;
    bool saved;
    QString move;
    QString section;
  };
  const Case cases[] = {
      {"from the graphing screen, nothing saved", section::graphing, false, "go graphing", section::graphing},
      {"from the records, nothing saved", std::nullopt, false, "go office-visit", section::patientRecords},
      {"a saved exam", std::nullopt, true, "go graphing", section::graphing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QObject caller;
    ASSERT_TRUE(exam::openNewExam(&caller, ui(), *container, std::nullopt, c.openedOn));
    EXPECT_EQ(container->read(providers::currentSectionProvider), section::newExam);
    // Cleared so that the id found after closing can come from closeGraphing alone: "exam-7" for
    // the saved exam, none for the others.
    container->notifier(providers::currentExamIdProvider).set(std::nullopt);
    providers::NewExamProviderData state;
    if (c.saved) {
      auto saved = std::make_shared<Exam>();
      saved->id = QStringLiteral("exam-7");
      state.currentExam = saved;
    }
    navigator.moves.clear();
    exam::closeGraphing(ui(), *container, state);
    EXPECT_EQ(navigator.moves, QStringList{c.move});
    EXPECT_EQ(container->read(providers::currentSectionProvider), c.section);
    EXPECT_EQ(container->read(providers::currentExamIdProvider),
              c.saved ? std::optional<QString>(QStringLiteral("exam-7")) : std::nullopt);
    // Closing leaves this at the patient's records in each case, even after an exam opened from
    // graphing.
    EXPECT_EQ(container->read(providers::graphingOpenedOnProvider), section::patientRecords);
  }
}
