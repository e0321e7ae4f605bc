/*
 * Gathers the option, the preferences and the EAM flag, derives the suggested points and publishes
 * them as a shared read-only value. A later choice of graph type or option copies the current
 * value with that one field replaced and derives the copy, without reading the inputs again.
 * Derivations may overlap, and generation_ decides which of them may publish.
 */
#include "providers/treatment_plan_points_provider.h"

#include <optional>
#include <utility>

#include "providers/current_graphing_treatment_option_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/local_boolean_preference_provider.h"

namespace vx::providers {

QCoro::Task<TreatmentPlanPointsValue> TreatmentPlanPoints::build(state::Ref ref, TreatmentKey treatment) {
  auto optionRead = ref.future(currentGraphingTreatmentOptionProvider);
  const QString option = co_await std::move(optionRead);
  auto preferencesRead = ref.future(databasePreferencesProvider);
  const DatabasePreferencesMap preferences = co_await std::move(preferencesRead);
  auto eamRead = ref.future(localBooleanPreferenceProvider(eamPreferenceKey));
  const std::optional<bool> eam = co_await std::move(eamRead);

  auto value = std::make_shared<vx::TreatmentPlanPoints>();
  value->treatment = std::move(treatment);
  value->selectedGraphTypeIndex = 0;
  value->selectedPlan = option;
  // Without a map, the new value keeps the preferences it was constructed with.
  if (preferences) value->preferences = *preferences;
  // A flag this machine never stored is off, as EamEnabled reads it.
  value->eamEnabled = eam.value_or(false);
  auto derive = value->getTreatmentPlanPoints();
  co_await std::move(derive);
  co_return value;
}

QCoro::Task<> TreatmentPlanPoints::selectGraphTypeIndex(int position, bool showLoading) {
  const TreatmentPlanPointsValue* current = state().valueOrNull();
  // Returning here leaves generation_ and the loading state untouched, so the first build goes on
  // undisturbed.
  if (!current) co_return;
  auto recompute = _recompute((*current)->copyWith(position, std::nullopt), showLoading);
  co_await std::move(recompute);
}

QCoro::Task<> TreatmentPlanPoints::selectPlan(QString option) {
  const TreatmentPlanPointsValue* current = state().valueOrNull();
  if (!current) co_return;
  auto recompute = _recompute((*current)->copyWith(std::nullopt, std::move(option)), true);
  co_await std::move(recompute);
}

QCoro::Task<> TreatmentPlanPoints::_recompute(vx::TreatmentPlanPoints value, bool showLoading) {
  const state::Ref r = ref();
  // Two quick choices take, say, generations 1 and 2; if the first finishes last, 1 differs from 2
  // and its points are dropped.
  const int generation = ++generation_;
  if (showLoading) setLoading();
  // Kept alive here until the derivation ends.
  auto derived = std::make_shared<vx::TreatmentPlanPoints>(std::move(value));
  auto derive = derived->getTreatmentPlanPoints();
  co_await std::move(derive);
  // The local r is asked first, because generation_ belongs to the notifier and must not be read
  // once that is released.
  if (!r.alive() || generation != generation_) co_return;
  setData(std::move(derived));
}

}  // namespace vx::providers
