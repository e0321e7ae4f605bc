/*
 * Runs the expert cascade for one exam and collects its treatment points. populateList fetches the
 * previous exam and tries expertTx10, then expertTx20; either one ends the cascade by returning
 * true. Otherwise expertTx40 adds points for states that repeat across exams, and expertTx50 adds
 * the exam's derived protocol. The steps append to the shared list `points`, whose order and
 * priorities decide how distributeExpertPoints places them. Analyses are cached per exam, so later
 * steps reuse the work of earlier ones.
 */
#include "core/treatment_derivation/expert_tx.h"

#include <date/date.h>

#include "core/analysis_errors.h"
#include "core/graph/exam_analysis.h"
#include "core/graph/treatment.h"
#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "core/treatment_derivation/channel_rules.h"
#include "core/treatment_derivation/point_tables.h"

namespace vx {
namespace {

using Candidate = ExpertMeridianStatesAndTreatment;

const std::vector<QString>& allChannels() {
  static const std::vector<QString> all(channelOrder.begin(), channelOrder.end());
  return all;
}

// The reasons of one-channel points, "<channel><suffix>", made once per channel.
using ChannelReasons = std::array<QString, kChannelCount>;
// The suffix brings its own leading space, so channel LU with " Split" gives "LU Split".
ChannelReasons reasonsWith(const char* suffix) {
  ChannelReasons reasons;
  for (int ch = 0; ch < kChannelCount; ++ch) reasons[ch] = channelOrder[ch] + QLatin1String(suffix);
  return reasons;
}
const ChannelReasons& splitReasons() {
  static const ChannelReasons reasons = reasonsWith(" Split");
  return reasons;
}
const ChannelReasons& lowReasons() {
  static const ChannelReasons reasons = reasonsWith(" Low");
  return reasons;
}
const ChannelReasons& highReasons() {
  static const ChannelReasons reasons = reasonsWith(" High");
  return reasons;
}
const ChannelReasons& highOrLowReasons() {
  static const ChannelReasons reasons = reasonsWith(" High or Low");
  return reasons;
}
const ChannelReasons& historicallyLowReasons() {
  static const ChannelReasons reasons = reasonsWith(" Historically Low");
  return reasons;
}
const ChannelReasons& historicallyHighReasons() {
  static const ChannelReasons reasons = reasonsWith(" Historically High");
  return reasons;
}
const ChannelReasons& historicallySplitReasons() {
  static const ChannelReasons reasons = reasonsWith(" Historically Split");
  return reasons;
}

// The priority steers distributeExpertPoints: 1 takes a channel's first place, 2 joins channels
// that already have a point, and 0 or 3 and above fill free places. Points naming three or more
// channels become group points there, whatever their priority or group flag.
TreatmentPointPtr makePoint(QString label, QString reason, std::vector<QString> channels, bool group, int priority,
                            QString modality = QStringLiteral("treat")) {
  auto p = std::make_shared<TreatmentPoint>();
  p->point = std::move(label);
  p->pointReason = std::move(reason);
  p->channels = std::move(channels);
  p->isGroupPoint = group;
  p->priority = priority;
  p->treatmentModality = std::move(modality);
  return p;
}

// Compares calendar days, not elapsed time: 23:50 and 00:10 of the next day are different days
// although twenty minutes apart.
bool sameDay(TimePoint a, TimePoint b) {
  return std::chrono::floor<date::days>(a) == std::chrono::floor<date::days>(b);
}

double upperLowerPercent(const Treatment& t) { return t.getUpperLowerLevel().percent; }

// The order of the rules matters. Each match marks its two channels as treated, so an earlier rule
// can take a channel that a later one would also have matched.
void applyCombinations(Candidate& c, const channel_rules::PairRules& rules) {
  for (const channel_rules::PairRule& r : rules) ExpertTx::treatLowHighCombination(c, r.low, r.high, r.label);
}

// The reason of a low/high combination, "-<low>,+<high>", made once per pair of channels.
const QString& combinationReason(int low, int high) {
  // The full table of low and high channels is filled on the first call, so later calls just
  // return a reference. Low HT with high KI reads "-HT,+KI".
  static const std::array<std::array<QString, kChannelCount>, kChannelCount> reasons = [] {
    std::array<std::array<QString, kChannelCount>, kChannelCount> out;
    for (int l = 0; l < kChannelCount; ++l)
      for (int h = 0; h < kChannelCount; ++h)
        out[l][h] = QStringLiteral("-") + channelOrder[l] + QStringLiteral(",+") + channelOrder[h];
    return out;
  }();
  return reasons.at(low).at(high);
}

// The suffix makes the text differ from the plain state names, so later comparisons with Low or
// High fail and the channel isn't treated twice.
void mark(QString& state) { state += ExpertTx::kTreatedMark; }

}  // namespace

ExpertTx::ExpertTx(std::shared_ptr<const Exam> examValue, std::shared_ptr<const Patient> patientValue,
                   TenantPreferences preferencesValue, bool eamEnabledValue,
                   std::shared_ptr<const ExamHistoryQuery> historyValue)
    : exam(std::move(examValue)),
      patient(std::move(patientValue)),
      preferences(std::move(preferencesValue)),
      eamEnabled(eamEnabledValue),
      history(std::move(historyValue)) {
  points.reserve(32);
}

// Copies just the settings the cascade reads. A missing name stays missing, so the defaults in
// analysisInputs and derivationSettings still apply. A setting newly read by the cascade has to be
// listed here too, or getExpertTreatmentPoints will not pass it on.
TenantPreferences ExpertTx::settingsUsed(const TenantPreferences& all) {
  // In the map's order, so each entry goes in at the end.
  static const std::array<QString, 9> names = {
      QStringLiteral("jing_well_measurement_calculations"),
      QStringLiteral("jing_well_measurement_calculations_normal_range"),
      QStringLiteral("jing_well_measurement_calculations_split_value"),
      QStringLiteral("measurement_scale"),
      QStringLiteral("source_measurement_calculations"),
      QStringLiteral("source_measurement_calculations_normal_range"),
      QStringLiteral("source_measurement_calculations_split_value"),
      QStringLiteral("treatment_order"),
      QStringLiteral("treatment_philosophy"),
  };
  TenantPreferences used;
  for (const QString& name : names)
    if (const auto it = all.find(name); it != all.end()) used.emplace_hint(used.end(), name, it->second);
  return used;
}

std::optional<QString> ExpertTx::patientId() const { return patient ? patient->id : std::nullopt; }

// The steps run in a fixed order, and the first two decide whether the rest run at all. The
// previous exam is fetched up front because both expertTx10 and expertTx40 need it. Without a
// creation time the page stays empty, and expertTx10 returns false.
QCoro::Task<> ExpertTx::populateList() {
  ExamPage earlier;
  // Without a creation time there is nothing to compare "earlier" with.
  if (exam && exam->createdAt) {
    if (!history) throw DerivationError(QStringLiteral("No exam history query for the expert treatment derivation"));
    QCoro::Task<ExamPage> request =
        history->fetchMany(ExamListQuery::earlierExam(patientId(), exam->createdAt->toUtc()));
    earlier = co_await request;
  }
  if (expertTx10(earlier)) co_return;
  if (expertTx20()) co_return;
  // expertTx10 has finished with the page, so it can be moved into the last step that reads it.
  QCoro::Task<> step40 = expertTx40(std::move(earlier));
  co_await step40;
  expertTx50();
}

// An exam without a method counts as "source". The inputs read from the settings are cached in two
// slots, one for "source" and one shared by other methods, so the settings are not parsed again
// for each exam of the 60-day window.
std::shared_ptr<Treatment> ExpertTx::prepExpertTreatmentForExam(std::shared_ptr<const Exam> target) const {
  const QString method = target && target->method ? *target->method : QStringLiteral("source");
  std::optional<AnalysisInputs>& cached = method == u"source" ? sourceInputs_ : otherInputs_;
  if (!cached) cached = analysisInputs(preferences, method, eamEnabled);
  return Treatment::createFromExamSync(cached->calcType, cached->eamFlag, std::move(target), cached->normalRangeValue,
                                       patient, cached->splitValue, cached->treatmentPhilosophy);
}

namespace {

// Whether two exams hold the same imbalance override records (the same objects, in the same
// order). Separate records with equal values are not the same: each would be completed and saved
// by its own analysis.
bool sameOverrideRecords(const Exam& a, const Exam& b) {
  // A missing list and an empty list count the same, so two exams without overrides match.
  const bool aHas = a.imbalanceOverrides && !a.imbalanceOverrides->isEmpty();
  const bool bHas = b.imbalanceOverrides && !b.imbalanceOverrides->isEmpty();
  if (!aHas || !bHas) return aHas == bHas;
  const auto& x = *a.imbalanceOverrides;
  const auto& y = *b.imbalanceOverrides;
  if (x.size() != y.size()) return false;
  for (qsizetype i = 0; i < x.size(); ++i)
    if (x[i].ptr() != y[i].ptr()) return false;
  return true;
}

// Whether an analysis of `a` serves for `b`: the same exam object, or an equal copy of it that
// shares its override records.
bool sameAnalysisInput(const Exam* a, const Exam* b) {
  // This also covers two null pointers. Past the next check both exams exist and can be
  // dereferenced.
  if (a == b) return true;
  if (!a || !b) return false;
  return sameOverrideRecords(*a, *b) && *a == *b;
}

}  // namespace

// Prefers the analysis handed in by the caller and falls back to the cascade's own cache. The
// result is const because a reused analysis belongs to someone else; code that must change an
// analysis goes through ownAnalysis.
std::shared_ptr<const Treatment> ExpertTx::analysed(const std::shared_ptr<const Exam>& target) {
  if (reusedAnalysis && sameAnalysisInput(reusedAnalysis->exam.get(), target.get())) return reusedAnalysis;
  return ownAnalysis(target);
}

// Looks up the cache by exam content, not just by pointer, because the same exam can arrive as a
// separate object from the two history requests. If the analysis throws, nothing is cached.
std::shared_ptr<Treatment> ExpertTx::ownAnalysis(const std::shared_ptr<const Exam>& target) {
  for (const auto& [key, analysis] : analyses_)
    if (sameAnalysisInput(key.get(), target.get())) return analysis;
  auto analysis = prepExpertTreatmentForExam(target);
  analyses_.emplace_back(target, analysis);
  return analysis;
}

// Merges one channel's states from two exams. Split wins over everything, and High or Low wins
// over Normal or its own equal. High against Low fails both of those tests and falls through to
// kJingWellPoint, which doShenKoLuoTonifySedate later turns into a jing-well point. Two Normals
// stay Normal.
QString ExpertTx::combinedState(const QString& a, const QString& b) {
  if (a == state::Split || b == state::Split) return state::Split;
  if ((a == state::High && b != state::Low) || (b == state::High && a != state::Low)) return state::High;
  if ((a == state::Low && b != state::High) || (b == state::Low && a != state::High)) return state::Low;
  if (a != state::Normal && b != state::Normal) return kJingWellPoint;
  return state::Normal;
}

// Applies when the exam and the previous one fall on the same day and exactly one of them is a
// jing-well exam. It then merges their states channel by channel and treats the merged picture.
// False means nothing was added and the cascade goes on; true ends it.
bool ExpertTx::expertTx10(const ExamPage& earlier) {
  const auto a = analysed(exam);
  // The total counts all matches, while the page may still hold no record, so both are checked
  // before front().
  if (earlier.totalResources <= 0 || earlier.resources.empty()) return false;
  const auto b = analysed(earlier.resources.front());

  if (!sameDay(a->examDateTime(), b->examDateTime())) return false;
  const bool aJingWell = a->examType() == u"jing_well";
  const bool bJingWell = b->examType() == u"jing_well";
  if (aJingWell == bJingWell) return false;

  std::array<QString, kChannelCount> states;
  for (int ch = 0; ch < kChannelCount; ++ch)
    states[ch] = combinedState(a->meridians[ch]->state, b->meridians[ch]->state);

  // Four or more merged splits are covered by a single SP 21 point over all channels. With three
  // splits, each channel gets its own luo point instead.
  int splits = 0;
  for (const QString& s : states)
    if (s == state::Split) ++splits;
  if (splits >= 4) {
    points.push_back(makePoint(QStringLiteral("SP 21"), QStringLiteral(" 4 or More Combined Splits in Today's Graphs"),
                               allChannels(), true, 0));
  } else {
    for (int ch = 0; ch < kChannelCount; ++ch)
      if (states[ch] == state::Split) addLuoBodyPoint(ch);
  }

  // One exam at 35 percent or more is enough. The split points added above stay, but the kidney
  // return, group and combination points below are left out.
  if (upperLowerPercent(*a) >= 35 || upperLowerPercent(*b) >= 35) {
    addBeltBlockBodyPoints();
    return true;
  }
  // Here both exams must have a mean below 40, unlike the belt block, where one of them suffices.
  if (a->mean < 40 && b->mean < 40) addKidneyReturnProtocolPoints();

  for (const channel_rules::GroupRule& g : channel_rules::groups()) {
    // This is a reference into states, so marking the group's first channel below changes it too.
    // It must not be read after that.
    const QString& first = states[g.channels[0]];
    if (first != state::Low && first != state::High) continue;
    if (states[g.channels[1]] != first || states[g.channels[2]] != first) continue;
    points.push_back(makePoint(g.label, g.expertReason, g.channelNames, true, 2));
    // Marked channels no longer match Low or High, so doShenKoLuoTonifySedate below adds no
    // further points for them.
    for (int ch : g.channels) mark(states[ch]);
  }

  const Candidate chosen = doShenKoLuoTonifySedate(states);
  points.insert(points.end(), chosen.treatmentPoints.begin(), chosen.treatmentPoints.end());
  return true;
}

// Tries the luo, sheng and ko rules in four orders, each on its own copy of the states, and
// returns the attempt with the fewest points. A pair rule treats two channels with one point, so
// the order that finds more pairs wins: with two low and two high channels, two pairs give 2
// points, while one pair and two single points give 3. Split channels are ignored, since the
// caller has already handled them.
ExpertMeridianStatesAndTreatment ExpertTx::doShenKoLuoTonifySedate(const std::array<QString, kChannelCount>& states) {
  using Op = void (*)(Candidate&);
  struct Order {
    int priority;
    std::array<Op, 3> ops;
  };
  const std::array<Order, 4> orders = {{
      {6, {&luo, &sheng, &ko}},
      {5, {&luo, &ko, &sheng}},
      {4, {&sheng, &luo, &ko}},
      {3, {&sheng, &ko, &luo}},
  }};

  std::optional<Candidate> best;
  for (const Order& order : orders) {
    Candidate c;
    c.meridianStates = states;
    c.priority = order.priority;
    for (Op op : order.ops) op(c);
    for (int ch = 0; ch < kChannelCount; ++ch) {
      QString& s = c.meridianStates[ch];
      // Channels left over after the combination rules get a point of their own. The state is
      // marked each time, so the checks that follow don't match the same channel again.
      if (s == state::High) {
        addSedationBodyPoint(c, ch);
        mark(s);
      }
      if (s == state::Low) {
        addTonificationBodyPoint(c, ch);
        mark(s);
      }
      if (s == kJingWellPoint) {
        addJingWellBodyPoint(c, ch);
        mark(s);
      }
    }
    // The orders are tried from the highest priority down, so among equal counts the first one
    // found stays.
    if (!best || c.treatmentPoints.size() < best->treatmentPoints.size()) best = std::move(c);
  }
  return std::move(*best);
}

// The belt-block rule for a single exam, reached when expertTx10 did not apply. Below 35 percent
// it adds nothing and lets the cascade go on.
bool ExpertTx::expertTx20() {
  const auto a = analysed(exam);
  if (upperLowerPercent(*a) < 35) return false;
  std::vector<QString> splitNames;
  for (int ch = 0; ch < kChannelCount; ++ch)
    if (a->meridians[ch]->state == state::Split) splitNames.push_back(channelOrder[ch]);
  if (splitNames.size() >= 4) {
    // This SP 21 lists just the split channels, whereas the one in expertTx10 lists all of them.
    // With at least four names it still counts as a group point in distributeExpertPoints.
    points.push_back(makePoint(QStringLiteral("SP 21"), QStringLiteral("4 or More Splits"), splitNames, true, 0));
  } else {
    for (int ch = 0; ch < kChannelCount; ++ch)
      if (a->meridians[ch]->state == state::Split) addLuoBodyPoint(ch);
  }
  addBeltBlockBodyPoints();
  return true;
}

// Picks at most one state per channel from two votes and adds the enhanced points for it. The
// first vote compares this exam with the previous one; the second looks at the last 60 days and
// overrides the first where it reaches a result. The page is taken by value because the coroutine
// can be suspended while it is in use.
QCoro::Task<> ExpertTx::expertTx40(ExamPage earlier) {
  std::array<QString, kChannelCount> voted;

  const auto a = analysed(exam);
  if (earlier.totalResources > 0 && !earlier.resources.empty()) {
    const auto b = analysed(earlier.resources.front());
    for (int ch = 0; ch < kChannelCount; ++ch) {
      const QString& sa = a->meridians[ch]->state;
      // A state counts when both exams agree on it and it isn't Normal.
      voted[ch] = sa != state::Normal && sa == b->meridians[ch]->state ? sa : state::Normal;
    }
  }

  // The vote of the last 60 days; an exam without a creation time has no window, and an empty
  // window has no newest exam to vote with.
  if (exam && exam->createdAt) {
    if (!history) throw DerivationError(QStringLiteral("No exam history query for the expert treatment derivation"));
    QCoro::Task<ExamPage> request =
        history->fetchMany(ExamListQuery::lastSixtyDays(patientId(), exam->createdAt->toUtc()));
    const ExamPage window = co_await request;
    std::vector<std::shared_ptr<const Treatment>> analyses;
    for (const auto& e : window.resources) analyses.push_back(analysed(e));
    if (!analyses.empty()) {
      // At least half of the other exams must share the newest exam's state. Four exams need 1.5,
      // so two matches; five need 2. The division is done in double so that the half isn't lost.
      const double needed = (static_cast<double>(analyses.size()) - 1) / 2;
      for (int ch = 0; ch < kChannelCount; ++ch) {
        const QString& newest = analyses[0]->meridians[ch]->state;
        int matches = 0;
        for (std::size_t k = 1; k < analyses.size(); ++k)
          if (analyses[k]->meridians[ch]->state == newest) ++matches;
        // A window with one exam needs 0 matches, so the test for more than zero stops it from
        // voting alone. A Normal newest state leaves the result of the first vote in place.
        if (matches >= needed && matches > 0 && newest != state::Normal) voted[ch] = newest;
      }
    }
  }

  for (int ch = 0; ch < kChannelCount; ++ch) {
    const QString& v = voted[ch];
    // Entries stay empty when neither vote reached the channel, for instance when there was no
    // earlier exam.
    if (v.isEmpty() || v == state::Normal) continue;
    // Equal without regard to case; texts of another length never are.
    const auto is = [&v](QStringView word) {
      return v.size() == word.size() && v.compare(word, Qt::CaseInsensitive) == 0;
    };
    if (is(u"split")) addEnhancedSplitProtocol(ch);
    else if (is(u"high")) addEnhancedSedateProtocol(ch);
    else if (is(u"low")) addEnhancedTonifyProtocol(ch);
  }
}

// The calculation settings depend on the exam's method, while the treatment philosophy is shared
// by all methods and defaults to "traditional".
AnalysisInputs ExpertTx::analysisInputs(const TenantPreferences& preferences, const QString& method, bool eamEnabled) {
  const MeasurementCalcSettings settings = NimbrelTenantPreferences::measurementCalcSettings(preferences, method);
  return {settings.calcType, eamEnabled, settings.normalRangeValue, settings.splitValue,
          settingText(preferences, QStringLiteral("treatment_philosophy")).value_or(QStringLiteral("traditional"))};
}

// Without settings the scale is 200 and the order "anatomical". Since deriveTreatmentSync reorders
// for "priority" alone, the default keeps the derived order.
DerivationSettings ExpertTx::derivationSettings(const TenantPreferences& preferences) {
  double scale = 200;
  if (const auto text = settingText(preferences, QStringLiteral("measurement_scale")))
    scale = measurementScaleFromText(*text);
  return {scale, settingText(preferences, QStringLiteral("treatment_order")).value_or(QStringLiteral("anatomical"))};
}

// Returns the given analysis when it was made with the same inputs and derivation settings the
// cascade would use, and null otherwise. Null is no error: the cascade then makes its own
// analysis.
std::shared_ptr<const Treatment> ExpertTx::reusableAnalysis(const Treatment& analysis,
                                                            const TenantPreferences& preferences, bool eamEnabled) {
  // Reuse needs shared ownership, because the cascade can outlive the caller's reference. An
  // analysis not held by a shared_ptr gives null here.
  std::shared_ptr<const Treatment> owned = analysis.weak_from_this().lock();
  if (!owned || !owned->exam) return nullptr;
  try {
    // The settings prepExpertTreatmentForExam and expertTx50 would use for this exam. A setting
    // they would fail on is left for them to report, at the same step as without reuse.
    const QString method = owned->exam->method ? *owned->exam->method : QStringLiteral("source");
    return owned->madeWith(analysisInputs(preferences, method, eamEnabled), derivationSettings(preferences)) ? owned
                                                                                                             : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Adds the shorter of the exam's two derived protocols, leaving out what the cascade already has.
// The points go in with priority 0, so they take just the places that points from earlier steps
// left free.
void ExpertTx::expertTx50() {
  const DerivationSettings derivation = derivationSettings(preferences);
  std::shared_ptr<const Treatment> t = analysed(exam);
  // A reused analysis already has its protocols, as reusableAnalysis compared its derivation
  // settings, and it must not be changed. Otherwise ownAnalysis returns the cached object that
  // analysed just gave, this time open to change.
  if (t != reusedAnalysis) {
    // The cascade's own analysis gets its protocols now.
    std::shared_ptr<Treatment> own = ownAnalysis(exam);
    own->deriveTreatmentSync(derivation.measurementScale, derivation.treatmentOrder);
    t = own;
  }
  if (t->mean < 40) addKidneyReturnProtocolPoints();

  const auto& basic = t->treatmentProtocol.candidates.at(0).meridiansAndTreatments.treatmentPoints;
  const auto& advanced = t->treatmentProtocol.candidates.at(1).meridiansAndTreatments.treatmentPoints;
  // The advanced protocol is chosen only when strictly shorter: 5 points against 6 picks it, while
  // 6 against 6 keeps the basic one.
  const TreatmentPointList& chosen =
      t->basicEqualsAdvanced ? basic : (advanced.size() < basic.size() ? advanced : basic);

  for (const auto& source : chosen) {
    QString label = source->point;
    label.remove(QLatin1Char('-'));
    bool skip = false;
    for (const auto& p : points) {
      // A point is dropped when its label or its reason is already in the list. The list includes
      // points added by this loop, so of several protocol points with one reason just the first
      // gets in. Belt Block is exempt because more than one point carries that reason, as in
      // addBeltBlockBodyPoints.
      if (p->point == label || (p->pointReason == source->pointReason && source->pointReason != u"Belt Block")) {
        skip = true;
        break;
      }
    }
    if (skip) continue;
    // The modality isn't copied from the source point; makePoint sets its default, "treat".
    points.push_back(makePoint(label, source->pointReason, source->channels, source->isGroupPoint, 0));
  }
}

void ExpertTx::addLuoBodyPoint(int ch) {
  points.push_back(makePoint(point_tables::luo.at(ch), splitReasons().at(ch), {channelOrder[ch]}, false, 5));
}

// Both points name all channels, so distributeExpertPoints lists them as group points and they
// take no channel's place.
void ExpertTx::addBeltBlockBodyPoints() {
  for (const QString& label : {QStringLiteral("TE 5"), QStringLiteral("GB 41")})
    points.push_back(makePoint(label, QStringLiteral("Belt Block"), allChannels(), true, 0));
}

void ExpertTx::addKidneyReturnProtocolPoints() {
  const std::array<std::pair<QString, QString>, 3> protocol = {{{QStringLiteral("BL 40"), QStringLiteral("sedate")},
                                                                {QStringLiteral("BL 23"), QStringLiteral("tonify")},
                                                                {QStringLiteral("BL 11"), QStringLiteral("tonify")}}};
  // These points carry a direction of their own, sedate or tonify, in place of the default
  // "treat".
  for (const auto& [label, modality] : protocol)
    points.push_back(makePoint(label, QStringLiteral("Kidney Return Protocol"), allChannels(), true, 0, modality));
}

// Adds a pair of points whose order and priorities work together. In distributeExpertPoints the
// first, with priority 3, takes a free place on the channel. The historical one, with priority 1,
// then claims the first place and moves the other down to second. The sedate and split protocols
// follow the same pattern.
void ExpertTx::addEnhancedTonifyProtocol(int ch) {
  points.push_back(makePoint(point_tables::enhancedTonify.at(ch), lowReasons().at(ch), {channelOrder[ch]}, true, 3));
  points.push_back(makePoint(point_tables::enhancedTonifyHistorical.at(ch), historicallyLowReasons().at(ch),
                             {channelOrder[ch]}, true, 1));
}

void ExpertTx::addEnhancedSedateProtocol(int ch) {
  points.push_back(makePoint(point_tables::enhancedSedate.at(ch), highReasons().at(ch), {channelOrder[ch]}, true, 3));
  points.push_back(makePoint(point_tables::enhancedSedateHistorical.at(ch), historicallyHighReasons().at(ch),
                             {channelOrder[ch]}, true, 1));
}

void ExpertTx::addEnhancedSplitProtocol(int ch) {
  points.push_back(makePoint(point_tables::enhancedSplit.at(ch), splitReasons().at(ch), {channelOrder[ch]}, true, 3));
  points.push_back(makePoint(point_tables::enhancedSplitHistorical.at(ch), historicallySplitReasons().at(ch),
                             {channelOrder[ch]}, true, 1));
}

void ExpertTx::addTonificationBodyPoint(Candidate& c, int ch) {
  c.treatmentPoints.push_back(
      makePoint(point_tables::expertTonification.at(ch), lowReasons().at(ch), {channelOrder[ch]}, false, 5));
}

void ExpertTx::addSedationBodyPoint(Candidate& c, int ch) {
  c.treatmentPoints.push_back(
      makePoint(point_tables::sedation.at(ch), highReasons().at(ch), {channelOrder[ch]}, false, 5));
}

// Used for channels that were High in one exam and Low in the other, hence the reason "High or
// Low".
void ExpertTx::addJingWellBodyPoint(Candidate& c, int ch) {
  c.treatmentPoints.push_back(
      makePoint(point_tables::jingWell.at(ch), highOrLowReasons().at(ch), {channelOrder[ch]}, false, 5));
}

// Adds one point for a low and a high channel, or does nothing unless both states match exactly.
// Marking both channels afterwards keeps later rules and the single-channel points from treating
// them again.
void ExpertTx::treatLowHighCombination(Candidate& c, int low, int high, const QString& point) {
  if (c.meridianStates[low] != state::Low || c.meridianStates[high] != state::High) return;
  c.treatmentPoints.push_back(
      makePoint(point, combinationReason(low, high), {channelOrder[low], channelOrder[high]}, true, 2));
  mark(c.meridianStates[low]);
  mark(c.meridianStates[high]);
}

void ExpertTx::sheng(Candidate& c) { applyCombinations(c, channel_rules::expertSheng()); }

void ExpertTx::ko(Candidate& c) {
  auto& s = c.meridianStates;
  // The case of three channels is tested before the pair rules. A pair rule that marked one of the
  // three first would keep this case from matching.
  if (s[HT] == state::Low && s[PC] == state::Low && s[KI] == state::High) {
    const std::vector<QString> channels = {channelOrder[HT], channelOrder[PC], channelOrder[KI]};
    // Both points name the same three channels, so they end up among the group points, not on
    // single channels.
    c.treatmentPoints.push_back(makePoint(QStringLiteral("HT 3"), QStringLiteral("-HT,+KI"), channels, true, 2));
    c.treatmentPoints.push_back(makePoint(QStringLiteral("PC 9"), QStringLiteral("PC Low"), channels, true, 2));
    mark(s[HT]);
    mark(s[PC]);
    mark(s[KI]);
  }
  applyCombinations(c, channel_rules::ko());
}

void ExpertTx::luo(Candidate& c) { applyCombinations(c, channel_rules::luo()); }

}  // namespace vx
