// The treatment note drawer over the cloud stand-in: what Save writes (the empty document, a
// change, nothing for no change), that it waits for the write and stays with its text when the
// write fails, the ways out that never save, and template inserts. Also the plan table's side
// toggle under the four stand-in faults of support/save_faults.h.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "plan_fixture.h"
#include "providers/current_treatment_plan_provider.h"
#include "state/provider_container.h"
#include "support/save_faults.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "rich_text/quill_controller.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/screens/drawers/treatment_note_popover.h"
#include "views/screens/drawers/treatment_plan_popover.h"
#include "views/screens/patient/treatment_plan/treatment_plan_table.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/text_view.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shell/header/svg_icon_button.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using standin::FaultStep;

namespace {

class TreatmentNoteTest : public PlanTest {
protected:
  void type(TreatmentNotePopover* drawer, const QString& text) {
    auto* canvas = find<quill::QuillCanvas>(drawer, "treatmentNote.editor");
    canvas->editor()->setFocus();
    QTest::keyClicks(canvas->editor(), text);
    pump();
  }
  // Today's plan with a note of that text.
  std::string noteOnPlan(const std::string& text) {
    const std::string note = standin->put(
        "api/v1", "notes", Json{{"note_type", "treatment"}, {"patient_uuid", patientId}, {"note_text", text}});
    auto plan = standin->store().find("api/v1", "treatment-plans", planId);
    plan->attributes["note_uuid"] = note;
    standin->store().update(*plan);
    return note;
  }
  // The closing line break that every Quill document has is left out: a note stored as "Needles 20
  // minutes\n" reads as "Needles 20 minutes".
  QString plainText(TreatmentNotePopover* drawer) {
    return drawer->controller()->plainText(0, drawer->controller()->length());
  }
};

// A plan without a note needs two writes, a POST for the note and a PATCH that links it to the
// plan. Saving an empty editor goes the same way and stores a document of one line break.
TEST_F(TreatmentNoteTest, SavingAnEmptyEditorCreatesTheEmptyDocumentAndLinksIt) {
  putPoint({{"item_name", "LU 9"}});
  putPoint({{"item_name", "CV 12"}});
  TreatmentNotePopover* drawer = openNote();
  ASSERT_TRUE(drawer);
  EXPECT_EQ(find<AppText>(drawer, "treatmentNote.count")->text(), "3");
  click(drawer, "treatmentNote.save");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(routes::treatmentNote); }));
  const auto posts = sent("POST", "/api/v1/notes");
  ASSERT_EQ(posts.size(), 1u);
  const Json attributes = posts[0].jsonBody()["data"]["attributes"];
  EXPECT_EQ(attributes["note_type"], "treatment");
  // note_text is a string that itself holds JSON. Both sides are parsed, so spacing does not
  // matter.
  EXPECT_EQ(Json::parse(attributes["note_text"].get<std::string>()), Json::parse(R"([{"insert":"\n"}])"));
  EXPECT_EQ(sent("PATCH", "/api/v1/treatment-plans/" + planId).size(), 1u) << "the note is linked to the plan";
  EXPECT_TRUE(toastTexts().contains("Updated treatment point note successfully."));
}

TEST_F(TreatmentNoteTest, AnUnchangedNoteWritesNothingAndAChangedOneIsUpdated) {
  const std::string stored = R"([{"insert":"Needles 20 minutes\n"}])";
  const std::string note = noteOnPlan(stored);
  TreatmentNotePopover* drawer = openNote();
  ASSERT_TRUE(drawer);
  EXPECT_EQ(plainText(drawer), "Needles 20 minutes");
  click(drawer, "treatmentNote.save");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(routes::treatmentNote); }));
  // Zero covers the plan as well as the note: with nothing changed there is no link to renew
  // either. No success message is shown, since nothing was saved.
  EXPECT_EQ(writes(), 0u);
  EXPECT_FALSE(toastTexts().contains("Updated treatment point note successfully."));

  // The first drawer has closed, so its pointer must not be used again.
  drawer = openNote();
  ASSERT_TRUE(drawer);
  // The caret of a freshly opened note is at the start, so the typed words land before the stored
  // ones.
  type(drawer, "Calm. ");
  click(drawer, "treatmentNote.save");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(routes::treatmentNote); }));
  const auto patches = sent("PATCH", "/api/v1/notes/" + note);
  ASSERT_EQ(patches.size(), 1u);
  // The two texts have the same formatting, so they are saved as one insert and not as two.
  EXPECT_EQ(Json::parse(patches[0].jsonBody()["data"]["attributes"]["note_text"].get<std::string>()),
            Json::parse(R"([{"insert":"Calm. Needles 20 minutes\n"}])"));
}

