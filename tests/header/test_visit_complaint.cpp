// The visit drawer's chief complaint tab and the chief complaint list over the cloud stand-in:
// the preselected complaint, the title's rules, switching complaints with unsaved edits (a save
// that does not pass keeps the edits), the rating's range, and the list on a page and in the
// patient information drawer.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "providers/route_names.h"
#include "views/router/router_view.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/screens/drawers/chief_complaint_list.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/form_text.h"
#include "views/screens/drawers/patient_info_popover.h"
#include "views/screens/drawers/todays_visit_popover.h"
#include "views/screens/drawers/todays_visit_popover_chief_complaint.h"
#include "views/screens/drawers/unsaved_changes_protocol.h"
#include "views/shared/text/app_text.h"
#include "visit_fixture.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;

namespace {

// Opens the drawer on the complaint tab and works it the way a user would, by rows, keys and
// buttons. Checks read the form's values and not the widgets, so they see what a save would use.
class VisitComplaint : public VisitDrawerTest {
protected:
  // Tests need both the drawer and its tab, so the drawer comes back through the reference. The
  // result is null when the drawer did not open or shows a different tab.
  TodaysVisitPopoverChiefComplaint* openTab(TodaysVisitPopover*& drawer, const QueryParameters& extra = {}) {
    QueryParameters query{{"tab", "CHIEF COMPLAINT"}};
    query << extra;
    drawer = openVisit(query);
    pump();
    return drawer ? qobject_cast<TodaysVisitPopoverChiefComplaint*>(drawer->tabView()) : nullptr;
  }
  QStringList rowTexts(QWidget* root) {
    QStringList out;
    for (auto* row : root->findChildren<ComplaintRow*>("visitComplaint.row")) out << row->text();
    return out;
  }
  void clickRow(QWidget* root, const QString& text) {
    // The text must match the whole row, including the " (Resolved)" ending where there is one.
    for (auto* row : root->findChildren<ComplaintRow*>("visitComplaint.row"))
      if (row->text() == text) {
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, row->height() / 2));
        pump();
        // Leaves the loop at once: the click can rebuild the list, and the remaining row pointers
        // may then be gone.
        return;
      }
    // FAIL ends only this helper. The test itself carries on after the recorded failure.
    FAIL() << "no row " << text.toStdString();
  }
  // Text is added to the title already there: " worse" turns "Knee pain" into "Knee pain worse".
  // Only an empty text replaces it, by clearing the field. Real key presses are used so that the
  // form sees an edit by the user.
  void setTitle(TodaysVisitPopoverChiefComplaint* tab, const QString& text) {
    auto* line = find<AppTextField>(tab, "visitComplaint.name")->lineEdit();
    line->setFocus();
    if (text.isEmpty()) {
      line->selectAll();
      QTest::keyClick(line, Qt::Key_Backspace);
    } else {
      // Moves the cursor to the end and drops any selection, so the keys add to the title instead
      // of overwriting it.
      line->end(false);
      QTest::keyClicks(line, text);
    }
    pump();
  }
  QString value(TodaysVisitPopoverChiefComplaint* tab, const QString& field) {
    return tab->form()->value(field).toString();
  }
  // Has no value while the field is in order, so the tests can ask for a message without fixing
  // its wording.
  std::optional<QString> errorOf(TodaysVisitPopoverChiefComplaint* tab, const QString& field) {
    return tab->form()->field(field)->errorText();
  }
};

TEST_F(VisitComplaint, APreselectedResolvedComplaintTicksShowResolved) {
  putComplaint("Knee pain");
  const std::string headache = putComplaint("Headache", Json{{"is_resolved", true}, {"onset", "Winter"}});
  reloadAda();
  TodaysVisitPopover* drawer = nullptr;
  TodaysVisitPopoverChiefComplaint* tab = openTab(drawer, {{"chief-complaint", QString::fromStdString(headache)}});
  ASSERT_TRUE(tab);
  pump();
  // The query names a resolved complaint, so the tab switches resolved ones on by itself.
  // Otherwise the chosen complaint would have no row to be selected in.
  EXPECT_TRUE(tab->showResolved());
  EXPECT_TRUE(tab->findChild<QWidget*>("visitComplaint.showResolved"));
  EXPECT_EQ(tab->selectedIndex(), 1);
  EXPECT_EQ(rowTexts(tab), (QStringList{"Knee pain", "Headache (Resolved)"}));
  EXPECT_EQ(value(tab, "name"), "Headache");
  EXPECT_EQ(value(tab, "onset"), "Winter");
  EXPECT_TRUE(tab->form()->value("is_resolved").toBool());
  // Filling the form from the query is not an edit, so closing now would not lead to a question.
  EXPECT_FALSE(tab->hasChanges());
}

