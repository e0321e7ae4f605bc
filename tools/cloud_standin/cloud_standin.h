#pragma once

// nimbrel_standin: a loopback-only stand-in of the cloud service for tests and for running the
// application without the real service. It speaks the JSON:API interface (any resource type
// under "api/v1" and "api/landlord": create, fetch by id, fetch many with filter[...] (attribute
// equality; "name_search": a name containing the text), sort,
// page[number]/page[size] and meta.page, include of related resources by foreign key, soft
// delete with the trashed filters, scriptable "vx-actions"), plain-JSON routes, checks the
// request headers, captures every request, and lets a test script faults per route.
//
// Test equipment: it binds 127.0.0.1 only and keeps no secrets.

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "resource_store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vx::standin {

using Json = nlohmann::ordered_json;

// The 27 section switches of a report template ("report-presets") as the service names them: the
// three it may leave out, then the 24 it always sends.
inline constexpr const char* kReportPresetSections[] = {"scan_summary",
                                                        "meridian_balance_summary",
                                                        "insights_page",
                                                        "graphs_baseline",
                                                        "graphs_yin_yang",
                                                        "graphs_energy_cycle",
                                                        "graphs_orb",
                                                        "graphs_orb_simple",
                                                        "graphs_orb_expert",
                                                        "graphs_horary",
                                                        "graphs_5_elements",
                                                        "graphs_by_element",
                                                        "graphs_ratios",
                                                        "graphs_information",
                                                        "graphs_graph_changes",
                                                        "graphs_musculoskeletal",
                                                        "clinic_treatment_points",
                                                        "clinic_expanded_care",
                                                        "home_treatment_points",
                                                        "home_homecare",
                                                        "dietary_food_list",
                                                        "dietary_tcm_patterns",
                                                        "notes",
                                                        "attachments",
                                                        "chief_complaints",
                                                        "photos",
                                                        "location_indications"};

// The bytes as Base64 text with padding, as the service writes file contents.
std::string base64Encode(const std::string& bytes);

// The demo clinic's accounts (see CloudStandin::seedDemoClinic).
inline constexpr const char* kDemoSlug = "demo-clinic";
inline constexpr const char* kDemoTenantToken = "demo-tenant-token";
inline constexpr const char* kDemoUserToken = "demo-user-token";

// One request as it arrived.
struct CapturedRequest {
  std::string method;
  std::string path;  // decoded path, without the query
  std::string target;  // path and query exactly as sent
  std::multimap<std::string, std::string> query;  // decoded query parameters
  std::multimap<std::string, std::string> headers;  // names as sent
  std::string body;
  int remotePort = -1;

  std::optional<std::string> header(const std::string& name) const;  // case-insensitive
  std::optional<std::string> param(const std::string& name) const;
  Json jsonBody() const;  // null when the body is empty
};

// What one hit of a scripted route does.
struct FaultStep {
  enum class Kind {
    pass,
    reply,
    stallBeforeHeaders,
    stallAfterHeaders,
    drop,
    dropAfterRequest,
    dropAfterWrite,
    invalidUtf8,
    delay
  };
  Kind kind = Kind::pass;
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  int delayMs = 0;
  bool holdHeaders = false;  // stallAfterHeaders: hold before the headers too; reply: hold before answering

  static FaultStep pass() { return {}; }
  static FaultStep of(Kind kind) {
    FaultStep s;
    s.kind = kind;
    return s;
  }
  static FaultStep reply(int status, std::string body = "{}", std::string contentType = "application/json") {
    return {Kind::reply, status, std::move(body), std::move(contentType), 0};
  }
  // Holds the request until releaseStalls() (or stop()), then answers with the status.
  static FaultStep heldReply(int status, std::string body = "{}") {
    FaultStep s = reply(status, std::move(body));
    s.holdHeaders = true;
    return s;
  }
  // Holds the reply until releaseStalls() (or stop()); then answers normally.
  static FaultStep stallBeforeHeaders() { return of(Kind::stallBeforeHeaders); }
  // Sends 200 with its headers and the start of a body, then holds until releaseStalls(). With
  // `holdHeaders` it first holds before the headers too, until a first releaseStalls().
  static FaultStep stallAfterHeaders(bool holdHeaders = false) {
    FaultStep s = of(Kind::stallAfterHeaders);
    s.holdHeaders = holdHeaders;
    return s;
  }
  // Sends the headers of a 200 and closes the connection before the body.
  static FaultStep drop() { return of(Kind::drop); }
  // Reads the whole request (it is captured and counted), then closes the connection without
  // sending a byte: a service that took a request and went away before answering.
  static FaultStep dropAfterRequest() { return of(Kind::dropAfterRequest); }
  // Handles the request as usual (a write is stored), then closes the connection without
  // sending the reply: a service that did the work and lost the answer on the way.
  static FaultStep dropAfterWrite() { return of(Kind::dropAfterWrite); }
  static FaultStep invalidUtf8() { return of(Kind::invalidUtf8); }
  // Waits before answering normally (for running the application against a slow service).
  static FaultStep delay(int ms) { return {Kind::delay, 200, {}, "application/json", ms}; }

