#include <QPushButton>
#include <QSignalSpy>

#include "menus_fixture.h"
#include "providers/current_section_provider.h"
#include "utils/app_state_globals.h"
#include "views/shell/menus/help_menu_entries.h"
#include "views/shared/theme/motion.h"

namespace vx::test {
namespace {

using views::ActiveQuillCanvasRegistry;

const QStringList appEntries{"About Veltrix Clinical Suite", "Preferences", "View Email History", "Exit"};
// The order matters: the list before login is checked as mid(0, 8), which ends with "Support" and
// so drops the last separator together with "Check for Updates".
const QStringList helpEntries{"Remote Connection...",
                              "-",
                              "About Veltrix Clinical Suite",
                              "View License",
                              "View Changelog",
                              "-",
                              "Veltrix User Resources",
                              "Support",
                              "-",
                              "Check for Updates"};

// Logs out with a panel open and back in again, so the bar is seen to go, to take its panel with
// it, and to return.
TEST_F(MenusTest, LoggedOutThereIsNoBarAndThePageFillsTheWindow) {
  ASSERT_NE(bar(), nullptr);
  // The bar takes the top 32 pixels, so the routed page starts at y 32 and is 688 high.
  EXPECT_EQ(routerView->geometry(), QRect(0, 32, 1280, 720 - 32));
  click(title("Help"));
  ASSERT_NE(window.findChild<views::WindowsFlyout*>(), nullptr);
  setLoggedIn(false);
  processEvents();
  EXPECT_EQ(bar(), nullptr);
  // Logging out takes any open panel away with the bar.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // processEvents() does not deliver deferred deletions outside a running event loop, so without
  // the flush above a panel released by deleteLater() would still be found as a child of the
  // window.
  EXPECT_EQ(window.findChild<views::WindowsFlyout*>(), nullptr);
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("menu.barrier")), nullptr);
  EXPECT_EQ(routerView->geometry(), window.rect());
  // Before login the Help button lists the Help entries without "Check for Updates".
  EXPECT_EQ(labels(views::appHelpMenuEntries(context)), helpEntries.mid(0, 8));
  setLoggedIn(true);
  processEvents();
  EXPECT_NE(bar(), nullptr);
}

// The rows run in order on one window, so each also covers the change from the state the row
// before it left behind.
TEST_F(MenusTest, TheMenusFollowThePatientTheSectionAndTheEditors) {
  // An empty `edit` stands for no Edit menu: the title is then missing from `titles` and the
  // entries are not compared.
  struct Case {
    const char* what;
    bool patient;
    QString section;
    bool editor;
    QStringList titles;
    QStringList edit;
  };
  // The Edit menu is put together from this group and the clipboard group. A separator is expected
  // between them when both are present, and none when either stands alone.
  const QStringList patientEntries{"Edit Patient", "-", "Delete Current Patient"};
  const QStringList clipboard{"Copy", "Cut", "Paste", "Select All"};
  const QList<Case> cases{
      {"nothing open", false, section::selectPatient, false, {"Veltrix Clinical Suite", "Help"}, {}},
      {"patient on the graphing workspace",
       true,
       section::graphing,
       false,
       {"Veltrix Clinical Suite", "Edit", "Help"},
       patientEntries + QStringList{"Move Graph to Different Patient"}},
      {"patient during a new exam",
       true,
       section::newExam,
       false,
       {"Veltrix Clinical Suite", "Edit", "Help"},
       patientEntries},
      {"editor only", false, section::selectPatient, true, {"Veltrix Clinical Suite", "Edit", "Help"}, clipboard},
      {"patient and editor",
       true,
       section::patientRecords,
       true,
       {"Veltrix Clinical Suite", "Edit", "Help"},
       patientEntries + QStringList{"-"} + clipboard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.patient) {
      openPatient("Ann", "Lee");
    } else {
      // The provider still holds the patient of an earlier row, so a blank Patient replaces it to
      // mean that nobody is open.
      container->notifier(providers::currentPatientProvider).set(std::make_shared<Patient>());
    }
    setSection(c.section);
    if (c.editor) addEditor("note");
    processEvents();
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->titles(), c.titles);
    EXPECT_EQ(entriesOf("Veltrix Clinical Suite"), appEntries);
    EXPECT_EQ(entriesOf("Help"), helpEntries);
    if (!c.edit.isEmpty()) {
      EXPECT_EQ(entriesOf("Edit"), c.edit);
    }
    // Destroying the editor takes it out of the registry. Left alive, it would bring the clipboard
    // entries into the next row.
    editors.clear();
    processEvents();
  }
}