TEST_F(VisitComplaint, TheTitleIsRequiredAndAtMost1024Characters) {
  const struct {
    int length;
    bool saved;
  } cases[] = {{0, false}, {1025, false}, {1024, true}};
  // 1024 is the longest title accepted and 1025 the first one refused. The accepted case comes
  // last, as it is the one that closes the drawer through a save.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    TodaysVisitPopover* drawer = nullptr;
    TodaysVisitPopoverChiefComplaint* tab = openTab(drawer);
    ASSERT_TRUE(tab);
    tab->form()->field("name")->change(QString(c.length, QLatin1Char('k')));
    // With length 0 the title stays empty, so the onset is what makes the form differ from a blank
    // one.
    tab->form()->field("onset")->change(QStringLiteral("Today"));
    pump();
    click(drawer, "visitComplaint.save");
    // A successful save closes the drawer, which can be waited for. A refused one gives no such
    // sign, so the app is left to come to rest before requests are counted.
    if (c.saved) settleUntil([&] { return !routed(routes::todaysVisit); });
    else harness.settle();
    EXPECT_EQ(sent("POST", "/api/v1/patient-chief-complaints").size(), c.saved ? 1u : 0u);
    EXPECT_EQ(routed(routes::todaysVisit), !c.saved);
    if (!c.saved) {
      EXPECT_TRUE(errorOf(tab, "name").has_value());
      // Closes straight away although the form has edits, unlike the cross, which would ask first.
      drawer->closePopover();
      pump();
    } else {
      const Json attributes = sent("POST", "/api/v1/patient-chief-complaints")[0].jsonBody()["data"]["attributes"];
      EXPECT_EQ(attributes["name"].get<std::string>().size(), 1024u);
      EXPECT_EQ(attributes["rating"], 0);
      EXPECT_EQ(attributes["is_resolved"], false);
      // Passes both when the key is missing and when it is null.
      EXPECT_TRUE(attributes.value("notes", Json()).is_null());  // an empty field is sent as nothing
      EXPECT_TRUE(toastTexts().contains("Chief complaint updated successfully."));
    }
    // Each round counts its requests from zero.
    standin->clearRequests();
  }
}

TEST_F(VisitComplaint, SaveChangesBeforeAnotherComplaintSavesStaysOpenThenShowsIt) {
  const std::string knee = putComplaint("Knee pain");
  putComplaint("Back pain", Json{{"onset", "May"}});
  reloadAda();
  TodaysVisitPopover* drawer = nullptr;
  TodaysVisitPopoverChiefComplaint* tab = openTab(drawer);
  clickRow(tab, "Knee pain");
  EXPECT_EQ(value(tab, "name"), "Knee pain");
  setTitle(tab, " worse");
  EXPECT_TRUE(tab->hasChanges());
  clickRow(tab, "Back pain");
  answer("Save Changes");
  // The form moves on to the other complaint only after the save went through, so by now the PATCH
  // has been recorded.
  ASSERT_TRUE(settleUntil([&] { return value(tab, "name") == "Back pain"; }));
  const auto patches = sent("PATCH", "/api/v1/patient-chief-complaints/" + knee);
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"]["name"], "Knee pain worse");
  EXPECT_EQ(patches[0].jsonBody()["data"]["relationships"]["patient"]["data"]["id"], ada);
  EXPECT_TRUE(toastTexts().contains("Chief complaint updated successfully."));
  // The save button closes the drawer after saving, but a save made on the way to another row must
  // leave it open.
  EXPECT_TRUE(routed(routes::todaysVisit));
  EXPECT_EQ(value(tab, "onset"), "May");
  // The list already shows the new title, so it was refreshed by the save and not only by opening
  // the tab.
  EXPECT_EQ(rowTexts(tab), (QStringList{"Knee pain worse", "Back pain"}));
  EXPECT_FALSE(tab->hasChanges());
}

TEST_F(VisitComplaint, AnInvalidFormStaysOnTheEditedComplaintWithItsMessage) {
  putComplaint("Knee pain", Json{{"onset", "June"}});
  putComplaint("Back pain");
  reloadAda();
  TodaysVisitPopover* drawer = nullptr;
  TodaysVisitPopoverChiefComplaint* tab = openTab(drawer);
  clickRow(tab, "Knee pain");
  setTitle(tab, QString());
  clickRow(tab, "Back pain");
  answer("Save Changes");
  harness.settle();
  // The press on "Back pain" must not have moved the selection. The empty title is the user's edit
  // and "June" belongs to the first complaint, so together they show that the form was not
  // refilled.
  EXPECT_EQ(tab->selectedIndex(), 0);
  EXPECT_EQ(value(tab, "name"), "");
  EXPECT_EQ(value(tab, "onset"), "June");
  EXPECT_TRUE(errorOf(tab, "name").has_value());
  EXPECT_TRUE(tab->hasChanges());
  EXPECT_EQ(writes(), 0u);
}

