#pragma once

// The measurement section: the exam settings of the source-point and jing-well columns (order,
// calculations, normal range, increment, measurement time, retests of splits, split value, target
// pressure) and the persistent probe connection. Every control stores its own setting when
// changed (measurement_section_controller.h); the view is built again from every new map.

#include <QPointer>
#include <QSet>

#include "views/screens/preferences/measurement_section_controller.h"
#include "views/screens/preferences/preferences_section.h"

namespace vx::views {

class AppForm;

class PreferencesMeasurementSection : public PreferencesSection {
  Q_OBJECT
public:
  explicit PreferencesMeasurementSection(const ScreenContext& context, QWidget* parent = nullptr);
  void setPreferences(const DatabasePreferencesMap& preferences) override;

private:
  QWidget* buildContent(const DatabasePreferencesMap& preferences);
  QWidget* switchControl(measurement::Column column, const measurement::SwitchSetting& setting,
                         const DatabasePreferencesMap& preferences, const QString& label, const QString& offText,
                         const QString& onText, const QString& words);
  QWidget* textControl(measurement::Column column, const QString& sourceKey, const DatabasePreferencesMap& preferences,
                       const QString& label, const QString& words);
  QWidget* choiceControl(measurement::Column column, const QString& sourceKey, const measurement::Entries& entries,
                         std::optional<QString> shown, const QString& label, int width,
                         std::function<void(std::optional<QString>)> store);
  QWidget* pressureControl(measurement::Column column, const DatabasePreferencesMap& preferences);
  QString fieldName(measurement::Column column, const QString& name) const;

  QPointer<QWidget> content_;
  QPointer<AppForm> form_;
  // The text fields edited since the section opened: only those save when editing completes.
  QSet<QString> dirty_;
};

}  // namespace vx::views
