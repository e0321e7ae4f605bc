// Decoding a 1,000-record JSON:API page into records the way a fetch does (json::parse with its
// checks, flatten, read each record's field list) against parsing the same bytes with nlohmann
// alone.

#include <benchmark/benchmark.h>

#include <string>

#include "data_layer/contracts/http_json_api.h"
#include "data_layer/contracts/json_api_record.h"

namespace {

using namespace vx::data;

// A record with a realistic number of attributes of every kind.
class BenchPatient : public JsonApiRecord<BenchPatient> {
public:
  // The resource type matches the "type" value that makePage writes into each record.
  BenchPatient() : JsonApiRecord(QStringLiteral("patients")) {}
  // Each member is optional so that a JSON null, such as "middle_name" in the page, can stay apart
  // from an empty string or a zero.
  std::optional<QString> firstName, middleName, lastName, nickname, gender, email, phone, address1, address2, city,
      state, postalCode, country, skinTone, notes;
  std::optional<qint64> heightCm, weightKg, visits;
  std::optional<double> balance;
  std::optional<bool> isAnonymous, mugshotFileExistsOnCloud, privacyAccepted;
  std::optional<vx::Timestamp> dateOfBirth, lastOpenedAt;
  std::optional<QStringList> tags;

  // Pairs each JSON key with the member it fills, after the base record's own fields. A new member
  // needs an entry here and a key in makePage, or the benchmark does not measure its decoding.
  static auto fields() {
    using P = BenchPatient;
    return std::tuple_cat(
        baseFields<P>(),
        std::make_tuple(
            field<P>("first_name", &P::firstName), field<P>("middle_name", &P::middleName),
            field<P>("last_name", &P::lastName), field<P>("nickname", &P::nickname), field<P>("gender", &P::gender),
            field<P>("email", &P::email), field<P>("phone", &P::phone), field<P>("address_1", &P::address1),
            field<P>("address_2", &P::address2), field<P>("city", &P::city), field<P>("state", &P::state),
            field<P>("postal_code", &P::postalCode), field<P>("country", &P::country),
            field<P>("skin_tone", &P::skinTone), field<P>("notes", &P::notes), field<P>("height_cm", &P::heightCm),
            field<P>("weight_kg", &P::weightKg), field<P>("visits", &P::visits), field<P>("balance", &P::balance),
            field<P>("is_anonymous", &P::isAnonymous),
            field<P>("mugshot_file_exists_on_cloud", &P::mugshotFileExistsOnCloud),
            field<P>("privacy_accepted", &P::privacyAccepted), field<P>("date_of_birth", &P::dateOfBirth),
            field<P>("last_opened_at", &P::lastOpenedAt), field<P>("tags", &P::tags)));
  }
  // The defaulted comparison takes in the base part and each member, so a new member joins it
  // without an edit here.
  bool operator==(const BenchPatient&) const = default;
};

// Builds the response body as text, so both benchmarks start from raw bytes.
std::string makePage(int n) {
  std::string s = R"({"data":[)";
  for (int i = 0; i < n; ++i) {
    // The comma goes before each record but the first, which keeps the array valid JSON; with n =
    // 0 it stays empty.
    if (i) s += ',';
    const std::string k = std::to_string(i);
    // The index is zero-padded to the 12 digits that end a UUID: record 42 gets ten zeros and
    // "42", the name "Patient42" and an unquoted visits value of 42. An int index has at most 10
    // digits, so the padding length cannot go below zero.
    s +=
        R"({"type":"patients","id":"6f1c2a4e-0000-4000-8000-)" + std::string(12 - k.size(), '0') + k +
        R"(","attributes":{"first_name":"Patient)" + k +
        R"(","middle_name":null,"last_name":"Lovelace","nickname":"Ada","gender":"F","email":"ada)" + k +
        R"(@example.invalid","phone":"+1 555 0100","address_1":"12 Analytical Engine Way","address_2":null,"city":"London","state":"LDN","postal_code":"N1 9GU","country":"GB","skin_tone":"light","notes":"Prefers morning appointments; sensitive to pressure on the left wrist.","height_cm":168,"weight_kg":61,"visits":)" +
        k +
        R"(,"balance":12.5,"is_anonymous":false,"mugshot_file_exists_on_cloud":true,"privacy_accepted":true,"date_of_birth":"1985-12-10","last_opened_at":"2024-03-05T14:07:09.123456Z","tags":["vip","follow-up"],"created_at":"2023-01-02T03:04:05.000000Z","updated_at":"2024-03-05T14:07:09.123456Z","deleted_at":null,"last_edited_by":"dana"}})";
  }
  // The page totals are fixed at 1000 and agree with the data only when n is 1000, as page()
  // passes.
  s += R"(],"meta":{"page":{"currentPage":1,"from":1,"lastPage":1,"perPage":1000,"to":1000,"total":1000}}})";
  return s;
}

// The static is built on the first call and then shared, so both benchmarks read identical bytes.
const std::string& page() {
  static const std::string p = makePage(1000);
  return p;
}

void BM_ParseOnly(benchmark::State& state) {
  for (auto _ : state) {
    // The document is also destroyed inside the loop, so freeing its tree counts towards the time.
    vx::Json doc = vx::Json::parse(page());
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page().size()));
}

void BM_DecodeIntoRecords(benchmark::State& state) {
  for (auto _ : state) {
    // The flattened document must outlive the loop below, because items is a reference into it.
    std::optional<vx::Json> flat = HttpJsonApi::_unWrapResponseData(vx::json::parse(page()), {}, true);
    const vx::Json& items = (*flat)["items"];
    QList<BenchPatient> records;
    // Reserving up front keeps list regrowth out of the measured time.
    records.reserve(qsizetype(items.size()));
    for (const vx::Json& item : items) records.push_back(BenchPatient::fromJson(item));
    benchmark::DoNotOptimize(records);
  }
  // Counts the same input bytes as BM_ParseOnly, so the two throughput figures compare directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page().size()));
}

}  // namespace

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIntoRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
