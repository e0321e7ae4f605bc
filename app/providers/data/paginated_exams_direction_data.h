#pragma once

#include <QString>
#include <cstddef>
#include <optional>

namespace vx::providers {

// The key of the graphing page that shows one exam, made from its id: equal ids give equal keys,
// so the page of the exam shown and the one shown before tell each other apart.
struct ExamPageKey {
  QString examId;
  bool operator==(const ExamPageKey&) const = default;
};

// Where the exam on the graphing screen stands among the patient's exams, and the last step.
// Compared field by field.
struct PaginatedExamsDirectionData {
  int totalExamsCount = 0;
  // 1 for the newest exam, totalExamsCount for the oldest; 0 when the patient has none.
  int nthExam = 0;
  // -1 after a step to a newer exam (next), +1 after a step to an older one (prev), 0 after the
  // position was set from the counts (update).
  int lastTransitionDirection = 0;
  // The exam shown before the last reload, and the one shown after it.
  std::optional<QString> lastExamId;
  std::optional<QString> currentExamId;
  std::optional<ExamPageKey> currentExamKey;
  std::optional<ExamPageKey> lastExamKey;

  bool operator==(const PaginatedExamsDirectionData&) const = default;
};

// Combines every field in declaration order, so equal records hash equally.
std::size_t qHash(const PaginatedExamsDirectionData& data, std::size_t seed = 0);

}  // namespace vx::providers
