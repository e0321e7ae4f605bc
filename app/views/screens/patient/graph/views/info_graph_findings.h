#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "core/graph/get_bar_data.h"
#include "core/graph/meridian.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/meridian_information.h"
#include "data_layer/models/patient.h"
#include "utils/json.h"

namespace vx::views::graphs {

// A map that keeps its keys in the order they were first set; setting a key again replaces its
// value in place.
template <class V>
struct OrderedMap {
  std::vector<std::pair<QString, V>> entries;
  void set(const QString& key, V value) {
    for (auto& [k, v] : entries)
      if (k == key) {
        v = std::move(value);
        return;
      }
    entries.emplace_back(key, std::move(value));
  }
  const V* find(const QString& key) const {
    for (const auto& [k, v] : entries)
      if (k == key) return &v;
    return nullptr;
  }
  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  bool operator==(const OrderedMap&) const = default;
};

// The imbalanced channels of an exam with the clinic's texts that match their states.
struct InfoGraphMeridiansData {
  // Channel to its analysis record: the imbalanced channels, hand channels first, then (unless the
  // exam is a screening exam) the foot channels.
  OrderedMap<Meridian> meridians;
  // Channel to the clinic's entry for its state (the later of two matching entries).
  OrderedMap<reference::MeridianInformation> meridianInformations;
  // Channel to that entry's text.
  OrderedMap<QString> deltas;
  bool operator==(const InfoGraphMeridiansData&) const = default;
};

// A state as the sign the clinic's entries carry: "High" "+", "Low" "-", "Split" "X", anything
// else "Normal".
QString stateMark(const QString& state);

// Picks the imbalanced channels of the bar data's analysis and the entries that match their
// states.
InfoGraphMeridiansData calculateInfoGraphMeridiansData(const GetBarData& barData,
                                                       const QList<reference::MeridianInformation>& entries,
                                                       const Exam& exam);

// The findings page as a delta document: title, patient and exam line, introduction, a section
// per imbalanced channel with the clinic's text, the most and least dominant elements and the
// five balance statements.
Json buildInfoGraphFindingsDelta(const GetBarData& baselineBarData, const Patient* patient,
                                 const OrderedMap<QString>& deltas, const Exam& exam,
                                 const OrderedMap<reference::MeridianInformation>& meridianInformations,
                                 const OrderedMap<Meridian>& meridians, const GetBarData& yinYangBarData);

// The five balance statements alone, in order: yin/yang, upper/lower, right/left, energy level and
// stability (the pieces of the document they make).
QString yinYangStatement(double yinLevel, double yangLevel);
QString upperLowerStatement(const QString& mark, double percent);
QString leftRightStatement(double leftLevel, double rightLevel);
QString energyLevelStatement(int energyLevel);
QString energyStabilityStatement(int stability);
// "Your most dominant element is ..." and its associations, or the line for no clear element.
QStringList dominantElementLines(const QString& element, bool most);

}  // namespace vx::views::graphs
