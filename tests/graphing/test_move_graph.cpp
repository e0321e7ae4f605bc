#include <QTableView>
#include <QTest>

#include "graphing_fixture.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/patient_search_provider.h"
#include "providers/route_names.h"
#include "providers/ui_ports.h"
#include "views/screens/patient/graph/move_graph_patient_screen.h"
#include "views/screens/patient/search/patients_table.h"
#include "views/screens/patient/search/patients_table_model.h"
#include "views/shared/text/app_text.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

using views::graphing::MoveGraphPatientScreen;

// Keeps each alert instead of showing it. The stored request still holds its callbacks, so a test
// can confirm it whenever and as often as it likes.
class RecordedAlerts final : public providers::Alerts {
public:
  void showAppAlert(providers::AppAlertRequest alert) override { asked.push_back(std::move(alert)); }
  // The title goes first, so that a test can tell the kind of warning by its prefix, as with
  // "Unable to Move Graph: ".
  void showWarningAlert(const QString& message, const QString& title) override { warnings << title + ": " + message; }
  std::vector<providers::AppAlertRequest> asked;
  QStringList warnings;
};

// Messages and dismissals are recorded apart, so a test can see that a shown indicator was also
// taken away, on the failure path too.
class RecordedLoading final : public providers::Loading {
public:
  void show(const QString& message) override { shown << message; }
  void dismiss() override { ++dismissed; }
  QStringList shown;
  int dismissed = 0;
};

class MoveGraphTest : public GraphingTest {
protected:
  // The fixture's patient on the graphing screen, a second patient "Ben Baker", and the move
  // screen pushed over it.
  MoveGraphPatientScreen* openMove() {
    openScreen();
    // Stored before the move screen is built, so that its patient list can already hold Ben.
    benId = standin->put("api/v1", "patients", Json{{"first_name", "Ben"}, {"last_name", "Baker"}});
    router->pushNamed(routes::moveGraphPatient);
    views::ScreenContext c = screenContext();
    // The ports are swapped before the screen is built from this context. They point at members of
    // the fixture, which therefore have to outlive the screen.
    c.ui.alerts = &alerts;
    c.ui.loading = &loading;
    move = new MoveGraphPatientScreen(c, window.get());
    move->setGeometry(window->rect());
    move->show();
    move->raise();
    // The patient list the screen keeps loaded: its debounced search runs out on virtual time.
    EXPECT_TRUE(settleUntil([&] { return !container->read(providers::patientSearchProvider).isLoading(); }));
    return move;
  }
  Patient ben() { return run(Patient().fetchById(QString::fromStdString(benId))); }
  std::size_t examPatches() const { return sent("PATCH", "/api/v1/exams/" + examId).size(); }
  // The screen goes first, while the router, container and window it was built on still stand. If
  // it is already gone, the QPointer is null and the delete does nothing.
  void TearDown() override {
    delete move.data();
    GraphingTest::TearDown();
  }
  RecordedAlerts alerts;
  RecordedLoading loading;
  QPointer<MoveGraphPatientScreen> move;
  std::string benId;
};

TEST(MoveGraphTextTest, TheQuestionNamesTheGraphAndBothPatientsAndAnUndatedExamIsTheCurrentGraph) {
  Exam exam;
  exam.method = "jing_well";
  Patient ada;
  ada.firstName = "Ada";
  ada.lastName = "Lovelace";
  Patient ben;
  ben.firstName = "Ben";
  ben.lastName = "Baker";
  // The exam has no date, so the format is not used and the fixed phrase comes back. That phrase
  // then fills the date's place in the question, which gives "performed on the current graph".
  const QString date = MoveGraphPatientScreen::examDateText(exam, "yyyy-MM-dd");
  EXPECT_EQ(date, "the current graph");
  EXPECT_EQ(MoveGraphPatientScreen::question(exam, date, ada, ben),
            "Are you really sure you want to move the Jing-Well graph performed on the current graph from Ada "
            "Lovelace to Ben Baker?");
}

TEST_F(MoveGraphTest, WithoutThePhotoSettingTheScreenNamesTheMissingSetting) {
  // Cleared before openMove, so that the screen is built without the setting.
  preferenceValues["show_photos_in_patient_list"] = std::nullopt;
  openMove();
  QStringList texts;
  for (auto* text : move->findChildren<views::AppText*>())
    if (text->isVisible()) texts << text->text();
  EXPECT_TRUE(texts.contains("No preference show_photos_in_patient_list found")) << texts.join(" | ").toStdString();
}

