// The status screens: the offline page's recovery checks by life-cycle and visibility, its texts
// for each reason and the restored flag, the cross-fade; the fatal-error page with and without
// its error text; the Bluetooth status views by adapter state and the 15-second loading view.
// Each screen is captured at the window sizes it shows in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "platform/app_lifecycle.h"
#include "support/hook_scope.h"
#include "support/screen_test.h"
#include "utils/constants/colors.h"
#include "views/shared/animation/reduced_motion.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/icons/status_icon.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/status/bluetooth_state_view.h"
#include "views/shared/status/connection_check_icon.h"
#include "views/shared/status/fatal_error_screen.h"
#include "views/shared/status/no_internet_screen.h"
#include "views/shared/status/no_internet_view.h"
#include "views/shared/text/text_view.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;
using probe::BleAdapterState;

namespace {

// The connectivity watch as the offline page sees it: streams the test sets, checks it counts.
class FakeOfflineStatus final : public OfflineStatus {
public:
  // These two are handed out by reference, so a value set by a test reaches a page that already
  // listens as well as one made later.
  ReplayingValue<OfflineReason> reason;
  ReplayingValue<bool> restored;
  int checks = 0;
  ReplayingValue<OfflineReason>& offlineReasonChange() override { return reason; }
  ReplayingValue<bool>& restoredChange() override { return restored; }
  // The count goes up during the call itself and the task ends without waiting, so a test can read
  // checks straight after whatever triggered it.
  QCoro::Task<> checkRecovery() override {
    ++checks;
    co_return;
  }
};

class StatusScreenTest : public test::ScreenTest {
protected:
  // The life-cycle is a process-wide pointer to a member of this fixture, so the destructor has to
  // clear it before that member is gone.
  StatusScreenTest() { platform::setAppLifecycle(&lifecycle); }
  ~StatusScreenTest() override {
    platform::setAppLifecycle(nullptr);
    // One test turns reduced motion on. Setting it back here keeps the animated tests independent
    // of the order they run in.
    reducedMotion().set(false);
  }
  // A themed page of `size` holding `content`, as the root view would show it.
  std::unique_ptr<QWidget> page(QWidget* content, QSize size) {
    auto window = std::make_unique<QWidget>();
    theme::apply(window.get());
    window->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    showAt(window.get(), size);
    return window;
  }

