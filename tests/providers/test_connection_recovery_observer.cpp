// The provider recovery across a lost connection: which providers go back to their last value
// 150 ms after the last failed request, which are rebuilt when the server answers again and how
// often, and the `recovered` event of every signal.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

#include "data_layer/exceptions/network_exception.h"
#include "platform/fakes/fake_platform_services.h"
#include "providers/connection_recovery_observer.h"
#include "state/state.h"
#include "state/state_test_support.h"
#include "support/hook_scope.h"
#include "support/log_capture.h"
#include "utils/manual_clock.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"

using namespace vx;
using namespace vx::state;
using namespace std::chrono_literals;
using vx::test::FakeRequests;

namespace {

// Every build of these providers is one request the test answers or fails.
FakeRequests* requests = nullptr;

class Channels : public AsyncNotifier<QString> {
public:
  QCoro::Task<QString> build(Ref) {
    auto sent = requests->send(QStringLiteral("channels"));
    QString answer = co_await sent;
    co_return answer;
  }
};
inline const auto channelsProvider = asyncProvider<Channels>("channelsProvider", Lifetime::kept);

class Protocols : public AsyncNotifier<QString> {
public:
  QCoro::Task<QString> build(Ref) {
    auto sent = requests->send(QStringLiteral("protocols"));
    QString answer = co_await sent;
    co_return answer;
  }
};
inline const auto protocolsProvider = asyncProvider<Protocols>("protocolsProvider", Lifetime::kept);

// Reads the channels: an error of theirs reaches it wrapped once.
class ChannelNames : public AsyncNotifier<QString> {
public:
  QCoro::Task<QString> build(Ref ref) {
    auto channels = ref.future(channelsProvider);
    QString text = co_await channels;
    co_return text + QStringLiteral(" names");
  }
};
inline const auto channelNamesProvider = asyncProvider<ChannelNames>("channelNamesProvider", Lifetime::kept);

// Reads the names: an error of the channels reaches it wrapped twice.
class ChannelTitle : public AsyncNotifier<QString> {
public:
  QCoro::Task<QString> build(Ref ref) {
    auto names = ref.future(channelNamesProvider);
    QString text = co_await names;
    co_return text + QStringLiteral(" title");
  }
};
inline const auto channelTitleProvider = asyncProvider<ChannelTitle>("channelTitleProvider", Lifetime::kept);

// A stream without a notifier (nothing can set its state), of the values set after each build
// subscribes.
vx::ReplayingValue<QString>* feed = nullptr;
inline const auto feedProvider = streamFunctionProvider<QString>("feedProvider", Lifetime::kept, [](Ref) {
  return Stream<QString>([](StreamSink<QString> sink) {
    return feed->listenToChanges(nullptr, [sink](const QString& v) { sink.data(v); });
  });
});

std::exception_ptr lostConnection() { return std::make_exception_ptr(data::ConnectionFailedException()); }

class RecoveryObserver : public ::testing::Test {
protected:
  RecoveryObserver() {
    requests = &fake;
    Logger::resetForTesting();
    setDatabaseKey(QByteArray("recovery-observer-test-key"));
    QObject::connect(observer.get(), &ConnectionRecoveryObserver::recovered, [this] { ++recovered; });
  }
  ~RecoveryObserver() override {
    container.reset();
    fake.cancelAll();  // builds still waiting end, dropped
    Logger::resetForTesting();
    setDatabaseKey(std::nullopt);
    requests = nullptr;
  }
  // The n-th request (from 0) answered or failed.
  void answer(std::size_t n, const QString& text) { fake.answer(n, text); }
  void fail(std::size_t n, std::exception_ptr error = lostConnection()) { fake.fail(n, std::move(error)); }
  template <class P>
  typename P::State read(const P& provider) {
    return container->read(provider);
  }
  // Keeps a provider watched, as a screen does, so that a rebuild runs at once.
  template <class P>
  void watch(const P& provider) {
    screens.push_back(container->listen(provider, nullptr, [] {}));
  }

