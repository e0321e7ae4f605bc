/*
 * Turns the states of an analysis's channels into English bullet sentences. The channels are
 * sorted into elevated, low and split groups, each non-empty group becomes one sentence, and the
 * sizes of the groups decide the closing sentences. Grammar depends on group size, so the joining
 * of names and the sentence endings have to change together.
 */
#include "views/screens/reports/graphs/report_baseline_findings_copy.h"

#include "utils/constants/channel_names.h"

namespace vx::views::reports {

namespace {

const QString bullet = QStringLiteral("\u2022 ");

}  // namespace

// An unknown abbreviation is returned unchanged, so its label repeats it, as in "XX (XX)", where a
// known one reads "Heart (HT)".
QString reportChannelName(const QString& abbreviation) { return channelFullName(abbreviation).value_or(abbreviation); }

QString ReportBaselineFindingsCopy::_channelLabel(const Meridian& channel) {
  return reportChannelName(channel.name) + QStringLiteral(" (") + channel.name + QStringLiteral(")");
}

// Names at most three channels, in the order of the group. With four or more the rest become "and
// other channels", without a count. The pointers are dereferenced and must not be null.
QString ReportBaselineFindingsCopy::_joinChannels(const std::vector<const Meridian*>& group) {
  const auto label = [&](std::size_t i) { return _channelLabel(*group[i]); };
  switch (group.size()) {
    case 0: return {};
    case 1: return label(0);
    case 2: return label(0) + QStringLiteral(" and ") + label(1);
    case 3: return label(0) + QStringLiteral(", ") + label(1) + QStringLiteral(", and ") + label(2);
    default:
      return label(0) + QStringLiteral(", ") + label(1) + QStringLiteral(", ") + label(2) +
             QStringLiteral(", and other channels");
  }
}

QString ReportBaselineFindingsCopy::_stateFinding(const std::vector<const Meridian*>& group, const QString& word) {
  const QString joined = _joinChannels(group);
  switch (group.size()) {
    case 1: return bullet + joined + QStringLiteral(" channel is ") + word + QStringLiteral(".");
    case 2: return bullet + joined + QStringLiteral(" channels are both ") + word + QStringLiteral(".");
    case 3: return bullet + joined + QStringLiteral(" channels are ") + word + QStringLiteral(".");
    // For four or more channels the joined text already ends in "other channels", so the word is
    // not repeated. Size 0 would land here too, which is why bullets calls this for non-empty
    // groups only.
    default: return bullet + joined + QStringLiteral(" are ") + word + QStringLiteral(".");
  }
}

// Follows the same size cases as _stateFinding, with the verb changing from "shows" for one
// channel to "show" for more.
QString ReportBaselineFindingsCopy::_splitFinding(const std::vector<const Meridian*>& group) {
  const QString joined = _joinChannels(group);
  switch (group.size()) {
    case 1: return bullet + joined + QStringLiteral(" channel shows a left/right imbalance.");
    case 2: return bullet + joined + QStringLiteral(" channels both show a left/right imbalance.");
    case 3: return bullet + joined + QStringLiteral(" channels show a left/right imbalance.");
    default: return bullet + joined + QStringLiteral(" show a left/right imbalance.");
  }
}

// The raw pointers only borrow from the treatment, which outlives this call; the result holds
// strings alone.
QStringList ReportBaselineFindingsCopy::bullets(const Treatment& treatment) {
  std::vector<const Meridian*> channels;
  for (const auto& channel : treatment.meridians) channels.push_back(channel.get());
  return bullets(channels);
}

QStringList ReportBaselineFindingsCopy::bullets(const std::vector<const Meridian*>& channels) {
  std::vector<const Meridian*> elevated, low, split;
  int others = 0;
  for (const Meridian* channel : channels) {
    // The comparison is exact, including case. Any state other than these three counts among the
    // others and is reported as within or near normal.
    if (channel->state == u"High") elevated.push_back(channel);
    else if (channel->state == u"Low") low.push_back(channel);
    else if (channel->state == u"Split") split.push_back(channel);
    else ++others;
  }
  QStringList out;
  if (!elevated.empty()) out << _stateFinding(elevated, QStringLiteral("elevated"));
  if (!low.empty()) out << _stateFinding(low, QStringLiteral("low"));
  if (!split.empty()) out << _splitFinding(split);
  const std::size_t n = elevated.size() + low.size() + split.size();
  // An empty channel list also has n == 0 and gets this sentence. When each channel is in one of
  // the three groups, neither sentence is added.
  if (n == 0) out << bullet + QStringLiteral("All channels are within or near the normal range.");
  else if (others > 0) out << bullet + QStringLiteral("All other channels are within or near the normal range.");
  // The pattern depends on the total and not on the kind of state: 2 elevated, 1 low and 1 split
  // make n = 4, which reads "several channels". The bands are 0, 1 to 3, 4 to 6, and 7 or more.
  QString pattern;
  if (n == 0) pattern = QStringLiteral("Overall pattern suggests a well-balanced system.");
  else if (n <= 3)
    pattern = QStringLiteral(
        "Overall pattern suggests a reasonably balanced system with a few channels needing support to return to full "
        "function.");
  else if (n <= 6)
    pattern = QStringLiteral("Overall pattern suggests several channels needing support to return to full function.");
  else pattern = QStringLiteral("Overall pattern suggests multiple areas needing support to return to full function.");
  // The pattern is always last, so the list has from two to five entries.
  out << bullet + pattern;
  return out;
}

}  // namespace vx::views::reports
