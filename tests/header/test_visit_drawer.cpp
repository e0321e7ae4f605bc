// The visit drawer over the cloud stand-in: its header by the visit's local day, its tabs, its
// width, and the attachments and photos tabs: the size rule, what a save sends, and saves that
// refuse or fail keeping the drawer and its edits.

#include <gtest/gtest.h>

#include <QTest>

#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/route_names.h"
#include "providers/todays_visit_date_provider.h"
#include "support/save_faults.h"
#include "support/uncaught_errors.h"
#include "utils/formatters/date_formatter.h"
#include "views/router/router_view.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/files/upload_size_check.h"
#include "views/shared/markdown/markdown_view.h"
#include "rich_text/quill_controller.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/screens/drawers/todays_visit_popover.h"
#include "views/screens/drawers/todays_visit_popover_attachments.h"
#include "views/screens/drawers/todays_visit_popover_photos.h"
#include "views/screens/drawers/unsaved_changes_protocol.h"
#include "views/shared/text/app_text.h"
#include "views/shared/upload/file_upload_canvas.h"
#include "visit_fixture.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using namespace std::chrono_literals;
using standin::FaultStep;

namespace {

// Attachments and photos share one tab class, so the helpers below serve both. The tests differ in
// the tab they open and in the flag and query key that go with it.
class VisitDrawer : public VisitDrawerTest {
protected:
  // Null on a tab that holds no file, such as LOCATION. It is asked for again after each tab
  // change or reopening, because the earlier view may be gone.
  VisitFileTab* fileTab(TodaysVisitPopover* drawer) { return qobject_cast<VisitFileTab*>(drawer->tabView()); }
  void typeComment(VisitFileTab* tab, const QString& text) {
    // The keys go in at the cursor, so on a stored comment the new text is added to the old one
    // and does not replace it.
    auto* editor = tab->findChild<quill::QuillCanvas*>()->editor();
    editor->setFocus();
    QTest::keyClicks(editor, text);
    pump();
  }
  std::string putAttachment(const char* flag, const char* name) {
    // The flag decides what the record is: "attachment" for a document, "patient image" for a
    // photo. The description is a delta kept as JSON text inside a string, not as nested JSON, so
    // readers have to parse it a second time.
    return standin->put("api/v1", "patient-attachments",
                        Json{{"patient_uuid", ada},
                             {"flag", flag},
                             {"filename", name},
                             {"extension", "pdf"},
                             {"description", R"([{"insert":"Signed\n"}])"},
                             {"base64", "JVBERi0xLjQK"}});
  }
};

TEST_F(VisitDrawer, TheHeaderComparesLocalCalendarDays) {
  // The virtual clock stands at 2026-01-01 00:00 UTC: still 31 December in Chicago.
  const struct {
    const char* visit;
    const char* title;
    QRgb band;
    const char* date;
  } cases[] = {
      {"2025-12-31T10:00:00Z", "TODAY'S VISIT", 0xFFFFFFFF,
       "December 31, 2025"},  // another UTC day, the same local one
      {"2025-12-30T18:00:00Z", "PATIENT ARCHIVE", 0xFFEFDEDE, "December 30, 2025"},
  };
  // Chicago is six hours behind UTC in winter. The clock reads 18:00 on 31 December there, and the
  // first visit is at 04:00 on that same day, so it is today's although the UTC dates differ. The
  // second visit is at noon on 30 December and so belongs to the archive.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.visit);
    container->notifier(providers::todaysVisitDateProvider).set(Timestamp::parse(QString::fromLatin1(c.visit)));
    TodaysVisitPopover* drawer = openVisit();
    ASSERT_TRUE(drawer);
    EXPECT_EQ(find<AppText>(drawer, "todaysVisit.title")->text(), c.title);
    // Compared with its alpha byte, so a band that is see-through would fail even in the right
    // colour.
    EXPECT_EQ(find<QWidget>(drawer, "todaysVisit.band")->palette().color(QPalette::Window).rgba(), c.band);
    EXPECT_EQ(find<AppText>(drawer, "todaysVisit.date")->text(), c.date);
    drawer->requestClose();
    pump();
    // The next round sets a new date and needs a new drawer, so the test stops here if this one is
    // still open.
    ASSERT_FALSE(routed(routes::todaysVisit));
  }
  // The very start of the local day is the edge case: it must still count as today and not as the
  // archive.
  container->notifier(providers::todaysVisitDateProvider).set(providers::startOfToday());
  TodaysVisitPopover* drawer = openVisit();
  EXPECT_FALSE(drawer->isArchive());
  EXPECT_EQ(find<AppText>(drawer, "todaysVisit.date")->text(), "December 31, 2025");
}

