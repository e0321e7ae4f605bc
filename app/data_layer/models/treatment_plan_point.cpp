/*
 * Sorts plan points into four groups and gives the views their pair orders, colours and names,
 * besides creating a point on the service. `group()` decides from the modality and reason, and
 * `TreatmentPlan::sortedPoints` feeds each of the first three groups to its matching order. Two of
 * these orders share one pairing routine driven by constant tables, while the left/right order
 * gathers points by name. No point is lost or added by sorting.
 */
#include "data_layer/models/treatment_plan_point.h"

#include <algorithm>
#include <array>

#include "utils/formatters/string_formatter.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {
namespace {

// A null `reason` means that the name alone decides a match; otherwise the point's reason must
// equal it too.
struct PointPair {
  const char* reason;  // extraordinary-vessel divergences only
  const char* first;
  const char* second;
};

// Row order decides who gets a shared point. For KI 10, BL 40 and a single BL 11, the first row
// takes BL 11 and KI 10, and BL 40 is left among the unpaired points.
const std::array<PointPair, 12> kYinYangPairs = {{
    {nullptr, "KI 10", "BL 11"},
    {nullptr, "BL 40", "BL 11"},
    {nullptr, "LR 8", "GB 1"},
    {nullptr, "GB 34", "GB 1"},
    {nullptr, "SP 9", "ST 2"},
    {nullptr, "ST 36", "ST 2"},
    {nullptr, "HT 3", "BL 2"},
    {nullptr, "SI 8", "BL 2"},
    {nullptr, "PC 3", "GB 12"},
    {nullptr, "TE 10", "GB 12"},
    {nullptr, "LU 5", "ST 12"},
    {nullptr, "LI 11", "ST 12"},
}};

// Several names occur in more than one row, such as LU 7 and SP 4, so the reason tells the pairs
// apart. It is compared character for character: a change in the wording of a point's reason stops
// the pair from forming.
const std::array<PointPair, 8> kExtraordinaryVesselPairs = {{
    {"Du / Yang Qiao Divergence (Taiyang)", "SI 3", "BL 62"},
    {"Dai / Yang Wei Divergence (Shaoyang)", "GB 41", "TE 5"},
    {"Wei / Da Chang Divergence (Yangming)", "LI 5", "ST 40"},
    {"Ren / Yin Qiao Divergence", "LU 7", "KI 6"},
    {"Yin Wei / Chong Divergence", "PC 6", "SP 4"},
    {"Yin Wei / Gan Divergence (Jueyin)", "PC 6", "LR 4"},
    {"Ren / Chong Divergence (Taiyin)", "LU 7", "SP 4"},
    {"Shen / Xin Divergence (Shaoyin)", "HT 5", "KI 6"},
}};

bool matches(const TreatmentPlanPoint& p, const PointPair& pair, const char* name) {
  if (!p.itemName || *p.itemName != QLatin1String(name)) return false;
  return !pair.reason || (p.itemReason && *p.itemReason == QLatin1String(pair.reason));
}

// Works on a copy and moves at most one pair per table row to the output. Further duplicates of a
// pair stay behind in `rest`.
template <std::size_t N>
QList<TreatmentPlanPoint> sortPairs(const QList<TreatmentPlanPoint>& points, const std::array<PointPair, N>& pairs) {
  QList<TreatmentPlanPoint> rest = points;
  QList<TreatmentPlanPoint> out;
  out.reserve(points.size());
  for (const PointPair& pair : pairs) {
    // The names within a row differ, so the two positions found can never be the same element.
    qsizetype first = -1, second = -1;
    for (qsizetype i = 0; i < rest.size() && first < 0; ++i)
      if (matches(rest[i], pair, pair.first)) first = i;
    for (qsizetype i = 0; i < rest.size() && second < 0; ++i)
      if (matches(rest[i], pair, pair.second)) second = i;
    // A point whose partner is missing stays in `rest`, where a later row may still claim it.
    if (first < 0 || second < 0) continue;
    // The later one first; taking it out first leaves the earlier position valid.
    const qsizetype later = std::max(first, second), earlier = std::min(first, second);
    out.append(rest.takeAt(later));
    out.append(rest.takeAt(earlier));
  }
  // Whatever was not paired follows in its original relative order.
  out.append(rest);
  return out;
}

}  // namespace

TreatmentPlanPoint::TreatmentPlanPoint()
    : JsonApiRecord(QStringLiteral("treatment-plan-points"),
                    {{QStringLiteral("plan"), data::Relation{QStringLiteral("treatment-plans"),
                                                             data::RelationKind::belongsTo,
                                                             QStringLiteral("treatment_plan_uuid"),
                                                             {}}}}) {}

