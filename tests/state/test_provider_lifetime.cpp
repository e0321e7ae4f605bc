/*
 * Follows providers through building, rebuilding, failing and release. Fetched is the main
 * subject: its build watches sourceProvider, logs to events, registers a disposal entry and waits
 * for a FakeRequests reply, so tests can compare the log with an expected order. Request indexes
 * count the sends of a whole test, builds and saves alike. An unwatched provider is released in
 * queued work, so a test calls endTurn before it expects the provider to be gone. The globals
 * server, devices and window must be set before a provider that uses them is built.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

#include "state/state.h"
#include "state_test_support.h"
#include "support/run_task.h"
#include "utils/replaying_value.h"

// A window service's full-screen signal.
class LifetimeTestWindow : public QObject {
  Q_OBJECT
signals:
  // A Q_OBJECT class defined in a source file needs the .moc include at the bottom, which brings
  // in the code behind this signal.
  void fullScreenChanged(bool on);
};

namespace {

using namespace vx::state;
using vx::test::endTurn;
using vx::test::FakeRequests;

QStringList events;  // builds and disposals, in order
FakeRequests* server = nullptr;

// The source every fetching provider below reads: a value provider the test changes.
class Source : public Notifier<int> {
public:
  int build(Ref) { return 1; }
  void set(int v) { setState(v); }
};
inline const auto sourceProvider = valueProvider<Source>("sourceProvider", Lifetime::kept);

// Fetches on every build and logs its build and its disposal, with the source value it saw.
class Fetched : public AsyncNotifier<QString> {
public:
  QCoro::Task<QString> build(Ref ref) {
    const int source = ref.watch(sourceProvider);
    const QString name = ref.provider().name();
    events << QStringLiteral("build %1 %2").arg(name).arg(source);
    // Captures copies, so the disposal entry names the source value this build saw, even when the
    // source has already moved on.
    ref.onDispose([name, source] { events << QStringLiteral("dispose %1 %2").arg(name).arg(source); });
    auto reply = server->send(QString::number(source));
    co_return co_await std::move(reply);
  }
  // Saves the text on the server, then publishes it if the provider is still alive.
  QCoro::Task<> save(QString text) {
    // Taken before the wait, so it stands for the build that was current when the save began. Its
    // alive() turns false once that build ends, and the stored text is then dropped.
    Ref r = ref();
    auto reply = server->send(text);
    QString stored = co_await std::move(reply);
    if (!r.alive()) co_return;
    setData(stored);
  }
  // Replaces the state without a request, which lets a test tell a state that was kept ("edited")
  // from one fetched again ("reply 1").
  void edit(QString text) { setData(std::move(text)); }
};
inline const auto keptProvider = asyncProvider<Fetched>("keptProvider", Lifetime::kept);
inline const auto releasedProvider = asyncProvider<Fetched>("releasedProvider", Lifetime::released);

class ProviderLifetime : public ::testing::Test {
protected:
  ProviderLifetime() {
    events.clear();
    server = &requests;
  }
  ~ProviderLifetime() override { server = nullptr; }
  // Answers every pending request with its query.
  void answerAll() {
    // The count is read again on each pass, so a request sent in the course of answering is
    // answered too.
    for (std::size_t i = 0; i < requests.sentCount(); ++i)
      if (requests.isPending(i)) requests.answer(i, "reply " + requests.query(i));
  }
  FakeRequests requests;
  // Declared after requests and so destroyed first, while the requests its builds may be waiting
  // on still exist.
  ProviderContainer container;
};

TEST_F(ProviderLifetime, AKeptProviderKeepsItsStateWhenItsScreenClosesAReleasedOneBuildsAfresh) {
  for (const auto* provider : {&keptProvider, &releasedProvider}) {
    auto screen = container.listen(*provider, nullptr, [] {});
    answerAll();
    container.notifier(*provider).edit("edited");
    screen->cancel();
    // Runs the queued release check. Without it the second listen would find the released provider
    // still in place and no new build would be logged.
    endTurn();
    auto reopened = container.listen(*provider, nullptr, [] {});
    answerAll();
    EXPECT_EQ(container.read(*provider).value(), provider == &keptProvider ? "edited" : "reply 1")
        << provider->text().toStdString();
  }
  EXPECT_EQ(events, (QStringList{"build keptProvider 1", "build releasedProvider 1", "dispose releasedProvider 1",
                                 "build releasedProvider 1"}));
  // One request from keptProvider and two from releasedProvider: reopening the kept one sent
  // nothing.
  EXPECT_EQ(requests.sentCount(), 3u);
}

TEST_F(ProviderLifetime, AWatcherThatLeavesAndComesBackInTheSameTurnKeepsAReleasedProvider) {
  auto first = container.listen(releasedProvider, nullptr, [] {});
  answerAll();
  // Leaves the provider unwatched only until the next line. The release check runs at endTurn and
  // by then finds the second watcher.
  first->cancel();
  auto second = container.listen(releasedProvider, nullptr, [] {});
  endTurn();
  EXPECT_TRUE(container.exists(releasedProvider));
  EXPECT_EQ(container.read(releasedProvider).value(), "reply 1");
  EXPECT_EQ(events, QStringList{"build releasedProvider 1"});

  // Read without any watcher, a released provider lasts until the end of the turn.
  second->cancel();
  EXPECT_TRUE(container.exists(releasedProvider));
  endTurn();
  EXPECT_FALSE(container.exists(releasedProvider));
}

TEST_F(ProviderLifetime, OnDisposeRunsBeforeARebuildAndAtRelease) {
  auto screen = container.listen(releasedProvider, nullptr, [] {});
  answerAll();
  container.notifier(sourceProvider).set(2);  // watched by the build: rebuild
  answerAll();
  // The source is still 2, so this rebuild logs "dispose releasedProvider 2" and then "build
  // releasedProvider 2" again. The last disposal entry comes from the release after the screen
  // closes.
  container.invalidate(releasedProvider);
  answerAll();
  screen->cancel();
  endTurn();
  EXPECT_EQ(events,
            (QStringList{"build releasedProvider 1", "dispose releasedProvider 1", "build releasedProvider 2",
                         "dispose releasedProvider 2", "build releasedProvider 2", "dispose releasedProvider 2"}));
}

TEST_F(ProviderLifetime, WritesAfterAWaitHappenOnlyWhileTheBuildIsStillAlive) {
  auto screen = container.listen(keptProvider, nullptr, [] {});
  answerAll();
  auto& notifier = container.notifier(keptProvider);

  // A mutator whose provider is rebuilt during its wait drops its result.
  auto overtaken = vx::test::startTask(notifier.save("typed"));
  // Request 0 was the first build and request 1 the save, so the rebuild started here sends
  // request 2.
  container.notifier(sourceProvider).set(2);
  requests.answer(1, "stored");  // the save's reply, after the rebuild started
  ASSERT_TRUE(overtaken->done);
  EXPECT_FALSE(overtaken->error);
  // The stored text was dropped, and the rebuild is still waiting for request 2.
  EXPECT_TRUE(container.read(keptProvider).isLoading());
  requests.answer(2, "rebuilt");
  EXPECT_EQ(container.read(keptProvider).value(), "rebuilt");

  // Without a rebuild the same mutator publishes.
  auto saved = vx::test::startTask(notifier.save("typed again"));
  requests.answer(3, "stored again");
  ASSERT_TRUE(saved->done);
  EXPECT_EQ(container.read(keptProvider).value(), "stored again");
}

// Failing providers: a value build that throws, and providers built on it.
class Broken : public Notifier<int> {
public:
  int build(Ref) { throw std::runtime_error("boom"); }
};
inline const auto brokenProvider = valueProvider<Broken>("brokenProvider", Lifetime::kept);
class OnBroken : public AsyncNotifier<int> {
public:
  // The failure of brokenProvider is thrown by watch inside the coroutine, so it becomes this
  // provider's error state.
  QCoro::Task<int> build(Ref ref) { co_return ref.watch(brokenProvider) + 1; }
};
inline const auto onBrokenProvider = asyncProvider<OnBroken>("onBrokenProvider", Lifetime::kept);
class OnOnBroken : public Notifier<int> {
public:
  // The async state holds an error, so value() throws and this build fails as well, two providers
  // away from the cause.
  int build(Ref ref) { return ref.watch(onBrokenProvider).value() + 1; }
};
inline const auto onOnBrokenProvider = valueProvider<OnOnBroken>("onOnBrokenProvider", Lifetime::kept);

TEST_F(ProviderLifetime, ReadingAFailedProviderThrowsProviderErrorAroundTheOriginal) {
  try {
    container.read(brokenProvider);
    // Without this, a read that threw nothing would let the test pass.
    FAIL() << "no error";
  } catch (const ProviderError& e) {
    EXPECT_EQ(e.provider(), "brokenProvider");
    EXPECT_STREQ(e.what(), "boom");
    EXPECT_EQ(unwrapProviderError(e.error()), e.error());  // already the original
  }

  // Reading a failed async provider does not throw, unlike the value provider above: the error
  // sits in the state and comes out only when value() is called. Its trace starts with the
  // provider that failed first.
  const auto failed = container.read(onBrokenProvider);
  ASSERT_TRUE(failed.hasError());
  EXPECT_FALSE(failed.isLoading());
  EXPECT_EQ(failed.trace(), "at brokenProvider\nat onBrokenProvider");
  EXPECT_THROW(failed.value(), ProviderError);

  try {
    container.read(onOnBrokenProvider);
    FAIL() << "no error";
  } catch (const ProviderError& e) {
    EXPECT_EQ(e.provider(), "onOnBrokenProvider");
    EXPECT_STREQ(e.what(), "boom");
    // The failure passed through two watching providers, yet unwrapping leads back to the error
    // with the first text.
    std::exception_ptr original = unwrapProviderError(std::make_exception_ptr(e));
    EXPECT_EQ(vx::state::errorText(original), "boom");
    EXPECT_THROW(std::rethrow_exception(original), std::runtime_error);
  }
}

TEST_F(ProviderLifetime, AFutureGivesTheNextCompletedValueAndKeepsTheProviderMeanwhile) {
  auto waiting = vx::test::startTask(container.future(releasedProvider));
  endTurn();  // nothing else watches it, yet the future keeps it
  EXPECT_TRUE(container.exists(releasedProvider));
  EXPECT_FALSE(waiting->done);
  // Completes the build, and with it the future that was waiting for it.
  answerAll();
  ASSERT_TRUE(waiting->done);
  EXPECT_EQ(waiting->value, "reply 1");

  // Holding data, it answers at once; a failed provider fails the future.
  EXPECT_EQ(vx::test::runTask(container.future(releasedProvider)), "reply 1");
  auto failing = vx::test::settleTask(container.future(onBrokenProvider));
  ASSERT_TRUE(failing.error);
  EXPECT_THROW(std::rethrow_exception(failing.error), ProviderError);
  EXPECT_EQ(vx::test::runTask(container.future(sourceProvider)), 1);  // a value kind: its value
}

TEST_F(ProviderLifetime, AListenerEndsWithItsContextAndThenNoLongerKeepsTheProvider) {
  auto context = std::make_unique<QObject>();
  std::vector<QString> heard;
  // The returned subscription is dropped and the listener still hears both changes, because its
  // life is tied to the context object.
  container.listen(releasedProvider, context.get(),
                   [&](const AsyncValue<QString>& previous, const AsyncValue<QString>& next) {
                     heard.push_back((previous.isLoading() ? "loading" : "data") + QStringLiteral(" -> ") +
                                     (next.isLoading() ? "loading" : "data"));
                   });
  answerAll();
  container.invalidate(releasedProvider);
  EXPECT_EQ(heard, (std::vector<QString>{"loading -> data", "data -> loading"}));
  // Ends the listener while the reload is still pending, so the reply below changes the state but
  // adds nothing to heard.
  context.reset();
  answerAll();
  EXPECT_EQ(heard.size(), 2u);
  endTurn();
  EXPECT_FALSE(container.exists(releasedProvider));
}

// Listens to the source from its build; the listener ends with the build.
QStringList sourceChanges;
class Follower : public Notifier<int> {
public:
  int build(Ref ref) {
    // Registered through the build's Ref, so it needs no handle or context: the end of the build
    // removes it.
    ref.listen(sourceProvider, nullptr, [](int next) { sourceChanges << QString::number(next); });
    return 0;
  }
};
inline const auto followerProvider = valueProvider<Follower>("followerProvider", Lifetime::kept);

TEST_F(ProviderLifetime, ARefListenerEndsWithItsBuild) {
  sourceChanges.clear();
  container.read(followerProvider);
  container.notifier(sourceProvider).set(2);
  container.invalidate(followerProvider);  // unwatched: the build ends now, the next read builds again
  // Nobody hears this one: the build that listened has ended and the next has not started, so 3 is
  // missing from sourceChanges.
  container.notifier(sourceProvider).set(3);
  EXPECT_EQ(sourceChanges, QStringList{"2"});
  // Builds again and registers one new listener, which is why 4 appears once.
  container.read(followerProvider);
  container.notifier(sourceProvider).set(4);
  EXPECT_EQ(sourceChanges, (QStringList{"2", "4"}));
}

// A provider reading two others that both depend on the source: it rebuilds once per change and
// never sees one of them stale.
class Doubled : public Notifier<int> {
public:
  int build(Ref ref) { return ref.watch(sourceProvider) * 2; }
};
inline const auto doubledProvider = valueProvider<Doubled>("doubledProvider", Lifetime::kept);
QStringList sums;
class Sum : public Notifier<int> {
public:
  int build(Ref ref) {
    const int s = ref.watch(sourceProvider);
    const int d = ref.watch(doubledProvider);
    // Records the pair that was seen, so a build mixing the new source with the old double would
    // show up as "5+2".
    sums << QStringLiteral("%1+%2").arg(s).arg(d);
    return s + d;
  }
};
inline const auto sumProvider = valueProvider<Sum>("sumProvider", Lifetime::kept);

TEST_F(ProviderLifetime, AProviderRebuildsAfterTheProvidersItWatchesAndOncePerChange) {
  sums.clear();
  auto screen = container.listen(sumProvider, nullptr, [] {});
  container.notifier(sourceProvider).set(5);
  EXPECT_EQ(container.read(sumProvider), 15);
  // The first build gives 1+2. Setting 5 must rebuild doubledProvider to 10 before Sum reads it,
  // and a second "5+10" would mean one rebuild too many.
  EXPECT_EQ(sums, (QStringList{"1+2", "5+10"}));
}

TEST_F(ProviderLifetime, WatchingOutsideABuildOrAfterItEndedIsAUsageError) {
  class Peek : public Notifier<int> {
  public:
    int build(Ref) { return 0; }
    // Hands out the Ref of the current build, so the test can use it after build has returned.
    Ref context() const { return ref(); }
  };
  const auto peekProvider = valueProvider<Peek>("peekProvider", Lifetime::kept);
  Ref afterBuild = container.notifier(peekProvider).context();
  // A Ref stays alive as long as its build is the current one, not just while the build function
  // runs.
  EXPECT_TRUE(afterBuild.alive());
  EXPECT_THROW(afterBuild.watch(sourceProvider), ProviderUsageError);
  // A plain read is still accepted at this point, while watch is limited to the running build.
  EXPECT_EQ(afterBuild.read(sourceProvider), 1);
  container.invalidate(peekProvider);
  EXPECT_FALSE(afterBuild.alive());
  EXPECT_THROW(afterBuild.onDispose([] {}), ProviderUsageError);
}

// Observers: the failed build of a provider, which the observer refreshes once the server is back.
bool serverDown = true;
class Reference : public AsyncNotifier<QString> {
public:
  QCoro::Task<QString> build(Ref ref) {
    events << QStringLiteral("build %1").arg(ref.provider().text());
    // Thrown inside a coroutine, so it is stored in the task and turns into the provider's error
    // state.
    if (serverDown) throw std::runtime_error("Connection failed");
    co_return QStringLiteral("points");
  }
};
inline const auto referenceProvider = asyncProvider<Reference>("referenceProvider", Lifetime::kept);

class FailureLog : public ProviderObserver {
public:
  void didAddProvider(const ProviderBase& p, ProviderContainer&) override { log << "add " + p.text(); }
  void providerDidFail(const ProviderBase& p, const std::exception_ptr& error, const QString& trace,
                       ProviderContainer&) override {
    log << "fail " + p.text() + ": " + errorText(error) + " | " + trace;
    // The reference is given for this call only, so a clone is kept for the later refresh.
    failed.push_back(p.clone());
  }
  void didDisposeProvider(const ProviderBase& p, ProviderContainer&) override { log << "dispose " + p.text(); }
  QStringList log;
  std::vector<std::shared_ptr<const ProviderBase>> failed;
};

TEST_F(ProviderLifetime, ObserversSeeAFailedBuildAndCanRefreshIt) {
  auto observer = std::make_shared<FailureLog>();
  {
    // The container lives in an inner block, so it is gone before the log is compared and its
    // disposal entry is included. The shared pointer outside keeps the observer.
    ProviderContainer observed({observer});
    serverDown = true;
    auto screen = observed.listen(referenceProvider, nullptr, [] {});
    EXPECT_TRUE(observed.read(referenceProvider).hasError());
    endTurn();  // no automatic retry
    EXPECT_EQ(events, QStringList{"build referenceProvider"});
    ASSERT_EQ(observer->failed.size(), 1u);

    // Must change before the loop: a build failing again would append to failed while the loop
    // walks it.
    serverDown = false;
    for (const auto& provider : observer->failed) observed.refresh(*provider);
    EXPECT_EQ(observed.read(referenceProvider).value(), "points");
  }
  EXPECT_EQ(observer->log,
            (QStringList{"add referenceProvider", "fail referenceProvider: Connection failed | at referenceProvider",
                         "dispose referenceProvider"}));
}

// Streams: a stream function over a replaying value, a stream notifier over a signal.
vx::ReplayingValue<int>* devices = nullptr;
// The function reads devices when the provider is built, not when this global is initialized, so a
// test can set the pointer first.
inline const auto deviceStreamProvider = streamFunctionProvider<int>("deviceStreamProvider", Lifetime::released,
                                                                     [](Ref) { return Stream<int>::of(*devices); });

LifetimeTestWindow* window = nullptr;
class FullScreen : public StreamNotifier<bool> {
public:
  // A signal has no current value to replay, so the provider stays loading until the first
  // emission, whereas the replaying value above delivers its value at once.
  Stream<bool> build(Ref) { return Stream<bool>::fromSignal(window, &LifetimeTestWindow::fullScreenChanged); }
};
inline const auto fullScreenProvider = streamProvider<FullScreen>("fullScreenProvider", Lifetime::released);

TEST_F(ProviderLifetime, AStreamProviderFollowsItsSourceWhileWatched) {
  vx::ReplayingValue<int> source(7);
  LifetimeTestWindow w;
  devices = &source;
  window = &w;
  std::vector<int> seen;
  auto screen = container.listen(deviceStreamProvider, nullptr, [&](const AsyncValue<int>& next) {
    if (next.isData()) seen.push_back(next.value());
  });
  EXPECT_EQ(container.read(deviceStreamProvider).value(), 7);  // the current value first
  source.set(8);
  auto header = container.listen(fullScreenProvider, nullptr, [] {});
  EXPECT_TRUE(container.read(fullScreenProvider).isLoading());  // until the first event
  emit w.fullScreenChanged(true);
  EXPECT_TRUE(container.read(fullScreenProvider).value());

  screen->cancel();
  header->cancel();
  endTurn();
  EXPECT_FALSE(container.exists(deviceStreamProvider));
  source.set(9);  // the subscription ended with the release
  emit w.fullScreenChanged(false);
  // 7 is missing because it was already the state when listening began, and 9 because the listener
  // had been cancelled.
  EXPECT_EQ(seen, std::vector<int>{8});
  EXPECT_EQ(container.read(deviceStreamProvider).value(), 9);  // built afresh, from the current value
  // The read above built the provider again on the local source. This turn releases it while that
  // source still exists, since the fixture's container outlives the test body.
  endTurn();
}

}  // namespace

#include "test_provider_lifetime.moc"
