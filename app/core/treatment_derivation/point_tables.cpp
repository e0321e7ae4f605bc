/*
 * Fills the constant point lookup arrays by turning plain text labels into QStrings when the
 * program initialises its globals. A label belongs to a channel by position alone, so reordering a
 * list silently assigns points to the wrong channels. Because the arrays are built at run time,
 * another global's initialiser in a different source file must not read them: it could find them
 * still empty.
 */
#include "core/treatment_derivation/point_tables.h"

namespace vx::point_tables {
namespace {

// A list with too many labels does not compile, but one that is too short does: its missing tail
// entries are null pointers, which become null strings.
ChannelTable table(const std::array<const char*, kChannelCount>& labels) {
  ChannelTable t;
  for (int i = 0; i < kChannelCount; ++i) t[i] = QString::fromLatin1(labels[i]);
  return t;
}

}  // namespace

//                                    LU       PC      HT      SI      TE       LI       SP      LR      KI      BL GB
//                                    ST
const ChannelTable tonification =
    table({"LU 9", "PC 9", "HT 9", "SI 3", "TE 3", "LI 11", "SP 2", "LR 8", "KI 7", "BL 67", "GB 43", "ST 41"});
const ChannelTable sedation =
    table({"LU 5", "PC 7", "HT 7", "SI 8", "TE 10", "LI 2", "SP 5", "LR 2", "KI 1", "BL 65", "GB 38", "ST 45"});
const ChannelTable luo =
    table({"LU 7", "PC 6", "HT 5", "SI 7", "TE 5", "LI 6", "SP 4", "LR 5", "KI 4", "BL 58", "GB 37", "ST 40"});
const ChannelTable jingWell =
    table({"LU 11", "PC 9", "HT 9", "SI 1", "TE 1", "LI 1", "SP 1", "LR 1", "KI", "BL 67", "GB 44", "ST 45"});

// Has SP 3, LR 3 and KI 3 where the basic table has SP 2, LR 8 and KI 7.
const ChannelTable expertTonification =
    table({"LU 9", "PC 9", "HT 9", "SI 3", "TE 3", "LI 11", "SP 3", "LR 3", "KI 3", "BL 67", "GB 43", "ST 41"});

// Equals the basic tonification table except for LU, which is LU 6 instead of LU 9.
const ChannelTable enhancedTonify =
    table({"LU 6", "PC 9", "HT 9", "SI 3", "TE 3", "LI 11", "SP 2", "LR 8", "KI 7", "BL 67", "GB 43", "ST 41"});
const ChannelTable enhancedTonifyHistorical =
    table({"LU 9", "PC 7", "HT 7", "SI 4", "TE 4", "LI 4", "SP 3", "LR 3", "KI 3", "BL 64", "GB 40", "ST 42"});
// Differs from the basic sedation table in SP 8 (not SP 5) and KI 5 (not KI 1).
const ChannelTable enhancedSedate =
    table({"LU 5", "PC 7", "HT 7", "SI 8", "TE 10", "LI 2", "SP 8", "LR 2", "KI 5", "BL 65", "GB 38", "ST 45"});
const ChannelTable enhancedSedateHistorical =
    table({"LU 6", "PC 4", "HT 6", "SI 6", "TE 7", "LI 7", "SP 3", "LR 6", "KI 3", "BL 63", "GB 36", "ST 34"});
const ChannelTable enhancedSplit =
    table({"LU 7", "PC 6", "HT 5", "SI 7", "TE 5", "LI 6", "SP 4", "LR 5", "KI 4", "BL 58", "GB 37", "ST 40"});
// Every label starts with BL, so the prefix does not tell the channel: index 0, LU, gives BL 13.
const ChannelTable enhancedSplitHistorical =
    table({"BL 13", "BL 14", "BL 15", "BL 27", "BL 22", "BL 25", "BL 20", "BL 18", "BL 23", "BL 28", "BL 19", "BL 21"});

const ChannelTable backShu =
    table({"BL 13", "BL 14", "BL 15", "BL 27", "BL 22", "BL 25", "BL 20", "BL 18", "BL 23", "BL 28", "BL 19", "BL 21"});

const ChannelTable extraordinaryVessel =
    table({"LU 7", "PC 6", "HT 5", "SI 3", "TE 5", "LI 5", "SP 4", "LR 4", "KI 6", "BL 62", "GB 41", "ST 40"});
const ChannelTable heSea =
    table({"LU 5", "PC 3", "HT 3", "SI 8", "TE 10", "LI 11", "SP 9", "LR 8", "KI 10", "BL 40", "GB 34", "ST 36"});
// Channels share labels in pairs, for example LU and LI both have ST 12, so a label cannot be
// mapped back to one channel.
const ChannelTable yinYangMaster =
    table({"ST 12", "GB 12", "BL 2", "BL 2", "GB 12", "ST 12", "ST 2", "GB 1", "BL 11", "BL 11", "GB 1", "ST 2"});

}  // namespace vx::point_tables
