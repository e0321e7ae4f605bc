#pragma once

// The stand-in's generic JSON:API record store: any resource type under any namespace, kept in
// SQLite (SQLCipher's engine, used without a key), with soft delete. Attributes are stored as
// JSON text and filtered, sorted and paged in memory: the store holds test and demo data only.
// Beside the records it keeps the service's accounts: the clinics it serves with their tokens and
// the users' sessions, so that a stand-in started again on the same file knows them all.

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace vx::standin {

using Json = nlohmann::ordered_json;

// A bearer token the service accepts for a clinic, and the user it was issued to when a log-in
// made it (none for a token set up by hand).
struct StoredSession {
  std::string slug;
  std::string token;
  std::optional<std::string> userId;
};

struct StoredResource {
  std::string ns;
  std::string type;
  std::string id;
  Json attributes;  // without the time stamps
  std::string createdAt, updatedAt;
  std::optional<std::string> deletedAt;
};

class ResourceStore {
public:
  // ":memory:" or a file path.
  explicit ResourceStore(const std::string& path = ":memory:");
  ~ResourceStore();
  ResourceStore(const ResourceStore&) = delete;
  ResourceStore& operator=(const ResourceStore&) = delete;

  // Inserts a new resource; an empty id gets a fresh UUID, no creation time the current one.
  // Returns the stored resource.
  StoredResource insert(const std::string& ns, const std::string& type, std::string id, Json attributes,
                        std::optional<std::string> createdAt = std::nullopt);
  // Replaces the attributes (and updated_at) of an existing resource.
  bool update(const StoredResource& resource);
  bool softDelete(const std::string& ns, const std::string& type, const std::string& id);
  // Gives a stored resource another creation time (seed data of a known age), updated_at too.
  bool setCreatedAt(const std::string& ns, const std::string& type, const std::string& id,
                    const std::string& createdAt);
  std::optional<StoredResource> find(const std::string& ns, const std::string& type, const std::string& id) const;
  // Every resource of the type, in insertion order, deleted ones included.
  std::vector<StoredResource> all(const std::string& ns, const std::string& type) const;
  // Drops every record; the accounts stay.
  void clear();

  // Accounts. A clinic keeps one token (setting it again replaces it); a session is one token of
  // one clinic, in the order they were first kept.
  void putTenant(const std::string& slug, const std::string& token);
  std::vector<std::pair<std::string, std::string>> tenants() const;  // slug, token
  void putSession(const StoredSession& session);
  // Forgets the token in every clinic.
  void removeSession(const std::string& token);
  std::vector<StoredSession> sessions() const;

  // "2024-03-05T14:07:09.123456Z", the service's time format.
  static std::string nowText();
  static std::string newUuid();

private:
  void exec(const char* sql) const;
  sqlite3* db_ = nullptr;
  mutable std::recursive_mutex mutex_;
};

}  // namespace vx::standin
