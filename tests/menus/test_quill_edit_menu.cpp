// The Edit menu's Copy, Cut, Paste and Select All with real note editors on the window: which
// editor a command reaches, the toasts it answers with, and read-only editors, which are no
// targets.

#include <QPushButton>
#include <QSignalSpy>

#include "menus_fixture.h"
#include "support/run_task.h"
#include "rich_text/quill_paste.h"
#include "rich_text/rich_clipboard.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"

namespace vx::test {
namespace {

namespace quill = views::quill;

class QuillEditMenu : public MenusTest {
protected:
  // The internal clipboard is static and outlives a test, so it is emptied at both ends; otherwise
  // one test's copy could be pasted in the next.
  void SetUp() override {
    MenusTest::SetUp();
    quill::QuillInternalClipboard::clear();
  }
  void TearDown() override {
    // The canvases are children of routerView but owned here. They must go before the base class
    // takes the window down, or the parent would delete them first and the unique_ptrs a second
    // time. The event turn lets pending work of the destroyed canvases run out.
    canvases.clear();
    processEvents();
    quill::QuillInternalClipboard::clear();
    MenusTest::TearDown();
  }
  // Adds an editor holding one line of text. The controller stays owned by the fixture and the
  // canvas gets a bare pointer to it. The trailing newline is part of the document: "note" is
  // stored as [{"insert":"note\n"}].
  quill::QuillCanvas* addCanvas(const QString& text, bool readOnly = false) {
    controllers.push_back(quill::createAppQuillController());
    const Json delta = Json::array({Json{{"insert", (text + QStringLiteral("\n")).toStdString()}}});
    canvases.push_back(
        std::make_unique<quill::QuillCanvas>(quill::QuillCanvasParams{.deltaJson = QString::fromStdString(delta.dump()),
                                                                      .controller = controllers.back().get(),
                                                                      .readOnly = readOnly},
                                             routerView));
    // The size already counts the new canvas, so the first one sits at y = 330 and the second at
    // 460. At a height of 120 they do not overlap.
    canvases.back()->setGeometry(20, 200 + 130 * int(canvases.size()), 500, 120);
    canvases.back()->show();
    processEvents();
    return canvases.back().get();
  }
  platform::fakes::FakeClipboard& clipboard() {
    return static_cast<platform::fakes::FakeClipboard&>(*services->clipboard());
  }
  // An absent Edit menu gives an empty list, so a test can ask for an entry without checking for
  // the menu first.
  QStringList editEntries() {
    return bar()->button(QStringLiteral("Edit")) ? entriesOf(QStringLiteral("Edit")) : QStringList();
  }

  // Declared before the canvases so that the controllers are destroyed after the canvases that
  // point to them.
  std::vector<std::unique_ptr<quill::QuillController>> controllers;
  std::vector<std::unique_ptr<quill::QuillCanvas>> canvases;
};

TEST_F(QuillEditMenu, CommandsGoToTheFocusedEditorElseTheLastRegisteredWithToasts) {
  quill::QuillCanvas* first = addCanvas(QStringLiteral("first note"));
  quill::QuillCanvas* second = addCanvas(QStringLiteral("second note"));
  // Takes the focus away from both editors, which forces the fallback to the last registered one.
  auto* button = new QPushButton(QStringLiteral("Elsewhere"), routerView);
  button->setAccessibleName(QStringLiteral("Elsewhere"));
  button->show();
  button->setFocus();
  processEvents();
  EXPECT_EQ(editEntries(), (QStringList{"Copy", "Cut", "Paste", "Select All"}));

  // Nothing selected: the error toasts, in the last registered editor, which takes the focus.
  choose("Edit", "Copy");
  EXPECT_TRUE(second->editor()->hasFocus());
  choose("Edit", "Cut");
  EXPECT_EQ(toastTexts(), (QStringList{"Select text to copy.", "Select text to cut."}));

  // The commands above left the focus in the second editor, so it is moved away again to test the
  // fallback for Select All.
  button->setFocus();
  processEvents();
  choose("Edit", "Select All");
  EXPECT_TRUE(second->editor()->hasFocus());
  // "second note" has 11 characters; the document's closing newline stays outside the selection.
  EXPECT_EQ(second->controller()->selection(), (quill::QuillSelection{0, 11}));
  EXPECT_EQ(second->editor()->textCursor().selectedText(), "second note");
  choose("Edit", "Copy");
  EXPECT_EQ(clipboard().plain, "second note");
  EXPECT_FALSE(clipboard().rich.isEmpty());
  EXPECT_EQ(toastTexts().last(), "Text copied to clipboard.");

  // The focused editor takes the commands.
  first->editor()->setFocus();
  processEvents();
  choose("Edit", "Select All");
  choose("Edit", "Cut");
  EXPECT_EQ(toastTexts().last(), "Text cut to clipboard.");
  EXPECT_EQ(clipboard().plain, "first note");
  // Cutting the whole text leaves the closing newline, and the paste below puts the text back in
  // front of it. The second editor's document must stay untouched.
  EXPECT_EQ(first->controller()->delta().dump(), R"([{"insert":"\n"}])");
  EXPECT_EQ(second->controller()->delta().dump(), R"([{"insert":"second note\n"}])");
  choose("Edit", "Paste");
  EXPECT_EQ(first->controller()->delta().dump(), R"([{"insert":"first note\n"}])");
  delete button;
}

TEST_F(QuillEditMenu, ReadOnlyEditorsAreNoTargetsAndChangesNotifyOncePerTurn) {
  QSignalSpy changed(&views::ActiveQuillCanvasRegistry::instance(), &views::ActiveQuillCanvasRegistry::changed);
  quill::QuillCanvas* note = addCanvas(QStringLiteral("note"), true);
  addCanvas(QStringLiteral("other"), true);
  EXPECT_FALSE(views::ActiveQuillCanvasRegistry::instance().hasEnabledCanvas());
  EXPECT_FALSE(editEntries().contains("Copy"));
  changed.clear();

  // Rebuilt editable three times in one turn: one registration, one notification.
  for (int i = 0; i < 3; ++i) note->rebuild({.controller = note->controller(), .readOnly = false});
  // The notification is deferred to the event loop, so nothing is counted until processEvents()
  // has run.
  EXPECT_EQ(changed.count(), 0);
  processEvents();
  EXPECT_EQ(changed.count(), 1);
  // Three rebuilds leave a single entry, and the other canvas does not count because it is
  // read-only.
  EXPECT_EQ(views::ActiveQuillCanvasRegistry::instance().count(), 1);
  EXPECT_TRUE(editEntries().contains("Copy"));

  note->rebuild({.controller = note->controller(), .readOnly = true});
  processEvents();
  EXPECT_EQ(changed.count(), 2);
  EXPECT_FALSE(views::ActiveQuillCanvasRegistry::instance().hasEnabledCanvas());
  EXPECT_FALSE(editEntries().contains("Copy"));

  // A read-only editor's own cut and paste do nothing even when called.
  note->controller()->setSelection({0, 4});
  clipboard().setText(QStringLiteral("pasted"));
  // Called directly because the menu no longer offers these entries for a read-only editor.
  runTask(note->_platformMenuCut());
  runTask(note->_platformMenuPaste());
  EXPECT_EQ(note->controller()->delta().dump(), R"([{"insert":"note\n"}])");
  EXPECT_EQ(clipboard().plain, "pasted");
}

}  // namespace
}  // namespace vx::test
