// From the stored exam to the printed figures: the exam fetched back from the stand-in with its
// patient and overrides, analysed with every graph, painted at the graphing screen's size by the
// views' painters onto PDF pages, and the figures read back from the PDF compared with the
// analysis.

#include <gtest/gtest.h>

#include <QPdfDocument>

#include "figure_readback.h"
#include "graph_view_fixture.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

class EndToEndFigures : public GraphViewTest {};

TEST_F(EndToEndFigures, TheFiguresReadBackFromThePdfEqualTheAnalysis) {
  seedPreferences();
  seedOverride("LU", "normal", std::nullopt, "Low");
  // The exam as the exam screen saves it: its O.R.B. score and mean from the analysis at saving.
  openExam();
  const auto atSave = analyse(false);
  {
    auto stored = standin->store().find("api/v1", "exams", examId);
    ASSERT_TRUE(stored);
    stored->attributes["orb_score"] = atSave->orbData->score;
    stored->attributes["mean"] = atSave->treatment->mean;
    standin->store().update(*stored);
  }
  auto exam = std::make_shared<const Exam>(run(Exam().fetchById(
      QString::fromStdString(examId), {QStringLiteral("patient"), QStringLiteral("imbalance-overrides")})));
  ASSERT_TRUE(exam->patient);
  ASSERT_TRUE(exam->imbalanceOverrides && exam->imbalanceOverrides->size() == 1);
  const GraphDataBuilder d(false, exam, std::make_shared<const Patient>(*exam->patient), preferences(),
                           {.includeBaseline = true,
                            .includeByElement = true,
                            .includeEnergyCycle = true,
                            .includeHorary = true,
                            .includeOrb = true,
                            .includeYinYang = true});
  ASSERT_EQ(d.treatment->meridianNamed(u"LU")->state, "Normal") << "the override applies";

  const QString path = QStringLiteral(VX_SCREENS_DIR "/graph_views/figures.pdf");
  ASSERT_TRUE(writeFigurePdf(path, d));
  QPdfDocument document;
  ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
  ASSERT_TRUE(exam->orbScore);
  expectFiguresEqualAnalysis(document, d, *exam->orbScore);
}

}  // namespace
}  // namespace vx::test
