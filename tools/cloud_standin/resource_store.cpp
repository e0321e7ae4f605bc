#include "resource_store.h"

#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <stdexcept>

namespace vx::standin {
namespace {

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("stand-in store: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement& bind(int i, const std::string& s) {
    sqlite3_bind_text(stmt, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bindNull(int i) {
    sqlite3_bind_null(stmt, i);
    return *this;
  }
  bool step() {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("stand-in store: ") + sqlite3_errmsg(sqlite3_db_handle(stmt)));
  }
  std::string text(int col) const {
    const auto* p = sqlite3_column_text(stmt, col);
    return p ? std::string(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(stmt, col))) : std::string();
  }
  bool isNull(int col) const { return sqlite3_column_type(stmt, col) == SQLITE_NULL; }
};

StoredResource readRow(const Statement& s) {
  StoredResource r;
  r.ns = s.text(0);
  r.type = s.text(1);
  r.id = s.text(2);
  r.attributes = Json::parse(s.text(3));
  r.createdAt = s.text(4);
  r.updatedAt = s.text(5);
  if (!s.isNull(6)) r.deletedAt = s.text(6);
  return r;
}

constexpr const char* kColumns = "ns, type, id, attributes, created_at, updated_at, deleted_at";

}  // namespace

ResourceStore::ResourceStore(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    const std::string err = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("stand-in store: cannot open " + path + ": " + err);
  }
  exec(
      "CREATE TABLE IF NOT EXISTS resources (seq INTEGER PRIMARY KEY AUTOINCREMENT, ns TEXT NOT NULL, "
      "type TEXT NOT NULL, id TEXT NOT NULL, attributes TEXT NOT NULL, created_at TEXT NOT NULL, "
      "updated_at TEXT NOT NULL, deleted_at TEXT, UNIQUE (ns, type, id))");
  exec("CREATE TABLE IF NOT EXISTS tenant_accounts (slug TEXT PRIMARY KEY, token TEXT NOT NULL)");
  exec(
      "CREATE TABLE IF NOT EXISTS user_sessions (seq INTEGER PRIMARY KEY AUTOINCREMENT, slug TEXT NOT NULL, "
      "token TEXT NOT NULL, user_id TEXT, UNIQUE (slug, token))");
}

ResourceStore::~ResourceStore() { sqlite3_close(db_); }

void ResourceStore::exec(const char* sql) const {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw std::runtime_error("stand-in store: " + msg);
  }
}

StoredResource ResourceStore::insert(const std::string& ns, const std::string& type, std::string id, Json attributes,
                                     std::optional<std::string> createdAt) {
  std::lock_guard lock(mutex_);
  if (id.empty()) id = newUuid();
  StoredResource r{ns, type, id, std::move(attributes), createdAt ? *createdAt : nowText(), {}, std::nullopt};
  r.updatedAt = r.createdAt;
  Statement s(db_,
              "INSERT INTO resources (ns, type, id, attributes, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)");
  s.bind(1, ns).bind(2, type).bind(3, id).bind(4, r.attributes.dump()).bind(5, r.createdAt).bind(6, r.updatedAt);
  s.step();
  return r;
}

bool ResourceStore::update(const StoredResource& r) {
  std::lock_guard lock(mutex_);
  Statement s(
      db_, "UPDATE resources SET attributes = ?, updated_at = ?, deleted_at = ? WHERE ns = ? AND type = ? AND id = ?");
  s.bind(1, r.attributes.dump()).bind(2, r.updatedAt);
  if (r.deletedAt) s.bind(3, *r.deletedAt);
  else s.bindNull(3);
  s.bind(4, r.ns).bind(5, r.type).bind(6, r.id);
  s.step();
  return sqlite3_changes(db_) > 0;
}

bool ResourceStore::softDelete(const std::string& ns, const std::string& type, const std::string& id) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "UPDATE resources SET deleted_at = ? WHERE ns = ? AND type = ? AND id = ? AND deleted_at IS NULL");
  s.bind(1, nowText()).bind(2, ns).bind(3, type).bind(4, id);
  s.step();
  return sqlite3_changes(db_) > 0;
}

