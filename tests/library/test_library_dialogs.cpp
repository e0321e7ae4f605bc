#include <QLineEdit>
#include <QTest>

#include "library_fixture.h"
#include "providers/library_categories_provider.h"
#include "views/screens/library/library_dialogs.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/text/text_view.h"

namespace vx::test {
namespace {

using namespace views::library;

class LibraryDialogsTest : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    seedLibrary();
    openPatient();
    // The subscription stays in kept while the next line waits for the first category list. The
    // dialogs name a category by its position, so that list has to be loaded before one opens.
    kept.push_back(container->listen(providers::libraryCategoriesProvider, nullptr, [] {}));
    (void)run(container->future(providers::libraryCategoriesProvider));
    // The window gets its size first, because the dialog host is then laid over the window's
    // rectangle by hand.
    harness.showAt(window.get(), {1280, 720});
    dialogs->setGeometry(window->rect());
  }
  // Hands back the same pointer with its own type, so a test can reach members such as form().
  // Events are processed first, so the dialog is ready to be searched and typed into.
  template <class D>
  D* openDialog(D* dialog) {
    openLibraryDialog(screenContext(), dialog);
    harness.processEvents();
    return dialog;
  }
  // The heading is looked up by the dialog's own object name plus a suffix, which lets one helper
  // serve all three dialogs.
  QString heading(QWidget* dialog) {
    return find<views::TextView>(dialog, dialog->objectName() + QStringLiteral(".heading"))->text();
  }
  QLineEdit* nameEdit(QWidget* dialog) { return find<QLineEdit>(dialog, QStringLiteral("name")); }
  // The QPointer turns null when the widget is destroyed, so the wait ends on destruction or on an
  // empty host, whichever is seen first.
  bool closed(QPointer<QWidget> dialog) {
    return harness.settleNow([&] { return !dialog || dialogs->count() == 0; });
  }
  // Deleted records stay in the store with deletedAt set and are skipped here. The rest keep the
  // store's order, and a record without a name counts as an empty string.
  std::vector<std::string> categoryNames() {
    std::vector<std::string> out;
    for (const auto& c : standin->store().all("api/v1", "libraries"))
      if (!c.deletedAt) out.push_back(c.attributes.value("name", std::string()));
    return out;
  }
};

// The category dialog: its headings, the name's two rules, Enter saving, the toast and the id
// handed on; the barrier does not close it.
TEST_F(LibraryDialogsTest, CategoryFormCreatesAndRenames) {
  // Both dialogs' callbacks append here by reference, so the size tells how many saves went
  // through so far.
  std::vector<QString> savedIds;
  // No position and no name make the form create; the rename further down passes both.
  auto* create = openDialog(new LibrarySectionFormPopover(screenContext(), std::nullopt, std::nullopt,
                                                          [&](const QString& id) { savedIds.push_back(id); }));
  EXPECT_EQ(heading(create), QStringLiteral("CREATE LIBRARY"));
  EXPECT_FALSE(dialogs->topOptions().barrierDismissible);
  QLineEdit* edit = nameEdit(create);
  edit->setFocus();
  struct Case {
    int length;
    std::optional<QString> error;
  };
  // The two lengths lie just outside the accepted range of 1 to 128 characters.
  for (const Case& c : {Case{0, QStringLiteral("This field cannot be empty.")},
                        Case{129, QStringLiteral("Value must have a length less than or equal to 128.")}}) {
    SCOPED_TRACE(c.length);
    // Clears what the previous round typed, so the field holds exactly c.length characters when
    // Enter is pressed.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString(c.length, QLatin1Char('x')));
    QTest::keyClick(edit, Qt::Key_Return);
    harness.processEvents();
    EXPECT_EQ(create->form()->field("name")->errorText(), c.error);
  }
  // Both refusals came from the form itself: no request has left yet.
  EXPECT_EQ(sent("POST", "/api/v1/libraries").size(), 0u);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  // 128 characters is the longest name that passes, so this Enter saves and closes.
  QTest::keyClicks(edit, QString(128, QLatin1Char('y')));
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_TRUE(closed(create));
  ASSERT_EQ(savedIds.size(), 1u);
  // The field belonged to the dialog that has just closed.
  edit = nullptr;

  // Position 1 is Herbs, the second seeded category.
  auto* rename = openDialog(new LibrarySectionFormPopover(screenContext(), 1, QStringLiteral("Herbs"),
                                                          [&](const QString& id) { savedIds.push_back(id); }));
  EXPECT_EQ(heading(rename), QStringLiteral("EDIT LIBRARY Herbs"));
  EXPECT_EQ(nameEdit(rename)->text(), QStringLiteral("Herbs"));
  nameEdit(rename)->setFocus();
  // The typed text lands after the existing name, giving "Herbs and teas". The heading keeps the
  // name the dialog was opened with, even while the field changes.
  QTest::keyClicks(nameEdit(rename), QStringLiteral(" and teas"));
  harness.processEvents();
  EXPECT_EQ(heading(rename), QStringLiteral("EDIT LIBRARY Herbs"));
  click(find(rename, QStringLiteral("librarySectionForm.save")));
  ASSERT_TRUE(closed(rename));
  ASSERT_EQ(savedIds.size(), 2u);
  // A rename hands on the id of the existing record, not a new one.
  EXPECT_EQ(savedIds[1], QString::fromStdString(categoryIds.at("Herbs")));
  EXPECT_TRUE(
      toastMessages().contains(QStringLiteral("Custom Treatment Category 'Herbs and teas' updated successfully.")));
  EXPECT_EQ(categoryNames()[1], "Herbs and teas");
}