TEST_F(MenusTest, TheBarIsDrawnInItsColours) {
  ASSERT_NE(bar(), nullptr);
  EXPECT_EQ(bar()->geometry(), QRect(0, 0, 1280, 32));
  const QImage image = bar()->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(600, 10)), QColor(0xF3, 0xF3, 0xF3));
  // Row 31 is the last of the bar's 32 rows, so this samples the line along its lower edge, while
  // row 10 above samples the body.
  EXPECT_EQ(QColor(image.pixel(600, 31)), QColor(0xE5, 0xE5, 0xE5));
  auto* first = bar()->buttons().front();
  // A title 24 high at y 4 leaves 4 pixels below it in the bar of 32.
  EXPECT_EQ(first->geometry().topLeft(), QPoint(4, 4));
  EXPECT_EQ(first->height(), 24);
  for (auto* b : bar()->buttons()) EXPECT_EQ(b->accessibleName(), b->text());
}

TEST_F(MenusTest, APanelOpensTwoPixelsBelowItsTitleAndClosesOnASecondPressOrATapOutside) {
  auto* app = title("Veltrix Clinical Suite");
  ASSERT_NE(app, nullptr);
  click(app);
  ASSERT_TRUE(app->isOpen());
  auto* flyout = app->flyout();
  ASSERT_NE(flyout, nullptr);
  // The card is only a part of the flyout widget and the title has another parent, so both are
  // mapped to window coordinates before they are compared.
  const QRect card(flyout->mapTo(&window, flyout->card().topLeft()), flyout->card().size());
  const QRect button(app->mapTo(&window, QPoint(0, 0)), app->size());
  // QRect::bottom() is the last row inside the rectangle. A title at y 4 with height 24 ends at
  // row 27, so the card starts at 27 + 1 + 2 = 30.
  EXPECT_EQ(card.top(), button.bottom() + 1 + 2);
  EXPECT_EQ(card.left(), button.left());
  EXPECT_GE(card.width(), 200);
  EXPECT_EQ(flyout->items().size(), 4);
  for (auto* item : flyout->items()) {
    EXPECT_FALSE(item->accessibleName().isEmpty());
    EXPECT_GE(item->height(), 32);
  }
  // No motion scope is set in this test, so the entrance is expected to be over as soon as the
  // panel is open.
  EXPECT_EQ(flyout->entranceScale(), 1.0);

  // A second press on the title closes the panel.
  click(app);
  EXPECT_FALSE(app->isOpen());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.findChild<views::WindowsFlyout*>(), nullptr);

  // A tap outside closes it without choosing anything.
  click(app);
  ASSERT_TRUE(app->isOpen());
  // The barrier receives the click in place of the page behind it. The point is given because the
  // default, its centre, is not tied to a place clear of the panel.
  click(window.findChild<QWidget*>(QStringLiteral("menu.barrier")), QPoint(900, 500));
  EXPECT_FALSE(app->isOpen());
  // One page on the router and no destroy call show that neither a screen nor Exit was chosen.
  EXPECT_EQ(router.stack().size(), 1);
  EXPECT_EQ(windowManager().calls.count("destroy"), 0);
}

