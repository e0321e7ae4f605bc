#include "core/tenant_preferences/nimbrel_tenant_preferences.h"

#include "core/analysis_errors.h"

namespace vx {
namespace {

int wholeNumber(const QString& name, const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok) throw NumberFormatError(QStringLiteral("Invalid whole number in setting '%1': '%2'").arg(name, text));
  return value;
}

}  // namespace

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

const std::optional<QString>& NimbrelTenantPreferences::storedValue(const QString& name,
                                                                    const TenantPreferences& prefs) {
  static const std::optional<QString> none;
  const auto it = prefs.find(name);
  if (it == prefs.end() || !it->second) return none;
  return it->second->value;
}

QString NimbrelTenantPreferences::fromPrefs(const QString& name, const TenantPreferences& prefs) {
  if (const auto& value = storedValue(name, prefs)) return *value;
  for (const auto& entry : builtIn())
    if (entry.name == name) return entry.defaultValue;
  throw MissingValueError(QStringLiteral("No built-in tenant setting named '%1'").arg(name));
}

MeasurementCalcSettings NimbrelTenantPreferences::measurementCalcSettings(const TenantPreferences& prefs,
                                                                          const QString& method) {
  // The setting names of each method's calculations, made once.
  struct Names {
    QString calc;
    QString split;
    QString normal;
  };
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
  settings.calcType = storedValue(calcName, prefs).value_or(QStringLiteral("proportional"));
  settings.splitValue = wholeNumber(splitName, storedValue(splitName, prefs).value_or(QStringLiteral("25")));
  settings.normalRangeValue = wholeNumber(normalName, storedValue(normalName, prefs).value_or(QStringLiteral("15")));
  return settings;
}

}  // namespace vx
