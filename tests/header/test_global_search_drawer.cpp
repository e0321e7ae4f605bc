// The global search drawer against the stand-in: one request per burst of typing with the whole
// text as the one "query" parameter, clearing without a request, the empty and failed results,
// the snippet's plain text and highlighting, where every kind of hit leads (with its parameters
// read back from the router), the same patient's hit, a hit of no known kind, the taps that close
// the drawer and those that do not, and screenshots.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrlQuery>

#include "header_fixture.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/global_search_provider.h"
#include "providers/global_search_query_provider.h"
#include "providers/todays_visit_date_provider.h"
#include "support/zone_scope.h"
#include "utils/app_state_globals.h"
#include "views/router/router_view.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shell/header/header_navigation.h"
#include "views/shell/header/global_search_drawer.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/text/app_text.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
namespace quill = vx::views::quill;
using standin::FaultStep;

namespace {

// Adds the drawer's own steps to HeaderTest. A test usually calls goTo for the page underneath,
// then open, type, settled and hits in that order. The search text and its result live in
// providers of the container, not in the drawer, so they outlast a closed drawer; a test that
// searches twice has to allow for that.
class GlobalSearchDrawerTest : public HeaderTest {
protected:
  // The wait has to come before HeaderTest::TearDown. A null state counts as finished, so a test
  // that left no search state does not wait here.
  void TearDown() override {
    // A search still in its wait when the container ends would keep its suspended build: let it
    // finish first.
    settleUntil([&] {
      const auto search = container->asyncStateOf(providers::globalSearchProvider);
      return !search || !search->isLoading();
    });
    HeaderTest::TearDown();
  }
  // Opens the drawer through its route and takes it from the top of the router view. If another
  // page is on top, the expectation fails and null comes back. The pointer belongs to this one
  // opening: after a pop, call open again and use the new one.
  GlobalSearchDrawer* open() {
    openRoute(context, "global-search");
    pump();
    auto* drawer = qobject_cast<GlobalSearchDrawer*>(routerView->currentPage());
    EXPECT_TRUE(drawer) << "the drawer is not on top";
    return drawer;
  }
  // Sends one key press per character to the line edit. The keys add to what the field already
  // holds, so typing "k" after "bac" searches for "back".
  void type(GlobalSearchDrawer* drawer, const QString& text) { QTest::keyClicks(drawer->field()->lineEdit(), text); }
  std::vector<standin::CapturedRequest> searches() const { return sent("GET", "/global-search"); }
  // Waits for any of the three ends of a search: the list, the "none" text or an error message. It
  // does not say which one came, so each test checks that itself, and a widget left from an
  // earlier search satisfies it too.
  bool settled(GlobalSearchDrawer* drawer) {
    return settleUntil([&] {
      return drawer->findChild<QWidget*>("globalSearch.list") || drawer->findChild<QWidget*>("globalSearch.none") ||
             drawer->findChild<ServerErrorMessage*>();
    });
  }
  // Looks the rows up afresh on every call, so a test does not hold on to rows that a later search
  // may have replaced.
  QList<DrawerRowButton*> hits(GlobalSearchDrawer* drawer) {
    return drawer->findChildren<DrawerRowButton*>("globalSearch.hit");
  }
  // A reply with one patient and the given hits.
  void replyWith(const std::string& patientId, Json results, int totalPatients = 1) {
    Json patient{
        {"first_name", "Ada"}, {"middle_name", nullptr}, {"last_name", "Lovelace"}, {"anonymous_nickname", nullptr},
        {"dob", "1980-05-04"}, {"gender", "F"},          {"mugshot_uuid", nullptr}, {"mugshot_exists_on_disk", false}};
    const Json reply{{"total_patients", totalPatients},
                     {"total_results", results.size()},
                     {"full_query", "back"},
                     {"search_terms", Json::array({"back"})},
                     {"suggestions", Json{{patientId, Json{{"patient", patient}, {"results", results}}}}}};
    standin->setPlainRoute("GET", "global-search", [reply](const standin::CapturedRequest&, const std::string&) {
      return standin::RouteReply{200, reply};
    });
  }
  // Builds one hit whose snippet contains "back", the term that replyWith reports. A null source
  // leaves the key out altogether. Passing nullptr as the date sends a JSON null, which stands for
  // a hit without a date.
  static Json hit(const char* source, const char* id, Json date = "2026-03-04T02:30:00.000Z") {
    Json h{{"id", id},
           {"date", date},
           {"attribute_matched", "text"},
           {"context", R"([{"insert":"Pain in the lower back\n"}])"}};
    if (source) h["source"] = source;
    return h;
  }
};

TEST_F(GlobalSearchDrawerTest, FiveLettersWithinTheWaitSendOneRequestForTheWholeText) {
  putPatient("Backus", "Naur");
  goTo(routes::patientSearch);
  auto* drawer = open();
  type(drawer, "backu");
  // Lets the interface catch up without waiting for the search, so the next check sees the state
  // between the last key and the request. A request sent on each key would already show up there
  // or make the later count larger than one.
  pump();
  EXPECT_TRUE(searches().empty()) << "nothing is asked during the wait";
  ASSERT_TRUE(settled(drawer));
  ASSERT_EQ(searches().size(), 1u);
  EXPECT_EQ(searches()[0].param("query"), "backu");
  EXPECT_EQ(container->read(providers::globalSearchQueryProvider), "backu");
  ASSERT_EQ(hits(drawer).size(), 1);
  EXPECT_EQ(drawer->findChild<AppText*>("globalSearch.patientName")->sourceText(), "Backus Naur");
}

TEST_F(GlobalSearchDrawerTest, TheTextReachesTheServiceUnchanged) {
  goTo(routes::patientSearch);
  auto* drawer = open();
  // Nearly every sign here has a meaning of its own in a URL: an unescaped "&" would begin a
  // second parameter, "#" would cut the query off and "%" would start an escape. The last letter
  // is outside ASCII, so it is inserted directly and not sent as a key.
  const QString text = QStringLiteral("a&b #c+% d=e?\u00e9");
  type(drawer, text.left(text.size() - 1));
  drawer->field()->lineEdit()->insert(text.right(1));  // typed through the input method
  ASSERT_TRUE(settled(drawer));
  ASSERT_EQ(searches().size(), 1u);
  const auto request = searches()[0];
  EXPECT_EQ(request.param("query"), text.toStdString());
  // The value alone would not show an extra parameter sent beside it, so the parameters are
  // counted as well.
  EXPECT_EQ(request.query.size(), 1u) << "one parameter only: " << request.target;
}

TEST_F(GlobalSearchDrawerTest, ClearingHidesTheResultsWithoutARequest) {
  putPatient("Backus", "Naur");
  goTo(routes::patientSearch);
  auto* drawer = open();
  type(drawer, "back");
  ASSERT_TRUE(settled(drawer));
  // Forgets the request for "back", so that whatever searches() finds at the end was sent after
  // the clearing.
  standin->clearRequests();
  QLineEdit* line = drawer->field()->lineEdit();
  line->selectAll();
  // One key empties the whole field because everything is selected. Deleting letter by letter
  // would pass through "bac", "ba" and "b", each a text that could be searched.
  QTest::keyClick(line, Qt::Key_Backspace);
  pump();
  EXPECT_EQ(drawer->findChild<QWidget*>("globalSearch.list"), nullptr) << "the result area goes at once";
  EXPECT_EQ(drawer->findChild<QWidget*>("globalSearch.results"), nullptr);
  EXPECT_LT(drawer->field()->geometry().bottom(), 160) << "the field stays under the title";
  EXPECT_TRUE(drawer->field()->lineEdit()->hasFocus());
  // Gives a delayed search time to come due. Without this step the empty list of requests could
  // just mean that the wait was still running.
  clock.advance(std::chrono::seconds(2));
  harness.settle();  // a request it sent would be answered by now
  EXPECT_TRUE(searches().empty());
  EXPECT_EQ(container->read(providers::globalSearchQueryProvider), "");
}

TEST_F(GlobalSearchDrawerTest, NoRecordsFound) {
  struct Case {
    const char* what;
    const char* body;
  };
  // The count and the hits must both be there for a list to show. The first case has a hit but
  // counts 0 patients, the second counts 3 but has no "suggestions" key, and the third has
  // neither.
  const Case cases[] = {
      {"hits but no patient counted",
       R"({"total_patients":0,"suggestions":{"p":{"patient":{},"results":[{"id":"n","source":"Note"}]}}})"},
      {"no hits", R"({"total_patients":3})"},
      {"nothing found", R"({"total_patients":0,"suggestions":{}})"},
  };
  goTo(routes::patientSearch);
  auto* drawer = open();
  QString text = "x";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standin->scriptFaults("GET", "/global-search", {FaultStep::reply(200, c.body)});
    // The field is not emptied between cases, so the text grows from "x" to "xx" to "xxx". Each
    // case therefore has a new text and causes its own search, which uses up the reply scripted
    // just above.
    type(drawer, text);
    ASSERT_TRUE(settled(drawer));
    auto* none = drawer->findChild<AppText*>("globalSearch.none");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->sourceText(), "No records found");
    EXPECT_TRUE(hits(drawer).isEmpty());
  }
}