TEST_F(MoveGraphTest, ConfirmingMovesTheExamOpensItOnTheNewPatientAndMovesOnceForADoubleConfirm) {
  openMove();
  harness.expectEveryFocusableNamed(move);
  // Picking a patient only raises the question; the request waits for onConfirm.
  move->pick(ben());
  ASSERT_TRUE(settleUntil([&] { return !alerts.asked.empty(); }));
  // This refers into alerts.asked, so it holds only as long as no further alert is recorded.
  const providers::AppAlertRequest& question = alerts.asked.front();
  EXPECT_TRUE(question.title.startsWith("Are you really sure you want to move the ")) << question.title.toStdString();
  EXPECT_TRUE(question.title.endsWith(" to Ben Baker?")) << question.title.toStdString();
  EXPECT_TRUE(question.message.contains("medical records.  This should")) << question.message.toStdString();
  EXPECT_EQ(question.confirmButtonText, "Move Graph");
  EXPECT_EQ(question.cancelButtonText, "Do Not Move Graph");
  question.onConfirm();
  question.onConfirm();  // a second confirmation while the first moves
  ASSERT_TRUE(settleUntil([&] { return router->current().location.name == routes::graphing; }));
  // Gives a second move time to send its request, so that the count of one below means something.
  settle();
  EXPECT_EQ(examPatches(), 1u);
  const Json relation = sent("PATCH", "/api/v1/exams/" + examId)[0].jsonBody()["data"]["relationships"];
  EXPECT_EQ(relation["patient"]["data"]["id"], benId) << relation.dump();
  EXPECT_EQ(sent("POST", "/recent-patients").size(), 1u);
  EXPECT_EQ(container->read(providers::currentPatientProvider)->id, QString::fromStdString(benId));
  EXPECT_EQ(container->read(providers::currentExamIdProvider), QString::fromStdString(examId));
  EXPECT_EQ(container->read(providers::currentSectionProvider), "Graphing");
  EXPECT_TRUE(toastMessages().contains("Graph moved to Ben Baker successfully."))
      << toastMessages().join("|").toStdString();
  EXPECT_EQ(loading.shown, QStringList({"Moving graph..."}));
  // Two confirmations but one message and one dismissal: the second was turned away before it
  // reached the loading indicator.
  EXPECT_EQ(loading.dismissed, 1);
}

TEST_F(MoveGraphTest, AFailedMoveSaysWhyAndChangesNothing) {
  openMove();
  standin->scriptFaults("PATCH", "/api/v1/exams/" + examId,
                        {standin::FaultStep::reply(500, R"({"message":"Server Error"})")});
  const auto before = container->read(providers::currentPatientProvider);
  // Starts the move directly, without the question that pick asks first.
  move->moveExamTo(ben());
  ASSERT_TRUE(settleUntil([&] { return !alerts.warnings.isEmpty(); }));
  EXPECT_TRUE(alerts.warnings.front().startsWith("Unable to Move Graph: ")) << alerts.warnings.front().toStdString();
  EXPECT_EQ(container->read(providers::currentPatientProvider), before);
  EXPECT_EQ(container->read(providers::currentExamIdProvider), QString::fromStdString(examId));
  EXPECT_EQ(router->current().location.name, routes::moveGraphPatient);
  // A failed move has to release the screen again: the moving flag is down and the indicator
  // dismissed, while no recent patient is posted, as a successful move does.
  EXPECT_FALSE(move->moving());
  EXPECT_EQ(loading.dismissed, 1);
  EXPECT_TRUE(sent("POST", "/recent-patients").empty());
}

TEST_F(MoveGraphTest, Screenshots) {
  openMove();
  auto* table = find<views::PatientsTable>(move, "moveGraph.table");
  ASSERT_TRUE(settleUntil([&] { return table->model()->firstPageLoaded(); }));
  // The current patient is not offered.
  ASSERT_EQ(table->model()->rowCount(), 2);
  // The model still holds both patients and the view hides the current one, so the row count is 2
  // while only Ben's row shows.
  for (int row = 0; row < 2; ++row)
    EXPECT_EQ(table->view()->isRowHidden(row), table->model()->patientAt(row)->id != QString::fromStdString(benId));
  for (const QSize size : {QSize(1280, 720), QSize(2000, 1200), QSize(840, 699)}) {
    harness.showAt(window.get(), size);
    // The screen lies over the window without a layout, so it has to be given the new size by
    // hand.
    move->setGeometry(window->rect());
    settle();
    harness.expectEveryFocusableNamed(move);
    harness.screenshot(window.get(), "graphing", "move_graph");
  }
}

}  // namespace
}  // namespace vx::test
