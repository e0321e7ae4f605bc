/*
 * Runs an HTTP server on a loopback address that answers as a multi-tenant JSON:API service, with
 * its records in a ResourceStore. A request enters route(), which captures it and applies a
 * scripted or rule-based fault; serve() then tries plain routes, uploads and finally
 * handleJsonApi(). Tenants, tokens, relations, actions and faults are shared with the server's
 * worker threads under mutex_, and handlers are copied out so they run without it. Replies held on
 * purpose wait on stallCv_ under stallMutex_ until releaseStalls() or stop() lets them go.
 */
#include "cloud_standin.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <set>

#include "fault_rules.h"
#include "list_filters.h"
#include "time_filters.h"

namespace vx::standin {
namespace {

// The size check comes first because std::equal reads as many characters of b as a has. Header
// names are compared with it, so "x-tenant" finds "X-Tenant".
bool iequals(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Turns "%2F" into "/" and copies a malformed escape such as "%zz" or a trailing "%2" unchanged. A
// "+" stays a "+", as is right for a path.
std::string percentDecode(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      // Both characters were checked to be hex digits, so stoi cannot throw here.
      out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The path of the raw target split at "/" before decoding, so an encoded "/" stays inside its
// segment.
std::vector<std::string> rawSegments(const std::string& target) {
  const std::string path = target.substr(0, target.find('?'));
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find('/', start);
    const std::string seg = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Empty pieces are dropped, so "/api//v1/patients/" gives the same three segments as
    // "/api/v1/patients".
    if (!seg.empty()) out.push_back(percentDecode(seg));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// The text a filter value is compared with.
std::string valueText(const Json& v) {
  // A text is taken without the quotes that dump() would add. Other values compare as their JSON
  // form, so "filter[x]=5" meets the number 5 and "true" meets the boolean.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "null";
  return v.dump();
}

// The "name_search" filter: one of the record's names contains the text, ignoring case (ASCII).
bool nameContains(const Json& flat, const std::string& text) {
  auto lower = [](std::string s) {
    // The unsigned char parameter keeps bytes beyond ASCII from reaching tolower as negative
    // values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
  };
  const std::string needle = lower(text);
  for (const char* key : {"first_name", "middle_name", "last_name", "anonymous_nickname"}) {
    auto it = flat.find(key);
    if (it != flat.end() && it->is_string() && lower(it->get<std::string>()).find(needle) != std::string::npos)
      return true;
  }
  // Reached when no name matched or the record has no name texts at all; an empty search must
  // still let such a record through.
  return needle.empty();
}

// Orders JSON values for sorting: null first, then numbers, then texts, then the rest by dump.
int compareValues(const Json& a, const Json& b) {
  // Values of different ranks are ordered by rank alone, so the number 10 comes before the text
  // "2". Booleans, arrays and objects share the last rank and are compared by their dumped text.
  auto rank = [](const Json& v) { return v.is_null() ? 0 : v.is_number() ? 1 : v.is_string() ? 2 : 3; };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
  if (a.is_null()) return 0;
  if (a.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // Texts compare byte by byte, which puts "Z" before "a".
  const std::string x = a.is_string() ? a.get<std::string>() : a.dump();
  const std::string y = b.is_string() ? b.get<std::string>() : b.dump();
  return x.compare(y) < 0 ? -1 : x == y ? 0 : 1;
}

// The number of live exams of each patient, by patient id.
std::map<std::string, long> examCounts(const ResourceStore& store, const std::string& ns) {
  // A patient without live exams gets no entry here, so a reader has to take a missing id as 0, as
  // withExamCount does.
  std::map<std::string, long> counts;
  for (const auto& exam : store.all(ns, "exams")) {
    auto owner = exam.attributes.find("patient_uuid");
    if (!exam.deletedAt && owner != exam.attributes.end() && owner->is_string()) ++counts[owner->get<std::string>()];
  }
  return counts;
}

// Splits at commas and drops empty items: "a,,b" gives a and b, and an empty text gives an empty
// list. Spaces are kept as part of an item.
std::vector<std::string> splitList(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    const size_t end = s.find(',', start);
    std::string item = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!item.empty()) out.push_back(item);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

void sendJson(httplib::Response& res, int status, const Json& body,
              const std::string& contentType = "application/vnd.api+json") {
  res.status = status;
  // A 204 reply has no body, so neither content nor content type is set and the body argument is
  // ignored.
  if (status == 204) return;
  res.set_content(body.dump(), contentType.c_str());
}

// Builds a JSON:API error document with a single error; "detail" is left out when there is none.
Json errorBody(const std::string& status, const std::string& title, const std::string& detail = {}) {
  Json e = {{"status", status}, {"title", title}};
  if (!detail.empty()) e["detail"] = detail;
  return Json{{"errors", Json::array({e})}};
}

// Gives the list filters one flat object, with the id beside the attributes so that "filter[id]"
// works as well. Attributes are written second, so one called "id" would replace the record's own.
Json flatten(const StoredResource& r) {
  Json f = Json::object();
  f["id"] = r.id;
  for (const auto& [k, v] : r.attributes.items()) f[k] = v;
  return f;
}

// Shuts the server's connections on `localPort` down at once, in both directions, without a byte
// more: the one from `peerPort`, or every one. The server library keeps its sockets to itself,
// so they are found among the process's open descriptors by their ports.
void shutDownConnections(int localPort, std::optional<int> peerPort) {
  // Without a readable /proc/self/fd nothing is shut down.
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) return;
  while (const dirent* entry = readdir(fds)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    // Skips "." and "..", which are not numbers, and the descriptor that is reading this very
    // directory.
    if (end == entry->d_name || *end != '\0' || fd == dirfd(fds)) continue;
    sockaddr_in local{}, peer{};
    socklen_t localSize = sizeof local, peerSize = sizeof peer;
    // Files and other descriptors fail getsockname, and the listening socket has no peer and fails
    // getpeername, so connected IPv4 sockets are what remains.
    if (getsockname(int(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || local.sin_family != AF_INET ||
        getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
      continue;
    if (ntohs(local.sin_port) != localPort) continue;
    if (peerPort && ntohs(peer.sin_port) != *peerPort) continue;
    // The descriptor is shut down but not closed, because the server library still owns it and
    // closes it itself. Closing it here could let its number be reused under the library.
    shutdown(int(fd), SHUT_RDWR);
    // The two ports name one connection on this machine, so the search can end.
    if (peerPort) break;
  }
  closedir(fds);
}

// Closes the connection of a request at once, without a byte of reply.
void closeConnectionOf(const httplib::Request& req) { shutDownConnections(req.local_port, req.remote_port); }

}  // namespace

// Packs three bytes into 24 bits and writes them as four characters of six bits. A rest of one or
// two bytes is filled with zero bits and padded: "M" gives "TQ==".
std::string base64Encode(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t chunk = 0;
    for (std::size_t k = 0; k < 3; ++k) chunk = (chunk << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // With n bytes in the chunk, n + 1 characters carry data and the others become "="; for n = 1
    // that is two characters and two signs.
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? alphabet[(chunk >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// The name is matched ignoring case, and the first match wins if a header was sent more than once.
std::optional<std::string> CapturedRequest::header(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (iequals(k, name)) return v;
  return std::nullopt;
}

// A parameter sent without a value is present with an empty text, not missing; serveUpload relies
// on that for "?base64".
std::optional<std::string> CapturedRequest::param(const std::string& name) const {
  auto it = query.find(name);
  if (it == query.end()) return std::nullopt;
  return it->second;
}

// An empty body gives JSON null, while a malformed one throws. parseData turns both into a 400; a
// throw out of a handler ends in the server's exception handler as a 500.
Json CapturedRequest::jsonBody() const {
  if (body.empty()) return nullptr;
  return Json::parse(body);
}

// Registers the built-in access levels, routes and actions first, then loads the tenants and
// sessions kept in the store. The maps are filled directly and without mutex_, since no server
// thread runs yet and nothing needs to be written back.
CloudStandin::CloudStandin(StandinOptions options)
    : options_(std::move(options)), store_(std::make_unique<ResourceStore>(options_.databasePath)) {
  // Opened for appending, so the lines of an earlier run on the same path stay.
  if (!options_.requestLogPath.empty())
    requestLog_ = std::make_unique<std::ofstream>(options_.requestLogPath, std::ios::app);
  // handleJsonApi takes these levels in place of its default, the user level, and does so for
  // "api/v1" alone.
  resourceAuth_["tenants"] = AuthLevel::tenant;
  // The start of the application syncs the tenant settings before anyone logs in.
  resourceAuth_["preferences"] = AuthLevel::clinic;
  installServiceRoutes();
  installRecordActions();
  installOfficeVisitActions();
  // The accounts a stand-in before this one kept in the file.
  for (const auto& [slug, token] : store_->tenants()) tenants_[slug] = token;
  for (const auto& session : store_->sessions()) {
    userTokens_.emplace(session.slug, session.token);
    if (session.userId) tokenUsers_[session.token] = *session.userId;
  }
  // A file the demo seed wrote serves the demo clinic again, its relations and routes too, whether
  // or not it is asked to seed it.
  if (auto demo = tenants_.find(kDemoSlug); demo != tenants_.end() && demo->second == kDemoTenantToken) {
    installDemoClinic();
    seedReferenceData(false);
  }
}

// The server's thread uses this object, and destroying a std::thread that is still joinable ends
// the process, so it has to be stopped and joined first.
CloudStandin::~CloudStandin() { stop(); }

// Binds the port, starts the listening thread and returns the port in use, or -1 for an address
// outside 127.x or a port that cannot be bound. Port 0 lets the system choose a free one.
int CloudStandin::start(int port, const std::string& address) {
  // Only ever reachable from this machine.
  if (address.rfind("127.", 0) != 0) return -1;
  // A second start changes nothing: it returns the running port and ignores the new arguments.
  if (server_) return port_;
  address_ = address;
  {
    // An earlier stop() left the flag set; with it still set, waitWhileStalled() would return at
    // once after a restart.
    std::lock_guard lock(stallMutex_);
    stopping_ = false;
  }
  // A reply written to a connection that the client (or a fault) already closed must fail the
  // write, not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  server_ = std::make_unique<httplib::Server>();
  // Longer than the client keeps a connection between two requests (it renews them after 50 s
  // idle), so it never sends on one the server is closing as idle (a request other than GET
  // fails then).
  server_->set_keep_alive_timeout(60);
  server_->set_read_timeout(5);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { route(req, res); };
  // Matches whatever path is asked for, so routing is left to route() and unknown paths are
  // captured and can have faults as well. The library answers HEAD through the GET handlers too.
  const char* any = R"(/.*)";
  server_->Get(any, handler);
  server_->Post(any, handler);
  server_->Patch(any, handler);
  server_->Put(any, handler);
  server_->Delete(any, handler);
  server_->Options(any, handler);
  // An exception that leaves a handler becomes a 500 with its text in the body, so a test can see
  // what went wrong.
  server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {}
    sendJson(res, 500, Json{{"message", "Server Error"}, {"exception", what}}, "application/json");
  });
  // Binding happens on the caller's thread, before the listening thread exists, so a taken port is
  // reported by the return value.
  port_ = port == 0 ? server_->bind_to_any_port(address_) : (server_->bind_to_port(address_, port) ? port : -1);
  if (port_ < 0) {
    server_.reset();
    return -1;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only ends a server that is already listening.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

// Does nothing when the server is not running, so the destructor may follow an explicit stop().
// The order matters: held replies are let go first, then accepting ends, then open connections are
// shut down, and just then is the thread joined.
void CloudStandin::stop() {
  if (!server_) return;
  {
    // Set under the lock that the waiters test their condition with; otherwise a thread about to
    // wait could miss the wake-up and hold up the join.
    std::lock_guard lock(stallMutex_);
    stopping_ = true;
  }
  stallCv_.notify_all();
  server_->stop();  // accepts no more connections; the server's thread ends once its workers have
  // Connections kept open between requests would hold their workers until the keep-alive time
  // runs out.
  shutDownConnections(port_, std::nullopt);
  if (thread_.joinable()) thread_.join();
  server_.reset();
  // Cleared last, since shutDownConnections() above still needs the port to find the sockets.
  port_ = -1;
}

// Useful while the server runs; after stop() the port in it is -1.
std::string CloudStandin::baseUrl() const { return "http://" + address_ + ":" + std::to_string(port_) + "/"; }

// Kept both in memory, where requests are checked, and in the store, from which the constructor
// reads it back. Adding a known slug replaces its token.
void CloudStandin::addTenant(const std::string& slug, const std::string& tenantToken) {
  std::lock_guard lock(mutex_);
  tenants_[slug] = tenantToken;
  store_->putTenant(slug, tenantToken);
}

void CloudStandin::addUserToken(const std::string& slug, const std::string& bearerToken) {
  keepSession(slug, bearerToken, std::nullopt);
}

// One slug may have several tokens, and giving the same token again adds no second entry. Without
// a user id, a user already noted for the token stays noted in memory.
void CloudStandin::keepSession(const std::string& slug, const std::string& token, std::optional<std::string> userId) {
  std::lock_guard lock(mutex_);
  auto [b, e] = userTokens_.equal_range(slug);
  if (std::none_of(b, e, [&](const auto& entry) { return entry.second == token; })) userTokens_.emplace(slug, token);
  if (userId) tokenUsers_[token] = *userId;
  // Last, because the user id is moved away here.
  store_->putSession({slug, token, std::move(userId)});
}

void CloudStandin::setResourceAuth(const std::string& type, AuthLevel level) {
  std::lock_guard lock(mutex_);
  resourceAuth_[type] = level;
}

// A name already defined for the type is replaced where it stands, so defining the same relations
// again adds no duplicates.
void CloudStandin::defineRelation(const std::string& type, const std::string& name, Relation relation) {
  std::lock_guard lock(mutex_);
  auto& list = relations_[type];
  for (auto& [n, r] : list)
    if (n == name) {
      r = std::move(relation);
      return;
    }
  list.emplace_back(name, std::move(relation));
}

// For "hasMany" the foreign key is an attribute of the related record, for "belongsTo" one of the
// record itself. A plan's "points" are thus the treatment-plan-points whose treatment_plan_uuid is
// the plan's id, while its "note" is found by the plan's own note_uuid.
void CloudStandin::definePlanRelations() {
  defineRelation("treatment-plans", "points", {"treatment-plan-points", "hasMany", "treatment_plan_uuid"});
  defineRelation("treatment-plans", "recommendations",
                 {"treatment-plan-recommendations", "hasMany", "treatment_plan_uuid"});
  defineRelation("treatment-plans", "note", {"notes", "belongsTo", "note_uuid"});
  defineRelation("treatment-plan-foods", "meridian", {"meridians", "belongsTo", "meridian_uuid"});
  defineRelation("treatment-plan-foods", "pattern", {"patterns", "belongsTo", "pattern_uuid"});
  defineRelation("treatment-plan-foods", "symptoms",
                 {"meridian-pattern-symptoms", "hasMany", "treatment_plan_food_uuid"});
}

void CloudStandin::defineVisitRelations() {
  defineRelation("patients", "chief-complaints", {"patient-chief-complaints", "hasMany", "patient_uuid"});
  defineRelation("patient-location-indications", "points",
                 {"patient-location-points", "hasMany", "patient_location_indication_uuid"});
}

void CloudStandin::defineLibraryRelations() {
  defineRelation("libraries", "items", {"library-items", "hasMany", "library_uuid"});
  defineRelation("library-items", "attachment", {"attachments", "belongsTo", "attachment_uuid"});
  defineRelation("library-items", "library", {"libraries", "belongsTo", "library_uuid"});
  // A "belongsTo", since the item itself names the one snapshot meant in latest_snapshot_uuid.
  defineRelation("library-items", "latest-snapshot", {"library-item-snapshots", "belongsTo", "latest_snapshot_uuid"});
}

// The creation time has to be taken from the attributes before they are moved into the store. The
// returned id is that of the stored record, as the argument may be empty.
std::string CloudStandin::put(const std::string& ns, const std::string& type, Json attributes, std::string id) {
  std::optional<std::string> createdAt = takeSeededCreationTime(attributes);
  return store_->insert(ns, type, std::move(id), std::move(attributes), std::move(createdAt)).id;
}

// The key holds no namespace, so one handler serves the action under both "api/v1" and
// "api/landlord". It is called for collection and record actions alike and can tell them apart by
// the id, which is empty for a collection.
void CloudStandin::setAction(const std::string& type, const std::string& action, RouteHandler handler) {
  std::lock_guard lock(mutex_);
  actions_[type + "/" + action] = std::move(handler);
}

void CloudStandin::setPlainRoute(const std::string& method, const std::string& path, RouteHandler handler,
                                 AuthLevel auth) {
  std::lock_guard lock(mutex_);
  plainRoutes_[method + " " + path] = PlainRoute{std::move(handler), auth};
}

// Here the path is the request's own, leading slash included, without the query. Each matching
// request uses up one step from the front, and a new script replaces what is left of the old one.
void CloudStandin::scriptFaults(const std::string& method, const std::string& path, std::vector<FaultStep> steps) {
  std::lock_guard lock(mutex_);
  faults_[method + " " + path] = std::move(steps);
}

// Drops the scripted steps; the rules given to setFaultRules() stay in force.
void CloudStandin::clearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

void CloudStandin::releaseStalls() {
  {
    std::lock_guard lock(stallMutex_);
    // A counter is used where a flag would not do: it frees the replies held now, while one held a
    // moment later notes the new number and waits again.
    ++stallGeneration_;
    // The released replies are held no longer from now on, not only once their threads have woken:
    // a test that waits for the network to go quiet then waits for them.
    stalled_ = 0;
  }
  stallCv_.notify_all();
}

int CloudStandin::stalledCount() const {
  std::lock_guard lock(stallMutex_);
  return stalled_;
}

void CloudStandin::waitWhileStalled() {
  std::unique_lock lock(stallMutex_);
  // Noted under the lock: if the number is 4 on entry, the wait ends when a release makes it 5,
  // even if further releases follow before this thread wakes.
  const auto generation = stallGeneration_;
  ++stalled_;
  stallCv_.wait(lock, [&] { return stopping_ || stallGeneration_ != generation; });
  if (stallGeneration_ == generation) --stalled_;  // let go by stop(); releaseStalls() counted it off
}

// Returns a copy, as the server's threads may append to the list while the caller reads it.
std::vector<CapturedRequest> CloudStandin::requests() const {
  std::lock_guard lock(mutex_);
  return captured_;
}

std::size_t CloudStandin::requestCount() const {
  std::lock_guard lock(mutex_);
  return captured_.size();
}

std::optional<CapturedRequest> CloudStandin::lastRequest() const {
  std::lock_guard lock(mutex_);
  if (captured_.empty()) return std::nullopt;
  return captured_.back();
}

void CloudStandin::clearRequests() {
  std::lock_guard lock(mutex_);
  captured_.clear();
}

// Captures the request before any fault is applied, so a request that gets no reply still counts
// for the tests. Then it applies the fault, serves the request and, if asked to, cuts the
// connection.
void CloudStandin::route(const httplib::Request& req, httplib::Response& res) {
  CapturedRequest c;
  c.method = req.method;
  c.path = req.path;
  // The path above is already decoded; the raw target is kept because rawSegments needs the
  // undecoded text to split it correctly.
  c.target = req.target;
  for (const auto& [k, v] : req.params) c.query.emplace(k, v);
  // The library adds these four entries to the headers itself; the client did not send them.
  for (const auto& [k, v] : req.headers)
    if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT") c.headers.emplace(k, v);
  c.body = req.body;
  c.remotePort = req.remote_port;
  {
    std::lock_guard lock(mutex_);
    captured_.push_back(c);
    // Logged under mutex_, which credentialSummary() needs held for the tenants and tokens it
    // reads.
    if (requestLog_) *requestLog_ << c.method << ' ' << c.path << credentialSummary(c) << std::endl;
  }
  bool dropAfterWrite = false;
  if (applyFault(req, res, dropAfterWrite)) return;
  serve(req, res, c);
  // The request has been carried out by now, so the client loses the reply to a change that did
  // take place.
  if (dropAfterWrite) closeConnectionOf(req);
}

// Tries the handlers in a fixed order, in which a plain route comes before an upload or a resource
// with the same path. What nothing claims gets a 404.
void CloudStandin::serve(const httplib::Request& req, httplib::Response& res, const CapturedRequest& c) {
  std::vector<std::string> segments = rawSegments(req.target);
  std::string joined;
  for (const auto& s : segments) joined += (joined.empty() ? "" : "/") + s;

  // The route is copied out so that its handler runs after mutex_ is released; methods such as
  // keepSession() take that mutex themselves.
  std::optional<PlainRoute> plain;
  std::string routeId;
  {
    std::lock_guard lock(mutex_);
    auto it = plainRoutes_.find(req.method + " " + joined);
    if (it != plainRoutes_.end()) plain = it->second;
    if (!plain && segments.size() >= 2) {
      std::string parent;
      for (size_t i = 0; i + 1 < segments.size(); ++i) parent += (parent.empty() ? "" : "/") + segments[i];
      it = plainRoutes_.find(req.method + " " + parent + "/*");
      if (it != plainRoutes_.end()) {
        plain = it->second;
        routeId = segments.back();
      }
    }
  }
  if (plain) {
    if (!checkHeaders(c, plain->auth, res)) return;
    const RouteReply reply = plain->handler(c, routeId);
    sendJson(res, reply.status, reply.body, "application/json");
    return;
  }
  if (serveUpload(c, segments, res)) return;
  // Three segments are the least that name a resource, as in "api/v1/patients". The first two are
  // cut off afterwards, so handleJsonApi finds the type at index 0.
  if (segments.size() >= 3 && segments[0] == "api" && (segments[1] == "v1" || segments[1] == "landlord")) {
    const std::string ns = "api/" + segments[1];
    segments.erase(segments.begin(), segments.begin() + 2);
    handleJsonApi(c, ns, std::move(segments), res);
    return;
  }
  sendJson(res, 404, Json{{"message", "Not Found"}}, "application/json");
}

namespace {

// Standard Base64 (padding and line breaks allowed); none for any other character.
std::optional<std::string> decodeBase64(const std::string& text) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=' || c == '\n' || c == '\r') continue;
    const auto at = alphabet.find(c);
    if (at == std::string::npos) return std::nullopt;
    // Six bits come in per character and eight go out once there are enough. The bits shifted off
    // the top were written already. "TQ==" brings in 12 bits, gives the one byte "M" and drops the
    // four left over.
    buffer = (buffer << 6) | unsigned(at);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(char((buffer >> bits) & 0xFF));
    }
  }
  return out;
}

// Extensions are compared exactly, in lower case and without a dot; "PDF" gets the general binary
// type.
std::string contentTypeOf(const std::string& extension) {
  if (extension == "pdf") return "application/pdf";
  if (extension == "png") return "image/png";
  if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
  return "application/octet-stream";
}

}  // namespace

std::optional<StoredUpload> CloudStandin::takeAttachmentFile(const std::string& ns, const std::string& type,
                                                             StoredResource& record) {
  // Other types keep their content in the record; patientUpload() decodes that of patient files on
  // demand.
  if (ns != "api/v1" || type != "attachments") return std::nullopt;
  const auto file = record.attributes.find("base64");
  if (file == record.attributes.end()) return std::nullopt;
  // The file lives under "uploads/<id>" as the service keeps it, not in the record.
  std::optional<StoredUpload> upload;
  // A content that is not a text or not Base64 yields no upload, but is removed from the record
  // below all the same.
  if (file->is_string())
    if (auto bytes = decodeBase64(file->get<std::string>())) {
      const Json extension = record.attributes.value("extension", Json());
      upload = StoredUpload{std::move(*bytes), contentTypeOf(extension.is_string() ? extension.get<std::string>() : ""),
                            std::nullopt, true};
    }
  record.attributes.erase(file);
  return upload;
}

// Looks for the id among the patient files first, then among the portraits, passing over deleted
// records. serveUpload() calls it with mutex_ held; it reads the store and takes no lock of its
// own.
std::optional<StoredUpload> CloudStandin::patientUpload(const std::string& id) const {
  for (const char* type : {"patient-attachments", "patient-mugshots"}) {
    const auto record = store_->find("api/v1", type, id);
    if (!record || record->deletedAt) continue;
    const auto content = record->attributes.find("base64");
    // The first live record with the id decides: if its content is unusable, the search does not
    // go on to the other type.
    if (content == record->attributes.end() || !content->is_string()) return std::nullopt;
    auto bytes = decodeBase64(content->get<std::string>());
    if (!bytes) return std::nullopt;
    const Json extension = record->attributes.value("extension", Json());
    const Json name = record->attributes.value("filename", Json());
    StoredUpload upload{std::move(*bytes), contentTypeOf(extension.is_string() ? extension.get<std::string>() : ""),
                        std::nullopt, true};
    if (name.is_string()) upload.contentDisposition = "attachment; filename=\"" + name.get<std::string>() + "\"";
    return upload;
  }
  return std::nullopt;
}

// Follows the steps of a POST without going through HTTP: the content is split off, the record
// stored, and the file then kept under the id the store returned.
std::string CloudStandin::putAttachment(Json attributes) {
  StoredResource record;
  record.attributes = std::move(attributes);
  std::optional<StoredUpload> file = takeAttachmentFile("api/v1", "attachments", record);
  const std::string id = put("api/v1", "attachments", record.attributes);
  if (file) putUpload("uploads", id, std::move(*file));
  return id;
}

void CloudStandin::putUpload(const std::string& folder, const std::string& id, StoredUpload file) {
  std::lock_guard lock(mutex_);
  uploads_[folder + "/" + id] = std::move(file);
}

// Holds the next GET of the file once the given number of bytes is sent. The entry is used up by
// that request, so a repeated download runs through.
void CloudStandin::holdUploadAfter(const std::string& folder, const std::string& id, std::size_t bytes) {
  std::lock_guard lock(mutex_);
  uploadHolds_[folder + "/" + id] = bytes;
}

// Returns false when the request is not for an upload, and serve() goes on; true means a reply is
// set, be it the file, a 401 or a 404.
bool CloudStandin::serveUpload(const CapturedRequest& req, const std::vector<std::string>& segments,
                               httplib::Response& res) {
  if (segments.size() != 2 ||
      (segments[0] != "uploads" && segments[0] != "patient-uploads" && segments[0] != "releases"))
    return false;
  if (req.method != "GET" && req.method != "HEAD") return false;
  StoredUpload file;
  std::optional<std::size_t> holdAfter;
  {
    std::lock_guard lock(mutex_);
    // Installers are public downloads: the service asks for no credentials.
    if (options_.checkHeaders && segments[0] != "releases") {
      const std::string slug = req.header("X-Tenant").value_or("");
      const std::string auth = req.header("Authorization").value_or("");
      bool known = false;
      // The token has to belong to the clinic named in X-Tenant; one of another clinic counts as
      // unknown. The application and tenant tokens are not asked for here.
      if (tenants_.count(slug) && auth.rfind("Bearer ", 0) == 0) {
        auto [b, e] = userTokens_.equal_range(slug);
        for (auto t = b; t != e; ++t) known = known || t->second == auth.substr(7);
      }
      if (!known) {
        sendJson(res, 401, Json{{"message", "Unauthenticated."}}, "application/json");
        return true;
      }
    }
    auto it = uploads_.find(segments[0] + "/" + segments[1]);
    if (it == uploads_.end()) {
      // A patient's file, photo or portrait: the content kept with its record, under its name.
      std::optional<StoredUpload> kept;
      if (segments[0] == "patient-uploads") kept = patientUpload(segments[1]);
      if (!kept) {
        sendJson(res, 404, Json{{"message", "Not Found"}}, "application/json");
        return true;
      }
      file = std::move(*kept);
    } else {
      file = it->second;
    }
    if (auto held = uploadHolds_.find(segments[0] + "/" + segments[1]);
        held != uploadHolds_.end() && req.method == "GET") {
      holdAfter = held->second;
      uploadHolds_.erase(held);
    }
  }
  // "?base64": the file's content as Base64 text in a JSON object, as the attachment service reads it.
  if (req.param("base64") && req.method == "GET") {
    sendJson(res, 200, Json{{"base64", base64Encode(file.bytes)}}, "application/json");
    return true;
  }
  res.status = 200;
  if (file.contentDisposition) res.set_header("Content-Disposition", *file.contentDisposition);
  if (file.withLength && holdAfter) {
    // Shared ownership, because the library calls the provider after this method has returned and
    // its locals are gone.
    auto bytes = std::make_shared<std::string>(std::move(file.bytes));
    const size_t hold = std::min(*holdAfter, bytes->size());
    auto held = std::make_shared<bool>(false);
    res.set_content_provider(bytes->size(), file.contentType,
                             [this, bytes, hold, held](size_t offset, size_t length, httplib::DataSink& sink) {
                               // With ten bytes and a hold at 4, the first call writes bytes 0 to
                               // 3, and the call at offset 4 waits and then writes the rest. The
                               // flag keeps later calls from waiting a second time.
                               if (offset >= hold && !*held) {
                                 *held = true;
                                 waitWhileStalled();
                               }
                               const size_t end = std::min(offset < hold ? hold : bytes->size(), offset + length);
                               return sink.write(bytes->data() + offset, end - offset);
                             });
  } else if (file.withLength) {
    res.set_content(file.bytes, file.contentType.c_str());
  } else {
    // Sent in chunks and without a Content-Length, so the client cannot know the size in advance.
    auto bytes = std::make_shared<std::string>(std::move(file.bytes));
    res.set_chunked_content_provider(file.contentType, [bytes](size_t offset, httplib::DataSink& sink) {
      const size_t n = std::min<size_t>(4096, bytes->size() - offset);
      if (n > 0) sink.write(bytes->data() + offset, n);
      // Checked after the write, so an empty file finishes on the first call without a write.
      if (offset + n >= bytes->size()) sink.done();
      return true;
    });
  }
  return true;
}

void CloudStandin::setFaultRules(std::vector<FaultRule> rules) {
  {
    std::lock_guard lock(mutex_);
    rules_.clear();
    for (auto& rule : rules) rules_.push_back({std::move(rule)});
  }
  // Replies held under the old rules are let go, or they would wait on with nothing left to
  // explain them. It comes after mutex_ is released, so the two mutexes are not held together.
  releaseStalls();
}

// Walks the rules in their order and returns the step of the first one that is due. A rule that
// matches but is used up or not yet due lets a later rule have the request. The caller holds
// mutex_.
std::optional<FaultStep> CloudStandin::takeRuleStep(const std::string& method, const std::string& path) {
  const std::string relative = path.empty() || path[0] != '/' ? path : path.substr(1);
  for (auto& active : rules_) {
    const FaultRule& rule = active.rule;
    if ((rule.method != "*" && rule.method != method) || !faultPathMatches(rule.path, relative)) continue;
    // Tested before the match is counted, so a rule that has used up its count stops counting too.
    if (rule.count && active.taken >= *rule.count) continue;
    ++active.matched;
    // With "every" 3, the third, sixth and ninth matching requests are hit.
    if (rule.every && active.matched % *rule.every != 0) continue;
    // The steps repeat in a circle: with two of them, the hits use the first, the second and the
    // first again. A rule needs at least one step for this.
    const FaultStep step = rule.steps[std::size_t(active.taken) % rule.steps.size()];
    ++active.taken;
    if (requestLog_)
      *requestLog_ << "fault " << rule.name << " hit " << active.taken << ": " << describeFaultStep(step) << ' '
                   << method << ' ' << path << std::endl;
    return step;
  }
  return std::nullopt;
}

// Returns true when the fault has settled the reply, and false when the request is to be served as
// usual, possibly after a pause or with dropAfterWrite set.
bool CloudStandin::applyFault(const httplib::Request& req, httplib::Response& res, bool& dropAfterWrite) {
  FaultStep step;
  {
    std::lock_guard lock(mutex_);
    // Scripted steps come before the rules; once a script is used up, its requests fall to the
    // rules again.
    auto it = faults_.find(req.method + " " + req.path);
    if (it != faults_.end() && !it->second.empty()) {
      step = it->second.front();
      it->second.erase(it->second.begin());
    } else if (auto ruled = takeRuleStep(req.method, req.path)) {
      step = *ruled;
    } else {
      return false;
    }
  }
  // Runs after mutex_ is released, because a sleeping or held request would otherwise block every
  // other one.
  switch (step.kind) {
    case FaultStep::Kind::pass: return false;
    case FaultStep::Kind::dropAfterWrite: dropAfterWrite = true; return false;
    case FaultStep::Kind::reply:
      if (step.holdHeaders) waitWhileStalled();
      res.status = step.status;
      if (step.status != 204) res.set_content(step.body, step.contentType.c_str());
      return true;
    case FaultStep::Kind::delay: std::this_thread::sleep_for(std::chrono::milliseconds(step.delayMs)); return false;
    case FaultStep::Kind::stallBeforeHeaders: waitWhileStalled(); return false;
    case FaultStep::Kind::stallAfterHeaders:
      if (step.holdHeaders) waitWhileStalled();
      res.status = 200;
      // A length of 4096 is announced but just the first eight bytes are sent, so the client has
      // its headers and goes on waiting for a body.
      res.set_content_provider(4096, "application/vnd.api+json",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset == 0) sink.write("{\"data\":", 8);
                                 waitWhileStalled();
                                 return false;  // closes the connection without the rest of the body
                               });
      return true;
    case FaultStep::Kind::drop:
      // The headers promise 4096 bytes and the provider fails at once, so the client sees the body
      // break off before its first byte.
      res.status = 200;
      res.set_content_provider(4096, "application/vnd.api+json",
                               [](size_t, size_t, httplib::DataSink&) { return false; });
      return true;
    case FaultStep::Kind::dropAfterRequest:
      closeConnectionOf(req);
      res.status = 200;  // never sent: the write fails on the closed connection
      return true;
    case FaultStep::Kind::invalidUtf8:
      res.status = 200;
      res.set_content(std::string("{\"data\": \"\xff\xfe\xc3\x28\"}"), "application/vnd.api+json");
      return true;
  }
  return false;
}

// Application asks for the application token; tenant for the slug and its token; clinic for both
// of these; session for the tenant's and a bearer token; user for all three. On false the refusal
// is already in the reply, and the caller just returns.
bool CloudStandin::checkHeaders(const CapturedRequest& req, AuthLevel level, httplib::Response& res) const {
  if (!options_.checkHeaders || level == AuthLevel::none) return true;
  std::lock_guard lock(mutex_);
  if (level == AuthLevel::application || level == AuthLevel::user || level == AuthLevel::clinic) {
    if (req.header("X-Veltrix-Token").value_or("") != options_.applicationToken) {
      sendJson(res, 403, Json{{"message", "Unknown client application."}}, "application/json");
      return false;
    }
  }
  if (level == AuthLevel::tenant || level == AuthLevel::user || level == AuthLevel::session ||
      level == AuthLevel::clinic) {
    const std::string slug = req.header("X-Tenant").value_or("");
    auto it = tenants_.find(slug);
    if (it == tenants_.end()) {
      sendJson(res, 403, Json{{"valid_tenant", false}, {"message", "Unknown tenant."}}, "application/json");
      return false;
    }
    if (req.header("X-Tenant-Token").value_or("") != it->second) {
      sendJson(res, 403, Json{{"message", "Invalid Tenant Token"}}, "application/json");
      return false;
    }
    if (level == AuthLevel::user || level == AuthLevel::session) {
      const std::string auth = req.header("Authorization").value_or("");
      bool known = false;
      if (auth.rfind("Bearer ", 0) == 0) {
        const std::string token = auth.substr(7);
        // Tokens are looked up under the slug sent with them, so a valid token of another clinic
        // gets the 401.
        auto [b, e] = userTokens_.equal_range(slug);
        for (auto t = b; t != e; ++t) known = known || t->second == token;
      }
      if (!known) {
        sendJson(res, 401, Json{{"message", "Unauthenticated."}}, "application/json");
        return false;
      }
    }
  }
  return true;
}

// Describes the credentials in words alone, so no token is written to the log. A tenant token
// counts as matched only if the slug is known as well. The caller holds mutex_.
std::string CloudStandin::credentialSummary(const CapturedRequest& req) const {
  auto word = [](const std::optional<std::string>& sent, bool matched) {
    return !sent ? "absent" : matched ? "matched" : "not matched";
  };
  const std::optional<std::string> application = req.header("X-Veltrix-Token");
  const std::optional<std::string> tenantToken = req.header("X-Tenant-Token");
  const std::optional<std::string> authorization = req.header("Authorization");
  const std::string slug = req.header("X-Tenant").value_or("");
  const auto tenant = tenants_.find(slug);
  bool bearerKnown = false;
  if (authorization && authorization->rfind("Bearer ", 0) == 0) {
    const std::string token = authorization->substr(7);
    auto [b, e] = userTokens_.equal_range(slug);
    for (auto t = b; t != e; ++t) bearerKnown = bearerKnown || t->second == token;
  }
  return std::string(" X-Veltrix-Token=") + word(application, application == options_.applicationToken) +
         " X-Tenant-Token=" + word(tenantToken, tenant != tenants_.end() && tenantToken == tenant->second) +
         " Authorization=" + word(authorization, bearerKnown);
}

// Builds the object as it is sent. The passwords are removed from a copy, so they stay in the
// store, and the record's own times replace attributes with the same names.
Json CloudStandin::resourceObject(const StoredResource& r) const {
  Json attrs = r.attributes;
  attrs.erase("password");
  attrs.erase("password_confirmation");
  attrs["created_at"] = r.createdAt;
  attrs["updated_at"] = r.updatedAt;
  attrs["deleted_at"] = r.deletedAt ? Json(*r.deletedAt) : Json(nullptr);
  return Json{{"type", r.type}, {"id", r.id}, {"attributes", std::move(attrs)}};
}

// Adds the linkage for each requested name to the object and the related records to the shared
// list. Related records are not followed further. The caller passes the same "seen" for a whole
// page, so two rows naming one meridian both link to it, but it is included once.
void CloudStandin::addIncluded(const StoredResource& r, const std::vector<std::string>& include, Json& object,
                               Json& included, std::vector<std::string>& seen) const {
  std::vector<std::pair<std::string, Relation>> rels;
  {
    std::lock_guard lock(mutex_);
    auto it = relations_.find(r.type);
    if (it != relations_.end()) rels = it->second;
  }
  for (const auto& name : include) {
    auto rel = std::find_if(rels.begin(), rels.end(), [&](const auto& p) { return p.first == name; });
    // Requests with an unknown name were already refused with a 400 by handleJsonApi.
    if (rel == rels.end()) continue;
    const Relation& relation = rel->second;
    std::vector<StoredResource> related;
    if (relation.kind == "belongsTo") {
      const Json* fk = r.attributes.contains(relation.foreignKey) ? &r.attributes[relation.foreignKey] : nullptr;
      // A missing key, an unknown id and a deleted parent come to the same: the relation is sent
      // as null.
      if (fk && fk->is_string())
        if (auto parent = store_->find(r.ns, relation.resource, fk->get<std::string>()); parent && !parent->deletedAt)
          related.push_back(*parent);
    } else {
      for (auto& child : store_->all(r.ns, relation.resource)) {
        auto fk = child.attributes.find(relation.foreignKey);
        if (!child.deletedAt && fk != child.attributes.end() && fk->is_string() && fk->get<std::string>() == r.id)
          related.push_back(std::move(child));
      }
      // If several records carry the key, the first in the store's order is taken.
      if (relation.kind == "hasOne" && related.size() > 1) related.resize(1);
    }
    Json data;
    // The shape depends on the kind and not on what was found: an empty "hasMany" is an empty
    // array, an empty single relation is null.
    if (relation.kind == "hasMany") {
      data = Json::array();
      for (const auto& x : related) data.push_back(Json{{"type", x.type}, {"id", x.id}});
    } else {
      data = related.empty() ? Json(nullptr) : Json{{"type", related[0].type}, {"id", related[0].id}};
    }
    object["relationships"][name] = Json{{"data", std::move(data)}};
    for (const auto& x : related) {
      const std::string key = x.type + "/" + x.id;
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
      seen.push_back(key);
      included.push_back(resourceObject(x));
    }
  }
}

// The answer stays in force for further requests until it is replaced; passing none turns it off.
void CloudStandin::scriptPatientDuplicate(std::optional<Json> answer) {
  std::lock_guard lock(mutex_);
  duplicateAnswer_ = std::move(answer);
}

// Checks credentials and media types, then runs an action or reads or changes a record. The checks
// come first and end in a reply of their own, so a refused request leaves the store as it was.
void CloudStandin::handleJsonApi(const CapturedRequest& req, const std::string& ns, std::vector<std::string> segments,
                                 httplib::Response& res) {
  // A reference into the segments, which must therefore not change from here on.
  const std::string& type = segments[0];
  AuthLevel level = ns == "api/landlord" ? AuthLevel::application : AuthLevel::user;
  {
    std::lock_guard lock(mutex_);
    if (ns == "api/v1")
      if (auto it = resourceAuth_.find(type); it != resourceAuth_.end()) level = it->second;
    // The history is asked for with the clinic's and the user's credentials, without the
    // application token.
    if (ns == "api/v1" && type == "patients" && segments.size() == 4 && segments[2] == "vx-actions" &&
        segments[3] == "office-visits")
      level = AuthLevel::session;
  }
  if (!checkHeaders(req, level, res)) return;
  if (options_.checkHeaders) {
    // Accept is asked for on every request that gets here, while Content-Type matters just for one
    // with a body.
    if (req.header("Accept").value_or("").find("application/vnd.api+json") == std::string::npos) {
      sendJson(res, 406, errorBody("406", "Not Acceptable"));
      return;
    }
    if (!req.body.empty() &&
        req.header("Content-Type").value_or("").find("application/vnd.api+json") == std::string::npos) {
      sendJson(res, 415, errorBody("415", "Unsupported Media Type"));
      return;
    }
  }

  // Record actions: type/vx-actions/action (collection) and type/id/vx-actions/action.
  std::string actionId, action;
  // For "patients/vx-actions/x" the id stays empty; for "patients/7/vx-actions/x" it is "7".
  if (segments.size() == 3 && segments[1] == "vx-actions") action = segments[2];
  if (segments.size() == 4 && segments[2] == "vx-actions") {
    actionId = segments[1];
    action = segments[3];
  }
  if (!action.empty()) {
    // Copied under the lock and called without it, like the plain routes in serve().
    RouteHandler handler;
    {
      std::lock_guard lock(mutex_);
      auto it = actions_.find(type + "/" + action);
      if (it != actions_.end()) handler = it->second;
    }
    if (!handler) {
      sendJson(res, 404, errorBody("404", "Not Found", "no action " + action));
      return;
    }
    const RouteReply reply = handler(req, actionId);
    sendJson(res, reply.status, reply.body);
    return;
  }

  const std::vector<std::string> include = splitList(req.param("include").value_or(""));
  {
    std::vector<std::pair<std::string, Relation>> rels;
    {
      std::lock_guard lock(mutex_);
      if (auto it = relations_.find(type); it != relations_.end()) rels = it->second;
    }
    // Refused before anything is stored, so a POST with a wrong include creates no record.
    for (const auto& name : include)
      if (std::none_of(rels.begin(), rels.end(), [&](const auto& p) { return p.first == name; })) {
        sendJson(res, 400, errorBody("400", "Invalid Query Parameter", "include " + name + " is not allowed"));
        return;
      }
  }
  // A patient carries the number of its exams, counted as it is sent.
  auto withExamCount = [&](Json& object, const std::map<std::string, long>& counts) {
    if (type != "patients") return;
    auto it = counts.find(object["id"].get<std::string>());
    object["attributes"]["exams_count"] = it == counts.end() ? 0 : it->second;
  };
  // A patient's file carries its content only when asked with "with-base64".
  const bool withoutContent = type == "patient-attachments" && !req.param("with-base64");
  auto document = [&](const StoredResource& r) {
    Json object = resourceObject(r);
    if (withoutContent) object["attributes"].erase("base64");
    if (type == "patients") withExamCount(object, examCounts(*store_, ns));
    Json included = Json::array();
    std::vector<std::string> seen;
    // Has to run before the object is moved into the document, as it writes the relationships into
    // it.
    addIncluded(r, include, object, included, seen);
    Json doc{{"data", std::move(object)}};
    if (!include.empty()) doc["included"] = std::move(included);
    return doc;
  };

  // Merges what was sent into the record: attributes not mentioned keep their value, an explicit
  // null is stored as null, and the id and the times cannot be set this way.
  auto applyIncoming = [&](StoredResource& r, const Json& data) {
    if (data.contains("attributes") && data["attributes"].is_object())
      for (const auto& [k, v] : data["attributes"].items())
        if (k != "id" && k != "created_at" && k != "updated_at" && k != "deleted_at") r.attributes[k] = v;
    if (data.contains("relationships") && data["relationships"].is_object()) {
      std::vector<std::pair<std::string, Relation>> rels;
      {
        std::lock_guard lock(mutex_);
        if (auto it = relations_.find(type); it != relations_.end()) rels = it->second;
      }
      for (const auto& [name, rel] : data["relationships"].items()) {
        auto def = std::find_if(rels.begin(), rels.end(), [&](const auto& p) { return p.first == name; });
        // Just "belongsTo" can be set from here, since the key of the other kinds lies on the
        // related records.
        if (def == rels.end() || def->second.kind != "belongsTo" || !rel.is_object() || !rel.contains("data")) continue;
        const Json& target = rel["data"];
        // For a plan, a "note" whose data has the id "n1" sets note_uuid to "n1"; data of null
        // clears it.
        r.attributes[def->second.foreignKey] =
            target.is_object() && target.contains("id") ? target["id"] : Json(nullptr);
      }
    }
  };

  // Fills in "data" and returns true, or sends the error and returns false. An empty body reads as
  // null and so ends in the same 400 as broken JSON.
  auto parseData = [&](Json& data) -> bool {
    try {
      const Json body = req.jsonBody();
      if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) throw std::runtime_error("no data");
      data = body["data"];
    } catch (const std::exception&) {
      sendJson(res, 400, errorBody("400", "Bad Request", "the body is not a JSON:API document"));
      return false;
    }
    if (!data.contains("type") || data["type"] != type) {
      sendJson(res, 409, errorBody("409", "Conflict", "the resource type does not match the endpoint"));
      return false;
    }
    return true;
  };

  // The duplicate check of patients: a scripted answer stands in for the stored record unless
  // the request asks to skip it.
  auto answeredAsDuplicate = [&] {
    if (type != "patients" || req.param("ignore_warning").value_or("") == "true") return false;
    std::optional<Json> answer;
    {
      std::lock_guard lock(mutex_);
      answer = duplicateAnswer_;
    }
    if (!answer) return false;
    // Replies with 200 where a new record would give 201, and as plain JSON; the record sent is
    // not stored.
    sendJson(res, 200, *answer, "application/json");
    return true;
  };

  if (segments.size() == 1 && req.method == "POST") {
    Json data;
    if (!parseData(data)) return;
    if (answeredAsDuplicate()) return;
    StoredResource r;
    r.attributes = Json::object();
    applyIncoming(r, data);
    const std::string id =
        data.contains("id") && data["id"].is_string() ? data["id"].get<std::string>() : std::string();
    // The lookup finds deleted records as well, so the id of a deleted one remains taken.
    if (!id.empty() && store_->find(ns, type, id)) {
      sendJson(res, 409, errorBody("409", "Conflict", "the id is taken"));
      return;
    }
    // Before the insert, so the file's text does not end up in the record; the file itself waits
    // for the id that the insert gives.
    std::optional<StoredUpload> file = takeAttachmentFile(ns, type, r);
    StoredResource stored = store_->insert(ns, type, id, r.attributes);
    if (file) putUpload("uploads", stored.id, std::move(*file));
    // The snapshots are taken before the reply is built, because document() looks related records
    // up in the store.
    if (type == "library-items") keepLibraryItemSnapshot(stored, data);
    if (ns == "api/v1" && type == "patient-chief-complaints") keepComplaintSnapshot(stored);
    sendJson(res, 201, document(stored));
    return;
  }

  if (segments.size() == 1 && req.method == "GET" && type == "treatment-plans") {
    // Answers with a single plan and not a list; without this filter the request goes on to the
    // ordinary list below.
    if (const auto pair = req.param("filter[patient_date_pair]")) {
      const std::optional<StoredResource> plan = dayPlan(*store_, ns, *pair);
      if (!plan) sendJson(res, 400, errorBody("400", "Invalid Filter", "patient_date_pair"));
      else sendJson(res, 200, document(*plan));
      return;
    }
  }

  if (segments.size() == 1 && req.method == "GET") {
    const bool onlyTrashed = req.param("filter[trashed]").value_or("") == "1";
    const bool withTrashed = req.param("filter[with-trashed]").value_or("") == "1";
    std::vector<StoredResource> rows;
    for (auto& r : store_->all(ns, type)) {
      // The store returns deleted records too. If both filters are sent, "trashed" wins and just
      // the deleted ones are listed.
      if (onlyTrashed ? !r.deletedAt : (!withTrashed && r.deletedAt)) continue;
      const Json flat = flatten(r);
      bool match = true;
      for (const auto& [k, v] : req.query) {
        if (k.rfind("filter[", 0) != 0 || k.back() != ']') continue;
        // Cuts out the name: "filter[status]" has 14 characters, so the 6 from index 7 on are
        // "status".
        const std::string name = k.substr(7, k.size() - 8);
        // An empty result means the filter is of another kind and the next test gets its turn. The
        // filters are joined by "and", so one that fails drops the row.
        if (const auto compared = matchesComparisonFilter(r, name, v)) {
          if (!*compared) match = false;
          continue;
        }
        if (name == "trashed" || name == "with-trashed") continue;
        if (const auto inRange = matchesTimeRange(r, name, v)) {
          if (!*inRange) match = false;
          continue;
        }
        if (name == "name_search") {
          if (!nameContains(flat, v)) match = false;
          continue;
        }
        auto it = flat.find(name);
        // A filter on an attribute that the record lacks drops the record, so a misspelt name
        // gives an empty list and not an error.
        if (it == flat.end() || valueText(*it) != v) match = false;
      }
      if (match) rows.push_back(std::move(r));
    }
    // Counted once for the list, as counting goes through the whole exam collection.
    const std::map<std::string, long> counts =
        type == "patients" ? examCounts(*store_, ns) : std::map<std::string, long>();
    if (auto sort = req.param("sort")) {
      const std::vector<std::string> keys = splitList(*sort);
      // Each row's attributes once, as they are sent; patients sort by "exams" on their count.
      std::map<std::string, Json> sortAttributes;
      for (const auto& r : rows) {
        Json object = resourceObject(r);
        withExamCount(object, counts);
        if (type == "patients") object["attributes"]["exams"] = object["attributes"]["exams_count"];
        sortAttributes[r.id] = std::move(object["attributes"]);
      }
      // Rows equal in all keys keep the store's order, which keeps them from changing places
      // between one page and the next.
      std::stable_sort(rows.begin(), rows.end(), [&](const StoredResource& a, const StoredResource& b) {
        const Json& fa = sortAttributes[a.id];
        const Json& fb = sortAttributes[b.id];
        for (std::string key : keys) {
          // For "-last_name,first_name" the last names run backwards, and the first names decide
          // among equal ones. A missing attribute counts as null and comes first, or last when
          // descending.
          const bool desc = !key.empty() && key[0] == '-';
          if (desc) key.erase(0, 1);
          const Json va = fa.contains(key) ? fa[key] : Json(nullptr);
          const Json vb = fb.contains(key) ? fb[key] : Json(nullptr);
          const int c = compareValues(va, vb);
          if (c != 0) return desc ? c > 0 : c < 0;
        }
        return false;
      });
    }
    const long total = long(rows.size());
    // Without "page[size]" all rows fit on one page; at least 1, because the last page is found by
    // dividing by it.
    long size = total > 0 ? total : 1;
    long number = 1;
    try {
      // Zero and negative numbers are raised to 1, while a text that is no number or too large
      // makes stol throw and gives the 400.
      if (auto s = req.param("page[size]")) size = std::max(1L, std::stol(*s));
      if (auto n = req.param("page[number]")) number = std::max(1L, std::stol(*n));
    } catch (const std::exception&) {
      sendJson(res, 400, errorBody("400", "Invalid Query Parameter", "page"));
      return;
    }
    const long offset = (number - 1) * size;
    Json data = Json::array();
    Json included = Json::array();
    std::vector<std::string> seen;
    long count = 0;
    // With 25 rows, size 10 and page 3, the offset is 20 and five rows are sent: "from" is 21,
    // "to" is 25 and the last page is (25 + 9) / 10 = 3. A page past the end sends an empty list,
    // with both bounds 0.
    for (long i = offset; i < total && i < offset + size; ++i, ++count) {
      Json object = resourceObject(rows[size_t(i)]);
      if (withoutContent) object["attributes"].erase("base64");
      withExamCount(object, counts);
      addIncluded(rows[size_t(i)], include, object, included, seen);
      data.push_back(std::move(object));
    }
    Json doc{{"data", std::move(data)}};
    if (!include.empty()) doc["included"] = std::move(included);
    doc["meta"] = Json{{"page",
                        {{"currentPage", number},
                         {"from", count > 0 ? offset + 1 : 0},
                         {"lastPage", std::max(1L, (total + size - 1) / size)},
                         {"perPage", size},
                         {"to", count > 0 ? offset + count : 0},
                         {"total", total}}}};
    sendJson(res, 200, doc);
    return;
  }

  if (segments.size() == 2) {
    const std::string& id = segments[1];
    auto existing = store_->find(ns, type, id);
    // The history removes a patient's portrait as one of the patient's files.
    if (!existing && req.method == "DELETE" && ns == "api/v1" && type == "patient-attachments")
      if (const auto mugshot = store_->find(ns, "patient-mugshots", id); mugshot && !mugshot->deletedAt) {
        store_->softDelete(ns, "patient-mugshots", id);
        sendJson(res, 204, nullptr);
        return;
      }
    const bool trashedVisible =
        req.param("filter[trashed]").value_or("") == "1" || req.param("filter[with-trashed]").value_or("") == "1";
    // A deleted record can be read if the request asks for deleted ones, but not changed, so a
    // second DELETE of the same id gives a 404.
    if (!existing || (existing->deletedAt && !(req.method == "GET" && trashedVisible))) {
      sendJson(res, 404, errorBody("404", "Not Found"));
      return;
    }
    if (req.method == "GET") {
      sendJson(res, 200, document(*existing));
      return;
    }
    if (req.method == "PATCH") {
      Json data;
      if (!parseData(data)) return;
      // The id may be left out of the body, but if it is there it must be the one in the path.
      if (data.contains("id") && data["id"] != id) {
        sendJson(res, 409, errorBody("409", "Conflict", "the id does not match the endpoint"));
        return;
      }
      if (answeredAsDuplicate()) return;
      // Changes a copy of the record; nothing is kept until update() below, which is why the file
      // is taken out and the time set before it.
      applyIncoming(*existing, data);
      std::optional<StoredUpload> file = takeAttachmentFile(ns, type, *existing);
      existing->updatedAt = ResourceStore::nowText();
      store_->update(*existing);
      if (file) putUpload("uploads", existing->id, std::move(*file));
      if (type == "library-items") keepLibraryItemSnapshot(*existing, data);
      if (ns == "api/v1" && type == "patient-chief-complaints") keepComplaintSnapshot(*existing);
      sendJson(res, 200, document(*existing));
      return;
    }
    if (req.method == "DELETE") {
      // The record is just marked as deleted, so lists can still show it with the "trashed"
      // filters.
      store_->softDelete(ns, type, id);
      sendJson(res, 204, nullptr);
      return;
    }
  }
  // Reached by methods that fit no case above, such as PUT or a DELETE on a collection, and by
  // longer paths that are no action, like "patients/7/exams".
  sendJson(res, 405, errorBody("405", "Method Not Allowed"));
}

}  // namespace vx::standin
