// The server-error view and the standard views of async values: the text of nested provider
// errors, the trace never shown for a connection failure, "Retry", the invalid-tenant step run
// once per error however often it is shown, the table cell's programming error.

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "state/state.h"
#include "support/screen_test.h"
#include "utils/constants/colors.h"
#include "views/router/app_router.h"
#include "views/shared/buttons/app_button.h"
#include "views/router/kit_ports.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/tables/app_table_row.h"
#include "views/shared/text/text_view.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

// Each pass puts one more ProviderError around the last, so with times = 2 the result is provider1
// holding provider0 holding the error. With 0 the error comes back unchanged.
std::exception_ptr wrapped(std::exception_ptr error, int times) {
  for (int i = 0; i < times; ++i)
    error = std::make_exception_ptr(state::ProviderError(QStringLiteral("provider%1").arg(i), error));
  return error;
}

// Two exception types are built from this one body, so a test that uses both shows that the type
// decides and not the content.
Json invalidTenantBody() { return Json{{"message", "The clinic is not valid"}, {"valid_tenant", false}}; }

class ServerErrorTest : public test::ScreenTest {
protected:
  ServerErrorTest() {
    theme::apply(&window);
    blocked = new QWidget(&window);
    loading = new LoadingOverlay(blocked, &window);
    // The context holds bare pointers to the fixture's own members, and its UI ports come from the
    // kit, so a view made with it drives the same router and overlay that the tests inspect.
    context.router = &router;
    context.loading = loading;
    ports = std::make_unique<KitPorts>(&router, &window, loading, KitPorts::AlertPresenter{});
    context.ui = ports->ports();
  }
  // The text is expected in every view, so it is fetched with find. The trace may rightly be
  // absent, so traceOf returns null then and the tests compare against that.
  QString textOf(QWidget* view) { return find<TextView>(view, "serverErrorMessage.text")->text(); }
  TextView* traceOf(QWidget* view) { return view->findChild<TextView*>("serverErrorMessage.trace"); }

  // The window is a plain member, and the two widgets made in the constructor are its children, so
  // its destructor frees them. The kit is declared last and is therefore destroyed before the
  // router and window it refers to.
  QWidget window;
  QWidget* blocked;
  LoadingOverlay* loading;
  AppRouter router;
  ScreenContext context;
  std::unique_ptr<KitPorts> ports;
};

