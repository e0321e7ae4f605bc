#include <QLineEdit>
#include <QTest>

#include "library_fixture.h"
#include "support/uncaught_errors.h"
#include "views/screens/library/edit_library_screen.h"
#include "views/screens/library/library_dialogs.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "rich_text/quill_controller.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/shared/text/text_view.h"
#include "views/shared/toasts/toast_layer.h"

namespace vx::test {
namespace {

using views::library::EditLibraryScreen;

// Adds the editor's vocabulary to the library fixture: opening it, reading and changing form
// fields, pressing buttons by name and counting requests. The helpers work on the screen opened
// last.
class EditLibraryScreenTest : public LibraryTest {
protected:
  // Without an item the screen starts with nothing selected. The flag is passed on to the screen,
  // where it decides what the back arrow opens.
  EditLibraryScreen* open(std::optional<std::string> item = std::nullopt, bool reopen = false,
                          QSize size = {1280, 720}) {
    auto* s = new EditLibraryScreen(screenContext(), item ? std::optional(QString::fromStdString(*item)) : std::nullopt,
                                    reopen);
    show(s, size, [s] { return s->findChild<QWidget*>(QStringLiteral("editLibrary.formPane")) != nullptr; });
    // The form pane appears before its values do. Acting while the form is still filling could
    // have the loaded values overwrite a test's changes.
    settleUntil([s] { return s->started() && !s->state().filling; });
    return s;
  }
  EditLibraryScreen* ed() const { return qobject_cast<EditLibraryScreen*>(screen.data()); }
  QVariant value(const char* field) const { return ed()->form()->value(QString::fromLatin1(field)); }
  // Changes the field's state directly, without going through its picker, then lets the widgets
  // that depend on it update.
  void change(const char* field, const QVariant& v) {
    ed()->form()->field(QString::fromLatin1(field))->change(v);
    harness.processEvents();
  }
  // Looks for a visible widget, so pressing a hidden button fails the test.
  void press(const char* name) { click(shown(screen, QString::fromLatin1(name))); }
  // The titles of the rows shown in the list, in order.
  QStringList rows() {
    QStringList out;
    // Items of a closed group are left out by the visibility check.
    for (auto* w : screen->findChildren<QWidget*>())
      if (w->objectName().startsWith("editLibrary.item.") && w->isVisible()) out << w->accessibleName();
    return out;
  }
  bool saved() {
    // Holds as soon as the screen is in neither mode, so it says something about a save just when
    // it is called from create or edit mode.
    return settleUntil([&] { return !ed()->state().creating && !ed()->state().editing; });
  }
  QStringList toastTexts() { return toastMessages(); }
  // Counts from the start of the test, so a second save that sends nothing leaves the number as it
  // was.
  std::size_t posts(const char* type) { return sent("POST", std::string("/api/v1/") + type).size(); }
};

// The groups: "Herbs" starts closed, a search opens every group and its clearing restores them;
// a row's tap selects the item, whose values fill the form.
TEST_F(EditLibraryScreenTest, GroupsSearchAndSelection) {
  seedLibrary();
  openPatient();
  open();
  EXPECT_NE(shown(screen, QStringLiteral("editLibrary.prompt")), nullptr);
  // Groups and their items are sorted by name, not by creation: Acupressure with two items, then
  // Default with two. The closed "Herbs" adds none.
  EXPECT_EQ(rows(), (QStringList{"Cupping", "Normal lung", "Heart calm", "Lung tonic"}));
  typeInto(QStringLiteral("search"), QStringLiteral("ginger"));
  EXPECT_EQ(rows(), QStringList{"Ginger"});
  // The word is in no title. It matches the category's name, which brings up all of its items.
  typeInto(QStringLiteral("search"), QStringLiteral("herbs"));
  EXPECT_EQ(rows(), (QStringList{"Ginger", "Liver rest"}));
  typeInto(QStringLiteral("search"), QString());
  EXPECT_EQ(rows(), (QStringList{"Cupping", "Normal lung", "Heart calm", "Lung tonic"}));
  click(shown(screen, QStringLiteral("editLibrary.group.") + QString::fromStdString(categoryIds.at("Herbs"))));
  // The four rows from before plus the two in "Herbs".
  EXPECT_EQ(rows().size(), 6);

  QWidget* heartRow =
      shown(screen, QStringLiteral("editLibrary.item.") + QString::fromStdString(itemIds.at("Heart calm")));
  click(heartRow);
  // The tap selects the item at once or later, but the values need loading, so the title is waited
  // for.
  ASSERT_TRUE(settleUntil([&] { return value("title") == QVariant("Heart calm"); }));
  EXPECT_EQ(value("categories"), QVariant(QString::fromStdString(categoryIds.at("Default"))));
  EXPECT_EQ(value("channel"), QVariant("HT"));
  EXPECT_EQ(value("based_on_graph_findings"), QVariant(true));
  // The key is made of the item's id and the create mode, here false. A new item has "null" and
  // "true" instead.
  EXPECT_EQ(ed()->editorKey(),
            QStringLiteral("library-editor-%1-false").arg(QString::fromStdString(itemIds.at("Heart calm"))));
  // The stored text ends in a line break, which the expected text leaves out.
  EXPECT_EQ(ed()->editorController()->plainText(0, ed()->editorController()->length()),
            QStringLiteral("Quiet breathing\nten minutes"));
  EXPECT_EQ(shown<views::TextView>(screen, QStringLiteral("editLibrary.selection"))->text(),
            QStringLiteral("You have selected Heart High"));
  harness.expectEveryFocusableNamed(window.get());
}

// A stored description with doubly escaped line breaks loads with real ones.
TEST_F(EditLibraryScreenTest, DoublyEscapedLineBreaksLoadAsLineBreaks) {
  seedLibrary();
  // Inside the raw string, \\n is JSON for a backslash followed by the letter n. Parsing alone
  // would therefore leave those two characters in the text; the editor has to show a line break.
  const std::string id = putItem("Default", "Evening", nullptr, nullptr, R"([{"insert":"Foot bath.\\nStretch.\\n"}])");
  openPatient();
  open(id);
  ASSERT_TRUE(settleUntil([&] { return value("title") == QVariant("Evening"); }));
  EXPECT_EQ(ed()->editorController()->plainText(0, ed()->editorController()->length()),
            QStringLiteral("Foot bath.\nStretch."));
  // An item without channel and imbalance is not based on graph findings.
  EXPECT_FALSE(ed()->state().graphFindings);
}

// A new item: the defaults, the required title, then a file of 1 MB stored before the item that
// refers to it; the item is selected, and a second save sends no file.
TEST_F(EditLibraryScreenTest, CreateAnItemWithAFileAndSaveItAgain) {
  seedLibrary();
  openPatient();
  open();
  press("editLibrary.addNew");
  ASSERT_TRUE(settleUntil([&] { return ed()->state().creating && !ed()->state().filling; }));
  // findChild rather than shown(), because the pane still exists but is hidden, and shown() would
  // report that as a failure.
  EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("editLibrary.listPane"))->isVisible());
  EXPECT_EQ(value("channel"), QVariant("LU"));
  EXPECT_EQ(value("imbalance"), QVariant("low"));
  // The default is the first category by name, although "Default" was created first.
  EXPECT_EQ(value("categories"), QVariant(QString::fromStdString(categoryIds.at("Acupressure"))));
  EXPECT_EQ(ed()->editorKey(), QStringLiteral("library-editor-null-true"));