TEST_F(VisitDrawer, TheQueryChoosesTheTabAndAnUnknownOneShowsNone) {
  const struct {
    std::optional<QString> tab;
    int selected;
    const char* view;
  } cases[] = {{std::nullopt, 0, "visitAttachments"},
               {QStringLiteral("LOCATION"), 3, "visitLocation"},
               {QStringLiteral("PHOTOS"), 2, "visitPhotos"},
               {QStringLiteral("NOTES"), -1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab.value_or("none").toStdString());
    QueryParameters query;
    // The first case leaves the parameter out altogether, which selects the first tab. An unknown
    // name is different: it selects nothing, gives index -1 and leaves the drawer without a view.
    if (c.tab) query << qMakePair(QStringLiteral("tab"), *c.tab);
    TodaysVisitPopover* drawer = openVisit(query);
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->selectedTab(), c.selected);
    // Every cell is checked, so a second active cell would be noticed. For -1 the comparison
    // expects all four to be inactive.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(find<VisitTabCell>(drawer, "todaysVisit.tab." + TodaysVisitPopover::tabKeys()[i])->active(),
                i == c.selected);
    if (c.view) EXPECT_EQ(drawer->tabView()->objectName(), c.view);
    else EXPECT_EQ(drawer->tabView(), nullptr);
    drawer->closePopover();
    pump();
  }
}

TEST_F(VisitDrawer, TheActiveLastCellHasNoRightLine) {
  TodaysVisitPopover* drawer = openVisit({{"tab", "LOCATION"}});
  const QRgb line = VisitTabCell::lineColor.rgba();
  // LOCATION is the active last cell and PHOTOS its inactive neighbour. The line between the two
  // is drawn by LOCATION on its left edge, so PHOTOS must have none on its right; it has the
  // bottom line instead, which the active cell leaves out.
  for (const char* key : {"LOCATION", "PHOTOS"}) {
    SCOPED_TRACE(key);
    auto* cell = find<VisitTabCell>(drawer, QStringLiteral("todaysVisit.tab.") + key);
    // Positions below come from the picture's own size and not from the cell's, so they also fit
    // on a screen with scaling.
    const QImage picture = cell->grab().toImage();
    const int mid = picture.height() / 2;
    const bool active = cell->active();
    EXPECT_EQ(picture.pixel(0, mid) == line, active);  // the left line of the active cell
    EXPECT_FALSE(picture.pixel(picture.width() - 1, mid) == line);  // LOCATION: none on its right
    EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() - 1) == line, !active);  // the bottom line
  }
}

TEST_F(VisitDrawer, ThePanelNarrowsBelow850Wide) {
  // The wide layout starts at 850 itself: one pixel less gives a panel of 650 instead of 800,
  // while the distance from the top stays 60.
  for (const auto& [width, panel] : {std::pair{849, 650}, std::pair{850, 800}}) {
    resizeWindow(QSize(width, 720));
    TodaysVisitPopover* drawer = openVisit();
    EXPECT_EQ(drawer->panelPlace().width(), panel) << width;
    EXPECT_EQ(drawer->panelPlace().top(), 60);
    drawer->closePopover();
    pump();
  }
}

