// The exam screen's SAVE of a new exam against a failing service: a 500, a connection dropped
// before the reply, a reply lost after the exam was stored and a reply held 10 s (the table of
// support/save_faults.h), with a screenshot of each failed save.

#include <gtest/gtest.h>

#include <QTest>

#include "exam_flow/measurement_form_model.h"
#include "providers/extensions/exam_pages.h"
#include "screen_fixture.h"
#include "support/save_faults.h"
#include "views/screens/patient/exam/new_exam_measurement_bottom_bar.h"
#include "views/shared/buttons/app_button.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;

namespace {

class ExamSaveFaults : public ExamScreenTest, public SavingScreen {
protected:
  std::string saveMethod() const override { return "POST"; }
  std::string savePath() const override { return "api/v1/exams"; }
  void openWithEntries(const SaveFault&) override {
    if (!prepared) {
      // The service's relations of exams: the saved exam names its patient, and the patient's
      // exams load with their overrides.
      standin->defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
      standin->defineRelation("exams", "imbalance-overrides", {"exam-imbalance-overrides", "hasMany", "exam_uuid"});
      seedPreferences(
          {{"source_retest_splits", "never"}, {"source_measurement_order", "pairs"}, {"measurement_scale", "200"}});
      handProbe();
      openPatient();
      loadLists();
      toastsOnWindow = true;
      prepared = true;
    }
    // Readings of this case only: 41 for the first, 42 for the next ...
    reading = 41 + cases++;
    navigator.moves.clear();
    toastLayer->closeAll();
    openScreen();
    ASSERT_TRUE(untilMeasuring());
    for (const QString& key : screenForm()->fieldKeys()) screenForm()->setFieldValue(key, QString::number(reading));
    pump();
  }
  void pressSave() override {
    QTest::mouseClick(screen->bottomBar()->saveButton(), Qt::LeftButton);
    pump();
  }
  bool runUntil(const std::function<bool()>& done) override { return FlowTest::runUntil(done, 20s); }
  void advance(std::chrono::milliseconds time) override { ExamTest::advance(time); }
  bool showsLoading() override { return overlay.current == QStringLiteral("Loading..."); }
  bool showsSaved() override { return navigated(QStringLiteral("go graphing")); }
  QStringList errorToasts() override { return errorToastsOn(*toastLayer); }
  bool keepsEntries() override {
    for (const QString& key : screenForm()->fieldKeys())
      if (!editor(key) || editor(key)->text() != QString::number(reading)) return false;
    return !showsSaved();
  }
  std::size_t storedRecords() override {
    std::size_t n = 0;
    for (const auto& r : standin->store().all("api/v1", "exams"))
      n += !r.deletedAt && r.attributes.value("patient_uuid", "") == patientId &&
           r.attributes.value("llu", 0) == reading;
    return n;
  }
  std::size_t loadedRecords() override {
    auto fetch = providers::fetchExamPage(Json{{"patient_uuid", patientId}}, QStringLiteral("-created_at"), 1, 50);
    const data::SearchResult<Exam> page = run(std::move(fetch));
    return std::size_t(
        std::count_if(page.resources.begin(), page.resources.end(), [&](const Exam& e) { return e.llu == reading; }));
  }
  void screenshot(const QString& name) override { ExamScreenTest::screenshot(QStringLiteral("save_") + name); }

  bool prepared = false;
  int cases = 0;
  int reading = 0;
};

TEST_F(ExamSaveFaults, ASaveThatFailsOnTheWayIsNeverShownSavedNorStoredTwice) {
  checkSavesUnderFaults(*this, *standin);
}

}  // namespace
