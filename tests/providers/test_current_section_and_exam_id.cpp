// The open section and the viewed exam id, with the crash-report context they write.

#include <gtest/gtest.h>

#include "login_provider_test.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_section_provider.h"
#include "utils/app_state_globals.h"

using namespace vx;
using vx::providers::currentExamIdProvider;
using vx::providers::currentSectionProvider;

namespace {

// These two providers need no login and no server, so a bare container is enough. The aliases
// below give each provider its own suite name over the same fixture.
class StateOnly : public ::testing::Test {
protected:
  // The crash report data is global and outlasts the container of a test, so it is reset by hand.
  void TearDown() override { appCrashReportData() = AppCrashReportData(); }
  state::ProviderContainer container;
};
using CurrentSection = StateOnly;
using CurrentExamId = StateOnly;

}  // namespace

TEST_F(CurrentSection, KeepsTheExactWordAndRewritesTheCrashFieldEvenWhenUnchanged) {
  EXPECT_EQ(container.read(currentSectionProvider), "Select Patient");
  int changes = 0;
  const auto keep = container.listen(currentSectionProvider, nullptr, [&] { ++changes; });
  auto& section = container.notifier(currentSectionProvider);

  section.set(vx::section::newExam);
  // The space at the end is part of the value, and the next check shows that this section is not
  // equal to the graphing one.
  EXPECT_EQ(container.read(currentSectionProvider), "Graphing ");
  EXPECT_NE(container.read(currentSectionProvider), vx::section::graphing);
  EXPECT_EQ(appCrashReportData().currentSection, "Graphing ");
  EXPECT_EQ(changes, 1);

  // The crash field is changed behind the provider's back. Setting the held word again must
  // restore it although no listener is told: the count stays at 1.
  appCrashReportData().currentSection = "overwritten";
  section.set(vx::section::newExam);  // the held word again
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(appCrashReportData().currentSection, "Graphing ");
}

TEST_F(CurrentExamId, NoneAtFirstEachSetNamesTheExamInTheCrashContextInvalidationGoesBackToNone) {
  EXPECT_EQ(container.read(currentExamIdProvider), std::nullopt);
  auto& examId = container.notifier(currentExamIdProvider);
  examId.set(QStringLiteral("exam-1"));
  EXPECT_EQ(container.read(currentExamIdProvider), "exam-1");
  EXPECT_EQ(appCrashReportData().examId, "exam-1");
  examId.set(std::nullopt);
  EXPECT_EQ(container.read(currentExamIdProvider), std::nullopt);
  EXPECT_EQ(appCrashReportData().examId, std::nullopt);

  examId.set(QStringLiteral("exam-2"));
  // Invalidation drops the held value and the next read builds the provider anew, so "exam-2" does
  // not come back.
  container.invalidate(currentExamIdProvider);
  EXPECT_EQ(container.read(currentExamIdProvider), std::nullopt);
}
