/*
 * Writes the findings report of an exam as a delta document. calculateInfoGraphMeridiansData()
 * first picks the channels out of balance and pairs them with the clinic's texts;
 * buildInfoGraphFindingsDelta() then appends the sections in reading order: title, patient line,
 * introduction, channels, elements and ratios. The statement functions between them turn one
 * measure each into a sentence by comparing whole percentages with rising limits, so the order of
 * their checks matters. The functions keep no state, and their tables are constant.
 */
#include "views/screens/patient/graph/views/info_graph_findings.h"

#include <array>

#include "core/graph/treatment.h"
#include "utils/formatters/date_formatter.h"
#include "utils/formatters/string_formatter.h"
#include "utils/round_half_away.h"
#include "rich_text/delta_helpers.h"

namespace vx::views::graphs {

namespace {

using quill::appendBlankLine;
using quill::appendDelta;
using quill::appendLine;

// The attributes handed to appendLine() for titles and labels; lines without them stay plain.
const Json bold{{"bold", true}};

// These spellings are compared with Meridian::name, and their order, hands before feet, is the
// order in which channels appear in the report.
const std::array<const char*, 6> handChannels{"LU", "PC", "HT", "SI", "TE", "LI"};
const std::array<const char*, 6> footChannels{"SP", "LR", "KI", "BL", "GB", "ST"};

// One element with its introduction and associations. The name is the key that
// dominantElementLines() compares exactly, capitals included.
struct ElementInfo {
  const char* name;
  const char* description;
  // Paired by position with associationKeys. A list that is too short would still compile and
  // leave null pointers at its end, which print as empty values.
  std::array<const char*, 9> values;  // Sense Organ ... Environment
};

// Changing the order here means changing it in each row of elementTable; otherwise "Taste" could
// be printed with a colour.
const std::array<const char*, 9> associationKeys{"Sense Organ", "Tissue",  "Taste",  "Color",      "Sound",
                                                 "Odor",        "Emotion", "Season", "Environment"};

const std::array<ElementInfo, 5> elementTable{{
    {"Fire",
     "The Fire Element contains the Heart, Pericardium, Small Intestine and Triple Heater meridians. These regulate "
     "circulation, digestion, elimination, emotions, and hormone function in the body. The fire element has the "
     "following associations:",
     {"Tongue", "Vessels", "Bitter", "Red", "Laughing", "Scorched", "Joy", "Summer", "Heat"}},
    {"Water",
     "The Water Element contains the Bladder and Kidney meridians. These govern reproduction, water elimination, "
     "internal organs, and bones. The Water Element has the following associations:",
     {"Ears", "Bone", "Salty", "Blue/Black", "Groaning", "Putrid", "Fear", "Winter", "Cold"}},
    {"Wood",
     "The Wood Element contains the Liver and Gall Bladder meridians. These regulate body chemistry and energy "
     "distribution. The Wood Element has the following associations:",
     {"Eyes", "Tendons", "Sour", "Green", "Shouting", "Rancid", "Anger", "Spring", "Wind"}},
    {"Metal",
     "The Metal Element contains the Lung and Large Intestine meridians. These govern energy in the body and regulate "
     "water passage and respiration. The Metal Element has the following associations:",
     {"Nose", "Skin", "Pungent", "White", "Crying", "Rotten", "Grief/Sadness", "Autumn", "Dryness"}},
    {"Earth",
     "The Earth Element contains the Spleen and Stomach meridians. These regulate nourishment and energy "
     "transportation for the whole body. The Earth Element has the following associations:",
     {"Mouth", "Muscles", "Sweet", "Yellow", "Singing", "Fragrant", "Worry/Pensiveness", "Late Summer", "Dampness"}},
}};

// Rounds before the cast because the cast alone cuts off the fraction: 10.6 has to become 11, not
// 10. The limits in the statements therefore compare the same number the reader sees.
int percent(double value) { return static_cast<int>(roundHalfAwayFromZero(value)); }

QString n(int value) { return QString::number(value); }

}  // namespace

// Translates a channel's state into the sign stored with the clinic's texts, so "High" finds an
// entry marked "+". A state other than the three named, an empty one included, gives "Normal".
QString stateMark(const QString& state) {
  if (state == u"High") return QStringLiteral("+");
  if (state == u"Low") return QStringLiteral("-");
  if (state == u"Split") return QStringLiteral("X");
  return QStringLiteral("Normal");
}

// Fills three maps keyed by channel abbreviation: the channels to report, and for those with a
// clinic text the entry and its text. Without a treatment there are no candidates and all three
// stay empty.
InfoGraphMeridiansData calculateInfoGraphMeridiansData(const GetBarData& barData,
                                                       const QList<reference::MeridianInformation>& entries,
                                                       const Exam& exam) {
  InfoGraphMeridiansData data;
  // Bare pointers into barData's treatment, used only during this call. Null and "Normal" channels
  // are left out here, so the loops below need no such checks.
  std::vector<const Meridian*> candidates;
  if (barData.treatment)
    for (const auto& m : barData.treatment->meridians)
      if (m && m->state != u"Normal") candidates.push_back(m.get());
  // Takes the first candidate of that name, so a repeated channel is reported once.
  const auto first = [&](const QString& name) -> const Meridian* {
    for (const Meridian* m : candidates)
      if (m->name == name) return m;
    return nullptr;
  };
  std::vector<const char*> order(handChannels.begin(), handChannels.end());
  // A screening exam reports the six hand channels only; an unset mode counts as a full exam with
  // all twelve.
  if (!exam.screeningMode.value_or(false)) order.insert(order.end(), footChannels.begin(), footChannels.end());
  for (const char* channel : order)
    if (const Meridian* m = first(QString::fromLatin1(channel))) data.meridians.set(m->name, *m);
  // This pass looks at all candidates, not just those in the order above. In a screening exam with
  // LU and SP out of balance, SP can get a text here, yet the report leaves it out because it
  // walks the meridians map, which holds only LU.
  for (const reference::MeridianInformation& entry : entries) {
    const QString abbreviation = entry.meridianAbbrev.value_or(QString());
    for (const Meridian* m : candidates) {
      // Channel and sign must both match: a "High" LU takes the entry "LU" with "+", not the one
      // with "-". A missing field is compared as an empty string.
      if (m->name != abbreviation || stateMark(m->state) != entry.imbalanceSign.value_or(QString())) continue;
      data.meridianInformations.set(abbreviation, entry);
      data.deltas.set(abbreviation, entry.text.value_or(QString()));
      break;
    }
  }
  return data;
}

// Measures how far the smaller level falls short of the larger and names the larger side. Yin 40
// and Yang 50 give (1 - 40/50) * 100 = 20, hence "somewhat unequal" with a Yang dominance of 20%.
QString yinYangStatement(double yin, double yang) {
  int p = 0;
  QString side;
  // Dividing by the larger level keeps the divisor above zero for levels that are not negative.
  // Equal levels, two zeros included, skip both branches and leave p at 0.
  if (yin < yang) {
    p = percent((1 - yin / yang) * 100);
    side = QStringLiteral("Yang");
  } else if (yang < yin) {
    p = percent((1 - yang / yin) * 100);
    side = QStringLiteral("Yin");
  }
  // Decided on the rounded number, so 99.7 against 100 reads as equal although a side was chosen.
  // Past this point the side is never empty.
  if (p == 0) return QStringLiteral("Your Yin/Yang energy balance is equal.");
  if (p <= 10)
    return QStringLiteral("Your Yin/Yang energy balance is relatively equal with a slight ") + side +
           QStringLiteral(" tendency of ") + n(p) + QStringLiteral("%.");
  if (p <= 20)
    return QStringLiteral("Your Yin/Yang energy balance is somewhat unequal with a ") + side +
           QStringLiteral(" dominance of ") + n(p) +
           QStringLiteral("%. Metabolic and energetic difficulties may be present.");
  if (p <= 30)
    return QStringLiteral("Your Yin/Yang energy balance is unequal with a ") + side + QStringLiteral(" dominance of ") +
           n(p) + QStringLiteral("%. Metabolic and energetic difficulties may be present.");
  return QStringLiteral("Your Yin/Yang energy balance is very unequal with a strong ") + side +
         QStringLiteral(" dominance of ") + n(p) +
         QStringLiteral("%. Metabolic and energetic difficulties are likely.");
}

// Unlike the Yin/Yang and Left/Right statements, this one receives a finished percentage and the
// side as text, so it only rounds and picks the wording. Its limits are wider: 20 is still
// "relatively equal" here.
QString upperLowerStatement(const QString& mark, double value) {
  const int p = percent(value);
  if (p == 0) return QStringLiteral("Your Upper/Lower energy balance is equal.");
  if (p <= 20)
    return QStringLiteral("Your Upper/Lower energy balance is relatively equal with a slight ") + mark +
           QStringLiteral(" tendency of ") + n(p) + QStringLiteral("%.");
  if (p <= 30)
    return QStringLiteral("Your Upper/Lower energy balance is somewhat unequal with a ") + mark +
           QStringLiteral(" dominance of ") + n(p) + QStringLiteral("%.");
  if (p <= 40)
    return QStringLiteral("Your Upper/Lower energy balance is unequal with a strong ") + mark +
           QStringLiteral(" dominance of ") + n(p) +
           QStringLiteral("%. This may indicate a belt block condition or mental stress.");
  return QStringLiteral("Your Upper/Lower energy balance is very unequal with a strong ") + mark +
         QStringLiteral(" dominance of ") + n(p) +
         QStringLiteral("%. This likely indicates a belt block condition or mental stress.");
}

// Uses the same shortfall as yinYangStatement() with tighter limits. Left 80 and right 100 give
// 20, which is already "unequal with a strong" Right dominance, while 20 for Yin/Yang is only
// "somewhat unequal".
QString leftRightStatement(double left, double right) {
  int p = 0;
  QString side;
  if (left < right) {
    p = percent((1 - left / right) * 100);
    side = QStringLiteral("Right");
  } else if (left > right) {
    p = percent((1 - right / left) * 100);
    side = QStringLiteral("Left");
  }
  if (p == 0) return QStringLiteral("Your Left/Right energy balance is equal.");
  if (p <= 10)
    return QStringLiteral("Your Left/Right energy balance is relatively equal with a slight ") + side +
           QStringLiteral(" tendency of ") + n(p) + QStringLiteral("%.");
  if (p <= 15)
    return QStringLiteral("Your Left/Right energy balance is somewhat unequal with a ") + side +
           QStringLiteral(" dominance of ") + n(p) + QStringLiteral("%.");
  if (p <= 30)
    return QStringLiteral("Your Left/Right energy balance is unequal with a strong ") + side +
           QStringLiteral(" dominance of ") + n(p) +
           QStringLiteral(
               "%. Musculoskeletal conditions or multiple splits may be present. This may also indicate a "
               "belt block condition.");
  return QStringLiteral("Your Left/Right energy balance is very unequal with a strong ") + side +
         QStringLiteral(" dominance of ") + n(p) +
         QStringLiteral(
             "%. Musculoskeletal conditions or multiple splits are likely. This may also indicate a belt "
             "block condition.");
}

// The bands between the two open ends are 30 points wide and centred on the normal one, 86 to 115.
// Each limit belongs to the lower band: 85 is "somewhat low", 86 is normal.
QString energyLevelStatement(int e) {
  if (e <= 25)
    return QStringLiteral("Your overall level of Qi energy is very low (") + n(e) +
           QStringLiteral("%). This indicates a deficiency condition in the meridian channels.");
  if (e <= 55)
    return QStringLiteral("Your overall energy level is low (") + n(e) +
           QStringLiteral("%). This may indicate deficient Qi in the meridian channels.");
  if (e <= 85)
    return QStringLiteral("Your overall energy level is somewhat low (") + n(e) +
           QStringLiteral("%). This may indicate deficient Qi in the meridian channels.");
  if (e <= 115) return QStringLiteral("Your overall level of Qi energy is within the normal range (") + n(e) + "%).";
  if (e <= 145)
    return QStringLiteral("Your overall energy level is somewhat elevated (") + n(e) +
           QStringLiteral("%). This may indicate excessive Qi in the meridian channels.");
  if (e <= 175)
    return QStringLiteral("Your overall energy level is elevated (") + n(e) +
           QStringLiteral("%). This may indicate excessive Qi in the meridian channels.");
  return QStringLiteral("Your overall Qi energy level is very elevated (") + n(e) +
         QStringLiteral("%). This indicates an excess condition in the meridian channels.");
}

// Runs one way only: a higher value is better, and everything from 76 up shares the last sentence.
// The limits are inclusive, so 65 is "slightly low" and 66 "low normal".
QString energyStabilityStatement(int s) {
  if (s <= 30)
    return QStringLiteral("Your energy stability is extremely low (") + n(s) +
           QStringLiteral("%), likely indicating critical imbalance in your autonomic nervous system.");
  if (s <= 45)
    return QStringLiteral("Your energy stability is low (") + n(s) +
           QStringLiteral("%), indicating possible imbalance in your autonomic nervous system.");
  if (s <= 65)
    return QStringLiteral("Your energy stability is slightly low (") + n(s) +
           QStringLiteral("%), indicating possible imbalance in your autonomic nervous system.");
  if (s <= 75)
    return QStringLiteral("Your energy stability is within low normal limits (") + n(s) +
           QStringLiteral("%), likely indicating reasonably good autonomic nervous system balance.");
  return QStringLiteral("Your energy stability is within normal limits (") + n(s) +
         QStringLiteral("%), likely indicating good autonomic nervous system balance.");
}

// Gives ten lines for a known element, the introduction and nine bulleted associations, or a
// single line otherwise. "Fire" with most set starts "Your most dominant element is Fire." and
// goes on with "Sense Organ: Tongue".
QStringList dominantElementLines(const QString& element, bool most) {
  const QString word = most ? QStringLiteral("most") : QStringLiteral("least");
  for (const ElementInfo& info : elementTable) {
    if (element != QLatin1String(info.name)) continue;
    QStringList lines{QStringLiteral("Your ") + word + QStringLiteral(" dominant element is ") + element +
                      QStringLiteral(". ") + QString::fromUtf8(info.description)};
    for (std::size_t k = 0; k < associationKeys.size(); ++k)
      lines << QStringLiteral("\u2022 ") + QLatin1String(associationKeys[k]) + QStringLiteral(": ") +
                   QString::fromUtf8(info.values[k]);
    return lines;
  }
  // Reached when the name matches no row, as with an empty one.
  return {QStringLiteral("You do not have a clearly defined ") + word + QStringLiteral(" dominant element.")};
}

// Appends to one JSON array from top to bottom, so the order of the calls is the order of the
// page. Blank lines are entries of their own and close each section.
Json buildInfoGraphFindingsDelta(const GetBarData& baseline, const Patient* patient, const OrderedMap<QString>& deltas,
                                 const Exam& exam,
                                 const OrderedMap<reference::MeridianInformation>& meridianInformations,
                                 const OrderedMap<Meridian>& meridians, const GetBarData& yinYang) {
  Json doc = Json::array();
  appendLine(doc, QStringLiteral("Graph Findings"), std::nullopt, 1);
  appendBlankLine(doc);

  // Joins name, date and method with " - "; the date and its separator are dropped together when
  // the exam has no creation time.
  QString who = patient ? patient->fullName() : QString();
  if (exam.createdAt)
    who += QStringLiteral(" - ") + DateHelper::toHuman(*exam.createdAt, DateFormatterType::complete, true);
  // Lower-cased first, so that capitals inside the method's name don't survive beside the one
  // ucfirst() sets.
  who += QStringLiteral(" - ") + StringFormatter::ucfirst(exam.displayMethod().toLower()) + QStringLiteral(" Points");
  appendLine(doc, who, bold);
  appendBlankLine(doc);

  appendLine(doc, QStringLiteral("Meridian Analysis Information"), bold);
  appendBlankLine(doc);
  appendLine(doc, QStringLiteral("This is your Veltrix\u00AE Meridian Balance Report."), bold);
  appendLine(doc, QStringLiteral("This report summarizes the findings from today's Veltrix evaluation and shows how "
                                 "your acupuncture pathways are functioning as a whole."));
  appendLine(doc, QStringLiteral("The Veltrix system measures electrical activity at specific acupuncture points to "
                                 "help identify patterns of balance, stress, and pathway activity within the body."));
  appendLine(doc, QStringLiteral("The charts throughout this report help us identify areas of imbalance, monitor "
                                 "progress over time, and help guide your treatment plan."));
  appendBlankLine(doc);

  // Follows the order fixed when the map was filled. A channel without a clinic text is passed
  // over entirely, heading included.
  for (const auto& [channel, record] : meridians.entries) {
    const auto* entry = meridianInformations.find(channel);
    if (!entry) continue;
    appendLine(doc, entry->meridianAbbrev.value_or(channel) + QStringLiteral(" (") + record.state + QLatin1Char(')'),
               bold);
    // A text in deltas wins over the entry's own, which serves only when the map has none for this
    // channel. An empty text in deltas also counts as found and leaves just the heading.
    const QString* stored = deltas.find(channel);
    const QString text = stored ? *stored : entry->text.value_or(QString());
    // The text may be a stored delta or plain words; parseDeltaOrPlain() brings both into the form
    // that can be appended.
    if (!text.isEmpty()) appendDelta(doc, quill::parseDeltaOrPlain(text));
    appendBlankLine(doc);
  }

  appendLine(doc, QStringLiteral("Element Information"), bold);
  appendBlankLine(doc);
  // The most dominant element comes first, then the least, through the same code.
  for (const bool most : {true, false}) {
    const QString element = most ? baseline.dominantElement() : baseline.leastDominantElement();
    for (const QString& line : dominantElementLines(element, most)) appendLine(doc, line);
    appendBlankLine(doc);
  }

  appendLine(doc, QStringLiteral("Ratio Information"), bold);
  appendBlankLine(doc);
  // The Yin/Yang treatment is preferred and the baseline's stands in for it. The pointer may still
  // be null, hence the checks below; it is borrowed from the two arguments and not kept.
  const Treatment* analysis = yinYang.treatment ? yinYang.treatment.get() : baseline.treatment.get();
  const auto upperLower = analysis ? analysis->getUpperLowerLevel() : UpperLowerLevelData{};
  // All statements are worked out before any is appended. Missing Yin and Yang levels count as 0
  // and so read as equal. The third title names Right first, but the function takes the left level
  // first; swapping the arguments would name the wrong side.
  const std::pair<QString, QString> blocks[] = {
      {QStringLiteral("Yin vs. Yang"), yinYangStatement(yinYang.yinLevel.value_or(0), yinYang.yangLevel.value_or(0))},
      {QStringLiteral("Upper vs. Lower"), upperLowerStatement(upperLower.arrow, upperLower.percent)},
      {QStringLiteral("Right vs. Left"),
       leftRightStatement(analysis ? analysis->getLeftLevel() : 0, analysis ? analysis->getRightLevel() : 0)},
      {QStringLiteral("Energy Level"), energyLevelStatement(analysis ? analysis->getEnergyLevel() : 0)},
      {QStringLiteral("Energy Stability"), energyStabilityStatement(analysis ? analysis->getEnergyStability() : 0)},
  };
  // Title, sentence and blank line per block, so a further ratio needs only another pair in the
  // array.
  for (const auto& [title, statement] : blocks) {
    appendLine(doc, title, bold);
    appendLine(doc, statement);
    appendBlankLine(doc);
  }
  return doc;
}

}  // namespace vx::views::graphs