  // The title is still empty. The save has to stop at the form, with the error at the field and no
  // request sent.
  press("editLibrary.save");
  harness.settle();
  EXPECT_EQ(ed()->form()->field("title")->errorText(), QStringLiteral("This field cannot be empty."));
  EXPECT_EQ(posts("library-items"), 0u);

  typeInto(QStringLiteral("title"), QStringLiteral("Cupping set"));
  change("based_on_graph_findings", true);
  change("channel", QStringLiteral("SI"));
  change("imbalance", QStringLiteral("split"));
  EXPECT_EQ(shown<views::TextView>(screen, QStringLiteral("editLibrary.selection"))->text(),
            QStringLiteral("You have selected Small Intestine Split"));
  // Base64 carries 3 bytes in 4 characters, so 1,333,334 characters stand for about 1,000,000
  // bytes.
  const QString megabyte(1'333'334, QLatin1Char('A'));
  EXPECT_TRUE(ed()->takeFile(megabyte, QStringLiteral("guide"), QStringLiteral("pdf")));
  press("editLibrary.save");
  ASSERT_TRUE(saved());
  ASSERT_EQ(posts("attachments"), 1u);
  Json file = sent("POST", "/api/v1/attachments")[0].jsonBody()["data"]["attributes"];
  EXPECT_EQ(file["flag"], "library_item_attachment");
  EXPECT_EQ(file["base64"].get<std::string>().size(), 1'333'334u);
  const std::string attachment = standin->store().all("api/v1", "attachments").back().id;
  ASSERT_EQ(posts("library-items"), 1u);
  Json item = sent("POST", "/api/v1/library-items")[0].jsonBody()["data"];
  // The item refers to the file by the id the server gave it, which is why the file has to be
  // stored first.
  EXPECT_EQ(item["relationships"]["attachment"]["data"]["id"], attachment);
  EXPECT_EQ(item["attributes"]["channel"], "SI");
  EXPECT_EQ(item["attributes"]["imbalance"], "split");
  EXPECT_TRUE(toastTexts().contains("Saved custom treatment.")) << toastTexts().join('|').toStdString();
  // The seeded items were stored earlier, so the last one is taken as the new one.
  const auto created = standin->store().all("api/v1", "library-items").back();
  EXPECT_EQ(ed()->state().selectedItemId, QString::fromStdString(created.id));
  // Clearing the pending file is what keeps the second save below from sending it again.
  EXPECT_FALSE(ed()->state().pendingFile.has_value());
  // The attachment's id can arrive after the save has ended create mode, so it is waited for
  // separately.
  ASSERT_TRUE(settleUntil([&] { return ed()->state().attachmentId == QString::fromStdString(attachment); }));
  EXPECT_EQ(ed()->state().fileName, QStringLiteral("guide"));
  // The new item's plan buttons.
  EXPECT_EQ(shown<views::AppButton>(screen, QStringLiteral("editLibrary.office"))->shownText(),
            QStringLiteral("ADD TO OFFICE VISIT"));

