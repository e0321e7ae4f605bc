/*
 * Loads the meridian entries and keeps the published list in line with edits of their text.
 * Positions taken by updateText and restoreText are indexes into the held list, as getIndex yields
 * them. Both work on copies and publish after the service has accepted the change. An error state
 * counts as having no list, even if it still carries earlier data.
 */
#include "providers/meridian_information_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<MeridianInformationList> MeridianInformation::build(state::Ref) {
  reference::MeridianInformation blank;
  auto request = blank.fetchMany();
  co_return co_await std::move(request);
}

// Yields each abbreviation once, in the order of first appearance, as both halves of the pair:
// entries LU, LU, LI give (LU, LU), (LI, LI). A missing abbreviation counts as the empty text.
std::vector<std::pair<QString, QString>> MeridianInformation::getMeridians() const {
  std::vector<std::pair<QString, QString>> out;
  const MeridianInformationList* list = state().hasError() ? nullptr : state().valueOrNull();
  if (!list) return out;
  QStringList seen;
  for (const auto& entry : *list) {
    const QString abbreviation = entry.meridianAbbrev.value_or(QString());
    if (seen.contains(abbreviation)) continue;
    seen << abbreviation;
    out.emplace_back(abbreviation, abbreviation);
  }
  return out;
}

// Translates the state word into the sign the entries carry, then returns the first match: "LU"
// with "High" looks for LU with "+". Other words are compared unchanged, so a sign can be passed
// directly. The -1 for no match is a position that updateText and restoreText ignore.
int MeridianInformation::getIndex(const QString& abbreviation, const QString& stateWord) const {
  const MeridianInformationList* list = state().hasError() ? nullptr : state().valueOrNull();
  if (!list) return -1;
  QString sign = stateWord;
  if (stateWord == QLatin1String("High")) sign = QStringLiteral("+");
  else if (stateWord == QLatin1String("Split")) sign = QStringLiteral("X");
  else if (stateWord == QLatin1String("Low")) sign = QStringLiteral("-");
  for (qsizetype i = 0; i < list->size(); ++i) {
    const auto& entry = list->at(i);
    if (entry.meridianAbbrev == abbreviation && entry.imbalanceSign == sign) return int(i);
  }
  return -1;
}

QCoro::Task<> MeridianInformation::updateText(int position, QString text) {
  const MeridianInformationList* held = state().hasError() ? nullptr : state().valueOrNull();
  if (!held || position < 0 || position >= held->size()) co_return;
  MeridianInformationList list = *held;
  reference::MeridianInformation entry = list.at(position).copyWith(text);
  state::Ref r = ref();
  auto save = entry.updateText(text);
  co_await std::move(save);
  // The text is saved by now; a released provider merely has no state left to publish to.
  if (!r.alive()) co_return;
  list[position] = std::move(entry);
  setData(std::move(list));
}

QCoro::Task<std::optional<QString>> MeridianInformation::restoreText(int position) {
  const MeridianInformationList* held = state().hasError() ? nullptr : state().valueOrNull();
  if (!held || position < 0 || position >= held->size()) co_return std::nullopt;
  MeridianInformationList list = *held;
  reference::MeridianInformation entry = list.at(position).copyWith();
  state::Ref r = ref();
  auto restore = entry.restoreText();
  co_await std::move(restore);
  if (r.alive()) {
    // Copied rather than moved, because the entry's text is still read for the return value, also
    // when the provider was released.
    list[position] = entry;
    setData(std::move(list));
  }
  co_return entry.text;
}

}  // namespace vx::providers
