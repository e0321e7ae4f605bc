/*
 * Walks the library screen and the editor through their states and saves a picture of each, once
 * per window size. The steps of a test build on each other: a picture shows whatever the clicks
 * and typing before it left behind, so each dialog is cancelled and gone before the next step.
 * Waits on the screen's own state come before pictures that depend on loaded data.
 */
#include <QLineEdit>
#include <QTest>

#include "library_fixture.h"
#include "views/screens/library/custom_library_screen.h"
#include "views/screens/library/edit_library_screen.h"
#include "views/screens/library/library_dialogs.h"
#include "views/screens/patient/exam/exam_screen_ui.h"
#include "views/shared/forms/app_form.h"

namespace vx::test {
namespace {

using namespace views::library;

// Both screens in each of their modes, the list searched, the three dialogs and the refusal of a
// large file, at the two window sizes: written into the build's screens/library folder.
class LibraryScreenshots : public LibraryTest, public ::testing::WithParamInterface<QSize> {
protected:
  // The base set-up comes first, since the ports are built from its router and window. The extra
  // item is stored before the patient is opened.
  void SetUp() override {
    LibraryTest::SetUp();
    // The kit's own alerts, as the application shows them.
    ports = std::make_unique<views::KitPorts>(router, window.get(), nullptr, exam::showExamAppAlert, nullptr);
    seedLibrary();
    putItem(
        "Acupressure", "Evening routine", "SI", "split",
        Json(
            R"([{"insert":"Warm foot bath.\nGentle "},{"insert":"stretching","attributes":{"bold":true}},{"insert":".\n"}])"));
    openPatient();
  }
  // Pending events are handled first so the picture shows the finished layout. Each picture also
  // checks that every focusable widget in the window has a name. A null image is reported without
  // ending the test, so the later pictures are still taken.
  QImage shot(const char* name) {
    harness.processEvents();
    harness.expectEveryFocusableNamed(window.get());
    const QImage image = harness.screenshot(window.get(), QStringLiteral("library"), QString::fromLatin1(name));
    EXPECT_FALSE(image.isNull());
    return image;
  }
};

TEST_P(LibraryScreenshots, LibraryScreen) {
  auto* s = new CustomLibraryScreen(screenContext());
  show(s, GetParam(), [s] { return s->findChild<QWidget*>(QStringLiteral("customLibrary.main")) != nullptr; });
  shot("custom_library");
  typeInto(QStringLiteral("search"), QStringLiteral("lung"));
  shot("custom_library_searched");
}

TEST_P(LibraryScreenshots, EditorModesAndDialogs) {
  auto* s = new EditLibraryScreen(screenContext(), std::nullopt, false);
  // Waits for the start as well as the prompt, which stands where an item would be shown.
  show(s, GetParam(), [s] { return s->started() && s->findChild<QWidget*>(QStringLiteral("editLibrary.prompt")); });
  shot("edit_library_nothing_chosen");
  typeInto(QStringLiteral("search"), QStringLiteral("lu"));
  shot("edit_library_searched");
  // Emptying the search brings the full list back, so the row clicked next is there.
  typeInto(QStringLiteral("search"), QString());
  click(shown(screen, QStringLiteral("editLibrary.item.") + QString::fromStdString(itemIds.at("Evening routine"))));
  // The title alone is not enough: the form may still be filling its other fields, and the picture
  // would catch it half done.
  ASSERT_TRUE(
      settleUntil([s] { return s->form()->value("title") == QVariant("Evening routine") && !s->state().filling; }));
  shot("edit_library_viewing");
  click(shown(screen, QStringLiteral("editLibrary.edit")));
  shot("edit_library_editing");
  click(shown(screen, QStringLiteral("editLibrary.deleteItem")));
  shot("dialog_item_delete");
  click(find(dialogs->top(), QStringLiteral("libraryItemDelete.cancel")));
  // Waits for the host to empty, or dialogs->top() could still give the cancelled dialog in the
  // next step.
  harness.settleNow([&] { return dialogs->count() == 0; });
  click(shown(screen, QStringLiteral("editLibrary.editCategory")));
  shot("dialog_category_edit");
  click(find(dialogs->top(), QStringLiteral("librarySectionForm.cancel")));
  harness.settleNow([&] { return dialogs->count() == 0; });
  click(shown(screen, QStringLiteral("editLibrary.deleteCategory")));
  shot("dialog_category_delete");
  click(find(dialogs->top(), QStringLiteral("librarySectionDelete.cancel")));
  harness.settleNow([&] { return dialogs->count() == 0; });
  click(shown(screen, QStringLiteral("editLibrary.addNew")));
  // Editing leaves the list pane in place; creating empties it.
  click(shown(screen, QStringLiteral("editLibrary.cancel")));
  click(shown(screen, QStringLiteral("editLibrary.addNew")));
  ASSERT_TRUE(settleUntil([s] { return s->state().creating && !s->state().filling; }));
  shot("edit_library_creating");
  click(shown(screen, QStringLiteral("editLibrary.addCategory")));
  shot("dialog_category_create");
  click(find(dialogs->top(), QStringLiteral("librarySectionForm.cancel")));
  harness.settleNow([&] { return dialogs->count() == 0; });
  // One character over the longest text that passes: 6,673,333 still counts as 5 MB, while this
  // one is refused. takeFile returns false and the alert set in SetUp appears over the form.
  EXPECT_FALSE(s->takeFile(QString(6'673'334, 'A'), QStringLiteral("big"), QStringLiteral("pdf")));
  shot("file_too_large");
}

// Runs every test at both sizes.
INSTANTIATE_TEST_SUITE_P(Sizes, LibraryScreenshots, ::testing::Values(QSize(1280, 720), QSize(1920, 1080)),
                         [](const auto& info) {
                           // Gives names such as 1280x720, using only letters and digits because
                           // GoogleTest does not accept other punctuation in a test name.
                           return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace vx::test