  // Saved again, without the findings: no second file, channel and imbalance cleared.
  press("editLibrary.edit");
  change("based_on_graph_findings", false);
  press("editLibrary.save");
  ASSERT_TRUE(saved());
  // Leaving edit mode does not yet show that the request arrived, so the PATCH itself is awaited
  // before it is read.
  ASSERT_TRUE(settleUntil([&] { return sent("PATCH", "/api/v1/library-items/" + created.id).size() == 1; }));
  EXPECT_EQ(posts("attachments"), 1u);
  Json update = sent("PATCH", "/api/v1/library-items/" + created.id)[0].jsonBody()["data"];
  // The first test short-circuits: without it, operator[] would add a null "relationships" to the
  // JSON when there is none.
  EXPECT_FALSE(update.contains("relationships") && update["relationships"].contains("attachment"));
  EXPECT_TRUE(update["attributes"]["channel"].is_null());
  EXPECT_TRUE(update["attributes"]["imbalance"].is_null());
  // The hidden pickers keep their values for a later tick.
  EXPECT_EQ(value("channel"), QVariant("SI"));
}

// The size rule of the file area: 5.00 MB passes, 5.01 MB is refused with its size named.
TEST_F(EditLibraryScreenTest, TheFileSizeRule) {
  seedLibrary();
  openPatient();
  open();
  press("editLibrary.addNew");
  settleUntil([&] { return !ed()->state().filling; });
  // The size is judged in MB of 1,000,000 bytes, rounded to two decimals. 6,673,333 characters × 3
  // / 4 is 5,004,999.75 bytes, which rounds to 5.00.
  EXPECT_TRUE(ed()->takeFile(QString(6'673'333, 'A'), "a", "pdf"));
  EXPECT_TRUE(alerts.empty());
  // One character more gives 5,005,000.5 bytes, which rounds to 5.01 and is over the limit.
  EXPECT_FALSE(ed()->takeFile(QString(6'673'334, 'B'), "b", "pdf"));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, QStringLiteral("File too large"));
  EXPECT_TRUE(alerts[0].message.contains("(5.01MB)")) << alerts[0].message.toStdString();
  // The refused file does not replace the one accepted before it.
  EXPECT_EQ(ed()->state().fileName, QStringLiteral("a"));
}

