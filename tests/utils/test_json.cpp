// The JSON edge: every text json::parse refuses is a format error, nesting has a limit, and a
// number read as a whole number must fit it.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "utils/json.h"

using vx::Json;
using vx::JsonFormatError;
using vx::JsonTypeError;

namespace {

// Two levels give [[]]. The innermost list is empty, so the depth equals the number of opening
// brackets.
std::string nestedLists(int levels) {
  return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

// Two levels give {"a":{"a":1}}. The number inside adds no level.
std::string nestedMaps(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "{\"a\":";
  text += "1";
  return text + std::string(std::size_t(levels), '}');
}

TEST(JsonParse, EveryFailureIsAFormatError) {
  // Besides broken syntax the list has a lone surrogate, a byte that is not UTF-8, and text after
  // the value. 1e400 is well-formed but beyond the largest double, about 1.8e308, and must be
  // refused too.
  for (const std::string text : {"", "{", "[1,", "{\"a\":}", "nul", "{\"a\":1}x", "\"\\ud800\"", "\"\xff\"", "1e400",
                                 "-1e400", "[1, 2e999]", "{\"n\": 1E+4000}"})
    EXPECT_THROW(vx::json::parse(std::string_view(text)), JsonFormatError) << text;
}

// The tree, its key order and its number kinds are those of the library's own parser, a repeated
// key included (its first place, its last value), at any level.
TEST(JsonParse, BuildsTheLibrarysTree) {
  const char* const texts[] = {
      "{}",
      "[]",
      "null",
      "true",
      "-7",
      "18446744073709551615",
      "1.5",
      "\"caf\\u00e9 \\ud83d\\ude00\"",
      R"({"b":1,"a":{"z":[],"y":{}},"c":[1,-2,3.25,"x",null,false,{"k":"v"}]})",
      R"({"a":1,"b":2,"a":3})",
      R"([{"id":"1","attributes":{"x":1,"x":{"deep":[1,{"q":1,"q":2}]},"":0}},{"id":"2"}])",
      R"({"data":[{"type":"t","id":"1","attributes":{"n":1}}],"meta":{"page":{"total":1}}})",
  };
  // Writes one character for the type of each value, parent before children. It is needed because
  // Json equality compares numbers by value, so 1 and 1.0 would pass as equal. The lambda receives
  // itself as an argument, as it cannot call itself by name.
  auto signature = [](const Json& v, auto& self) -> std::string {
    std::string out(1, char('0' + int(v.type())));
    if (v.is_structured())
      for (const auto& child : v) out += self(child, self);
    return out;
  };
  for (const char* text : texts) {
    const Json ours = vx::json::parse(std::string_view(text));
    const Json library = Json::parse(text);
    EXPECT_EQ(ours, library) << text;
    // The dumped text also shows the order of the keys.
    EXPECT_EQ(ours.dump(), library.dump()) << text;
    EXPECT_EQ(signature(ours, signature), signature(library, signature)) << text;
  }
  EXPECT_EQ(vx::json::parse(std::string_view(R"({"a":1,"b":2,"a":3})")).dump(), R"({"a":3,"b":2})");
}

TEST(JsonParse, NestingBeyondTheLimitIsAFormatErrorWhateverTheDepth) {
  const int limit = vx::json::maxNestingDepth;
  EXPECT_EQ(vx::json::parse(nestedLists(limit)).size(), 1u);
  EXPECT_EQ(vx::json::parse(nestedMaps(limit)).size(), 1u);
  // The first count is the edge, one level too many. At 100000 levels a parser that simply
  // recursed could exhaust the stack, so the limit has to stop it first.
  for (const int levels : {limit + 1, 4000, 100000}) {
    EXPECT_THROW(vx::json::parse(nestedLists(levels)), JsonFormatError) << levels;
    EXPECT_THROW(vx::json::parse(nestedMaps(levels)), JsonFormatError) << levels;
  }
  // Brackets inside texts, escaped quotes included, are no nesting.
  const std::string brackets(20000, '[');
  EXPECT_EQ(vx::json::parse("[\"" + brackets + "\"]")[0].get<std::string>().size(), brackets.size());
  // The content is an escaped quote, the brackets and an escaped backslash, hence two characters
  // more than the brackets.
  EXPECT_EQ(vx::json::parse("[\"\\\"" + brackets + "\\\\\"]")[0].get<std::string>().size(), brackets.size() + 2);
  // The first element is a single backslash, so the quote after it does close the text. The lists
  // that follow count as nesting, and with the outer list they make limit + 1 levels.
  EXPECT_THROW(vx::json::parse("[\"\\\\\"," + nestedLists(limit) + "]"), JsonFormatError);
}

TEST(JsonNumbers, WholeNumbersThatDoNotFitAreTypeErrorsNamingTheKey) {
  constexpr qint64 max = std::numeric_limits<qint64>::max(), min = std::numeric_limits<qint64>::min();
  struct Case {
    const char* number;
    std::optional<qint64> read;  // nullopt: a type error
  };
  // The lower bound, -2^63, is exactly a double and is accepted in both spellings. The upper
  // bound, 2^63 - 1, is not: as a double it rounds to 2^63, so a range check done in doubles must
  // refuse 2^63 itself.
  const Case cases[] = {
      {"-0.0", 0},
      {"9223372036854775807", max},
      {"-9223372036854775808", min},
      {"-9.223372036854775808e18", min},
      {"9.2e18", 9200000000000000000},
      {"9223372036854775808", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"9.223372036854775808e18", std::nullopt},
      {"-9.3e18", std::nullopt},
      {"1e300", std::nullopt},
      {"-1e300", std::nullopt},
  };
  for (const Case& c : cases) {
    const Json object = vx::json::parse("{\"visits\": " + std::string(c.number) + "}");
    if (c.read) {
      EXPECT_EQ(vx::json::optInt(object, "visits"), c.read) << c.number;
      continue;
    }
    try {
      vx::json::optInt(object, "visits");
      // Reached only if no exception came. It records the failure without leaving the loop, so the
      // remaining rows still run.
      ADD_FAILURE() << c.number << " was read";
    } catch (const JsonTypeError& e) {
      EXPECT_NE(std::string(e.what()).find("'visits'"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