TEST_F(VisitDrawer, TheSizeRuleRefusesMoreThanFiveMegabytes) {
  const struct {
    qsizetype length;
    bool accepted;
    const char* shown;
  } cases[] = {{6'673'333, true, nullptr}, {6'673'334, false, "too large (5.01MB)"}, {9'333'334, false, "(7.0MB)"}};
  TodaysVisitPopover* drawer = openVisit();
  VisitFileTab* tab = fileTab(drawer);
  ASSERT_TRUE(tab);
  // Four base64 characters hold three bytes, and a megabyte counts as 1,000,000 bytes. 6,673,333
  // characters make 5.004999... MB, which still rounds to 5.00 and passes; one more makes
  // 5.0050005 MB, which rounds to 5.01 and is refused. The limit thus acts on the size rounded to
  // two decimals.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(tab->takeFile(QString(c.length, QLatin1Char('A')), "scan.pdf", "pdf"), c.accepted);
    pump();
    if (c.accepted) {
      EXPECT_EQ(tab->pendingName(), "scan.pdf");
      EXPECT_EQ(topAlert(), nullptr);
      continue;
    }
    ASSERT_TRUE(topAlert());
    EXPECT_EQ(topAlert()->titleView()->text(), "File too large");
    EXPECT_TRUE(topAlert()->messageView()->markdown().contains(c.shown))
        << topAlert()->messageView()->markdown().toStdString();
    // The alert has to go before the next round, which checks the topmost alert again.
    answer("Ok");
  }
  // The size is just over 7 MB. The text drops the second zero but keeps one decimal, so it reads
  // "7.0" and not "7.00" or "7".
  EXPECT_EQ(uploadSizeText(uploadMegabytes(9'333'334)), "7.0");
}

TEST_F(VisitDrawer, ANewAttachmentNeedsAFileThenPostsItWithTheComment) {
  // The office-visit page watches the flag; the placeholder here does not.
  const auto watched = container->listen(providers::officeVisitNeedsRefreshProvider, nullptr, [] {});
  TodaysVisitPopover* drawer = openVisit();
  VisitFileTab* tab = fileTab(drawer);
  // Saving without a file sends nothing and leaves the drawer open, so the same drawer can be used
  // for the complete attachment below.
  click(drawer, "visitAttachments.save");
  EXPECT_TRUE(toastTexts().contains("Please upload a file.")) << toastTexts().join("|").toStdString();
  EXPECT_TRUE(routed(routes::todaysVisit));
  ASSERT_TRUE(tab->takeFile("JVBERi0xLjQK", "scan.pdf", "pdf"));
  typeComment(tab, "Lab results");
  click(drawer, "visitAttachments.save");
  ASSERT_TRUE(settleUntil([&] { return !routed(routes::todaysVisit); }));
  const auto posts = sent("POST", "/api/v1/patient-attachments");
  ASSERT_EQ(posts.size(), 1u);
  const Json attributes = posts[0].jsonBody()["data"]["attributes"];
  EXPECT_EQ(attributes["base64"], "JVBERi0xLjQK");
  EXPECT_EQ(attributes["filename"], "scan.pdf");
  EXPECT_EQ(attributes["flag"], "attachment");
  // The description arrives as a string and is parsed here once more. The line break was not
  // typed; the editor's document ends with one.
  EXPECT_EQ(Json::parse(attributes["description"].get<std::string>())[0]["insert"], "Lab results\n");
  EXPECT_TRUE(toastTexts().contains("Updated file successfully."));
  EXPECT_EQ(currentRoute(), "office-visit");
  EXPECT_TRUE(container->read(providers::officeVisitNeedsRefreshProvider));
}

