#pragma once

// The treatment section: whether treatment points are illustrated by photos or by anatomical
// drawings by default, stored when the switch is flipped.

#include <QPointer>

#include "views/screens/preferences/preferences_section.h"

namespace vx::views {

class AppForm;

class PreferencesTreatmentSection : public PreferencesSection {
  Q_OBJECT
public:
  explicit PreferencesTreatmentSection(const ScreenContext& context, QWidget* parent = nullptr);
  void setPreferences(const DatabasePreferencesMap& preferences) override;

private:
  QPointer<QWidget> content_;
  QPointer<AppForm> form_;
};

}  // namespace vx::views
