// From a measured exam to its printed figures: the exam screen's flow measures all 24 points with
// the simulated probe and saves the exam on the stand-in; the exam fetched back with its patient
// and overrides is analysed with every graph, drawn at the graphing screen's size by the views'
// painters into a PDF, and the figures read back from it equal the analysis, the hub's score the
// stored O.R.B. score. Then a channel's imbalance is overridden through the service's action and
// the figures of the exam fetched back again follow the override.

#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>
#include <QPdfDocument>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/exam_imbalance_override.h"
#include "figure_readback.h"
#include "flow_fixture.h"
#include "providers/current_exam_id_provider.h"
#include "providers/database_preferences_provider.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;

namespace {

class ExamToGraph : public FlowTest {
protected:
  void SetUp() override {
    FlowTest::SetUp();
    const QDir fonts(QStringLiteral(VX_DATA_DIR "/assets/fonts/inter/static"));
    for (const char* face : {"inter_regular", "inter_medium", "inter_semibold", "inter_bold"})
      QFontDatabase::addApplicationFont(fonts.filePath(QLatin1String(face) + QStringLiteral(".ttf")));
    standin->defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
    standin->defineRelation("exams", "imbalance-overrides", {"exam-imbalance-overrides", "hasMany", "exam_uuid"});
    // The service keeps an override sent through the exam's action as an override record.
    standin->setAction("exams", "override-imbalance", [this](const standin::CapturedRequest& r, const std::string& id) {
      const Json attributes = r.jsonBody()["data"]["attributes"];
      Json record{{"exam_uuid", id},
                  {"meridian", attributes.value("meridian", "")},
                  {"original_state", attributes.value("original_state", "normal")}};
      record["state"] = attributes.contains("state") ? attributes["state"] : Json(nullptr);
      record["eam_state"] = attributes.contains("eam_state") ? attributes["eam_state"] : Json(nullptr);
      standin->put("api/v1", "exam-imbalance-overrides", record);
      return standin::RouteReply{200, Json{{"data", {{"type", "exams"}, {"id", id}, {"attributes", Json::object()}}}}};
    });
  }
};

GraphDataFlags everyGraph() {
  return {.includeBaseline = true,
          .includeByElement = true,
          .includeEnergyCycle = true,
          .includeHorary = true,
          .includeOrb = true,
          .includeYinYang = true};
}

}  // namespace

TEST_F(ExamToGraph, TheFiguresOfAMeasuredAndSavedExamReadBackFromThePdfEqualItsAnalysis) {
  seedPreferences({{"source_retest_splits", "never"}});
  clinicProbe(QStringLiteral("SIM00001"), QStringLiteral("Front desk"));
  openPatient();
  loadLists();
  // The automatic probe measures every point; the exam is saved and the graphing screen follows.
  openExam();
  ASSERT_TRUE(runUntil([&] { return navigated("go graphing"); }, 600s));
  ASSERT_EQ(examPosts().size(), 1u);
  const auto examId = container->read(providers::currentExamIdProvider);
  ASSERT_TRUE(examId);
  const auto preferences = *container->read(providers::databasePreferencesProvider).valueOrNull();

  const auto fetch = [&] {
    return std::make_shared<const Exam>(
        run(Exam().fetchById(*examId, {QStringLiteral("patient"), QStringLiteral("imbalance-overrides")})));
  };
  const auto analyse = [&](const std::shared_ptr<const Exam>& exam) {
    return std::make_unique<GraphDataBuilder>(false, exam, std::make_shared<const Patient>(*exam->patient),
                                              *preferences, everyGraph());
  };
  const auto readBack = [&](const GraphDataBuilder& d, int hubScore, const char* name) {
    SCOPED_TRACE(name);
    const QString path =
        QStringLiteral(VX_SCREENS_DIR "/exam_to_graph/") + QLatin1String(name) + QStringLiteral(".pdf");
    ASSERT_TRUE(writeFigurePdf(path, d));
    QPdfDocument document;
    ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
    expectFiguresEqualAnalysis(document, d, hubScore);
  };

  // The saved exam, fetched back with its patient and (no) overrides.
  const auto saved = fetch();
  ASSERT_TRUE(saved->patient);
  EXPECT_TRUE(!saved->imbalanceOverrides || saved->imbalanceOverrides->empty());
  ASSERT_TRUE(saved->orbScore) << "the exam screen stores the O.R.B. score";
  for (const auto* reading : {&saved->llu, &saved->rlu, &saved->lst, &saved->rst})
    EXPECT_GT(reading->value_or(0), 0) << "every point measured";
  const auto measured = analyse(saved);
  readBack(*measured, *saved->orbScore, "as_saved");

  // One channel's imbalance overridden as the channel-info popover does it: a measured imbalance
  // set to Normal, or (when every channel measured Normal) LU set to Low.
  QString channel = QStringLiteral("LU"), newState = QStringLiteral("low");
  for (const auto& m : measured->treatment->meridians)
    if (m->state != u"Normal") {
      channel = m->name;
      newState = QStringLiteral("normal");
      break;
    }
  const QString measuredState = measured->treatment->meridianNamed(channel)->measuredState;
  (void)run(ExamImbalanceOverride().overrideImbalance(std::nullopt, *examId, channel, measuredState, newState));

  const auto overridden = fetch();
  ASSERT_TRUE(overridden->imbalanceOverrides);
  ASSERT_EQ(overridden->imbalanceOverrides->size(), 1u);
  const auto d = analyse(overridden);
  EXPECT_EQ(d->treatment->meridianNamed(channel)->state.toLower(), newState) << "the override applies";
  // The stored score is the measured exam's; the hub shows the analysis with the override.
  readBack(*d, d->orbData->score, "overridden");
}