  platform::fakes::FakeAppLifecycle lifecycle;
  FakeOfflineStatus status;
  // Declared after status and so destroyed before it. It is given the setter, the fake and the
  // value that was in place when the fixture was made.
  test::HookScope<OfflineStatus*> installed{&setOfflineStatus, &status, offlineStatus()};
};

TEST_F(StatusScreenTest, TheOfflinePageChecksAtOnceAndEveryFiveSecondsWhileInFront) {
  NoInternetScreen screen;
  EXPECT_EQ(status.checks, 0) << "not before it is shown";
  screen.show();
  processEvents();
  EXPECT_EQ(status.checks, 1) << "no life-cycle state reported yet counts as in front";
  // The first check at 0 s starts a period of exactly 5 s: at 4999 ms the count is still 1, one
  // millisecond later it is 2, and the next 10 s bring two more, which makes 4.
  advance(4999ms);
  EXPECT_EQ(status.checks, 1);
  advance(1ms);
  EXPECT_EQ(status.checks, 2);
  advance(10s);
  EXPECT_EQ(status.checks, 4);

  lifecycle.report(Qt::ApplicationInactive);
  advance(20s);
  EXPECT_EQ(status.checks, 4) << "none while behind other windows";
  // Hidden and suspended follow inactive directly, so a move from one background state to another
  // must not count as a return to the front.
  lifecycle.report(Qt::ApplicationHidden);
  lifecycle.report(Qt::ApplicationSuspended);
  advance(20s);
  EXPECT_EQ(status.checks, 4);
  lifecycle.report(Qt::ApplicationActive);
  // No events are processed in between: the check is made within the report itself. The five
  // seconds then count from here, as the next step shows.
  EXPECT_EQ(status.checks, 5) << "at once when back in front";
  advance(5s);
  EXPECT_EQ(status.checks, 6);

  screen.hide();
  advance(20s);
  EXPECT_EQ(status.checks, 6) << "none while hidden";
  screen.show();
  processEvents();
  // Coming back from hidden is treated like the first showing, with a check at once instead of
  // waiting out what was left of the old period.
  EXPECT_EQ(status.checks, 7);
}

TEST_F(StatusScreenTest, TheOfflinePageShownInTheBackgroundWaitsForTheFront) {
  lifecycle.report(Qt::ApplicationInactive);
  auto screen = std::make_unique<NoInternetScreen>();
  screen->show();
  processEvents();
  advance(12s);
  // Being visible isn't enough: 12 s would have held three checks, at 0, 5 and 10 s, had the page
  // been in front.
  EXPECT_EQ(status.checks, 0);
  lifecycle.report(Qt::ApplicationActive);
  EXPECT_EQ(status.checks, 1);
  // The life-cycle and the fake outlive the page, so advancing the clock afterwards would reveal a
  // timer or a listener left behind.
  screen.reset();
  advance(20s);
  EXPECT_EQ(status.checks, 1) << "a removed page checks no more";
}

TEST_F(StatusScreenTest, TheOfflinePageFollowsTheReasonAndTheRestoredFlag) {
  NoInternetScreen screen;
  NoInternetView* view = screen.view();
  EXPECT_EQ(view->texts().title, "No internet connection!") << "no reason yet counts as no network";
  EXPECT_FALSE(view->restored());
  // The restored flag outranks the reason: the last two rows have different reasons but the same
  // texts. The three reasons before them each have a title of their own.
  const struct {
    OfflineReason reason;
    bool restored;
    const char* title;
    const char* message;
  } table[] = {
      {OfflineReason::serverUnreachable, false, "Can't reach the Veltrix servers",
       "Please check your internet connection. If it's working, the servers may be temporarily unavailable. "
       "We'll keep retrying."},
      {OfflineReason::serverError, false, "Veltrix servers are temporarily unavailable",
       "We'll reconnect automatically as soon as they're back."},
      {OfflineReason::noNetwork, false, "No internet connection!", "Please check your network connection."},
      {OfflineReason::serverError, true, "Connection restored", "Taking you back\u2026"},
      {OfflineReason::noNetwork, true, "Connection restored", "Taking you back\u2026"},
  };
  for (const auto& row : table) {
    // Both values act on the view as they are set, without a turn of the event loop, so the checks
    // can follow directly.
    status.reason.set(row.reason);
    status.restored.set(row.restored);
    EXPECT_EQ(view->texts().title, QString::fromUtf8(row.title));
    EXPECT_EQ(view->texts().message, QString::fromUtf8(row.message));
    // As written, without a case change.
    EXPECT_EQ(find<TextView>(view->currentTexts(), "noInternet.title")->text(), QString::fromUtf8(row.title));
    // The search starts from the current texts and not from the whole view, since during a
    // cross-fade the outgoing texts are still present next to them.
    EXPECT_EQ(find<TextView>(view->currentTexts(), "noInternet.message")->text(), QString::fromUtf8(row.message));
    EXPECT_EQ(view->icon()->isRestored(), row.restored);
  }
}

TEST_F(StatusScreenTest, RestoredCrossFadesTheTextsIn300ms) {
  auto* view = noInternetWidget(OfflineReason::serverUnreachable);
  auto window = page(view, QSize(1000, 720));
  // The state is set on the view directly, so this test needs neither the screen nor the fake's
  // streams. Only the restored flag changes, and that is enough to start the fade.
  view->setState(OfflineReason::serverUnreachable, true);
  QWidget* before = view->outgoingTexts();
  ASSERT_TRUE(before);
  // A widget without an opacity effect is drawn in full, so it counts as 1.0. The final check
  // therefore holds whether the effect is removed at the end or left at full.
  auto opacity = [](QWidget* w) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
  };
  advance(144ms);
  // The fade is even: 144 of 300 ms is 0.48, so the new texts stand at 0.48 and the old at 1 -
  // 0.48 = 0.52.
  EXPECT_NEAR(opacity(before), 0.52, 0.02);
  EXPECT_NEAR(opacity(view->currentTexts()), 0.48, 0.02);
  screenshot(window.get(), "kit", "no_internet_cross_fade");
  // 144 + 156 makes the full 300 ms.
  advance(156ms);
  EXPECT_EQ(view->outgoingTexts(), nullptr) << "the old texts are gone after 300 ms";
  EXPECT_DOUBLE_EQ(opacity(view->currentTexts()), 1.0);
}