TEST_F(LibraryDialogsTest, CreatedToastAndFieldErrors) {
  std::vector<QString> savedIds;
  auto* create = openDialog(new LibrarySectionFormPopover(screenContext(), std::nullopt, std::nullopt,
                                                          [&](const QString& id) { savedIds.push_back(id); }));
  // A 422 on the name shows under the field; the dialog stays, nothing is told.
  standin->scriptFaults(
      "POST", "/api/v1/libraries",
      {standin::FaultStep::reply(422, R"({"message":"The given data was invalid.","errors":[{"status":"422",
                          "detail":"The name has already been taken.","source":{"pointer":"/data/attributes/name"}}]})")});
  nameEdit(create)->setFocus();
  QTest::keyClicks(nameEdit(create), QStringLiteral("Acupressure"));
  click(find(create, QStringLiteral("librarySectionForm.save")));
  // The error arrives with the service's reply, so it has to be waited for, unlike the length
  // errors above.
  ASSERT_TRUE(harness.settleNow([&] { return create->form()->field("name")->hasError(); }));
  EXPECT_EQ(create->form()->field("name")->errorText(), QStringLiteral("The name has already been taken."));
  EXPECT_EQ(dialogs->top(), create);
  EXPECT_TRUE(savedIds.empty());

  // The script held a single 422, so the same text sent again reaches the store and the dialog
  // closes.
  click(find(create, QStringLiteral("librarySectionForm.save")));
  ASSERT_TRUE(closed(create));
  EXPECT_TRUE(
      toastMessages().contains(QStringLiteral("Custom Treatment Category 'Acupressure' created successfully.")));
  ASSERT_EQ(savedIds.size(), 1u);
}

// A rename of a position the list no longer has saves nothing: the dialog says so and stays.
TEST_F(LibraryDialogsTest, NothingSavedKeepsTheDialogOpen) {
  bool told = false;
  // Position 7 is past the end of the seeded list.
  auto* rename = openDialog(
      new LibrarySectionFormPopover(screenContext(), 7, QStringLiteral("Gone"), [&](const QString&) { told = true; }));
  click(find(rename, QStringLiteral("librarySectionForm.save")));
  ASSERT_TRUE(harness.settleNow([&] { return !toastMessages().isEmpty(); }));
  // Compares the whole list, so a second toast would fail the test as well.
  EXPECT_EQ(toastMessages(), QStringList{"The custom treatment category could not be saved."});
  EXPECT_EQ(dialogs->top(), rename);
  EXPECT_FALSE(told);
}

// The delete dialogs: their texts, their toasts, and the item's callback only once the service
// confirmed the deletion and the dialog has closed.
TEST_F(LibraryDialogsTest, DeleteDialogs) {
  auto* category = openDialog(new LibrarySectionDeletePopover(screenContext(), 1, QStringLiteral("Herbs")));
  EXPECT_EQ(heading(category), QStringLiteral("DELETE CUSTOM TREATMENT CATEGORY Herbs"));
  QStringList texts;
  // Gathers every text in the dialog, so the checks don't depend on which view holds which
  // sentence; on failure they are printed joined.
  for (auto* t : category->findChildren<views::TextView*>()) texts << t->text();
  EXPECT_TRUE(texts.contains("You have chosen to delete Herbs category. This action CANNOT be undone."))
      << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("Are you sure you want to delete this category?"));
  click(find(category, QStringLiteral("librarySectionDelete.delete")));
  ASSERT_TRUE(closed(category));
  EXPECT_TRUE(toastMessages().contains(QStringLiteral("Custom treatment category 'Herbs' deleted successfully.")));
  EXPECT_EQ(categoryNames(), (std::vector<std::string>{"Default", "Acupressure"}));

  // Counts the calls instead of setting a flag, so a callback run twice would show.
  int deleted = 0;
  QPointer<QWidget> item;
  // The checks inside the callback run at the moment it is called: the record must already be
  // marked deleted and the host already empty.
  auto* dialog = openDialog(new LibraryItemDeletePopover(
      screenContext(), QString::fromStdString(itemIds.at("Cupping")), QStringLiteral("Cupping"), [&] {
        EXPECT_TRUE(standin->store().find("api/v1", "library-items", itemIds.at("Cupping"))->deletedAt);
        EXPECT_EQ(dialogs->count(), 0);
        ++deleted;
      }));
  // The guard is taken while the dialog is alive, since the later click may destroy it.
  item = dialog;
  EXPECT_EQ(heading(dialog), QStringLiteral("DELETE CUSTOM TREATMENT Cupping"));
  const std::string path = "/api/v1/library-items/" + itemIds.at("Cupping");
  // Only the first DELETE of this item fails. The dialog must then stay open with the callback not
  // run, and the second click gets through.
  standin->scriptFaults("DELETE", path, {standin::FaultStep::reply(500, R"({"message":"Server Error"})")});
  click(find(dialog, QStringLiteral("libraryItemDelete.delete")));
  ASSERT_TRUE(harness.settleNow([&] { return toastMessages().contains("Server Error"); }));
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(dialogs->top(), dialog);
  click(find(dialog, QStringLiteral("libraryItemDelete.delete")));
  ASSERT_TRUE(closed(item));
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(toastMessages().contains(QStringLiteral("Custom treatment item 'Cupping' deleted successfully.")));
}

}  // namespace
}  // namespace vx::test
