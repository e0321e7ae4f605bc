#pragma once

// What the suggested-points bar shows and sends, without widgets: the channel columns of a bar
// graph, the points in their slots, the point preview's query, the info text and the texts of
// the add-all request.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/treatment_derivation/treatment_point.h"
#include "providers/ui_ports.h"

namespace vx::views::graphing {

inline constexpr int slotCount = 12;
using ChannelSlots = std::array<TreatmentPointPtr, slotCount>;

// The twelve channels of a bar graph's columns, left to right ("Baseline", "Yin/Yang",
// "Energy Cycle", "By Element"); empty for any other name.
QStringList columnOrder(const QString& graphName);

// One row of slots: the slot of a channel holds the first point of `points` that serves it
// (null entries are skipped), so a point of two channels shows under both.
ChannelSlots channelSlots(const TreatmentPointList& points, const QStringList& order);

// The query of the point preview pop-over for a point of the option `option`.
providers::RouteQuery pointPreviewQuery(const TreatmentPoint& point, const QString& option);

// The Markdown of the bar's info button: empty without a recommendation, the no-points sentence
// when it is empty, else the introduction and one line per distinct reason (group points first,
// then primary, then secondary), with a group break before the first of a run of "Y/Y" or "L/R"
// reasons.
QString suggestedPointsInfo(const std::optional<TreatmentRecommendation>& recommendation);

// "label|location|modality|reason|left|right" of each point, skipping empty slots.
QStringList packedPoints(const TreatmentPointList& points);

// A slot's width in a window of that width (46 when wider than 1000, else 38).
int slotWidth(int windowWidth);

}  // namespace vx::views::graphing
