#pragma once

#include <QString>
#include <array>

#include "core/graph/channels.h"

// The point labels of the treatment options, one entry per channel in channel order
// (LU, PC, HT, SI, TE, LI, SP, LR, KI, BL, GB, ST).
namespace vx::point_tables {

using ChannelTable = std::array<QString, kChannelCount>;

// Basic and advanced protocols.
extern const ChannelTable tonification;  // channel "Low"
extern const ChannelTable sedation;  // channel "High"
extern const ChannelTable luo;  // channel "Split"
extern const ChannelTable jingWell;  // "Qi Level"; KI's entry is the bare "KI"

// Expert option: its tonification points differ from the basic table for SP, LR and KI; its
// luo, sedation and jing-well points are the basic ones.
extern const ChannelTable expertTonification;

// Expert option, enhanced protocols of channels whose imbalance persists: the current point
// (priority 3) and the historical point (priority 1) of each.
extern const ChannelTable enhancedTonify;
extern const ChannelTable enhancedTonifyHistorical;
extern const ChannelTable enhancedSedate;
extern const ChannelTable enhancedSedateHistorical;
extern const ChannelTable enhancedSplit;
extern const ChannelTable enhancedSplitHistorical;

// Back-shu (associated) points; also the left/right divergence points.
extern const ChannelTable backShu;

// Divergent channels.
extern const ChannelTable extraordinaryVessel;
extern const ChannelTable heSea;
extern const ChannelTable yinYangMaster;

}  // namespace vx::point_tables
