// The kit's state slot: a widget per key built only when the key changes, the data widget kept
// (with its focus and text) across reloads and failures, the loading / error-with-Retry / data
// views of an async value by the standard rule and the options that let a failure give way, the
// missing-setting message; and the after-the-first-paint hook the pages share.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "data_layer/exceptions/custom_exception.h"
#include "state/async_value.h"
#include "support/screen_test.h"
#include "utils/after_frame.h"
#include "views/router/app_router.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

using Value = state::AsyncValue<QString>;

// Makes the exception pointer without throwing. Every call creates a new exception object, so two
// failures with the same message are equal in text but not in identity, which the tests of kept
// error views rely on.
std::exception_ptr failure(const QString& message) {
  return std::make_exception_ptr(data::CustomException(message, QStringLiteral("Error: ")));
}

// Puts one slot in a shown window and counts what its builders make. The window owns the slot
// through its layout, so the raw pointer needs no delete.
class StateSlotTest : public test::ScreenTest {
protected:
  StateSlotTest() {
    theme::apply(&window);
    context.router = &router;
    slot = new StateSlot(&window);
    (new QVBoxLayout(&window))->addWidget(slot);
    // The window is shown for each test because isVisible and hasFocus on a child are true only
    // when its window is on screen.
    showAt(&window, QSize(600, 400));
  }

  // A label made by the builder, counted.
  StateSlot::Build label(const QString& text) {
    // The text is captured by value, as the builder may run after the caller's string is gone. It
    // also becomes the object name, by which a test can look for the label in the window.
    return [this, text] {
      ++built;
      auto* l = new QLabel(text);
      l->setObjectName(text);
      return l;
    };
  }
  // The data widget: a line edit that keeps what was typed.
  StateSlot::Build editor() {
    // Counted apart from the keyed labels: a reload that built the editor again would lose the
    // typed text, and dataBuilt would show it.
    return [this] {
      ++dataBuilt;
      auto* e = new QLineEdit;
      e->setObjectName(QStringLiteral("slot.editor"));
      return e;
    };
  }
  // The last value rendered. It keeps its old content when render is not called, so a test can
  // tell that a state passed without a new render.
  QString renderedAs;
  std::function<void(const QString&)> render() {
    return [this](const QString& v) { renderedAs = v; };
  }
  // Returns what the slot reports: true when the data widget is the view shown. Events are
  // processed first, so replaced widgets are already deleted and the layout is settled when a test
  // looks.
  bool showAsync(const Value& value, const AsyncSlotOptions& options = {}) {
    const bool data = slot->showAsync(context, value, editor(), render(), options);
    processEvents();
    return data;
  }

  QWidget window;
  AppRouter router;
  ScreenContext context;
  StateSlot* slot;
  int built = 0;
  int dataBuilt = 0;
};

TEST_F(StateSlotTest, AKeyIsBuiltOnceAndAnotherKeyReplacesItsWidget) {
  QWidget* first = slot->show("one", label("one"));
  processEvents();
  // A builder is passed again but must not run; the count of 1 below proves it.
  EXPECT_EQ(slot->show("one", label("one")), first) << "the same key keeps the widget";
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(slot->shownKey(), "one");
  EXPECT_EQ(slot->shown(), StateSlot::Shown::keyed);

  // A QPointer turns null when its widget is deleted, so the old label can be checked after its
  // end without touching freed memory.
  QPointer<QWidget> old = first;
  QWidget* second = slot->show("two", label("two"));
  EXPECT_EQ(built, 2);
  // Looked up before the events run. Leaving the page and being deleted are two steps, so a button
  // in the old view can cause the replacement from its own click and still finish handling it.
  EXPECT_EQ(window.findChild<QLabel*>("one"), nullptr) << "the replaced widget leaves the page at once";
  processEvents();
  EXPECT_TRUE(old.isNull()) << "and is deleted after the event";
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(slot->current(), second);
}

