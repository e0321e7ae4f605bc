#pragma once

// One page of records of a list fetch, with the page numbers the server reports and a copy of
// the query that produced it.

#include <QList>

#include "data_layer/contracts/json_api_parameters.h"
#include "utils/json.h"

namespace vx::data {

struct PageMeta {
  qint64 currentPage = 0;
  qint64 lastPage = 0;
  qint64 perPage = 0;
  qint64 fromResource = 0;
  qint64 toResource = 0;
  qint64 totalResources = 0;
  JsonApiParameters queryParameters;

  static auto fields();
  // The reply's "meta"."page" object with "parameters" added. The six page members are required
  // numbers, "parameters" a required object; JsonTypeError otherwise.
  static PageMeta fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const PageMeta&) const = default;
};

template <class T>
class SearchResult : public PageMeta {
public:
  QList<T> resources;

  static SearchResult fromJson(const Json& json) {
    SearchResult r;
    static_cast<PageMeta&>(r) = PageMeta::fromJson(json);
    return r;
  }
  bool operator==(const SearchResult&) const = default;
};

}  // namespace vx::data
