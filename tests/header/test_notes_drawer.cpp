// The notes drawer and the note templates manager over the cloud stand-in: what a save sends
// and where the drawer goes afterwards, the archive look, template inserts, failures that keep
// the text, and the manager's creates, updates, deletes and validation.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "header_fixture.h"
#include "providers/current_patient_provider.h"
#include "providers/route_names.h"
#include "support/save_faults.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "utils/manual_clock.h"
#include "views/router/router_view.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/form_text.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/markdown/markdown_view.h"
#include "rich_text/quill_controller.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/screens/drawers/notes_popover.h"
#include "views/screens/drawers/notes_popover_templates.h"
#include "views/shared/text/app_text.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using namespace std::chrono_literals;
using standin::FaultStep;

namespace {

// Reads the whole document without its closing line break: a note stored as "Left knee\n" gives
// "Left knee". A break that a template brings along stands before the closing one and stays, as in
// "Hello follow-up\n".
QString plainTextOf(quill::QuillController* controller) { return controller->plainText(0, controller->length()); }

// Starts each test on the visit page with a patient open and the real drawers in the router. The
// open helpers forget the requests made on the way, so that sent() and writes() speak only of what
// the test does next.
class NotesDrawerTest : public HeaderTest {
protected:
  void SetUp() override {
    // Has to run first, as the lines below use the router view and the patient helpers that the
    // base provides.
    HeaderTest::SetUp();
    routerView->setFactory(routes::notes, [this](const AppRouter::Entry& entry, QWidget* parent) {
      return new NotesPopover(context, entry.location.query, parent);
    });
    routerView->setFactory(routes::noteTemplates, [this](const AppRouter::Entry& entry, QWidget* parent) {
      return new NotesPopoverTemplates(context, entry.arguments.value("type").toString(), parent);
    });
    // The id is kept because putNote ties its notes to this patient; a note put for another would
    // not be the open patient's.
    patientId = openPatient("Ada", "Lovelace");
    setSection(section::patientRecords);
    goTo("office-visit");
  }

  // A note of Ada's, written `daysAgo` days before the application's today.
  std::string putNote(std::optional<std::string> text, int daysAgo) {
    Json attributes{{"note_type", "patient"}, {"is_html", true}, {"patient_uuid", patientId}};
    // A note without a text is stored with an explicit null, so the field is there but holds no
    // string.
    attributes["note_text"] = text ? Json(*text) : Json();
    const std::string id = standin->put("api/v1", "notes", attributes);
    // The creation time is set after the note is stored, and from the test's clock. With daysAgo 3
    // it is 72 hours before now, which makes the note an earlier day's; with 0 it is today's.
    const auto written = Timestamp::utc(clock.now() - std::chrono::hours(24 * daysAgo));
    standin->store().setCreatedAt("api/v1", "notes", id, written.toIsoString());
    return id;
  }
  // The text may be a delta or plain words. The is_html mark is true in both cases, so it does not
  // tell them apart.
  std::string putTemplate(const std::string& name, const std::string& text, const std::string& type = "patient") {
    return standin->put("api/v1", "custom-note-templates",
                        Json{{"template_type", type}, {"name", name}, {"is_html", true}, {"template_text", text}});
  }

