#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "data_layer/models/office_visit.h"
#include "data_layer/models/report_preset.h"
#include "utils/json.h"
#include "print/print_node.h"

namespace vx::views::reports {

// The diet of one treatment plan: the TCM patterns with their explanations, and the dietary
// card of three numbered guideline sections followed by the chosen foods by category.
struct ReportDietaryRecommendations {
  // Keys and values as texts, in the map's order; an empty text for an absent (null) value.
  using StringMap = std::vector<std::pair<QString, QString>>;
  using FoodCategories = std::vector<std::pair<QString, StringMap>>;

  // The item's "food" entry when it is a map.
  static std::optional<Json> _foodPayload(const OfficeVisitItem& item);
  // A map read as texts; anything else gives an empty map.
  static StringMap _stringMap(const Json& value);
  static StringMap _patternEntries(const Json& payload);
  // The categories whose food map holds something.
  static FoodCategories _foodCategories(const Json& payload);
  static bool _showPatterns(const ReportPreset& t, const Json& payload);
  static bool _showFoods(const ReportPreset& t, const Json& payload);
  static bool hasContent(const ReportPreset& t, const OfficeVisitItem& item);

  // What the two cards ask for, before + 8 and the cap.
  static double _tcmKeepHeight(const Json& payload);
  static double _dietaryKeepHeight(const Json& payload);

  static pdf::NodePtr build(const OfficeVisitItem& item, const ReportPreset& t);
};

}  // namespace vx::views::reports