TEST_F(GlobalSearchDrawerTest, AFailedSearchShowsTheErrorAndTheNextChangeSearchesAgain) {
  putPatient("Backus", "Naur");
  goTo(routes::patientSearch);
  auto* drawer = open();
  standin->scriptFaults("GET", "/global-search", {FaultStep::reply(500, R"({"message":"Server Error"})")});
  type(drawer, "bac");
  ASSERT_TRUE(settled(drawer));
  EXPECT_TRUE(drawer->findChild<ServerErrorMessage*>());
  type(drawer, "k");
  // Waits for the row itself, because settled() would also accept the error message still on show
  // from the first search.
  ASSERT_TRUE(settleUntil([&] { return hits(drawer).size() == 1; }));
  EXPECT_EQ(searches().back().param("query"), "back");
}

TEST_F(GlobalSearchDrawerTest, ReopeningShowsTheLastSearchWithoutARequest) {
  putPatient("Backus", "Naur");
  goTo(routes::patientSearch);
  auto* drawer = open();
  type(drawer, "back");
  ASSERT_TRUE(settled(drawer));
  router.pop();
  pump();
  standin->clearRequests();
  // This is a new drawer, so its text and row can only come from what the providers kept. The
  // requests were cleared after the first search, so a repeated one would be seen below.
  drawer = open();
  EXPECT_EQ(drawer->field()->lineEdit()->text(), "back");
  EXPECT_EQ(hits(drawer).size(), 1);
  harness.settle();  // a request it sent would be answered by now
  EXPECT_TRUE(searches().empty());
}