  // Opens the drawer and waits for its editor, which is built only when a patient is open. It
  // gives null when another page is on top, so callers assert the result before using it.
  NotesPopover* openNotes(const QueryParameters& query = {}) {
    router.pushNamed(routes::notes, query);
    pump();
    auto* drawer = dynamic_cast<NotesPopover*>(routerView->currentPage());
    // EXPECT and not ASSERT, because a function that returns a value cannot use the latter; the
    // plain check below does the leaving.
    EXPECT_TRUE(drawer);
    if (!drawer) return nullptr;
    EXPECT_TRUE(settleUntil([&] { return drawer->findChild<quill::QuillCanvas*>("notesPopover.editor"); }));
    harness.advance(300ms);
    // Drops the reads made while opening, and with them any earlier writes, so that counts start
    // from zero here.
    standin->clearRequests();
    return drawer;
  }
  // Waits for at least one entry in the list, so a template has to be stored before this is
  // called.
  NotesPopoverTemplates* openTemplates(const QueryParameters& query = {}) {
    router.pushNamed(routes::noteTemplates, query);
    pump();
    auto* drawer = dynamic_cast<NotesPopoverTemplates*>(routerView->currentPage());
    EXPECT_TRUE(drawer);
    if (!drawer) return nullptr;
    EXPECT_TRUE(settleUntil([&] { return !drawer->findChildren<QWidget*>("noteTemplates.entry").isEmpty(); }));
    harness.advance(300ms);
    standin->clearRequests();
    return drawer;
  }
  // The keys go to the editor inside the canvas and not to the canvas itself, and the focus is set
  // first so that the typing lands there.
  void type(NotesPopover* drawer, const QString& text) {
    auto* canvas = find<quill::QuillCanvas>(drawer, "notesPopover.editor");
    canvas->editor()->setFocus();
    QTest::keyClicks(canvas->editor(), text);
    pump();
  }
  // Presses the button of the top alert by its text, whatever its letter case. It returns right
  // after the click, since the dialog and the buttons being looped over may be gone by then.
  void answer(const QString& text) {
    ASSERT_TRUE(topAlert());
    for (AppButton* b : topAlert()->buttons())
      if (b->shownText().compare(text, Qt::CaseInsensitive) == 0) {
        b->click();
        pump();
        return;
      }
    FAIL() << "no button " << text.toStdString();
  }
  // rfind with position 0 tests for a prefix, so "/api/v1/notes" also finds "/api/v1/notes/"
  // followed by an id.
  std::vector<standin::CapturedRequest> sent(const std::string& method, const std::string& prefix) const {
    std::vector<standin::CapturedRequest> out;
    for (const auto& r : standin->requests())
      if (r.method == method && r.path.rfind(prefix, 0) == 0) out.push_back(r);
    return out;
  }
  // Counts whatever is not a GET, so a create, an update and a delete weigh the same; each
  // comparison adds 0 or 1.
  std::size_t writes() const {
    std::size_t n = 0;
    for (const auto& r : standin->requests()) n += r.method != "GET";
    return n;
  }
  // Looks through the whole stack and not just at its top, so a drawer that lies under something
  // else still counts as open.
  bool drawerOpen(const QString& route = routes::notes) const { return stackNames().contains(route); }

  // Whose notes putNote writes. The fault tests below replace it for each case.
  std::string patientId;
};

TEST_F(NotesDrawerTest, SavingANewNotePostsItsDeltaThenShowsTheOfficeVisitPageAgain) {
  NotesPopover* drawer = openNotes();
  ASSERT_TRUE(drawer);
  EXPECT_EQ(find<AppText>(drawer, "notesPopover.title")->text(), "NOTES");
  EXPECT_FALSE(drawer->isArchive());
  type(drawer, "Knee better");
  EXPECT_TRUE(drawer->hasChanges());
  // Taken before the save, because the drawer and its controller are gone once it has closed.
  const Json delta = drawer->controller()->delta();
  click(drawer, "notesPopover.save");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(); }));
  const auto posts = sent("POST", "/api/v1/notes");
  ASSERT_EQ(posts.size(), 1u);
  const Json attributes = posts[0].jsonBody()["data"]["attributes"];
  EXPECT_EQ(attributes["note_type"], "patient");
  // The delta travels as a string inside the JSON body. It is parsed before the comparison, so
  // spacing and the order of keys do not matter.
  EXPECT_EQ(Json::parse(attributes["note_text"].get<std::string>()), delta);
  EXPECT_TRUE(toastTexts().contains("Updated patient note."));
  EXPECT_EQ(currentRoute(), "office-visit");
}

