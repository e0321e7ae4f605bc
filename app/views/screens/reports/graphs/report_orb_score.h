#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/graph/get_orb_graph_data.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "painting/graph/graph_types.h"
#include "print/print_node.h"
#include "views/screens/reports/graphs/report_graph_pictures.h"

namespace vx::views::reports {

// The clearest-imbalance sentences: a headline and, for one to three channels, a detail.
struct OrbScoreClearestCopy {
  QString headline;
  std::optional<QString> detail;
  bool operator==(const OrbScoreClearestCopy&) const = default;
};

// The computed sentences of the O.R.B. block and the care plan summary page.
struct OrbScoreReportCopy {
  // For a count of imbalanced channels: none for 0, "with a few areas needing support." (1 to 3),
  // "with several imbalanced meridians." (4 to 6), "with multiple areas needing support." (7+).
  static QString imbalancePhrase(int count);
  // ", " + the phrase, or "." for no imbalanced channel.
  static QString scoreMeansTrailing(int count);
  static OrbScoreClearestCopy clearestImbalances(const std::vector<QString>& names);
  static QString _joinChannelNames(const std::vector<QString>& names);
  // "VERY GOOD" gives "Very Good".
  static QString _titleCaseOrbName(const QString& rating);
};

// The O.R.B. score block: the O.R.B. graph in a card headed by a navy bar, with the card that
// explains the score (summary, simple, expert) or the key findings (bell).
struct ReportOrbScore {
  static constexpr double graphHeight = 306;  // 4.25 in
  static constexpr double stackedHeight = 442;  // 1.75 in + 316
  static double heightFor(bool stacked) { return stacked ? stackedHeight : graphHeight; }

  // The key of the summary column when none is given: "orb_graph_" + the exam id in the summary
  // mode, "orb_graph_bell_" + the exam id in the bell mode, so one report holding both keeps
  // each picture's key its own.
  static QString defaultColumnKey(graph::OrbGraphMode mode, const Exam& exam);

  static pdf::NodePtr build(const Patient& patient, graph::OrbGraphMode mode, const Exam& exam,
                            const GetOrbGraphData& orb, bool meaningCard, std::optional<QString> captureKey,
                            const ReportPictures& pictures);
};

}  // namespace vx::views::reports
