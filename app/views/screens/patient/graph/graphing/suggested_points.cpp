/*
 * Turns recommended treatment points into the data and texts of a suggested-points bar. The
 * functions keep no state and work from their arguments alone. The list from columnOrder is meant
 * for channelSlots, which places points by it; the others turn points into query values, Markdown
 * and packed text. Null entries are skipped wherever a list of points is walked.
 */
#include "views/screens/patient/graph/graphing/suggested_points.h"

#include <algorithm>

#include "views/screens/patient/graph/graphing/graphing_strings.h"

namespace vx::views::graphing {
namespace {

const QString yinYangGroup = QStringLiteral("Y/Y");
const QString leftRightGroup = QStringLiteral("L/R");
// Between two groups of reasons: a line break, an invisible left-to-right mark (so that Markdown
// keeps the empty line) and a line break.
const QString groupBreak = QStringLiteral("\n\u200E\n");

QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

// The name must match exactly. A channel's position here becomes its slot index in channelSlots:
// for "Yin/Yang", "SP" is at index 1.
QStringList columnOrder(const QString& graphName) {
  if (graphName == strings::baseline) return {"LU", "PC", "HT", "SI", "TE", "LI", "SP", "LR", "KI", "BL", "GB", "ST"};
  if (graphName == strings::yinYang) return {"LU", "SP", "HT", "KI", "PC", "LR", "SI", "BL", "TE", "GB", "LI", "ST"};
  if (graphName == strings::energyCycle)
    return {"LU", "LI", "ST", "SP", "HT", "SI", "BL", "KI", "PC", "TE", "GB", "LR"};
  if (graphName == strings::byElement) return {"LR", "GB", "HT", "SI", "PC", "TE", "SP", "ST", "LU", "LI", "KI", "BL"};
  return {};
}

ChannelSlots channelSlots(const TreatmentPointList& points, const QStringList& order) {
  ChannelSlots row{};
  // The smaller bound keeps a short order in range: the empty list of an unknown graph name leaves
  // all slots null.
  for (int i = 0; i < std::min<int>(slotCount, order.size()); ++i) {
    for (const TreatmentPointPtr& point : points) {
      if (!point) continue;
      if (std::find(point->channels.begin(), point->channels.end(), order[i]) == point->channels.end()) continue;
      row[std::size_t(i)] = point;
      // Stopping at the first match makes the order of the list the priority when several points
      // serve one channel.
      break;
    }
  }
  return row;
}

providers::RouteQuery pointPreviewQuery(const TreatmentPoint& point, const QString& option) {
  // An empty point or modality gets a default, while an empty reason is passed on as it is.
  return {{QStringLiteral("point"), point.point.isEmpty() ? QStringLiteral("LU 1") : point.point},
          {QStringLiteral("treatmentModality"),
           point.treatmentModality.isEmpty() ? QStringLiteral("treat") : point.treatmentModality},
          {QStringLiteral("pointReason"), point.pointReason},
          {QStringLiteral("auricular"), flag(option == strings::auricularOption)},
          {QStringLiteral("left"), flag(point.left)},
          {QStringLiteral("right"), flag(point.right)}};
}

QString suggestedPointsInfo(const std::optional<TreatmentRecommendation>& recommendation) {
  if (!recommendation) return {};
  const TreatmentRecommendation& r = *recommendation;
  if (r.primaryPoints.empty() && r.secondaryPoints.empty() && r.groupPoints.empty()) return strings::noSuggestedPoints;
  QStringList entries;
  for (const TreatmentPointList* list : {&r.groupPoints, &r.primaryPoints, &r.secondaryPoints})
    for (const TreatmentPointPtr& point : *list) {
      if (!point) continue;
      const QString entry = point->point + QStringLiteral(": ") + point->pointReason;
      // The whole "point: reason" text is compared, so one point with two different reasons keeps
      // two lines.
      if (!entries.contains(entry)) entries << entry;
    }
  QString text = strings::suggestedIntro + QStringLiteral("\n\n") + strings::suggestedReasons + QStringLiteral("\n\n");
  // Unset differs from both group names, so the first grouped entry gets its break too. An entry
  // holding both marks counts as "Y/Y", which is tested first.
  std::optional<QString> group;
  for (const QString& entry : entries) {
    if (entry.contains(yinYangGroup)) {
      if (group != yinYangGroup) {
        text += groupBreak;
        group = yinYangGroup;
      }
    } else if (entry.contains(leftRightGroup) && group != leftRightGroup) {
      text += groupBreak;
      group = leftRightGroup;
    }
    text += QStringLiteral("- ") + entry + QLatin1Char('\n');
  }
  return text;
}

QStringList packedPoints(const TreatmentPointList& points) {
  QStringList out;
  for (const TreatmentPointPtr& p : points) {
    // Skipping shifts later entries, so an index in the result is not a slot number.
    if (!p) continue;
    out << QStringList{p->point, p->location, p->treatmentModality, p->pointReason, flag(p->left), flag(p->right)}.join(
        QLatin1Char('|'));
  }
  return out;
}

int slotWidth(int windowWidth) { return windowWidth > 1000 ? 46 : 38; }

}  // namespace vx::views::graphing