// An emptied note is removed and not saved as a blank, and an unchanged one causes no write at
// all. In all three cases the user still gets the same message and ends on the visit page.
TEST_F(NotesDrawerTest, AStoredNoteIsDeletedWhenClearedAndUntouchedWhenUnchanged) {
  const struct {
    const char* what;
    bool clear;
    const char* section;
    const char* method;  // the one write, or none
    QString route;  // where the router stands afterwards
  } cases[] = {
      {"cleared", true, "Patient Records", "DELETE", "office-visit"},
      {"unchanged", false, "Patient Records", nullptr, "office-visit"},
      {"unchanged, from graphing", false, "Graphing", nullptr, "office-visit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written today, so the drawer finds it without being given a note id.
    const std::string id = putNote(R"([{"insert":"Left knee\n"}])", 0);
    setSection(c.section);
    NotesPopover* drawer = openNotes();
    ASSERT_TRUE(drawer);
    EXPECT_EQ(plainTextOf(drawer->controller()), "Left knee");
    // Measured with the drawer open. For a page with the drawer over it that is 2: from Patient
    // Records it stays 2, as the page takes the drawer's place, and from Graphing it falls to 1.
    const int before = int(router.stack().size());
    if (c.clear) {
      auto* editor = find<quill::QuillCanvas>(drawer, "notesPopover.editor")->editor();
      editor->setFocus();
      editor->selectAll();
      QTest::keyClick(editor, Qt::Key_Delete);
      pump();
    }
    // The same message is expected in every case, so what the case before left behind is taken
    // down first.
    views::hideError();
    click(drawer, "notesPopover.save");
    ASSERT_TRUE(settleUntil([&] { return !drawerOpen(); }));
    EXPECT_EQ(writes(), c.method ? 1u : 0u);
    if (c.method) {
      EXPECT_EQ(sent(c.method, "/api/v1/notes/" + id).size(), 1u);
    }
    EXPECT_TRUE(toastTexts().contains("Updated patient note."));
    EXPECT_EQ(currentRoute(), c.route);
    // From "Patient Records" the drawer's place is taken by the page; elsewhere it just closes.
    EXPECT_EQ(int(router.stack().size()), std::string(c.section) == "Patient Records" ? before : before - 1);
    // Removes this case's note, so that the next drawer opens on the note of its own case and not
    // on two from the same day.
    standin->store().softDelete("api/v1", "notes", id);
    goTo("office-visit");
  }
}

// The note is three days old and reached by its id. Its text is not a delta, so it has to be
// turned into one to be shown, and that must not count as an edit when it is saved.
TEST_F(NotesDrawerTest, AnEarlierNoteOpensAsArchiveAndAPlainOldNoteKeepsItsText) {
  const std::string old = putNote("Old plain note", 3);
  NotesPopover* drawer = openNotes({{"note", QString::fromStdString(old)}});
  ASSERT_TRUE(drawer);
  EXPECT_TRUE(drawer->isArchive());
  EXPECT_EQ(find<AppText>(drawer, "notesPopover.title")->text(), "NOTES ARCHIVE");
  EXPECT_EQ(find(drawer, "notesPopover.band")->palette().color(QPalette::Window), NotesPopover::archiveBand);
  EXPECT_EQ(plainTextOf(drawer->controller()), "Old plain note") << "a text that is no delta shows as it is";
  click(drawer, "notesPopover.save");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(); }));
  EXPECT_TRUE(sent("DELETE", "/api/v1/notes").empty()) << "saving it unchanged never deletes it";
}

TEST_F(NotesDrawerTest, ATemplateReplacesTheSelectionAndTheChoiceGoesBackToNone) {
  putTemplate("Follow-up", R"([{"insert":"follow-up\n"}])");
  putTemplate("Old plain", "plain words");
  NotesPopover* drawer = openNotes();
  ASSERT_TRUE(drawer);
  type(drawer, "Hello world");
  // Counted from 0, "world" runs from 6 up to but not including 11. The template's ten characters,
  // line break included, take its place, so the caret is expected at 6 + 10 = 16.
  drawer->controller()->setSelection({6, 11});  // "world"
  auto* templates = find<AppDropdownField>(drawer, "notesPopover.templates");
  // Just the two stored templates: the state of no choice is not an entry of its own.
  ASSERT_EQ(templates->button()->count(), 2);
  templates->fieldState()->change(0);
  pump();
  EXPECT_EQ(plainTextOf(drawer->controller()), "Hello follow-up\n");
  EXPECT_EQ(drawer->controller()->selection(), (quill::QuillSelection{16, 16})) << "the caret after the insert";
  // The field is emptied after the insert, so the dropdown does not go on naming a template whose
  // text may since have been edited.
  EXPECT_FALSE(drawer->form()->value("note_template").isValid());
  templates->fieldState()->change(1);
  pump();
  EXPECT_TRUE(plainTextOf(drawer->controller()).contains("plain words")) << "a plain template goes in as text";
  shot("notes_insert");
}