TEST_F(StateSlotTest, TheDataWidgetKeepsItsTextAndFocusAcrossOtherViews) {
  QWidget* data = slot->showData(editor());
  processEvents();
  auto* edit = static_cast<QLineEdit*>(data);
  edit->setFocus();
  QTest::keyClicks(edit, "typed");
  EXPECT_TRUE(edit->hasFocus());

  // A keyed view takes the place of the data widget but, unlike a replaced keyed widget, the data
  // widget is hidden and not deleted.
  slot->show("loading", label("loading"));
  processEvents();
  EXPECT_FALSE(edit->isVisible()) << "hidden while another view shows";
  EXPECT_EQ(slot->dataWidget(), edit);

  // The builder is passed once more and ignored, since the slot already holds a data widget. The
  // same pointer and the typed text show that it was brought back as it was.
  EXPECT_EQ(slot->showData(editor()), edit) << "not built again";
  processEvents();
  EXPECT_EQ(dataBuilt, 1);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), "typed");
  EXPECT_EQ(slot->shown(), StateSlot::Shown::data);
  EXPECT_EQ(slot->shownKey(), "");
}

TEST_F(StateSlotTest, OnlyTheShownViewSizesTheSlot) {
  auto* big = new QWidget;
  big->setMinimumHeight(300);
  // Hands over a finished widget in place of a builder, which is why showData can be called
  // without one further down.
  slot->setDataWidget(big);
  slot->show("small", [] {
    auto* w = new QWidget;
    w->setFixedHeight(20);
    return w;
  });
  // The hidden widget asks for at least 300. A plain stacked layout takes the largest of its pages
  // and would give 300 here instead of 20.
  EXPECT_EQ(slot->sizeHint().height(), 20) << "a hidden data widget takes no room";
  slot->showData();
  EXPECT_GE(slot->minimumSizeHint().height(), 300);
}

TEST_F(StateSlotTest, AnAsyncValueShowsLoadingErrorWithRetryAndData) {
  EXPECT_FALSE(showAsync(Value::loading()));
  EXPECT_EQ(slot->shown(), StateSlot::Shown::loading);
  EXPECT_NE(qobject_cast<LoadIndicator*>(slot->current()), nullptr) << "the standard spinner";

  int retries = 0;
  EXPECT_FALSE(showAsync(Value::error(failure("Gone")), {.onRetry = [&] { ++retries; }}));
  EXPECT_EQ(slot->shown(), StateSlot::Shown::error);
  auto* error = qobject_cast<ServerErrorMessage*>(slot->current());
  ASSERT_NE(error, nullptr);
  // Clicks the real button, so the way from the click to the onRetry option is covered as well.
  QTest::mouseClick(find<QWidget>(error, "serverErrorMessage.retry"), Qt::LeftButton);
  EXPECT_EQ(retries, 1);

  // This is a new exception object and a new callback, yet the view stays: failures are matched by
  // what they say, not by their pointer. A rebuild on every update would swap the button under the
  // user's mouse.
  EXPECT_FALSE(showAsync(Value::error(failure("Gone")), {.onRetry = [&] { ++retries; }}));
  EXPECT_EQ(slot->current(), error) << "the same failure keeps its view";
  // Both things change here: the text, which forces a new view, and the missing onRetry, which
  // leaves that view without a button.
  EXPECT_FALSE(showAsync(Value::error(failure("Other"))));
  EXPECT_NE(slot->current(), error) << "another failure is another view";
  EXPECT_EQ(slot->current()->findChild<QWidget*>("serverErrorMessage.retry"), nullptr) << "no Retry without one";

  EXPECT_TRUE(showAsync(Value::data("first")));
  EXPECT_EQ(slot->shown(), StateSlot::Shown::data);
  EXPECT_EQ(renderedAs, "first");
  QWidget* data = slot->current();

  // A reload keeps the data widget and renders the value it keeps.
  EXPECT_TRUE(showAsync(Value::data("second").toLoading()));
  EXPECT_EQ(slot->current(), data);
  EXPECT_EQ(renderedAs, "second");
  EXPECT_EQ(dataBuilt, 1);
}

TEST_F(StateSlotTest, SeveralValuesInOneSlotHaveViewsOfTheirOwn) {
  // The name is part of what tells error views apart. With the text alone, the second value would
  // get the first one's view, and its Retry would call the first one's callback.
  EXPECT_FALSE(showAsync(Value::error(failure("Down")), {.name = "first"}));
  QWidget* firstError = slot->current();
  EXPECT_FALSE(showAsync(Value::error(failure("Down")), {.name = "second"}));
  EXPECT_NE(slot->current(), firstError) << "the same text from another value has its own Retry";
}