// Builds the snippets directly, without a drawer or a search. Marks are pairs of start and end
// positions in the plain text, the end not included: in "Pain in the lower back" the "b" is at 18
// and the "k" at 21, which gives {18, 22}. The "cafe" case shows that matching ignores both case
// and accents, and the last case that a missing context gives an empty text.
TEST_F(GlobalSearchDrawerTest, TheSnippetIsTheSelectableRendererWithTheTermsMarked) {
  using Shown = quill::QuillDeltaRenderer::Shown;
  struct Case {
    std::optional<QString> context;
    QStringList terms;
    QString plain;
    QList<std::pair<int, int>> marks;
    Shown shown;
  };
  const Case cases[] = {
      {R"([{"insert":"Pain in the "},{"insert":"lower back","attributes":{"bold":true}},{"insert":"\n"}])",
       {"back"},
       "Pain in the lower back",
       {{18, 22}},
       Shown::selectableDelta},
      // Text that is not a delta shows as it stands: markup is text, not formatting.
      {"Plain <b>text</b> & more", {"text"}, "Plain <b>text</b> & more", {{9, 13}}, Shown::selectablePlain},
      {R"([{"insert":"Caf\u00e9 caf\u00e9\n"}])",
       {"cafe"},
       "Caf\u00e9 caf\u00e9",
       {{0, 4}, {5, 9}},
       Shown::selectableDelta},
      {std::nullopt, {"back"}, "", {}, Shown::selectablePlain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain.toStdString());
    SearchSnippet snippet(c.context, c.terms);
    EXPECT_EQ(snippet.renderer()->shown(), c.shown);
    EXPECT_EQ(snippet.plainText(), c.plain);
    EXPECT_EQ(snippet.highlighted(), c.marks);
    EXPECT_TRUE(snippet.textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_FALSE(snippet.textInteractionFlags() & Qt::TextEditable);
  }
  // The rich text keeps its formatting: "lower back" is bold, "Pain" is not.
  SearchSnippet rich(cases[0].context, cases[0].terms);
  // A cursor's charFormat describes the character before it. Position 2 therefore reads the "a" of
  // "Pain", and position 14 the "o" of "lower", which is inside the bold run.
  QTextCursor cursor(rich.renderer()->document());
  cursor.setPosition(2);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Normal);
  cursor.setPosition(14);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(GlobalSearchDrawerTest, ANoteMatchesByItsTextWithItsDeltaAsTheContext) {
  const std::string ada = putPatient("Ada", "Lovelace");
  // The searched word is a bold run of its own between two plain ones, so the marks have to be
  // counted over the joined text: "Right " takes 0 to 5 and "knee" gives {6, 10}.
  const std::string delta =
      R"([{"insert":"Right "},{"insert":"knee","attributes":{"bold":true}},{"insert":" pain\n"}])";
  standin->put("api/v1", "notes", Json{{"patient_uuid", ada}, {"note_type", "patient"}, {"note_text", delta}});
  // Another patient's note and a deleted one do not match.
  const std::string ben = standin->put("api/v1", "patients", Json{{"first_name", "Ben"}, {"last_name", "Okafor"}});
  standin->put("api/v1", "notes", Json{{"patient_uuid", ben}, {"note_type", "patient"}, {"note_text", "elbow"}});
  // The deleted note contains the searched word, differing only in case, so it would add a second
  // row if deletion were not respected.
  const std::string gone =
      standin->put("api/v1", "notes", Json{{"patient_uuid", ada}, {"note_type", "patient"}, {"note_text", "KNEE"}});
  standin->store().softDelete("api/v1", "notes", gone);
  goTo(routes::patientSearch);
  auto* drawer = open();
  // The capital letter differs from the stored "knee", so a match also shows that case does not
  // matter.
  type(drawer, "Knee");
  ASSERT_TRUE(settled(drawer));
  const auto rows = hits(drawer);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]->findChild<AppText*>("globalSearch.source")->sourceText(), "Note");
  auto* snippet = rows[0]->findChild<SearchSnippet*>("globalSearch.snippet");
  ASSERT_TRUE(snippet);
  // The context must arrive as the stored delta, character for character. Plain text would still
  // give the right words but lose the bold run.
  EXPECT_EQ(snippet->renderer()->deltaJson(), QString::fromStdString(delta));
  EXPECT_EQ(snippet->renderer()->shown(), quill::QuillDeltaRenderer::Shown::selectableDelta);
  EXPECT_EQ(snippet->plainText(), "Right knee pain");
  EXPECT_EQ(snippet->highlighted(), (QList<std::pair<int, int>>{{6, 10}}));
}