TEST_F(NotesDrawerTest, AFailedSaveShowsAnErrorAndKeepsTheDrawerWithItsText) {
  NotesPopover* drawer = openNotes();
  ASSERT_TRUE(drawer);
  type(drawer, "Do not lose me");
  // One failing reply only: the first save meets it, and the second reaches the store.
  standin->scriptFaults("POST", "/api/v1/notes", {FaultStep::reply(500, R"({"message":"Server Error"})")});
  click(drawer, "notesPopover.save");
  ASSERT_TRUE(settleUntil([&] { return !errorToastsOn(*toasts).isEmpty(); }));
  EXPECT_TRUE(drawerOpen());
  EXPECT_EQ(plainTextOf(drawer->controller()), "Do not lose me");
  EXPECT_FALSE(toastTexts().contains("Updated patient note."));
  shot("notes_save_failed");
  // A second try goes through.
  click(drawer, "notesPopover.save");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(); }));
  // Both tries are counted, the refused one as well.
  EXPECT_EQ(sent("POST", "/api/v1/notes").size(), 2u);
}

// Closes in two ways: with Cancel on an untouched note, which asks nothing, and with a click after
// a key press, which asks first. The arrow key alters no text, so it is the key press that counts
// here and not a difference in the note.
TEST_F(NotesDrawerTest, ClosingAfterAKeyAsksAndDiscardingSendsNothing) {
  NotesPopover* drawer = openNotes();
  ASSERT_TRUE(drawer);
  click(drawer, "notesPopover.cancel");
  EXPECT_FALSE(drawerOpen()) << "no changes: closes at once";
  goTo("office-visit");
  drawer = openNotes();
  ASSERT_TRUE(drawer);
  auto* editor = find<quill::QuillCanvas>(drawer, "notesPopover.editor")->editor();
  // A widget gets the focus only in an active window. Without it the assert below would stop the
  // test.
  QApplication::setActiveWindow(&window);
  editor->setFocus();
  ASSERT_TRUE(editor->hasFocus());
  QTest::keyClick(editor, Qt::Key_Right);  // changes nothing, still counts
  pump();
  // Ten pixels from the left edge and halfway down, beside the panel and not on one of its
  // buttons.
  QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(10, drawer->height() / 2));
  pump();
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->titleView()->text(), "Unsaved Changes");
  answer("Continue Without Saving");
  harness.advance(300ms);
  EXPECT_FALSE(drawerOpen());
  EXPECT_EQ(writes(), 0u);
}

TEST_F(NotesDrawerTest, WithoutAPatientOnlySelectPatientShowsAndCloses) {
  container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>());
  // Pushed directly and not through openNotes, which would wait for an editor that is not built
  // without a patient.
  router.pushNamed(routes::notes);
  pump();
  auto* drawer = dynamic_cast<NotesPopover*>(routerView->currentPage());
  ASSERT_TRUE(drawer);
  EXPECT_EQ(find<AppText>(drawer, "notesPopover.noPatient")->text(),
            "No patient found. Please select a patient to continue.");
  EXPECT_FALSE(drawer->findChild<QWidget*>("notesPopover.editor"));
  click(drawer, "notesPopover.selectPatient");
  EXPECT_FALSE(drawerOpen());
}

TEST_F(NotesDrawerTest, ManageTemplatesOpensThePatientTemplates) {
  putTemplate("Intake", R"([{"insert":"intake\n"}])");
  NotesPopover* drawer = openNotes();
  ASSERT_TRUE(drawer);
  click(drawer, "notesPopover.manageTemplates");
  EXPECT_EQ(currentRoute(), routes::noteTemplates);
  // The kind of templates travels as a route parameter, so the manager opens on the templates of
  // the drawer it was called from.
  EXPECT_EQ(router.queryParameter("type"), "patient");
}

// No type and an unknown type both fall back to the headings of patient notes.
TEST_F(NotesDrawerTest, TheManagerHasTheHeadingOfItsType) {
  const struct {
    QueryParameters query;
    QString heading;
    QString deleteTitle;
  } cases[] = {
      {{}, "NOTES TEMPLATES", "Delete Note Template"},
      {{{"type", "treatment"}}, "TX NOTES TEMPLATES", "Delete Tx Note Template"},
      {{{"type", "email"}}, "EMAIL TEMPLATES", "Delete Email Template"},
      {{{"type", "other"}}, "NOTES TEMPLATES", "Delete Note Template"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading.toStdString());
    // Pushed directly, because no template is stored here and openTemplates would wait for an
    // entry.
    router.pushNamed(routes::noteTemplates, c.query);
    pump();
    auto* drawer = dynamic_cast<NotesPopoverTemplates*>(routerView->currentPage());
    ASSERT_TRUE(drawer);
    EXPECT_EQ(find<AppText>(drawer, "noteTemplates.title")->text(), c.heading);
    // The title is worked out from the type alone, so it can be checked without opening the
    // question. An empty query stands for an empty type.
    EXPECT_EQ(NoteTemplatesPanel::deleteTitle(c.query.isEmpty() ? QString() : c.query[0].second), c.deleteTitle);
    router.pop();
    pump();
  }
}

