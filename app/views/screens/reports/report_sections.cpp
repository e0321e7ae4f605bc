/*
 * Splits visit records into exams and other items, sorts both by time, and files each item under
 * the exam it belongs to. Exams are chosen by local calendar day first and by moment in time
 * second, so the day helper and the time comparison together decide every grouping. The sorted
 * exam list is a precondition of the exam search, and a bucket list parallel to it gathers the
 * items until the sections are built. The sections can then be read one by one or merged into a
 * single one.
 */
#include "views/screens/reports/report_sections.h"

#include <algorithm>

namespace vx::views::reports {

namespace {

bool isExam(const OfficeVisitItem& item) {
  if (item.type != u"graph") return false;
  const auto found = item.data.is_object() ? item.data.find("exam") : item.data.end();
  // Data that is not an object, or whose "exam" is missing or not an object, makes the graph no
  // exam.
  return item.data.is_object() && found != item.data.end() && found->is_object();
}

}  // namespace

bool _byTime(const OfficeVisitItem& a, const OfficeVisitItem& b) {
  const auto ta = a.createdAt.toUtc(), tb = b.createdAt.toUtc();
  if (ta != tb) return ta < tb;
  // The uuid settles equal times, because std::sort does not keep the input order of equal
  // elements.
  return a.uuid < b.uuid;
}

date::local_days _localDay(const OfficeVisitItem& item) { return date::floor<date::days>(item.createdAt.toLocal()); }

std::vector<OfficeVisitItem> ReportSection::treatmentPlans() const {
  std::vector<OfficeVisitItem> out;
  for (const auto& item : items)
    if (item.type == u"treatment plan") out.push_back(item);
  return out;
}

std::vector<date::local_days> ReportSection::_days() const {
  std::vector<date::local_days> days;
  if (exam) days.push_back(_localDay(*exam));
  for (const auto& item : items) days.push_back(_localDay(item));
  return days;
}

date::local_days ReportSection::firstDay() const {
  const auto days = _days();
  return *std::min_element(days.begin(), days.end());
}

date::local_days ReportSection::lastDay() const {
  const auto days = _days();
  return *std::max_element(days.begin(), days.end());
}

std::optional<OfficeVisitItem> _examFor(const OfficeVisitItem& item, const std::vector<OfficeVisitItem>& sortedExams) {
  const auto day = _localDay(item);
  std::vector<const OfficeVisitItem*> sameDay;
  for (const auto& exam : sortedExams)
    if (_localDay(exam) == day) sameDay.push_back(&exam);
  if (!sameDay.empty()) {
    const OfficeVisitItem* found = nullptr;
    for (const auto* exam : sameDay)
      if (exam->createdAt.toUtc() <= item.createdAt.toUtc()) found = exam;
    // With exams at 9:00 and 14:00, an item of 11:00 gets the first, 15:00 the second, and 8:00
    // falls back to the first.
    return found ? *found : *sameDay.front();
  }
  std::optional<OfficeVisitItem> earlier;
  for (const auto& exam : sortedExams)
    if (_localDay(exam) < day) earlier = exam;
  return earlier;
}

std::vector<ReportSection> buildReportSections(const std::vector<OfficeVisitItem>& records,
                                               const std::function<void(const OfficeVisitItem&)>& onSkippedGraph) {
  std::vector<OfficeVisitItem> exams, items;
  for (const auto& record : records) {
    if (isExam(record)) {
      exams.push_back(record);
    } else if (record.type == u"graph") {
      if (onSkippedGraph) onSkippedGraph(record);
    } else {
      items.push_back(record);
    }
  }
  std::sort(exams.begin(), exams.end(), _byTime);
  std::sort(items.begin(), items.end(), _byTime);
  // Bucket i belongs to exams[i], so exams must not be reordered from here on.
  std::vector<std::vector<OfficeVisitItem>> buckets(exams.size());
  std::vector<OfficeVisitItem> unassigned;
  for (const auto& item : items) {
    const auto exam = _examFor(item, exams);
    if (!exam) {
      unassigned.push_back(item);
      continue;
    }
    for (std::size_t i = 0; i < exams.size(); ++i)
      if (exams[i].uuid == exam->uuid) {
        buckets[i].push_back(item);
        break;
      }
  }
  std::vector<ReportSection> sections;
  if (!unassigned.empty()) sections.push_back({std::nullopt, std::move(unassigned)});
  // An exam without items still gets its section.
  for (std::size_t i = 0; i < exams.size(); ++i) sections.push_back({exams[i], std::move(buckets[i])});
  return sections;
}

ReportSection _wholeReport(const std::vector<ReportSection>& sections) {
  ReportSection whole;
  for (const auto& section : sections) {
    // The first exam met wins, which is the earliest as long as the sections come in time order.
    if (!whole.exam && section.exam) whole.exam = section.exam;
    whole.items.insert(whole.items.end(), section.items.begin(), section.items.end());
  }
  std::sort(whole.items.begin(), whole.items.end(), _byTime);
  return whole;
}

}  // namespace vx::views::reports