// Runs each kind of hit from the same start: no patient open and the patient search underneath.
// The stack is listed from the bottom up. Record kinds open their drawer over the office visit,
// while an exam leads to the graphing page with its id in a provider and no query.
TEST_F(GlobalSearchDrawerTest, EveryKindOfHitOpensItsRecord) {
  // The hits are dated 02:30 UTC on 4 March, which is 20:30 on 3 March in Chicago. A conversion to
  // local time would therefore give the wrong day and fail the check below.
  ZoneScope zone("America/Chicago");
  const std::string ada = putPatient("Ada", "Lovelace");
  struct Case {
    const char* source;
    QStringList stack;
    QueryParameters query;
  };
  const QStringList visit{"patient-search", "office-visit", "popover/todays-visit"};
  const Case cases[] = {
      {"Note", {"patient-search", "office-visit", "popover/notes"}, {{"note", "rec-1"}}},
      {"Patient Location Indication", visit, {{"location-indication", "rec-1"}, {"tab", "LOCATION"}}},
      {"Patient Location Indication Point", visit, {{"location-indication", "rec-1"}, {"tab", "LOCATION"}}},
      {"Patient Chief Complaint", visit, {{"chief-complaint", "rec-1"}, {"tab", "CHIEF COMPLAINT"}}},
      {"Patient Chief Complaint Snapshot", visit, {{"chief-complaint", "rec-1"}, {"tab", "CHIEF COMPLAINT"}}},
      {"Patient Attachment", visit, {{"patient-attachment", "rec-1"}, {"tab", "ATTACHMENTS"}}},
      {"Patient Image", visit, {{"patient-photo", "rec-1"}, {"tab", "PHOTOS"}}},
      {"Exam", {"graphing"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    replyWith(ada, Json::array({hit(c.source, "rec-1")}));
    // A new search each time: the last result is kept while the text stays.
    container->notifier(providers::globalSearchQueryProvider).set(QString());
    pump();
    // The case before left Ada as the open patient. Without this reset the next hit would be one
    // of the same patient, which opens over the current page and does not add the office visit to
    // the stack.
    container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>());
    setSection(section::selectPatient);
    goTo(routes::patientSearch);
    auto* drawer = open();
    type(drawer, "back");
    ASSERT_TRUE(settled(drawer));
    ASSERT_EQ(hits(drawer).size(), 1);
    // Makes the first recent-patients request found below the one that this case's tap caused, not
    // one from an earlier case.
    standin->clearRequests();
    QTest::mouseClick(hits(drawer)[0], Qt::LeftButton, {}, QPoint(8, 8));
    pump();
    EXPECT_EQ(stackNames(), c.stack);
    EXPECT_EQ(router.current().location.query, c.query);
    // Read back from the location's text, each parameter comes back whole.
    const QUrlQuery readBack(router.location().section('?', 1));
    for (const auto& [key, value] : c.query) EXPECT_EQ(readBack.queryItemValue(key, QUrl::FullyDecoded), value);
    const auto patient = container->read(providers::currentPatientProvider);
    EXPECT_EQ(patient->id, QString::fromStdString(ada));
    EXPECT_EQ(patient->fullName(), "Ada Lovelace");
    if (QString(c.source) == "Exam") {
      EXPECT_EQ(container->read(providers::currentSectionProvider), section::graphing);
      EXPECT_EQ(container->read(providers::currentExamIdProvider), QString("rec-1"));
    } else {
      EXPECT_EQ(container->read(providers::currentSectionProvider), section::patientRecords);
      // The day as the service wrote it (4 March), though it is still 3 March in Chicago.
      EXPECT_EQ(container->read(providers::todaysVisitDateProvider).toString(), "2026-03-04T00:00:00.000");
    }
    // The request is sent apart from the navigation, so it may come after the new page is already
    // up and has to be waited for.
    ASSERT_TRUE(settleUntil([&] { return !sent("POST", "/recent-patients").empty(); }));
    EXPECT_EQ(sent("POST", "/recent-patients")[0].jsonBody(), Json({{"patient_uuid", ada}}));
  }
}

TEST_F(GlobalSearchDrawerTest, RecordIdsTravelWholeThroughTheLocation) {
  const std::string ada = putPatient("Ada", "Lovelace");
  // Each sign tests a different slip: "&" would split the id in two, "#" would end the query, and
  // the literal "%20" would come back as a space if its "%" were not escaped.
  const char* odd = "n&1=2+3 #4?5%20";
  replyWith(ada, Json::array({hit("Note", odd)}));
  goTo(routes::patientSearch);
  auto* drawer = open();
  type(drawer, "back");
  ASSERT_TRUE(settled(drawer));
  QTest::mouseClick(hits(drawer)[0], Qt::LeftButton, {}, QPoint(8, 8));
  pump();
  ASSERT_EQ(router.current().route->name, "popover/notes");
  EXPECT_EQ(router.queryParameter("note"), QString(odd));
  const QString location = router.location();
  const QUrlQuery readBack(location.mid(location.indexOf('?') + 1));
  // A count of one shows that the "&" did not split the id; the comparison after it shows that the
  // rest came through unchanged.
  EXPECT_EQ(readBack.queryItems(QUrl::FullyDecoded).size(), 1) << location.toStdString();
  EXPECT_EQ(readBack.queryItemValue("note", QUrl::FullyDecoded), QString(odd)) << location.toStdString();
}

TEST_F(GlobalSearchDrawerTest, AHitOfTheOpenPatientOpensTheDrawerOverTheCurrentPage) {
  // openPatient makes Ada the current patient, where putPatient in the other tests only stores
  // her. That is what makes the hit one of the same patient, so graphing stays at the bottom of
  // the stack and no office visit is put in between.
  const std::string ada = openPatient("Ada", "Lovelace");
  setSection(section::graphing);
  replyWith(ada, Json::array({hit("Patient Chief Complaint", "cc-1")}));
  goTo("graphing");
  auto* drawer = open();
  type(drawer, "back");
  ASSERT_TRUE(settled(drawer));
  QTest::mouseClick(hits(drawer)[0], Qt::LeftButton, {}, QPoint(8, 8));
  pump();
  EXPECT_EQ(stackNames(), (QStringList{"graphing", "popover/todays-visit"}));
  EXPECT_EQ(router.queryParameter("tab"), QString("CHIEF COMPLAINT"));
}

TEST_F(GlobalSearchDrawerTest, AHitOfNoKnownKindOnlyOpensThePatient) {
  const std::string ada = putPatient("Ada", "Lovelace");
  // One hit has no source at all and the other a source that has no page to lead to. Both are
  // listed, the first under the label "Unknown". Only the first is tapped.
  replyWith(ada, Json::array({hit(nullptr, "x-1"), hit("Prescription", "x-2")}));
  goTo(routes::patientSearch);
  auto* drawer = open();
  type(drawer, "back");
  ASSERT_TRUE(settled(drawer));
  ASSERT_EQ(hits(drawer).size(), 2);
  const auto sources = drawer->findChildren<AppText*>("globalSearch.source");
  ASSERT_EQ(sources.size(), 2);
  EXPECT_EQ(sources[0]->sourceText(), "Unknown");
  EXPECT_EQ(sources[1]->sourceText(), "Prescription");
  QTest::mouseClick(hits(drawer)[0], Qt::LeftButton, {}, QPoint(8, 8));
  pump();
  EXPECT_EQ(stackNames(), QStringList{"patient-search"}) << "the drawer closed, nothing opened";
  EXPECT_EQ(container->read(providers::currentPatientProvider)->id, QString::fromStdString(ada));
  // The patient is now open, but the section has not moved to the patient records as it does for a
  // known kind of record.
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::selectPatient);
  ASSERT_TRUE(settleUntil([&] { return !sent("POST", "/recent-patients").empty(); }));
  EXPECT_EQ(sent("POST", "/recent-patients")[0].jsonBody(), Json({{"patient_uuid", ada}}));
}