  // The service's bodies for a lost session and refused credentials.
  static FaultStep unauthenticated() { return reply(401, R"({"message":"Unauthenticated."})"); }
  static FaultStep invalidTenantToken() { return reply(403, R"({"message":"Invalid Tenant Token"})"); }
  static FaultStep forbidden() { return reply(403, R"({"message":"This action is unauthorized."})"); }
};

// A fault rule of a fault file (fault_rules.h): the hits of the requests it matches take its
// steps in turn.
struct FaultRule {
  std::string name;  // "rule 2 (POST api/v1/exams)", for messages and the request log
  std::string method;  // upper case, "*" for any
  std::string path;  // pattern over the path after the base URL
  std::optional<long> count;  // at most this many hits
  std::optional<long> every;  // only every Nth matching hit
  std::vector<FaultStep> steps;
};

struct Relation {
  std::string resource;  // related resource type
  std::string kind;  // "belongsTo", "hasMany" or "hasOne"
  std::string foreignKey;  // on the child side, e.g. "patient_uuid"
};

// A stored file served under "uploads/{id}" or "patient-uploads/{id}" (GET and HEAD).
struct StoredUpload {
  std::string bytes;
  std::string contentType = "application/octet-stream";
  std::optional<std::string> contentDisposition;  // the header's value as sent, none for no header
  bool withLength = true;  // false: chunked, without content-length
};

// A scripted answer of a vx-action or plain-JSON route.
struct RouteReply {
  int status = 200;
  Json body = Json::object();
};
// The request, and for record actions the record id (empty for collection actions).
using RouteHandler = std::function<RouteReply(const CapturedRequest&, const std::string& id)>;

// Which headers a route checks. `session`: the clinic and the user, without the application token
// (the service's answer to clients that do not send one). `clinic`: the application token and the
// clinic, before any user has logged in.
enum class AuthLevel { none, application, tenant, user, session, clinic };

struct StandinOptions {
  std::string applicationToken = "standin-application-token";
  bool checkHeaders = true;
  // Where the service keeps what it keeps across an outage: the records, the clinics with their
  // tokens and the users' sessions. A stand-in made on a file that another one left is the same
  // service: every token it issued still counts, and a demo clinic in it is served as it was left.
  std::string databasePath = ":memory:";
  // When set, one line per request is appended to this file as it arrives: the method, the path
  // and whether each credential header matched, never its value ("GET /api/v1/preferences
  // X-Veltrix-Token=matched X-Tenant-Token=matched Authorization=absent").
  std::string requestLogPath;
};

class CloudStandin {
public:
  explicit CloudStandin(StandinOptions options = {});
  ~CloudStandin();
  CloudStandin(const CloudStandin&) = delete;
  CloudStandin& operator=(const CloudStandin&) = delete;

  // Binds `address`, a loopback address (port 0: a free port), and serves on its own threads;
  // returns the port or -1 (also for an address outside 127.0.0.0/8).
  int start(int port = 0, const std::string& address = "127.0.0.1");
  void stop();
  int port() const { return port_; }
  // "http://<address>:<port>/"
  std::string baseUrl() const;

  // Accounts: a tenant with its token, and user bearer tokens valid for a tenant. Both are kept in
  // the database file, as the tokens that "auth" issues are (until "user/logout").
  void addTenant(const std::string& slug, const std::string& tenantToken);
  void addUserToken(const std::string& slug, const std::string& bearerToken);
  void setResourceAuth(const std::string& type, AuthLevel level);

