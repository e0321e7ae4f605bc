// The route table and the router: the table's computed arguments, the moves by name and their
// completions, page keys, see-through pages over the page beneath, and the placeholders.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QGraphicsOpacityEffect>
#include <QTest>
#include <QVariantAnimation>

#include "support/run_task.h"
#include "support/screen_test.h"
#include "views/router/app_router.h"
#include "views/router/navigator_key.h"
#include "views/router/placeholder_screen.h"
#include "views/router/router_view.h"
#include "views/shared/theme/motion.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;

namespace {

// Runs a route's own argument function on a made-up location, without a router. An unknown name
// fails the test but does not stop it, hence the empty map instead of reading through a null
// route.
QVariantMap argumentsOf(const QString& name, const QueryParameters& query = {}, const QVariantMap& extra = {}) {
  const RouteDefinition* r = findRoute(name);
  EXPECT_TRUE(r) << name.toStdString();
  return r ? r->arguments(RouteLocation{r->name, r->path, query, extra}) : QVariantMap();
}

TEST(RouteTable, HoldsEveryRouteOnceWithItsPathKindAndFrame) {
  const auto& table = routeTable();
  EXPECT_EQ(table.size(), 41);
  QSet<QString> names;
  for (const RouteDefinition& r : table) {
    names.insert(r.name);
    // The path is the name behind a slash, so the two cannot drift apart; the splash page alone
    // sits at the root.
    EXPECT_EQ(r.path, r.name == "splash" ? QString("/") : "/" + r.name);
    // Lists the pages that let the one beneath show through. The names are compared whole except
    // for the popover prefix and the drawer suffix, so "patient-form/avatar" is see-through while
    // "patient-form" is opaque.
    EXPECT_EQ(r.opaque, !(r.name.startsWith("popover/") || r.name == "preferences" || r.name == "patient-form/avatar" ||
                          r.name.endsWith("-drawer") || r.name == "recent-patients" || r.name == "global-search" ||
                          r.name == "license"))
        << r.name.toStdString();
  }
  // A set drops duplicates, so as many names as table rows means that no name is used twice.
  EXPECT_EQ(names.size(), 41);
  EXPECT_EQ(table.first().name, "splash");
  EXPECT_EQ(findRoute("fatal-error")->kind, PageKind::routerDefault);
  EXPECT_EQ(findRoute("patient-form")->kind, PageKind::slideFromTop);
  EXPECT_EQ(findRoute("patient-search")->frame, RouteFrame::searchShell);
  for (const char* n :
       {"body-reference", "office-visit", "begin-treatment", "graphing", "new-exam", "custom-library", "edit-library"})
    EXPECT_EQ(findRoute(n)->frame, RouteFrame::patientShell) << n;
  EXPECT_EQ(findRoute("account-login")->frame, RouteFrame::outer);
  // The query carries text and the page wants a flag: "true" becomes a boolean, and a missing
  // parameter gives false rather than an empty value.
  EXPECT_EQ(argumentsOf("license", {{"mustAccept", "true"}}).value("mustAcceptEulaToContinue"), QVariant(true));
  EXPECT_EQ(argumentsOf("license").value("mustAcceptEulaToContinue"), QVariant(false));
  EXPECT_EQ(findRoute("nothing"), nullptr);
}

// Checks both directions. A constant without a route would throw when a screen moves by it, and a
// route without a constant could be reached only by spelling its name out.
TEST(RouteTable, EveryRouteNameConstantNamesARouteAndEveryRouteHasOne) {
  QSet<QString> constants;
  for (const QString& name : routes::all) {
    EXPECT_NE(findRoute(name), nullptr) << name.toStdString();
    constants.insert(name);
  }
  EXPECT_EQ(constants.size(), routes::all.size()) << "each name is listed once";
  for (const RouteDefinition& r : routeTable()) EXPECT_TRUE(constants.contains(r.name)) << r.name.toStdString();
  // A few of the names the screens move by, spelled as the table has them.
  EXPECT_EQ(routes::accountLogin, "account-login");
  EXPECT_EQ(routes::probesList, "popover/probes-list");
  EXPECT_EQ(routes::patientAvatar, "patient-form/avatar");
}

// The unknown name must be refused before anything changes. The wrong names are near misses, such
// as an underscore for the hyphen in "account-login".
TEST(Router, AnUnknownRouteNameThrowsAndLeavesTheStackAsItWas) {
  AppRouter router;
  router.goNamed(routes::userLogin);
  // The spy starts after the first move, so its count covers the refused moves alone.
  QSignalSpy moves(&router, &AppRouter::navigated);
  EXPECT_THROW(router.goNamed("account_login"), std::invalid_argument);
  EXPECT_THROW(router.replaceNamed(""), std::invalid_argument);
  // A push hands back a task, so its error arrives there and not at the call. The task must be
  // done at once; otherwise the caller would wait for a page that never opened.
  const auto pushed = test::startTask(router.pushNamed("popover/no-such-page"));
  ASSERT_TRUE(pushed->done);
  EXPECT_THROW(std::rethrow_exception(pushed->error), std::invalid_argument);
  EXPECT_EQ(moves.size(), 0);
  EXPECT_EQ(router.location(), "/user-login");
}

TEST(RouteTable, ComputesThePagesArgumentsFromTheQuery) {
  // The list is split at commas, each part is trimmed and empty parts are dropped: " e1 ,, e2 ,"
  // leaves e1 and e2. A missing parameter gives an empty list.
  EXPECT_EQ(argumentsOf("popover/graphing-tools/compare", {{"exams", " e1 ,, e2 ,"}}).value("exams").toStringList(),
            (QStringList{"e1", "e2"}));
  EXPECT_TRUE(argumentsOf("popover/graphing-tools/compare").value("exams").toStringList().isEmpty());
  EXPECT_EQ(argumentsOf("popover/help-video", {{"video", "new-graph"}}).value("video"),
            "assets/videos/new_graph_video.mp4");
  // The video key is compared with its case, so the capitals do not count as "new-graph" and fall
  // back to the intro video, as a missing key does.
  EXPECT_EQ(argumentsOf("popover/help-video", {{"video", "NEW-GRAPH"}}).value("video"),
            "assets/videos/intro_video.mp4");
  EXPECT_EQ(argumentsOf("popover/help-video").value("video"), "assets/videos/intro_video.mp4");
  EXPECT_EQ(argumentsOf("popover/notes/note-templates").value("type"), "patient");
  EXPECT_EQ(argumentsOf("popover/notes/note-templates", {{"type", "treatment"}}).value("type"), "treatment");
  // A missing section stays null and is not replaced by a default, unlike the template type above,
  // which falls back to "patient".
  EXPECT_TRUE(argumentsOf("preferences").value("section").isNull());
  EXPECT_EQ(argumentsOf("preferences", {{"section", "devices"}}).value("section"), "devices");
  EXPECT_EQ(argumentsOf("popover/probes-list").value("isPopover"), true);
  EXPECT_EQ(argumentsOf("fatal-error", {}, {{"error", "boom"}}).value("error"), "boom");
}

// Follows the tasks of three pushes, each ended in another way: popped with a result, replaced,
// and dropped by a move that clears the stack. None of them may be left waiting.
TEST(Router, MovesByNameAndCompletesPushesWhenTheyClose) {
  AppRouter router;
  QSignalSpy moves(&router, &AppRouter::navigated);
  EXPECT_EQ(router.location(), "/");
  router.goNamed("user-login");
  auto pushed = test::startTask(router.pushNamed("popover/reports", {{"selected-date", "2026-01-02"}}));
  EXPECT_EQ(router.location(), "/popover/reports?selected-date=2026-01-02");
  EXPECT_EQ(router.queryParameter("selected-date"), "2026-01-02");
  EXPECT_FALSE(pushed->done);
  // The value given to pop becomes the result of the push that opened the page, and the return
  // value tells whether a page was closed.
  EXPECT_TRUE(router.pop(QVariant(7)));
  ASSERT_TRUE(pushed->done);
  EXPECT_EQ(pushed->value->toInt(), 7);
  EXPECT_FALSE(router.pop()) << "the last page stays";

  auto replaced = test::startTask(router.pushNamed("preferences"));
  // The replaced page closes without a result, so its task completes with an invalid value. The
  // new page takes its place, which leaves two pages on the stack.
  router.replaceNamed("email-history");
  ASSERT_TRUE(replaced->done);
  EXPECT_FALSE(replaced->value->isValid());
  EXPECT_EQ(router.stack().size(), 2);
  auto dropped = test::startTask(router.pushNamed("global-search"));
  // A move by goNamed empties the stack first: three pages become one, and the pending push
  // completes although nobody popped its page.
  router.goNamed("graphing");
  EXPECT_TRUE(dropped->done);
  EXPECT_EQ(router.stack().size(), 1);
  // Two moves by goNamed, three pushes, one pop and one replace make seven. The pop refused on the
  // last page moved nothing and is not counted.
  EXPECT_EQ(moves.size(), 7);
  EXPECT_EQ(moves.last().at(0).toString(), "graphing");
  EXPECT_THROW(router.goNamed("no-such-route"), std::invalid_argument);
}

// Shows a view over its own router. The router is declared first because the view is built on it
// and, members being destroyed in reverse order, must also go before it.
class RouterViewTest : public test::ScreenTest {
protected:
  RouterViewTest() : view(router, nullptr) {
    theme::apply(&view);
    // The height matters: the slide test expects a page to start 720 above the view.
    showAt(&view, QSize(1000, 720));
  }
  // The navigator key is global, so it is unbound here, before the view is destroyed, and does not
  // keep pointing at it in later tests.
  ~RouterViewTest() override { navigatorKey().bind(nullptr); }
  AppRouter router;
  RouterView view;
};

// Has no view of its own, so the test can look at the first page before the view is shown.
class RouterViewStartTest : public test::ScreenTest {};

// The window's first frame shows the start page before the fonts are loaded: the placeholder that
// stands for it until its screen is registered measures no text until it is shown.
TEST_F(RouterViewStartTest, TheStartPlaceholderMakesItsTextOnlyOnceShown) {
  AppRouter router;
  RouterView view(router, nullptr);
  ASSERT_TRUE(qobject_cast<PlaceholderScreen*>(view.currentPage()));
  // No label may exist yet, since making one would measure text with fonts that are not loaded.
  EXPECT_TRUE(view.findChildren<QLabel*>().isEmpty());
  theme::apply(&view);
  showAt(&view, QSize(800, 600));
  processEvents();
  auto* name = find<QLabel>(&view, "placeholder.splash.name");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "splash");
  EXPECT_TRUE(name->isVisible());
}

