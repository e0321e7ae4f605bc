#pragma once

#include <QColor>
#include <QMap>
#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace vx {
class Treatment;
}

namespace vx::graph {

// Which piece of the musculoskeletal graph a view draws: the spine picture beside the two columns
// (screen), or one piece alone (report pages).
enum class BackSpinalReportPart { full, spine, channels, muscles };

// "BackSpinalReportPart." and the member's name.
QString toString(BackSpinalReportPart part);
inline bool showsSpine(BackSpinalReportPart part) {
  return part == BackSpinalReportPart::full || part == BackSpinalReportPart::spine;
}

// One vertebra of the spine with the channels associated with it, in the order they are listed.
struct Vertebra {
  int index = 0;
  QString name;
  std::vector<QString> channels;
};
// The 25 vertebrae, C1 (index 0) to the coccyx (index 24).
const std::array<Vertebra, 25>& vertebraTable();

// The muscles associated with a channel, as shown.
struct ChannelMuscles {
  QString channel;
  QString muscles;
};
const std::array<ChannelMuscles, 12>& muscleTable();

// One label of the spine picture: where it sits (fraction of the picture's height from the top)
// and where its leader line starts (fraction of the picture's width from the left).
struct SpineDiagramLabel {
  QString text;
  double vertical = 0;
  double leaderStart = 0;
};
const std::array<SpineDiagramLabel, 16>& spineDiagramLabels();

// One vertebra with at least one imbalanced channel: each associated channel with its state, and
// how many of them are not "Normal".
struct _VertebraChannelRow {
  int index = 0;
  QString name;
  std::vector<std::pair<QString, QString>> channels;  // abbreviation, state
  int count = 0;

  // The row's label in the channels column: the name, "Sacrum" for the last vertebra.
  QString label() const;
  bool operator==(const _VertebraChannelRow&) const = default;
};

// One imbalanced channel with its muscles.
struct MuscleEntry {
  QString channel;
  QString state;
  QString muscles;
  bool operator==(const MuscleEntry&) const = default;
};

// What the musculoskeletal graph shows of an analysis: the affected vertebrae in index order, the
// imbalanced channels' muscles in table order, and the overlay pictures to ask for (vertebra
// index to its count of imbalanced channels). A channel without a record or a state counts as
// "Normal".
struct BackSpinalRows {
  std::vector<_VertebraChannelRow> rows;
  std::vector<MuscleEntry> muscles;
  QMap<int, int> overlayRequest;

  static BackSpinalRows of(const Treatment& analysis);
  bool operator==(const BackSpinalRows&) const = default;
  // The request as one text ("5:1,6:1"), the key under which the pictures are loaded again.
  QString overlayRequestKey() const;
};

// The colour of a channel state in the musculoskeletal graph: High red, Low blue, Split purple,
// anything else black at 87 %.
QColor _colorForState(const QString& state);

}  // namespace vx::graph