TEST_F(StateSlotTest, TheRuleAndTheOptionsThatLetAFailureGiveWay) {
  const auto failed = Value::error(failure("Down"));
  // Loading again while still carrying the failure, with no value to fall back on.
  const Value reloadWithoutValue = failed.toLoading();
  // withPrevious adds the value "kept" to the failure, and toLoading then marks it as reloading,
  // so this state holds failure, value and loading together.
  const Value reloadWithValue = failed.withPrevious(Value::data("kept")).toLoading();
  // Failure and value together, but nothing is loading. It differs from the state above in that
  // one point, which is what separates reloadOverError from valueOverError.
  const Value failedWithValue = failed.withPrevious(Value::data("kept"));
  using S = StateSlot::Shown;
  struct Case {
    const char* what;
    Value value;
    AsyncSlotOptions options;
    S shown;
  };
  // By the standard rule a failure wins over loading and over a kept value. Each option lifts that
  // for one combination: loadingOverError needs a reload without a value, reloadOverError a reload
  // with one, and valueOverError just a value. Rows where the condition is not met must fall back
  // to the error.
  const Case cases[] = {
      {"a reload after a failure shows the failure", reloadWithoutValue, {}, S::error},
      {"also with a kept value", reloadWithValue, {}, S::error},
      {"a failure beside a value shows the failure", failedWithValue, {}, S::error},
      {"loading over error: the reload without a value", reloadWithoutValue, {.loadingOverError = true}, S::loading},
      {"loading over error: not with a value", reloadWithValue, {.loadingOverError = true}, S::error},
      {"reload over error: the kept value", reloadWithValue, {.reloadOverError = true}, S::data},
      {"reload over error: not when nothing reloads", failedWithValue, {.reloadOverError = true}, S::error},
      {"value over error", failedWithValue, {.valueOverError = true}, S::data},
      {"value over error: none to show", failed, {.valueOverError = true}, S::error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts a keyed view between the cases. No case expects that view, so one that changed nothing
    // would fail instead of passing on what the case before left.
    slot->show("reset", label("reset"));
    // The return value has to agree with the view: true for data, false for loading and error.
    EXPECT_EQ(showAsync(c.value, c.options), c.shown == S::data);
    EXPECT_EQ(slot->shown(), c.shown);
    if (c.shown == S::data) {
      EXPECT_EQ(renderedAs, "kept");
    }
  }
}

TEST_F(StateSlotTest, DataWhileLoadingKeepsTheDataWidgetWhenAValueLoadsWithoutOne) {
  const AsyncSlotOptions keep{.dataWhileLoading = true};
  // Before any value: the data widget, rendered with nothing.
  EXPECT_TRUE(showAsync(Value::loading(), keep));
  EXPECT_EQ(slot->shown(), StateSlot::Shown::data);
  EXPECT_EQ(renderedAs, "");
  QWidget* data = slot->current();
  auto* typed = qobject_cast<QLineEdit*>(data);
  ASSERT_NE(typed, nullptr);
  // Stands for input by the user. The render function here just records its argument and does not
  // write to the editor, so a lost text would mean a lost widget.
  typed->setText("typed");

  EXPECT_TRUE(showAsync(Value::data("first"), keep));
  EXPECT_EQ(renderedAs, "first");
  // A reload that dropped its value keeps the same widget as it was, rendered with nothing new.
  EXPECT_TRUE(showAsync(Value::loading(), keep));
  EXPECT_EQ(slot->current(), data);
  EXPECT_EQ(typed->text(), "typed");
  // Had render been called with an empty value for this reload, it would have overwritten "first".
  EXPECT_EQ(renderedAs, "first");
  EXPECT_EQ(dataBuilt, 1);

  // A failure still shows, and gives way to the data widget once loading again (with the options
  // that let it).
  EXPECT_FALSE(showAsync(Value::error(failure("Down")), keep));
  EXPECT_EQ(slot->shown(), StateSlot::Shown::error);
  // dataWhileLoading does not outrank a failure by itself; the carried error still decides.
  EXPECT_FALSE(showAsync(Value::error(failure("Down")).toLoading(), keep)) << "the standard rule: the failure";
  // There is no kept value, so loadingOverError is what turns the failure into plain loading, and
  // dataWhileLoading then shows the data widget in place of the spinner.
  EXPECT_TRUE(showAsync(Value::error(failure("Down")).toLoading(),
                        {.loadingOverError = true, .reloadOverError = true, .dataWhileLoading = true}));
  EXPECT_EQ(slot->current(), data);

  // Without the option the same state is the loading view.
  EXPECT_FALSE(showAsync(Value::loading()));
  EXPECT_EQ(slot->shown(), StateSlot::Shown::loading);
}

TEST_F(StateSlotTest, CustomLoadingAndErrorViews) {
  // The option's builder replaces the standard spinner, and the slot still treats the result as
  // its loading view.
  showAsync(Value::loading(), {.loading = [] { return new QLabel("wait"); }});
  ASSERT_NE(qobject_cast<QLabel*>(slot->current()), nullptr);
  EXPECT_EQ(static_cast<QLabel*>(slot->current())->text(), "wait");
  QString seen;
  // The builder runs within showAsync, so capturing the local string by reference is sound and it
  // is filled by the time of the check.
  showAsync(Value::error(failure("Down")), {.error = [&](const std::exception_ptr& e) {
              seen = ServerErrorMessage::textOf(e);
              return new QLabel("custom");
            }});
  EXPECT_TRUE(seen.contains("Down")) << "the value's own failure: " << seen.toStdString();
  EXPECT_EQ(static_cast<QLabel*>(slot->current())->text(), "custom");
}

TEST_F(StateSlotTest, AMissingSettingSaysSoByName) {
  QWidget* shown = slot->showMissingPreference("measurement_scale");
  auto* heading = shown->findChild<AppText*>();
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->sourceText(), "No preference measurement_scale found");
  // The message is kept by the setting's name, so asking again for the same setting returns the
  // same widget.
  EXPECT_EQ(slot->showMissingPreference("measurement_scale"), shown) << "built once";

  QString given;
  // A custom builder receives the finished sentence, not the bare setting name, and so need not
  // know the wording.
  QWidget* own = slot->showMissingPreference("probe_volume", [&](const QString& text) {
    given = text;
    return new QLabel(text);
  });
  EXPECT_NE(own, shown) << "another setting is another message";
  EXPECT_EQ(given, "No preference probe_volume found");
  screenshot(&window, "kit", "state_slot_missing_setting");
}

