/*
 * Builds the records and the template that the care pages are tested with, all in memory and with
 * fixed content. The row builders produce JSON arrays read by position, and fullPlan() joins them
 * with delta texts into one treatment plan. visitRecords() adds the other kinds of record for a
 * given time, and everyCareSwitch() gives the template that shows them. Points get their picture
 * from drawnPointLookup(), which paints a chart itself, so no image has to be fetched.
 */
#include "care_fixture.h"

#include <QBuffer>
#include <QPainter>

#include "report_fixture.h"

namespace vx::test::reports {

namespace {

// An absent value becomes JSON null and is not left out, because leaving it out would shift every
// later entry of a positional row.
Json optionalText(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }

}  // namespace

// An empty side turns into null, but type and reason are null only when absent: an empty string
// given for them stays an empty string. The row has seven entries, so home is at index 4 and
// office at 5.
Json pointRow(const QString& name, const QString& modality, const QString& side, std::optional<QString> type, bool home,
              bool office, std::optional<QString> reason) {
  return Json::array({name.toStdString(), modality.toStdString(),
                      side.isEmpty() ? Json(nullptr) : Json(side.toStdString()), optionalText(type), home, office,
                      optionalText(reason)});
}

// The row has eight entries and the last one is null in every row built here. Home and office are
// at 4 and 5 as in a point row, the description at 6.
Json recommendationRow(std::optional<QString> category, const QString& title, const QString& channel,
                       const QString& imbalance, bool home, bool office, std::optional<QString> description) {
  return Json::array({optionalText(category), title.toStdString(), channel.toStdString(), imbalance.toStdString(), home,
                      office, optionalText(description), nullptr});
}

QString deltaOf(const QStringList& lines) {
  Json ops = Json::array();
  // In a delta document a newline ends the paragraph, so each line brings its own: {"a", ""}
  // becomes [{"insert":"a\n"},{"insert":"\n"}], where the second entry is an empty paragraph. No
  // lines give "[]".
  for (const QString& line : lines) ops.push_back(Json{{"insert", (line + "\n").toStdString()}});
  return QString::fromStdString(ops.dump());
}

OfficeVisitItem fullPlan(const QString& uuid, const QString& time) {
  OfficeVisitItem plan = item(uuid, time, "treatment plan");
  plan.data["modality"] = "acupuncture and moxibustion";
  // The first two points share the same reason, which makes them the paired group; the other two
  // have none. All four are office points, but only LU 9 and "Master Oscillation Point" are home
  // points, so the two lists differ. The third point also covers a missing type.
  plan.data["points"] = Json::array({
      pointRow("LU 9", "tonify", "B", "body", true, true, QStringLiteral("Y/Y divergence LU")),
      pointRow("LI 4", "sedate", "L", "body", false, true, QStringLiteral("Y/Y divergence LU")),
      pointRow("Master Oscillation Point", "treat", "R", std::nullopt, true, true),
      pointRow("CV 6", "treat", "B", "body", false, true),
  });
  // The two "Stretching" rows are kept apart by "Cupping", so grouping by category has to join
  // rows that are not neighbours. One row is for home only, one for the office only, and the last
  // for both and without a description.
  plan.data["recommendations"] = Json::array({
      recommendationRow(QStringLiteral("Stretching"), "Morning stretch", "LR", "High", true, false,
                        deltaOf({"Ten minutes after waking.", "", "Slowly."})),
      recommendationRow(QStringLiteral("Cupping"), "Back cupping", "LU", "Low", false, true,
                        deltaOf({"Along the bladder channel."})),
      recommendationRow(QStringLiteral("Stretching"), "Evening stretch", "KI", "Low", true, true, std::nullopt),
  });
  plan.data["note"] = deltaOf({"Patient tolerated treatment well.", "Review in two weeks."}).toStdString();
  Json food = Json::object();
  food["patterns"] = Json{{"Liver Qi Stagnation", "Tension and irritability that ease with movement."},
                          {"Spleen Qi Deficiency", "Tiredness after meals and a poor appetite."}};
  // Celery alone carries the highlight; an empty string means none. "Empty" is a group without
  // foods, there for the edge case.
  food["foods"] = Json{{"Vegetables", Json{{"Spinach", ""}, {"Celery", "highlight"}, {"Carrots", ""}}},
                       {"Grains", Json{{"Rice", ""}, {"Millet", ""}}},
                       {"Empty", Json::object()}};
  plan.data["food"] = food;
  return plan;
}

ReportPreset everyCareSwitch() {
  using P = ReportPreset;
  // Switches are named one by one through member pointers, so a care switch added to ReportPreset
  // is not covered until it is listed here.
  return templateWith({&P::clinicTreatmentPoints, &P::clinicExpandedCare, &P::homeTreatmentPoints, &P::homeHomecare,
                       &P::dietaryFoodList, &P::dietaryTcmPatterns, &P::notes, &P::attachments, &P::chiefComplaints,
                       &P::photos, &P::locationIndications});
}

// One record of each of five kinds, all at the same time. The ids are fixed, so two calls give
// records with equal ids.
std::vector<OfficeVisitItem> visitRecords(const QString& time) {
  OfficeVisitItem note = item("note-a", time, "note");
  note.data["text"] = deltaOf({"First visit note.", "", "Second paragraph."}).toStdString();
  OfficeVisitItem attachment = item("attachment-a", time, "attachment");
  attachment.data["filename"] = "intake-form.pdf";
  attachment.data["description"] = deltaOf({"Signed intake form."}).toStdString();
  OfficeVisitItem complaint = item("complaint-a", time, "complaint snapshot");
  complaint.data["title"] = deltaOf({"Lower back pain"}).toStdString();
  complaint.data["text"] = deltaOf({"Worse in the morning."}).toStdString();
  OfficeVisitItem photo = item("sample_image.png", time, "patient image");
  photo.data["description"] = deltaOf({"Posture, side view."}).toStdString();
  OfficeVisitItem location = item("location-a", time, "location indication");
  location.data["points"] = Json::array({Json{{"x", 1200.0}, {"y", 1500.0}, {"comment", "Sharp pain"}},
                                         Json{{"x", 3600.0}, {"y", 2400.0}, {"comment", "Dull ache"}}});
  return {note, attachment, complaint, photo, location};
}

views::PointLookup drawnPointLookup() {
  // The request is taken by value, so the coroutine holds its own copy and does not depend on the
  // caller's object. With no co_await inside, it runs through without waiting for anything.
  return [](views::PointLookupRequest request) -> QCoro::Task<PointCoord> {
    QImage chart(400, 400, QImage::Format_RGB32);
    chart.fill(QColor(0xF3, 0xE5, 0xD8));
    {
      // The inner block ends the painter before the image is saved; a QImage should not be read
      // while a painter is still active on it.
      QPainter p(&chart);
      p.setPen(QPen(QColor(0x80, 0x60, 0x40), 6));
      p.drawLine(100, 40, 300, 360);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    chart.save(&buffer, "PNG");
    PointCoord coord;
    coord.point_name = request.pointName;
    // The point lies in the middle of the 400 x 400 chart and on the drawn line, whose ends (100,
    // 40) and (300, 360) have (200, 200) as their midpoint. A cutout around the point therefore
    // shows part of the line.
    coord.center_x = 200;
    coord.center_y = 200;
    coord.zoom_level = 100;
    coord.target_width = 40;
    ReferenceImage image;
    image.image = bytes;
    image.width = 400;
    image.height = 400;
    coord.image = image;
    co_return coord;
  };
}

}  // namespace vx::test::reports
