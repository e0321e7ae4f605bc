/*
 * Keeps a tenant's stored settings in step with a fixed list of names and defaults, and reads
 * single settings with those defaults as fallback. The list in builtIn() drives both halves:
 * sync() compares the cloud records with it, creating and deleting until the names agree, while
 * fromPrefs() takes its default from it. Reading works on a settings map passed in by the caller
 * and sends no request, so it gives usable values even before a sync has filled the gaps. Failures
 * differ by half: sync() turns every exception into false, whereas the readers let theirs reach
 * the caller.
 */
#include "core/tenant_preferences/nimbrel_tenant_preferences.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/analysis_errors.h"
#include "utils/sqlite/logger.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {
namespace {

// Reads base 10 only, so "25" gives 25 while "2.5", "0x19", an empty text or a number too large
// for an int throws. The setting's name goes into the message so that the bad record can be found.
// Negative numbers pass, as no range is checked here.
int wholeNumber(const QString& name, const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok) throw NumberFormatError(QStringLiteral("Invalid whole number in setting '%1': '%2'").arg(name, text));
  return value;
}

}  // namespace

// Made on the first call and kept until the program ends, so references to entries stay valid.
// Adding a name here makes the next sync create it for the tenant; removing one makes the next
// sync delete the stored record together with the tenant's value.
const std::vector<NimbrelPreference>& NimbrelTenantPreferences::builtIn() {
  static const std::vector<NimbrelPreference> list = {
      {"clinic_name", "Veltrix Clinical Suite"},
      {"clinic_phone", ""},
      {"clinic_email", ""},
      {"copy_to_email", ""},
      {"should_send_copy_to_email", "false"},
      {"bypass_privacy_warning_alert", "false"},
      {"show_photos_in_patient_list", "true"},
      {"show_hidden_patients", "false"},
      {"display_current_patient_age", "true"},
      {"curr_tx_type", "Main"},
      {"date_format", "yyyy-MM-dd"},
      {"custom_field_name", "Custom"},
      {"default_measurement_type", "source"},
      {"default_skin_tone", "light"},
      {"default_treatment_method", "advanced"},
      {"default_channel_view", "channel"},
      {"default_orb_graph_mode", "summary"},
      {"default_horary_graph_mode", "bar"},
      {"default_five_element_graph_mode", "byElement"},
      {"jing_well_retest_splits", "ask"},
      {"marketing_text",
       "According to acupuncture theory, energy imbalances or blockages in the acupuncture "
       "meridians may lead to health problems, pain and disease. Acupuncture practitioners restore "
       "proper function and optimum health by removing these blockages and restoring balance to "
       "the acupuncture meridians. Your practitioner can provide you specific information about "
       "your particular imbalances, their impact on your health, and appropriate treatments."},
      {"measurement_scale", "200"},
      {"patient_list_sort_column", "0"},
      {"patient_list_sort_direction", "0"},
      {"probe_volume", "8"},
      {"single_measurement_increment", "1"},
      {"single_measurement_method", "single"},
      {"single_measurement_method_timed", "true"},
      {"single_measurement_method_timed_seconds", "3"},
      {"source_measurement_calculations", "proportional"},
      {"source_measurement_calculations_normal_range", "15"},
      {"source_measurement_calculations_split_value", "25"},
      {"source_measurement_increment", "2"},
      {"source_measurement_method", "single"},
      {"source_measurement_method_timed", "true"},
      {"source_measurement_method_timed_seconds", "3"},
      {"source_measurement_order", "anatomical"},
      {"source_measurement_target_pressure", "mid"},
      {"source_retest_splits", "ask"},
      {"treatment_order", "anatomical"},
      {"jing_well_measurement_calculations", "proportional"},
      {"jing_well_measurement_calculations_normal_range", "15"},
      {"jing_well_measurement_calculations_split_value", "25"},
      {"jing_well_measurement_increment", "2"},
      {"jing_well_measurement_method", "single"},
      {"jing_well_measurement_method_timed", "true"},
      {"jing_well_measurement_method_timed_seconds", "3"},
      {"jing_well_measurement_order", "anatomical"},
      {"jing_well_measurement_target_pressure", "mid"},
      {"voice_volume", "100"},
      {"patient_self_registration_mode", "true"},
      {"default_treatment_image", "photo"},
      {"treatment_philosophy", "traditional"},
      {"default_cover_page_id", ""},
      {"screening_mode", ""},
      {"persistent_probe_connection", "false"},
      {"reports_order", "newest"},
      {"scale_down_imported_images", "true"},
  };
  return list;
}

// Compares whole names with case, so a stored "Clinic_Name" counts as unknown and sync() would
// delete it.
bool NimbrelTenantPreferences::isBuiltIn(const QString& name) {
  for (const auto& entry : builtIn())
    if (entry.name == name) return true;
  return false;
}

