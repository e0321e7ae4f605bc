#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

#include "providers/data/new_exam_provider_data.h"

namespace vx::exam {

// A point text names a side "L" or "R", a channel and the point's number: "L|LU|9", "R|KI|P".
// Its display name is the channel and the number joined by a blank ("LU 9").
QString pointDisplayName(const QString& pointText);

// The point list asked for a side and channel that it does not hold.
class PointNotFound : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The measuring order of an exam. "Screening" measures the hand points of the mode it stands on,
// so only source and Jing-Well have channel lists of their own; any mode other than source uses
// the Jing-Well list.
class NewExamPointsOrder {
public:
  // The twelve channels as the form's columns, left to right; the first six are the hand channels.
  static QStringList channelsList(providers::ExamMode mode);
  // The 24 point texts in measuring order. "pairs": channel by channel, the left point before the
  // right one; any other order ("anatomical"): the left hand points, the right hand points, the left
  // foot points, the right foot points, each group in channel order.
  static QStringList pointList(providers::ExamMode mode, const QString& order);
  // The first entry of the point list that contains the side letter, "|" and the channel; throws
  // PointNotFound ("Point L|XX not found on NewExamPointsOrder list") when none does.
  static QString point(providers::ExamMode mode, const QString& order, bool left, const QString& channel);
  // The point number of a channel in a mode ("9" for LU in source, "P" for KI in Jing-Well).
  static QString pointNumber(providers::ExamMode mode, const QString& channel);

  // The field indexes (column c on the left row, c + 12 on the right row) in focus order: for
  // "pairs" 0, 12, 1, 13, ...; for any other order 0..5, 12..17, 6..11, 18..23.
  static QList<int> focusOrder(const QString& order);
};

// The 24 short keys of an exam's readings ("llu", "rki"), which are also its reading attributes,
// in the order the form restores stored values.
const QStringList& restoreOrderShortKeys();
// Whether a short key names a left reading, and its channel ("lli" -> true, "LI").
bool shortKeyIsLeft(const QString& shortKey);
QString shortKeyChannel(const QString& shortKey);
QString shortKeyOf(bool left, const QString& channel);

// The key of a measurement field: "screening_" in screening, the mode's text ("ExamMode.source"),
// "_", the channel, "_", "hand" for the hand channels or "foot", "_", "left" or "right".
QString fieldKey(providers::ExamMode mode, bool screening, bool left, const QString& channel);

}  // namespace vx::exam
