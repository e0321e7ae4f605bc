#pragma once

#include <memory>
#include <vector>

#include "data_layer/models/exam.h"
#include "data_layer/models/office_visit.h"

namespace vx::views {

// Exams rebuilt from the "graph" entries of the office-visit history, whose data carries the
// exam's attributes ("exam"), its imbalance overrides ("imbalance_overrides") and, for a
// follow-up visit, the patient's exam before it ("previous_exam": "uuid", "created_at",
// "updated_at", "last_edited_by" and "data" with that exam's attributes and overrides).
struct OfficeVisitExamUtils {
  // The entry's exam (from an empty attribute map when "exam" is missing) with the entry's uuid,
  // times and last editor; with `previousExam`, the exam stored under "previous_exam".
  static Exam examFromGraphItem(const OfficeVisitItem& item, bool previousExam = false);
  // Whether the entry's data holds a map under "previous_exam".
  static bool hasPreviousExam(const OfficeVisitItem& item);
  // The exams of the "graph" entries that carry "exam" data, in the order of `items`.
  static std::vector<std::shared_ptr<const Exam>> examsFromOfficeVisitItems(const QList<OfficeVisitItem>& items);
};

}  // namespace vx::views
