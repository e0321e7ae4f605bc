#pragma once

// The cards of the meridian function page: one per imbalanced channel, headed by the channel and
// its state, followed by the clinic's text for that channel and imbalance, each paragraph a block
// of its own; a card starts on a new page when less than 40 % of its height is left.

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/graph/meridian.h"
#include "data_layer/models/meridian_information.h"
#include "print/print_node.h"
#include "views/screens/patient/graph/views/info_graph_findings.h"

namespace vx::views::reports {

struct ReportMeridianStatusVisual {
  QColor color;
  QString icon;
  bool operator==(const ReportMeridianStatusVisual&) const = default;
};

// "high" red with the up arrow, "low" blue with the down arrow, "split" purple with the split
// icon, anything else green with the target (compared in lower case).
ReportMeridianStatusVisual reportMeridianStatusVisual(const QString& state);

// The rich text cut into one document per paragraph (cached per text, 500 texts at most): an
// absent or blank text gives none; a text that cannot be read as a delta gives one block of the
// text itself.
QStringList sliceQuillDeltaIntoBlocks(const std::optional<QString>& description);
QStringList _sliceQuillDeltaIntoBlocks(const QString& description);
// How many texts the slicing cache holds.
std::size_t _quillBlocksCacheSize();

// One card: a 45 circle in the status colour with its white icon, "LU (High)", then the blocks.
struct ReportMeridianCard {
  static pdf::NodePtr build(const QString& abbreviation, const QString& state, const std::optional<QString>& text);
};

// A card behind a page break asking for 40 % of the card's height, measured when the card is laid
// out at the page's content width (`width`).
struct ReportMeridianCardFlow {
  static constexpr double unmeasuredFreeSpace = 72;  // 0.4 x 180
  static pdf::NodePtr build(const QString& abbreviation, const QString& state, const std::optional<QString>& text,
                            double width);
};

// The cards of the channels that have a matching information entry, 10 apart; one line when there
// is none.
struct ReportInfoGraph {
  static pdf::NodePtr build(const graphs::OrderedMap<Meridian>& meridians,
                            const graphs::OrderedMap<reference::MeridianInformation>& meridianInformations,
                            const graphs::OrderedMap<QString>& deltas, double width);
};

}  // namespace vx::views::reports