TEST_F(StatusScreenTest, TheOfflinePageForEachReasonAndRestored) {
  reducedMotion().set(true);  // the still pictures: red while offline, green with the badge
  const struct {
    const char* name;
    OfflineReason reason;
    bool restored;
  } table[] = {{"no_network", OfflineReason::noNetwork, false},
               {"server_unreachable", OfflineReason::serverUnreachable, false},
               {"server_error", OfflineReason::serverError, false},
               {"restored", OfflineReason::serverUnreachable, true}};
  for (QSize size : {QSize(560, 324), QSize(1000, 720)})
    for (const auto& row : table) {
      // Set before the screen is made, so the page has to pick up values that were already there,
      // where the earlier test changes them under an open page.
      status.reason.set(row.reason);
      status.restored.set(row.restored);
      auto* screen = new NoInternetScreen;
      auto window = page(screen, size);
      screenshot(window.get(), "kit", QStringLiteral("no_internet_%1").arg(row.name));
      // The picture and texts stay inside the page.
      const QRect icon(screen->view()->icon()->mapTo(window.get(), QPoint(0, 0)), screen->view()->icon()->size());
      EXPECT_TRUE(window->rect().contains(icon)) << row.name << " " << size.width();
    }
}

TEST_F(StatusScreenTest, TheFatalErrorPageWithAndWithoutItsError) {
  // Three kinds of data lead to the same bare page: no entry, an empty text and a value that isn't
  // a text. The number 42 is not turned into "42".
  const struct {
    const char* name;
    QVariantMap data;
    QString error;
  } table[] = {
      {"no data", {}, ""},
      {"empty error", {{"error", ""}}, ""},
      {"not a text", {{"error", 42}}, ""},
      {"an error",
       {{"error", "SqliteException: database disk image is malformed"}},
       "SqliteException: database disk image is malformed"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    FatalErrorScreen screen(row.data);
    EXPECT_EQ(screen.errorText(), row.error);
    // The error text and the contact line come and go together: without an error there is nothing
    // to pass on to support.
    EXPECT_EQ(screen.findChild<QLabel*>("fatalErrorScreen.error") != nullptr, !row.error.isEmpty());
    EXPECT_EQ(screen.findChild<TextView*>("fatalErrorScreen.contact") != nullptr, !row.error.isEmpty());
    EXPECT_EQ(find<TextView>(&screen, "fatalErrorScreen.title")->text(), "An error ocurred! Please restart the app.");
    auto* icon = find<KitIcon>(&screen, "fatalErrorScreen.icon");
    EXPECT_EQ(icon->glyph(), KitGlyph::warningRounded);
    EXPECT_EQ(icon->color(), warningAmberColor);
    EXPECT_EQ(icon->size(), QSize(20, 20));
  }
}

TEST_F(StatusScreenTest, TheFatalErrorTextCanBeSelectedAndCopied) {
  const QString error = "LogDatabaseException: the log database could not be opened";
  auto* screen = new FatalErrorScreen({{"error", error}});
  auto window = page(screen, QSize(560, 324));
  auto* label = find<QLabel>(screen, "fatalErrorScreen.error");
  // Emptied first, so text left from earlier can't make the last check pass.
  QApplication::clipboard()->clear();
  window->activateWindow();
  // The click gives the label the keyboard focus that the key presses need. It lands two pixels
  // from the left edge, halfway down.
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
  QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(label->selectedText(), error);
  QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), error);
}

