/*
 * Answers questions about the current selection from the record's plain fields, and computes a
 * hash that has to agree with the record's defaulted equality.
 */
#include "providers/data/body_reference_provider_data.h"

#include <typeinfo>

#include "state/provider_key.h"

namespace vx::providers {

bool BodyReferenceProviderData::isPointSelected() const {
  // Entry 0 does not count as selected, nor does -1. A number above 0 counts in either list, while
  // a function text counts only when isPointNumbers is false.
  return pointNumber > 0 || (!isPointNumbers && !pointFunction.isEmpty());
}

bool BodyReferenceProviderData::isExtraPoint() const {
  // An unset isAuricular is treated like false, so only an explicit true rules the point out here.
  if (isAuricular == true || currentPoint.isEmpty()) return false;
  static const QStringList channels = {
      QStringLiteral("LU"), QStringLiteral("PC"), QStringLiteral("HT"), QStringLiteral("SI"), QStringLiteral("TE"),
      QStringLiteral("LI"), QStringLiteral("SP"), QStringLiteral("LR"), QStringLiteral("KI"), QStringLiteral("BL"),
      QStringLiteral("GB"), QStringLiteral("ST"), QStringLiteral("CV"), QStringLiteral("GV")};
  // "LU 9" gives "LU", a channel, so the answer is false; a name without a blank is compared
  // whole, and case matters.
  const qsizetype blank = currentPoint.indexOf(QLatin1Char(' '));
  const QString firstWord = blank < 0 ? currentPoint : currentPoint.left(blank);
  return !channels.contains(firstWord);
}

std::size_t BodyReferenceProviderData::hash() const {
  using state::hashCombine;
  std::size_t seed = typeid(BodyReferenceProviderData).hash_code();
  seed =
      hashCombine(seed, state::hashFields(isPointNumbers, meridianNumber, pointNumber, pointFunction, showingAnatomy,
                                          allPointsViewSelector, leftRightSelector, showPrintOptions, pointCoord,
                                          pointInformation, meridians, currentMeridian, currentPoint,
                                          energyMovementImage, isAuricular, currentSection, isProtocolsPointSelected));
  // Lists go in by content because equality compares their elements: distinct but equal records
  // must not change the hash.
  seed = hashCombine(seed, protocols.contentHash());
  seed = hashCombine(seed, state::hashFields(pointSelectedInSection, editingCustomProtocol, customProtocolPoints));
  seed = hashCombine(seed, customProtocols.contentHash());
  seed = hashCombine(seed, extraPoints.contentHash());
  return hashCombine(seed, state::hashFields(imageSelector, imageTransformationController, chartJingWellImage));
}

}  // namespace vx::providers
