/*
 * Turns the "food" entry of a visit item into up to two bordered cards and works out the height
 * each asks to be kept together with. Every card therefore has two sides, one that builds nodes
 * and one that adds up text heights and gaps, and a change of spacing or style in one has to be
 * made in the other. The JSON is read through _foodPayload, _patternEntries and _foodCategories,
 * both when deciding whether a card shows and when filling it, so a card is not built without
 * entries.
 */
#include "views/screens/reports/pages/report_dietary_recommendations.h"

#include <algorithm>
#include <cmath>

#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_care_cards.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;
using namespace vx::views::reports::care;

namespace {

// Needs at least one paragraph: _dietaryKeepHeight reads paragraphs.front() of the first section.
struct GuidelineSection {
  QString number;
  QString title;
  QStringList paragraphs;
};

// Built at the first call and kept for the whole run, so the returned reference stays valid. The
// list must not become empty, as _dietaryKeepHeight takes its front().
const std::vector<GuidelineSection>& guidelines() {
  static const std::vector<GuidelineSection> sections = {
      {QStringLiteral("1"),
       text::guideline1Title,
       {text::guideline1First, text::guideline1Second, text::guideline1Third}},
      {QStringLiteral("2"), text::guideline2Title, {text::guideline2First}},
      {QStringLiteral("3"), text::guideline3Title, {text::guideline3First, text::guideline3Second}},
  };
  return sections;
}

const QColor highlightGreen = signalStrongColor;

// Strings are read directly, and other values that are not null, such as numbers, go through
// displayText.
QString valueText(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return json::toQString(value.get_ref<const std::string&>());
  return json::displayText(value);
}

// An unset flag compares unequal to true, so an option nobody chose hides its card just as false
// does.
bool exactlyOn(const std::optional<bool>& flag) { return flag == true; }

print::PrintTextStyle bold(double size) { return reportBold(size); }

// The title beside the number circle takes the inner width less the circle and its gap.
constexpr double guidelineTitleWidth = _cardInnerWidth - 21;

// The width left to a food's name in one of three equal columns once the bullet is taken off. With
// an inner width of 300 and a bullet of 8 it would be 92; the lower bound of 0 keeps a wide bullet
// from giving a negative width.
double foodTextWidth() { return std::max(0.0, _cardInnerWidth / 3 - _measureWidth(text::foodBullet, _bodyStyle())); }

print::PrintTextStyle foodStyle(bool highlighted) {
  print::PrintTextStyle style = _bodyStyle();
  if (highlighted) {
    style.color = highlightGreen;
    style.decoration = print::PrintTextDecoration::underline;
  }
  return style;
}

// The title row is at least 16 high because of its number circle. A title of 14 with paragraphs of
// 24 and 12 gives 16 + 3 + 24 + 3 + 12 = 58, the gap of 3 standing between paragraphs but not
// after the last.
double guidelineSectionHeight(const GuidelineSection& s) {
  double height = std::max(16.0, _measureHeight(s.title, _headingStyle(), guidelineTitleWidth)) + 3;
  for (int i = 0; i < s.paragraphs.size(); ++i)
    height += (i > 0 ? 3 : 0) + _measureHeight(s.paragraphs[i], _bodyStyle(), _cardInnerWidth);
  return height;
}

// Goes through the foods three at a time, as build does with foodRow, and counts the tallest name
// of each row. Seven foods make rows of 3, 3 and 1. The 1 added to the name is the spacer under
// it.
double foodCategoryHeight(const QString& name, const ReportDietaryRecommendations::StringMap& foods) {
  double height = _measureHeight(name, bold(10), _cardInnerWidth) + 1;
  const double width = foodTextWidth();
  for (std::size_t i = 0; i < foods.size(); i += 3) {
    double tallest = 0;
    for (std::size_t j = i; j < std::min(i + 3, foods.size()); ++j)
      tallest = std::max(tallest, _measureHeight(foods[j].first, foodStyle(foods[j].second == u"highlight"), width));
    height += tallest;
  }
  return height;
}

NodePtr numberCircle(const QString& number) {
  return numberDisc(number, 16, reportColor.navy, reportBold(9, reportColor.white));
}

NodePtr guidelineSection(const GuidelineSection& s) {
  std::vector<NodePtr> children{row({{numberCircle(s.number)}, {hgap(5)}, {pdf::text(s.title, _headingStyle()), 1}}, 0,
                                    MainAxis::start, CrossAxis::start),
                                spacer(3)};
  for (int i = 0; i < s.paragraphs.size(); ++i) {
    if (i > 0) children.push_back(spacer(3));
    children.push_back(pdf::text(s.paragraphs[i], _bodyStyle()));
  }
  return column(std::move(children), 0, CrossAxis::stretch);
}

// Always makes three cells, so a short last row keeps its foods in the same columns as the rows
// above. With four foods the second row starts at 3 and holds one food and two empty cells;
// without these the one food would stretch over the full width.
NodePtr foodRow(const ReportDietaryRecommendations::StringMap& foods, std::size_t first) {
  std::vector<RowChild> cells;
  for (std::size_t j = first; j < first + 3; ++j) {
    if (j < foods.size()) {
      const bool highlighted = foods[j].second == u"highlight";
      cells.push_back(
          {row({{pdf::text(text::foodBullet, _bodyStyle())}, {pdf::text(foods[j].first, foodStyle(highlighted)), 1}}, 0,
               MainAxis::start, CrossAxis::start),
           1});
    } else {
      cells.push_back({std::make_shared<SpacerNode>(0, 0), 1});
    }
  }
  return row(std::move(cells), 0, MainAxis::start, CrossAxis::start);
}

NodePtr patternBlock(const QString& name, const QString& description) {
  return column({pdf::text(name, bold(12)), spacer(3), pdf::text(description, _bodyStyle())}, 0, CrossAxis::stretch);
}

// Has to follow patternBlock: the name in bold 12, a gap of 3, then the description.
double patternBlockHeight(const QString& name, const QString& description) {
  return _measureHeight(name, bold(12), _cardInnerWidth) + 3 +
         _measureHeight(description, _bodyStyle(), _cardInnerWidth);
}

}  // namespace

