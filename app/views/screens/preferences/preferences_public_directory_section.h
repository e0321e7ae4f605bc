#pragma once

// The public directory section: whether the clinic is listed in the public practitioner
// directory, and the practitioner's and clinic's contact details, saved on "Save Changes" (which
// also copies the clinic name and phone into the clinic's settings).

#include <QPointer>

#include "data_layer/models/public_directory.h"
#include "state/provider_watcher.h"
#include "views/screens/preferences/preferences_section.h"

namespace vx::views {

class AppForm;
class StateSlot;

class PreferencesPublicDirectorySection : public PreferencesSection {
  Q_OBJECT
public:
  static constexpr int fieldMaxLength = 47;
  explicit PreferencesPublicDirectorySection(const ScreenContext& context, QWidget* parent = nullptr);
  void saveChanges();

private:
  void rebuild();
  QWidget* buildForm(const PublicDirectoryEntry* entry);
  static QCoro::Task<> save(QPointer<PreferencesPublicDirectorySection> self, ScreenContext context,
                            PublicDirectoryEntry entry);
  StateSlot* slot_ = nullptr;
  QPointer<AppForm> form_;
  const void* shownEntry_ = nullptr;
  bool shownOnce_ = false;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
