/*
 * Builds the read-only diet view from the plan's JSON food map. One lookup decides whether a part
 * exists, and both the widget list and the public test go through it, so the two cannot disagree.
 * Each part builder turns its map into a column of texts, and the widget class stacks the parts it
 * gets.
 */
#include "views/screens/patient/treatment_plan/office_visit_drawer_dietary_recommendations.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "utils/constants/treatment_plan_colors.h"
#include "views/shared/strings/treatment_plan_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/highlighted_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace ps = plan_strings;
namespace space = theme::space;

namespace {

using View = OfficeVisitDrawerDietaryRecommendations;

// The pointer leads into the plan's own JSON, so it holds only while the plan lives and its food
// map is unchanged. No map, a map that is not an object, an absent key and an empty object all
// give null, so the part builders need no checks of their own.
const Json* foodSection(const TreatmentPlan& plan, const char* key) {
  if (!plan.officeVisitFood || !plan.officeVisitFood->is_object()) return nullptr;
  auto it = plan.officeVisitFood->find(key);
  if (it == plan.officeVisitFood->end() || !it->is_object() || it->empty()) return nullptr;
  return &*it;
}

// Strings are taken out first because dump() would put quotes around them. Null becomes empty
// text, and another value shows as its JSON, so a number 3 reads "3".
QString textOf(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return QString();
  return QString::fromStdString(value.dump());
}

// `over` holds what one text has different from the shared size and colour, as category names and
// highlighted foods do.
HighlightedText* dietText(const QString& text, QWidget* parent, TextStyle over = {}) {
  const TextStyle base{.fontSize = View::textSize, .color = primaryColor};
  auto* view = new HighlightedText(text, base.merge(over), parent);
  return view;
}

QWidget* heading(const QString& text, QWidget* parent) {
  return AppText::h2(text, {.caseType = AppTextCaseType::none}, parent);
}

QWidget* paragraph(const QString& text, QWidget* parent) {
  auto* view = AppText::body(text, {}, parent);
  return view;
}

// The callers static_cast the box's layout to QVBoxLayout, so another layout type here would break
// them.
QWidget* section(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(space::s);
  return box;
}

QWidget* patternsPart(const Json& patterns, QWidget* parent) {
  QWidget* box = section(parent);
  box->setObjectName(QStringLiteral("dietary.patterns"));
  auto* column = static_cast<QVBoxLayout*>(box->layout());
  column->addWidget(heading(ps::tcmPatterns, box));
  column->addWidget(paragraph(ps::patternsIntro, box));
  column->addWidget(paragraph(ps::patternsAddressed, box));
  // The JSON object is walked by iterator because the pattern's name is the key and its text the
  // value.
  for (auto it = patterns.begin(); it != patterns.end(); ++it) {
    auto* name = dietText(ps::bullet + QString::fromStdString(it.key()), box);
    name->setObjectName(QStringLiteral("dietary.pattern"));
    column->addWidget(name);
    column->addWidget(dietText(textOf(it.value()), box));
  }
  return box;
}

QWidget* foodsPart(const Json& foods, QWidget* parent) {
  QWidget* box = section(parent);
  box->setObjectName(QStringLiteral("dietary.foods"));
  auto* column = static_cast<QVBoxLayout*>(box->layout());
  column->addWidget(heading(ps::dietaryRecommendations, box));
  column->addWidget(AppText::h3(ps::generalGuidelines, {.fontWeight = 600, .caseType = AppTextCaseType::none}, box));
  for (const QString& text : ps::generalGuidelinesText) column->addWidget(paragraph(text, box));
  column->addWidget(AppText::h3(ps::outOfBalance, {.fontWeight = 600, .caseType = AppTextCaseType::none}, box));
  column->addWidget(paragraph(ps::outOfBalanceText, box));
  column->addWidget(AppText::h3(ps::onceResolved, {.fontWeight = 600, .caseType = AppTextCaseType::none}, box));
  for (const QString& text : ps::onceResolvedText) column->addWidget(paragraph(text, box));
  // A category's name is shown even when its value is no object or an empty one; it then has no
  // grid below it.
  for (auto category = foods.begin(); category != foods.end(); ++category) {
    auto* name = dietText(QString::fromStdString(category.key()), box, {.fontWeight = 600});
    name->setObjectName(QStringLiteral("dietary.category"));
    column->addWidget(name);
    const Json& items = category.value();
    if (items.is_object() && !items.empty()) {
      auto* grid = new QWidget(box);
      grid->setObjectName(QStringLiteral("dietary.foodGrid"));
      auto* cells = new QGridLayout(grid);
      cells->setContentsMargins(0, 0, 0, 0);
      int i = 0;
      for (auto food = items.begin(); food != items.end(); ++food, ++i) {
        // The type is tested before get<std::string>(), which throws on a value that is not a
        // string.
        const bool highlight = food.value().is_string() && food.value().get<std::string>() == "highlight";
        TextStyle over;
        if (highlight) over = {.color = dietHighlightColor, .decoration = TextDecoration::underline};
        auto* cell = dietText(ps::bullet + QString::fromStdString(food.key()), grid, over);
        cell->setObjectName(highlight ? QStringLiteral("dietary.highlightedFood") : QStringLiteral("dietary.food"));
        // Cells fill row by row: with three columns, food 4 (counted from 0) lands in row 1,
        // column 1.
        cells->addWidget(cell, i / View::columns, i % View::columns);
      }
      // The last row is padded with empty cells, so that every row has its three columns.
      for (; i % View::columns != 0; ++i) {
        // With four foods, i goes on from 4 to 5 and adds two empty cells; with three or six it
        // adds none.
        auto* empty = new QWidget(grid);
        empty->setObjectName(QStringLiteral("dietary.emptyCell"));
        cells->addWidget(empty, i / View::columns, i % View::columns);
      }
      for (int c = 0; c < View::columns; ++c) cells->setColumnStretch(c, 1);
      column->addWidget(grid);
    }
    column->addSpacing(View::categoryGap);
  }
  return box;
}

}  // namespace

bool hasFoodSection(const TreatmentPlan& plan, const char* key) { return foodSection(plan, key) != nullptr; }

// The patterns come before the foods; the widgets are not in a layout yet, so the caller has to
// place them.
QList<QWidget*> dietaryRecommendationsWidgetList(const TreatmentPlan& plan, QWidget* parent) {
  QList<QWidget*> out;
  if (const Json* patterns = foodSection(plan, "patterns")) out << patternsPart(*patterns, parent);
  if (const Json* foods = foodSection(plan, "foods")) out << foodsPart(*foods, parent);
  return out;
}

OfficeVisitDrawerDietaryRecommendations::OfficeVisitDrawerDietaryRecommendations(const TreatmentPlan& plan,
                                                                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("dietaryRecommendations"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(space::m);
  for (QWidget* part : dietaryRecommendationsWidgetList(plan, this)) column->addWidget(part);
}

}  // namespace vx::views