TEST_F(GlobalSearchDrawerTest, AHitWithoutADateShowsNoneAndLeavesTheVisitDay) {
  const std::string ada = putPatient("Ada", "Lovelace");
  replyWith(ada, Json::array({hit("Note", "n-1", nullptr)}));
  // A day unlike any other in the test, so that overwriting it with an empty value or with today
  // would show in the last check.
  const Timestamp before = Timestamp::parse(QStringLiteral("2025-12-01T00:00:00"));
  container->notifier(providers::todaysVisitDateProvider).set(before);
  goTo(routes::patientSearch);
  auto* drawer = open();
  type(drawer, "back");
  ASSERT_TRUE(settled(drawer));
  EXPECT_EQ(drawer->findChild<AppText*>("globalSearch.date")->sourceText(), "");
  QTest::mouseClick(hits(drawer)[0], Qt::LeftButton, {}, QPoint(8, 8));
  pump();
  EXPECT_EQ(router.current().route->name, "popover/notes");
  EXPECT_EQ(container->read(providers::todaysVisitDateProvider), before);
}

TEST_F(GlobalSearchDrawerTest, ThePanelKeepsTheDrawerAndTheScrimClosesIt) {
  goTo(routes::patientSearch);
  auto* drawer = open();
  // Qt hands a mouse event that a widget ignores on to its parent. Taps on the title and on the
  // empty foot of the panel must therefore stop before they reach the drawer, which takes them as
  // taps on the scrim.
  QTest::mouseClick(drawer->findChild<QWidget*>("globalSearch.title"), Qt::LeftButton);
  QTest::mouseClick(drawer->panel(), Qt::LeftButton, {},
                    QPoint(drawer->panel()->width() / 2, drawer->panel()->height() - 5));
  pump();
  EXPECT_EQ(router.current().route->name, "global-search");
  // A point near the lower left corner, beside the panel: the panel is centred and leaves a margin
  // of at least 50 pixels in the windows that PanelPlace measures.
  QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(10, drawer->height() - 10));
  pump();
  EXPECT_EQ(router.current().route->name, "patient-search");
  drawer = open();
  click(drawer, "globalSearch.close");
  EXPECT_EQ(router.current().route->name, "patient-search");
}

