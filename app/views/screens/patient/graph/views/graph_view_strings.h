/*
 * Holds, as constants shared program-wide through inline variables, the accessible names that the
 * graph views hand to their base class and the route of the channel information page.
 */
#pragma once

#include <QString>

#include "providers/route_names.h"

// The texts the graph views show, as the system words them.
namespace vx::views::graphs::text {

// A reference bound to the route table's own string, so the path is defined once and a change
// there reaches the graph views too.
inline const QString& channelInfoRoute = routes::channelInfo;

// Accessible names of the views.
inline const QString baselineName = QStringLiteral("Baseline graph");
inline const QString yinYangName = QStringLiteral("Yin/Yang graph");
inline const QString energyCycleName = QStringLiteral("Energy Cycle graph");
inline const QString byElementName = QStringLiteral("By Element graph");
inline const QString horaryName = QStringLiteral("Horary graph");
inline const QString fiveElementName = QStringLiteral("Five Elements graph");
inline const QString orbName = QStringLiteral("O.R.B. graph");
inline const QString ratiosName = QStringLiteral("Ratios graph");
inline const QString musculoskeletalName = QStringLiteral("Musculoskeletal graph");
inline const QString infoName = QStringLiteral("Info graph");
inline const QString meridianPatternsName = QStringLiteral("Channel picker chart");

}  // namespace vx::views::graphs::text