QCoro::Task<Json> TreatmentPlanPoint::createRequest() {
  auto request = JsonApiRecord::create();
  Json reply = co_await request;
  const Json* value = reply.is_object() ? json::member(reply, "item_id") : nullptr;
  data::detail::decodeField(itemId, value, "item_id");
  co_return reply;
}

// The order of the tests matters: "treat" wins over the reason, and "L/R" is looked for before
// "Y/Y". With "tonify", the reason "Ren / Yin Qiao Divergence" contains neither mark and gives 1;
// the same reason with "treat" gives 4.
int TreatmentPlanPoint::group() const {
  if (!itemReason) return 4;
  if (treatmentModality && *treatmentModality == u"treat") return 4;
  if (itemReason->contains(QLatin1String("L/R"))) return 3;
  if (itemReason->contains(QLatin1String("Y/Y"))) return 2;
  return 1;
}

// The values are 0xAARRGGBB. `fromRgba` keeps the alpha byte, which the transparent default needs;
// `fromRgb` would turn it into opaque black.
QColor TreatmentPlanPoint::groupColor(const ReportPreset* reportPreset) const {
  switch (group()) {
    case 1: return QColor::fromRgba(0xFFFFFFC7);
    case 2: return QColor::fromRgba(0xFFD7F5D3);
    case 3: return QColor::fromRgba(0xFFFFD4D4);
    default: return reportPreset ? QColor::fromRgba(0xFFFFFFFF) : QColor::fromRgba(0x00000000);
  }
}

QColor TreatmentPlanPoint::pointColor() const {
  if (treatmentModality == u"tonify") return QColor::fromRgba(0xFFF44336);
  if (treatmentModality == u"sedate") return QColor::fromRgba(0xFF2196F3);
  return QColor::fromRgba(0xFF0F2955);
}

QString TreatmentPlanPoint::itemDisplayName() const {
  if (!itemName) return QString();
  if (*itemName == u"Master Oscillation Point") return QStringLiteral("Master Osc. Point");
  return *itemName;
}

bool TreatmentPlanPoint::isBodyPoint() const { return !itemType || StringFormatter::ucwords(*itemType) == u"Body"; }

bool TreatmentPlanPoint::isExtraPoint() const {
  if (!itemName) return false;
  // Has to precede the number test, or a name such as "EX 1" would pass for a channel point.
  // Below, "LU 9" splits into two parts with a number and is not extra, while "LU9" and "Master
  // Oscillation Point" do not split into two and are.
  if (itemName->startsWith(QLatin1String("EX"))) return true;
  const QStringList parts = itemName->split(QLatin1Char(' '));
  if (parts.size() == 2) {
    bool number = false;
    parts[1].toLongLong(&number);
    if (number) return false;
  }
  return true;
}

QList<TreatmentPlanPoint> TreatmentPlanPoint::_sortLeftRightDivergencePairs(const QList<TreatmentPlanPoint>& points) {
  // `names` and `groups` grow together, so an index found in one is valid in the other. LU 9, HT
  // 7, LU 9 comes out as LU 9, LU 9, HT 7, with equal names in their incoming order.
  QList<QString> names;  // in order of first appearance
  QList<QList<TreatmentPlanPoint>> groups;
  QList<TreatmentPlanPoint> unnamed;
  for (const TreatmentPlanPoint& p : points) {
    if (!p.itemName || p.itemName->isEmpty()) {
      unnamed.append(p);
      continue;
    }
    const qsizetype at = names.indexOf(*p.itemName);
    if (at < 0) {
      names.append(*p.itemName);
      groups.append(QList<TreatmentPlanPoint>{p});
    } else {
      groups[at].append(p);
    }
  }
  QList<TreatmentPlanPoint> out;
  out.reserve(points.size());
  for (const auto& g : groups) out.append(g);
  out.append(unnamed);
  return out;
}

QList<TreatmentPlanPoint> TreatmentPlanPoint::_sortYinYangDivergencePairs(const QList<TreatmentPlanPoint>& points) {
  return sortPairs(points, kYinYangPairs);
}

QList<TreatmentPlanPoint> TreatmentPlanPoint::_sortExtraordinaryVesselPairs(const QList<TreatmentPlanPoint>& points) {
  return sortPairs(points, kExtraordinaryVesselPairs);
}

}  // namespace vx