TEST_F(VisitDrawer, AStoredAttachmentKeepsItsFileAndSendsOnlyItsComment) {
  const std::string id = putAttachment("attachment", "intake.pdf");
  TodaysVisitPopover* drawer = openVisit({{"patient-attachment", QString::fromStdString(id)}});
  VisitFileTab* tab = fileTab(drawer);
  EXPECT_EQ(tab->pendingName(), "intake.pdf");
  EXPECT_FALSE(tab->pendingContent().has_value());  // fetched without its content
  // The file of a stored attachment is fixed, and only its comment can be edited. The area shows
  // this, and takeFile refuses a new file even when called directly.
  EXPECT_FALSE(tab->fileArea()->changeable());
  EXPECT_FALSE(tab->takeFile("QUJD", "other.pdf", "pdf"));
  click(drawer, "visitAttachments.save");  // nothing edited
  // With nothing edited, Save simply closes the drawer and sends no request.
  EXPECT_FALSE(routed(routes::todaysVisit));
  EXPECT_EQ(writes(), 0u);

  drawer = openVisit({{"patient-attachment", QString::fromStdString(id)}});
  typeComment(fileTab(drawer), "Signed twice ");
  click(drawer, "visitAttachments.save");
  ASSERT_TRUE(settleUntil([&] { return !routed(routes::todaysVisit); }));
  const auto patches = sent("PATCH", "/api/v1/patient-attachments/" + id);
  ASSERT_EQ(patches.size(), 1u);
  const Json attributes = patches[0].jsonBody()["data"]["attributes"];
  // The content was never loaded, so it must not be part of the update. The name and extension do
  // go along, unchanged.
  EXPECT_FALSE(attributes.contains("base64"));
  EXPECT_EQ(attributes["filename"], "intake.pdf");
  EXPECT_EQ(attributes["extension"], "pdf");
  EXPECT_NE(attributes["description"].get<std::string>().find("Signed twice"), std::string::npos);
  // Looks into the store itself: an update without the content must leave the stored content as it
  // was.
  EXPECT_EQ(standin->store().find("api/v1", "patient-attachments", id)->attributes["base64"], "JVBERi0xLjQK");
  EXPECT_TRUE(toastTexts().contains("Updated file successfully."));
}

TEST_F(VisitDrawer, CancelAsksAfterAFileWasChosen) {
  TodaysVisitPopover* drawer = openVisit();
  // Choosing a file is enough to count as an unsaved change, even with no comment typed. Cancel
  // asks here, unlike on the complaint tab, where it drops the edits without a question.
  ASSERT_TRUE(fileTab(drawer)->takeFile("JVBERi0xLjQK", "scan.pdf", "pdf"));
  click(drawer, "visitAttachments.cancel");
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->titleView()->text(), "Unsaved Changes");
  answer("Continue Without Saving");
  EXPECT_FALSE(routed(routes::todaysVisit));
  EXPECT_EQ(writes(), 0u);
}

TEST_F(VisitDrawer, SaveChangesThatRefusesOrFailsKeepsTheDrawerAndItsEdits) {
  // A comment without a file: "Save Changes" on the cross, then on another tab.
  TodaysVisitPopover* drawer = openVisit();
  typeComment(fileTab(drawer), "Only a comment");
  // Leaving by the cross and leaving for another tab both offer to save first. When the save is
  // refused, neither may go ahead, or the comment would be lost.
  for (const char* request : {"close", "tab"}) {
    SCOPED_TRACE(request);
    if (QString(request) == "close") click(drawer, "todaysVisit.close");
    else click(drawer, "todaysVisit.tab.PHOTOS");
    answer("Save Changes");
    harness.settle();
    EXPECT_TRUE(routed(routes::todaysVisit));
    EXPECT_EQ(drawer->selectedTab(), 0);
    EXPECT_TRUE(drawer->protocol()->hasChanges());
    // Only the beginning is compared, since the 20 characters asked for reach past the 14 that
    // were typed.
    EXPECT_TRUE(fileTab(drawer)->controller()->plainText(0, 20).startsWith("Only a comment"));
  }
  EXPECT_TRUE(toastTexts().contains("Please upload a file."));
  EXPECT_EQ(writes(), 0u);

  // A file and a failing service: the error goes to the error handler, the drawer stays.
  ASSERT_TRUE(fileTab(drawer)->takeFile("JVBERi0xLjQK", "scan.pdf", "pdf"));
  standin->scriptFaults("POST", "/api/v1/patient-attachments", {FaultStep::reply(500, R"({"message":"Down"})")});
  // Created before the press, so that the error of the failing save is collected here.
  CapturedErrors errors;
  click(drawer, "todaysVisit.close");
  answer("Save Changes");
  ASSERT_TRUE(settleUntil([&] { return !errors.errors.empty(); }));
  // The failed request was sent once and not repeated. The edits are still marked as unsaved, so
  // the user can try again.
  EXPECT_EQ(sent("POST", "/api/v1/patient-attachments").size(), 1u);
  EXPECT_TRUE(routed(routes::todaysVisit));
  EXPECT_TRUE(drawer->protocol()->hasChanges());
}

