// The error handler: which errors are connection failures (a rate-limited toast) and which are
// faults (critical, with or without a crash report), the recursion guard and the unwrapping of
// provider errors.

#include <gtest/gtest.h>

#include <QUrl>
#include <stdexcept>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "main/error_handler.h"
#include "state/provider_error.h"
#include "support/hook_scope.h"
#include "support/screen_test.h"
#include "utils/connectivity/no_internet_controller.h"
#include "views/router/navigator_key.h"
#include "views/shared/toasts/toast_layer.h"

using namespace vx;
using namespace std::chrono_literals;

namespace {

// One call of the log hook, with the fields in the argument order of ErrorHandler::LogCall,
// because the lambdas below fill it by position. stack and report are neighbouring bools, so
// swapping them here would still compile and quietly exchange their meaning in the tests.
struct LogLine {
  LogLevel level;
  QString message;
  LogType type;
  LogLocalType localType;
  bool stack;
  bool report;
  QString customStack;
};

// Puts times layers of ProviderError around inner, the last one made being the outermost:
// wrapped(e, 2) gives p1 around p0 around e. With 0 the pointer comes back as it was.
std::exception_ptr wrapped(std::exception_ptr inner, int times) {
  for (int i = 0; i < times; ++i)
    inner = std::make_exception_ptr(state::ProviderError(QStringLiteral("p%1").arg(i), inner));
  return inner;
}

// Builds the exception in place and stores it under its exact type E, so a test can hand an error
// to the handler without a throw and catch of its own.
template <class E, class... A>
std::exception_ptr error(A&&... args) {
  return std::make_exception_ptr(E(std::forward<A>(args)...));
}

// Gives the handler what a connection toast needs: an online controller, a mounted page and a
// toast layer in a shown window. The log lines are recorded instead of written.
class ErrorHandlerTest : public test::ScreenTest {
protected:
  ErrorHandlerTest() {
    // The handler is reached through static functions, so what one test leaves behind, such as the
    // time of the last toast, would carry over into the next. It is reset on both sides of the
    // test.
    ErrorHandler::resetForTesting();
    noInternetController().setState(true, false);
    page = new QWidget(&window);
    page->setObjectName("page");
    layer = new views::ToastLayer(&window);
    showAt(&window, QSize(1000, 720));
    views::navigatorKey().bind(page);
  }
  ~ErrorHandlerTest() override {
    // The destructor body runs before the members are destroyed, so the navigator key lets go of
    // the page while the page still exists.
    views::navigatorKey().bind(nullptr);
    noInternetController().setState(true, false);
    ErrorHandler::resetForTesting();
  }
  int toasts() const { return int(layer->toasts().size()); }

  // Declared before logs, whose lambda appends to it, so the hook is taken out before the vector
  // is destroyed.
  std::vector<LogLine> lines;
  // The third argument is read before the lambda is installed, which makes it the call that is put
  // back when the scope ends.
  test::HookScope<ErrorHandler::LogCall> logs{
      &ErrorHandler::setLogCall,
      [this](LogLevel l, const QString& m, LogType t, LogLocalType lt, bool s, bool r, const QString& cs) {
        lines.push_back({l, m, t, lt, s, r, cs});
      },
      ErrorHandler::logCall()};
  QWidget window;
  // page and layer are children of window, which deletes them; the fixture holds plain pointers
  // only.
  QWidget* page;
  views::ToastLayer* layer;
};

TEST_F(ErrorHandlerTest, NestedProviderErrorsAroundAConnectionFailureAreAConnectionError) {
  // Two layers, so taking off just one ProviderError would leave p0 and the error would be classed
  // as a fault.
  ErrorHandler::onError(wrapped(error<data::ConnectionFailedException>(), 2), "stack");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::warn);
  EXPECT_EQ(lines[0].type, LogType::local);
  EXPECT_FALSE(lines[0].report);
  EXPECT_EQ(lines[0].message,
            "[ErrorHandler] EventDispatcher connection error: " + data::ConnectionFailedException::defaultMessage());
  // Asserted rather than expected, because first() on an empty list is not allowed.
  ASSERT_EQ(toasts(), 1);
  const views::Toast* toast = layer->toasts().first();
  EXPECT_EQ(toast->message(), ErrorHandler::connectionToast);
  EXPECT_TRUE(toast->look().error);
  // The virtual clock has not moved since the toast was shown, so its whole time of 6 s is left.
  EXPECT_EQ(toast->remaining(), 6s);
}

