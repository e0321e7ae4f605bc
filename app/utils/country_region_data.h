#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>

#include <qcoro/qcorotask.h>

namespace vx {

struct _RegionRecord {
  QString name;
};

struct _CountryRecord {
  QString countryName;
  QList<_RegionRecord> regions;  // in the asset's order
};

// The countries and their states or provinces that the address fields offer, from the asset
// "assets/database/country_region_data.json", loaded once at start (ensureLoaded) and read
// synchronously afterwards (instance).
class CountryRegionData {
public:
  static inline const QString assetPath = QStringLiteral("assets/database/country_region_data.json");
  static inline const QString selectCountry = QStringLiteral("Select country");
  static inline const QString selectRegion = QStringLiteral("Select state / province");

  // Value (none for the prompt) to label, in order.
  using Options = QList<std::pair<std::optional<QString>, QString>>;

  // Completes at once when the table is loaded; otherwise with the one shared load, started by the
  // first call. A malformed asset fails the load; the next call tries again.
  static QCoro::Task<> ensureLoaded();
  // The loaded table; std::logic_error "CountryRegionData.ensureLoaded() was not awaited before
  // runApp." before loading has finished.
  static const CountryRegionData& instance();

  // Reads the table from the asset's JSON text; std::runtime_error when it is malformed.
  static CountryRegionData fromJson(const QByteArray& text);

  const QList<_CountryRecord>& countries() const { return countries_; }
  // The prompt, every country in table order, and a stored country missing from the table last.
  Options countryOptions(const std::optional<QString>& selected) const;
  // The prompt and the regions of that country (found exactly, else ignoring letter case).
  Options regionOptionsForCountry(const std::optional<QString>& country) const;
  const _CountryRecord* _findCountry(const std::optional<QString>& name) const;

  // How many times the asset was read; forgetting the loaded table. For tests.
  static int assetReads();
  static void resetForTesting();

private:
  QList<_CountryRecord> countries_;
};

}  // namespace vx
