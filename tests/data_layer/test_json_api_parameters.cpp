/*
 * Checks how one set of query parameters is rendered in three forms: a URL query string, an SQL
 * tail with bound values for the local cache, and a JSON object that reads back equal. Rendering
 * starts from plain public fields, and the relation map decides which include names are accepted
 * and which are sent. The later tests cover the page meta of a search result, which carries such a
 * parameter set inside it. Expected texts are compared whole, so order and spacing count as part
 * of the contract.
 */
#include <gtest/gtest.h>

#include "data_layer/contracts/json_api_parameters.h"
#include "data_layer/contracts/search_result.h"
#include "data_layer/exceptions/model_exception.h"
#include "support/json_keys.h"

using namespace vx::data;
using vx::Json;

namespace {

// One relation of each kind the include tests need: food is a known name but marked
// ignoredInEager, so it separates "dropped quietly" from "refused as unknown".
RelationshipMap examRelations() {
  return {{"patient", {"patients", RelationKind::belongsTo, QStringLiteral("patient_uuid")}},
          {"imbalance-overrides", {"exam-imbalance-overrides", RelationKind::hasMany, QStringLiteral("exam_uuid")}},
          {"food", {"foods", RelationKind::ignoredInEager, std::nullopt}},
          {"symptoms", {"symptoms", RelationKind::hasMany, QStringLiteral("exam_uuid")}}};
}

}  // namespace

TEST(JsonApiParameters, DefaultsRenderNothingAndTheCacheTailHidesDeletedRows) {
  JsonApiParameters p;
  EXPECT_EQ(p.build(), "");
  // The limit of 15 shows up only in the SQL tail; the URL stays empty while nothing has been set.
  EXPECT_EQ(p.buildForCache().sql, " AND deleted_at IS NULL LIMIT 15");
}

TEST(JsonApiParameters, BuildsTheQueryInItsFixedOrder) {
  JsonApiParameters p;
  p.page = 3;
  p.pageSize = 20;
  p.sortBy = QStringLiteral("-last_opened_at");
  p.filters["name_search"] = "ab";
  EXPECT_EQ(p.build(), "?sort=-last_opened_at&page[number]=3&page[size]=20&filter[name_search]=ab");
  const CacheQuery c = p.buildForCache();
  // The offset is (3 - 1) * 20 = 40, and the leading minus of the sort field turns into DESC. The
  // filter value travels as a binding, and only its column name is in the text.
  EXPECT_EQ(c.sql, "AND name_search = ? AND deleted_at IS NULL ORDER BY last_opened_at DESC LIMIT 20 OFFSET 40");
  ASSERT_EQ(c.bindings.size(), 1u);
  EXPECT_EQ(c.bindings[0], "ab");

  JsonApiParameters q;
  q.fields = QStringList{"a", "b"};
  q.onlyTrashed = true;
  q.withTrashed = true;
  q.extra = QStringLiteral("with-base64");
  // Holds the characters that would break a query apart: & becomes %26, = %3D, # %23, + %2B and %
  // %25, while the space becomes a plus. That is why a literal plus must be escaped.
  q.filters["q"] = "a&b=c#d e+f%";
  EXPECT_EQ(q.build(),
            "?fields[a,b]&filter[q]=a%26b%3Dc%23d+e%2Bf%25&filter[trashed]=1&filter[with-trashed]=1&with-base64");
}

TEST(JsonApiParameters, IncludesAreSortedCheckedAndEagerOnly) {
  JsonApiParameters p;
  p.includableResources = examRelations();
  p.include = QStringList{"patient", "imbalance-overrides"};
  EXPECT_EQ(p.build(), "?include=imbalance-overrides,patient");
  // Building also changes the object: the include list itself is left sorted afterwards.
  EXPECT_EQ(p.include, (QStringList{"imbalance-overrides", "patient"}));

  p.include = QStringList{"food", "symptoms"};
  EXPECT_EQ(p.build(), "?include=symptoms");
  // With its only name dropped, the whole include part disappears instead of leaving an empty
  // "include=".
  p.include = QStringList{"food"};
  EXPECT_EQ(p.build(), "");

  p.include = QStringList{"unknown"};
  try {
    p.build();
    FAIL() << "no ParamException";
  } catch (const ParamException& e) {
    EXPECT_STREQ(e.what(), "Invalid parameter: Invalid include parameters: {unknown}");
  }
  // The cache tail has no include text, yet the names are still checked on this path.
  EXPECT_THROW(p.buildForCache(), ParamException);
}

TEST(JsonApiParameters, TrashedSwitchesOfTheCacheTail) {
  struct Case {
    std::optional<bool> only, with;
    const char* sql;
  };
  // An unset pair differs from a pair of false: unset adds no condition, false hides deleted rows.
  // When both switches are true, onlyTrashed wins.
  const Case cases[] = {
      {false, false, " AND deleted_at IS NULL LIMIT 15"},
      {false, true, " LIMIT 15"},  // with trashed: deleted rows too, no condition
      {true, false, " AND deleted_at IS NOT NULL LIMIT 15"},
      {true, true, " AND deleted_at IS NOT NULL LIMIT 15"},
      {std::nullopt, std::nullopt, " LIMIT 15"},
  };
  for (const auto& c : cases) {
    JsonApiParameters p;
    p.onlyTrashed = c.only;
    p.withTrashed = c.with;
    EXPECT_EQ(p.buildForCache().sql, c.sql);
  }
}