TEST_F(RouterViewTest, APatientSearchWithANewResetIsANewScreenTheSameLocationKeepsIt) {
  router.goNamed("patient-search", {{"reset", "1"}});
  // The guarded pointer turns null when the widget is deleted, which lets the test tell a page
  // that is gone from one that is merely hidden.
  QPointer<QWidget> first = view.currentPage();
  router.goNamed("patient-search", {{"reset", "1"}});
  processEvents();
  EXPECT_EQ(view.currentPage(), first.data());
  router.goNamed("patient-search", {{"reset", "2"}});
  processEvents();
  EXPECT_NE(view.currentPage(), first.data());
  EXPECT_TRUE(first.isNull()) << "the old search screen is gone";
  // Other routes keep their page across a move to the same route.
  router.goNamed("graphing");
  QWidget* graphing = view.currentPage();
  router.goNamed("graphing");
  EXPECT_EQ(view.currentPage(), graphing);
}

TEST_F(RouterViewTest, ASeeThroughPageLeavesThePageBeneathPaintedAndAlive) {
  router.goNamed("graphing");
  QWidget* graphing = view.currentPage();
  // The fields are put straight into the page. A page built anew would lack them, so their text
  // and focus later prove that the same widget came back.
  auto* field = new QLineEdit(graphing);
  field->setText("kept");
  auto* other = new QLineEdit(graphing);
  other->move(0, 40);
  field->show();
  other->show();
  // A widget reports focus only while its window is active, so the window is activated before the
  // field is focused.
  view.activateWindow();
  field->setFocus();
  processEvents();
  ASSERT_TRUE(field->hasFocus());
  // The two keys answer differently: the shell key gives the page inside the patient shell, the
  // navigator key the page on top, here the card opened next.
  EXPECT_EQ(shellNavigatorKey().currentContext(), graphing);
  auto closed = test::startTask(router.pushNamed("popover/graphing-tools/compare", {{"exams", "e1, e2"}}));
  processEvents();
  QWidget* card = view.currentPage();
  EXPECT_TRUE(graphing->isVisible()) << "painted beneath the see-through page";
  EXPECT_EQ(navigatorKey().currentContext(), card);
  EXPECT_EQ(find<QLabel>(card, "placeholder.popover/graphing-tools/compare.arguments")->text(), "exams: [e1, e2]");
  screenshot(&view, "shell", "card_over_graphing");
  auto* close = find<QPushButton>(card, "placeholder.popover/graphing-tools/compare.close");
  ASSERT_TRUE(close);
  EXPECT_EQ(close->accessibleName(), "Close");
  close->setFocus();
  processEvents();
  // Makes sure the focus has really left the field; without this, finding it there after the close
  // would prove nothing.
  ASSERT_FALSE(field->hasFocus());
  QTest::mouseClick(close, Qt::LeftButton);
  processEvents();
  EXPECT_TRUE(closed->done);
  EXPECT_EQ(view.currentPage(), graphing);
  EXPECT_EQ(field->text(), "kept");
  EXPECT_TRUE(field->hasFocus()) << "the keys go where they went before the page on top opened";

  // An opaque page hides the one beneath, which keeps its state.
  auto form = test::startTask(router.pushNamed("patient-form"));
  processEvents();
  EXPECT_FALSE(graphing->isVisible());
  // With an opaque page over it the shell page no longer counts as current, so the key gives null
  // and callers must expect that.
  EXPECT_EQ(shellNavigatorKey().currentContext(), nullptr);
  router.pop();
  processEvents();
  EXPECT_TRUE(graphing->isVisible());
  EXPECT_EQ(field->text(), "kept");
  EXPECT_TRUE(field->hasFocus()) << "also back from an opaque page";
  // The last focused widget of the page is the one that comes back.
  other->setFocus();
  auto card2 = test::startTask(router.pushNamed("popover/graphing-tools/compare"));
  processEvents();
  router.pop();
  processEvents();
  EXPECT_TRUE(other->hasFocus());
}

