// Damaged replies through the decoders of a fetch (parser, envelope, records, page meta):
// a few thousand pages made from good ones by truncation, wrong kinds, huge numbers, deep
// nesting, invalid UTF-8, duplicate keys and included records that nothing points at, or that
// point nowhere. Each must decode or fail with a JSON type or format error; nothing else, and no
// crash.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "data_layer/contracts/http_json_api.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "record_test_support.h"

using vx::Exam;
using vx::Json;
using vx::Patient;
using vx::data::HttpJsonApi;

namespace {

// The list decoding of a fetch, which the record keeps to itself.
class PatientPages : public Patient {
public:
  using Patient::pageFromReply;
};

Json withoutKeys(Json object, std::initializer_list<const char*> keys) {
  for (const char* key : keys) object.erase(key);
  return object;
}

Json resource(const char* type, const Json& flat) {
  return Json{{"type", type}, {"id", flat["id"]}, {"attributes", withoutKeys(flat, {"id"})}};
}

// A fixture record cut down to `keys` (every kind of value is among them), so that the pages stay
// small and the run short.
Json only(const Json& record, std::initializer_list<const char*> keys) {
  Json out = Json::object();
  for (const char* key : keys) out[key] = record[key];
  return out;
}

Json somePatient(const Json& patient) {
  return only(patient, {"id", "created_at", "first_name", "last_name", "dob", "mugshot_exists_on_disk", "exams_count",
                        "is_active", "last_opened_at"});
}

// One exam with its patient and an override included.
std::string examDocument() {
  const Json exam = vx::test::fixture("exam.json");
  Json data = resource("exams", only(exam, {"id", "created_at", "deleted_at", "method", "llu", "rlu", "rst",
                                            "orb_score", "screening_mode", "delivered_at", "probe_serial_number"}));
  data["relationships"] =
      Json{{"patient", {{"data", {{"type", "patients"}, {"id", "p-1"}}}}},
           {"imbalance-overrides", {{"data", Json::array({{{"type", "exam-imbalance-overrides"}, {"id", "o-1"}}})}}}};
  Json override = vx::test::fixture("exam_imbalance_override.json");
  override["id"] = "o-1";
  const Json included = Json::array({resource("patients", somePatient(exam["patient"])),
                                     resource("exam-imbalance-overrides", withoutKeys(override, {"exam"}))});
  return Json{{"data", data}, {"included", included}}.dump();
}

// A page of two patients, each pointing at an included exam.
std::string patientPage() {
  const Json patient = vx::test::fixture("patient.json");
  Json items = Json::array(), included = Json::array();
  for (const char* id : {"p-1", "p-2"}) {
    Json flat = somePatient(patient);
    flat["id"] = id;
    Json item = resource("patients", flat);
    const std::string exam = std::string("e-") + id;
    item["relationships"] = Json{{"exams", {{"data", Json::array({{{"type", "exams"}, {"id", exam}}})}}}};
    items.push_back(item);
    Json examFlat = only(patient["exams"][0], {"id", "method", "llu", "rst", "screening_mode", "delivered_at"});
    examFlat["id"] = exam;
    included.push_back(resource("exams", examFlat));
  }
  const Json page{{"currentPage", 1}, {"lastPage", 1}, {"perPage", 20}, {"from", 1}, {"to", 2}, {"total", 2}};
  return Json{{"data", items}, {"included", included}, {"meta", {{"page", page}}}}.dump();
}

// What a fetch does with the body of a 200 reply: parse, unwrap, read.
void decodeExam(const std::string& body) {
  const std::optional<Json> flat =
      HttpJsonApi::_unWrapResponseData(vx::json::parse(std::string_view(body)), Exam().includableResources);
  if (!flat) return;  // a fetch refuses this before reading it
  vx::data::requireRecordWithId(*flat);
  Exam::fromJson(*flat);
}

void decodePatientPage(const std::string& body) {
  std::optional<Json> flat =
      HttpJsonApi::_unWrapResponseData(vx::json::parse(std::string_view(body)), Patient().includableResources, true);
  PatientPages::pageFromReply(std::move(flat).value_or(Json()), Json::object());
}

// Every node of a document, as JSON pointers.
void collectPointers(const Json& node, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  out.push_back(at);
  if (node.is_object())
    for (const auto& [key, value] : node.items()) collectPointers(value, at / key, out);
  else if (node.is_array())
    for (std::size_t i = 0; i < node.size(); ++i) collectPointers(node[i], at / i, out);
}

// Mutations of one good page, drawn from a seeded generator (the same pages on every run).
class Mutator {
public:
  Mutator(const std::string& page, std::uint32_t seed) : page_(page), doc_(Json::parse(page)), random_(seed) {
    collectPointers(doc_, Json::json_pointer(), nodes_);
  }