  // Records.
  ResourceStore& store() { return *store_; }
  void defineRelation(const std::string& type, const std::string& name, Relation relation);
  // The relations the service resolves for a day's treatment plan and its foods: what the
  // application's plan includes ask for.
  void definePlanRelations();
  // The relations of the custom treatment library: categories with their items, items with their
  // attachment, category and newest snapshot.
  void defineLibraryRelations();
  // The relations of a visit's records: a patient's chief complaints and a pain-location
  // marking's points.
  void defineVisitRelations();
  // Stores a resource directly (seed data); returns its id.
  std::string put(const std::string& ns, const std::string& type, Json attributes, std::string id = {});

  // Routes: a record action under "vx-actions", and plain-JSON endpoints by method and path
  // (path without the leading "/", e.g. "recent-patients"; a path ending "/*" takes one more
  // segment, handed to the handler as the id). The service's own plain-JSON endpoints are served
  // from the start (service_routes.cpp); a route set here replaces the one of the same key.
  void setAction(const std::string& type, const std::string& action, RouteHandler handler);
  void setPlainRoute(const std::string& method, const std::string& path, RouteHandler handler,
                     AuthLevel auth = AuthLevel::user);

  // Faults: the next hits of method + path (path without the query, with the leading "/") take
  // the steps in order; once they are used up the route answers normally again.
  void scriptFaults(const std::string& method, const std::string& path, std::vector<FaultStep> steps);
  void clearFaults();
  // Replaces the fault rules (their counts start again) and lets the requests they stalled go on.
  // Faults scripted with scriptFaults come first.
  void setFaultRules(std::vector<FaultRule> rules);
  // Lets every stalled reply go on (stop() does it too).
  void releaseStalls();
  // Replies currently held by a stall.
  int stalledCount() const;

  // Capture.
  std::vector<CapturedRequest> requests() const;
  std::size_t requestCount() const;
  std::optional<CapturedRequest> lastRequest() const;
  void clearRequests();

  // File downloads: `folder` is "uploads" or "patient-uploads". They check "X-Tenant" and the
  // user's "Authorization" only, as the service does for downloads. The folder "releases" holds
  // the desktop installers, served to anyone.
  void putUpload(const std::string& folder, const std::string& id, StoredUpload file);
  // The "base64" of an attachment being written, taken out of the record: the file the service
  // keeps as the attachment's upload ("uploads/<id>"); none for other records or content.
  // An attachment record with its "base64" kept as its upload, as a created one is; its id.
  std::string putAttachment(Json attributes);
  static std::optional<StoredUpload> takeAttachmentFile(const std::string& ns, const std::string& type,
                                                        StoredResource& record);
  // The next GET of a stored file with a length sends its first `bytes`, then holds the
  // rest until releaseStalls().
  void holdUploadAfter(const std::string& folder, const std::string& id, std::size_t bytes);

  // A user account of the plain-JSON log-in: a "users" record with its password (replies never
  // show a password). Returns the record id.
  std::string addUser(const std::string& username, const std::string& password);

