#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/graph/meridian.h"
#include "core/graph/treatment.h"

namespace vx::views::reports {

// The channel name of the report pages ("HT" Heart, ...); an abbreviation not in the table stands
// for itself.
QString reportChannelName(const QString& abbreviation);

// The "KEY OBSERVATIONS" sentences of the meridian balance graph page: the elevated, low and split
// channels, whether the others are normal, and the overall pattern, each beginning "• ".
struct ReportBaselineFindingsCopy {
  static QStringList bullets(const Treatment& treatment);
  // The same from the channel records in analysis order.
  static QStringList bullets(const std::vector<const Meridian*>& channels);

  static QString _stateFinding(const std::vector<const Meridian*>& group, const QString& word);
  static QString _splitFinding(const std::vector<const Meridian*>& group);
  static QString _joinChannels(const std::vector<const Meridian*>& group);
  static QString _channelLabel(const Meridian& channel);
};

}  // namespace vx::views::reports