QCoro::Task<bool> NimbrelTenantPreferences::sync(DateFormatSink setDateFormat) {
  try {
    constexpr qint64 everySetting = 9999;
    auto fetching = Preference().fetchMany(everySetting);
    // This snapshot is taken once and serves both loops. Records created below are not added to
    // it, so the deletion loop sees only what was stored before the sync began.
    const data::SearchResult<Preference> stored = co_await fetching;
    // An empty reply (no content) carries no page at all: the settings were not read.
    if (stored.currentPage == 0 && stored.lastPage == 0 && stored.perPage == 0) co_return false;

    for (const NimbrelPreference& entry : builtIn()) {
      // Only the name decides. A stored record that has no value still counts as present and is
      // left as it is.
      const bool present = std::any_of(stored.resources.begin(), stored.resources.end(),
                                       [&](const Preference& p) { return p.name == entry.name; });
      if (present) continue;
      Preference missing;
      missing.name = entry.name;
      missing.value = entry.defaultValue;
      missing.defaultValue = entry.defaultValue;
      auto creating = missing.create();
      // Waiting here keeps the creations in list order. A failure throws out of the loop, so later
      // settings are not created and the deletion loop never starts.
      co_await creating;
      Logger::info(QStringLiteral("Created missing preference '") + entry.name +
                   QStringLiteral("' in the cloud database and assigned default value: ") + entry.defaultValue +
                   QStringLiteral("."));
    }

    for (const Preference& record : stored.resources) {
      // A record without a name becomes an empty text, which matches no built-in entry, so it is
      // deleted like any unknown one.
      const QString name = record.name.value_or(QString());
      if (!isBuiltIn(name)) {
        // The snapshot is const, so the deletion works on a copy of the record.
        Preference unknown = record;
        auto deleting = unknown.destroy();
        co_await deleting;
        Logger::info(QStringLiteral("Deleted unnecessary preference '") + name +
                     QStringLiteral("' from the cloud database."));
      } else if (name == u"date_format") {
        // Reached only for a record that was already stored. When "date_format" was missing and
        // has just been created, the sink is not called, and the caller keeps whatever format it
        // had.
        setDateFormat(record.value);
      }
    }
    co_return true;
  } catch (...) {
    // Also reached when the sink itself throws or is empty. Running the sync again is enough to
    // continue, because it fetches the records anew and acts only on the differences that remain.
    co_return false;
  }
}

std::optional<QString> NimbrelTenantPreferences::storedValue(const QString& name, const TenantPreferences& prefs) {
  return settingText(prefs, name);
}

QString NimbrelTenantPreferences::fromPrefs(const QString& name, const TenantPreferences& prefs) {
  // The test is whether a value exists, not whether it has text: an empty text returned by
  // storedValue() wins over the default.
  if (const auto& value = storedValue(name, prefs)) return *value;
  for (const auto& entry : builtIn())
    if (entry.name == name) return entry.defaultValue;
  throw MissingValueError(QStringLiteral("No built-in tenant setting named '%1'").arg(name));
}

// The fallbacks "proportional", "25" and "15" are written out here and not looked up in builtIn().
// They equal the list's entries for both methods, so a changed default must be changed in both
// places.
MeasurementCalcSettings NimbrelTenantPreferences::measurementCalcSettings(const TenantPreferences& prefs,
                                                                          const QString& method) {
  // The setting names of each method's calculations, made once.
  struct Names {
    QString calc;
    QString split;
    QString normal;
  };
  // For the prefix "jing_well" this gives "jing_well_measurement_calculations", and the same text
  // followed by "_split_value" and "_normal_range". The results must match the names in builtIn()
  // exactly, or a stored value would be missed and the fallback used.
  const auto namesOf = [](const QString& prefix) {
    const QString calc = prefix + QStringLiteral("_measurement_calculations");
    return Names{calc, calc + QStringLiteral("_split_value"), calc + QStringLiteral("_normal_range")};
  };
  static const Names source = namesOf(QStringLiteral("source"));
  static const Names jingWell = namesOf(QStringLiteral("jing_well"));
  const Names& names = method == u"source" ? source : jingWell;
  const QString& calcName = names.calc;
  const QString& splitName = names.split;
  const QString& normalName = names.normal;

  MeasurementCalcSettings settings;
  // The calculation type is passed on as stored, without a check against the known types; only the
  // two numbers below are validated.
  settings.calcType = storedValue(calcName, prefs).value_or(QStringLiteral("proportional"));
  settings.splitValue = wholeNumber(splitName, storedValue(splitName, prefs).value_or(QStringLiteral("25")));
  settings.normalRangeValue = wholeNumber(normalName, storedValue(normalName, prefs).value_or(QStringLiteral("15")));
  return settings;
}

}  // namespace vx
