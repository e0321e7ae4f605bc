/*
 * Defines the order in which points are measured and translates between the spellings of a point:
 * the list text "L|LU|9", the short key "llu" and the key of the form field. pointList() and
 * focusOrder() describe the same sequence, one as texts and one as indexes, so a change of order
 * has to be made in both. The helpers at the end build and split the short keys and field keys.
 */
#include "exam_flow/new_exam_points_order.h"

#include "core/graph/channels.h"

namespace vx::exam {
namespace {

using providers::ExamMode;

// pointList() takes the first six entries as the hand half and the last six as the foot half, so
// both lists need twelve entries in that grouping.
const QStringList sourceChannels = {QStringLiteral("LU"), QStringLiteral("PC"), QStringLiteral("HT"),
                                    QStringLiteral("SI"), QStringLiteral("TE"), QStringLiteral("LI"),
                                    QStringLiteral("SP"), QStringLiteral("LR"), QStringLiteral("KI"),
                                    QStringLiteral("BL"), QStringLiteral("GB"), QStringLiteral("ST")};
const QStringList jingWellChannels = {QStringLiteral("LU"), QStringLiteral("LI"), QStringLiteral("PC"),
                                      QStringLiteral("TE"), QStringLiteral("HT"), QStringLiteral("SI"),
                                      QStringLiteral("SP"), QStringLiteral("LR"), QStringLiteral("ST"),
                                      QStringLiteral("GB"), QStringLiteral("KI"), QStringLiteral("BL")};

struct PointNumbers {
  const char* channel;
  const char* source;
  const char* jingWell;
};
// Kept as text because not all are numbers: KI has "P" in the second column.
constexpr PointNumbers numbers[] = {{"LU", "9", "11"}, {"PC", "7", "9"},   {"HT", "7", "9"},   {"SI", "4", "1"},
                                    {"TE", "4", "1"},  {"LI", "4", "1"},   {"SP", "3", "1"},   {"LR", "3", "1"},
                                    {"KI", "3", "P"},  {"BL", "64", "67"}, {"GB", "40", "44"}, {"ST", "42", "45"}};

QString text(bool left, const QString& channel, ExamMode mode) {
  return (left ? QStringLiteral("L|") : QStringLiteral("R|")) + channel + QLatin1Char('|') +
         NewExamPointsOrder::pointNumber(mode, channel);
}

}  // namespace

QString pointDisplayName(const QString& pointText) {
  const QStringList parts = pointText.split(QLatin1Char('|'));
  // "L|KI|P" becomes "KI P". A text with fewer than three parts is returned unchanged.
  if (parts.size() < 3) return pointText;
  return parts[1] + QLatin1Char(' ') + parts[2];
}

QStringList NewExamPointsOrder::channelsList(ExamMode mode) {
  // Modes other than source, screening included, share the second list.
  return mode == ExamMode::source ? sourceChannels : jingWellChannels;
}

QString NewExamPointsOrder::pointNumber(ExamMode mode, const QString& channel) {
  for (const auto& n : numbers)
    if (channel == QLatin1String(n.channel))
      return QString::fromLatin1(mode == ExamMode::source ? n.source : n.jingWell);
  // An unknown channel gives an empty number instead of an error.
  return {};
}

QStringList NewExamPointsOrder::pointList(ExamMode mode, const QString& order) {
  const QStringList channels = channelsList(mode);
  QStringList points;
  if (order == QStringLiteral("pairs")) {
    for (const QString& channel : channels) points << text(true, channel, mode) << text(false, channel, mode);
    return points;
  }
  // Orders other than "pairs" run left hand, right hand, left foot, right foot. With foot = 1 and
  // c = 2 the index is 8, which is KI in source mode and ST otherwise.
  for (int foot = 0; foot < 2; ++foot)
    for (int right = 0; right < 2; ++right)
      for (int c = 0; c < 6; ++c) points << text(right == 0, channels[foot * 6 + c], mode);
  return points;
}

QString NewExamPointsOrder::point(ExamMode mode, const QString& order, bool left, const QString& channel) {
  const QString wanted = (left ? QStringLiteral("L|") : QStringLiteral("R|")) + channel;
  // The search text has no number, so "L|LU" finds "L|LU|9". The first match wins, and an unknown
  // channel throws.
  for (const QString& p : pointList(mode, order))
    if (p.contains(wanted)) return p;
  throw PointNotFound(
      (QStringLiteral("Point ") + wanted + QStringLiteral(" not found on NewExamPointsOrder list")).toStdString());
}

QList<int> NewExamPointsOrder::focusOrder(const QString& order) {
  QList<int> indexes;
  if (order == QStringLiteral("pairs")) {
    // Indexes 0 to 11 are the left side and 12 to 23 the right, so "pairs" gives 0, 12, 1, 13 and
    // so on. The other order gives 0-5, 12-17, 6-11, 18-23.
    for (int c = 0; c < 12; ++c) indexes << c << c + 12;
    return indexes;
  }
  for (int c = 0; c < 6; ++c) indexes << c;
  for (int c = 12; c < 18; ++c) indexes << c;
  for (int c = 6; c < 12; ++c) indexes << c;
  for (int c = 18; c < 24; ++c) indexes << c;
  return indexes;
}

const QStringList& restoreOrderShortKeys() {
  // The twelve left keys come first, then the right ones in the same channel order, which differs
  // from both measuring orders.
  static const QStringList keys = {
      QStringLiteral("llu"), QStringLiteral("lpc"), QStringLiteral("lsi"), QStringLiteral("lte"), QStringLiteral("llr"),
      QStringLiteral("lst"), QStringLiteral("lbl"), QStringLiteral("lgb"), QStringLiteral("lht"), QStringLiteral("lki"),
      QStringLiteral("lli"), QStringLiteral("lsp"), QStringLiteral("rlu"), QStringLiteral("rpc"), QStringLiteral("rsi"),
      QStringLiteral("rte"), QStringLiteral("rlr"), QStringLiteral("rst"), QStringLiteral("rbl"), QStringLiteral("rgb"),
      QStringLiteral("rht"), QStringLiteral("rki"), QStringLiteral("rli"), QStringLiteral("rsp")};
  return keys;
}

// Only the first letter decides the side, and anything but a lowercase "l" counts as right. "rlu"
// is therefore right and LU.
bool shortKeyIsLeft(const QString& shortKey) { return shortKey.startsWith(QLatin1Char('l')); }
QString shortKeyChannel(const QString& shortKey) { return shortKey.mid(1).toUpper(); }
QString shortKeyOf(bool left, const QString& channel) {
  return (left ? QStringLiteral("l") : QStringLiteral("r")) + channel.toLower();
}

QString fieldKey(ExamMode mode, bool screening, bool left, const QString& channel) {
  const bool hand = isHandChannel(channelIndexOf(channel));
  const QString key = providers::examModeText(mode) + QLatin1Char('_') + channel + QLatin1Char('_') +
                      (hand ? QStringLiteral("hand") : QStringLiteral("foot")) + QLatin1Char('_') +
                      (left ? QStringLiteral("left") : QStringLiteral("right"));
  // Screening fields get their own prefix, so they never share a key with the same point of the
  // full exam.
  return screening ? QStringLiteral("screening_") + key : key;
}

}  // namespace vx::exam
