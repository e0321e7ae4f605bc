/*
 * Reads and updates the clinic's directory entry and prepares its values for display. Both
 * requests judge the reply by its "success" flag before turning "data" into an entry, so a refused
 * request ends as none. The update also logs the refusal.
 */
#include "data_layer/models/public_directory.h"

#include <QStringList>

#include "utils/sqlite/logger.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {
namespace {

// Only a boolean true counts: a missing flag, the text "true" or the number 1 is a failure.
bool succeeded(const Json& reply) {
  if (!reply.is_object()) return false;
  auto success = reply.find("success");
  return success != reply.end() && success->is_boolean() && success->get<bool>();
}

std::optional<PublicDirectoryEntry> entryOf(const Json& reply) {
  if (!succeeded(reply)) return std::nullopt;
  return PublicDirectoryEntry::fromJson(reply["data"]);
}

}  // namespace

std::optional<QString> PublicDirectoryEntry::getFieldValue(const QString& key) const {
  // These are the form's keys, not the JSON names: "street_address" here is "street_address_1" in
  // fields(). The expiration date and the enabled flag are not text and have no row.
  const std::pair<const char*, const std::optional<QString> PublicDirectoryEntry::*> form[] = {
      {"registration_name", &PublicDirectoryEntry::registrationName},
      {"business_name", &PublicDirectoryEntry::businessName},
      {"street_address", &PublicDirectoryEntry::streetAddress1},
      {"street_address_2", &PublicDirectoryEntry::streetAddress2},
      {"city", &PublicDirectoryEntry::city},
      {"state", &PublicDirectoryEntry::state},
      {"zip", &PublicDirectoryEntry::zip},
      {"country", &PublicDirectoryEntry::country},
      {"phone", &PublicDirectoryEntry::phone},
      {"website", &PublicDirectoryEntry::website},
      {"email", &PublicDirectoryEntry::email},
  };
  for (const auto& [name, member] : form)
    if (key == QLatin1String(name)) return this->*member;
  // An unknown key and a known field without a value look the same to the caller.
  return std::nullopt;
}

// Example: "12 Main St", no second line, "Austin", "TX" and "78701" give "12 Main St, Austin, TX
// 78701".
QString PublicDirectoryEntry::formattedAddress() const {
  auto present = [](const std::optional<QString>& v) { return v ? v->trimmed() : QString(); };
  // State and zip are joined first, so that a space and not a comma parts them; if both are blank
  // the joined text is empty and is skipped below.
  QStringList stateZip;
  for (const QString& part : {present(state), present(zip)})
    if (!part.isEmpty()) stateZip << part;
  QStringList parts;
  for (const QString& part : {present(streetAddress1), present(streetAddress2), present(city), stateZip.join(' ')})
    if (!part.isEmpty()) parts << part;
  return parts.join(QStringLiteral(", "));
}

QCoro::Task<std::optional<PublicDirectoryEntry>> PublicDirectory::getPublicDirectoryEntryRequest() {
  const Json reply = co_await get(QStringLiteral("public-directory-entry"), QString());
  co_return entryOf(reply);
}

QCoro::Task<std::optional<PublicDirectoryEntry>> PublicDirectory::upsertPublicDirectoryEntryRequest(
    PublicDirectoryEntry entry) {
  const Json reply = co_await patch(QStringLiteral("public-directory-entry"), entry.toJson());
  if (succeeded(reply)) co_return entryOf(reply);
  // A reply that is no object or has no message is logged as "null".
  const Json* message = reply.is_object() ? json::member(reply, "message") : nullptr;
  Logger::critical(QStringLiteral("Error upserting public directory entry: ") +
                   (message ? json::displayText(*message) : QStringLiteral("null")));
  co_return std::nullopt;
}

}  // namespace vx
