// The note editor driven with real keys and the mouse: the toolbar's formats, the read-only modes
// and their menus, loading the stored text, copy, cut and paste between editors, links by right
// click and by the link dialog, the key callback, and what it looks like.

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include "canvas_fixture.h"
#include "support/log_capture.h"
#include "utils/constants/colors.h"
#include "views/shared/buttons/app_button.h"
#include "rich_text/delta_helpers.h"
#include "views/shared/quill_editor/widgets/quill_strings.h"
#include "views/shared/quill_editor/widgets/quill_style.h"

namespace vx::test {
namespace {

// Offsets the tests rely on: "See " is 0 to 4, the link 4 to 15, " today" 15 to 21, and the
// closing line break stands at 21.
const QString linkNote = QStringLiteral(
    R"([{"insert":"See "},{"insert":"example.com","attributes":{"link":"example.com"}},{"insert":" today\n"}])");

TEST_F(CanvasTest, ToolbarFormatsTheSelection) {
  show();
  quill::QuillCanvas* canvas = addCanvas();
  quill::QuillToolbar* toolbar = canvas->toolbar();
  canvas->editor()->setFocus();
  QTest::keyClicks(canvas->editor(), QStringLiteral("Hello"));
  // The caret stands after the "o", so Shift+Home selects the whole word back to its start. Each
  // format below goes to this same selection, which therefore has to survive the clicks on the
  // toolbar and in its menus.
  QTest::keyClick(canvas->editor(), Qt::Key_Home, Qt::ShiftModifier);
  processEvents();

  click(toolbar->boldButton);
  EXPECT_TRUE(canvas->editor()->hasFocus()) << "the focus goes back to the editor";
  click(toolbar->sizeButton);
  QMenu* sizes = openMenu(QStringLiteral("quillCanvas.sizeMenu"));
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(entries(sizes).first(), "(Default)");
  // The count includes "(Default)", so there are 16 sizes to choose from.
  EXPECT_EQ(entries(sizes).size(), 17);
  choose(sizes, QStringLiteral("14"));
  EXPECT_TRUE(canvas->editor()->hasFocus());
  EXPECT_EQ(canvas->controller()->delta().dump(),
            R"([{"insert":"Hello","attributes":{"bold":true,"size":14.0}},{"insert":"\n"}])");

  // "(Default)" takes the size attribute away instead of storing a value for it, and the bold set
  // earlier stays.
  click(toolbar->sizeButton);
  choose(openMenu(QStringLiteral("quillCanvas.sizeMenu")), QStringLiteral("(Default)"));
  EXPECT_EQ(canvas->controller()->delta().dump(), R"([{"insert":"Hello","attributes":{"bold":true}},{"insert":"\n"}])");

  // Bold again takes bold away; the colour is stored alpha first in capitals.
  click(toolbar->boldButton);
  click(toolbar->colorButton);
  choose(openMenu(QStringLiteral("quillCanvas.colorMenu")), QStringLiteral("Navy"));
  EXPECT_EQ(canvas->controller()->delta().dump(),
            R"([{"insert":"Hello","attributes":{"color":"#FF0F2955"}},{"insert":"\n"}])");

  // A list belongs to the line and is stored on its line break, not on the text, so these checks
  // look at the last insert of the delta. Bulleted replaces numbered, as a line has one list
  // value, and a second click on the active button leaves a plain line break.
  click(toolbar->numberedListButton);
  EXPECT_EQ(canvas->controller()->delta().back().dump(), R"({"insert":"\n","attributes":{"list":"ordered"}})");
  EXPECT_TRUE(toolbar->numberedListButton->isChecked());
  click(toolbar->bulletedListButton);
  EXPECT_EQ(canvas->controller()->delta().back().dump(), R"({"insert":"\n","attributes":{"list":"bullet"}})");
  click(toolbar->bulletedListButton);
  EXPECT_EQ(canvas->controller()->delta().back().dump(), R"({"insert":"\n"})");
  EXPECT_TRUE(canvas->editor()->hasFocus());
}

TEST_F(CanvasTest, FormatAtACaretAppliesToWhatIsTypedNext) {
  show();
  quill::QuillCanvas* canvas = addCanvas();
  canvas->editor()->setFocus();
  QTest::keyClicks(canvas->editor(), QStringLiteral("a"));
  // Nothing is selected here, so there is no text to change: the format has to wait at the caret
  // for the next key. The "a" already typed stays plain and the "b" becomes an insert of its own.
  click(canvas->toolbar()->italicButton);
  QTest::keyClicks(canvas->editor(), QStringLiteral("b"));
  EXPECT_EQ(canvas->controller()->delta().dump(),
            R"([{"insert":"a"},{"insert":"b","attributes":{"italic":true}},{"insert":"\n"}])");
}

TEST_F(CanvasTest, ReadOnlyModes) {
  show();
  // One row for each mode, with the cursor shape over the text and the menu entries expected
  // outside and inside a link. The selectable flag matters just for read-only rows: the first row
  // has it false and still expects the full editing menu.
  struct Case {
    bool readOnly, selectable;
    Qt::CursorShape cursor;
    QStringList menuOnText, menuInLink;
  };
  const QStringList editableMenu{"Copy", "Cut", "Paste", "Select all"};
  const Case cases[] = {
      {false, false, Qt::IBeamCursor, editableMenu,
       editableMenu + QStringList{"Open link", "Copy link", "Remove link"}},
      {true, true, Qt::IBeamCursor, {"Copy", "Select all"}, {"Copy", "Select all", "Open link", "Copy link"}},
      {true, false, Qt::ArrowCursor, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "readOnly " << c.readOnly << " selectable " << c.selectable);
    quill::QuillCanvas* canvas = addCanvas(linkNote, {.readOnly = c.readOnly, .selectableWhenReadOnly = c.selectable});
    EXPECT_EQ(canvas->toolbar()->isVisible(), !c.readOnly);
    EXPECT_EQ(canvas->editor()->viewport()->cursor().shape(), c.cursor);
    EXPECT_EQ(canvas->controller()->readOnly(), c.readOnly);
    // A caret shows only where one can type.
    EXPECT_EQ(bool(canvas->editor()->textInteractionFlags() & Qt::TextEditable), !c.readOnly);
    // Selecting with the keyboard goes with editing. In the selectable read-only mode text can be
    // selected with the mouse, but this flag is still off.
    EXPECT_EQ(bool(canvas->editor()->textInteractionFlags() & Qt::TextSelectableByKeyboard), !c.readOnly);

    // A click inside "example.com" puts the caret in the link.
    clickAt(canvas, 6);
    // The third mode has no selection to place, so the click is not expected to move anything
    // there.
    if (c.selectable || !c.readOnly) {
      EXPECT_EQ(canvas->controller()->selection(), (quill::QuillSelection{6, 6}));
    }
    // The menu is built without being shown, and the caller owns it, so it is freed after its
    // texts are read. entries() gives an empty list for a null menu, so the third row holds
    // whether no menu or an empty one comes back.
    auto menuEntries = [&] {
      std::unique_ptr<QMenu> menu(canvas->_buildContextMenu());
      return entries(menu.get());
    };
    EXPECT_EQ(menuEntries(), c.menuInLink);
    // Offset 1 is inside "See", before the link starts at 4.
    clickAt(canvas, 1);
    EXPECT_EQ(menuEntries(), c.menuOnText);
    // A selection over the link and the text after it shows no link entries.
    canvas->controller()->setSelection({5, 18});
    // The range 5 to 18 starts inside the link but runs past its end at 15, so it is treated as
    // plain text. The range 4 to 15 below covers the link exactly and gets the link entries back.
    EXPECT_EQ(menuEntries(), c.menuOnText);
    canvas->controller()->setSelection({4, 15});
    EXPECT_EQ(menuEntries(), c.menuInLink) << "the whole link selected";
    // The canvases all take the same area, so this one is removed before the next is made. Its
    // controller stays in the fixture's list and so outlives it.
    canvases.pop_back();
  }
}

TEST_F(CanvasTest, ContextMenuEntriesAct) {
  show();
  quill::QuillCanvas* canvas = addCanvas(linkNote);
  // Builds a new menu for each entry, because the entries depend on the selection and text at that
  // moment. The ASSERT leaves just this lambda, so the test goes on after a missing menu, with the
  // failure recorded.
  auto run = [&](const QString& entry) {
    std::unique_ptr<QMenu> menu(canvas->_buildContextMenu());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
      if (a->text() == entry) return a->trigger();
    ADD_FAILURE() << "no entry " << entry.toStdString();
  };
  canvas->controller()->setSelection({0, 3});
  run(QStringLiteral("Copy"));
  EXPECT_EQ(clipboard().plain, "See");
  EXPECT_EQ(canvas->controller()->selection(), (quill::QuillSelection{3, 3})) << "a copy leaves the caret at its end";

  // A bare caret inside the link is enough for the link entries. It is not set again before
  // opening and removing, so copying and opening must leave it in the link.
  canvas->controller()->setSelection({7, 7});
  run(QStringLiteral("Copy link"));
  EXPECT_EQ(clipboard().plain, "example.com");
  EXPECT_TRUE(clipboard().rich.isEmpty()) << "a link is copied as plain text";
  run(QStringLiteral("Open link"));
  ASSERT_EQ(urlLauncher().launched.size(), 1);
  // The scheme is added for opening; the link copied above is the stored text without it.
  EXPECT_EQ(urlLauncher().launched[0].toString(), "https://example.com");
  run(QStringLiteral("Remove link"));
  // With the link gone the three inserts have equal attributes and are joined into one.
  EXPECT_EQ(canvas->controller()->delta().dump(), R"([{"insert":"See example.com today\n"}])");

  run(QStringLiteral("Select all"));
  // The text has 22 characters with its closing line break; selecting all stops at 21, before that
  // break, which stays when the text is cut.
  EXPECT_EQ(canvas->controller()->selection(), (quill::QuillSelection{0, 21}));
  run(QStringLiteral("Cut"));
  EXPECT_EQ(clipboard().plain, "See example.com today");
  // Cutting has emptied the line, so the paste alone brings the text back, and it lands before the
  // line break that was left.
  run(QStringLiteral("Paste"));
  EXPECT_EQ(canvas->controller()->delta().dump(), R"([{"insert":"See example.com today\n"}])");
}

TEST_F(CanvasTest, StoredTextLoadsAtTheStartAndWithAnotherControllerOnly) {
  show();
  LogCapture log;
  quill::QuillCanvas* canvas = addCanvas(QStringLiteral(R"([{"insert":"Kept\n"}])"));
  quill::QuillController* first = canvas->controller();
  // The doubled escape of a line break is read as a line break.
  canvas->rebuild({.deltaJson = QStringLiteral(R"([{"insert":"x\\n"}])"), .controller = first});
  EXPECT_EQ(first->delta().dump(), R"([{"insert":"Kept\n"}])") << "the same controller is not reloaded";

  auto second = quill::createAppQuillController();
  // In this JSON the first break is an escaped backslash followed by an n, the second a real line
  // break escape. Both must end up as line breaks in the controller.
  canvas->rebuild({.deltaJson = QStringLiteral(R"([{"insert":"one\\ntwo\n"}])"), .controller = second.get()});
  EXPECT_EQ(second->delta().dump(), R"([{"insert":"one\ntwo\n"}])");
  // The closing line break of the delta is the end of the document's last paragraph, so the plain
  // text does not show it.
  EXPECT_EQ(canvas->editor()->toPlainText(), "one\ntwo");
  EXPECT_TRUE(log.lines.isEmpty());

  // Three ways to be unusable: text that is not JSON, JSON that is an object and not a list, and a
  // list whose entry is not an insert.
  for (const QString& bad :
       {QStringLiteral("not json"), QStringLiteral(R"({"insert":"x"})"), QStringLiteral(R"([{"retain":3}])")}) {
    auto other = quill::createAppQuillController();
    // The controller starts with text of its own, so the check below can tell a refused load,
    // which leaves it alone, from one that empties it.
    other->setDelta(Json::parse(R"([{"insert":"Before\n"}])"));
    log.lines.clear();
    canvas->rebuild({.deltaJson = bad, .controller = other.get()});
    EXPECT_EQ(other->delta().dump(), R"([{"insert":"Before\n"}])") << bad.toStdString();
    ASSERT_EQ(log.lines.size(), 1) << bad.toStdString();
    EXPECT_TRUE(log.lines[0].contains("Error parsing delta: ")) << log.lines[0].toStdString();
    EXPECT_TRUE(log.lines[0].endsWith(". Delta: " + bad)) << log.lines[0].toStdString();
    // The other controller is destroyed at the end of this pass, so the canvas is given back the
    // first one, which lives in the fixture, while both still exist.
    canvas->rebuild({.controller = first});
  }
}

TEST_F(CanvasTest, CopyInOneEditorPastesTheExactSliceInAnother) {
  show();
  quill::QuillCanvas* a = addCanvas(
      QStringLiteral(
          R"([{"insert":"alpha "},{"insert":"beta","attributes":{"bold":true,"color":"#FF456EB5"}},{"insert":" gamma\n"},{"insert":"\n","attributes":{"list":"bullet"}}])"),
      {}, QRect(0, 0, 800, 140));
  // Placed below the first editor without overlapping it, so that clicks reach each of them.
  quill::QuillCanvas* b = addCanvas(std::nullopt, {}, QRect(0, 150, 800, 140));
  // The editor's keys come before the window's shortcuts.
  int windowCopies = 0;
  // Qt lets the focused widget claim a key before it is matched against shortcuts. If the editor
  // did not claim Ctrl+C, this shortcut would take it and the copy would never reach the editor.
  auto* windowCopy = new QShortcut(QKeySequence::Copy, &window);
  QObject::connect(windowCopy, &QShortcut::activated, [&windowCopies] { ++windowCopies; });
  // "alpha " fills 0 to 6, so 6 to 14 is the coloured bold "beta" plus the plain " gam": a slice
  // that crosses a change of format and ends inside an insert.
  selectWithKeys(a, 6, 14);
  QTest::keyClick(a->editor(), Qt::Key_C, Qt::ControlModifier);
  processEvents();
  EXPECT_EQ(windowCopies, 0);
  const Json slice = a->controller()->sliceDelta(6, 14);
  EXPECT_EQ(clipboard().plain, "beta gam");
  EXPECT_TRUE(clipboard().rich.contains("<strong")) << clipboard().rich.toStdString();
  EXPECT_EQ(a->controller()->delta().size(), 4u) << "a copy changes nothing";

  click(b->editor()->viewport());
  QTest::keyClick(b->editor(), Qt::Key_V, Qt::ControlModifier);
  processEvents();
  // An editor without text still holds its closing line break, so the expected result is the slice
  // followed by a plain one. The bullet of the first editor's last line was outside the slice and
  // must not come along.
  Json expected = slice;
  quill::pushInsert(expected, Json{{"insert", "\n"}});
  EXPECT_EQ(b->controller()->delta().dump(), expected.dump());
  // The caret ends after the 8 pasted characters, before the line break.
  EXPECT_EQ(b->controller()->selection(), (quill::QuillSelection{8, 8}));

  // Ctrl+X copies, then deletes the range.
  clipboard().setText(QString());
  // The clipboard was emptied first, so "beta " can come from this cut alone. Removing 0 to 5 from
  // "beta gam" leaves "gam".
  selectWithKeys(b, 0, 5);
  QTest::keyClick(b->editor(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard().plain, "beta ");
  EXPECT_EQ(b->editor()->toPlainText(), "gam");
}

TEST_F(CanvasTest, ReadOnlyCutOnlyCopiesAndPasteDoesNothing) {
  show();
  quill::QuillCanvas* canvas =
      addCanvas(QStringLiteral(R"([{"insert":"alpha beta\n"}])"), {.readOnly = true, .selectableWhenReadOnly = true});
  // Offset 8 is within "beta", which runs from 6 to 10, and a double click selects the word around
  // it. The mouse is used because this mode does not offer selecting with the keyboard.
  const QPoint word = pointAt(canvas, 8);
  QTest::mouseDClick(canvas->editor()->viewport(), Qt::LeftButton, {}, word);
  processEvents();
  ASSERT_TRUE(canvas->editor()->hasFocus());
  QTest::keyClick(canvas->editor(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard().plain, "beta");
  // Text that differs from the note, so that a paste that went through would show in the delta.
  clipboard().setText(QStringLiteral("pasted"));
  QTest::keyClick(canvas->editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(canvas->controller()->delta().dump(), R"([{"insert":"alpha beta\n"}])");
}

TEST_F(CanvasTest, RightClickOnALinkOffersItsActions) {
  show();
  const QString marked = QStringLiteral("example.com/<b>x</b>");
  quill::QuillCanvas* canvas = addCanvas(QStringLiteral(
      R"([{"insert":"See "},{"insert":"the page","attributes":{"link":"example.com"}},{"insert":" and "},{"insert":"this","attributes":{"link":"example.com/<b>x</b>"}},{"insert":"\n"}])"));
  // A left click on a link only places the caret.
  clickAt(canvas, 6);
  EXPECT_EQ(dialogs->count(), 0);
  EXPECT_TRUE(urlLauncher().launched.isEmpty());
  EXPECT_EQ(canvas->controller()->selection(), (quill::QuillSelection{6, 6}));

  clickAt(canvas, 6, Qt::RightButton);
  auto* picker = qobject_cast<quill::QuillLinkActionDialog*>(dialogs->top());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->title()->text(), "example.com");
  harness.expectEveryFocusableNamed(picker);
  screenshot(&window, "quill_canvas", "link_actions");
  click(find(picker, "quillLinkActions.open"));
  EXPECT_EQ(dialogs->count(), 0);
  ASSERT_EQ(urlLauncher().launched.size(), 1);
  EXPECT_EQ(urlLauncher().launched[0].toString(), "https://example.com");

  // The title is the link as stored, as text: markup in it is not read.
  clickAt(canvas, 18, Qt::RightButton);
  picker = qobject_cast<quill::QuillLinkActionDialog*>(dialogs->top());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->title()->text(), marked);
  EXPECT_EQ(picker->title()->textFormat(), Qt::PlainText);
  click(find(picker, "quillLinkActions.copy"));
  EXPECT_EQ(clipboard().plain, marked);

  // Offset 10 is still in the first link. Removing it joins "See ", "the page" and " and " into
  // one insert and leaves the second link alone.
  clickAt(canvas, 10, Qt::RightButton);
  click(find(qobject_cast<QWidget*>(dialogs->top()), "quillLinkActions.remove"));
  EXPECT_EQ(
      canvas->controller()->delta().dump(),
      R"([{"insert":"See the page and "},{"insert":"this","attributes":{"link":"example.com/<b>x</b>"}},{"insert":"\n"}])");
  clickAt(canvas, 6, Qt::RightButton);
  EXPECT_EQ(dialogs->count(), 0) << "no link is left there";

  // Read-only: no removing.
  canvas->rebuild({.controller = canvas->controller(), .readOnly = true, .selectableWhenReadOnly = true});
  // The rebuild kept the same controller, so its text was not replaced and the second link is
  // still there to click.
  clickAt(canvas, 18, Qt::RightButton);
  ASSERT_NE(dialogs->top(), nullptr);
  EXPECT_EQ(dialogs->top()->findChild<QWidget*>(QStringLiteral("quillLinkActions.remove")), nullptr);
  EXPECT_NE(dialogs->top()->findChild<QWidget*>(QStringLiteral("quillLinkActions.open")), nullptr);
}

TEST_F(CanvasTest, LinkDialogTakesAnyTextThatIsNotBlank) {
  show();
  quill::QuillCanvas* canvas = addCanvas(QStringLiteral(R"([{"insert":"read this\n"}])"));
  // Selects "this", from 5 to 9, which becomes the text of the link.
  selectWithKeys(canvas, 5, 9);
  click(canvas->toolbar()->linkButton);
  auto* dialog = qobject_cast<quill::QuillLinkDialog*>(dialogs->top());
  ASSERT_NE(dialog, nullptr);
  harness.expectEveryFocusableNamed(dialog);
  QTest::keyClicks(dialog->field(), QStringLiteral("   "));
  EXPECT_FALSE(dialog->okButton()->isEnabled());
  // The Return key is tried as well as the button, since it is a second way to accept the dialog
  // and has to refuse blank text too.
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  EXPECT_EQ(dialogs->count(), 1) << "blank text is not taken";
  dialog->field()->clear();
  // Text with spaces and no scheme is taken as it is: the dialog does not ask for a well-formed
  // address.
  QTest::keyClicks(dialog->field(), QStringLiteral("not a url"));
  screenshot(&window, "quill_canvas", "link_dialog");
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  processEvents();
  EXPECT_EQ(dialogs->count(), 0);
  EXPECT_EQ(canvas->controller()->delta().dump(),
            R"([{"insert":"read "},{"insert":"this","attributes":{"link":"not a url"}},{"insert":"\n"}])");
  EXPECT_TRUE(canvas->editor()->hasFocus());

  // At a caret inside the link the dialog edits the whole link.
  clickAt(canvas, 6);
  click(canvas->toolbar()->linkButton);
  dialog = qobject_cast<quill::QuillLinkDialog*>(dialogs->top());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->field()->text(), "not a url");
  // The field already holds the old link, so it is selected for the typing to replace it, not add
  // to it.
  dialog->field()->selectAll();
  QTest::keyClicks(dialog->field(), QStringLiteral("example.org"));
  click(dialog->okButton());
  EXPECT_EQ(canvas->controller()->delta().dump(),
            R"([{"insert":"read "},{"insert":"this","attributes":{"link":"example.org"}},{"insert":"\n"}])");
}

TEST_F(CanvasTest, KeyCallbackHearsKeysWhileFocusedAndEditableAndLetsThemThrough) {
  show();
  QStringList heard;
  auto record = [&heard](const QKeyEvent& key) {
    heard << (key.type() == QEvent::KeyPress ? QStringLiteral("press ") : QStringLiteral("release ")) + key.text();
  };
  quill::QuillCanvas* canvas = addCanvas(std::nullopt, {.onKeyEvent = record});
  // The two editors overlap, which does no harm here: keys are sent to an editor directly, and no
  // click has to find the right one.
  quill::QuillCanvas* other = addCanvas(std::nullopt, {}, QRect(0, 0, 800, 100));
  canvas->editor()->setFocus();
  QTest::keyClicks(canvas->editor(), QStringLiteral("ab"));
  EXPECT_EQ(heard, (QStringList{"press a", "release a", "press b", "release b"}));
  EXPECT_EQ(canvas->editor()->toPlainText(), "ab") << "the editor still gets the keys";

  heard.clear();
  // The callback belongs to the first canvas, so a key typed in the other must not reach it. The
  // check at the end covers this key and the one typed after the switch to read-only.
  other->editor()->setFocus();
  QTest::keyClicks(other->editor(), QStringLiteral("c"));
  canvas->rebuild(
      {.controller = canvas->controller(), .onKeyEvent = record, .readOnly = true, .selectableWhenReadOnly = true});
  canvas->editor()->setFocus();
  QTest::keyClicks(canvas->editor(), QStringLiteral("d"));
  EXPECT_TRUE(heard.isEmpty());
}

TEST_F(CanvasTest, AControllerThatGoesFirstLeavesTheEditorEmpty) {
  show();
  quill::QuillCanvas* canvas = addCanvas(QStringLiteral(R"([{"insert":"text\n"}])"));
  // Destroys the controller while the canvas still uses it, leaving a null pointer in the
  // fixture's list. The canvas has to notice this by itself, as nothing calls rebuild.
  controllers.back().reset();
  processEvents();
  EXPECT_EQ(canvas->controller(), nullptr);
  EXPECT_TRUE(canvas->editor()->toPlainText().isEmpty());
  canvas->editor()->setFocus();
  // Typing without a controller has no result to check; the point is that it can be done without a
  // crash.
  QTest::keyClicks(canvas->editor(), QStringLiteral("x"));
  // Without a controller there is no menu at all, so a caller has to be ready for null.
  EXPECT_EQ(canvas->_buildContextMenu(), nullptr);
}

TEST_F(CanvasTest, LooksAndNames) {
  show();
  quill::QuillCanvas* canvas = addCanvas(
      QStringLiteral(
          R"([{"insert":"Knee pain "},{"insert":"since Monday","attributes":{"bold":true}},{"insert":", worse on stairs. "},{"insert":"Notes","attributes":{"link":"example.com"}},{"insert":" "},{"insert":{"image":"x.png"}},{"insert":"\nIce twice a day"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"Rest"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"Follow up"},{"insert":"\n","attributes":{"list":"bullet"}}])"),
      {.placeholder = QStringLiteral("Enter this space to type a note.")});
  canvas->editor()->setFocus();
  QStringList names;
  for (const auto* b : canvas->toolbar()->buttons()) names << b->accessibleName();
  EXPECT_EQ(names, (QStringList{"Font size", "Bold", "Italic", "Underline", "Strikethrough", "Text colour",
                                "Numbered list", "Bulleted list", "Link"}));
  harness.expectEveryFocusableNamed(&window);
  EXPECT_EQ(canvas->toolbar()->height(), 42);

  const QImage image = screenshot(&window, "quill_canvas", "editor");
  // The frame's colour at its edge, the link's colour in the text, the embed's grey box.
  EXPECT_GT(pixelsNear(image, QRect(0, 0, 800, 1), quillCanvasBorderColor, 8), 700);
  // The rows add up from the top: the frame at 0, the toolbar's 42 rows at 1 to 42, this line at
  // 43, and the text area from 44, where the next two checks look.
  EXPECT_GT(pixelsNear(image, QRect(0, 43, 800, 1), quillCanvasBorderColor, 8), 700) << "the line under the toolbar";
  EXPECT_GT(pixelsNear(image, QRect(0, 44, 800, 60), quillLinkColor, 30), 10);
  EXPECT_GT(pixelsNear(image, QRect(0, 44, 800, 60), quillEmbedColor, 4), 100);

  // The size menu, open under its button.
  click(canvas->toolbar()->sizeButton);
  QMenu* sizes = openMenu(QStringLiteral("quillCanvas.sizeMenu"));
  ASSERT_NE(sizes, nullptr);
  // An open menu is a window of its own, so grabbing the test window does not include it. It is
  // grabbed separately and painted on at its screen position, mapped into the window.
  QImage withMenu = window.grab().toImage();
  {
    QPainter p(&withMenu);
    p.drawPixmap(window.mapFromGlobal(sizes->pos()), sizes->grab());
  }
  withMenu.save(QStringLiteral(VX_SCREENS_DIR "/quill_canvas/size_menu_800x300.png"));
  const QImage menuImage = sizes->grab().toImage();
  const QRect defaultEntry = sizes->actionGeometry(sizes->actions().first());
  EXPECT_GT(pixelsNear(menuImage, defaultEntry, quill::QuillStyle::defaultSizeColor(), 40), 5) << "(Default) in red";
  // The size after "(Default)" must have no pixel near that colour, which shows that the red is
  // not used for the whole menu.
  EXPECT_EQ(
      pixelsNear(menuImage, sizes->actionGeometry(sizes->actions()[1]), quill::QuillStyle::defaultSizeColor(), 40), 0);
  sizes->close();
  processEvents();

  // The context menu at a selection.
  canvas->controller()->setSelection({0, 4});
  QMenu* menu = canvas->_buildContextMenu();
  menu->popup(canvas->editor()->viewport()->mapToGlobal(QPoint(60, 40)));
  processEvents();
  QImage withContext = window.grab().toImage();
  {
    QPainter p(&withContext);
    p.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
  }
  withContext.save(QStringLiteral(VX_SCREENS_DIR "/quill_canvas/context_menu_800x300.png"));
  menu->close();

  // Made after the first editor and over the same area, so it lies on top and is the one seen in
  // the screenshot.
  quill::QuillCanvas* readOnly = addCanvas(QStringLiteral(R"([{"insert":"Read only\n"}])"), {.readOnly = true});
  screenshot(&window, "quill_canvas", "read_only");
  EXPECT_EQ(readOnly->editor()->focusPolicy(), Qt::NoFocus);
}

TEST_F(CanvasTest, ToolbarScrollsSidewaysWhenItDoesNotFit) {
  // At 200 wide the buttons do not fit. The bar starts at its left end, so at first just the right
  // arrow has somewhere to go.
  show(QSize(200, 300));
  quill::QuillCanvas* canvas = addCanvas(std::nullopt, {}, QRect(0, 0, 200, 300));
  quill::QuillToolbar* toolbar = canvas->toolbar();
  EXPECT_FALSE(toolbar->leftArrow()->isVisible());
  ASSERT_TRUE(toolbar->rightArrow()->isVisible());
  click(toolbar->rightArrow());
  EXPECT_GT(toolbar->scrollArea()->horizontalScrollBar()->value(), 0);
  EXPECT_TRUE(toolbar->leftArrow()->isVisible());
  screenshot(&window, "quill_canvas", "toolbar_scrolled");

  // At 800 wide all the buttons fit again, so both arrows must go, including the left one that
  // scrolling had brought up.
  canvas->setGeometry(0, 0, 800, 300);
  window.resize(800, 300);
  processEvents();
  EXPECT_FALSE(toolbar->leftArrow()->isVisible());
  EXPECT_FALSE(toolbar->rightArrow()->isVisible());
}

}  // namespace
}  // namespace vx::test