// Each save or delete closes the manager, so it is opened again for the next step. The steps build
// on one another: the second finds the template made by the first, and the third the name changed
// by the second.
TEST_F(NotesDrawerTest, TheManagerCreatesUpdatesAndDeletesTemplates) {
  // The asterisks would mean emphasis in Markdown; they are there for the question asked before
  // deleting.
  const std::string intake = putTemplate("Intake *first*", R"([{"insert":"intake\n"}])");
  NotesPopoverTemplates* drawer = openTemplates();
  ASSERT_TRUE(drawer);
  NoteTemplatesPanel* panel = drawer->content();
  shot("templates");

  // A new template with an empty editor stores the lone line break.
  click(panel, "noteTemplates.create");
  QTest::keyClicks(find<AppTextField>(panel, "noteTemplates.name")->lineEdit(), "Empty one");
  click(panel, "noteTemplates.save");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(routes::noteTemplates); }));
  auto posts = sent("POST", "/api/v1/custom-note-templates");
  ASSERT_EQ(posts.size(), 1u);
  Json attributes = posts[0].jsonBody()["data"]["attributes"];
  EXPECT_EQ(attributes["name"], "Empty one");
  EXPECT_EQ(attributes["template_type"], "patient");
  EXPECT_EQ(attributes["is_html"], true);
  EXPECT_EQ(attributes["template_text"], R"([{"insert":"\n"}])");
  EXPECT_TRUE(toastTexts().contains("Updated custom template note."));

  // Selecting one loads it; saving updates it.
  views::hideError();
  drawer = openTemplates();
  ASSERT_TRUE(drawer);
  panel = drawer->content();
  const auto entries = panel->findChildren<QAbstractButton*>("noteTemplates.entry");
  // Two entries: the stored one and the one just created, which shows that the create reached the
  // store.
  ASSERT_EQ(entries.size(), 2);
  entries[0]->click();
  pump();
  EXPECT_EQ(panel->form()->value("name").toString(), "Intake *first*");
  EXPECT_EQ(plainTextOf(panel->controller()), "intake");
  QLineEdit* title = find<AppTextField>(panel, "noteTemplates.name")->lineEdit();
  title->setFocus();
  // false moves the caret to the end without selecting, so the typing adds to the title and does
  // not replace it.
  title->end(false);
  QTest::keyClicks(title, " v2");
  click(panel, "noteTemplates.save");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(routes::noteTemplates); }));
  const auto patches = sent("PATCH", "/api/v1/custom-note-templates/" + intake);
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"]["name"], "Intake *first* v2");

  // Deleting asks with the name as written; Cancel keeps it, "Yes, Remove it" deletes it.
  views::hideError();
  drawer = openTemplates();
  ASSERT_TRUE(drawer);
  panel = drawer->content();
  panel->findChildren<QAbstractButton*>("noteTemplates.remove")[0]->click();
  pump();
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->titleView()->text(), "Delete Note Template");
  // In the source "\\*" is a backslash and an asterisk. The name is escaped, so the Markdown view
  // shows its asterisks and does not turn the word between them into emphasis.
  EXPECT_EQ(topAlert()->messageView()->markdown(),
            "Are you sure you want to delete the 'Intake \\*first\\* v2' template?");
  answer("Cancel");
  EXPECT_EQ(writes(), 0u);
  // The buttons are looked up again and the same panel is used, so this also shows that cancelling
  // leaves the manager usable.
  panel->findChildren<QAbstractButton*>("noteTemplates.remove")[0]->click();
  pump();
  answer("Yes, Remove it");
  ASSERT_TRUE(settleUntil([&] { return !drawerOpen(routes::noteTemplates); }));
  EXPECT_EQ(sent("DELETE", "/api/v1/custom-note-templates/" + intake).size(), 1u);
  EXPECT_TRUE(toastTexts().contains("Deleted custom template note."));
}

