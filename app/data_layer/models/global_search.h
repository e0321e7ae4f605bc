#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/record_fields.h"
#include "utils/timestamp.h"
#include "data_layer/contracts/cloud_gate.h"

namespace vx {

// The patient a group of search matches belongs to.
struct GlobalSearchSuggestionPatient {
  std::optional<QString> firstName, middleName, lastName, anonymousNickname;
  std::optional<Timestamp> dob;
  std::optional<QString> gender, mugshotUuid;
  std::optional<bool> mugshotExistsOnDisk;

  static auto fields() {
    using data::field;
    using P = GlobalSearchSuggestionPatient;
    return std::make_tuple(field<P>("first_name", &P::firstName), field<P>("middle_name", &P::middleName),
                           field<P>("last_name", &P::lastName), field<P>("anonymous_nickname", &P::anonymousNickname),
                           field<P>("dob", &P::dob), field<P>("gender", &P::gender),
                           field<P>("mugshot_uuid", &P::mugshotUuid),
                           field<P>("mugshot_exists_on_disk", &P::mugshotExistsOnDisk));
  }
  static GlobalSearchSuggestionPatient fromJson(const Json& json) {
    return data::readFields<GlobalSearchSuggestionPatient>(json);
  }
  Json toJson() const { return data::writeFields(*this); }
  bool operator==(const GlobalSearchSuggestionPatient&) const = default;
};

// One matching record.
struct GlobalSearchSuggestionResult {
  std::optional<QString> id;  // the matching record's id
  std::optional<QString> source;  // the kind of record, e.g. "Exam"
  std::optional<Timestamp> date;
  std::optional<QString> attributeMatched;
  std::optional<QString> context;  // the matching text in its surroundings (stored rich text)

  // "Graph" for "Exam", "Unknown" without a source, else the source.
  QString sourceName() const;

  static auto fields() {
    using data::field;
    using R = GlobalSearchSuggestionResult;
    return std::make_tuple(field<R>("id", &R::id), field<R>("source", &R::source), field<R>("date", &R::date),
                           field<R>("attribute_matched", &R::attributeMatched), field<R>("context", &R::context));
  }
  static GlobalSearchSuggestionResult fromJson(const Json& json) {
    return data::readFields<GlobalSearchSuggestionResult>(json);
  }
  Json toJson() const { return data::writeFields(*this); }
  bool operator==(const GlobalSearchSuggestionResult&) const = default;
};

struct GlobalSearchSuggestion {
  std::optional<GlobalSearchSuggestionPatient> patient;
  std::optional<QList<GlobalSearchSuggestionResult>> results;

  static auto fields() {
    using data::field;
    using S = GlobalSearchSuggestion;
    return std::make_tuple(field<S>("patient", &S::patient), field<S>("results", &S::results));
  }
  static GlobalSearchSuggestion fromJson(const Json& json) { return data::readFields<GlobalSearchSuggestion>(json); }
  Json toJson() const { return data::writeFields(*this); }
  bool operator==(const GlobalSearchSuggestion&) const = default;
};

// The suggestions by patient id, in the server's order.
struct GlobalSearchSuggestions {
  std::vector<std::pair<QString, GlobalSearchSuggestion>> entries;

  // Every value must be an object (JsonTypeError otherwise).
  static GlobalSearchSuggestions fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const GlobalSearchSuggestions&) const = default;
};

// The search over every record of the clinic, and its result: a new GlobalSearch is the empty
// result, `search` returns a filled one.
class GlobalSearch : public data::ApiModel {
public:
  std::optional<qint64> totalPatients;
  std::optional<qint64> totalResults;
  std::optional<QString> fullQuery;
  std::optional<QStringList> searchTerms;
  std::optional<GlobalSearchSuggestions> suggestions;

  static auto fields() {
    using data::field;
    using G = GlobalSearch;
    return std::make_tuple(field<G>("total_patients", &G::totalPatients), field<G>("total_results", &G::totalResults),
                           field<G>("full_query", &G::fullQuery), field<G>("search_terms", &G::searchTerms),
                           field<G>("suggestions", &G::suggestions));
  }
  // A reply that is not an object, or a value of the wrong kind, is a JsonTypeError.
  static GlobalSearch fromJson(const Json& json) { return data::readFields<GlobalSearch>(json); }
  Json toJson() const { return data::writeFields(*this); }
  bool operator==(const GlobalSearch&) const = default;

  // GET global-search?query=<text, percent-encoded>.
  template <class Access = data::CloudAccess>
  QCoro::Task<GlobalSearch> search(QString text) {
    data::requireCloudAccess<Access>();
    return searchRequest(std::move(text));
  }

private:
  QCoro::Task<GlobalSearch> searchRequest(QString text);
};

}  // namespace vx
