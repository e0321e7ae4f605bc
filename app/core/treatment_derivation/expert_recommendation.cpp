// The "expert" option: the cascade's points distributed into at most one primary and one
// secondary point per channel, and the group points.
#include <algorithm>
#include <array>

#include "core/analysis_errors.h"
#include "core/graph/treatment.h"
#include "core/treatment_derivation/expert_tx.h"

namespace vx {
namespace {

// Channel to point, keys kept in the order of first insertion. The twelve channels of the
// channel order are found by index; any other name by comparison.
class ChannelMap {
public:
  ChannelMap() { entries_.reserve(kChannelCount); }
  TreatmentPointPtr get(const QString& channel) const {
    const int at = slotOf(channel, channelIndexOf(channel));
    return at < 0 ? nullptr : entries_[at].second;
  }
  void set(const QString& channel, TreatmentPointPtr point) {
    const int index = channelIndexOf(channel);
    const int at = slotOf(channel, index);
    if (at >= 0) {
      entries_[at].second = std::move(point);
      return;
    }
    if (index >= 0) byChannel_[index] = static_cast<int>(entries_.size());
    entries_.emplace_back(channel, std::move(point));
  }
  const std::vector<std::pair<QString, TreatmentPointPtr>>& entries() const { return entries_; }

private:
  // The entry of `channel`, whose index in the channel order is `index` (-1 for another name).
  int slotOf(const QString& channel, int index) const {
    if (index >= 0) return byChannel_[index];
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].first == channel) return static_cast<int>(i);
    return -1;
  }
  std::vector<std::pair<QString, TreatmentPointPtr>> entries_;
  std::array<int, kChannelCount> byChannel_ = [] {
    std::array<int, kChannelCount> none;
    none.fill(-1);
    return none;
  }();
};

bool holds(const TreatmentPointList& list, const TreatmentPointPtr& p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

}  // namespace

TreatmentRecommendation distributeExpertPoints(const TreatmentPointList& points) {
  TreatmentRecommendation r;
  ChannelMap primary;
  ChannelMap secondary;
  for (const auto& p : points) {
    static const QString kSp21 = QStringLiteral("SP 21");
    if (p->point == kSp21 || p->channels.size() >= 3) {
      r.groupPoints.push_back(p);
      continue;
    }
    if (p->priority == 1) {
      // Historical points take the channel's first place; what held it moves down.
      for (const QString& c : p->channels) {
        if (auto current = primary.get(c)) secondary.set(c, std::move(current));
        primary.set(c, p);
      }
    } else if (p->priority == 2) {
      // Combination and group points only join channels that already have a point.
      for (const QString& c : p->channels) {
        auto current = primary.get(c);
        if (!current) continue;
        if (current->priority == 1) {
          secondary.set(c, p);
        } else {
          secondary.set(c, std::move(current));
          primary.set(c, p);
        }
      }
    } else if (p->priority == 0 || p->priority >= 3) {
      for (const QString& c : p->channels) {
        if (!primary.get(c)) primary.set(c, p);
        else if (!secondary.get(c)) secondary.set(c, p);
      }
    }
  }
  for (const auto& [c, p] : secondary.entries())
    if (!holds(r.secondaryPoints, p)) r.secondaryPoints.push_back(p);
  for (const auto& [c, p] : primary.entries())
    if (!holds(r.secondaryPoints, p)) r.primaryPoints.push_back(p);
  return r;
}

namespace {

QCoro::Task<TreatmentRecommendation> runExpert(std::shared_ptr<const Exam> exam, std::shared_ptr<const Patient> patient,
                                               TenantPreferences preferences, bool eamEnabled,
                                               std::shared_ptr<const ExamHistoryQuery> history,
                                               std::shared_ptr<const Treatment> reusable) {
  ExpertTx tx(std::move(exam), std::move(patient), std::move(preferences), eamEnabled, std::move(history));
  tx.reusedAnalysis = std::move(reusable);
  QCoro::Task<> cascade = tx.populateList();
  co_await cascade;
  co_return distributeExpertPoints(tx.points);
}

}  // namespace

QCoro::Task<TreatmentRecommendation> Treatment::getExpertTreatmentPoints(
    bool eamEnabled, const TenantPreferences& preferences, std::shared_ptr<const ExamHistoryQuery> history) const {
  // Not a coroutine itself: the analysis and the settings are read here, before anything waits.
  if (!exam) throw DerivationError(QStringLiteral("Exam not set on expert treatment derivation"));
  if (!patient) throw DerivationError(QStringLiteral("Patient not set on expert treatment derivation"));
  TenantPreferences used = ExpertTx::settingsUsed(preferences);
  // The cascade's analysis of this exam would repeat this one when the settings agree: it reads
  // this one instead (kept alive for the cascade).
  std::shared_ptr<const Treatment> reusable = ExpertTx::reusableAnalysis(*this, used, eamEnabled);
  return runExpert(exam, patient, std::move(used), eamEnabled, std::move(history), std::move(reusable));
}

}  // namespace vx
