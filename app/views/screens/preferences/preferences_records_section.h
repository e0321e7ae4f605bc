#pragma once

// The records section: the clinic's general settings for patient records (age, privacy warning,
// photos in the list, image scaling, the custom field's title, the default skin tone and the date
// format), each stored when it changes.

#include <QPointer>

#include "views/screens/preferences/preferences_section.h"

namespace vx::views {

class AppForm;

class PreferencesRecordsSection : public PreferencesSection {
  Q_OBJECT
public:
  static constexpr int customFieldMaxLength = 24;
  explicit PreferencesRecordsSection(const ScreenContext& context, QWidget* parent = nullptr);
  void setPreferences(const DatabasePreferencesMap& preferences) override;

private:
  void saveCustomField();
  QPointer<QWidget> content_;
  QPointer<AppForm> form_;
};

}  // namespace vx::views