TEST_F(MenusTest, TheHelpButtonOpensItsPanelTowardTheLeftInsideTheWindow) {
  // The login window, before anyone logged in.
  setLoggedIn(false);
  QWidget login;
  login.resize(560, 324);
  auto* help = new views::WindowsHelpMenuButton(views::appHelpMenuEntries(context), &login);
  // The button ends 8 pixels from the right edge, which leaves a wider panel no room to the right.
  // It has to line up with the button's right edge and grow leftwards.
  help->move(560 - help->sizeHint().width() - 8, 8);
  help->resize(help->sizeHint());
  login.show();
  processEvents();
  click(help);
  ASSERT_TRUE(help->isOpen());
  auto* flyout = help->flyout();
  const QRect card(flyout->mapTo(&login, flyout->card().topLeft()), flyout->card().size());
  EXPECT_EQ(card.right(), help->geometry().right());
  EXPECT_EQ(card.top(), help->geometry().bottom() + 1 + 2);
  EXPECT_TRUE(login.rect().contains(card)) << card.x() << "," << card.y() << " " << card.width();
  EXPECT_EQ(labels(help->entries()), helpEntries.mid(0, 8));
  screenshot(&login, QStringLiteral("login_help_flyout"));
  // `login` owns the button as its child. If the deferred deletion has not run when `login` goes
  // out of scope, the parent deletes the button and Qt discards the pending event.
  help->deleteLater();
  setLoggedIn(true);
}

TEST_F(MenusTest, ThePanelEntersWithScaleAndFadeOverOneHundredMilliseconds) {
  // Motion is switched on for the life of this object, and time moves only as the test advances
  // the clock.
  views::motion::Scope moving(true);
  auto* help = title("Help");
  click(help);
  ASSERT_TRUE(help->isOpen());
  // The scale runs from 0.94 to 1.0, so an even pace would stand at 0.97 after 50 ms. That is the
  // bound used for the middle value below.
  EXPECT_NEAR(help->flyout()->entranceScale(), 0.94, 1e-9);
  clock.advance(std::chrono::milliseconds(50));
  processEvents();
  const double middle = help->flyout()->entranceScale();
  // Ease-out: more than half of the way is done at half the time.
  EXPECT_GT(middle, 0.97);
  EXPECT_LT(middle, 1.0);
  // 50 + 60 = 110 ms is past the end of the 100 ms entrance, so the scale must be exactly 1.0.
  clock.advance(std::chrono::milliseconds(60));
  processEvents();
  EXPECT_EQ(help->flyout()->entranceScale(), 1.0);
}

TEST_F(MenusTest, ChoosingAnEntryClosesThePanelThenRunsIt) {
  choose("Veltrix Clinical Suite", "Preferences");
  EXPECT_FALSE(title("Veltrix Clinical Suite")->isOpen());
  EXPECT_EQ(currentRoute(), "preferences");
  router.pop();
  processEvents();
  choose("Veltrix Clinical Suite", "View Email History");
  EXPECT_EQ(currentRoute(), "email-history");
  router.pop();
  processEvents();

  // The Edit menu is there only with a patient or an editor, so a patient is opened before it is
  // used.
  openPatient("Ann", "Lee");
  choose("Edit", "Edit Patient");
  EXPECT_EQ(currentRoute(), "patient-form");

  choose("Veltrix Clinical Suite", "Exit");
  EXPECT_TRUE(windowManager().destroyed);
}

TEST_F(MenusTest, MoveGraphOpensItsScreenOnlyWhenItIsNotShown) {
  openPatient("Ann", "Lee");
  setSection(section::graphing);
  choose("Edit", "Move Graph to Different Patient");
  EXPECT_EQ(currentRoute(), "move-graph-patient");
  // Choosing the entry again while its screen is on top must not push a second copy, so the depth
  // of the stack has to stay the same.
  const auto depth = router.stack().size();
  choose("Edit", "Move Graph to Different Patient");
  EXPECT_EQ(router.stack().size(), depth);
}

TEST_F(MenusTest, EditCommandsGoToTheFocusedEditorElseTheLastRegistered) {
  TestEditor* first = addEditor("first");
  TestEditor* second = addEditor("second");
  auto* button = new QPushButton(QStringLiteral("Elsewhere"), routerView);
  button->setAccessibleName(QStringLiteral("Elsewhere"));
  button->show();
  // Takes the focus away from both editors, so that the registry has to fall back on the last one
  // registered.
  button->setFocus();
  processEvents();
  ASSERT_TRUE(button->hasFocus());

  // TestEditor adds " unfocused" to a command that reaches it without the focus. The plain "second
  // copy" expected below therefore also proves that the focus came first.
  choose("Edit", "Copy");
  choose("Edit", "Select All");
  // The last registered editor took the focus back before each command.
  EXPECT_EQ(commands, (QStringList{"second copy", "second selectAll"}));
  EXPECT_TRUE(second->hasFocus());

  // The focus now outranks the order of registration: `first` was registered earlier and still
  // gets the commands.
  first->setFocus();
  processEvents();
  commands.clear();
  choose("Edit", "Cut");
  choose("Edit", "Paste");
  EXPECT_EQ(commands, (QStringList{"first cut", "first paste"}));

  // Without the editors the commands do nothing and the clipboard entries go.
  editors.clear();
  processEvents();
  EXPECT_EQ(bar()->titles(), (QStringList{"Veltrix Clinical Suite", "Help"}));
  commands.clear();
  // The Edit menu has gone with the editors, so the registry is called directly to show that a
  // command without a target is harmless.
  ActiveQuillCanvasRegistry::instance().selectAll();
  EXPECT_TRUE(commands.isEmpty());
  delete button;
}