TEST(JsonApiParameters, CacheTailRefusesColumnNamesThatAreNotPlain) {
  JsonApiParameters p;
  // A placeholder can stand for a value but not for a column name, so names end up in the SQL text
  // itself and must be plain. The sort field below is held to the same rule after its minus sign.
  p.filters["name; DROP TABLE x"] = "a";
  EXPECT_THROW(p.buildForCache(), ParamException);
  JsonApiParameters s;
  s.sortBy = QStringLiteral("-date DESC, (SELECT 1)");
  EXPECT_THROW(s.buildForCache(), ParamException);
}

TEST(JsonApiParameters, JsonFormRoundTripsAndIsChecked) {
  JsonApiParameters p;
  p.page = 2;
  p.include = QStringList{"patient"};
  p.includableResources = examRelations();
  p.filters["flag"] = true;
  const Json j = p.toJson();
  // Unset fields are written too, so the key list is the same whatever has been filled in.
  EXPECT_EQ(vx::test::keysOf(j),
            (std::vector<std::string>{"page", "pageSize", "filters", "fields", "include", "sortBy",
                                      "includableResources", "onlyTrashed", "withTrashed", "extra"}));
  EXPECT_EQ(JsonApiParameters::fromJson(j), p);
  // A fractional page is cut to its whole part, 2.7 to 2. A null switch reads as unset, not as the
  // default false.
  const auto nulls = JsonApiParameters::fromJson(Json::parse(
      R"({"page": 2.7, "include": null, "includableResources": null, "fields": null, "filters": null, "onlyTrashed": null})"));
  EXPECT_EQ(nulls.page, 2);
  EXPECT_TRUE(nulls.include.isEmpty());
  EXPECT_EQ(nulls.onlyTrashed, std::nullopt);
  EXPECT_THROW(JsonApiParameters::fromJson(Json::parse(R"({"fields": [1]})")), vx::JsonTypeError);
  EXPECT_THROW(JsonApiParameters::fromJson(Json::parse(R"({"includableResources": {"a": 1}})")), vx::JsonTypeError);
}

TEST(SearchResult, ReadsAndWritesThePageMeta) {
  const Json meta = Json::parse(
      R"({"currentPage": 1, "lastPage": 4, "perPage": 20, "from": 1, "to": 20, "total": 75, "parameters": {"page": 1}})");
  // The int only fills the template parameter; this test reads nothing but the page numbers and
  // the query.
  const auto r = SearchResult<int>::fromJson(meta);
  EXPECT_EQ(r.currentPage, 1);
  EXPECT_EQ(r.lastPage, 4);
  EXPECT_EQ(r.perPage, 20);
  EXPECT_EQ(r.fromResource, 1);
  EXPECT_EQ(r.toResource, 20);
  EXPECT_EQ(r.totalResources, 75);
  EXPECT_EQ(r.queryParameters.page, 1);
  const Json back = r.toJson();
  for (const char* k : {"currentPage", "lastPage", "perPage", "from", "to", "total"}) EXPECT_EQ(back[k], meta[k]) << k;
  for (const char* bad :
       {R"({"currentPage": null, "lastPage": 4, "perPage": 20, "from": 1, "to": 20, "total": 75, "parameters": {}})",
        R"({"currentPage": 1, "lastPage": 4, "perPage": 20, "from": 1, "to": 20, "total": 75})"})
    EXPECT_THROW(SearchResult<int>::fromJson(Json::parse(bad)), vx::JsonTypeError);
}

TEST(SearchResult, PageMetaKeysAreRequiredNumbersAndAParameterMap) {
  const Json good = Json::parse(
      R"({"currentPage": 2, "lastPage": 4, "perPage": 20, "from": 21, "to": 40, "total": 75, "parameters": {"page": 2}})");
  struct Case {
    const char* key;
    Json value;
  };
  // Numbers are not converted from text or booleans: "2" and true fail just as null does.
  const Case cases[] = {
      {"currentPage", Json("2")},    {"lastPage", Json(true)},       {"perPage", Json::array({20})},
      {"from", Json(nullptr)},       {"to", Json::object()},         {"total", Json("75")},
      {"parameters", Json::array()}, {"parameters", Json("page=2")}, {"parameters", Json(nullptr)},
  };
  for (const auto& c : cases) {
    // Starts from a fresh copy of the valid meta, so a failure can come only from the one key
    // under test.
    Json bad = good;
    bad[c.key] = c.value;
    EXPECT_THROW(PageMeta::fromJson(bad), vx::JsonTypeError) << c.key << " = " << c.value.dump();
    bad.erase(c.key);
    EXPECT_THROW(PageMeta::fromJson(bad), vx::JsonTypeError) << c.key << " missing";
  }
  EXPECT_THROW(PageMeta::fromJson(Json::array()), vx::JsonTypeError);
  Json badParameters = good;
  badParameters["parameters"] = Json{{"fields", Json::array({1})}};  // the query is read as strictly as ever
  EXPECT_THROW(PageMeta::fromJson(badParameters), vx::JsonTypeError);

  Json fractional = good;
  fractional["total"] = 75.9;  // a number of any kind, its whole part
  EXPECT_EQ(PageMeta::fromJson(fractional).totalResources, 75);
  // Keys are found by name, so reversed input reads the same, while writing goes back to the fixed
  // order.
  Json reordered = Json::object();
  for (const char* k : {"parameters", "total", "to", "from", "perPage", "lastPage", "currentPage"})
    reordered[k] = good[k];
  const PageMeta meta = PageMeta::fromJson(reordered);
  EXPECT_EQ(meta.fromResource, 21);
  EXPECT_EQ(meta.queryParameters.page, 2);
  const Json written = meta.toJson();
  std::vector<std::string> keys;
  for (const auto& [k, v] : written.items()) keys.push_back(k);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"currentPage", "lastPage", "perPage", "from", "to", "total", "parameters"}));
  EXPECT_EQ(written["parameters"], meta.queryParameters.toJson());
}