  // A demo clinic: tenant "demo-clinic" (token "demo-tenant-token"), user "demo" (password "demo")
  // with the bearer token "demo-user-token", a few patients with their visits, the clinic's report
  // templates, logo and cover page, the tenant record under the id "demo-clinic", and reference
  // data: channels with point functions, point information, treatment protocols, app links, diet
  // patterns, channel texts, a release feed and a change log;
  // "crash-report" takes the application's crash reports and keeps each as a "crash-reports"
  // record. A store that holds the demo clinic already (a stand-in started again on its database
  // file) keeps its records as they were, and nothing is seeded twice; a stand-in made on such a
  // file serves the demo clinic without being asked to seed it.
  void seedDemoClinic();
  // `count` more patients of the demo clinic with generated names, birth dates, patient IDs,
  // custom values and opening times (some never opened, some with exams); the same patients on
  // every run.
  void seedManyPatients(int count);
  // The answer of the patients' duplicate check: while set, every create or update of a patient
  // without "?ignore_warning=true" gets this body (status 200) and stores nothing; none turns the
  // check off.
  void scriptPatientDuplicate(std::optional<Json> answer);
  // What "send-email-report" answers in "sent" (true at the start).
  void setEmailReportsSent(bool sent) { emailReportsSent_ = sent; }

private:
  void route(const httplib::Request& req, httplib::Response& res);
  // Whether the fault answered the request; `dropAfterWrite` is set when the request is to be
  // handled and its connection closed instead of the reply.
  bool applyFault(const httplib::Request& req, httplib::Response& res, bool& dropAfterWrite);
  // The step of the first due rule for the request, counted; with mutex_ held.
  std::optional<FaultStep> takeRuleStep(const std::string& method, const std::string& path);
  void serve(const httplib::Request& req, httplib::Response& res, const CapturedRequest& captured);
  bool checkHeaders(const CapturedRequest& req, AuthLevel level, httplib::Response& res) const;
  // The request log's words on the credential headers; with mutex_ held.
  std::string credentialSummary(const CapturedRequest& req) const;
  void handleJsonApi(const CapturedRequest& req, const std::string& ns, std::vector<std::string> segments,
                     httplib::Response& res);
  Json resourceObject(const StoredResource& r) const;
  void addIncluded(const StoredResource& r, const std::vector<std::string>& include, Json& object, Json& included,
                   std::vector<std::string>& seen) const;
  void waitWhileStalled();
  void installServiceRoutes();
  // The demo clinic's custom treatment library: three categories, items of the states of the
  // patient's newest exam (one with a PDF, one stored with doubly escaped line breaks), and
  // today's plan of the patient holding one of them.
  void seedDemoLibrary(const std::string& patient);
  // Ada's chief complaints, file, photo and pain locations, and Ben's warnings.
  void seedDemoVisitRecords(const std::string& ada, const std::string& ben);
  // The demo clinic's accounts, relations and routes, without its records.
  void installDemoClinic();
  // A session of `slug` with `token`, in memory and in the file.
  void keepSession(const std::string& slug, const std::string& token, std::optional<std::string> userId);
  // The record actions of the graphing workspace and the library: an exam's imbalance override,
  // the points added to a treatment plan and a plan's recommendation of a library item.
  void installRecordActions();
  // The office-visit history action, and what it is built from.
  void installOfficeVisitActions();
  Json officeVisitHistory(const std::string& patient, const std::string& offsetText) const;
  // A frozen copy of a chief complaint as it was saved, for the history.
  void keepComplaintSnapshot(const StoredResource& complaint);
  // After a library item was stored from `data`: its attachment's name and extension (none when
  // the request dropped the file) and a new "library-item-snapshots" record as its newest.
  void keepLibraryItemSnapshot(StoredResource& item, const Json& data);
  // The reference relations, and with `records` the reference records.
  void seedReferenceData(bool records);
  // The content of a patient's file or portrait record, named by its file name.
  std::optional<StoredUpload> patientUpload(const std::string& id) const;
  bool serveUpload(const CapturedRequest& req, const std::vector<std::string>& segments, httplib::Response& res);

  StandinOptions options_;
  std::unique_ptr<ResourceStore> store_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  std::string address_ = "127.0.0.1";

  mutable std::mutex mutex_;
  std::map<std::string, std::string> tenants_;  // slug -> tenant token
  std::multimap<std::string, std::string> userTokens_;  // slug -> bearer token
  std::map<std::string, std::string> tokenUsers_;  // bearer token from "auth" -> user id
  std::map<std::string, AuthLevel> resourceAuth_;  // type -> level
  std::map<std::string, std::vector<std::pair<std::string, Relation>>> relations_;  // type -> (name, relation)
  std::map<std::string, RouteHandler> actions_;  // "type/action"
  std::optional<Json> duplicateAnswer_;
  struct PlainRoute {
    RouteHandler handler;
    AuthLevel auth;
  };
  std::map<std::string, PlainRoute> plainRoutes_;  // "METHOD path"
  std::map<std::string, std::vector<FaultStep>> faults_;  // "METHOD /path"
  struct ActiveRule {
    FaultRule rule;
    long matched = 0;  // matching hits that reached it
    long taken = 0;  // hits it took
  };
  std::vector<ActiveRule> rules_;
  std::map<std::string, StoredUpload> uploads_;  // "folder/id"
  std::map<std::string, std::size_t> uploadHolds_;  // "folder/id": bytes sent before holding
  std::vector<CapturedRequest> captured_;
  std::unique_ptr<std::ofstream> requestLog_;

  mutable std::mutex stallMutex_;
  std::condition_variable stallCv_;
  std::uint64_t stallGeneration_ = 0;
  int stalled_ = 0;
  bool stopping_ = false;
  std::atomic<bool> emailReportsSent_{true};
};

}  // namespace vx::standin
