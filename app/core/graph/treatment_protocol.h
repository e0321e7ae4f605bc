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
  std::vector<std::shared_ptr<Meridian>> meridians;
  // Points are shared by identity between candidate protocols and recommendations.
  std::vector<std::shared_ptr<const TreatmentPoint>> treatmentPoints;

  MeridiansAndTreatments() : MeridiansAndTreatments(newChannelRecords()) {}
  // A candidate over the given twelve records (channel order).
  explicit MeridiansAndTreatments(std::vector<std::shared_ptr<Meridian>> records) : meridians(std::move(records)) {}

  // Twelve new records in channel order, each named, everything else at its initial value. One
  // allocation holds all twelve; each handle keeps it alive.
  static std::vector<std::shared_ptr<Meridian>> newChannelRecords() {
    return namedRecords(std::make_shared<std::array<Meridian, kChannelCount>>(), 0);
  }

  // Handles to the twelve records of `block` from `first` on, each named for its channel; each
  // handle keeps the whole block alive.
  template <std::size_t N>
  static std::vector<std::shared_ptr<Meridian>> namedRecords(const std::shared_ptr<std::array<Meridian, N>>& block,
                                                             std::size_t first) {
    std::vector<std::shared_ptr<Meridian>> records;
    records.reserve(kChannelCount);
    for (int i = 0; i < kChannelCount; ++i) {
      Meridian& record = (*block)[first + i];
      record.name = channelOrder[i];
      records.emplace_back(block, &record);
    }
    return records;
  }
};

// One slot of the candidate list.
struct MeridiansAndTreatmentsWrapper {
  int priority = 0;
  MeridiansAndTreatments meridiansAndTreatments;
};

// The seven slots of the candidate list. An untouched list reads as seven empty slots, each with
// twelve new named records of its own; those are only made when something reads the list before
// the derivation has given every slot the analysis's records, which most analyses never do. That
// first read writes, so an underived analysis must not be read from two threads at once (like the
// analysis's stored mean).
class CandidateSlots {
public:
  static constexpr int kSlotCount = 7;
  using Slot = MeridiansAndTreatmentsWrapper;

  std::size_t size() const { return kSlotCount; }
  Slot& operator[](std::size_t i) { return materialised()[i]; }
  const Slot& operator[](std::size_t i) const { return materialised()[i]; }
  Slot& at(std::size_t i) { return materialised().at(i); }
  const Slot& at(std::size_t i) const { return materialised().at(i); }
  auto begin() { return materialised().begin(); }
  auto end() { return materialised().end(); }
  auto begin() const { return materialised().cbegin(); }
  auto end() const { return materialised().cend(); }

  // Every slot reads and marks these twelve records from now on (channel order).
  void shareRecords(const std::vector<std::shared_ptr<Meridian>>& records) {
    if (slots_.empty()) {
      slots_.reserve(kSlotCount);
      for (int slot = 0; slot < kSlotCount; ++slot) slots_.push_back({0, MeridiansAndTreatments(records)});
      return;
    }
    for (Slot& slot : slots_) slot.meridiansAndTreatments.meridians = records;
  }

private:
  std::vector<Slot>& materialised() const {
    if (slots_.empty()) slots_ = emptySlots();
    return slots_;
  }
  // Seven empty slots with twelve new named records each, all 84 in one allocation.
  static std::vector<Slot> emptySlots() {
    auto block = std::make_shared<std::array<Meridian, kSlotCount * kChannelCount>>();
    std::vector<Slot> result;
    result.reserve(kSlotCount);
    for (int slot = 0; slot < kSlotCount; ++slot)
      result.push_back({0, MeridiansAndTreatments(MeridiansAndTreatments::namedRecords(block, slot * kChannelCount))});
    return result;
  }

  // Empty until first read or until shareRecords.
  mutable std::vector<Slot> slots_;
};

// The candidate treatment protocols of an analysis: seven slots (slot 0 the basic protocol,
// slot 1 the advanced one once derived, slots 2 to 6 the other advanced candidates).
//
// Every rule reads the "untreated state" of a channel: empty once the channel has a point in the
// candidate being built (its `treated` mark), its state otherwise. All slots share the analysis's
// channel records, so the candidates are built strictly one after another, each clearing the
// marks first.
struct TreatmentProtocol {
  static constexpr int kSlotCount = CandidateSlots::kSlotCount;
  CandidateSlots candidates;

  using Candidate = MeridiansAndTreatments;
  using Slot = MeridiansAndTreatmentsWrapper;

  // Builds the six advanced candidates in slots 1 to 6 and ranks slots 1 to 4 so that slot 1
  // holds the advanced protocol. `measurementScale` picks the jing-well thresholds.
  void deriveAdvanced(double measurementScale);
  // Ranks slots 1 to 4 by an exchange sort: fewer points first, the higher priority first among
  // equal counts. Slots 5 and 6 never move.
  void rankAdvancedCandidates();
  // Builds the basic protocol in slot 0.
  void deriveBasic();
  // Whether slots 0 and 1 hold the same number of points and every point of slot 0 has a point of
  // the same label and reason in slot 1 (order ignored).
  bool isTreatmentEqual() const;

  // Clears the candidate and treats its split channels: each with its luo point, or all of them
  // together with SP 21 when there are four or more.
  static Candidate& commonTreatment(Candidate& candidate);
  // Split handling, the jing-well rule, the belt-block rule and the group rules of one advanced
  // candidate.
  static Slot& commonAdvancedTreatment(Slot& slot, double measurementScale);
  // "Low" when every untreated channel reads below the low threshold on both sides, "High" when
  // every channel is treated (all split) and none reads above the high threshold on both sides,
  // else empty. Thresholds 50/150 at scale 210, 25/75 at any other scale.
  static QString needJingWell(const Candidate& candidate, double measurementScale);

  // The three families of channel-pair rules (first channel "Low", second "High").
  static Slot& sheng(Slot& slot);
  static Slot& ko(Slot& slot);
  static Slot& luo(Slot& slot);
  static Slot& firstIsLowSecondIsHigh(const QString& first, const QString& second, Slot& slot,
                                      const QString& pointChannel, int pointNumber);

  static Candidate& addTreatmentPoint(const QString& label, const QString& reason, Candidate& candidate,
                                      std::vector<QString> channels, bool isGroupPoint);
  static Slot& addTonificationPoint(Slot& slot, int channelIndex);
  static Slot& addSedationPoint(Slot& slot, int channelIndex);

  static QString getUntreatedState(const QString& abbreviation, const Candidate& candidate);
  // The index of an abbreviation in the channel order, surrounding white space ignored. Any other
  // text is a programming error: it is logged critically with a crash report ("Error 1010") and
  // answers -1.
  static int getMeridianIndex(QStringView abbreviation);
  // getMeridianIndex for the derivation's own use: an unknown abbreviation stops the derivation
  // with a DerivationError instead of reading at -1.
  static int requireMeridianIndex(QStringView abbreviation);
  static int countSplits(const Candidate& candidate);
  static std::vector<QString> getSplitMeridians(const Candidate& candidate);
  static Candidate& clearTreated(Candidate& candidate);
};

}  // namespace vx
