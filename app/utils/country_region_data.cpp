/*
 * Parses the countries asset into a sorted table, keeps the loaded copy in one process-wide state
 * and builds the option lists of the address fields from it. ensureLoaded schedules a read on the
 * clock and suspends its callers on a shared PendingLoad; loadIntoInstance then fills the state or
 * records the error, and resumes them. Once that has succeeded, instance() hands out the table
 * synchronously. The state has no lock, so callers and clock callbacks belong on one thread.
 */
#include "utils/country_region_data.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <coroutine>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "utils/app_state_globals.h"
#include "utils/clock.h"

namespace vx {
namespace {

// The one load in progress: the callers waiting for it and how it ended.
struct PendingLoad {
  bool done = false;
  std::exception_ptr error;
  std::vector<std::coroutine_handle<>> waiters;
};

// `loaded` stays empty until a read succeeds, and `pending` is set from the scheduling of a read
// until it ends.
struct LoadState {
  std::optional<CountryRegionData> loaded;
  std::shared_ptr<PendingLoad> pending;
  int reads = 0;
};

LoadState& loadState() {
  static LoadState s;
  return s;
}

// Suspends a caller until the load is done. Its own share of the load keeps the error readable
// after the state has dropped `pending`, and a failure is rethrown in each waiter.
struct PendingAwaiter {
  std::shared_ptr<PendingLoad> load;
  bool await_ready() const noexcept { return load->done; }
  void await_suspend(std::coroutine_handle<> h) { load->waiters.push_back(h); }
  void await_resume() const {
    if (load->error) std::rethrow_exception(load->error);
  }
};

// `what` names the field in the error message.
QString text(const nlohmann::json& value, const char* what) {
  if (!value.is_string()) throw std::runtime_error(std::string("country_region_data: ") + what + " is not a text");
  return QString::fromStdString(value.get<std::string>());
}

// Reads the asset into the instance, then lets the waiters go on.
void loadIntoInstance(std::shared_ptr<PendingLoad> load) {
  auto& s = loadState();
  try {
    // Counted before the file is opened, so a failed attempt counts too.
    ++s.reads;
    QFile file(QDir(assetRoot()).filePath(CountryRegionData::assetPath));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("Cannot read " + file.fileName()).toStdString());
    s.loaded = CountryRegionData::fromJson(file.readAll());
  } catch (...) {
    load->error = std::current_exception();
  }
  // The load is marked done and taken out of the state before any waiter runs: a resumed caller
  // may call ensureLoaded again, and after a failure it must start a new load instead of joining
  // this finished one.
  load->done = true;
  s.pending.reset();
  auto waiters = std::move(load->waiters);
  for (auto h : waiters) h.resume();
}

}  // namespace

// Throws at the first malformed entry, so no partial table gets out. Missing or null regions give
// a country without regions. Countries with equal names keep the asset's order, because the sort
// is stable.
CountryRegionData CountryRegionData::fromJson(const QByteArray& bytes) {
  nlohmann::json list;
  try {
    list = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("country_region_data: ") + e.what());
  }
  if (!list.is_array()) throw std::runtime_error("country_region_data: not a list");
  CountryRegionData table;
  for (const auto& c : list) {
    if (!c.is_object() || !c.contains("countryName")) throw std::runtime_error("country_region_data: no countryName");
    _CountryRecord country{text(c.at("countryName"), "countryName"), {}};
    if (c.contains("regions") && !c.at("regions").is_null()) {
      if (!c.at("regions").is_array()) throw std::runtime_error("country_region_data: regions is not a list");
      for (const auto& r : c.at("regions")) {
        if (!r.is_object() || !r.contains("name"))
          throw std::runtime_error("country_region_data: a region without name");
        country.regions.append({text(r.at("name"), "name")});
      }
    }
    table.countries_.append(std::move(country));
  }
  // By UTF-16 code units: upper case before lower case, accented initials after Z.
  std::stable_sort(table.countries_.begin(), table.countries_.end(),
                   [](const _CountryRecord& a, const _CountryRecord& b) { return a.countryName < b.countryName; });
  return table;
}

// Two calls before the clock's tick share one read: the first creates and schedules the load, the
// second finds it in `pending`, and both wait in its list.
QCoro::Task<> CountryRegionData::ensureLoaded() {
  auto& s = loadState();
  if (s.loaded) co_return;
  std::shared_ptr<PendingLoad> load = s.pending;
  if (!load) {
    load = std::make_shared<PendingLoad>();
    s.pending = load;
    // Read at the next tick of the clock, so that every caller until then shares the read.
    clock().schedule(std::chrono::milliseconds(0), nullptr, [load] { loadIntoInstance(load); });
  }
  PendingAwaiter wait{load};
  co_await wait;
}

// The reference points into the shared state, so it must not be used after resetForTesting has
// cleared the table.
const CountryRegionData& CountryRegionData::instance() {
  const auto& loaded = loadState().loaded;
  if (!loaded) throw std::logic_error("CountryRegionData.ensureLoaded() was not awaited before runApp.");
  return *loaded;
}

// The exact pass runs to its end first, so an exact name wins over an earlier one that differs
// only in case. The pointer belongs to this table and must not outlive it.
const _CountryRecord* CountryRegionData::_findCountry(const std::optional<QString>& name) const {
  if (!name || name->isEmpty()) return nullptr;
  for (const auto& c : countries_)
    if (c.countryName == *name) return &c;
  const QString lower = name->toLower();
  for (const auto& c : countries_)
    if (c.countryName.toLower() == lower) return &c;
  return nullptr;
}

CountryRegionData::Options CountryRegionData::countryOptions(const std::optional<QString>& selected) const {
  Options options{{std::nullopt, selectCountry}};
  bool present = false;
  for (const auto& c : countries_) {
    options.append({c.countryName, c.countryName});
    if (selected && c.countryName == *selected) present = true;
  }
  // The comparison is exact: a stored "canada" beside the table's "Canada" gets its own entry, so
  // the field can still show it, while _findCountry resolves it to "Canada" for the regions.
  if (selected && !selected->isEmpty() && !present) options.append({*selected, *selected});
  return options;
}

CountryRegionData::Options CountryRegionData::regionOptionsForCountry(const std::optional<QString>& country) const {
  Options options{{std::nullopt, selectRegion}};
  if (const _CountryRecord* c = _findCountry(country))
    for (const auto& r : c->regions) options.append({r.name, r.name});
  return options;
}

int CountryRegionData::assetReads() { return loadState().reads; }

void CountryRegionData::resetForTesting() {
  auto& s = loadState();
  s.loaded.reset();
  s.pending.reset();
  s.reads = 0;
}

}  // namespace vx