TEST_F(ErrorHandlerTest, OneConnectionToastPerTenSecondsOnTheMonotonicClock) {
  const auto failure = error<data::ConnectionFailedException>();
  ErrorHandler::onError(failure, {});
  // The toast of time 0 is gone after 6 s, and at 9.9 s the limit still holds, so the count of 0
  // means that no second toast was made and not that an old one is still up.
  advance(9900ms);
  ErrorHandler::onError(failure, {});
  EXPECT_EQ(toasts(), 0) << "the first toast has closed after 6 s; the second error is inside the 10 s";
  // A wall clock set back does not hold the next toast back.
  clock.setNow(clock.now() - std::chrono::hours(1));
  // Now exactly 10 s have passed since the first toast, and that is already enough. The attempt at
  // 9.9 s did not start a new wait, or this one would be held back.
  advance(100ms);
  ErrorHandler::onError(failure, {}, ErrorHandler::workerLabel);
  EXPECT_EQ(toasts(), 1);
  EXPECT_EQ(lines.size(), 3u) << "every connection error is logged";
  EXPECT_TRUE(lines[2].message.startsWith("[ErrorHandler] WorkerListener connection error: "));
}

TEST_F(ErrorHandlerTest, CancelledRequestsAndOfflineErrorsShowNoToast) {
  ErrorHandler::onError(error<data::RequestCancelledException>(QUrl("https://service.test/api/v1/patients")), {});
  EXPECT_EQ(toasts(), 0);
  EXPECT_EQ(lines.back().level, LogLevel::warn);

  // Both kinds of error are still logged while offline: one line from before and two from here
  // make the 3 below. Only the toast is left out.
  noInternetController().setState(false, true);
  ErrorHandler::onError(error<data::RequestCancelledException>(QUrl("https://service.test/api/v1/patients")), {});
  ErrorHandler::onError(error<data::ConnectionFailedException>(), {});
  EXPECT_EQ(toasts(), 0);
  EXPECT_EQ(lines.size(), 3u);
  // Offline did not take the toast's turn: back online, the next error shows one at once.
  noInternetController().setState(true, false);
  // The clock stands still in this test, so a turn taken by any of the three earlier errors would
  // still hold this toast back.
  ErrorHandler::onError(error<data::ConnectionFailedException>(), {});
  EXPECT_EQ(toasts(), 1);
}

TEST_F(ErrorHandlerTest, WithoutAMountedPageTheToastIsSkipped) {
  // Undoes the binding of the constructor. The log line must not depend on a page, so one line is
  // still expected.
  views::navigatorKey().bind(nullptr);
  ErrorHandler::onError(error<data::ConnectionFailedException>(), {});
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(toasts(), 0);
}

TEST_F(ErrorHandlerTest, FaultsAreCriticalWithOrWithoutAReport) {
  struct Case {
    const char* text;
    LogType type;
    LogLocalType localType;
    bool report;
  };
  // The matching ignores case, as the mixed spellings show. The first three database texts go to
  // the console alone without a report, while another SqliteException is reported; the media texts
  // stay local but reach both local targets.
  const Case cases[] = {
      {"SqliteException: Unable To Open Database file", LogType::local, LogLocalType::console, false},
      {"sqliteexception(14): disk", LogType::local, LogLocalType::console, false},
      {"SqliteException: code 14", LogType::local, LogLocalType::console, false},
      {"SqliteException: disk I/O error", LogType::both, LogLocalType::both, true},
      {"audio failed: MeDiAsInK gone", LogType::local, LogLocalType::both, false},
      {"MediaEngine error 3", LogType::local, LogLocalType::both, false},
      {"null value", LogType::both, LogLocalType::both, true},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that lines[0] belongs to the text being checked.
    lines.clear();
    // The single wrapper must not show in the message: the expected text is the label followed by
    // the inner what(), with nothing of p0.
    ErrorHandler::onError(wrapped(error<std::runtime_error>(c.text), 1), "the stack", ErrorHandler::startupGuardLabel);
    ASSERT_EQ(lines.size(), 1u) << c.text;
    EXPECT_EQ(lines[0].level, LogLevel::critical) << c.text;
    EXPECT_EQ(lines[0].type, c.type) << c.text;
    EXPECT_EQ(lines[0].localType, c.localType) << c.text;
    EXPECT_EQ(lines[0].report, c.report) << c.text;
    EXPECT_EQ(lines[0].message, QString("StartupGuard onError error: ") + c.text);
    EXPECT_EQ(lines[0].customStack, "the stack");
  }
  // A page is mounted and the state is online, so a toast could have been shown; faults simply
  // make none.
  EXPECT_EQ(toasts(), 0);
}