// The plan buttons follow today's plan; a failed add clears the busy mark and reaches the error
// handler.
TEST_F(EditLibraryScreenTest, PlanButtons) {
  seedLibrary();
  openPatient();
  open(itemIds.at("Lung tonic"));
  ASSERT_TRUE(settleUntil([&] { return value("title") == QVariant("Lung tonic"); }));
  press("editLibrary.office");
  // Checked before anything is settled, while the request is still under way.
  EXPECT_TRUE(ed()->state().planBusy);
  ASSERT_TRUE(settleUntil([&] {
    // Uses findChild because this runs repeatedly: shown() would record a failure in each round
    // before the button is there.
    auto* b = screen->findChild<views::AppButton*>(QStringLiteral("editLibrary.office"));
    return b && b->isVisible() && b->shownText() == QStringLiteral("REMOVE FROM OFFICE VISIT");
  }));
  EXPECT_FALSE(ed()->state().planBusy);
  Json body = sent("PATCH", "/api/v1/treatment-plans/" + planId() + "/vx-actions/update-recommendation")[0]
                  .jsonBody()["data"]["attributes"];
  EXPECT_EQ(body["treated_in_office"], true);
  // The home flag is left out rather than sent as false, so adding to the office visit says
  // nothing about home care.
  EXPECT_FALSE(body.contains("treat_at_home"));

  // The fault has to be scripted before the press that runs into it. planId() finds a plan by now,
  // since the first press has used it.
  standin->scriptFaults("PATCH", "/api/v1/treatment-plans/" + planId() + "/vx-actions/update-recommendation",
                        {standin::FaultStep::reply(500, R"({"message":"Server Error"})")});
  CapturedErrors errors;
  press("editLibrary.home");
  ASSERT_TRUE(settleUntil([&] { return !errors.errors.empty(); }));
  harness.settle();
  EXPECT_FALSE(ed()->state().planBusy);
  // After the failure the button can be used again and still offers to add, because the plan has
  // not changed.
  EXPECT_FALSE(shown<views::AppButton>(screen, QStringLiteral("editLibrary.home"))->isDimmed());
  EXPECT_EQ(shown<views::AppButton>(screen, QStringLiteral("editLibrary.home"))->shownText(),
            QStringLiteral("ADD TO HOME CARE"));
}

// Deleting selects the next item by category name and title; deleting the last one brings the
// prompt back.
TEST_F(EditLibraryScreenTest, DeletingSelectsTheNextItem) {
  // Two categories with one item each, stored with "Tea" first. By category name "Rest" in Default
  // still comes before "Tea" in Herbs.
  for (const char* name : {"Default", "Herbs"})
    categoryIds[name] = standin->put("api/v1", "libraries", Json{{"name", name}});
  putItem("Herbs", "Tea", nullptr, nullptr);
  putItem("Default", "Rest", nullptr, nullptr);
  openPatient();
  open(itemIds.at("Rest"));
  ASSERT_TRUE(settleUntil([&] { return value("title") == QVariant("Rest"); }));
  for (const char* title : {"Rest", "Tea"}) {
    SCOPED_TRACE(title);
    // In the second round nothing clicks "Tea". The wait succeeds because deleting "Rest" has
    // selected it and filled the form with it.
    ASSERT_TRUE(settleUntil([&] { return value("title") == QVariant(title) && !ed()->state().filling; }));
    press("editLibrary.edit");
    press("editLibrary.deleteItem");
    ASSERT_NE(dialogs->top(), nullptr);
    click(find(dialogs->top(), QStringLiteral("libraryItemDelete.delete")));
    // Waits for both effects, since the dialog's closing alone would not show that the selection
    // has moved on.
    ASSERT_TRUE(harness.settleNow([&] {
      return dialogs->count() == 0 && ed()->state().selectedItemId != QString::fromStdString(itemIds.at(title));
    }));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Custom treatment item '%1' deleted successfully.").arg(title)));
  }
  // With no item left there is no next one, so the selection is empty.
  EXPECT_FALSE(ed()->state().selectedItemId.has_value());
  ASSERT_TRUE(
      settleUntil([&] { return screen->findChild<QWidget*>(QStringLiteral("editLibrary.prompt")) != nullptr; }));
}