// Returns a copy, so the payload does not depend on the item staying alive.
std::optional<Json> ReportDietaryRecommendations::_foodPayload(const OfficeVisitItem& item) {
  const Json* food = json::member(item.data, "food");
  if (!food || !food->is_object()) return std::nullopt;
  return *food;
}

// A null value still makes an entry: {"a": null} gives one pair with an empty text, and the map
// counts as filled.
ReportDietaryRecommendations::StringMap ReportDietaryRecommendations::_stringMap(const Json& value) {
  StringMap out;
  if (!value.is_object()) return out;
  for (auto it = value.begin(); it != value.end(); ++it) out.emplace_back(json::toQString(it.key()), valueText(*it));
  return out;
}

ReportDietaryRecommendations::StringMap ReportDietaryRecommendations::_patternEntries(const Json& payload) {
  const Json* patterns = json::member(payload, "patterns");
  return patterns ? _stringMap(*patterns) : StringMap{};
}

// A category that is empty or not a map is dropped here, so no heading is printed without foods
// under it.
ReportDietaryRecommendations::FoodCategories ReportDietaryRecommendations::_foodCategories(const Json& payload) {
  FoodCategories out;
  const Json* foods = json::member(payload, "foods");
  if (!foods || !foods->is_object()) return out;
  for (auto it = foods->begin(); it != foods->end(); ++it) {
    StringMap entries = _stringMap(*it);
    if (!entries.empty()) out.emplace_back(json::toQString(it.key()), std::move(entries));
  }
  return out;
}

bool ReportDietaryRecommendations::_showPatterns(const ReportPreset& t, const Json& payload) {
  return exactlyOn(t.dietaryTcmPatterns) && !_patternEntries(payload).empty();
}

bool ReportDietaryRecommendations::_showFoods(const ReportPreset& t, const Json& payload) {
  return exactlyOn(t.dietaryFoodList) && !_foodCategories(payload).empty();
}

// Tests the same conditions as the early returns of build, so it is true just when build gives
// more than an empty box.
bool ReportDietaryRecommendations::hasContent(const ReportPreset& t, const OfficeVisitItem& item) {
  const auto payload = _foodPayload(item);
  return payload && (_showPatterns(t, *payload) || _showFoods(t, *payload));
}

// Asks for the card's head and its first pattern only, so a long list does not raise the request.
// The first pattern counts for at most _maxKeepTogether.
double ReportDietaryRecommendations::_tcmKeepHeight(const Json& payload) {
  const auto patterns = _patternEntries(payload);
  const double first = patterns.empty() ? 0 : patternBlockHeight(patterns.front().first, patterns.front().second);
  return _cardChromeHeight + _iconHeadingHeight(text::tcmTitle, text::tcmSubtitle) + 5 +
         _measureHeight(text::patternsAddressed, _emphasisStyle(), _cardInnerWidth) + 5 +
         std::min(_maxKeepTogether, first);
}

