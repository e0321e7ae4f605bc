// The service's plain-JSON endpoints as the stand-in serves them by default: log-in and account
// calls, the first-run set-up, the desktop release feed, global search, recent patients, the
// clinic's channel texts and its public directory entry. They keep their state in the record
// store, so a test can seed and inspect it like any record.

#include <algorithm>
#include <cctype>

#include "cloud_standin.h"
#include "list_filters.h"

namespace vx::standin {
namespace {

const std::string kV1 = "api/v1";
const std::string kLandlord = "api/landlord";

Json bodyObject(const CapturedRequest& req) {
  Json body = req.jsonBody();
  return body.is_object() ? body : Json::object();
}

std::string text(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The words of a stored note: the text inserts of its delta joined, or the text itself when it is
// not a delta.
std::string deltaPlainText(const std::string& stored) {
  const Json delta = Json::parse(stored, nullptr, false);
  if (!delta.is_array()) return stored;
  std::string out;
  for (const Json& op : delta)
    if (op.is_object() && op.contains("insert") && op["insert"].is_string()) out += op["insert"].get<std::string>();
  return out;
}

std::string bearerOf(const CapturedRequest& req) {
  const std::string auth = req.header("Authorization").value_or("");
  return auth.rfind("Bearer ", 0) == 0 ? auth.substr(7) : std::string();
}

Json attributesOf(const StoredResource& r) {
  Json out = r.attributes;
  out.erase("password");
  out.erase("password_confirmation");
  return out;
}

RouteReply validationError(const std::string& field, const std::string& message) {
  return RouteReply{422, Json{{"message", message}, {"errors", {{field, Json::array({message})}}}}};
}

}  // namespace

std::string CloudStandin::addUser(const std::string& username, const std::string& password) {
  return put(kV1, "users", Json{{"username", username}, {"password", password}});
}

void CloudStandin::installServiceRoutes() {
  auto findUser = [this](const std::string& username) -> std::optional<StoredResource> {
    for (auto& r : store_->all(kV1, "users"))
      if (!r.deletedAt && text(r.attributes, "username") == username) return r;
    return std::nullopt;
  };
  // The clinic's tenant record (id: its slug), made when missing.
  auto tenantRecord = [this](const CapturedRequest& req) {
    const std::string slug = req.header("X-Tenant").value_or("");
    if (auto found = store_->find(kV1, "tenants", slug)) return *found;
    return store_->insert(kV1, "tenants", slug, Json::object());
  };

  setPlainRoute(
      "GET", "api/landlord/ping",
      [](const CapturedRequest&, const std::string&) {
        return RouteReply{200, Json{{"message", "pong!"}}};
      },
      AuthLevel::none);

  // Accounts.
  setPlainRoute(
      "POST", "auth",
      [this, findUser](const CapturedRequest& req, const std::string&) {
        const Json body = bodyObject(req);
        const auto user = findUser(text(body, "username"));
        if (!user || text(user->attributes, "password") != text(body, "password") || text(body, "password").empty())
          return RouteReply{401, Json{{"message", "Invalid credentials."}}};
        const std::string token = "token-" + ResourceStore::newUuid();
        keepSession(req.header("X-Tenant").value_or(""), token, user->id);
        const bool change = user->attributes.value("change_password", false);
        return RouteReply{200, Json{{"token", token}, {"change_password", change}}};
      },
      AuthLevel::clinic);

  setPlainRoute("POST", "user/logout", [this](const CapturedRequest& req, const std::string&) {
    const std::string token = bearerOf(req);
    std::lock_guard lock(mutex_);
    for (auto it = userTokens_.begin(); it != userTokens_.end();)
      it = it->second == token ? userTokens_.erase(it) : std::next(it);
    tokenUsers_.erase(token);
    store_->removeSession(token);
    return RouteReply{200, Json{{"message", "Logged out."}}};
  });

  setPlainRoute("POST", "user/change-password", [this, findUser](const CapturedRequest& req, const std::string&) {
    const Json body = bodyObject(req);
    const std::string password = text(body, "password");
    if (password.empty()) return validationError("password", "The password field is required.");
    if (password != text(body, "password_confirmation"))
      return validationError("password_confirmation", "The password confirmation does not match.");
    std::optional<StoredResource> user;
    if (body.value("validate_previous", false)) {
      user = findUser(text(body, "username"));
      if (!user || text(user->attributes, "password") != text(body, "current_password"))
        return validationError("current_password", "The current password is incorrect.");
    } else {
      std::string id;
      {
        std::lock_guard lock(mutex_);
        if (auto it = tokenUsers_.find(bearerOf(req)); it != tokenUsers_.end()) id = it->second;
      }
      user = store_->find(kV1, "users", id);
      if (!user) return validationError("password", "No user is logged in with this token.");
    }
    user->attributes["password"] = password;
    user->attributes["change_password"] = false;
    user->updatedAt = ResourceStore::nowText();
    store_->update(*user);
    return RouteReply{200, Json{{"message", "Password changed."}}};
  });

  setPlainRoute(
      "POST", "forgot-password",
      [](const CapturedRequest&, const std::string&) {
        return RouteReply{200, Json{{"message", "If the user exists, a password reset e-mail has been sent."}}};
      },
      AuthLevel::clinic);

  // The login asks for the agreement before anyone has logged in: the clinic's credentials suffice.
  setPlainRoute(
      "PATCH", "accept-eula",
      [this, tenantRecord](const CapturedRequest& req, const std::string&) {
        StoredResource tenant = tenantRecord(req);
        tenant.attributes["eula_accepted_at"] = ResourceStore::nowText();
        tenant.attributes["eula_accepted_version"] = bodyObject(req).value("version", Json(nullptr));
        tenant.updatedAt = ResourceStore::nowText();
        store_->update(tenant);
        return RouteReply{200, Json{{"message", "Agreement accepted."}}};
      },
      AuthLevel::clinic);

  // The names the login offers: read before any user has logged in.
  setPlainRoute(
      "GET", "users",
      [this](const CapturedRequest&, const std::string&) {
        Json names = Json::array();
        for (const auto& r : store_->all(kV1, "users"))
          if (!r.deletedAt && r.attributes.contains("username")) names.push_back(r.attributes["username"]);
        return RouteReply{200, Json{{"users", std::move(names)}}};
      },
      AuthLevel::clinic);

  // First-run set-up, kept on the tenant record.
  setPlainRoute(
      "GET", "setup/step",
      [tenantRecord](const CapturedRequest& req, const std::string&) {
        const StoredResource tenant = tenantRecord(req);
        const Json& a = tenant.attributes;
        if (!a.contains("setup_step") || a["setup_step"].is_null()) return RouteReply{200, Json::object()};
        return RouteReply{200, Json{{"setup_step_name", a["setup_step"]},
                                    {"setup_step_percentage", a.value("setup_step_percentage", 0)},
                                    {"setup_completed_at", a.value("setup_completed_at", Json(nullptr))}}};
      },
      AuthLevel::clinic);

  setPlainRoute(
      "POST", "setup/start",
      [this, tenantRecord](const CapturedRequest& req, const std::string&) {
        StoredResource tenant = tenantRecord(req);
        if (tenant.attributes.contains("setup_completed_at") && !tenant.attributes["setup_completed_at"].is_null())
          return RouteReply{422, Json{{"message", "Setup already completed"}}};
        if (!tenant.attributes.contains("setup_step") || tenant.attributes["setup_step"].is_null()) {
          tenant.attributes["setup_step"] = "new_tenant_start";
          tenant.attributes["setup_step_percentage"] = 0;
          tenant.updatedAt = ResourceStore::nowText();
          store_->update(tenant);
        }
        return RouteReply{200, Json{{"setup_step", tenant.attributes["setup_step"]}}};
      },
      AuthLevel::clinic);

  setPlainRoute(
      "POST", "setup/create-first-user",
      [this, tenantRecord, findUser](const CapturedRequest& req, const std::string&) {
        StoredResource tenant = tenantRecord(req);
        if (tenant.attributes.contains("setup_completed_at") && !tenant.attributes["setup_completed_at"].is_null())
          return RouteReply{422, Json{{"message", "Setup already completed"}}};
        const Json body = bodyObject(req);
        const std::string username = text(body, "username");
        if (username.empty()) return validationError("username", "The username field is required.");
        if (text(body, "password").empty()) return validationError("password", "The password field is required.");
        if (findUser(username)) return validationError("username", "The username has already been taken.");
        const std::string id = addUser(username, text(body, "password"));
        tenant.attributes["setup_step"] = "completed";
        tenant.attributes["setup_step_percentage"] = 100;
        tenant.attributes["setup_completed_at"] = ResourceStore::nowText();
        tenant.updatedAt = ResourceStore::nowText();
        store_->update(tenant);
        return RouteReply{200, Json{{"user", {{"id", id}, {"username", username}}}}};
      },
      AuthLevel::clinic);

  // The desktop release feed and change log: the records "windows-releases" and "changelog" under
  // "api/landlord", as a plain list in the order stored.
  auto feed = [this](const char* type) {
    return [this, type](const CapturedRequest&, const std::string&) {
      Json list = Json::array();
      for (const auto& r : store_->all(kLandlord, type))
        if (!r.deletedAt) list.push_back(attributesOf(r));
      return RouteReply{200, std::move(list)};
    };
  };
  setPlainRoute("GET", "api/landlord/updates/windows/releases.json", feed("windows-releases"), AuthLevel::application);
  setPlainRoute("GET", "api/landlord/updates/changelog.json", feed("changelog"), AuthLevel::application);

  // Global search: the patients whose name holds the text and the notes whose text holds it
  // (case-insensitive; source "Note", the stored delta as the context), keyed by patient id.
  setPlainRoute("GET", "global-search", [this](const CapturedRequest& req, const std::string&) {
    const std::string query = req.param("query").value_or("");
    const std::string needle = lower(query);
    Json terms = Json::array();
    for (size_t start = 0; start < query.size();) {
      const size_t end = std::min(query.find(' ', start), query.size());
      if (end > start) terms.push_back(query.substr(start, end - start));
      start = end + 1;
    }
    Json suggestions = Json::object();
    int results = 0;
    const char* nameKeys[] = {"first_name", "middle_name", "last_name", "anonymous_nickname"};
    const std::vector<StoredResource> notes = store_->all(kV1, "notes");
    for (const auto& r : store_->all(kV1, "patients")) {
      if (r.deletedAt || needle.empty()) continue;
      const Json& a = r.attributes;
      Json matches = Json::array();
      for (const char* key : nameKeys) {
        const std::string value = text(a, key);
        if (!value.empty() && lower(value).find(needle) != std::string::npos)
          matches.push_back(Json{{"id", r.id},
                                 {"source", "Patient"},
                                 {"date", r.updatedAt},
                                 {"attribute_matched", key},
                                 {"context", value}});
      }
      for (const auto& note : notes) {
        if (note.deletedAt || text(note.attributes, "patient_uuid") != r.id) continue;
        const std::string stored = text(note.attributes, "note_text");
        if (stored.empty() || lower(deltaPlainText(stored)).find(needle) == std::string::npos) continue;
        matches.push_back(Json{{"id", note.id},
                               {"source", "Note"},
                               {"date", note.createdAt},
                               {"attribute_matched", "note_text"},
                               {"context", stored}});
      }
      if (matches.empty()) continue;
      results += int(matches.size());
      Json patient = Json::object();
      for (const char* key : nameKeys) patient[key] = a.value(key, Json(nullptr));
      patient["dob"] = a.value("dob", Json(nullptr));
      patient["gender"] = a.value("gender", Json(nullptr));
      patient["mugshot_uuid"] = a.value("mugshot_uuid", Json(nullptr));
      patient["mugshot_exists_on_disk"] = a.value("mugshot_exists_on_disk", Json(nullptr));
      suggestions[r.id] = Json{{"patient", std::move(patient)}, {"results", std::move(matches)}};
    }
    return RouteReply{200, Json{{"total_patients", suggestions.size()},
                                {"total_results", results},
                                {"full_query", query},
                                {"search_terms", std::move(terms)},
                                {"suggestions", std::move(suggestions)}}};
  });

  // Recent patients: the opened patients, most recently opened first.
  setPlainRoute("GET", "recent-patients", [this](const CapturedRequest&, const std::string&) {
    std::vector<StoredResource> opened;
    for (auto& r : store_->all(kV1, "patients"))
      if (!r.deletedAt && r.attributes.contains("last_opened_at") && r.attributes["last_opened_at"].is_string())
        opened.push_back(std::move(r));
    std::stable_sort(opened.begin(), opened.end(), [](const StoredResource& a, const StoredResource& b) {
      return a.attributes["last_opened_at"].get<std::string>() > b.attributes["last_opened_at"].get<std::string>();
    });
    Json patients = Json::array();
    for (const auto& r : opened) {
      Json p{{"uuid", r.id}};
      for (const char* key : {"first_name", "middle_name", "last_name", "anonymous_nickname", "last_opened_at",
                              "gender", "mugshot_uuid", "mugshot_exists_on_disk"})
        p[key] = r.attributes.value(key, Json(nullptr));
      patients.push_back(std::move(p));
    }
    return RouteReply{200, Json{{"patients", std::move(patients)}}};
  });
  // Hidden personal data runs out: a nickname whose "anonymous_nickname_expires_at" has passed is
  // dropped, so the patient shows its name again.
  setAction("patients", "expire-anonymous-nicknames", [this](const CapturedRequest&, const std::string&) {
    const std::optional<long long> now = parseServiceTime(ResourceStore::nowText());
    int expired = 0;
    for (auto& r : store_->all(kV1, "patients")) {
      if (r.deletedAt || !r.attributes.contains("anonymous_nickname") || r.attributes["anonymous_nickname"].is_null())
        continue;
      const std::optional<std::string> until = recordTime(r, "anonymous_nickname_expires_at");
      const std::optional<long long> limit = until ? parseServiceTime(*until) : std::nullopt;
      if (!limit || !now || *limit > *now) continue;
      r.attributes["anonymous_nickname"] = nullptr;
      r.attributes["anonymous_nickname_expires_at"] = nullptr;
      store_->update(r);
      ++expired;
    }
    return RouteReply{200, Json{{"expired", expired}}};
  });
  setPlainRoute("POST", "recent-patients", [this](const CapturedRequest& req, const std::string&) {
    auto patient = store_->find(kV1, "patients", text(bodyObject(req), "patient_uuid"));
    if (!patient || patient->deletedAt) return validationError("patient_uuid", "The selected patient uuid is invalid.");
    patient->attributes["last_opened_at"] = ResourceStore::nowText();
    store_->update(*patient);
    return RouteReply{200, Json{{"message", "Recent patient updated."}}};
  });

  // The clinic's channel texts: "meridian-information" records with "default_text" beside "text".
  setPlainRoute("GET", "meridian-information", [this](const CapturedRequest&, const std::string&) {
    Json out = Json::object();
    for (const auto& r : store_->all(kV1, "meridian-information")) {
      if (r.deletedAt) continue;
      out[r.id] = Json{{"uuid", r.id},
                       {"meridian_abbrev", r.attributes.value("meridian_abbrev", Json(nullptr))},
                       {"imbalance_sign", r.attributes.value("imbalance_sign", Json(nullptr))},
                       {"text", r.attributes.value("text", Json(nullptr))}};
    }
    return RouteReply{200, std::move(out)};
  });
  setPlainRoute("PATCH", "meridian-information/*", [this](const CapturedRequest& req, const std::string& id) {
    auto entry = store_->find(kV1, "meridian-information", id);
    if (!entry || entry->deletedAt) return RouteReply{404, Json{{"message", "Not Found"}}};
    const Json body = bodyObject(req);
    if (!body.contains("text")) return validationError("text", "The text field must be present.");
    entry->attributes["text"] =
        body["text"].is_null() ? entry->attributes.value("default_text", Json(nullptr)) : body["text"];
    entry->updatedAt = ResourceStore::nowText();
    store_->update(*entry);
    return RouteReply{200, Json{{"uuid", entry->id},
                                {"meridian_abbrev", entry->attributes.value("meridian_abbrev", Json(nullptr))},
                                {"imbalance_sign", entry->attributes.value("imbalance_sign", Json(nullptr))},
                                {"text", entry->attributes["text"]}}};
  });

  // The clinic's public directory entry: one "public-directory-entries" record per clinic (id: its
  // slug), answered as {"success", "data", "message"}.
  setPlainRoute("GET", "public-directory-entry", [this](const CapturedRequest& req, const std::string&) {
    auto entry = store_->find(kV1, "public-directory-entries", req.header("X-Tenant").value_or(""));
    if (!entry || entry->deletedAt)
      return RouteReply{200, Json{{"success", false}, {"data", nullptr}, {"message", "No public directory entry."}}};
    return RouteReply{200, Json{{"success", true}, {"data", attributesOf(*entry)}, {"message", ""}}};
  });
  setPlainRoute("PATCH", "public-directory-entry", [this](const CapturedRequest& req, const std::string&) {
    const std::string slug = req.header("X-Tenant").value_or("");
    const Json body = bodyObject(req);
    auto entry = store_->find(kV1, "public-directory-entries", slug);
    if (!entry) entry = store_->insert(kV1, "public-directory-entries", slug, Json::object());
    for (const auto& [k, v] : body.items())
      if (k != "expiration_date") entry->attributes[k] = v;
    if (!entry->attributes.contains("expiration_date")) entry->attributes["expiration_date"] = nullptr;
    entry->updatedAt = ResourceStore::nowText();
    store_->update(*entry);
    return RouteReply{200, Json{{"success", true}, {"data", attributesOf(*entry)}, {"message", "Saved."}}};
  });
}

}  // namespace vx::standin
