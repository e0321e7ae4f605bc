/*
 * Pins down when a state change reaches a listener. Value providers go through announced, which
 * builds a Box with one value, assigns another and reports whether the listener was called; async
 * states are put into Settable directly or arrive as replies to Remote. For values the deciding
 * question is whether both are the same object, or what a SameState specialization answers; for
 * async states it is whether both are loading. The last two tests follow whole reloads, including
 * one that is overtaken.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "state/state.h"
#include "support/run_task.h"
#include "state/state_test_support.h"

namespace {

using namespace vx::state;
using vx::test::FakeRequests;

// The defaulted equality does not silence an announcement by itself: two equal records held by
// value are still announced, as a case below checks.
struct Record {
  QString name;
  int count = 0;
  bool operator==(const Record&) const = default;
};
enum class Mode { basic, advanced };

// A text compared by equality, through its own SameState.
struct Label {
  QString text;
};

// A value provider of T starting at `initial`, with a mutator.
template <class T>
class Box : public Notifier<T> {
public:
  // Static because the container creates the notifier, so the starting value cannot be handed to
  // it directly. There is one slot per T, and build dereferences it, so it must be filled before
  // the provider is built.
  static inline std::optional<T> initial;
  T build(Ref) { return *initial; }
  void set(T next) { this->setState(std::move(next)); }
};

// Whether assigning `next` to a value provider holding `previous` is announced to a listener.
template <class T>
bool announced(T previous, T next) {
  Box<T>::initial = std::move(previous);
  const auto provider = valueProvider<Box<T>>("boxProvider", Lifetime::kept);
  ProviderContainer container;
  int calls = 0;
  // Listening comes before the assignment, and the initial build is not reported, so calls stays 0
  // unless set announces something.
  auto subscription = container.listen(provider, nullptr, [&] { ++calls; });
  container.notifier(provider).set(std::move(next));
  return calls > 0;
}

}  // namespace

// A specialization cannot be declared inside the unnamed namespace, so that one is closed around
// it. It must also come before the first use of the template with Label.
template <>
struct vx::state::SameState<Label> {
  static bool same(const Label& a, const Label& b) { return a.text == b.text; }
};

namespace {

// An async provider whose every build asks the fake server.
FakeRequests* server = nullptr;
class Remote : public AsyncNotifier<QString> {
public:
  QCoro::Task<QString> build(Ref) {
    auto answer = server->send(QStringLiteral("remote"));
    co_return co_await std::move(answer);
  }
};
inline const auto remoteProvider = asyncProvider<Remote>("remoteProvider", Lifetime::kept);

class NotificationRule : public ::testing::Test {
protected:
  NotificationRule() { server = &requests; }
  ~NotificationRule() override { server = nullptr; }
  // Starts the first build, which sends request 0. The state present at this moment is not passed
  // to the callback, so seen begins with the first change.
  void watchRemote() {
    subscription =
        container.listen(remoteProvider, nullptr, [this](const AsyncValue<QString>& next) { seen.push_back(next); });
  }
  FakeRequests requests;
  ProviderContainer container;
  std::vector<AsyncValue<QString>> seen;
  // Declared last and so destroyed first, before seen, which its callback writes to.
  vx::SubscriptionPtr subscription;
};

TEST_F(NotificationRule, AValueStateIsAnnouncedUnlessTheNextStateIsTheSameObject) {
  const auto record = std::make_shared<const Record>(Record{"LU", 1});
  static const QString constant = QStringLiteral("Baseline");
  // Joined at run time, so it equals constant in its characters but has a buffer of its own.
  // Copies of a QString or a QList share one buffer, which is why passing constant twice counts as
  // the same object.
  const QString built = QStringLiteral("Base") + QStringLiteral("line");
  const QList<int> list{1, 2};
  struct Case {
    const char* what;
    std::function<bool()> announcedOnAssign;
    bool expected;
  };
  const Case cases[] = {
      {"an equal number", [] { return announced(3, 3); }, false},
      {"another number", [] { return announced(3, 4); }, true},
      {"the same flag", [] { return announced(true, true); }, false},
      {"another flag", [] { return announced(true, false); }, true},
      {"the same enum value", [] { return announced(Mode::basic, Mode::basic); }, false},
      {"another enum value", [] { return announced(Mode::basic, Mode::advanced); }, true},
      {"the held record again", [&] { return announced(record, record); }, false},
      {"an equal record built anew", [&] { return announced(record, std::make_shared<const Record>(*record)); }, true},
      {"the same constant text", [&] { return announced(constant, constant); }, false},
      {"a copy of the held text", [&] { return announced(built, QString(built)); }, false},
      {"an equal text built anew", [&] { return announced(constant, built); }, true},
      {"another text", [&] { return announced(constant, QStringLiteral("Zoom")); }, true},
      {"none to none", [] { return announced(std::optional<QString>(), std::optional<QString>()); }, false},
      {"none to a text", [&] { return announced(std::optional<QString>(), std::optional<QString>(constant)); }, true},
      {"the same optional text",
       [&] { return announced(std::optional<QString>(constant), std::optional<QString>(constant)); }, false},
      {"an equal optional text built anew",
       [&] { return announced(std::optional<QString>(constant), std::optional<QString>(built)); }, true},
      {"an equal record held by value",
       [] {
         return announced(Record{"LU", 1}, Record{"LU", 1});
       },
       true},
      {"the same list", [&] { return announced(list, list); }, false},
      {"an equal list built anew",
       [&] {
         return announced(list, QList<int>{1, 2});
       },
       true},
      {"an equal label (its own SameState)", [] { return announced(Label{"a"}, Label{"a"}); }, false},
      {"another label", [] { return announced(Label{"a"}, Label{"b"}); }, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.announcedOnAssign(), c.expected) << c.what;
}

// An async provider whose state the test sets directly.
class Settable : public AsyncNotifier<int> {
public:
  // Completes at once with 0, which the cases replace through put before they listen.
  QCoro::Task<int> build(Ref) { co_return 0; }
  void put(AsyncValue<int> next) { setState(std::move(next)); }
};
inline const auto settableProvider = asyncProvider<Settable>("settableProvider", Lifetime::kept);

TEST_F(NotificationRule, AnAsyncStateIsAnnouncedUnlessBothStatesAreLoading) {
  const auto data = [](int v) { return AsyncValue<int>::data(v); };
  // Makes a new exception pointer on each call, so "error to error" compares two separate errors.
  const auto error = [] { return AsyncValue<int>::error(std::make_exception_ptr(std::runtime_error("down"))); };
  struct Case {
    const char* what;
    AsyncValue<int> previous;
    AsyncValue<int> next;
    bool expected;
  };
  const Case cases[] = {
      {"data to equal data", data(1), data(1), true},
      {"data to other data", data(1), data(2), true},
      {"data to loading", data(1), data(1).toLoading(), true},
      {"loading to data", data(1).toLoading(), data(1), true},
      {"loading to error", AsyncValue<int>::loading(), error(), true},
      {"error to loading", error(), error().toLoading(), true},
      {"error to error", error(), error(), true},
      {"loading to loading", AsyncValue<int>::loading(), AsyncValue<int>::loading(), false},
      {"loading with a value to loading with another", data(1).toLoading(), data(2).toLoading(), false},
  };
  for (const auto& c : cases) {
    // A container per case, so the state left by one case cannot reach the next.
    ProviderContainer fresh;
    auto& notifier = fresh.notifier(settableProvider);
    // Put before listening, so only the second put can raise calls.
    notifier.put(c.previous);
    int calls = 0;
    auto subscription = fresh.listen(settableProvider, nullptr, [&] { ++calls; });
    notifier.put(c.next);
    EXPECT_EQ(calls > 0, c.expected) << c.what;
  }
}

TEST_F(NotificationRule, AReloadEndingWithAnEqualValueIsAnnounced) {
  watchRemote();
  requests.answer(0, "same");
  ASSERT_EQ(seen.size(), 1u);
  // The provider is watched, so it rebuilds within this call and sends request 1.
  container.invalidate(remoteProvider);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[1].isLoading());
  EXPECT_EQ(seen[1].value(), "same");  // the previous value while loading
  requests.answer(1, "same");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[2].isData());
  EXPECT_EQ(seen[2].value(), "same");
}

TEST_F(NotificationRule, AReloadStartedWhileLoadingIsNotAnnouncedAndOnlyTheNewestResultLands) {
  watchRemote();
  requests.answer(0, "first");
  container.invalidate(remoteProvider);
  container.invalidate(remoteProvider);  // the first reload is still pending
  ASSERT_EQ(seen.size(), 2u);  // data -> loading only
  ASSERT_EQ(requests.sentCount(), 3u);
  // Request 1 belongs to the first reload, which the second invalidate replaced, so its reply
  // neither calls the listener nor changes the value shown.
  requests.answer(1, "overtaken");
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(container.read(remoteProvider).value(), "first");
  requests.answer(2, "newest");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].value(), "newest");
}

}  // namespace
