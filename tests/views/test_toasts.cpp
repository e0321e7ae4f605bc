// Toasts: their time on the virtual clock, the pause while hovered, the looks, the place and width
// by the logged-in flag, closing one or all, and the layer's screenshots.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QTest>
#include <QVariantAnimation>

#include "support/screen_test.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "views/shared/theme/motion.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

// Shows toasts through the free functions, as screens do, and reads them back from a layer that
// covers the window. The page passed as the view leads to the layer of its window. Time passes
// when a test calls advance(), so durations are checked to the millisecond without waiting. The
// logged-in flag outlives a test, so it is set before the first toast and put back at the end.
// Tests index shown() by position, the oldest toast first.
class ToastTest : public test::ScreenTest {
protected:
  ToastTest() {
    setLoggedIn(false);
    window.setObjectName("window");
    page = new QWidget(&window);
    page->setObjectName("page");
    // Made after the page, so as the later sibling it lies on top of it.
    layer = new ToastLayer(&window);
    showAt(&window, QSize(1000, 720));
    // The window has no layout, so its children are sized by hand once showAt() has given the
    // window its size.
    layer->setGeometry(window.rect());
    page->setGeometry(window.rect());
  }
  ~ToastTest() override {
    // Runs while the window still exists: members are destroyed after this body, and the window
    // takes the page and the layer with it.
    hideError();
    setLoggedIn(false);
  }
  QList<Toast*> shown() const { return layer->toasts(); }

  QWidget window;
  // Owned by the window, as is the layer, so neither is deleted by hand.
  QWidget* page;
  ToastLayer* layer;
};

TEST_F(ToastTest, EachToastStaysItsSecondsOnTheClock) {
  showTips(page, "saved");  // 3 s
  showError(page, "failed");  // 4 s
  showTips(page, "five", "success", 5);
  ASSERT_EQ(shown().size(), 3);
  // One millisecond short of the shortest time. The toasts then go at 3000, 4000 and 5000 ms, so
  // each step below removes exactly one.
  advance(2999ms);
  EXPECT_EQ(shown().size(), 3);
  advance(1ms);
  ASSERT_EQ(shown().size(), 2);
  EXPECT_EQ(shown()[0]->message(), "failed");
  advance(1000ms);
  ASSERT_EQ(shown().size(), 1);
  EXPECT_EQ(shown()[0]->message(), "five");
  advance(1000ms);
  EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ToastTest, WithAnimationsAToastFadesInAndOutAndClosingAllIsImmediate) {
  // Without this scope a toast leaves the layer in the same step in which its time runs out, as
  // the test above relies on.
  views::motion::Scope animations(true);
  auto transition = [](Toast* toast) { return toast->findChild<QVariantAnimation*>("toastTransition"); };
  auto opacity = [](Toast* toast) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(toast->graphicsEffect());
    // A toast without an effect is drawn fully opaque, hence 1.0.
    return effect ? effect->opacity() : 1.0;
  };
  showTips(page, "saved");
  ASSERT_EQ(shown().size(), 1);
  // The toast is deleted after its fade, and a QPointer turns null then where a plain pointer
  // would dangle.
  QPointer<Toast> toast = shown()[0];
  ASSERT_TRUE(transition(toast));
  EXPECT_EQ(transition(toast)->duration(), 600);
  EXPECT_DOUBLE_EQ(opacity(toast), 0.0);
  // Moves the animation to its end by hand, so no real time passes. The effect must be gone
  // afterwards.
  transition(toast)->setCurrentTime(600);
  EXPECT_EQ(toast->graphicsEffect(), nullptr);

  advance(3000ms);  // its time is up: it fades out in its place, then leaves the layer
  ASSERT_FALSE(toast.isNull());
  ASSERT_EQ(shown().size(), 1);
  ASSERT_TRUE(transition(toast));
  // Half of the 600 ms, so the opacity has to lie strictly between the two ends.
  transition(toast)->setCurrentTime(300);
  EXPECT_GT(opacity(toast), 0.0);
  EXPECT_LT(opacity(toast), 1.0);
  // A toast that is fading out must not catch clicks meant for what lies under it.
  EXPECT_TRUE(toast->testAttribute(Qt::WA_TransparentForMouseEvents));
  transition(toast)->setCurrentTime(600);
  processEvents();
  EXPECT_TRUE(toast.isNull());
  EXPECT_TRUE(shown().isEmpty());

  showTips(page, "one");
  showError(page, "two");
  // No time passes and no events run before the check, so closing all has to skip the fade.
  layer->closeAll();
  EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ToastTest, HoverPausesTheTimeAndLeavingGoesOnWithWhatWasLeft) {
  showTips(page, "hover me");
  Toast* toast = shown().first();
  advance(1000ms);
  // There is no real pointer, so enter and leave are sent as events.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(toast, &enter);
  EXPECT_TRUE(toast->isPaused());
  advance(10s);
  ASSERT_EQ(shown().size(), 1) << "paused while the mouse is over it";
  // 3 s less the 1 s before the hover. The 10 s spent under the mouse do not count, and the toast
  // then goes after 1999 + 1 ms.
  EXPECT_EQ(toast->remaining(), 2000ms);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(toast, &leave);
  advance(1999ms);
  EXPECT_EQ(shown().size(), 1);
  advance(1ms);
  EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ToastTest, OnlyTheErrorTypeHasTheErrorLook) {
  showTips(page, "a", "warning");
  showTips(page, "b", "success");
  showTips(page, "c", "error");
  showError(page, "d");
  ASSERT_EQ(shown().size(), 4);
  EXPECT_EQ(shown()[0]->background(), primaryColor);
  EXPECT_EQ(shown()[1]->background(), primaryColor);
  EXPECT_EQ(shown()[2]->background(), errorToastColor);
  // Compared with the number itself, so a change of the constant would show here.
  EXPECT_EQ(shown()[3]->background(), QColor::fromRgba(0xFFE53935));
}

