/*
 * Drives the override action through the fixture and then reads the standin's store directly, each
 * step building on the records left by the steps before it, so the order of the table matters.
 */
#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/models/exam_imbalance_override.h"
#include "standin_fixture.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

class StandinRecordActions : public StandinTest {};

// An exam's override is kept as the exam's override record of that channel: made the first time,
// changed after that, one per channel.
TEST_F(StandinRecordActions, AnOverrideIsKeptOncePerChannelOfTheExam) {
  const std::string exam = standin->put("api/v1", "exams", Json{{"method", "source"}});
  struct Step {
    const char* meridian;
    std::optional<QString> state;
    std::size_t records;
    const char* luState;  // the LU record's state afterwards
  };
  // The second LU step must change normal to high while the count stays 1. The KI step then adds a
  // second record without a state and must leave LU at high.
  for (const Step& s : {Step{"LU", QString("normal"), 1, "normal"}, Step{"LU", QString("high"), 1, "high"},
                        Step{"KI", std::nullopt, 2, "high"}}) {
    SCOPED_TRACE(s.meridian);
    run(ExamImbalanceOverride().overrideImbalance(std::nullopt, QString::fromStdString(exam), s.meridian,
                                                  QStringLiteral("Low"), s.state));
    std::size_t records = 0;
    for (const auto& r : standin->store().all("api/v1", "exam-imbalance-overrides")) {
      // The empty default lets a record that has no exam_uuid be passed over like one of another
      // exam.
      if (r.attributes.value("exam_uuid", std::string()) != exam) continue;
      ++records;
      if (r.attributes["meridian"] == "LU") {
        EXPECT_EQ(r.attributes["state"], s.luState);
      }
      EXPECT_EQ(r.attributes["original_state"], "Low");
    }
    EXPECT_EQ(records, s.records);
  }
  EXPECT_NE(as<data::ServerLayerError>(failure(ExamImbalanceOverride().overrideImbalance(
                std::nullopt, QStringLiteral("no-such-exam"), QStringLiteral("LU"), std::nullopt))),
            nullptr);
}

}  // namespace
}  // namespace vx::test