TEST_F(TreatmentNoteTest, AFailedWriteKeepsTheDrawerAndItsTextAndSaysWhy) {
  TreatmentNotePopover* drawer = openNote();
  ASSERT_TRUE(drawer);
  type(drawer, "Left knee");
  // Only one reply is scripted, so the first POST fails and the second, further down, goes
  // through.
  standin->scriptFaults("POST", "/api/v1/notes", {FaultStep::reply(500, R"({"message":"Server Error"})")});
  click(drawer, "treatmentNote.save");
  ASSERT_TRUE(settleUntil([&] { return !errorToastsOn(*toasts).isEmpty(); }));
  EXPECT_TRUE(drawerOpen(routes::treatmentNote));
  // Saving has to end after a failure too, or the second click on Save would have no effect.
  EXPECT_FALSE(drawer->saving());
  EXPECT_EQ(plainText(drawer), "Left knee");
  // The server's own message is added to the drawer's sentence, so the user sees the cause.
  EXPECT_EQ(errorToastsOn(*toasts), QStringList{"The treatment note could not be saved: Server Error"});
  EXPECT_FALSE(toastTexts().contains("Updated treatment point note successfully."));
  shot("treatment_note_failed");
  // Save again: stored now.
  click(drawer, "treatmentNote.save");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(routes::treatmentNote); }));
  // The failed attempt is counted as well: one POST refused, one stored.
  EXPECT_EQ(sent("POST", "/api/v1/notes").size(), 2u);
}

// Text is typed each time so that there is something to lose; the drawer still neither asks nor
// writes. The count of writes needs no reset between rounds, as it has to stay at zero throughout.
TEST_F(TreatmentNoteTest, TheCrossCancelAndTheDimmedAreaNeverSave) {
  for (const char* way : {"treatmentNote.close", "treatmentNote.cancel", "backdrop"}) {
    SCOPED_TRACE(way);
    TreatmentNotePopover* drawer = openNote();
    ASSERT_TRUE(drawer);
    type(drawer, "typed");
    if (std::string(way) == "backdrop") {
      const QRect panel = drawer->panelPlace();
      // Half way between the window's left edge and the panel, hence on the dimmed area whatever
      // the panel's width.
      QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(panel.left() / 2, panel.center().y()));
    } else {
      click(drawer, way);
    }
    ASSERT_TRUE(settleUntil([&] { return !drawerOpen(routes::treatmentNote); }));
    EXPECT_FALSE(topAlert()) << "never asks";
    EXPECT_EQ(writes(), 0u);
  }
}

TEST_F(TreatmentNoteTest, ATemplateGoesInAtTheCaretAndIsSavedWithTheText) {
  // Stored before the drawer is opened, so that it is there when the list of templates is loaded.
  standin->put("api/v1", "custom-note-templates",
               Json{{"template_type", "treatment"},
                    {"name", "Standard"},
                    {"is_html", true},
                    {"template_text", R"([{"insert":"Retained 20 minutes.\n"}])"}});
  TreatmentNotePopover* drawer = openNote();
  ASSERT_TRUE(drawer);
  type(drawer, "Good. ");
  auto* templates = find<AppDropdownField>(drawer, "treatmentNote.templates");
  templates->fieldState()->change(0);
  pump();
  // The break at the end is the template's own; the document's closing break is not part of the
  // plain text.
  EXPECT_EQ(plainText(drawer), "Good. Retained 20 minutes.\n") << "the template's line after the typed text";
  EXPECT_FALSE(templates->fieldState()->hasValue()) << "set back to no choice";
  shot("treatment_note");
  click(drawer, "treatmentNote.save");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(routes::treatmentNote); }));
  const auto posts = sent("POST", "/api/v1/notes");
  ASSERT_EQ(posts.size(), 1u);
  // Two breaks at the end: the one the template brought and the one that closes the document.
  EXPECT_EQ(Json::parse(posts[0].jsonBody()["data"]["attributes"]["note_text"].get<std::string>()),
            Json::parse(R"([{"insert":"Good. Retained 20 minutes.\n\n"}])"));
}

