// The exam analysis family: one analysis per key, shared by its watchers; another exam, patient,
// preference map, EAM flag, set of graphs or scale is another member and another analysis; a
// failing analysis is the member's error; the member goes with its last watcher. A key by the
// stored version shares between copies of one version of an exam.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "analysis_support.h"
#include "core/analysis_errors.h"
#include "providers/exam_analysis_provider.h"

using namespace vx;
using vx::providers::ExamAnalysisKey;
using vx::providers::examAnalysisProvider;

namespace {

// Each test builds a key, watches the family member it names and compares the analyses that come
// back. Two keys that compare equal lead to one member and so to one shared analysis; a difference
// in the key leads to another. The values are compared by address, so equality here means the same
// analysis object, not equal content. The fixture keeps each subscription made through watch,
// because a member without watchers is released and would be built anew. The last test works with
// its own subscriptions to show that release.
class ExamAnalysisFamily : public ::testing::Test {
protected:
  // Builds the base key that the tests copy and change. The exam is keyed by its object unless a
  // test sets another identity, and createdAt is dereferenced, so the measured exam must have one.
  ExamAnalysisFamily() {
    auto exam = test::measuredExam();
    auto patient = test::patientAged(35, "F", *exam->createdAt);
    patient->id = QStringLiteral("p-1");
    key = ExamAnalysisKey{
        .exam = exam, .patient = patient, .preferences = std::make_shared<const TenantPreferences>(test::defaults())};
  }

  // Watches the member of `k` for the rest of the test and gives its state.
  state::AsyncValue<providers::ExamAnalysisValue> watch(const ExamAnalysisKey& k) {
    // Subscribes before reading, so the member already has a watcher when its state is taken.
    kept.push_back(container.listen(examAnalysisProvider(k), nullptr, [] {}));
    return container.read(examAnalysisProvider(k));
  }

  state::ProviderContainer container;
  ExamAnalysisKey key;
  std::vector<SubscriptionPtr> kept;
};

}  // namespace

TEST_F(ExamAnalysisFamily, OneKeyIsOneAnalysisForEveryWatcherAndReadyAtTheFirstRead) {
  const auto first = watch(key);
  // Built within the read: a screen shows it in the pass that asked for it.
  ASSERT_TRUE(first.isData());
  const providers::ExamAnalysisValue analysis = first.value();
  ASSERT_TRUE(analysis && analysis->treatment);
  EXPECT_FALSE(analysis->baselineData) << "only the graphs the key asks for";

  // A second screen on the same exam, with a changed copy of the same patient, shares it.
  ExamAnalysisKey again = key;
  // The copy has another address and another email but the same id. Sharing therefore rests on the
  // patient's id, not on the object or its other fields.
  auto copy = std::make_shared<Patient>(*key.patient);
  copy->email = QStringLiteral("new@example.org");
  again.patient = copy;
  EXPECT_EQ(watch(again).value(), analysis);
  EXPECT_EQ(watch(key).value(), analysis);
}