TEST_F(ToastTest, PlaceAndWidthFollowTheLoggedInFlagWhenShown) {
  // 60 times 5 characters less the last space, 299 in all: long enough to reach the width limit in
  // both places.
  const QString longText = QString("word ").repeated(60).trimmed();
  showTips(page, longText);
  Toast* out = shown().last();
  EXPECT_EQ(out->look().placement, Toast::Placement::bottomCenter);
  EXPECT_EQ(out->x() + out->width() / 2, window.width() / 2);
  // QRect::bottom() is the last row inside, so 719 in a window 720 high means the toast touches
  // the lower edge.
  EXPECT_EQ(out->geometry().bottom(), window.height() - 1);
  EXPECT_GT(out->width() - 24, 500);
  EXPECT_LE(out->width() - 24, 1000 - 24) << "inside the window with its margins";

  // The flag is read when a toast is shown. The first toast stays up, to prove that it does not
  // move.
  setLoggedIn(true);
  showTips(page, longText);
  Toast* in = shown().last();
  EXPECT_EQ(in->look().placement, Toast::Placement::topLeft);
  EXPECT_EQ(in->geometry().topLeft(), QPoint(5, 60));
  EXPECT_LE(in->width() - 24, 500);
  EXPECT_EQ(out->look().placement, Toast::Placement::bottomCenter) << "a toast on screen keeps its place";

  showTips(page, "short");
  Toast* small = shown().last();
  EXPECT_LT(small->width(), 200) << "as wide as its text";
  // The first row below the longer toast, so the two touch with no gap.
  EXPECT_EQ(small->y(), in->geometry().bottom() + 1) << "toasts at one place stack";
}

TEST_F(ToastTest, HideErrorClosesEveryToastAndDismissPreviousClosesEvenWithoutAView) {
  showTips(page, "one");
  showError(page, "two");
  hideError();
  EXPECT_TRUE(shown().isEmpty());

  showTips(page, "three");
  QWidget detached;  // in no window with a toast layer
  // Closing the earlier toasts does not depend on the view: "three" goes although there is no
  // layer for the new message.
  showTips(&detached, "lost", "success", 3, /*dismissPrevious=*/true);
  EXPECT_TRUE(shown().isEmpty());
  showError(nullptr, "lost too");
  EXPECT_TRUE(shown().isEmpty());

  showTips(page, "four");
  // The earlier toasts are closed before the new one is added, or it would be closed as well.
  showError(page, "five", 4, /*dismissPrevious=*/true);
  ASSERT_EQ(shown().size(), 1);
  EXPECT_EQ(shown()[0]->message(), "five");
}

TEST_F(ToastTest, TheCloseButtonClosesItsOwnToastOnly) {
  showTips(page, "keep");
  showTips(page, "close me");
  auto* close = find<QAbstractButton>(shown()[1], "toast.close");
  ASSERT_TRUE(close);
  EXPECT_FALSE(close->accessibleName().isEmpty());
  QTest::mouseClick(close, Qt::LeftButton);
  processEvents();
  ASSERT_EQ(shown().size(), 1);
  EXPECT_EQ(shown()[0]->message(), "keep");
}

TEST_F(ToastTest, DraggingAToastSidewaysThrowsItAway) {
  showTips(page, "drag me away please");
  Toast* toast = shown().first();
  const QPoint start = toast->rect().center();
  QTest::mousePress(toast, Qt::LeftButton, {}, start);
  // Half the toast's width to the side; a toast 200 wide is dragged by 100.
  QTest::mouseMove(toast, start + QPoint(toast->width() / 2, 0));
  QTest::mouseRelease(toast, Qt::LeftButton, {}, start + QPoint(toast->width() / 2, 0));
  processEvents();
  EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ToastTest, Screenshots) {
  showTips(page, "Patient saved.");
  showError(page, "Couldn't reach the Veltrix servers. Please check your internet connection and try again.", 6);
  screenshot(&window, "shell", "toasts_logged_out");
  // Clears the first pair, so that index 1 below is the error toast of the second pair.
  hideError();
  setLoggedIn(true);
  showTips(page, "Patient saved.");
  showError(page,
            "Something went wrong during this operation. An error report has been created and our support "
            "team will investigate further. Please try again.");
  const QImage in = screenshot(&window, "shell", "toasts_logged_in");
  // The error toast's red is on the picture, below the first toast at the top left.
  const Toast* second = shown()[1];
  // The layer starts at the window's corner, so a toast's geometry can be used as a place in the
  // picture. The match is exact, so the point has to fall on plain background and not on a letter.
  EXPECT_EQ(in.pixelColor(second->geometry().center().x() - 100, second->geometry().center().y()).rgb(),
            errorToastColor.rgb());
}

}  // namespace