// A refused title must stop the save before any request goes out, and a refused delete must leave
// both the manager and its list as they were.
TEST_F(NotesDrawerTest, TheManagerRefusesBadTitlesAndKeepsItsListWhenADeleteFails) {
  const std::string intake = putTemplate("Intake", R"([{"insert":"intake\n"}])");
  NotesPopoverTemplates* drawer = openTemplates();
  ASSERT_TRUE(drawer);
  NoteTemplatesPanel* panel = drawer->content();
  auto* name = find<AppTextField>(panel, "noteTemplates.name");
  const struct {
    QString title;
    QString error;
  } cases[] = {
      {QString(), "This field cannot be empty."},
      {QString(101, QLatin1Char('a')), "Value must have a length less than or equal to 100."},
  };
  for (const auto& c : cases) {
    // The value is set on the field directly and not typed. The two cases are an empty title and
    // one of 101 characters, one more than the limit.
    name->fieldState()->change(c.title);
    click(panel, "noteTemplates.save");
    pump();
    EXPECT_EQ(name->fieldState()->errorText(), c.error);
    EXPECT_EQ(writes(), 0u);
    EXPECT_TRUE(drawerOpen(routes::noteTemplates));
  }

  // The fault is tied to the path of this one template, so other requests are answered as usual.
  standin->scriptFaults("DELETE", "/api/v1/custom-note-templates/" + intake,
                        {FaultStep::reply(500, R"({"message":"Server Error"})")});
  panel->findChildren<QAbstractButton*>("noteTemplates.remove")[0]->click();
  pump();
  answer("Yes, Remove it");
  ASSERT_TRUE(settleUntil([&] { return !errorToastsOn(*toasts).isEmpty(); }));
  EXPECT_TRUE(drawerOpen(routes::noteTemplates));
  EXPECT_FALSE(loading->isVisible()) << "the loading dialog is gone";
  // The entry is still listed, since the service has not removed the template.
  EXPECT_EQ(panel->findChildren<QAbstractButton*>("noteTemplates.entry").size(), 1);
}

// The rich template is chosen first on purpose: if plain text failed to load, the editor would
// still hold "rich" and the last check would catch it.
TEST_F(NotesDrawerTest, AStoredNoteThatIsNoDeltaSelectsAsPlainTextInTheManager) {
  putTemplate("Plain", "just words");
  putTemplate("Rich", R"([{"insert":"rich\n"}])");
  NotesPopoverTemplates* drawer = openTemplates();
  ASSERT_TRUE(drawer);
  NoteTemplatesPanel* panel = drawer->content();
  // Finds the entries anew at each call, since a selection may rebuild the list. value() gives
  // null for an index out of range, which the assert below relies on.
  auto entry = [&](int i) { return panel->findChildren<QAbstractButton*>("noteTemplates.entry").value(i); };
  ASSERT_TRUE(entry(1));
  entry(1)->click();
  pump();
  entry(0)->click();
  pump();
  EXPECT_EQ(panel->form()->value("name").toString(), "Plain");
  EXPECT_EQ(plainTextOf(panel->controller()), "just words") << "never the previous template's body";
}

TEST_F(NotesDrawerTest, ScreenshotsOfTheNotesDrawerAtItsTwoWidths) {
  putTemplate("Follow-up", R"([{"insert":"follow-up\n"}])");
  putNote(R"([{"insert":"Knee","attributes":{"bold":true}},{"insert":"\nBetter since last week.\n"}])", 0);
  for (const QSize size : {QSize(1280, 720), QSize(1280, 800), QSize(840, 699)}) {
    resizeWindow(size);
    NotesPopover* drawer = openNotes();
    ASSERT_TRUE(drawer);
    // The panel is 650 wide in a window narrower than 850 and 800 otherwise: 1280 gives 800 and
    // 840 gives 650. The first two sizes differ only in height, which must not matter.
    EXPECT_EQ(drawer->panel()->width(), size.width() < 850 ? 650 : 800);
    shot("notes");
    router.pop();
    pump();
  }
}