  std::unique_ptr<platform::PlatformServices> services = platform::fakes::makeFakePlatformServices();
  test::HookScope<platform::PlatformServices*> servicesScope{&platform::setServices, services.get(),
                                                             platform::services()};
  ManualClock clock;
  ManualClock::Scope clockScope{clock};
  FakeRequests fake;
  std::shared_ptr<ConnectionRecoveryObserver> observer = std::make_shared<ConnectionRecoveryObserver>();
  std::unique_ptr<ProviderContainer> container =
      std::make_unique<ProviderContainer>(std::vector<std::shared_ptr<ProviderObserver>>{observer});
  std::vector<SubscriptionPtr> screens;
  int recovered = 0;
};

TEST_F(RecoveryObserver, AReloadLeftHangingGoesBackToItsValue150msAfterTheLastFailedRequest) {
  watch(channelsProvider);
  answer(0, "LU");
  container->invalidate(channelsProvider);  // reloads; the request hangs
  ASSERT_TRUE(read(channelsProvider).isLoading());

  observer->onRequestFailed();
  clock.advance(100ms);
  observer->onRequestFailed();  // starts the 150 ms anew
  clock.advance(149ms);
  EXPECT_TRUE(read(channelsProvider).isLoading());
  clock.advance(1ms);
  const auto restored = read(channelsProvider);
  EXPECT_FALSE(restored.isLoading());
  EXPECT_TRUE(restored.isData());
  EXPECT_EQ(restored.value(), "LU");
  EXPECT_EQ(fake.sentCount(), 2u) << "a restore sends nothing";
}

TEST_F(RecoveryObserver, OnlyAProviderThatHadDataAndIsStillLoadingIsRestored) {
  // The protocols never had data: nothing to go back to. The channels finish loading within the
  // 150 ms: the restore leaves their new value.
  watch(channelsProvider);
  watch(protocolsProvider);
  answer(0, "LU");
  container->invalidate(channelsProvider);
  observer->onRequestFailed();
  answer(2, "LI");
  clock.advance(150ms);
  EXPECT_EQ(read(channelsProvider).value(), "LI");
  EXPECT_TRUE(read(protocolsProvider).isLoading());

  // After a lost connection the protocols are rebuilt, not restored.
  fail(1);
  observer->onConnectionRestored();
  EXPECT_EQ(fake.sentCount(), 4u);
  EXPECT_EQ(fake.query(3), "protocols");
}

TEST_F(RecoveryObserver, AProviderWithoutANotifierIsNotRestoredAndTheReasonIsLogged) {
  vx::ReplayingValue<QString> source;
  feed = &source;
  watch(feedProvider);
  source.set(QStringLiteral("first"));
  ASSERT_EQ(read(feedProvider).value(), "first");
  test::LogCapture log(true);
  container->invalidate(feedProvider);  // loading until the stream's next event
  ASSERT_TRUE(read(feedProvider).isLoading());
  observer->onRequestFailed();
  clock.advance(150ms);
  EXPECT_TRUE(read(feedProvider).isLoading());
  EXPECT_EQ(log.count("DEBUG: ConnectionRecoveryObserver: couldn't restore feedProvider: the provider feedProvider "
                      "has no notifier whose state can be set"),
            1)
      << log.lines.join('\n').toStdString();
}

TEST_F(RecoveryObserver, APersistentFailureIsRebuiltTwiceWhenTheServerAnswersAndAlwaysWhenTheConnectionReturns) {
  watch(channelsProvider);
  fail(0);
  observer->onServerReachable();
  fail(1);
  observer->onServerReachable();
  fail(2);
  observer->onServerReachable();
  EXPECT_EQ(fake.sentCount(), 3u) << "the first build and two rebuilds";
  observer->onConnectionRestored();
  EXPECT_EQ(fake.sentCount(), 4u);
  fail(3);
  observer->onServerReachable();
  EXPECT_EQ(fake.sentCount(), 4u) << "the unlimited rebuild leaves the count as it was";

  // Once it has loaded, it gets two limited rebuilds again.
  observer->onConnectionRestored();
  answer(4, "LU");
  container->invalidate(channelsProvider);
  fail(5);
  observer->onServerReachable();
  fail(6);
  observer->onServerReachable();
  fail(7);
  observer->onServerReachable();
  EXPECT_EQ(fake.sentCount(), 8u);
  EXPECT_EQ(read(channelsProvider).valueOrNull() ? *read(channelsProvider).valueOrNull() : QString(), "LU")
      << "a failed reload keeps the value it had";
  EXPECT_EQ(recovered, 9) << "one event per signal";
}

TEST_F(RecoveryObserver, ALostConnectionWrappedTwiceStillCountsButOtherErrorsDoNot) {
  watch(channelTitleProvider);
  watch(protocolsProvider);
  fail(0);  // the channels, read by the names, read by the title
  fail(1, std::make_exception_ptr(std::runtime_error("the protocols are malformed")));
  ASSERT_TRUE(read(channelTitleProvider).hasError());
  const auto title = read(channelTitleProvider).error();
  ASSERT_NE(unwrapProviderError(title), title) << "the title's error comes wrapped";

  observer->onServerReachable();
  QStringList rebuilt;
  for (std::size_t i = 2; i < fake.sentCount(); ++i) rebuilt << fake.query(i);
  EXPECT_EQ(rebuilt, QStringList{"channels"}) << "the protocols' error is not a lost connection";
  answer(2, "LU");
  // The channels' rebuild does not rebuild their readers: the title is rebuilt itself.
  EXPECT_EQ(read(channelTitleProvider).value(), "LU names title");
}

TEST_F(RecoveryObserver, EverySignalFiresRecoveredAlsoWithNothingFailed) {
  observer->onServerReachable();
  observer->onConnectionRestored();
  observer->onServerReachable();
  EXPECT_EQ(recovered, 3);
  EXPECT_EQ(fake.sentCount(), 0u);
}

}  // namespace