TEST_F(ExamAnalysisFamily, EachInputOfTheAnalysisIsAnotherMember) {
  const providers::ExamAnalysisValue base = watch(key).value();
  // One row for each changed input: the text for the failure trace, the change to make to the key,
  // and a check that the input reached the analysis or that it was at least built.
  struct Case {
    const char* what;
    std::function<void(ExamAnalysisKey&)> change;
    std::function<void(const GraphDataBuilder&)> check;
  };
  const Case cases[] = {
      {"the exam fetched again (equal content, another object)",
       [](ExamAnalysisKey& k) { k.exam = std::make_shared<const Exam>(*k.exam); },
       [](const GraphDataBuilder& b) { EXPECT_TRUE(b.treatment); }},
      {"another patient",
       [](ExamAnalysisKey& k) {
         auto other = std::make_shared<Patient>(*k.patient);
         other->id = QStringLiteral("p-2");
         k.patient = other;
       },
       [](const GraphDataBuilder& b) { EXPECT_TRUE(b.treatment); }},
      {"the preference map loaded again",
       [](ExamAnalysisKey& k) { k.preferences = std::make_shared<const TenantPreferences>(*k.preferences); },
       [](const GraphDataBuilder& b) { EXPECT_TRUE(b.treatment); }},
      {"the EAM flag with the EAM philosophy",
       [](ExamAnalysisKey& k) {
         // The map is shared and const, so it is copied, changed and wrapped again; the base key
         // keeps its own.
         auto prefs = *k.preferences;
         test::put(prefs, "treatment_philosophy", "eam");
         k.preferences = std::make_shared<const TenantPreferences>(prefs);
         k.eam = true;
       },
       [](const GraphDataBuilder& b) { EXPECT_TRUE(b.treatment->eamMode); }},
      {"more graphs", [](ExamAnalysisKey& k) { k.flags.includeBaseline = true; },
       [](const GraphDataBuilder& b) { EXPECT_TRUE(b.baselineData); }},
      {"the scale a screen read", [](ExamAnalysisKey& k) { k.scale = QStringLiteral("210"); },
       [](const GraphDataBuilder& b) { EXPECT_TRUE(b.treatment); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each row, so that changes do not add up and each row differs from the base
    // in its own input alone.
    ExamAnalysisKey changed = key;
    c.change(changed);
    // Equality of keys is checked apart from the analyses, because it decides which member is
    // found.
    EXPECT_FALSE(changed == key);
    const auto state = watch(changed);
    ASSERT_TRUE(state.isData());
    // The base analysis is still held by the test, so a new one cannot have the same address by
    // chance.
    EXPECT_NE(state.value(), base);
    c.check(*state.value());
  }
  EXPECT_FALSE(base->treatment->eamMode);
  EXPECT_EQ(watch(key).value(), base) << "the first member keeps its analysis";
}

// The screens that make their exam anew from a stored record name it by its version.
TEST_F(ExamAnalysisFamily, AStoredVersionIsOneAnalysisForEveryCopyOfIt) {
  auto stored = std::make_shared<Exam>(*key.exam);
  stored->id = QStringLiteral("e-1");
  // All six fractional digits matter: a row below changes the last one and expects another member.
  stored->updatedAt = Timestamp::parse(std::string_view("2024-03-03T10:00:00.123456Z"));
  ExamAnalysisKey byVersion = key;
  // From here the key goes by the exam's id and update time instead of its address.
  byVersion.identity = providers::ExamIdentity::storedVersion;
  byVersion.exam = stored;
  const providers::ExamAnalysisValue analysis = watch(byVersion).value();
  ASSERT_TRUE(analysis && analysis->treatment);

  ExamAnalysisKey copy = byVersion;
  copy.exam = std::make_shared<const Exam>(*stored);
  EXPECT_TRUE(copy == byVersion);
  // Equal keys must hash equally, or a hash lookup could miss the existing member and analyse the
  // exam a second time.
  EXPECT_EQ(providers::examAnalysisKeyHash(copy), providers::examAnalysisKeyHash(byVersion));
  EXPECT_EQ(watch(copy).value(), analysis) << "two copies of one stored exam share";

  // Holds the very same exam object as byVersion and differs in its identity mode alone, which is
  // enough to separate the two.
  ExamAnalysisKey byObject = key;
  byObject.exam = stored;
  EXPECT_NE(watch(byObject).value(), analysis) << "a key by the object is another member";

  struct Case {
    const char* what;
    std::function<void(Exam&)> change;
  };
  // Each row breaks one part of the version. In the first, .123456 becomes .123457, a step of one
  // microsecond.
  const Case cases[] = {
      {"a changed update time",
       [](Exam& e) { e.updatedAt = Timestamp::parse(std::string_view("2024-03-03T10:00:00.123457Z")); }},
      {"no update time", [](Exam& e) { e.updatedAt.reset(); }},
      {"another id", [](Exam& e) { e.id = QStringLiteral("e-2"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto changed = std::make_shared<Exam>(*stored);
    c.change(*changed);
    ExamAnalysisKey other = byVersion;
    other.exam = changed;
    EXPECT_FALSE(other == byVersion);
    EXPECT_NE(watch(other).value(), analysis);
  }

  // Without an id (or with an empty one) the exam is named by the object itself.
  for (const std::optional<QString>& id : {std::optional<QString>(), std::optional<QString>(QString())}) {
    auto unsaved = std::make_shared<Exam>(*stored);
    unsaved->id = id;
    // Both keys still ask for the stored version, but without a usable id that falls back to the
    // object. Two equal unsaved exams therefore do not share, as they could be different exams.
    ExamAnalysisKey first = byVersion, second = byVersion;
    first.exam = unsaved;
    second.exam = std::make_shared<const Exam>(*unsaved);
    EXPECT_FALSE(first == second);
    EXPECT_NE(watch(first).value(), watch(second).value());
  }
}

TEST_F(ExamAnalysisFamily, AFailedAnalysisIsTheMembersError) {
  auto badScale = *key.preferences;
  test::put(badScale, "measurement_scale", "wide");
  const auto noExam = [](ExamAnalysisKey& k) { k.exam = nullptr; };
  const auto scale = [&](ExamAnalysisKey& k) { k.preferences = std::make_shared<const TenantPreferences>(badScale); };
  const auto noMap = [](ExamAnalysisKey& k) { k.preferences = nullptr; };
  // The lambdas have different types, so each is wrapped in std::function to let one list hold
  // them.
  for (const auto& change :
       {std::function<void(ExamAnalysisKey&)>(noExam), std::function<void(ExamAnalysisKey&)>(scale),
        std::function<void(ExamAnalysisKey&)>(noMap)}) {
    ExamAnalysisKey failing = key;
    change(failing);
    const auto state = watch(failing);
    ASSERT_TRUE(state.hasError());
    EXPECT_FALSE(state.isLoading());
    EXPECT_EQ(state.valueOrNull(), nullptr);
    EXPECT_TRUE(state.provider().startsWith("examAnalysisProvider(")) << state.provider().toStdString();
    // Reading the value throws the wrapping provider error, while error() gives the original
    // exception that the next lines rethrow.
    EXPECT_THROW(state.value(), state::ProviderError);
    // Only the missing exam gives MissingValueError. The key without a map still has its exam, so
    // it is expected to fail with NumberFormatError, just as the scale "wide" does.
    if (failing.exam) EXPECT_THROW(std::rethrow_exception(state.error()), NumberFormatError);
    else EXPECT_THROW(std::rethrow_exception(state.error()), MissingValueError);
  }
}

TEST_F(ExamAnalysisFamily, TheAnalysisGoesWithItsLastWatcher) {
  const auto member = examAnalysisProvider(key);
  auto screen = container.listen(member, nullptr, [] {});
  const providers::ExamAnalysisValue first = container.read(member).value();
  // Lets a pending release run; with a watcher present the member must survive it.
  QCoreApplication::processEvents();
  EXPECT_EQ(container.read(member).value(), first) << "kept while watched";
  screen->cancel();
  // Cancelling alone does not remove the member; the release happens when the events are
  // processed.
  QCoreApplication::processEvents();  // the end of the turn
  EXPECT_FALSE(container.exists(member));
  auto next = container.listen(member, nullptr, [] {});
  // The test still holds the first analysis, so its memory cannot be reused and a different
  // address proves a new build.
  EXPECT_NE(container.read(member).value(), first) << "built afresh after the release";
}