TEST_F(ErrorHandlerTest, DetailsCarryTheToolkitTextAndTheCurrentStackWhenTheyHaveNone) {
  // The third field supplies the message, already with its prefix, and the exception pointer
  // decides the class of the error. Without a stack of its own, the entry asks the logger for one.
  ErrorHandler::onErrorDetails({error<std::runtime_error>("boom"), std::nullopt, "paint: boom"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].message, "onErrorDetails: paint: boom");
  EXPECT_TRUE(lines[0].stack) << "the logger captures the current stack";
  ErrorHandler::onErrorDetails({error<std::runtime_error>("boom"), QString("frames"), "paint: boom"});
  EXPECT_FALSE(lines[1].stack);
  EXPECT_EQ(lines[1].customStack, "frames");
  // The connection check applies to details as well, and its wording then replaces the toolkit
  // text "x".
  ErrorHandler::onErrorDetails({error<data::ConnectionFailedException>(), std::nullopt, "x"});
  EXPECT_TRUE(lines[2].message.startsWith("[ErrorHandler] onErrorDetails connection error: "));
}

TEST_F(ErrorHandlerTest, AnErrorReportedWhileLoggingIsSuppressedOnce) {
  // Only the first log call reports further errors. The suppressed errors are logged through this
  // same hook, so without the counter each of them would report two more and the recursion would
  // not end.
  int depth = 0;
  test::HookScope<ErrorHandler::LogCall> reentering(
      &ErrorHandler::setLogCall,
      [&](LogLevel l, const QString& m, LogType t, LogLocalType lt, bool s, bool r, const QString& cs) {
        lines.push_back({l, m, t, lt, s, r, cs});
        if (depth++ == 0) {
          ErrorHandler::onError(error<std::runtime_error>("again"), {}, ErrorHandler::workerLabel);
          ErrorHandler::onErrorDetails({error<std::runtime_error>("again"), std::nullopt, "layout: again"});
        }
      },
      ErrorHandler::logCall());
  // The hook stores its line before it reports again, so the order is "first", then the error from
  // onError, then the one from onErrorDetails.
  ErrorHandler::onError(error<std::runtime_error>("first"), {});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].level, LogLevel::error);
  // onError knows a label and names it in brackets; the line from onErrorDetails has only its
  // text.
  EXPECT_EQ(lines[1].message, "[ErrorHandler] Suppressed recursive error (WorkerListener): again");
  EXPECT_EQ(lines[1].localType, LogLocalType::console);
  EXPECT_FALSE(lines[1].report);
  EXPECT_EQ(lines[2].message, "[ErrorHandler] Suppressed recursive error: layout: again");
  // The guard is down again afterwards.
  ErrorHandler::onError(error<std::runtime_error>("later"), {});
  EXPECT_EQ(lines.back().level, LogLevel::critical);
}

TEST_F(ErrorHandlerTest, AThrowingLogCallClearsTheGuardAndPropagates) {
  test::HookScope<ErrorHandler::LogCall> throwing(
      &ErrorHandler::setLogCall,
      [](LogLevel, const QString&, LogType, LogLocalType, bool, bool, const QString&) {
        throw std::logic_error("logger broke");
      },
      ErrorHandler::logCall());
  // The exception of the log call comes out of onError itself, so the guard has to be cleared on
  // the way out and not only at the normal end.
  EXPECT_THROW(ErrorHandler::onError(error<std::runtime_error>("x"), {}), std::logic_error);
  // Laid over the throwing hook. The scopes end in reverse order, which brings back first the
  // throwing call and then the fixture's.
  test::HookScope<ErrorHandler::LogCall> recording(
      &ErrorHandler::setLogCall,
      [this](LogLevel l, const QString& m, LogType t, LogLocalType lt, bool s, bool r, const QString& cs) {
        lines.push_back({l, m, t, lt, s, r, cs});
      },
      ErrorHandler::logCall());
  ErrorHandler::onError(error<std::runtime_error>("y"), {});
  ASSERT_EQ(lines.size(), 1u);
  // A guard left up would also give exactly one line, but as a suppressed error of level error.
  // The level is what tells the two apart.
  EXPECT_EQ(lines[0].level, LogLevel::critical);
}

}  // namespace
