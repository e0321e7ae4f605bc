/*
 * Holds the pair and group rules as constant tables and turns each into a list with QString labels
 * on first use. The tables name channels by index, and compile() or the lambda in groups() copies
 * them row by row, so table order is the order callers see. Every accessor returns a reference to
 * one static list, shared by all callers for the life of the program.
 */
#include "core/treatment_derivation/channel_rules.h"

#include <utility>

namespace vx::channel_rules {
namespace {

// Mirrors PairRule with a plain character label, which lets the tables be constexpr and be checked
// at compile time.
struct PairRow {
  int low;
  int high;
  const char* label;
};

// A channel may stand in several rows: SP low is paired with PC high and with HT high, both giving
// "SP 2". Moving a row changes the order in which rules are tried.
constexpr std::array<PairRow, 14> kSheng = {{{KI, LU, "KI 7"},
                                             {SP, PC, "SP 2"},
                                             {SP, HT, "SP 2"},
                                             {ST, SI, "ST 41"},
                                             {ST, TE, "ST 41"},
                                             {BL, LI, "BL 67"},
                                             {LU, SP, "LU 9"},
                                             {HT, LR, "HT 9"},
                                             {PC, LR, "PC 9"},
                                             {LR, KI, "LR 8"},
                                             {GB, BL, "GB 43"},
                                             {SI, GB, "SI 3"},
                                             {TE, GB, "TE 3"},
                                             {LI, ST, "LI 11"}}};
// The expert option tries these two sheng rows the other way round (TE/GB first), on purpose.
constexpr std::size_t kExpertShengSwapped = 11;
// Ties the index to its two rows: adding or removing a row above them stops the build here, before
// expertSheng() could swap the wrong pair.
static_assert(kSheng[kExpertShengSwapped].low == SI && kSheng[kExpertShengSwapped].high == GB &&
              kSheng[kExpertShengSwapped + 1].low == TE && kSheng[kExpertShengSwapped + 1].high == GB);

constexpr std::array<PairRow, 6> kKo = {
    {{LR, LU, "LR 4"}, {LU, PC, "LU 10"}, {LU, HT, "LU 10"}, {SP, LR, "SP 1"}, {HT, KI, "HT 3"}, {PC, KI, "PC 3"}}};

// Six channel pairs, each listed in both directions with its own point. In each row the point lies
// on the low channel: LU low with LI high gives "LU 7", the reverse gives "LI 6".
constexpr std::array<PairRow, 12> kLuo = {{{LU, LI, "LU 7"},
                                           {PC, TE, "PC 6"},
                                           {HT, SI, "HT 5"},
                                           {SI, HT, "SI 7"},
                                           {TE, PC, "TE 5"},
                                           {LI, LU, "LI 6"},
                                           {SP, ST, "SP 4"},
                                           {LR, GB, "LR 5"},
                                           {KI, BL, "KI 4"},
                                           {BL, KI, "BL 58"},
                                           {GB, LR, "GB 37"},
                                           {ST, SP, "ST 40"}}};

// The reason is a text of its own and is not built from the channel indices, so a change to
// `channels` needs a matching change to the texts.
struct GroupRow {
  std::array<int, 3> channels;
  const char* label;
  const char* reason;
  const char* expertReason;  // none: the same reason
};
constexpr std::array<GroupRow, 4> kGroups = {{
    {{LU, PC, HT}, "GB 22", "LU, PC, HT Group", nullptr},
    // The expert option names this group with TH for TE, on purpose.
    {{LI, TE, SI}, "GB 13", "LI, TE, SI Group", "LI, TH, SI Group"},
    {{ST, GB, BL}, "ST 3", "ST, GB, BL Group", nullptr},
    {{KI, SP, LR}, "CV 3", "KI, SP, LV Group", nullptr},
}};

// N is taken from the table, so a table can grow without a change here.
template <std::size_t N>
PairRules compile(const std::array<PairRow, N>& rows) {
  PairRules out;
  out.reserve(N);
  for (const PairRow& r : rows) out.push_back({r.low, r.high, QString::fromLatin1(r.label)});
  return out;
}

}  // namespace

const PairRules& sheng() {
  static const PairRules rules = compile(kSheng);
  return rules;
}

const PairRules& expertSheng() {
  static const PairRules rules = [] {
    // Works on a copy, so the order returned by sheng() stays untouched. Rows 11 and 12 change
    // places and all others keep theirs.
    PairRules out = sheng();
    std::swap(out[kExpertShengSwapped], out[kExpertShengSwapped + 1]);
    return out;
  }();
  return rules;
}

const PairRules& ko() {
  static const PairRules rules = compile(kKo);
  return rules;
}

const PairRules& luo() {
  static const PairRules rules = compile(kLuo);
  return rules;
}

const std::vector<GroupRule>& groups() {
  static const std::vector<GroupRule> rules = [] {
    std::vector<GroupRule> out;
    out.reserve(kGroups.size());
    for (const GroupRow& row : kGroups) {
      std::vector<QString> names;
      for (int ch : row.channels) names.push_back(channelOrder[ch]);
      const QString reason = QString::fromLatin1(row.reason);
      // A null expert reason falls back to the ordinary one, so `expertReason` is filled in every
      // rule. Only the "GB 13" row has a different text.
      out.push_back({row.channels, QString::fromLatin1(row.label), reason,
                     row.expertReason ? QString::fromLatin1(row.expertReason) : reason, std::move(names)});
    }
    return out;
  }();
  return rules;
}

}  // namespace vx::channel_rules
