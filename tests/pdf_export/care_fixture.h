#pragma once

// Office-visit records of the care pages: a treatment plan with every card filled, notes,
// attachments, complaints, photos and a pain location, and a point lookup that answers a drawn
// chart picture.

#include <QString>

#include "data_layer/models/office_visit.h"
#include "data_layer/models/report_preset.h"
#include "views/shared/images/point_image_data.h"

namespace vx::test::reports {

// A point row of a plan: name, modality, side ("B", "L", "R" or none), type (none: absent), home,
// office, reason.
Json pointRow(const QString& name, const QString& modality, const QString& side, std::optional<QString> type, bool home,
              bool office, std::optional<QString> reason = std::nullopt);
// A recommendation row: category, title, channel, imbalance, home, office, description.
Json recommendationRow(std::optional<QString> category, const QString& title, const QString& channel,
                       const QString& imbalance, bool home, bool office, std::optional<QString> description);
// A delta document of the lines, one paragraph each.
QString deltaOf(const QStringList& lines);

// A plan filling every card: a paired group, "Master Oscillation Point", two categories, home
// points, a note, patterns and a highlighted food.
OfficeVisitItem fullPlan(const QString& uuid, const QString& time);
// A template with every care switch on.
ReportPreset everyCareSwitch();
// Notes, an attachment, a complaint, a photo (the sample) and a location on the day of `time`.
std::vector<OfficeVisitItem> visitRecords(const QString& time);
// Answers every point with a 400 x 400 drawn chart picture.
views::PointLookup drawnPointLookup();

}  // namespace vx::test::reports
