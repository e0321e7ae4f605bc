#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/models/meridian_information.h"
#include "state/state.h"

namespace vx::providers {

using MeridianInformationList = QList<reference::MeridianInformation>;

// The clinic's explanatory text of every channel and imbalance, one list in the service's order.
// updateText and restoreText keep the loaded list in step without fetching it again.
class MeridianInformation : public state::AsyncNotifier<MeridianInformationList> {
public:
  QCoro::Task<MeridianInformationList> build(state::Ref ref);

  // Each channel that has texts once, abbreviation to the same abbreviation, in the order the
  // channels first appear; empty while nothing is loaded.
  std::vector<std::pair<QString, QString>> getMeridians() const;
  // The position of the first text of `abbreviation` with the sign of `state` ("High", "Split"
  // and "Low" read as "+", "X" and "-"; other words, signs among them, as they are); -1 when none
  // matches or nothing is loaded.
  int getIndex(const QString& abbreviation, const QString& state) const;
  // Saves the text at `position` and publishes the list with it. Nothing happens while nothing is
  // loaded or for a position outside the list (the -1 of getIndex included). A failed save
  // reaches the caller and leaves the list as it was.
  QCoro::Task<> updateText(int position, QString text);
  // Puts the text at `position` back to the service's default and publishes the list with it;
  // yields the restored text, or none when nothing was done (as for updateText).
  QCoro::Task<std::optional<QString>> restoreText(int position);
};

inline const auto meridianInformationProvider =
    state::asyncProvider<MeridianInformation>("meridianInformationProvider", state::Lifetime::released);

}  // namespace vx::providers
