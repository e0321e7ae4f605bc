#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/graph/meridian.h"

namespace vx {

// A suggested point of a treatment option; defined with the point derivations.
struct TreatmentPoint;

// The channels and points of one candidate protocol. The channel records start as twelve new
// named records; the protocol derivation replaces them by the analysis's own records, so marks
// set through one slot are seen through all of them.
struct MeridiansAndTreatments {
  std::vector<QString> meridianNames;
  std::vector<std::shared_ptr<Meridian>> meridians;
  // Points are shared by identity between candidate protocols and recommendations.
  std::vector<std::shared_ptr<const TreatmentPoint>> treatmentPoints;

  MeridiansAndTreatments()
      : meridianNames(channelOrder.begin(), channelOrder.end()), meridians(newChannelRecords()) {}

  // Twelve new records in channel order, each named, everything else at its initial value. One
  // allocation holds all twelve; each handle keeps it alive.
  static std::vector<std::shared_ptr<Meridian>> newChannelRecords() {
    auto block = std::make_shared<std::array<Meridian, kChannelCount>>();
    std::vector<std::shared_ptr<Meridian>> records;
    records.reserve(kChannelCount);
    for (int i = 0; i < kChannelCount; ++i) {
      (*block)[i].name = channelOrder[i];
      records.emplace_back(block, &(*block)[i]);
    }
    return records;
  }
};

// One slot of the candidate list.
struct MeridiansAndTreatmentsWrapper {
  int priority = 0;
  MeridiansAndTreatments meridiansAndTreatments;
};

// The candidate treatment protocols of an analysis: seven slots (slot 0 the basic protocol,
// slot 1 the advanced one once derived).
struct TreatmentProtocol {
  static constexpr int kSlotCount = 7;
  std::vector<MeridiansAndTreatmentsWrapper> candidates = std::vector<MeridiansAndTreatmentsWrapper>(kSlotCount);
};

}  // namespace vx
