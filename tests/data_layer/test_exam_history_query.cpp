// The expert option's history queries through the exam record against the stand-in.

#include "data_layer/exceptions/custom_exception.h"
#include "providers/exam_history/json_api_exam_history_query.h"
#include "standin_fixture.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;

namespace {

class ExamHistoryQueryTest : public StandinTest {
protected:
  // Keeps the captured requests whose path is exactly that of the exam list, so that other traffic
  // of the fixture doesn't disturb the counts.
  std::vector<standin::CapturedRequest> examRequests() const {
    std::vector<standin::CapturedRequest> out;
    for (const auto& r : standin->requests())
      if (r.path == "/api/v1/exams") out.push_back(r);
    return out;
  }
  // Has microseconds on purpose: the filters below must cut .123456 down to .123.
  const TimePoint created = Timestamp::parse(std::string_view("2023-11-14T22:13:20.123456Z")).toUtc();
};

// One record on a page that reports a total of 3, so that a total taken from the number of records
// received would be noticed.
const char* kOnePage = R"({"data":[{"type":"exams","id":"e-1","attributes":{
  "method":"source","llu":100,"rlu":90,"screening_mode":false,"created_at":"2023-11-10T08:00:00.000000Z"}}],
  "meta":{"page":{"currentPage":1,"from":1,"lastPage":3,"perPage":1,"to":1,"total":3}}})";

}  // namespace

TEST_F(ExamHistoryQueryTest, EarlierExamQuerySendsTheFiltersSortAndPageInOrder) {
  standin->scriptFaults("GET", "/api/v1/exams", {standin::FaultStep::reply(200, kOnePage, "application/vnd.api+json")});
  JsonApiExamHistoryQuery query;
  const ExamPage page = run(query.fetchMany(ExamListQuery::earlierExam(QString("p-1"), created)));

  ASSERT_EQ(page.resources.size(), 1u);
  EXPECT_EQ(page.resources[0]->id, QString("e-1"));
  EXPECT_EQ(page.resources[0]->llu, 100);
  EXPECT_EQ(page.totalResources, 3);

  const auto sent = examRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("filter[patient_uuid]"), "p-1");
  // The filter writes a space where ISO 8601 has a T, keeps three decimals and ends in Z. The
  // "lt," prefix leaves out the exam created at that very moment.
  EXPECT_EQ(sent[0].param("filter[created_at]"), "lt,2023-11-14 22:13:20.123Z");
  EXPECT_EQ(sent[0].param("filter[screening_mode]"), "false");
  // Newest first with a page size of 1 makes the single result the closest exam before the given
  // time.
  EXPECT_EQ(sent[0].param("sort"), "-created_at");
  EXPECT_EQ(sent[0].param("page[number]"), "1");
  EXPECT_EQ(sent[0].param("page[size]"), "1");
  // param() looks a filter up by name and says nothing about order, so the order is read from
  // positions in the request target.
  const std::string& target = sent[0].target;
  EXPECT_LT(target.find("filter[patient_uuid]"), target.find("filter[created_at]"));
  EXPECT_LT(target.find("filter[created_at]"), target.find("filter[screening_mode]"));
}

TEST_F(ExamHistoryQueryTest, SixtyDayWindowAndFailures) {
  JsonApiExamHistoryQuery query;
  const ExamPage empty = run(query.fetchMany(ExamListQuery::lastSixtyDays(QString("p-1"), created)));
  EXPECT_TRUE(empty.resources.empty());  // the stand-in holds no exams
  const auto sent = examRequests();
  ASSERT_EQ(sent.size(), 1u);
  // Both ends of the window are sent, separated by a comma. Sixty days back from 14 November is 14
  // days to 31 October, 31 more to 30 September and 15 more to 15 September, at the same time of
  // day.
  EXPECT_EQ(sent[0].param("filter[created_at]"), "2023-09-15 22:13:20.123Z,2023-11-14 22:13:20.123Z");
  EXPECT_EQ(sent[0].param("page[size]"), "10");

  // Scripted after the count above, which expects a single request so far.
  standin->scriptFaults("GET", "/api/v1/exams", {standin::FaultStep::reply(500, R"({"message":"Server Error"})")});
  EXPECT_THROW(run(query.fetchMany(ExamListQuery::earlierExam(QString("p-1"), created))),
               data::InternalServerException);
}
