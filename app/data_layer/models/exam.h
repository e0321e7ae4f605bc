#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "data_layer/models/exam_imbalance_override.h"
#include "data_layer/models/shared_record.h"
#include "utils/clock.h"

namespace vx {

// One measurement of a patient (resource "exams"): the 24 skin-resistance readings, the point
// set measured, the screening flag, the O.R.B. score and mean stored when it was saved, the probe
// that took it and its delivery to the patient.
struct Exam {
  std::optional<QString> id;
  std::optional<TimePoint> createdAt;
  std::optional<TimePoint> updatedAt;
  std::optional<TimePoint> deletedAt;
  std::optional<QString> lastEditedBy;

  std::optional<QString> method;  // "source" or "jing_well" (older records: "Source Points", ...)
  // Left readings, channel order LU, PC, HT, SI, TE, LI, SP, LR, KI, BL, GB, ST.
  std::optional<int> llu, lpc, lht, lsi, lte, lli, lsp, llr, lki, lbl, lgb, lst;
  // Right readings, same order.
  std::optional<int> rlu, rpc, rht, rsi, rte, rli, rsp, rlr, rki, rbl, rgb, rst;
  std::optional<int> orbScore;
  std::optional<int> mean;
  std::optional<bool> screeningMode = false;
  std::optional<QString> homecareInstructions;
  std::optional<TimePoint> deliveredAt;
  std::optional<QString> deliveredVia;  // "email", "pdf" or "print"
  std::optional<QString> probeSerialNumber;
  std::optional<QString> probeFirmwareVersion;

  // Relation "imbalance-overrides". The override records are shared by every copy of the exam,
  // so completing one in memory is seen by whoever holds the exam.
  std::optional<std::vector<SharedRecord<ExamImbalanceOverride>>> imbalanceOverrides;

  bool operator==(const Exam&) const = default;

  using Reading = std::optional<int> Exam::*;
  // The reading fields in channel order; index i is the channel at index i of the channel order.
  static const std::array<Reading, 12>& leftReadings();
  static const std::array<Reading, 12>& rightReadings();

  // The 24 readings keyed "llu", "rlu", "lpc", "rpc", ... "lst", "rst": channel by channel in
  // channel order, left before right. An absent reading stays absent.
  std::vector<std::pair<QString, std::optional<int>>> examReadings() const;

  // "Source", "Jing-Well", "Unknown" without a method, else the method itself.
  QString displayMethod() const;
};

}  // namespace vx
