/*
 * Loads the clinic's directory listing and reconciles its name and phone with the stored settings,
 * in both directions. On load, build fetches the entry and hands it to the reconcile step, which
 * treats the name and then the phone and saves the listing once if either was filled. An upsert
 * runs one way: the listing is stored first, then the settings follow the values sent, then the
 * stored listing is published. The settings are shared through databasePreferencesProvider, which
 * a hold keeps alive across the waits. Between its steps, the load stops early if its ref is no
 * longer alive.
 */
#include "providers/public_directory_provider.h"

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "data_layer/exceptions/custom_exception.h"
#include "providers/database_preferences_provider.h"
#include "providers/extensions/provider_hold.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {
namespace {

const QString clinicNameKey = QStringLiteral("clinic_name");
const QString clinicPhoneKey = QStringLiteral("clinic_phone");

// The stored value of a setting; the empty text when the setting is missing or has no value.
QString storedValue(const DatabasePreferencesMap& map, const QString& name) {
  return NimbrelTenantPreferences::storedValue(name, *map).value_or(QString());
}

}  // namespace

bool PublicDirectory::_isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

QCoro::Task<PublicDirectoryState> PublicDirectory::build(state::Ref ref) {
  // The qualified name picks the service client; plain PublicDirectory here would mean this
  // notifier class.
  vx::PublicDirectory client;
  auto fetch = client.getPublicDirectoryEntry();
  std::optional<PublicDirectoryEntry> entry = co_await std::move(fetch);
  if (!ref.alive()) co_return PublicDirectoryState();
  auto reconcile = _reconcileWithAccountPreferences(ref, std::move(entry));
  co_return co_await std::move(reconcile);
}

QCoro::Task<PublicDirectoryState> PublicDirectory::_reconcileWithAccountPreferences(
    state::Ref ref, std::optional<PublicDirectoryEntry> given) {
  state::ProviderContainer& container = ref.container();
  // Read once (a later change of the settings does not reload the listing), kept alive for the
  // writes below.
  const ProviderHold hold(container, databasePreferencesProvider);
  auto read = ref.future(databasePreferencesProvider);
  const DatabasePreferencesMap map = co_await std::move(read);
  if (!ref.alive()) co_return PublicDirectoryState();
  const QString clinicName = storedValue(map, clinicNameKey);
  const QString clinicPhone = storedValue(map, clinicPhoneKey);

  // An absent listing starts as an empty entry, so the settings alone can produce a new one.
  PublicDirectoryEntry entry = given.value_or(PublicDirectoryEntry{});
  auto nameStep = _reconcileField(container, entry.businessName, clinicName, clinicNameKey);
  const bool nameFilled = co_await std::move(nameStep);
  if (!ref.alive()) co_return PublicDirectoryState();
  auto phoneStep = _reconcileField(container, entry.phone, clinicPhone, clinicPhoneKey);
  const bool phoneFilled = co_await std::move(phoneStep);
  if (!ref.alive()) co_return PublicDirectoryState();

  const bool save = nameFilled || phoneFilled;
  // Copying a value into the settings leaves the listing unchanged, so this case sends no listing
  // request.
  if (!save) co_return given ? std::make_shared<const PublicDirectoryEntry>(*given) : PublicDirectoryState();
  vx::PublicDirectory client;
  auto upsert = client.upsertPublicDirectoryEntry(std::move(entry));
  const std::optional<PublicDirectoryEntry> saved = co_await std::move(upsert);
  co_return saved ? std::make_shared<const PublicDirectoryEntry>(*saved) : PublicDirectoryState();
}

QCoro::Task<bool> PublicDirectory::_reconcileField(state::ProviderContainer& container, std::optional<QString>& field,
                                                   QString setting, QString key) {
  // With the setting "Elm", a field of two spaces becomes "Elm" and the result is true. A field
  // "Oak" stays, the setting becomes "Oak" and the result is false.
  if (_isBlank(field)) {
    if (_isBlank(setting)) co_return false;
    field = setting;
    co_return true;
  }
  // The comparison is exact, so a difference in case or outer spaces also leads to a write.
  if (*field != setting) {
    auto write = container.notifier(databasePreferencesProvider).updateValue(key, field);
    co_await std::move(write);
  }
  co_return false;
}

QCoro::Task<> PublicDirectory::upsert(PublicDirectoryEntry entry) {
  // The container, not the notifier: the settings are synced even when this provider is
  // released while the save runs.
  state::Ref r = ref();
  state::ProviderContainer& container = r.container();
  // Copied here because the entry is moved into the request below.
  const std::optional<QString> name = entry.businessName;
  const std::optional<QString> phone = entry.phone;
  vx::PublicDirectory client;
  auto save = client.upsertPublicDirectoryEntry(std::move(entry));
  const std::optional<PublicDirectoryEntry> saved = co_await std::move(save);
  if (!saved)
    throw data::CustomException(QStringLiteral("the service did not store the listing."),
                                QStringLiteral("Error upserting public directory entry: "));
  auto sync = _syncClinicFieldsToNimbrel(container, name, phone);
  co_await std::move(sync);
  // Checked only after the sync, so a release during the save skips publishing but not the
  // settings.
  if (!r.alive()) co_return;
  setData(std::make_shared<const PublicDirectoryEntry>(*saved));
}

QCoro::Task<> PublicDirectory::_syncClinicFieldsToNimbrel(state::ProviderContainer& container,
                                                          std::optional<QString> name, std::optional<QString> phone) {
  const ProviderHold hold(container, databasePreferencesProvider);
  auto read = container.future(databasePreferencesProvider);
  const DatabasePreferencesMap map = co_await std::move(read);
  // An absent value becomes the empty text, which is also what storedValue yields for a missing
  // setting, so that pair causes no write.
  const QString newName = name.value_or(QString());
  const QString newPhone = phone.value_or(QString());
  if (storedValue(map, clinicNameKey) != newName) {
    auto write = container.notifier(databasePreferencesProvider).updateValue(clinicNameKey, newName);
    co_await std::move(write);
  }
  if (storedValue(map, clinicPhoneKey) != newPhone) {
    auto write = container.notifier(databasePreferencesProvider).updateValue(clinicPhoneKey, newPhone);
    co_await std::move(write);
  }
}

}  // namespace vx::providers