// The panel starts 60 pixels down, is centred and takes nine tenths of the window's height: 648 of
// 720, 972 of 1080, 540 of 600. Its width is 1024 of 1280, which is four fifths, but 1200 of 1920
// and 300 of 400, where that share would give 1536 and 320. The drawer stays open throughout, so
// this also checks that it follows a resize.
TEST_F(GlobalSearchDrawerTest, PanelPlace) {
  goTo(routes::patientSearch);
  auto* drawer = open();
  struct Case {
    QSize window;
    QRect panel;
  };
  const Case cases[] = {
      {{1280, 720}, {128, 60, 1024, 648}},
      {{1920, 1080}, {360, 60, 1200, 972}},
      {{400, 600}, {50, 60, 300, 540}},
  };
  for (const Case& c : cases) {
    resizeWindow(c.window);
    EXPECT_EQ(drawer->panel()->geometry(), c.panel) << c.window.width();
  }
}

TEST_F(GlobalSearchDrawerTest, Screenshots) {
  const std::string ada = putPatient("Ada", "Lovelace");
  replyWith(ada, Json::array({hit("Note", "n-1"), hit("Patient Chief Complaint", "c-1"), hit("Exam", "e-1", nullptr)}));
  for (QSize size : {QSize(1000, 720), QSize(1920, 1080)}) {
    resizeWindow(size);
    goTo(routes::patientSearch);
    auto* drawer = open();
    // On the second pass the drawer opens with "back" already in it, kept from the first. Typing
    // again would make it "backback".
    if (drawer->field()->lineEdit()->text().isEmpty()) type(drawer, "back");
    ASSERT_TRUE(settled(drawer));
    const QImage image = shot("global_search");
    // The panel lists the patient with the three hits, each drawn inside the panel.
    EXPECT_EQ(drawer->findChild<AppText*>("globalSearch.patientName")->sourceText(), "Ada Lovelace");
    // Row and panel are both measured in the window's coordinates, the same ones in which the
    // image is read for ink. A row that is laid out but draws nothing fails the ink check.
    const QRect panel = rectIn(drawer->panel(), &window);
    ASSERT_EQ(hits(drawer).size(), 3);
    for (DrawerRowButton* row : hits(drawer)) {
      const QRect at = rectIn(row, &window);
      EXPECT_TRUE(panel.contains(at)) << size.width();
      EXPECT_FALSE(inkBounds(image, at).isEmpty()) << size.width();
    }
    // Closes the drawer, so that the next size starts from the patient search and opens a new one.
    router.pop();
    pump();
  }
}

}  // namespace