TEST_F(VisitComplaint, AStoredRatingOutsideTheSliderIsClamped) {
  // The slider runs from 0 to 10: -3 is raised to 0, 15 is lowered to 10, and 7 stays as it is.
  // Complaints from earlier rounds remain in the list, so the rating is part of the title to find
  // the right row.
  for (const auto& [stored, shown] : {std::pair{-3, 0}, std::pair{15, 10}, std::pair{7, 7}}) {
    putComplaint("Rated " + std::to_string(stored), Json{{"rating", stored}});
    reloadAda();
    TodaysVisitPopover* drawer = nullptr;
    TodaysVisitPopoverChiefComplaint* tab = openTab(drawer);
    clickRow(tab, QString::fromStdString("Rated " + std::to_string(stored)));
    EXPECT_EQ(tab->form()->value("rating").toInt(), shown) << stored;
    drawer->closePopover();
    pump();
  }
}

TEST_F(VisitComplaint, CancelClosesWithoutAskingTheCrossAsks) {
  TodaysVisitPopover* drawer = nullptr;
  TodaysVisitPopoverChiefComplaint* tab = openTab(drawer);
  setTitle(tab, "Sore neck");
  click(drawer, "todaysVisit.close");
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->titleView()->text(), "Unsaved Changes");
  answer("Continue Without Saving");
  EXPECT_FALSE(routed(routes::todaysVisit));
  // The first drawer is gone, so both pointers are renewed before the same edit is made again for
  // Cancel.
  tab = openTab(drawer);
  setTitle(tab, "Sore neck");
  click(drawer, "visitComplaint.cancel");
  // Cancel already means that the edits are to be dropped, so no question may appear.
  EXPECT_EQ(topAlert(), nullptr);
  EXPECT_FALSE(routed(routes::todaysVisit));
  EXPECT_EQ(writes(), 0u);
}

TEST_F(VisitComplaint, TheListOnAPageShowsOnlyOpenComplaints) {
  auto* list = new ChiefComplaintList(context, nullptr);
  place(list);
  pump();
  EXPECT_TRUE(list->findChild<QWidget*>("chiefComplaintList.empty")->isVisible());
  putComplaint("Headache", Json{{"is_resolved", true}});
  reloadAda();
  // With only a resolved complaint the list shows neither an entry nor the empty message. The
  // message depends on having no complaints at all, not on having no open ones.
  EXPECT_FALSE(list->findChild<QWidget*>("chiefComplaintList.empty")->isVisible());
  EXPECT_TRUE(list->findChildren<QWidget*>("chiefComplaintList.entry").isEmpty());
  putComplaint("Knee pain");
  reloadAda();
  const auto entries = list->findChildren<QWidget*>("chiefComplaintList.entry");
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0]->accessibleName(), "Knee pain");
  // The list was made without a parent, so the test deletes it itself while the context it was
  // built with still exists.
  delete list;
}

TEST_F(VisitComplaint, AComplaintTappedInTheInformationDrawerOpensItInTheVisitDrawer) {
  const std::string knee = putComplaint("Knee pain");
  reloadAda();
  PatientInfoPopover* info = openInfo();
  ASSERT_TRUE(info);
  auto* entry = find<QWidget>(info, "chiefComplaintList.entry");
  QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(5, entry->height() / 2));
  pump();
  ASSERT_TRUE(settleUntil([&] { return routed(routes::todaysVisit); }));
  // The visit drawer takes the place of the information drawer instead of opening on top of it.
  EXPECT_FALSE(routed(routes::patientInfo));
  EXPECT_EQ(router.current().location.query,
            (QueryParameters{{"tab", "CHIEF COMPLAINT"}, {"chief-complaint", QString::fromStdString(knee)}}));
  // This drawer was opened by the app and not by the fixture's helper, so it is taken from the
  // router's current page.
  auto* drawer = dynamic_cast<TodaysVisitPopover*>(routerView->currentPage());
  ASSERT_TRUE(drawer);
  pump();
  auto* tab = qobject_cast<TodaysVisitPopoverChiefComplaint*>(drawer->tabView());
  ASSERT_TRUE(tab);
  pump();
  EXPECT_EQ(tab->selectedIndex(), 0);
  EXPECT_EQ(tab->form()->value("name").toString(), "Knee pain");
}

}  // namespace
