#pragma once

#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/public_directory.h"
#include "state/state.h"

namespace vx::providers {

// The clinic's listing in the public practitioner directory; none (null) when the clinic has no
// listing and nothing to fill one with.
using PublicDirectoryState = std::shared_ptr<const PublicDirectoryEntry>;

// Holds the listing and keeps its name and telephone number in step with the tenant settings
// "clinic_name" and "clinic_phone": the load fills blank listing fields from the settings (and
// saves the filled listing) and copies differing listing values into the settings; a save copies
// the saved name and number into the settings.
class PublicDirectory : public state::AsyncNotifier<PublicDirectoryState> {
public:
  QCoro::Task<PublicDirectoryState> build(state::Ref ref);

  // Saves the listing. Once the service has stored it, the settings take the name and number that
  // were sent and the stored listing is published. When the service does not store it ("success"
  // false) the settings and the published listing stay as they were and the call fails with a
  // CustomException; request errors reach the caller the same way.
  QCoro::Task<> upsert(PublicDirectoryEntry entry);

private:
  QCoro::Task<PublicDirectoryState> _reconcileWithAccountPreferences(state::Ref ref,
                                                                     std::optional<PublicDirectoryEntry> entry);
  // One field of the listing against its setting: a blank field takes a setting that is not blank
  // (true: the listing changed); a field that is not blank and differs goes into the setting
  // (announced). `field` belongs to the caller's listing, which outlives the call.
  static QCoro::Task<bool> _reconcileField(state::ProviderContainer& container, std::optional<QString>& field,
                                           QString setting, QString key);
  // Writes "clinic_name" and "clinic_phone" where they differ from the given values (absent
  // counts as empty, so a blank value empties the setting). Works through the container, which
  // outlives this notifier.
  static QCoro::Task<> _syncClinicFieldsToNimbrel(state::ProviderContainer& container, std::optional<QString> name,
                                                  std::optional<QString> phone);
  // Absent, or white space only.
  static bool _isBlank(const std::optional<QString>& text);
};

inline const auto publicDirectoryProvider =
    state::asyncProvider<PublicDirectory>("publicDirectoryProvider", state::Lifetime::released);

}  // namespace vx::providers