// The side toggle of a point saves one change of a stored point: the left side of a point marked
// on the right only.
class PlanToggleFaults : public PlanTest, public SavingScreen {
protected:
  // These overrides describe the toggle to checkSavesUnderFaults, which runs the same checks on
  // any saving screen: which request to disturb, how to trigger it and how to read the outcome.
  std::string saveMethod() const override { return "PATCH"; }
  // Depends on pointId, so it is right only after openWithEntries() and differs for each opening.
  std::string savePath() const override { return "api/v1/treatment-plan-points/" + pointId; }
  // The toggle changes a point that is already stored; it does not add a record.
  bool updatesInPlace() const override { return true; }
  // Every fault gets a point of its own, named "HT 1", "HT 2" and so on, because points of earlier
  // rounds stay in the plan. Old toasts and an open drawer are removed first, or the last round's
  // error would count against this one. The point is put before the drawer opens, so the table
  // loads it.
  void openWithEntries(const SaveFault& fault) override {
    toasts->closeAll();
    if (drawerOpen(routes::treatmentPlan)) router.pop();
    pump();
    pointName = QString::fromLatin1("HT ") + QString::number(++opened);
    pointId = putPoint({{"item_name", pointName.toStdString()}, {"left", false}, {"item_reason", fault.name}});
    drawer = openPlan();
  }
  // Finds the row anew on each call, so no pointer is held while the table changes. Null means no
  // drawer, another tab or no visible row with the point's name; the callers all allow for it.
  QWidget* row() {
    auto* points = drawer ? dynamic_cast<TreatmentPlanPopoverPoints*>(drawer->currentTab()) : nullptr;
    if (!points) return nullptr;
    // Matches object names that end in _row_ and digits, so a child whose name goes on after the
    // number is not taken for a row.
    static const QRegularExpression rowName(QStringLiteral("_row_\\d+$"));
    for (QWidget* r : points->table()->findChildren<QWidget*>(rowName))
      if (r->isVisibleTo(points->table()))
        for (auto* t : r->findChildren<TextView*>("treatmentPlanTable.nameText"))
          if (t->text() == pointName) return r;
    return nullptr;
  }
  SvgIconButton* arrow(const char* side) {
    QWidget* r = row();
    return r ? r->findChild<SvgIconButton*>(QString("treatmentPlanTable.") + side) : nullptr;
  }
  // The state is read from the icon: a file name with "disabled" in it means unmarked. A missing
  // arrow also reads as unmarked, which is why keepsEntries() asks for the row and for the right
  // mark too.
  bool marked(const char* side) {
    SvgIconButton* a = arrow(side);
    return a && !a->asset().contains("disabled");
  }
  void pressSave() override {
    if (SvgIconButton* a = arrow("left")) a->click();
    pump();
  }
  bool runUntil(const std::function<bool()>& done) override { return settleUntil(done); }
  void advance(std::chrono::milliseconds time) override {
    clock.advance(time);
    pump();
  }
  // The row's change is on its way.
  bool showsLoading() override {
    auto* points = drawer ? dynamic_cast<TreatmentPlanPopoverPoints*>(drawer->currentTab()) : nullptr;
    return points && points->table()->isSaving(QString::fromStdString(pointId));
  }
  // The mark alone does not prove a save, since it may show while the request is still under way.
  // The row must also be idle and no error toast may be up.
  bool showsSaved() override { return marked("left") && !showsLoading() && errorToasts().isEmpty(); }
  QStringList errorToasts() override { return errorToastsOn(*toasts); }
  // Put back: the left side unmarked again, the right side as it was.
  bool keepsEntries() override { return row() && !marked("left") && marked("right"); }
  std::size_t storedRecords() override {
    const auto point = standin->store().find("api/v1", "treatment-plan-points", pointId);
    return point && !point->deletedAt && point->attributes.value("left", false) ? 1 : 0;
  }
  // Fetches the plan afresh through the app's own model, so it shows what a reload would bring and
  // not what the table displays. A plan without points counts as 0.
  std::size_t loadedRecords() override {
    const TreatmentPlan plan =
        run(TreatmentPlan().fetchPatientDate(QString::fromStdString(patientId), Timestamp::nowUtc(), {"points"}));
    std::size_t n = 0;
    for (const auto& p : plan.points.value_or(QList<TreatmentPlanPoint>()))
      n += p.itemName == pointName && p.left == true;
    return n;
  }
  void screenshot(const QString& name) override { shot(QStringLiteral("plan_toggle_") + name); }

  TreatmentPlanPopover* drawer = nullptr;
  std::string pointId;
  QString pointName;
  // Only ever goes up within a test, which keeps the point names distinct.
  int opened = 0;
};

// A failed toggle has to restore the old marks: left cleared, right still set. The fixture serves
// both as the test and as the screen under check.
TEST_F(PlanToggleFaults, AToggleThatFailsOnTheWayIsPutBackAndNeverShownSaved) {
  checkSavesUnderFaults(*this, *standin);
}

}  // namespace