class FirstPaintTest : public test::ScreenTest {};

TEST_F(FirstPaintTest, RunsOnceInTheTurnAfterTheFirstPaintThatCounts) {
  QWidget page;
  bool onScreen = false;
  int runs = 0;
  // The last argument decides whether a paint counts. It is asked at the time of painting, so
  // changing onScreen later changes the answer.
  afterFirstPaint(
      &page, [&] { ++runs; }, [&] { return onScreen; });
  // Drawn off screen (into an image) before it shows: does not count.
  QImage image(100, 100, QImage::Format_ARGB32);
  page.resize(100, 100);
  // render sends the widget a paint without showing it. A paint that does not count must leave the
  // hook waiting, or the one that counts further down would run nothing.
  page.render(&image);
  processEvents();
  EXPECT_EQ(runs, 0);

  onScreen = true;
  page.render(&image);
  // The paint just queues the run. Work started inside a paint event could change widgets while
  // they are being drawn.
  EXPECT_EQ(runs, 0) << "not within the paint itself";
  processEvents();
  EXPECT_EQ(runs, 1);
  page.render(&image);
  processEvents();
  EXPECT_EQ(runs, 1) << "once";
}

TEST_F(FirstPaintTest, NothingRunsForAPageGoneBeforeItsTurn) {
  auto* page = new QWidget;
  int runs = 0;
  afterFirstPaint(page, [&] { ++runs; });
  QImage image(50, 50, QImage::Format_ARGB32);
  page->resize(50, 50);
  page->render(&image);
  // Deleted between the paint and the queued turn. The pending run must go with the page, or a
  // callback that uses the page would touch freed memory.
  delete page;
  processEvents();
  EXPECT_EQ(runs, 0);
}

TEST_F(FirstPaintTest, AfterFrameRunsAFrameLaterOnVirtualTime) {
  QObject owner;
  int runs = 0;
  afterFrame(&owner, [&] { ++runs; });
  // One millisecond short of the frame shows that the run is not early, and the next millisecond
  // that it is not late. The clock is virtual, so the boundary is exact.
  advance(kFrame - 1ms);
  EXPECT_EQ(runs, 0);
  advance(1ms);
  EXPECT_EQ(runs, 1);

  // Unlike afterFrame, the request holds its callback and can be asked repeatedly. The count goes
  // from 1 to 2, not 3, because the second request finds one already pending.
  FrameRequest request(&owner, [&] { ++runs; });
  request.request();
  request.request();
  advance(kFrame);
  EXPECT_EQ(runs, 2) << "requests within one frame run once";
}

}  // namespace
