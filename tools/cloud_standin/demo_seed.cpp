#include <cstdio>

#include "cloud_standin.h"

namespace vx::standin {

void CloudStandin::installDemoClinic() {
  addTenant(kDemoSlug, kDemoTenantToken);
  addUserToken(kDemoSlug, kDemoUserToken);
  defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
  defineRelation("exams", "imbalance-overrides", {"exam-imbalance-overrides", "hasMany", "exam_uuid"});
  defineRelation("patients", "exams", {"exams", "hasMany", "patient_uuid"});

  // The application's crash reports (its seven text keys), kept as records a test can read back.
  setPlainRoute(
      "POST", "crash-report",
      [this](const CapturedRequest& req, const std::string&) {
        Json body = req.jsonBody();
        if (!body.is_object()) return RouteReply{422, Json{{"message", "The given data was invalid."}}};
        put("api/v1", "crash-reports", std::move(body));
        return RouteReply{200, Json{{"message", "Crash report received."}}};
      },
      AuthLevel::application);
  // The demo user's own token belongs to the demo user (a file of an older stand-in kept no
  // sessions).
  for (const auto& user : store_->all("api/v1", "users"))
    if (!user.deletedAt && user.attributes.value("username", std::string()) == "demo")
      keepSession(kDemoSlug, kDemoUserToken, user.id);
}

void CloudStandin::seedDemoClinic() {
  installDemoClinic();
  // Started again on its database file: the clinic stays as it was left.
  if (store_->find("api/v1", "tenants", kDemoSlug)) {
    seedReferenceData(false);
    return;
  }

  const std::string now = ResourceStore::nowText();
  put("api/v1", "tenants",
      Json{{"country", "US"},
           {"phone", "+1 555 0100"},
           {"city", "Springfield"},
           {"zip", "62701"},
           {"email", "office@demo-clinic.example.invalid"},
           {"state", "IL"},
           {"address", "1 Main St"},
           {"address2", nullptr},
           {"customer_name", "Demo Clinic"},
           {"setup_completed_at", now},
           {"setup_step", "completed"},
           {"setup_step_percentage", 100},
           // The agreement is still to be accepted: the first login asks for it.
           {"eula_accepted_at", nullptr},
           {"eula_accepted_version", nullptr}},
      kDemoSlug);
  keepSession(kDemoSlug, kDemoUserToken, addUser("demo", "demo"));

  struct Person {
    const char* first;
    const char* last;
    const char* gender;
    const char* birth;
  };
  const Person people[] = {
      {"Ada", "Lovelace", "F", "1985-12-10"},
      {"Ben", "Okafor", "M", "1972-04-02"},
      {"Chiara", "Rossi", "F", "1990-07-21"},
  };
  int n = 0;
  for (const auto& p : people) {
    const std::string patient = put("api/v1", "patients",
                                    Json{{"first_name", p.first},
                                         {"last_name", p.last},
                                         {"gender", p.gender},
                                         {"dob", std::string(p.birth) + "T00:00:00.000000Z"},
                                         {"last_opened_at", nullptr}});
    Json readings = Json::object();
    const char* channels[] = {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"};
    int v = 40 + 7 * n;
    for (const char* ch : channels) {
      readings[std::string("l") + ch] = v % 150;
      readings[std::string("r") + ch] = (v + 11) % 150;
      v += 9;
    }
    Json exam{{"patient_uuid", patient}, {"method", "source"}, {"is_screening", false}};
    for (const auto& [k, val] : readings.items()) exam[k] = val;
    put("api/v1", "exams", exam);
    ++n;
  }
  put("api/v1", "public-directory-entries",
      Json{{"registration_name", "Dana Demo"},
           {"business_name", "Demo Clinic"},
           {"street_address_1", "1 Main St"},
           {"street_address_2", nullptr},
           {"city", "Springfield"},
           {"state", "IL"},
           {"zip", "62701"},
           {"country", "US"},
           {"phone", "+1 555 0100"},
           {"email", "office@demo-clinic.example.invalid"},
           {"website", nullptr},
           {"expiration_date", "2027-01-01T00:00:00.000000Z"},
           {"enabled", true}},
      kDemoSlug);
  seedReferenceData(true);
}

void CloudStandin::seedManyPatients(int count) {
  static const char* const firsts[] = {"Amara", "Bruno", "Celia", "Dmitri", "Elena", "Farid", "Greta", "Hiro",
                                       "Ines",  "Jonas", "Kaia",  "Luca",   "Mei",   "Nadia", "Omar",  "Priya"};
  static const char* const lasts[] = {"Abbott", "Brandt",  "Castillo", "Dubois",   "Eriksen", "Fischer", "Garcia",
                                      "Haddad", "Ivanova", "Jensen",   "Kowalski", "Larsen",  "Moreau",  "Nakamura",
                                      "Olsen",  "Petrov",  "Quinn",    "Rahman",   "Silva",   "Tanaka"};
  // A stand-in started again on its database file has them already.
  for (const auto& r : store_->all("api/v1", "patients"))
    if (r.attributes.value("patient_id", Json(nullptr)) == Json("P-10000")) return;
  const std::string now = ResourceStore::nowText();
  for (int i = 0; i < count; ++i) {
    const int year = 1940 + (i * 7) % 65;
    const int month = 1 + (i * 5) % 12;
    const int day = 1 + (i * 11) % 28;
    char birth[11];
    std::snprintf(birth, sizeof birth, "%04d-%02d-%02d", year, month, day);
    Json patient{{"first_name", firsts[i % 16]},
                 {"last_name", std::string(lasts[(i / 16) % 20]) + (i >= 320 ? std::to_string(i / 320) : "")},
                 {"gender", i % 2 ? "M" : "F"},
                 {"dob", std::string(birth) + "T00:00:00.000000Z"},
                 {"patient_id", "P-" + std::to_string(10000 + i)},
                 {"custom", i % 3 ? Json("Plan " + std::to_string(i % 5)) : Json(nullptr)},
                 {"skin_tone", i % 4 ? "light" : "dark"}};
    // Opened at different minutes of the seeding day, every fifth never.
    if (i % 5)
      patient["last_opened_at"] = now.substr(0, 11) + (i % 24 < 10 ? "0" : "") + std::to_string(i % 24) + ":" +
                                  (i % 60 < 10 ? "0" : "") + std::to_string(i % 60) + ":00.000000Z";
    else patient["last_opened_at"] = nullptr;
    const std::string id = put("api/v1", "patients", patient);
    for (int e = 0; e < i % 4; ++e) put("api/v1", "exams", Json{{"patient_uuid", id}, {"is_screening", false}});
  }
}

}  // namespace vx::standin