// Adds up the whole card first and asks for all of it when that fits the cap. Otherwise it asks
// for the head with the first guideline's title and first paragraph, enough to keep the heading
// from standing alone.
double ReportDietaryRecommendations::_dietaryKeepHeight(const Json& payload) {
  const double head = _cardChromeHeight + _iconHeadingHeight(text::dietTitle, text::dietCardSubtitle) + 10;
  double whole = head;
  const auto& sections = guidelines();
  for (std::size_t i = 0; i < sections.size(); ++i) whole += (i > 0 ? 10 : 0) + guidelineSectionHeight(sections[i]);
  // The two tens are the spacers above and below the lead-in to the food list.
  whole += _measureHeight(text::foodListLeadIn, _bodyStyle(), _cardInnerWidth) + 10 + 10;
  const auto categories = _foodCategories(payload);
  // The gap of 20 is counted after each category but the last, while build puts it before each but
  // the first. The sum is the same: three categories have two gaps, 40 in all.
  for (std::size_t i = 0; i < categories.size(); ++i)
    whole += foodCategoryHeight(categories[i].first, categories[i].second) + (i + 1 < categories.size() ? 20 : 0);
  if (whole <= _maxKeepTogether) return whole;
  const auto& first = sections.front();
  return head + std::max(16.0, _measureHeight(first.title, _headingStyle(), guidelineTitleWidth)) + 3 +
         _measureHeight(first.paragraphs.front(), _bodyStyle(), _cardInnerWidth);
}

NodePtr ReportDietaryRecommendations::build(const OfficeVisitItem& item, const ReportPreset& t) {
  const auto payload = _foodPayload(item);
  if (!payload) return sized(0, 0);
  const bool patterns = _showPatterns(t, *payload), foods = _showFoods(t, *payload);
  if (!patterns && !foods) return sized(0, 0);
  DateFormatOptions dateOptions;
  dateOptions.format = DateFormatterType::completeWithoutDayname;
  std::vector<NodePtr> children{
      ReportSectionTitle::build(text::dietTitle,
                                text::dietSubtitlePrefix + DateFormatter::toHuman(item.createdAt, dateOptions)),
      spacer(12)};
  if (patterns) {
    std::vector<NodePtr> card{
        _iconHeadingRow(QStringLiteral("assets/svg/report_yin_yang_icon.svg"), text::tcmTitle, text::tcmSubtitle),
        spacer(5), pdf::text(text::patternsAddressed, bold(12)), spacer(5)};
    const auto entries = _patternEntries(*payload);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) card.push_back(spacer(10));
      card.push_back(patternBlock(entries[i].first, entries[i].second));
    }
    for (auto& view : _keepTogether({_borderedCard(std::move(card))}, _tcmKeepHeight(*payload)))
      children.push_back(view);
  }
  // The gap belongs between the cards, so a single card gets none.
  if (patterns && foods) children.push_back(spacer(12));
  if (foods) {
    std::vector<NodePtr> card{_iconHeadingRow(QStringLiteral("assets/svg/report_clipboard_icon.svg"), text::dietTitle,
                                              text::dietCardSubtitle),
                              spacer(10)};
    const auto& sections = guidelines();
    for (std::size_t i = 0; i < sections.size(); ++i) {
      if (i > 0) card.push_back(spacer(10));
      card.push_back(guidelineSection(sections[i]));
    }
    card.push_back(spacer(10));
    card.push_back(pdf::text(text::foodListLeadIn, _bodyStyle()));
    card.push_back(spacer(10));
    const auto categories = _foodCategories(*payload);
    for (std::size_t i = 0; i < categories.size(); ++i) {
      if (i > 0) card.push_back(spacer(20));
      card.push_back(pdf::text(categories[i].first, bold(10)));
      card.push_back(spacer(1));
      // Must step by the three cells foodRow fills; a smaller step would print foods twice and a
      // larger one would skip some.
      for (std::size_t f = 0; f < categories[i].second.size(); f += 3) card.push_back(foodRow(categories[i].second, f));
    }
    for (auto& view : _keepTogether({_borderedCard(std::move(card))}, _dietaryKeepHeight(*payload)))
      children.push_back(view);
  }
  return column(std::move(children), 0, CrossAxis::stretch);
}

}  // namespace vx::views::reports
