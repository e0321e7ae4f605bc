#pragma once

// The graph pictures of the report pages: the graph painters at the report's sizes, drawn as
// vectors with real text under their capture keys, and the decoded pictures they draw (hand,
// foot, yin, yang, the O.R.B. bell and marker, the body, the five-element star, the horary crosses,
// each exam's spine set). The pictures are loaded before the pages are laid out, so a page never
// prints an empty place where a picture belongs.

#include <QImage>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/graph/graph_data_builder.h"
#include "painting/graph/back_spinal_painter.h"
#include "painting/graph/bar_graph_views.h"
#include "painting/graph/graph_types.h"
#include "painting/graph/horary_graph.h"
#include "providers/spine_loader_provider.h"
#include "print/print_node.h"

namespace vx::views::reports {

struct ReportPictures {
  graph::BarGraphPictures bars;
  graph::HoraryPictures horary;
  QImage bell, marker, star, bodyFemale, bodyMale;
  // The spine set of each exam's analysis, by the request of its vertebrae ("5:1,6:1").
  std::map<QString, graph::SpinePictures> spines;
  // The body illustration of the meridian function page; null while it has not been decoded.
  QImage illustration;

  const QImage& bodyFor(const QString& gender) const { return gender == u"M" ? bodyMale : bodyFemale; }
};

// Loads every picture the pages print: the asset pictures, the illustration (decoded once per
// run) and the spine sets of `analyses` through `spineLoader` (none without a loader). A picture
// that cannot be loaded stays null.
QCoro::Task<ReportPictures> loadReportPictures(providers::SpineLoader spineLoader,
                                               std::vector<std::shared_ptr<const Treatment>> analyses);

// The tenant's measurement scale (200 when the setting is missing or not a number).
double reportMeasurementScale(const TenantPreferences& preferences);

// The bar data of a builder as the painters take it (none when it was not built).
std::shared_ptr<const GetBarData> sharedBarData(const std::shared_ptr<const GraphDataBuilder>& builder,
                                                const std::optional<GetBarData> GraphDataBuilder::*member);

// A picture filling its room, painted by `paint` into the box it was laid out to, under `key`.
pdf::NodePtr filledPicture(std::function<void(QPainter&, const QRectF&)> paint, QString key);

// The four bar graphs at mini size, print style, filling the room.
pdf::NodePtr barGraphPicture(graph::GraphType type, std::shared_ptr<const GetBarData> data, bool screening,
                             double measurementScale, const ReportPictures& pictures, QString key);
// The O.R.B. summary column, 225 wide in the report layout, centred in the room.
pdf::NodePtr orbSummaryPicture(const GetOrbGraphData& orb, const Patient& patient, bool screening,
                               const ReportPictures& pictures, QString key);
// The round O.R.B. chart (simple or expert) filling the room.
pdf::NodePtr orbCirclePicture(const GetOrbGraphData& orb, const Patient& patient, bool expert,
                              const ReportPictures& pictures, QString key);
// The ratios graph in its compact report layout, scaled to fit the room.
pdf::NodePtr ratiosPicture(const Treatment& analysis, const Patient& patient, const ReportPictures& pictures,
                           QString key);
// The round five-elements graph at medium (half) size, scaled to fit.
pdf::NodePtr fiveElementsPicture(const GetBarData& byElement, const ReportPictures& pictures, QString key);
// The round horary graph at medium size, scaled to fit.
pdf::NodePtr horaryPicture(std::shared_ptr<const GetBarData> horary, double measurementScale,
                           const ReportPictures& pictures, QString key);
// One piece of the musculoskeletal graph in the report style: the spine `spineHeight` high (with
// a key), or a column as high as its rows need at the room's width.
pdf::NodePtr spinePicture(const Treatment& analysis, const ReportPictures& pictures, double spineHeight, QString key);
pdf::NodePtr spineColumnPicture(const Treatment& analysis, graph::BackSpinalReportPart part);

}  // namespace vx::views::reports