// Drives a page's transition to `fraction` of its 300 ms.
static QVariantAnimation* transitionOf(QWidget* page) {
  // Finds the animation by its object name. Null means that the page has none, as with the first
  // page, so a caller checks before driving it.
  return page ? page->findChild<QVariantAnimation*>("pageTransition") : nullptr;
}

// Drives the animations by setting their time instead of waiting, so each stage can be checked
// exactly: the start, the middle, and the end at 300 ms, where the clean-up must follow.
TEST_F(RouterViewTest, PagesFadeOrSlideInAndOutAndTakeNoInputMeanwhile) {
  // Animations are switched on for this scope; the tests without it expect a page change to be
  // complete once the events have run.
  motion::Scope animations(true);
  EXPECT_FALSE(transitionOf(view.currentPage())) << "the first page does not move";
  router.goNamed("graphing");
  QWidget* graphing = view.currentPage();
  ASSERT_TRUE(transitionOf(graphing));
  transitionOf(graphing)->setCurrentTime(300);
  processEvents();

  // A replacing page fades in over the old one, which goes once the new one is in.
  router.goNamed("patient-search", {{"reset", "1"}});
  QPointer<QWidget> old(graphing);
  QWidget* search = view.currentPage();
  QVariantAnimation* fade = transitionOf(search);
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->duration(), 300);
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(search->graphicsEffect());
  ASSERT_TRUE(effect);
  // The new page must start fully clear, or it would flash over the old one before the fade
  // begins.
  EXPECT_DOUBLE_EQ(effect->opacity(), 0.0);
  EXPECT_TRUE(search->testAttribute(Qt::WA_TransparentForMouseEvents));
  fade->setCurrentTime(150);
  // A wide band, not an exact half, since the fade need not run evenly.
  EXPECT_GT(effect->opacity(), 0.2);
  EXPECT_LT(effect->opacity(), 0.8);
  processEvents();
  EXPECT_FALSE(old.isNull()) << "still beneath while the new page comes in";
  EXPECT_FALSE(old->isEnabled()) << "and out of the keyboard's reach (Tab would land there)";
  fade->setCurrentTime(300);
  processEvents();
  EXPECT_TRUE(old.isNull());
  // The effect and the mouse block are there only for the move. Left on, the effect would keep
  // rendering the page indirectly and the block would make it deaf to clicks.
  EXPECT_EQ(search->graphicsEffect(), nullptr);
  EXPECT_FALSE(search->testAttribute(Qt::WA_TransparentForMouseEvents));

  // A slide-from-top page comes down from one page height above and goes back up when popped.
  auto form = test::startTask(router.pushNamed("patient-form"));
  QWidget* formPage = view.currentPage();
  QVariantAnimation* slide = transitionOf(formPage);
  ASSERT_TRUE(slide);
  EXPECT_EQ(formPage->y(), -720);
  slide->setCurrentTime(300);
  processEvents();
  EXPECT_EQ(formPage->geometry(), view.rect());
  QPointer<QWidget> leaving(formPage);
  router.pop();
  // The router and the view have already moved on to the search page while the popped one is still
  // on screen, so the current page is not always the topmost widget seen.
  EXPECT_EQ(view.currentPage(), search);
  ASSERT_FALSE(leaving.isNull()) << "the popped page slides out first";
  QVariantAnimation* out = transitionOf(leaving);
  ASSERT_TRUE(out);
  out->setCurrentTime(150);
  // Halfway from 0 to -720; the loose bound asks only that the page has clearly moved up.
  EXPECT_LT(leaving->y(), -100);
  EXPECT_TRUE(leaving->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(leaving->isEnabled());
  out->setCurrentTime(300);
  processEvents();
  EXPECT_TRUE(leaving.isNull());
  EXPECT_TRUE(form->done);
}

