#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/shared_record.h"
#include "utils/timestamp.h"

namespace vx {

class ExamImbalanceOverride;

// One measurement of a patient (resource "exams"): the 24 skin-resistance readings, the point
// set measured, the screening flag, the O.R.B. score and mean stored when it was saved, the probe
// that took it and its delivery to the patient.
class Exam : public data::JsonApiRecord<Exam> {
public:
  Exam();

  std::optional<QString> method;  // "source" or "jing_well" (older records: "Source Points", ...)
  // Left readings, channel order LU, PC, HT, SI, TE, LI, SP, LR, KI, BL, GB, ST.
  std::optional<int> llu, lpc, lht, lsi, lte, lli, lsp, llr, lki, lbl, lgb, lst;
  // Right readings, same order.
  std::optional<int> rlu, rpc, rht, rsi, rte, rli, rsp, rlr, rki, rbl, rgb, rst;
  std::optional<int> orbScore;
  std::optional<int> mean;
  std::optional<bool> screeningMode = false;
  std::optional<QString> homecareInstructions;
  std::optional<Timestamp> deliveredAt;
  std::optional<QString> deliveredVia;  // "email", "pdf" or "print"
  std::optional<QString> probeSerialNumber;
  std::optional<QString> probeFirmwareVersion;

  // Relation "patient": sent as the relationship to the patient's id; nothing else of it is sent.
  std::optional<Patient> patient;
  // Relation "imbalance-overrides". The override records are shared by every copy of the exam,
  // so completing one in memory is seen by whoever holds the exam.
  std::optional<QList<SharedRecord<ExamImbalanceOverride>>> imbalanceOverrides;

  static auto fields() {
    using data::field;
    return std::tuple_cat(
        data::baseFields<Exam>(), std::make_tuple(field<Exam>("method", &Exam::method)),
        std::make_tuple(field<Exam>("llu", &Exam::llu), field<Exam>("lpc", &Exam::lpc), field<Exam>("lht", &Exam::lht),
                        field<Exam>("lsi", &Exam::lsi), field<Exam>("lte", &Exam::lte), field<Exam>("lli", &Exam::lli),
                        field<Exam>("lsp", &Exam::lsp), field<Exam>("llr", &Exam::llr), field<Exam>("lki", &Exam::lki),
                        field<Exam>("lbl", &Exam::lbl), field<Exam>("lgb", &Exam::lgb), field<Exam>("lst", &Exam::lst)),
        std::make_tuple(field<Exam>("rlu", &Exam::rlu), field<Exam>("rpc", &Exam::rpc), field<Exam>("rht", &Exam::rht),
                        field<Exam>("rsi", &Exam::rsi), field<Exam>("rte", &Exam::rte), field<Exam>("rli", &Exam::rli),
                        field<Exam>("rsp", &Exam::rsp), field<Exam>("rlr", &Exam::rlr), field<Exam>("rki", &Exam::rki),
                        field<Exam>("rbl", &Exam::rbl), field<Exam>("rgb", &Exam::rgb), field<Exam>("rst", &Exam::rst)),
        std::make_tuple(
            field<Exam>("orb_score", &Exam::orbScore), field<Exam>("mean", &Exam::mean),
            field<Exam>("screening_mode", &Exam::screeningMode),
            field<Exam>("homecare_instructions", &Exam::homecareInstructions),
            field<Exam>("delivered_at", &Exam::deliveredAt), field<Exam>("delivered_via", &Exam::deliveredVia),
            field<Exam>("probe_serial_number", &Exam::probeSerialNumber),
            field<Exam>("probe_firmware_version", &Exam::probeFirmwareVersion), field<Exam>("patient", &Exam::patient),
            field<Exam>("imbalance-overrides", &Exam::imbalanceOverrides)));
  }

  bool operator==(const Exam&) const = default;

  // PATCH of only the attributes that differ from `before`.
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> updateChanges(Exam before) {
    data::requireCloudAccess<Access>();
    return updateChangesRequest(std::move(before));
  }

  // Files the exam under another patient: its patient becomes a record holding only that id and
  // the exam is updated. ModelIdentifierException without an exam id (nothing is sent).
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> moveToPatient(QString patientId) {
    data::requireCloudAccess<Access>();
    return moveToPatientRequest(std::move(patientId));
  }

  // Marks the exams as delivered ("email", "pdf" or "print"); the server sets "delivered_at" and
  // "delivered_via". An empty list sends nothing.
  template <class Access = data::CloudAccess>
  QCoro::Task<> updateDeliveryInfo(QStringList examIds, QString deliveredVia) {
    data::requireCloudAccess<Access>();
    return updateDeliveryInfoRequest(std::move(examIds), std::move(deliveredVia));
  }

  using Reading = std::optional<int> Exam::*;
  // The reading fields in channel order; index i is the channel at index i of the channel order.
  static const std::array<Reading, 12>& leftReadings();
  static const std::array<Reading, 12>& rightReadings();

  // The 24 readings keyed "llu", "rlu", "lpc", "rpc", ... "lst", "rst": channel by channel in
  // channel order, left before right. An absent reading stays absent.
  std::vector<std::pair<QString, std::optional<int>>> examReadings() const;

  // "Source", "Jing-Well", "Unknown" without a method, else the method itself.
  QString displayMethod() const;

private:
  QCoro::Task<Json> updateChangesRequest(Exam before);
  QCoro::Task<Json> moveToPatientRequest(QString patientId);
  QCoro::Task<> updateDeliveryInfoRequest(QStringList examIds, QString deliveredVia);
};

}  // namespace vx

#include "data_layer/models/exam_imbalance_override.h"