TEST_F(StatusScreenTest, TheFatalErrorPageOnScreen) {
  for (QSize size : {QSize(560, 324), QSize(1000, 720)}) {
    SCOPED_TRACE(size.width());
    for (const bool withText : {true, false}) {
      QVariantMap data;
      // Without a text the map stays empty instead of holding an empty string; the table test
      // above covers both.
      if (withText) data.insert("error", "SqliteException: database disk image is malformed");
      auto* screen = new FatalErrorScreen(data);
      auto window = page(screen, size);
      const QImage shot = screenshot(window.get(), "kit", withText ? "fatal_error" : "fatal_error_without_text");
      // The title, the amber icon and the error (when there is one) are drawn whole on the page.
      std::vector<QWidget*> shown{find<TextView>(screen, "fatalErrorScreen.title")};
      // The error label exists only in this case, so it joins the list of widgets to check only
      // then.
      if (withText) shown.push_back(find<QLabel>(screen, "fatalErrorScreen.error"));
      for (QWidget* w : shown) {
        ASSERT_TRUE(w && w->isVisible());
        const QRect at = test::rectIn(w, window.get());
        EXPECT_TRUE(window->rect().contains(at)) << w->objectName().toStdString();
        // Being visible and inside the window doesn't prove that anything was painted, so the
        // picture itself is searched for ink in the widget's rectangle.
        EXPECT_FALSE(test::inkBounds(shot, at).isEmpty()) << w->objectName().toStdString();
      }
      const QRect icon = test::rectIn(find<KitIcon>(screen, "fatalErrorScreen.icon"), window.get());
      // The icon covers 20 by 20, which is 400 pixels. Asking for more than 20 in a colour near
      // amber leaves room for the gaps and soft edges of the drawing.
      EXPECT_GT(test::pixelsNear(shot, icon, warningAmberColor, 40), 20) << "the warning icon in amber";
      EXPECT_EQ(screen->findChild<QLabel*>("fatalErrorScreen.error") != nullptr, withText);
    }
  }
}

TEST_F(StatusScreenTest, EachAdapterStateShowsItsView) {
  const struct {
    BleAdapterState state;
    const char* kind;  // "none", "loading", "spinner" or "message"
    const char* title;
    const char* text;
  } table[] = {
      {BleAdapterState::unknown, "loading", "Bluetooth is loading.", "Please wait..."},
      {BleAdapterState::unavailable, "message", "No Bluetooth radio was found.",
       "This computer doesn't appear to have working Bluetooth hardware.\nCheck that Bluetooth is enabled in Device "
       "Manager, or use a USB Bluetooth adapter."},
      {BleAdapterState::unauthorized, "message", "Bluetooth access is blocked.",
       "Veltrix CS doesn't have permission to use Bluetooth on this system."},
      {BleAdapterState::turningOn, "spinner", "", ""},
      {BleAdapterState::on, "none", "", ""},
      {BleAdapterState::turningOff, "spinner", "", ""},
      {BleAdapterState::off, "message", "Bluetooth is turned off.",
       "Please turn it on in your system settings and try again."},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(toString(row.state).toStdString());
    // The wrapper returns a view without a parent, which the unique_ptr frees, or null when
    // Bluetooth is on and there is nothing to say.
    std::unique_ptr<QWidget> view(bluetoothStateWrapper(row.state));
    // Copied into a std::string so that the comparisons below compare the text; two const char
    // pointers would be compared by address.
    const std::string kind = row.kind;
    if (kind == "none") {
      EXPECT_EQ(view, nullptr);
      continue;
    }
    ASSERT_TRUE(view);
    if (kind == "spinner") {
      EXPECT_TRUE(qobject_cast<LoadIndicator*>(view.get()));
      // Having no child widgets shows that the two changing states carry no title or text.
      EXPECT_TRUE(view->findChildren<QWidget*>().isEmpty()) << "the spinner alone";
      continue;
    }
    // Only the loading view wraps its message, since it has to swap it on a timeout; for the other
    // states the view is the message. The checked cast gives null for a wrong type, which the
    // assertion below catches.
    auto* message = kind == "loading" ? static_cast<BluetoothLoadingView*>(view.get())->message()
                                      : qobject_cast<BluetoothStateMessage*>(view.get());
    ASSERT_TRUE(message);
    EXPECT_EQ(find<TextView>(message, "bluetoothState.title")->text(), row.title) << "as written";
    EXPECT_EQ(find<TextView>(message, "bluetoothState.text")->text(), row.text);
    EXPECT_EQ(message->color(), kind == "loading" ? primaryColor : errorRedColor);
    EXPECT_EQ(message->icon(), kind == "loading" ? StatusGlyph::bluetoothSettings : StatusGlyph::bluetoothDisabled);
  }
}

