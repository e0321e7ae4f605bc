#pragma once

#include <QString>

#include "core/graph/channels.h"

namespace vx {

// One channel of one analysis: its normalised readings and its state. (Not the cloud reference
// record that describes a channel's points.)
struct Meridian {
  // Scratch mark of the priority reordering of the treatment protocols.
  bool placed = false;
  // Readings after normalisation (as measured for a screening exam).
  int left = 0;
  int right = 0;
  // The state the readings alone give, before EAM forcing and overrides.
  QString measuredState;
  // The current state: measured, "Normal" under EAM forcing, or what an override sets.
  QString state;
  QString name;
  // Set by the protocol derivation once the channel has a point in the candidate being built.
  bool treated = false;
  // The EAM rule forced this channel to "Normal".
  bool eamForced = false;

  bool operator==(const Meridian&) const = default;

  Meridian clone() const { return *this; }

  // Whether the shown state differs from what was measured: for an EAM-forced channel, whether it
  // is no longer "Normal"; otherwise whether `state` differs from `measuredState` (exact match).
  bool imbalanceOverriden() const {
    if (eamForced) return state != state::Normal;
    return measuredState != state;
  }
};

}  // namespace vx
