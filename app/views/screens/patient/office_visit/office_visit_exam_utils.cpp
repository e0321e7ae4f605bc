/*
 * Reads exams out of the loosely typed JSON of history entries. Lookups go through entryOf, which
 * answers a null Json for whatever it can't find, so nested lookups can be chained without checks.
 * The small converters turn such a null into nullopt, and examFromGraphItem uses them to fill the
 * fields that lie outside the attribute map.
 */
#include "views/screens/patient/office_visit/office_visit_exam_utils.h"

#include "data_layer/models/exam_imbalance_override.h"

namespace vx::views {

namespace {

// The result refers into `map` or to one shared null, so it must not outlive `map`. Looking up a
// key in that null gives the null again.
const Json& entryOf(const Json& map, const char* key) {
  static const Json none;
  if (!map.is_object()) return none;
  const auto found = map.find(key);
  return found == map.end() ? none : *found;
}

// A missing list becomes nullopt while an empty array becomes an empty list, so the two cases stay
// distinguishable.
std::optional<QList<SharedRecord<ExamImbalanceOverride>>> overridesOf(const Json& list) {
  if (!list.is_array()) return std::nullopt;
  QList<SharedRecord<ExamImbalanceOverride>> out;
  for (const Json& row : list) out.append(SharedRecord<ExamImbalanceOverride>::fromJson(row));
  return out;
}

std::optional<Timestamp> timeOf(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return Timestamp::parse(value.get<std::string>());
}

std::optional<QString> textOf(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return QString::fromStdString(value.get<std::string>());
}

}  // namespace

Exam OfficeVisitExamUtils::examFromGraphItem(const OfficeVisitItem& item, bool previousExam) {
  if (previousExam) {
    const Json& previous = entryOf(item.data, "previous_exam");
    const Json& attributes = entryOf(previous, "data");
    Exam exam = Exam::fromJson(attributes.is_object() ? attributes : Json::object());
    exam.id = textOf(entryOf(previous, "uuid"));
    exam.createdAt = timeOf(entryOf(previous, "created_at"));
    exam.updatedAt = timeOf(entryOf(previous, "updated_at"));
    exam.lastEditedBy = textOf(entryOf(previous, "last_edited_by"));
    // These overrides sit inside the attributes; those of the entry's own exam sit beside "exam"
    // in item.data.
    exam.imbalanceOverrides = overridesOf(entryOf(attributes, "imbalance_overrides"));
    return exam;
  }
  const Json& attributes = entryOf(item.data, "exam");
  Exam exam = Exam::fromJson(attributes.is_object() ? attributes : Json::object());
  exam.id = item.uuid;
  exam.createdAt = item.createdAt;
  exam.updatedAt = item.updatedAt;
  exam.lastEditedBy = item.updatedBy;
  exam.imbalanceOverrides = overridesOf(entryOf(item.data, "imbalance_overrides"));
  return exam;
}

bool OfficeVisitExamUtils::hasPreviousExam(const OfficeVisitItem& item) {
  return entryOf(item.data, "previous_exam").is_object();
}

std::vector<std::shared_ptr<const Exam>> OfficeVisitExamUtils::examsFromOfficeVisitItems(
    const QList<OfficeVisitItem>& items) {
  std::vector<std::shared_ptr<const Exam>> out;
  for (const OfficeVisitItem& item : items)
    if (item.type == QStringLiteral("graph") && entryOf(item.data, "exam").is_object())
      out.push_back(std::make_shared<const Exam>(examFromGraphItem(item)));
  return out;
}

}  // namespace vx::views
