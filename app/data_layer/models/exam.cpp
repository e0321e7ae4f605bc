/*
 * Saves an exam's changes, refiles it under another patient, reports deliveries, and lists its
 * readings for display or analysis. The saving methods work on the exam in memory, so it must stay
 * alive until their tasks finish; the delivery update instead works on a list of ids and leaves
 * this exam's fields alone. The reading tables and the channel names in examReadings share one
 * index.
 */
#include "data_layer/models/exam.h"

#include "data_layer/models/record_changes.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

Exam::Exam()
    : JsonApiRecord(
          QStringLiteral("exams"),
          {{QStringLiteral("patient"),
            data::Relation{
                QStringLiteral("patients"), data::RelationKind::belongsTo, QStringLiteral("patient_uuid"), {}}},
           {QStringLiteral("imbalance-overrides"), data::Relation{QStringLiteral("exam-imbalance-overrides"),
                                                                  data::RelationKind::hasMany,
                                                                  QStringLiteral("exam_uuid"),
                                                                  {}}}}) {}

QCoro::Task<Json> Exam::updateChangesRequest(Exam before) {
  // Both sides are serialised and compared, so `before` has to be a copy taken before the edits;
  // passing the edited exam itself would leave no difference to send.
  auto request = updateModel(data::changedAttributes(before.toJson(), toJson(), includableResources));
  co_return co_await request;
}

QCoro::Task<Json> Exam::moveToPatientRequest(QString patientId) {
  // Checked before the patient is replaced, so an exam without an id throws with its old patient
  // still in place.
  validateIdentifier(id);
  // Only the id: the relationship is all that is sent of it.
  patient = Patient::withIdOnly(std::move(patientId));
  auto request = update();
  co_return co_await request;
}

QCoro::Task<> Exam::updateDeliveryInfoRequest(QStringList examIds, QString deliveredVia) {
  if (examIds.isEmpty()) co_return;
  Json attributes = Json::object();
  attributes["exam_ids"] = json::from(examIds);
  attributes["delivered_via"] = json::from(deliveredVia);
  auto request = driverCreate(_resourceModel + QStringLiteral("/vx-actions/update-delivery-info"), attributes);
  co_await request;
}

// Entry i must stay the same channel as entry i of rightReadings and of the names in examReadings.
// All entries have one type, so a swap would still compile and put values under the wrong key.
const std::array<Exam::Reading, 12>& Exam::leftReadings() {
  static const std::array<Reading, 12> fields = {&Exam::llu, &Exam::lpc, &Exam::lht, &Exam::lsi,
                                                 &Exam::lte, &Exam::lli, &Exam::lsp, &Exam::llr,
                                                 &Exam::lki, &Exam::lbl, &Exam::lgb, &Exam::lst};
  return fields;
}

const std::array<Exam::Reading, 12>& Exam::rightReadings() {
  static const std::array<Reading, 12> fields = {&Exam::rlu, &Exam::rpc, &Exam::rht, &Exam::rsi,
                                                 &Exam::rte, &Exam::rli, &Exam::rsp, &Exam::rlr,
                                                 &Exam::rki, &Exam::rbl, &Exam::rgb, &Exam::rst};
  return fields;
}

std::vector<std::pair<QString, std::optional<int>>> Exam::examReadings() const {
  static const std::array<const char*, 12> channels = {"lu", "pc", "ht", "si", "te", "li",
                                                       "sp", "lr", "ki", "bl", "gb", "st"};
  std::vector<std::pair<QString, std::optional<int>>> readings;
  readings.reserve(24);
  for (std::size_t i = 0; i < channels.size(); ++i) {
    // For i = 1 this adds "lpc" and the next line "rpc", at positions 2 and 3; channel i always
    // lands at 2i and 2i + 1.
    readings.emplace_back(QLatin1Char('l') + QLatin1String(channels[i]), this->*leftReadings()[i]);
    readings.emplace_back(QLatin1Char('r') + QLatin1String(channels[i]), this->*rightReadings()[i]);
  }
  return readings;
}

// The match is exact and case-sensitive, so an older value such as "Source Points" is returned
// unchanged.
QString Exam::displayMethod() const {
  if (!method) return QStringLiteral("Unknown");
  if (*method == u"source") return QStringLiteral("Source");
  if (*method == u"jing_well") return QStringLiteral("Jing-Well");
  return *method;
}

}  // namespace vx
