/*
 * Checks how a ProviderContainer behaves when it is constructed with overrides, which put a fixed
 * value or another provider in the place of a provider's own build. Most of the notifiers here
 * append the name of the provider being built to the shared list `builds`, so a test can tell
 * which build ran and how often. The asynchronous one sends that name as a query to the
 * FakeRequests behind `server`, and the reply comes when the test gives it. The fixture empties
 * the list and sets the pointer before a test body runs, so the providers are to be read only
 * inside its tests.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "state/provider_override.h"
#include "state/state.h"
#include "state_test_support.h"
#include "support/run_task.h"

namespace {

using namespace vx::state;
using vx::test::endTurn;
using vx::test::FakeRequests;

QStringList builds;  // the name of each provider built, in order
FakeRequests* server = nullptr;

// A value provider with a mutator; two providers of the class stand for one another.
class Section : public Notifier<QString> {
public:
  // The name comes from the ref, not from the class, so this one build gives "built
  // sectionProvider" or "built otherSectionProvider" and shows which of the two providers really
  // ran.
  QString build(Ref ref) {
    builds << ref.provider().name();
    return QStringLiteral("built ") + ref.provider().name();
  }
  void set(QString next) { setState(std::move(next)); }
};
inline const auto sectionProvider = valueProvider<Section>("sectionProvider", Lifetime::kept);
inline const auto otherSectionProvider = valueProvider<Section>("otherSectionProvider", Lifetime::kept);

// The same state from an unrelated notifier class.
class FixedSection : public Notifier<QString> {
public:
  QString build(Ref ref) {
    builds << ref.provider().name();
    return QStringLiteral("fixed");
  }
};
// Its state is a QString like the section's, so it can replace sectionProvider, but its notifier
// is no Section.
inline const auto fixedSectionProvider = valueProvider<FixedSection>("fixedSectionProvider", Lifetime::kept);

// Watches the section: what a dependent of an overridden provider sees.
class Heading : public Notifier<QString> {
public:
  // The watch names sectionProvider itself, so any redirection has to come from the container. A
  // change of the section runs this build again and adds another entry to `builds`.
  QString build(Ref ref) {
    builds << ref.provider().name();
    return QStringLiteral("heading: ") + ref.watch(sectionProvider);
  }
};
inline const auto headingProvider = valueProvider<Heading>("headingProvider", Lifetime::kept);

// Fetches from the test's server on each build.
class Fetched : public AsyncNotifier<QString> {
public:
  // The request goes out before the first suspension, so a test can count it while the reply is
  // still open. `server` must point at a live FakeRequests by then.
  QCoro::Task<QString> build(Ref ref) {
    builds << ref.provider().name();
    auto reply = server->send(ref.provider().name());
    co_return co_await std::move(reply);
  }
  void edit(QString text) { setData(std::move(text)); }
};
inline const auto fetchedProvider = asyncProvider<Fetched>("fetchedProvider", Lifetime::kept);
inline const auto otherFetchedProvider = asyncProvider<Fetched>("otherFetchedProvider", Lifetime::kept);

class Photo : public Notifier<QString> {
public:
  // Leaves no entry in `builds`; tests of the family judge by the text, which carries the key.
  QString build(Ref, const QString& patientId) { return QStringLiteral("photo of ") + patientId; }
};
inline const auto photoProvider = valueFamily<Photo, QString>("photoProvider", Lifetime::kept);

// The stream gives 1 as soon as it is subscribed to and returns an empty subscription, since
// nothing keeps running that would need cancelling. An override value other than 1 can therefore
// be told from the real stream.
inline const auto tickProvider = streamFunctionProvider<int>("tickProvider", Lifetime::kept, [](Ref) {
  builds << QStringLiteral("tickProvider");
  return Stream<int>([](StreamSink<int> sink) {
    sink.data(1);
    return vx::SubscriptionPtr();
  });
});

class ProviderOverrides : public ::testing::Test {
protected:
  ProviderOverrides() {
    builds.clear();
    server = &requests;
  }
  // The pointer leads to a member of this fixture, so it must not outlive it.
  ~ProviderOverrides() override { server = nullptr; }
  void answerAll() {
    // The count is read again on each round, so a request sent while an earlier one is being
    // answered gets its reply too. Requests that are no longer pending are skipped.
    for (std::size_t i = 0; i < requests.sentCount(); ++i)
      if (requests.isPending(i)) requests.answer(i, QStringLiteral("reply to ") + requests.query(i));
  }
  FakeRequests requests;
};

TEST_F(ProviderOverrides, AValueStandsInForTheBuildOfEachKind) {
  ProviderContainer container({overrideWith(sectionProvider, QStringLiteral("given")),
                               overrideWith(fetchedProvider, QStringLiteral("given data")),
                               overrideWith(tickProvider, 7)});
  EXPECT_EQ(container.read(sectionProvider), "given");
  const AsyncValue<QString> fetched = container.read(fetchedProvider);
  ASSERT_TRUE(fetched.isData());
  EXPECT_EQ(*fetched.valueOrNull(), "given data");
  EXPECT_EQ(vx::test::runTask(container.future(fetchedProvider)), "given data");
  EXPECT_EQ(vx::test::runTask(container.future(tickProvider)), 7);
  EXPECT_TRUE(builds.isEmpty()) << builds.join(", ").toStdString();
  // With a value given, even awaiting the future of the async provider sends nothing.
  EXPECT_EQ(requests.sentCount(), 0u);
}

TEST_F(ProviderOverrides, AnOverriddenValueKeepsItsNotifierAndInvalidatingGoesBackToTheValue) {
  ProviderContainer container({overrideWith(sectionProvider, QStringLiteral("given")),
                               overrideWith(fetchedProvider, QStringLiteral("given data"))});
  std::vector<QString> heard;
  auto subscription = container.listen(sectionProvider, nullptr, [&](const QString& next) { heard.push_back(next); });
  container.notifier(sectionProvider).set(QStringLiteral("changed"));
  EXPECT_EQ(container.read(sectionProvider), "changed");
  // There is no build to run again for this provider, so invalidating discards "changed" and puts
  // the given value back, which the listener hears as a second change.
  container.invalidate(sectionProvider);
  EXPECT_EQ(container.read(sectionProvider), "given");
  // The state at the time of subscribing is not reported: "given" appears once, for the return to
  // it.
  EXPECT_EQ(heard, (std::vector<QString>{"changed", "given"}));

  container.notifier(fetchedProvider).edit(QStringLiteral("edited"));
  EXPECT_EQ(*container.read(fetchedProvider).valueOrNull(), "edited");
  EXPECT_EQ(*container.refresh(fetchedProvider).valueOrNull(), "given data");
  EXPECT_TRUE(builds.isEmpty()) << builds.join(", ").toStdString();
  // The listener writes to the local `heard`, which is destroyed before the container.
  subscription->cancel();
}

TEST_F(ProviderOverrides, AReplacementProviderIsWhatEveryUseOfTheOverriddenOneReaches) {
  ProviderContainer container({overrideWith(sectionProvider, otherSectionProvider)});
  EXPECT_EQ(container.read(sectionProvider), "built otherSectionProvider");
  EXPECT_TRUE(container.exists(otherSectionProvider));
  // The overridden provider counts as existing although only the replacement was built, as the
  // single entry in `builds` shows.
  EXPECT_TRUE(container.exists(sectionProvider));
  EXPECT_EQ(builds, QStringList{"otherSectionProvider"});

  // The notifier, a listener and a read of either provider are the replacement's.
  std::vector<QString> heard;
  auto subscription = container.listen(sectionProvider, nullptr, [&](const QString& next) { heard.push_back(next); });
  container.notifier(sectionProvider).set(QStringLiteral("set through the overridden one"));
  EXPECT_EQ(container.read(otherSectionProvider), "set through the overridden one");
  container.notifier(otherSectionProvider).set(QStringLiteral("set on the replacement"));
  EXPECT_EQ(container.read(sectionProvider), "set on the replacement");
  EXPECT_EQ(heard, (std::vector<QString>{"set through the overridden one", "set on the replacement"}));

  // Invalidating and refreshing the overridden provider rebuild the replacement.
  container.invalidate(sectionProvider);
  EXPECT_EQ(container.read(otherSectionProvider), "built otherSectionProvider");
  container.notifier(otherSectionProvider).set(QStringLiteral("again"));
  EXPECT_EQ(container.refresh(sectionProvider), "built otherSectionProvider");
  // One entry each for the first read, the read after invalidate and the refresh; setting the
  // state adds none.
  EXPECT_EQ(builds, (QStringList{"otherSectionProvider", "otherSectionProvider", "otherSectionProvider"}));
  subscription->cancel();
}

TEST_F(ProviderOverrides, AFutureOfAnOverriddenAsyncProviderWaitsForTheReplacementsBuild) {
  ProviderContainer container({overrideWith(fetchedProvider, otherFetchedProvider)});
  auto waiting = vx::test::startTask(container.future(fetchedProvider));
  // An assertion that stops the test, because the next line reads entry 0.
  ASSERT_EQ(requests.sentCount(), 1u);
  EXPECT_EQ(requests.query(0), "otherFetchedProvider");
  EXPECT_FALSE(waiting->done);
  answerAll();
  // The reply completes the future within answerAll, with no turn of the event loop in between.
  ASSERT_TRUE(waiting->done);
  EXPECT_EQ(waiting->value, "reply to otherFetchedProvider");
  ASSERT_TRUE(container.asyncStateOf(fetchedProvider));
  EXPECT_TRUE(container.asyncStateOf(fetchedProvider)->hasValue());
}

// What a provider that watches the section shows, for each way of overriding the section.
TEST_F(ProviderOverrides, DependentsOfAnOverriddenProviderSeeTheReplacementAndFollowIt) {
  struct Case {
    const char* name;
    // A function instead of a finished list, so each case makes its overrides when its container
    // is constructed.
    std::vector<ProviderOverride> (*overrides)();
    QString first;
  };
  const Case cases[] = {
      {"value", [] { return std::vector<ProviderOverride>{overrideWith(sectionProvider, QStringLiteral("given"))}; },
       "heading: given"},
      {"provider", [] { return std::vector<ProviderOverride>{overrideWith(sectionProvider, otherSectionProvider)}; },
       "heading: built otherSectionProvider"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture clears the list once per test, but here each case needs its own record.
    builds.clear();
    ProviderContainer container(c.overrides());
    std::vector<QString> heard;
    auto subscription = container.listen(headingProvider, nullptr, [&](const QString& next) { heard.push_back(next); });
    EXPECT_EQ(container.read(headingProvider), c.first);
    container.notifier(sectionProvider).set(QStringLiteral("next"));
    EXPECT_EQ(container.read(headingProvider), "heading: next");
    EXPECT_EQ(heard, std::vector<QString>{"heading: next"});
    // The list is searched for whole entries, so "otherSectionProvider" in the second case does
    // not count as a match.
    EXPECT_FALSE(builds.contains("sectionProvider")) << builds.join(", ").toStdString();
    subscription->cancel();
  }
}

TEST_F(ProviderOverrides, AnOverrideBelongsToItsOwnContainer) {
  ProviderContainer overridden(
      {overrideWith(sectionProvider, QStringLiteral("given")), overrideWith(fetchedProvider, otherFetchedProvider)});
  // Both containers live at once and share the same global provider objects, so state or overrides
  // kept in those objects would show up in the wrong one.
  ProviderContainer plain;
  EXPECT_EQ(overridden.read(sectionProvider), "given");
  EXPECT_EQ(plain.read(sectionProvider), "built sectionProvider");
  EXPECT_EQ(plain.read(headingProvider), "heading: built sectionProvider");
  EXPECT_EQ(overridden.read(headingProvider), "heading: given");
  (void)overridden.read(fetchedProvider);
  (void)plain.read(fetchedProvider);
  // Requests are numbered in the order of the two reads above: 0 comes from the overridden
  // container, 1 from the plain one.
  ASSERT_EQ(requests.sentCount(), 2u);
  EXPECT_EQ(requests.query(0), "otherFetchedProvider");
  EXPECT_EQ(requests.query(1), "fetchedProvider");
  answerAll();
}

TEST_F(ProviderOverrides, AFamilyMemberIsOverriddenAloneByAValueOrByAnotherMember) {
  ProviderContainer container({overrideWith(photoProvider("42"), QStringLiteral("a drawing")),
                               overrideWith(photoProvider("7"), photoProvider("8"))});
  // The key is joined at run time, so the member must be found by an equal key and not by the
  // identity of the string or of the provider object.
  EXPECT_EQ(container.read(photoProvider(QStringLiteral("4") + QStringLiteral("2"))), "a drawing");
  EXPECT_EQ(container.read(photoProvider("7")), "photo of 8");
  // A key without an override still runs the family's own build.
  EXPECT_EQ(container.read(photoProvider("43")), "photo of 43");
}

TEST_F(ProviderOverrides, OverridesThatCannotStandAreUsageErrors) {
  // The same provider twice, and a chain of replacements that comes back to its start.
  EXPECT_THROW(ProviderContainer({overrideWith(sectionProvider, QStringLiteral("a")),
                                  overrideWith(sectionProvider, otherSectionProvider)}),
               ProviderUsageError);
  // Following the replacements from sectionProvider leads to otherSectionProvider and back, so no
  // provider would be left to build. The constructor already throws, before anything is read.
  EXPECT_THROW(ProviderContainer({overrideWith(sectionProvider, otherSectionProvider),
                                  overrideWith(otherSectionProvider, sectionProvider)}),
               ProviderUsageError);
  // A replacement of another notifier class gives its state but not its notifier as the
  // overridden provider's.
  ProviderContainer container({overrideWith(sectionProvider, fixedSectionProvider)});
  EXPECT_EQ(container.read(sectionProvider), "fixed");
  // The caller is promised a Section, but the live notifier is a FixedSection, so the call throws
  // instead of handing out the wrong type.
  EXPECT_THROW(container.notifier(sectionProvider), ProviderUsageError);
}

}  // namespace