TEST_F(MenusTest, RegistrationChangesInOneTurnNotifyOnce) {
  QSignalSpy changed(&ActiveQuillCanvasRegistry::instance(), &ActiveQuillCanvasRegistry::changed);
  // Declared before the editors, which keep a pointer to it, so that it outlives them.
  QStringList calls;
  auto a = std::make_unique<TestEditor>("a", &calls, routerView);
  auto b = std::make_unique<TestEditor>("b", &calls, routerView);
  auto c = std::make_unique<TestEditor>("c", &calls, routerView);
  c.reset();
  EXPECT_EQ(changed.count(), 0) << "no notification inside the turn";
  processEvents();
  // Three registrations and one removal in the same turn fold into one signal, with two editors
  // left.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(ActiveQuillCanvasRegistry::instance().count(), 2);

  // Registering again on a rebuild keeps the one entry and says nothing.
  a->handle().registerCanvas();
  b->handle().registerCanvas();
  processEvents();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(ActiveQuillCanvasRegistry::instance().count(), 2);

  // An editor that becomes read-only leaves the registry.
  a->handle().unregister();
  b->handle().unregister();
  processEvents();
  // Two removals in one turn again give one signal, which takes the count from 1 to 2. Both
  // editors still exist, but neither is a target any more.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_FALSE(ActiveQuillCanvasRegistry::instance().hasEnabledCanvas());
  EXPECT_EQ(ActiveQuillCanvasRegistry::instance().target(), nullptr);
}

TEST_F(MenusTest, Screenshots) {
  openPatient("Ann", "Lee");
  setSection(section::graphing);
  addEditor("note");
  for (const QSize size : {QSize(1000, 720), QSize(1920, 1080)}) {
    resizeWindow(size);
    for (const QString& menu : {QStringLiteral("Edit"), QStringLiteral("Help")}) {
      click(title(menu));
      ASSERT_TRUE(title(menu)->isOpen());
      harness.expectEveryFocusableNamed(&window);
      const QImage image = screenshot(&window, QStringLiteral("menu_") + menu.toLower());
      // The panel stands whole in the window, at the end of its entrance, with every entry drawn.
      views::WindowsFlyout* flyout = title(menu)->flyout();
      ASSERT_NE(flyout, nullptr);
      const QRect card(flyout->mapTo(&window, flyout->card().topLeft()), flyout->card().size());
      EXPECT_TRUE(window.rect().contains(card)) << menu.toStdString() << " " << size.width();
      EXPECT_EQ(flyout->entranceScale(), 1.0);
      // entries() includes the separators and items() does not: Help has 10 entries with 3
      // separators, so 7 items.
      EXPECT_EQ(flyout->items().size(), entriesOf(menu).size() - entriesOf(menu).count(QStringLiteral("-")));
      // An entry spans the card, whose border runs along its ends: its text lies within the hover inset.
      namespace ms = views::menu_style;
      for (views::WindowsFlyoutItem* item : flyout->items())
        EXPECT_FALSE(inkBounds(image, rectIn(item, &window).adjusted(ms::entryInset, 2, -ms::entryInset, -2)).isEmpty())
            << item->objectName().toStdString();
      // A second press closes the panel, so the next menu or window size starts with none open.
      click(title(menu));
    }
  }
  resizeWindow(QSize(1280, 720));
}

}  // namespace
}  // namespace vx::test
