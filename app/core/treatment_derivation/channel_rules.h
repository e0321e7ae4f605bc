#pragma once

#include <QString>
#include <array>
#include <vector>

#include "core/graph/channels.h"

// The channel-pair and three-channel group rules of the treatment options: one table each,
// compiled once (labels and channel lists made as texts on first use). The basic and advanced
// protocols and the expert option apply them each in their own way (their own reasons, marks and
// point fields); where the expert option's rules differ, it has its own entry here.
namespace vx::channel_rules {

// When channel `low` reads "Low" and channel `high` reads "High", the point `label` treats both.
struct PairRule {
  int low;
  int high;
  QString label;
};
using PairRules = std::vector<PairRule>;

// The three families of pair rules, each in the order its rules are tried. The ko family's
// three-channel rule (HT and PC low against a high KI) comes before these and is not among them.
const PairRules& sheng();
const PairRules& ko();
const PairRules& luo();
// The sheng family in the expert option's order: it tries TE/GB before SI/GB.
const PairRules& expertSheng();

// When the three channels all read "Low" or all read "High", one group point treats them.
struct GroupRule {
  std::array<int, 3> channels;
  QString label;
  QString reason;
  // The reason the expert option gives the same point.
  QString expertReason;
  // The point's channels: the abbreviations of `channels`, in that order.
  std::vector<QString> channelNames;
};

// The group rules in the order they are tried.
const std::vector<GroupRule>& groups();

}  // namespace vx::channel_rules