bool ResourceStore::setCreatedAt(const std::string& ns, const std::string& type, const std::string& id,
                                 const std::string& createdAt) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "UPDATE resources SET created_at = ?, updated_at = ? WHERE ns = ? AND type = ? AND id = ?");
  s.bind(1, createdAt).bind(2, createdAt).bind(3, ns).bind(4, type).bind(5, id);
  s.step();
  return sqlite3_changes(db_) > 0;
}

std::optional<StoredResource> ResourceStore::find(const std::string& ns, const std::string& type,
                                                  const std::string& id) const {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              (std::string("SELECT ") + kColumns + " FROM resources WHERE ns = ? AND type = ? AND id = ?").c_str());
  s.bind(1, ns).bind(2, type).bind(3, id);
  if (!s.step()) return std::nullopt;
  return readRow(s);
}

std::vector<StoredResource> ResourceStore::all(const std::string& ns, const std::string& type) const {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              (std::string("SELECT ") + kColumns + " FROM resources WHERE ns = ? AND type = ? ORDER BY seq").c_str());
  s.bind(1, ns).bind(2, type);
  std::vector<StoredResource> out;
  while (s.step()) out.push_back(readRow(s));
  return out;
}

void ResourceStore::clear() {
  std::lock_guard lock(mutex_);
  exec("DELETE FROM resources");
}

void ResourceStore::putTenant(const std::string& slug, const std::string& token) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "INSERT OR REPLACE INTO tenant_accounts (slug, token) VALUES (?, ?)");
  s.bind(1, slug).bind(2, token);
  s.step();
}

std::vector<std::pair<std::string, std::string>> ResourceStore::tenants() const {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT slug, token FROM tenant_accounts ORDER BY slug");
  std::vector<std::pair<std::string, std::string>> out;
  while (s.step()) out.emplace_back(s.text(0), s.text(1));
  return out;
}

void ResourceStore::putSession(const StoredSession& session) {
  std::lock_guard lock(mutex_);
  // A token kept again keeps its place; a user named now is added to it.
  Statement insert(db_, "INSERT OR IGNORE INTO user_sessions (slug, token, user_id) VALUES (?, ?, ?)");
  insert.bind(1, session.slug).bind(2, session.token);
  if (session.userId) insert.bind(3, *session.userId);
  else insert.bindNull(3);
  insert.step();
  if (!session.userId) return;
  Statement update(db_, "UPDATE user_sessions SET user_id = ? WHERE slug = ? AND token = ?");
  update.bind(1, *session.userId).bind(2, session.slug).bind(3, session.token);
  update.step();
}

void ResourceStore::removeSession(const std::string& token) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "DELETE FROM user_sessions WHERE token = ?");
  s.bind(1, token);
  s.step();
}

std::vector<StoredSession> ResourceStore::sessions() const {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT slug, token, user_id FROM user_sessions ORDER BY seq");
  std::vector<StoredSession> out;
  while (s.step()) {
    StoredSession session{s.text(0), s.text(1), std::nullopt};
    if (!s.isNull(2)) session.userId = s.text(2);
    out.push_back(std::move(session));
  }
  return out;
}

std::string ResourceStore::nowText() {
  using namespace std::chrono;
  const auto now = time_point_cast<microseconds>(system_clock::now());
  const auto secs = time_point_cast<seconds>(now);
  const long long micros = (now - secs).count();
  const std::time_t t = system_clock::to_time_t(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, micros);
  return buf;
}

std::string ResourceStore::newUuid() {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  const std::uint64_t a = rng(), b = rng();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x-%04x-4%03x-%04x-%012llx", unsigned(a >> 32), unsigned((a >> 16) & 0xffff),
                unsigned(a & 0x0fff), unsigned(0x8000 | ((b >> 48) & 0x3fff)),
                static_cast<unsigned long long>(b & 0xffffffffffffULL));
  return buf;
}

}  // namespace vx::standin
