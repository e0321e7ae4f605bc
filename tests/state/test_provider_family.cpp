/*
 * Checks what makes two family members the same provider. Calling a family with arguments yields a
 * provider keyed by them; equal keys lead to one notifier and one state in the container,
 * different keys to separate ones. The builds map counts builds by member text, so a count of 1
 * after several lookups shows that the state was shared. The keys tried are a text, a tuple of
 * three, a record compared by its fields and a shared pointer compared by the object it points to.
 */
#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "state/state.h"

namespace {

using namespace vx::state;

// A record used as a family argument: equality by its fields, the hash from the same fields.
struct ExamQuery {
  QString patientId;
  int year = 0;
  bool operator==(const ExamQuery&) const = default;
};

}  // namespace

template <>
struct vx::state::KeyHash<ExamQuery> {
  // Hashes the same fields that operator== compares, because equal keys must have equal hashes to
  // be found. A field added to the record joins the defaulted equality by itself but takes part in
  // the hash only if it is added here.
  std::size_t operator()(const ExamQuery& q) const { return hashFields(q.patientId, q.year); }
};

namespace {

std::map<QString, int> builds;  // by member text

// A value family of one text argument, with a mutator.
class Mugshot : public Notifier<QString> {
public:
  QString build(Ref ref, const QString& patientId) {
    // The text includes the arguments, as in patientMugshotProvider(42), so members of one family
    // are counted apart.
    ++builds[ref.provider().text()];
    return QStringLiteral("photo of ") + patientId;
  }
  void set(QString next) { setState(std::move(next)); }
};
inline const auto mugshotProvider = valueFamily<Mugshot, QString>("patientMugshotProvider", Lifetime::kept);

// A family keyed by three arguments (an ordered tuple).
class Attachment : public Notifier<QString> {
public:
  QString build(Ref ref, const QString& patientId, const std::optional<QString>& attachmentId, bool multiple) {
    ++builds[ref.provider().text()];
    // For example p1, no attachment and true give "p1/new*", while p1, "a" and false give "p1/a".
    return patientId + QLatin1Char('/') + attachmentId.value_or(QStringLiteral("new")) +
           (multiple ? QStringLiteral("*") : QString());
  }
};
inline const auto attachmentProvider =
    valueFamily<Attachment, QString, std::optional<QString>, bool>("currentAttachmentProvider", Lifetime::kept);

// Families keyed by a record: by value (its operator==), and by the object (a shared pointer).
class History : public Notifier<int> {
public:
  int build(Ref, const ExamQuery& query) { return query.year; }
};
inline const auto historyProvider = valueFamily<History, ExamQuery>("examHistoryProvider", Lifetime::kept);
class PlanPoints : public Notifier<int> {
public:
  // The key is the pointer, so two allocations with equal contents are two members with a notifier
  // each.
  int build(Ref, const std::shared_ptr<const ExamQuery>& analysis) { return analysis->year; }
};
inline const auto planPointsProvider =
    valueFamily<PlanPoints, std::shared_ptr<const ExamQuery>>("treatmentPlanPointsProvider", Lifetime::kept);

class ProviderFamily : public ::testing::Test {
protected:
  // The map is global, so counts left by an earlier test must go before this one builds anything.
  ProviderFamily() { builds.clear(); }
  ProviderContainer container;
};

TEST_F(ProviderFamily, EqualArgumentsShareOneNotifierAndStateDifferentOnesAreIndependent) {
  EXPECT_EQ(mugshotProvider.name(), "patientMugshotProvider");
  EXPECT_EQ(mugshotProvider("42").text(), "patientMugshotProvider(42)");
  // The second text is joined from two pieces, so the match has to come from equal characters and
  // not from shared data.
  EXPECT_TRUE(mugshotProvider("42").sameProvider(mugshotProvider(QStringLiteral("4") + QStringLiteral("2"))));
  EXPECT_EQ(mugshotProvider("42").hash(), mugshotProvider(QString("42")).hash());
  EXPECT_FALSE(mugshotProvider("42").sameProvider(mugshotProvider("43")));

  EXPECT_EQ(&container.notifier(mugshotProvider("42")), &container.notifier(mugshotProvider("42")));
  EXPECT_NE(&container.notifier(mugshotProvider("42")), &container.notifier(mugshotProvider("43")));
  // The new state must show up through a key made afresh, while member 43 keeps the text it was
  // built with.
  container.notifier(mugshotProvider("42")).set("replaced");
  EXPECT_EQ(container.read(mugshotProvider(QString("42"))), "replaced");
  EXPECT_EQ(container.read(mugshotProvider("43")), "photo of 43");
  // Still 1 after repeated lookups and an assignment: neither ran the build again.
  EXPECT_EQ(builds["patientMugshotProvider(42)"], 1);
  EXPECT_EQ(builds["patientMugshotProvider(43)"], 1);
}

TEST_F(ProviderFamily, SeveralArgumentsKeyOnTheTupleElementByElement) {
  const auto member = attachmentProvider("p1", std::nullopt, true);
  EXPECT_EQ(member.text(), "currentAttachmentProvider(p1, null, true)");
  EXPECT_TRUE(member.sameProvider(attachmentProvider("p1", std::nullopt, true)));
  EXPECT_EQ(member.hash(), attachmentProvider("p1", std::nullopt, true).hash());
  // Each of these differs from member in a single argument, so every position of the tuple is
  // shown to count.
  for (const auto& other : {attachmentProvider("p2", std::nullopt, true), attachmentProvider("p1", QString("a"), true),
                            attachmentProvider("p1", std::nullopt, false)})
    EXPECT_FALSE(member.sameProvider(other)) << other.text().toStdString();

  EXPECT_EQ(container.read(member), "p1/new*");
  EXPECT_EQ(container.read(attachmentProvider("p1", QString("a"), false)), "p1/a");
  EXPECT_EQ(container.read(attachmentProvider("p1", std::nullopt, true)), "p1/new*");
  EXPECT_EQ(builds["currentAttachmentProvider(p1, null, true)"], 1);
}

TEST_F(ProviderFamily, ARecordArgumentKeysByItsEqualityAndAPointerByTheObject) {
  EXPECT_TRUE(historyProvider(ExamQuery{"p1", 2025}).sameProvider(historyProvider(ExamQuery{"p1", 2025})));
  EXPECT_EQ(historyProvider(ExamQuery{"p1", 2025}).hash(), historyProvider(ExamQuery{"p1", 2025}).hash());
  EXPECT_FALSE(historyProvider(ExamQuery{"p1", 2025}).sameProvider(historyProvider(ExamQuery{"p1", 2026})));
  EXPECT_EQ(&container.notifier(historyProvider(ExamQuery{"p1", 2025})),
            &container.notifier(historyProvider(ExamQuery{"p1", 2025})));

  const auto analysis = std::make_shared<const ExamQuery>(ExamQuery{"p1", 2025});
  // Copies the record into a second allocation: equal by its fields, yet a different object.
  const auto equalAnalysis = std::make_shared<const ExamQuery>(*analysis);
  EXPECT_TRUE(planPointsProvider(analysis).sameProvider(planPointsProvider(analysis)));
  EXPECT_FALSE(planPointsProvider(analysis).sameProvider(planPointsProvider(equalAnalysis)));
  EXPECT_NE(&container.notifier(planPointsProvider(analysis)), &container.notifier(planPointsProvider(equalAnalysis)));
  // Members of different families never match, whatever their arguments.
  EXPECT_FALSE(mugshotProvider("p1").sameProvider(attachmentProvider("p1", std::nullopt, true)));
}

}  // namespace