TEST_F(VisitDrawer, APhotoNeedsAnImageAndAStoredOneSavesWithItsContent) {
  TodaysVisitPopover* drawer = openVisit({{"tab", "PHOTOS"}});
  click(drawer, "visitPhotos.save");
  EXPECT_TRUE(toastTexts().contains("Please upload an image."));
  EXPECT_TRUE(routed(routes::todaysVisit));
  drawer->closePopover();
  pump();

  const std::string id = putAttachment("patient image", "knee.png");
  drawer = openVisit({{"tab", "PHOTOS"}, {"patient-photo", QString::fromStdString(id)}});
  VisitFileTab* tab = fileTab(drawer);
  EXPECT_EQ(tab->pendingContent(), "JVBERi0xLjQK");  // a stored photo comes with its content
  // As with attachments, saving an unchanged photo only closes the drawer, even though its content
  // is loaded.
  click(drawer, "visitPhotos.save");
  EXPECT_FALSE(routed(routes::todaysVisit));
  EXPECT_EQ(writes(), 0u);

  drawer = openVisit({{"tab", "PHOTOS"}, {"patient-photo", QString::fromStdString(id)}});
  // A stored photo accepts a new image, where a stored attachment refuses a new file. Its update
  // therefore does carry the content.
  ASSERT_TRUE(fileTab(drawer)->takeFile("iVBORw0K", "knee2.png", "png"));
  click(drawer, "visitPhotos.save");
  ASSERT_TRUE(settleUntil([&] { return !routed(routes::todaysVisit); }));
  const auto patches = sent("PATCH", "/api/v1/patient-attachments/" + id);
  ASSERT_EQ(patches.size(), 1u);
  // The photo's update is marked with this parameter, which goes with the content sent in the
  // body.
  EXPECT_TRUE(patches[0].param("with-base64").has_value());
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"]["base64"], "iVBORw0K");
  EXPECT_TRUE(toastTexts().contains("Updated photo successfully."));
  EXPECT_EQ(currentRoute(), "office-visit");
}

TEST_F(VisitDrawer, APhotoIdInTheQueryIsNotReadByTheAttachmentsTab) {
  const std::string id = putAttachment("patient image", "knee.png");
  TodaysVisitPopover* drawer = openVisit({{"tab", "PHOTOS"}, {"patient-photo", QString::fromStdString(id)}});
  click(drawer, "todaysVisit.tab.ATTACHMENTS");
  // There may be no file tab for a moment while the views change, so the pointer is checked before
  // its kind.
  settleUntil([&] { return fileTab(drawer) && fileTab(drawer)->kind() == VisitFileTab::Kind::attachment; });
  // The photo's id is in the query under a key of its own. Were it read here, the tab would show
  // "knee.png" as a stored attachment; instead it is empty and takes a new file.
  EXPECT_FALSE(fileTab(drawer)->pendingName().has_value());
  EXPECT_TRUE(fileTab(drawer)->fileArea()->changeable());
}

}  // namespace