TEST_F(ServerErrorTest, ShowsTheInnermostErrorsTextAndTheTraceUnlessTheConnectionFailed) {
  const QString trace = "#0 PatientsApi::fetch\n#1 PatientSearch::build";
  const struct {
    const char* name;
    std::exception_ptr error;
    // Whether a trace is handed to the view, as opposed to traceShown, which says whether it
    // appears. The first row has true here and false there: the connection failure hides a trace
    // that was supplied, even from under two wrappers.
    bool withTrace;
    QString text;
    bool traceShown;
  } table[] = {
      {"a connection failure wrapped twice, with a trace",
       wrapped(std::make_exception_ptr(data::ConnectionFailedException()), 2), true,
       "Couldn't reach the Veltrix servers. Please check your internet connection and try again.", false},
      {"a bad request wrapped once, with a trace",
       wrapped(std::make_exception_ptr(data::BadRequestException("no such patient")), 1), true,
       "Invalid Request: no such patient", true},
      {"a server answer", std::make_exception_ptr(data::InternalServerException(Json{{"message", "Server Error"}})),
       false, "Server Error", false},
      {"a server answer whose message is not text",
       std::make_exception_ptr(data::UnprocessableContentException(Json{{"message", Json::array({"a", "b"})}})), true,
       "[a, b]", true},
      {"a plain exception", std::make_exception_ptr(std::runtime_error("disk full")), false, "disk full", false},
      {"something that is not an exception", std::make_exception_ptr(42), false,
       "an error that is not a std::exception", false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    ServerErrorMessage::Options options;
    // Left unset in the other rows, where no trace widget may be made even though the error itself
    // would allow one.
    if (row.withTrace) options.stackTrace = trace;
    ServerErrorMessage view(context, row.error, options);
    EXPECT_EQ(textOf(&view), row.text);
    ASSERT_EQ(traceOf(&view) != nullptr, row.traceShown);
    if (row.traceShown) {
      EXPECT_EQ(traceOf(&view)->text(), trace);
    }
    EXPECT_EQ(view.findChild<QWidget*>("serverErrorMessage.retry"), nullptr) << "no retry without a callback";
  }
  // The view can also be given a ready text in place of an exception, and then shows it as it
  // stands.
  ServerErrorMessage plain(context, QStringLiteral("Could not load the patients."));
  EXPECT_EQ(textOf(&plain), "Could not load the patients.");
}

TEST_F(ServerErrorTest, RetryCallsTheCallback) {
  int retries = 0;
  // The trace is passed on purpose although the error is a connection failure: the last check of
  // the test shows that having a retry callback doesn't bring it back.
  auto* view = new ServerErrorMessage(context, wrapped(std::make_exception_ptr(data::ConnectionFailedException()), 2),
                                      {.stackTrace = "#0 somewhere", .onRetry = [&] { ++retries; }}, &window);
  auto* column = new QVBoxLayout(&window);
  column->addWidget(view);
  showAt(&window, QSize(1000, 720));
  screenshot(&window, "kit", "server_error_retry");
  auto* retry = find<QWidget>(view, "serverErrorMessage.retry");
  // The find above is by object name and yields a plain QWidget, so the cast relies on the retry
  // control being an AppButton.
  EXPECT_EQ(static_cast<AppButton*>(retry)->type(), ButtonType::primary);
  EXPECT_EQ(retry->accessibleName(), "RETRY") << "the label as shown";
  QTest::mouseClick(retry, Qt::LeftButton);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(traceOf(view), nullptr);
}

// An async provider that fails the way the service answers a machine whose clinic is no longer
// valid.
class TenantChecked : public state::AsyncNotifier<int> {
public:
  QCoro::Task<int> build(state::Ref) {
    throw data::InvalidTenantException(invalidTenantBody());
    // Not reached, but needed: co_return is what makes build a coroutine. The exception is then
    // stored in the task and met by whoever awaits it. Without this line the throw would leave the
    // call directly.
    co_return 0;
  }
};
inline const auto tenantCheckedProvider =
    state::asyncProvider<TenantChecked>("tenantCheckedProvider", state::Lifetime::kept);

class Tick : public state::Notifier<int> {
public:
  int build(state::Ref) { return 0; }
  // The number means nothing in itself. Each call gives a value different from the last, which is
  // what makes a watcher of this provider rebuild.
  void next() { setState(state() + 1); }
};
inline const auto tickProvider = state::valueProvider<Tick>("tickProvider", state::Lifetime::kept);

// A Qt message handler is a plain function pointer and can't capture anything, so the lines it
// collects live in a static reached through this function. They outlast a test, so a test clears
// them before it starts.
QStringList& consoleLines() {
  static QStringList lines;
  return lines;
}
void capture(QtMsgType, const QMessageLogContext&, const QString& message) { consoleLines() << message; }

TEST_F(ServerErrorTest, AnInvalidTenantMetByThreeRebuildsSignsTheClinicOutOnce) {
  // Three keys go in and two must go: the user name has to survive the sign-out, which the checks
  // on removed and on the remaining keys show from both sides.
  keyValueStore().values = {{"preference_tenant_key", "clinic"},
                            {"preference_tenant_token_key", "token"},
                            {"preference_username_key_key", "ann"}};
  state::ProviderContainer container;
  QWidget screen;
  auto* column = new QVBoxLayout(&screen);
  // Made before the first build so that no navigation is missed.
  QSignalSpy moves(&router, &AppRouter::navigated);
  consoleLines().clear();
  // The handler is global to the process. Up to the line that puts the old one back there are only
  // EXPECT checks, which carry on after a failure, so the restore can't be skipped; an ASSERT in
  // between could return early and leave capture installed.
  const QtMessageHandler previous = qInstallMessageHandler(capture);
  int builds = 0;
  // The callback refers to the watcher that is being constructed, so rebuildNow below starts a run
  // only once the constructor has finished.
  state::ProviderWatcher watcher(container, &screen, [&] {
    // Watching the tick inside the build ties the two together: each next() further down causes
    // another build, though the failed provider itself hasn't changed.
    watcher.watch(tickProvider);
    ++builds;
    // takeAt hands the item over to the caller and returns null once the layout is empty. The
    // widget is deleted first because it is reached through the item. Each build therefore makes a
    // new error view for the same error.
    while (auto* item = column->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    column->addWidget(asyncValueView(context, watcher.watch(tenantCheckedProvider),
                                     [](int, QWidget* parent) { return new QWidget(parent); }));
  });
  watcher.rebuildNow();
  processEvents();  // the provider's build ends with the error
  EXPECT_TRUE(screen.findChild<ServerErrorMessage*>());
  for (int i = 0; i < 3; ++i) {
    container.notifier(tickProvider).next();
    processEvents();
  }
  // Lets work queued by the last rebuild finish while messages are still being captured, so a late
  // second sign-out would show up in the counts below.
  processEvents();
  qInstallMessageHandler(previous);
  // The first build and three ticks make 4. It is a lower bound because the provider's change from
  // loading to failed can add a build of its own.
  EXPECT_GE(builds, 4);
  ASSERT_TRUE(screen.findChild<ServerErrorMessage*>());
  EXPECT_EQ(textOf(screen.findChild<ServerErrorMessage*>()), "The clinic is not valid");

  EXPECT_EQ(keyValueStore().removed, (QStringList{"preference_tenant_key", "preference_tenant_token_key"}));
  EXPECT_EQ(keyValueStore().values.keys(), (QStringList{"preference_username_key_key"}));
  // A single move for at least four builds: the views were made anew, but the step belongs to the
  // error and not to the view.
  ASSERT_EQ(moves.size(), 1);
  EXPECT_EQ(moves[0][0].toString(), "account-login");
  EXPECT_TRUE(loading->isShown());
  EXPECT_EQ(loading->text(), "The clinic is not valid");
  EXPECT_EQ(consoleLines().filter("[externalValidation] InvalidTenantException: ").size(), 1)
      << consoleLines().join('\n').toStdString();
  EXPECT_TRUE(consoleLines().join('\n').contains("valid_tenant")) << "the whole answer is logged";
}

TEST_F(ServerErrorTest, TheInvalidTenantStepRunsAfterTheFrameOnlyForThatExactType) {
  keyValueStore().values = {{"preference_tenant_key", "clinic"}, {"preference_tenant_token_key", "token"}};
  {
    // An unauthorised answer is not an invalid tenant, even with the same body.
    ServerErrorMessage other(context, std::make_exception_ptr(data::UnauthorisedException(invalidTenantBody())));
    processEvents();
    EXPECT_TRUE(keyValueStore().removed.isEmpty());
  }
  // Wrapped once, so the type is judged on the innermost error and not on the ProviderError around
  // it.
  ServerErrorMessage view(context,
                          wrapped(std::make_exception_ptr(data::InvalidTenantException(invalidTenantBody())), 1));
  // Building the view only queues the step. Nothing is removed and no overlay shows until the
  // event loop runs in processEvents, so the widget tree doesn't change under a view still being
  // made.
  EXPECT_TRUE(keyValueStore().removed.isEmpty()) << "not while the view is being built";
  EXPECT_FALSE(loading->isShown());
  processEvents();
  EXPECT_EQ(keyValueStore().removed.size(), 2);
  EXPECT_EQ(router.current().route->name, "account-login");
}

TEST_F(ServerErrorTest, TheStandardViewsOfAnAsyncValue) {
  auto dataView = [](const QString& value, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setObjectName("data");
    return label;
  };
  using V = state::AsyncValue<QString>;
  // No parent is given, so the caller owns the view that comes back, and each one is held in a
  // unique_ptr.
  std::unique_ptr<QWidget> loadingView(asyncValueView(context, V::loading(), dataView));
  auto* spinner = qobject_cast<LoadIndicator*>(loadingView.get());
  ASSERT_TRUE(spinner);
  EXPECT_DOUBLE_EQ(spinner->strokeWidth(), LoadIndicator::standardStrokeWidth);
  // A value that had data and is loading again shows the spinner too: the old text isn't kept on
  // screen during a reload.
  std::unique_ptr<QWidget> reloading(asyncValueView(context, V::data("old").toLoading(), dataView));
  EXPECT_TRUE(qobject_cast<LoadIndicator*>(reloading.get()));

  // The trace inside the value is passed on to the error view, which drops it for a connection
  // failure just as it does when made directly.
  std::unique_ptr<QWidget> failed(asyncValueView(
      context, V::error(std::make_exception_ptr(data::ConnectionFailedException()), "#0 trace"), dataView));
  ASSERT_TRUE(qobject_cast<ServerErrorMessage*>(failed.get()));
  EXPECT_EQ(traceOf(failed.get()), nullptr);
  EXPECT_EQ(failed->findChild<QWidget*>("serverErrorMessage.retry"), nullptr);

  std::unique_ptr<QWidget> shown(asyncValueView(context, V::data("ready"), dataView));
  // The cast holds only because the data builder's widget is returned as it is, without a
  // container around it.
  EXPECT_EQ(static_cast<QLabel*>(shown.get())->text(), "ready");
}

TEST_F(ServerErrorTest, ATableCellShowsItsChildOrItsTextAndNeedsOne) {
  // Made without a parent on purpose: the row takes it over as its child and frees it, so it must
  // come from the heap.
  auto* child = new QLabel("child");
  AppTableRow withChild({.text = "ignored", .child = child});
  EXPECT_EQ(child->parentWidget(), &withChild);
  EXPECT_TRUE(withChild.findChildren<TextView*>().isEmpty()) << "the child, not the text";
  AppTableRow withText({.text = "basic treatment"});
  auto* text = find<TextView>(&withText, "appTableRow.text");
  EXPECT_EQ(text->text(), "basic treatment") << "body text keeps its case";
  // The mask removes the vertical flags, so only the horizontal alignment is compared.
  EXPECT_EQ(text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // A stretch of 1 in the size policy lets cells in one horizontal layout share the width equally.
  EXPECT_EQ(withText.sizePolicy().horizontalStretch(), 1);
  // With neither a child nor a text there is nothing to show, and the row refuses at construction
  // instead of leaving a blank cell.
  EXPECT_THROW(AppTableRow({}), std::invalid_argument);
}

}  // namespace