// The drawer's Save of today's new note against a failing service (the faults of
// support/save_faults.h): each case writes for a patient of its own, so that each save is a create.
class NotesDrawerFaults : public NotesDrawerTest, public SavingScreen {
protected:
  std::string saveMethod() const override { return "POST"; }
  std::string savePath() const override { return "api/v1/notes"; }
  // Sets up one case: the day first, then a new patient, then the drawer with a typed note. The
  // drawer and the text are kept for the checks made after the save.
  void openWithEntries(const SaveFault& fault) override {
    // The service keeps a note's patient as its "patient_uuid" and stamps it with the real time:
    // the application's day is that day, so that the day's notes are found.
    standin->defineRelation("notes", "patient", {"patients", "belongsTo", "patient_uuid"});
    clock.setNow(std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
    // Messages of the case before would otherwise be taken for this one's by showsSaved and
    // errorToasts.
    toasts->closeAll();
    goTo("office-visit");
    // Replaces the patient opened in SetUp. With no note yet for this patient, the drawer starts
    // empty and the save is a POST.
    patientId = openPatient(fault.name, "Noted");
    // Carries the fault's name, so that a note found later can be matched to its own case.
    text = QStringLiteral("Knee better for ") + QString::fromLatin1(fault.name);
    drawer = openNotes();
    ASSERT_TRUE(drawer);
    type(drawer, text);
  }
  void pressSave() override {
    ASSERT_TRUE(drawer);
    click(drawer, "notesPopover.save");
  }
  bool runUntil(const std::function<bool()>& done) override { return settleUntil(done); }
  void advance(std::chrono::milliseconds time) override { harness.advance(time); }
  bool showsLoading() override { return loading->isShown(); }
  // All three must hold: a closed drawer alone could be a note lost, and a message alone could
  // stand over a drawer that is still open.
  bool showsSaved() override {
    return !drawerOpen() && currentRoute() == "office-visit" && toastTexts().contains("Updated patient note.");
  }
  QStringList errorToasts() override { return errorToastsOn(*toasts); }
  // The message for an unconfirmed save stands by itself, because such a note may have been
  // stored; the other errors follow the words that it could not be saved.
  QString expectedErrorToast(const SaveFault& fault) const override {
    return fault.toast == data::UnconfirmedSaveException::defaultMessage()
               ? fault.toast
               : QStringLiteral("The note could not be saved: ") + fault.toast;
  }
  // It must be the very same drawer on top and not one built again with the same text. The first
  // test covers a drawer that was deleted, as the pointer is then null.
  bool keepsEntries() override {
    return drawer && drawerOpen() && routerView->currentPage() == drawer && plainTextOf(drawer->controller()) == text;
  }
  // A search and not a comparison, since the typed words stand inside the delta's JSON. A note
  // without a text never matches.
  static bool holdsText(const std::optional<QString>& delta, const QString& text) {
    return delta && delta->contains(text);
  }
  // Counts in the service's own store the undeleted notes with this patient and this text. Two
  // would mean that trying again stored the note twice.
  std::size_t storedRecords() override {
    std::size_t n = 0;
    for (const auto& r : standin->store().all("api/v1", "notes")) {
      // value() returns a copy, which the reference keeps alive for this pass. The string test has
      // to come before get, as a note's text can be null.
      const Json& stored = r.attributes.value("note_text", Json());
      n += !r.deletedAt && r.attributes.value("patient_uuid", "") == patientId && stored.is_string() &&
           holdsText(QString::fromStdString(stored.get<std::string>()), text);
    }
    return n;
  }
  // Asks through the application's own model, with the filters of the day, so it counts what the
  // drawer would find when opened again and not merely what is stored.
  std::size_t loadedRecords() override {
    Note query;
    auto fetch = query.fetchMany(Note::visitNoteFilters(QString::fromStdString(patientId), clock.now()));
    const data::SearchResult<Note> page = run(std::move(fetch));
    return std::size_t(std::count_if(page.resources.begin(), page.resources.end(),
                                     [&](const Note& n) { return holdsText(n.noteText, text); }));
  }
  void screenshot(const QString& name) override { shot(QStringLiteral("notes_save_") + name); }

  // Turns null by itself when the drawer is deleted, which happens in the cases where the save
  // goes through.
  QPointer<NotesPopover> drawer;
  QString text;
};

// The fixture plays two parts here: it is the running test and the screen that the shared check
// opens, saves and questions through the overrides above.
TEST_F(NotesDrawerFaults, ASaveThatFailsOnTheWayIsNeverShownSavedNorStoredTwice) {
  checkSavesUnderFaults(*this, *standin);
}

}  // namespace