// A widget has one graphics effect at a time, and setting another deletes the first. A fade-in
// still running would then write to a deleted effect, so it has to end before the fade-out sets
// its own.
TEST_F(RouterViewTest, APagePoppedWhileItStillFadesInFadesOutFromThereAndGoes) {
  motion::Scope animations(true);
  router.goNamed("graphing");
  transitionOf(view.currentPage())->setCurrentTime(300);
  processEvents();
  auto pushed = test::startTask(router.pushNamed("email-history"));
  QPointer<QWidget> page(view.currentPage());
  // Guarded, since the fade-in may be either stopped or deleted by the pop; the checks below
  // accept both.
  QPointer<QVariantAnimation> in(transitionOf(page));
  ASSERT_TRUE(in);
  in->setCurrentTime(100);
  router.pop();
  ASSERT_FALSE(page.isNull());
  // The fade-in's opacity effect made way for the fade-out's: the fade-in is over and no longer
  // touches the page.
  EXPECT_TRUE(in.isNull() || in->state() == QAbstractAnimation::Stopped);
  QVariantAnimation* out = nullptr;
  // Both animations bear the same name, so the lookup by name could return the old one. The
  // fade-out is the one that runs and is not the fade-in.
  for (auto* a : page->findChildren<QVariantAnimation*>("pageTransition"))
    if (a != in && a->state() == QAbstractAnimation::Running) out = a;
  ASSERT_TRUE(out);
  out->setCurrentTime(150);
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(page->graphicsEffect());
  ASSERT_TRUE(effect);
  const qreal halfway = effect->opacity();
  // Moves the old animation on by hand: if it were still tied to the page, the opacity would jump
  // away from the value just read.
  if (in) in->setCurrentTime(280);
  EXPECT_DOUBLE_EQ(effect->opacity(), halfway);
  out->setCurrentTime(300);
  processEvents();
  EXPECT_TRUE(page.isNull());
  EXPECT_TRUE(pushed->done);
}

TEST_F(RouterViewTest, APlaceholderNamesItsRouteAndArgumentsAndAFactoryBuildsARealScreen) {
  router.goNamed("fatal-error", {}, {{"error", "The database could not be opened"}});
  processEvents();
  QWidget* page = view.currentPage();
  EXPECT_EQ(find<QLabel>(page, "placeholder.fatal-error.name")->text(), "fatal-error");
  EXPECT_EQ(find<QLabel>(page, "placeholder.fatal-error.arguments")->text(), "error: The database could not be opened");
  // A factory replaces the placeholder for one route. It receives the entry with the arguments
  // already computed and the parent that is to own the widget; the object name records both for
  // the check.
  view.setFactory("user-login", [](const AppRouter::Entry& entry, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName("built." + entry.route->name + "." + entry.arguments.value("formKey").toString());
    return w;
  });
  router.goNamed("user-login");
  // The move gave no query and no extras, so "new" can come only from the route's own argument
  // function.
  EXPECT_EQ(view.currentPage()->objectName(), "built.user-login.new");
}

}  // namespace
