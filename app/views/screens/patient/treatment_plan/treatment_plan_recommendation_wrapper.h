#pragma once

// One custom treatment of a plan as a card: its rich text (category, title, description, reason),
// its file, and either the two care boxes with the edit and remove icons or, read-only, the marks
// "Added to Office Visit" and "Added to Home Care". A suggestion from the graph findings is the
// same card for an item not yet in the plan: ticking a box adds it.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/treatment_plan_recommendation.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class AppCheckboxField;
class AppForm;
class SideDrawer;

class TreatmentPlanRecommendationWrapper : public QWidget {
  Q_OBJECT
public:
  static constexpr int boxWidth = 150;
  static constexpr int iconSide = 14;
  static constexpr double dividerThickness = 0.5;

  struct Fields {
    TreatmentPlanRecommendation recommendation;
    std::optional<QString> previousCategory{};
    // The drawer the card stands in; it is closed before the card leaves for the library.
    QPointer<SideDrawer> popoverController{};
    bool showToggles = false;
    bool isGraphSuggestion = false;
    std::shared_ptr<const GraphDataBuilder> graphDataBuilder{};
  };

  TreatmentPlanRecommendationWrapper(ScreenContext context, Fields fields, QWidget* parent = nullptr);

  const Fields& fields() const { return fields_; }
  // The card's key: "recommendation-" or, for a suggestion, "graph-suggestion-" and the item id.
  QString key() const;
  // The delta shown, as JSON text (none for a card without a title).
  const std::optional<QString>& deltaJson() const { return deltaJson_; }
  AppCheckboxField* officeBox() const { return office_; }
  AppCheckboxField* homeBox() const { return home_; }

private:
  void build();
  QWidget* buildToggles();
  QWidget* buildMarks();
  void changeCare(std::optional<bool> atHome, std::optional<bool> inOffice);
  void edit();

  ScreenContext context_;
  Fields fields_;
  std::optional<QString> deltaJson_;
  AppForm* form_ = nullptr;
  AppCheckboxField* office_ = nullptr;
  AppCheckboxField* home_ = nullptr;
};

}  // namespace vx::views