// The category buttons: no delete for "Default" (a different case has one); a created category
// is chosen a second after its dialog, a renamed one half a second after, on the virtual clock.
TEST_F(EditLibraryScreenTest, CategoryButtons) {
  // The names differ in case alone, which shows that the rule compares the exact name.
  for (const char* name : {"Default", "default"})
    categoryIds[name] = standin->put("api/v1", "libraries", Json{{"name", name}});
  putItem("Default", "Rest", nullptr, nullptr);
  openPatient();
  open(itemIds.at("Rest"));
  ASSERT_TRUE(settleUntil([&] { return value("title") == QVariant("Rest"); }));
  press("editLibrary.edit");
  EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("editLibrary.deleteCategory"))->isVisible());
  change("categories", QString::fromStdString(categoryIds.at("default")));
  EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("editLibrary.deleteCategory"))->isVisible());

  press("editLibrary.addCategory");
  ASSERT_NE(dialogs->top(), nullptr);
  QTest::keyClicks(shown<QLineEdit>(dialogs->top(), QStringLiteral("name")), QStringLiteral("Acupressure"));
  click(find(dialogs->top(), QStringLiteral("librarySectionForm.save")));
  ASSERT_TRUE(harness.settleNow([&] { return dialogs->count() == 0; }));
  std::string created;
  for (const auto& c : standin->store().all("api/v1", "libraries"))
    if (c.attributes.value("name", std::string()) == "Acupressure") created = c.id;
  ASSERT_FALSE(created.empty());
  // 990 ms is just short of the second, so the old choice must still stand; the 20 ms below bring
  // it to 1010.
  harness.advance(std::chrono::milliseconds(990));
  EXPECT_NE(value("categories"), QVariant(QString::fromStdString(created)));
  harness.advance(std::chrono::milliseconds(20));
  ASSERT_TRUE(settleUntil([&] { return value("categories") == QVariant(QString::fromStdString(created)); }));

  change("categories", QString::fromStdString(categoryIds.at("default")));
  press("editLibrary.editCategory");
  ASSERT_NE(dialogs->top(), nullptr);
  // Saves without typing a new name; the delayed choice follows all the same.
  click(find(dialogs->top(), QStringLiteral("librarySectionForm.save")));
  ASSERT_TRUE(harness.settleNow([&] { return dialogs->count() == 0; }));
  // Moves the choice to another category. Without this the renamed one would already be chosen,
  // and its delayed selection could not be seen.
  change("categories", QString::fromStdString(created));
  // The same pattern around half a second: nothing yet at 490 ms, chosen at 510.
  harness.advance(std::chrono::milliseconds(490));
  EXPECT_EQ(value("categories"), QVariant(QString::fromStdString(created)));
  harness.advance(std::chrono::milliseconds(20));
  EXPECT_EQ(value("categories"), QVariant(QString::fromStdString(categoryIds.at("default"))));
}

// The back arrow: while creating it only leaves create mode; otherwise it leaves, names the
// section and, asked by the route, reopens the plan drawer on its custom treatments.
TEST_F(EditLibraryScreenTest, BackArrow) {
  seedLibrary();
  openPatient();
  // No item is opened, but the route's request to reopen the plan drawer is set.
  open(std::nullopt, true);
  press("editLibrary.addNew");
  settleUntil([&] { return ed()->state().creating; });
  press("editLibrary.back");
  EXPECT_FALSE(ed()->state().creating);
  // The first press leaves create mode and must not change the route.
  EXPECT_EQ(router->current().location.name, QStringLiteral("graphing"));
  press("editLibrary.back");
  EXPECT_EQ(router->current().location.name, QStringLiteral("popover/treatment-plan"));
  EXPECT_EQ(router->queryParameter("tab"), QStringLiteral("CUSTOM TREATMENTS"));
  // The section lies at the bottom of the stack, with the drawer opened above it.
  EXPECT_EQ(router->stack().front().location.name, QStringLiteral("office-visit"));
}

}  // namespace
}  // namespace vx::test