TEST_F(StatusScreenTest, BluetoothLoadsFor15SecondsThenCouldNotStart) {
  auto* view = new BluetoothLoadingView;
  auto window = page(view, QSize(1000, 720));
  screenshot(window.get(), "kit", "bluetooth_loading");
  // One millisecond short of the limit nothing has changed; the next step of 1 ms completes 15 s
  // and swaps title, text, icon and colour.
  advance(14999ms);
  EXPECT_FALSE(view->timedOut());
  EXPECT_EQ(view->message()->title(), "Bluetooth is loading.");
  advance(1ms);
  EXPECT_TRUE(view->timedOut());
  EXPECT_EQ(view->message()->title(), "Bluetooth support couldn't start.");
  EXPECT_EQ(view->message()->text(),
            "Veltrix's Bluetooth helper did not respond.\nThis is sometimes caused by antivirus software blocking "
            "it.\nPlease restart Veltrix CS. If this message returns, contact Sorvane support.");
  EXPECT_EQ(view->message()->icon(), StatusGlyph::errorOutline);
  EXPECT_EQ(view->message()->color(), errorRedColor);
  screenshot(window.get(), "kit", "bluetooth_could_not_start");

  // A view made anew starts a fresh 15 seconds; a removed one leaves no timer behind.
  const std::size_t before = clock.pendingTimers();
  auto fresh = std::make_unique<BluetoothLoadingView>();
  advance(10s);
  // The clock has moved 25 s in this test, yet the new view has seen only 10 of them. A time limit
  // shared between views would already have run out.
  EXPECT_FALSE(fresh->timedOut());
  fresh.reset();
  // The new view was removed 5 s before its limit, so its timer was still waiting and had to be
  // cancelled with it.
  EXPECT_EQ(clock.pendingTimers(), before);
}

TEST_F(StatusScreenTest, TheBluetoothMessagesOnScreen) {
  for (auto [state, name] : {std::pair{BleAdapterState::unavailable, "bluetooth_unavailable"},
                             std::pair{BleAdapterState::unauthorized, "bluetooth_unauthorized"},
                             std::pair{BleAdapterState::off, "bluetooth_off"},
                             std::pair{BleAdapterState::turningOn, "bluetooth_turning_on"}}) {
    // The page takes the view over, so there is no need to hold it here. None of the states listed
    // is "on", for which the wrapper returns null and the layout would have nothing to add.
    auto window = page(bluetoothStateWrapper(state), QSize(1000, 720));
    const QImage image = screenshot(window.get(), "kit", name);
    // Whatever it shows stands in the middle of the space it is given.
    QRect ink;
    // Builds the smallest rectangle around the pixels darker than the page: uniting an empty QRect
    // with a pixel gives that pixel, and each further one widens it. This relies on the page
    // background having a lightness of at least 235.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).lightness() < 235) ink |= QRect(x, y, 1, 1);
    // The horizontal and vertical offsets are added together, so 2 pixels off each way is still
    // accepted and 3 and 2 is not.
    EXPECT_LE((ink.center() - window->rect().center()).manhattanLength(), 4) << name;
    if (state == BleAdapterState::turningOn) {
      // The page is 1000 pixels wide, so a spinner stretched by the layout would go far beyond
      // this.
      EXPECT_LE(ink.width(), 36) << "the spinner at its own size";
    }
  }
}

}  // namespace