  std::string mutate() {
    const std::string& page = page_;
    switch (pick(7)) {
      case 0: return page.substr(0, pick(page.size()));  // truncated
      case 1: return replaceNode(oddValue());  // a wrong kind or a number that fits nothing
      case 2: {  // nesting beyond the limit, or a number beyond the range of a double
        static const char* raw[] = {"1e400", "-1e999", "123456789012345678901234567890e300"};
        return replaceNode(pick(2) ? deep(513 + int(pick(3000))) : std::string(raw[pick(std::size(raw))]));
      }
      case 3: {  // a byte that breaks UTF-8, a quote or a bracket
        std::string out = page;
        static const char bytes[] = {'\xff', '\xc3', '\x80', '\xed', '"', '[', '{', '\\', '\0'};
        out[pick(out.size())] = bytes[pick(sizeof bytes)];
        return out;
      }
      case 4: {  // a key that is already there, once more with another kind
        std::string out = page;
        const std::size_t brace = out.find('{', pick(out.size()));
        if (brace == std::string::npos) return out;
        static const char* duplicates[] = {R"("id":7,)",    R"("id":null,)",       R"("type":"patients",)",
                                           R"("llu":"x",)", R"("attributes":[],)", R"("included":{},)"};
        return out.insert(brace + 1, duplicates[pick(std::size(duplicates))]);
      }
      case 5: return replaceNode(Json::array());
      default: return dangle();
    }
  }

private:
  std::size_t pick(std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(random_) : 0; }

  Json oddValue() {
    static const char* texts[] = {"null",
                                  "true",
                                  "0",
                                  "-1",
                                  "2.5",
                                  "1e300",
                                  "-1e300",
                                  "18446744073709551615",
                                  "-9223372036854775808",
                                  "4294967396",
                                  "\"\"",
                                  "\"x\"",
                                  "\"2024-13-45\"",
                                  "[]",
                                  "{}",
                                  "[1,\"a\"]",
                                  "{\"id\":5}",
                                  "{\"data\":null}"};
    return vx::json::parse(std::string_view(texts[pick(std::size(texts))]));
  }

  static std::string deep(int levels) {
    return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
  }

  std::string replaceNode(const Json& value) {
    Json doc = doc_;
    doc[nodes_[pick(nodes_.size())]] = value;
    return doc.dump();
  }

  // Values that only exist as text (deeper than the parser allows, beyond the range of a double)
  // are put in after the tree is written.
  std::string replaceNode(const std::string& rawValue) {
    const std::string marker = "\"<<raw>>\"";
    std::string text = replaceNode(Json("<<raw>>"));
    return text.replace(text.find(marker), marker.size(), rawValue);
  }

  // Included records that no relationship points at, relationships that point at nothing, and
  // included lists of the wrong shape.
  std::string dangle() {
    Json doc = doc_;
    switch (pick(5)) {
      case 0: doc["included"].push_back({{"type", "unknown-things"}, {"id", "u"}, {"attributes", {{"a", 1}}}}); break;
      case 1: doc["included"].push_back({{"type", "exams"}, {"id", "orphan"}}); break;
      case 2: doc["included"] = pick(2) ? Json("x") : Json::object(); break;
      case 3: doc.erase("included"); break;
      default:
        for (const auto& at : nodes_)
          if (!at.empty() && at.back() == "id" && doc[at].is_string() && pick(2)) doc[at] = "missing";
    }
    return doc.dump();
  }

  const std::string page_;
  const Json doc_;
  std::vector<Json::json_pointer> nodes_;
  std::mt19937 random_;
};

TEST(DecoderMutations, DamagedRepliesDecodeOrFailWithJsonErrorsOnly) {
  struct Seed {
    const char* name;
    std::string page;
    std::function<void(const std::string&)> decode;
  };
  const Seed seeds[] = {{"exam", examDocument(), decodeExam}, {"patient page", patientPage(), decodePatientPage}};
  for (const Seed& seed : seeds) ASSERT_NO_THROW(seed.decode(seed.page)) << seed.name;

  constexpr int perSeed = 1000;
  int decoded = 0, refused = 0;
  for (const Seed& seed : seeds) {
    Mutator mutator(seed.page, 20240305);
    for (int i = 0; i < perSeed; ++i) {
      const std::string page = mutator.mutate();
      try {
        seed.decode(page);
        ++decoded;
      } catch (const vx::JsonTypeError&) {
        ++refused;
      } catch (const vx::JsonFormatError&) {
        ++refused;
      } catch (const std::exception& e) {
        ADD_FAILURE() << seed.name << " mutation " << i << ": " << typeid(e).name() << ": " << e.what() << "\n"
                      << page.substr(0, 400);
      } catch (...) {
        ADD_FAILURE() << seed.name << " mutation " << i << ": an error that is not a std::exception";
      }
    }
  }
  // Both outcomes occur: the mutations reach past the parser into the records.
  EXPECT_GT(decoded, 100);
  EXPECT_GT(refused, 1000);
}

}  // namespace
