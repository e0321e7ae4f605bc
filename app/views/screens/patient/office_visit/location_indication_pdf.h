#pragma once

// The pain-location marking of an office-visit entry as printed content: the body drawing
// (downscaled) with its numbered red points, the way the on-screen painter places them, and the
// lines that describe the marking.

#include <QList>
#include <QString>
#include <vector>

#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "print/print_node.h"
#include "views/shared/images/image_painter.h"

namespace vx::views {

// The entry's "points" as point records (none when absent; entries that cannot be read are left
// out).
QList<PatientLocationIndicationPoint> locationIndicationPoints(const OfficeVisitItem& entry);

// The drawing `body` (W x H, of a full drawing) with the points over it, a box of W x H centred
// in the room's width, exported under `key`.
pdf::NodePtr locationIndicationPdf(const DownscaledAssetImage& body,
                                   const QList<PatientLocationIndicationPoint>& points, const QString& key);

// "Comments:" and the description when the entry has one; otherwise, with points, the count line,
// a 5 gap and one numbered line per point; else nothing. In the report's paragraph style and
// plain 10 pt black.
std::vector<pdf::NodePtr> locationIndicationPointsListPdf(const OfficeVisitItem& entry);

}  // namespace vx::views
