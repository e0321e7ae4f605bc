#pragma once

// The graphing section: the graphs' scale (100 or 200 points) and the colours of the channel
// states (traditional, or the low-channel treatment option's, which also switches this machine's
// EAM mode). Each switch stores its setting when flipped.

#include <QPointer>

#include "views/screens/preferences/preferences_section.h"

namespace vx::views {

class AppForm;

class PreferencesGraphingSection : public PreferencesSection {
  Q_OBJECT
public:
  explicit PreferencesGraphingSection(const ScreenContext& context, QWidget* parent = nullptr);
  void setPreferences(const DatabasePreferencesMap& preferences) override;

private:
  static QCoro::Task<> storeColors(QPointer<PreferencesGraphingSection> self, ScreenContext context, bool traditional);
  QPointer<QWidget> content_;
  QPointer<AppForm> form_;
};

}  // namespace vx::views
