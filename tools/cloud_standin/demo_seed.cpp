#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "cloud_standin.h"

namespace vx::standin {
namespace {

// The service's time format for a moment `days` before now (UTC).
std::string daysAgoText(int days) {
  const auto when = std::chrono::system_clock::now() - std::chrono::hours(24 * days);
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000000Z", &utc);
  return text;
}

// A small PNG: the clinic's logo, also the demo patient's visit photo.
const char* const kDemoLogoPng =
    "iVBORw0KGgoAAAANSUhEUgAAAEAAAABACAYAAACqaXHeAAAA/"
    "ElEQVR42u3b0Q3CMAyE4W7AHAzEExITsXNZAAna3OXs5reU997XINrG3jaKmla3+2P/"
    "Zy0X+FIgqtDtMNzBy0LMDl4KIh0+hlAleASiavgpCNXDWxG6hLcgdAsvRegaXoagvqBfVQpgVmg3Riy8qiIIFYIrIeLhn+/"
    "XoRVFcNx5FcAIQiy8GsCK4PrNqwHOIgCQCO8CkCMAYPy/dwGcQbAAHA04uuQAo9u/"
    "E8BXhNHtnwSQ7AIAAAAAAAAAAGDdB6HlH4V5GeJ1GAA+"
    "iQHAZ3EORjga43CU43EaJGiRoUmKNjkaJWmVpVmadnkGJhiZYWiKsTkGJxmdpS5eH9xPQqqOvt+0AAAAAElFTkSuQmCC";

// The patient's plan of today filled (points of the four sort groups, a midline and an ear point, a
// treatment note, custom treatments of two categories, two diet patterns) and a plan of an earlier
// day with points, a custom treatment and a diet pattern. After the library and the reference data.
void seedDemoPlans(CloudStandin& standin, const std::string& patient) {
  ResourceStore& store = standin.store();
  const std::string v1 = "api/v1";
  auto firstOf = [&](const std::string& ns, const std::string& type, const char* key, const std::string& value) {
    for (const auto& r : store.all(ns, type))
      if (!r.deletedAt && r.attributes.value(key, Json(nullptr)) == Json(value)) return r.id;
    return std::string();
  };
  std::string today;
  for (const auto& plan : store.all(v1, "treatment-plans"))
    if (!plan.deletedAt && plan.attributes.value("patient_uuid", Json(nullptr)) == Json(patient)) today = plan.id;
  if (today.empty()) return;
  struct Point {
    const char* name;
    const char* type;
    const char* modality;
    Json reason;
    bool left, right, atHome;
  };
  auto addPoints = [&](const std::string& plan, std::initializer_list<Point> points) {
    for (const Point& p : points)
      standin.put(v1, "treatment-plan-points",
                  Json{{"treatment_plan_uuid", plan},
                       {"item_name", p.name},
                       {"item_type", p.type},
                       {"treatment_modality", p.modality},
                       {"item_reason", p.reason},
                       {"left", p.left},
                       {"right", p.right},
                       {"treat_at_home", p.atHome},
                       {"treated_in_office", true},
                       {"sort_order", 0},
                       {"divergent_sort_order", 0}});
  };
  auto addRecommendation = [&](const std::string& plan, const char* title, bool inOffice, bool atHome) {
    const std::string item = firstOf(v1, "library-items", "title", title);
    const auto stored = store.find(v1, "library-items", item);
    if (!stored) return;
    const auto snapshot =
        store.find(v1, "library-item-snapshots", stored->attributes.value("latest_snapshot_uuid", std::string()));
    Json record = snapshot ? snapshot->attributes : stored->attributes;
    record.erase("library_uuid");
    if (const auto library = store.find(v1, "libraries", stored->attributes.value("library_uuid", std::string())))
      record["category"] = library->attributes.value("name", Json(nullptr));
    record["treatment_plan_uuid"] = plan;
    record["library_item_uuid"] = item;
    record["library_item_snapshot_uuid"] = snapshot ? Json(snapshot->id) : Json(nullptr);
    record["treated_in_office"] = inOffice;
    record["treat_at_home"] = atHome;
    standin.put(v1, "treatment-plan-recommendations", std::move(record));
  };
  const std::string pattern = firstOf("api/landlord", "patterns", "name", "Qi Deficiency");
  auto addFood = [&](const std::string& plan, const char* channel) {
    const std::string meridian = firstOf("api/landlord", "meridians", "name", channel);
    if (meridian.empty() || pattern.empty()) return;
    standin.put(v1, "treatment-plan-foods",
                Json{{"treatment_plan_uuid", plan}, {"meridian_uuid", meridian}, {"pattern_uuid", pattern}});
  };

  addPoints(today, {{"LU 9", "body", "tonify", "Extraordinary Vessel Divergence", true, true, false},
                    {"HT 7", "body", "sedate", "Y/Y Divergence", false, true, false},
                    {"PC 6", "body", "tonify", "L/R Divergence", true, false, true},
                    {"ST 36", "body", "treat", nullptr, true, true, false},
                    {"CV 12", "body", "treat", nullptr, false, false, false},
                    {"Shen Men", "ear", "treat", nullptr, true, false, false}});
  addRecommendation(today, "Pressure points", false, true);
  addFood(today, "LU");
  addFood(today, "SP");
  const std::string note = standin.put(v1, "notes",
                                       Json{{"note_type", "treatment"},
                                            {"is_html", true},
                                            {"patient_uuid", patient},
                                            {"note_text", R"([{"insert":"Needles retained 20 minutes.\n"}])"}});
  if (auto plan = store.find(v1, "treatment-plans", today)) {
    plan->attributes["note_uuid"] = note;
    plan->attributes["treatment_method"] = "manual acupuncture";
    store.update(*plan);
  }

  const std::string earlier = standin.put(
      v1, "treatment-plans", Json{{"patient_uuid", patient}, {"locked", false}, {"treatment_method", "laser"}});
  store.setCreatedAt(v1, "treatment-plans", earlier, daysAgoText(14));
  addPoints(earlier, {{"Master Oscillation Point", "body", "treat", nullptr, true, true, false},
                      {"KI 3", "body", "tonify", "Extraordinary Vessel Divergence", true, false, true}});
  addRecommendation(earlier, "Ginger tea", true, false);
  addFood(earlier, "SP");

  // The clinic's own protocol, listed beside the built-in ones.
  standin.put(v1, "custom-protocols", Json{{"name", "Knee pain"}, {"point_names", Json::array({"ST 35", "GB 34"})}});
}

// Ada's office-visit history over twelve days: snapshots of her chief complaints a week ago, a
// portrait six weeks ago, the note of two days ago edited yesterday, and every record made by the
// clinic's practitioner but the old pain marking, which names no creator.
void seedDemoHistory(CloudStandin& standin, const std::string& patient, const std::string& oldMarking) {
  ResourceStore& store = standin.store();
  const std::string v1 = "api/v1";
  for (const auto& complaint : store.all(v1, "patient-chief-complaints")) {
    if (complaint.deletedAt || complaint.attributes.value("patient_uuid", Json(nullptr)) != Json(patient)) continue;
    const std::string text =
        Json::array({Json{{"insert", complaint.attributes.value("onset", std::string()) + "\n"}}}).dump();
    const std::string snapshot = standin.put(v1, "patient-chief-complaint-snapshots",
                                             Json{{"patient_uuid", patient},
                                                  {"chief_complaint_uuid", complaint.id},
                                                  {"title", complaint.attributes.value("name", Json(nullptr))},
                                                  {"text", text}});
    store.setCreatedAt(v1, "patient-chief-complaint-snapshots", snapshot, daysAgoText(7));
  }
  const std::string mugshot = standin.put(v1, "patient-mugshots",
                                          Json{{"patient_uuid", patient},
                                               {"filename", "ada.png"},
                                               {"extension", "png"},
                                               {"description", R"([{"insert":"Portrait at intake\n"}])"},
                                               {"base64", kDemoLogoPng}});
  store.setCreatedAt(v1, "patient-mugshots", mugshot, daysAgoText(45));
  for (const char* type : {"notes", "exams", "treatment-plans", "patient-attachments", "patient-mugshots",
                           "patient-chief-complaint-snapshots", "patient-location-indications"})
    for (auto record : store.all(v1, type)) {
      if (record.deletedAt || record.id == oldMarking ||
          record.attributes.value("patient_uuid", Json(nullptr)) != Json(patient))
        continue;
      record.attributes["created_by"] = "Dana Demo";
      if (type == std::string("notes") && record.attributes.value("note_type", std::string()) == "patient") {
        record.attributes["last_edited_by"] = "Sam Assistant";
        record.updatedAt = daysAgoText(1);
      }
      store.update(record);
    }
}

}  // namespace

void CloudStandin::installDemoClinic() {
  addTenant(kDemoSlug, kDemoTenantToken);
  addUserToken(kDemoSlug, kDemoUserToken);
  defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
  defineRelation("exams", "imbalance-overrides", {"exam-imbalance-overrides", "hasMany", "exam_uuid"});
  defineRelation("patients", "exams", {"exams", "hasMany", "patient_uuid"});
  definePlanRelations();
  defineLibraryRelations();
  defineVisitRelations();
  defineRelation("notes", "patient", {"patients", "belongsTo", "patient_uuid"});
  // A report template's cover page, which the reports ask for with the template list.
  defineRelation("report-presets", "attachment", {"attachments", "belongsTo", "attachment_uuid"});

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
  std::string ada, ben;
  for (const auto& p : people) {
    Json record{{"first_name", p.first},
                {"last_name", p.last},
                {"gender", p.gender},
                {"dob", std::string(p.birth) + "T00:00:00.000000Z"},
                {"last_opened_at", nullptr}};
    // Ada's graphs can be drawn for either gender.
    if (n == 0) {
      record["show_gender_options"] = "Y";
      record["gender_selection_on_graphs"] = "Y";
    }
    const std::string patient = put("api/v1", "patients", std::move(record));
    if (n == 0) ada = patient;
    if (n == 1) ben = patient;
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
    // Ben has no office visits yet: an empty history to look at.
    if (n != 1) put("api/v1", "exams", exam);
    ++n;
  }
  // Ada's earlier exams, a month apart, to step through on the graphing screen: a source exam, a
  // jing-well exam, a screening, one with an overridden channel and one delivered by e-mail.
  struct Earlier {
    const char* method;
    bool screening;
    int shift;  // moves every reading, so that each exam draws its own graph
  };
  const Earlier earlier[] = {{"source", false, 25},
                             {"jing_well", false, -15},
                             {"source", true, 40},
                             {"source", false, -30},
                             {"jing_well", false, 10}};
  const char* channels[] = {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"};
  for (int i = 0; i < 5; ++i) {
    Json exam{{"patient_uuid", ada}, {"method", earlier[i].method}, {"screening_mode", earlier[i].screening}};
    int v = 60 + earlier[i].shift;
    for (const char* ch : channels) {
      exam[std::string("l") + ch] = std::max(20, (v + 13 * i) % 170);
      exam[std::string("r") + ch] = std::max(20, (v + 23 + 7 * i) % 170);
      v += 11;
    }
    if (i == 4) {
      exam["delivered_at"] = daysAgoText(30 * (i + 1) - 1);
      exam["delivered_via"] = "email";
    }
    const std::string id = put("api/v1", "exams", exam);
    store_->setCreatedAt("api/v1", "exams", id, daysAgoText(30 * (i + 1)));
    if (i == 3)
      put("api/v1", "exam-imbalance-overrides",
          Json{{"exam_uuid", id},
               {"meridian", "LU"},
               {"original_state", "Low"},
               {"state", "normal"},
               {"eam_state", nullptr}});
  }
  // Ada's visit note of two days ago, on her knee: a bold word, a bulleted list and a link.
  const Json kneeNote = Json::array({
      Json{{"insert", "Right "}},
      Json{{"insert", "knee"}, {"attributes", {{"bold", true}}}},
      Json{{"insert", " pain after running, worse on stairs.\n"}},
      Json{{"insert", "Ice after exercise"}},
      Json{{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}},
      Json{{"insert", "Rest for a week"}},
      Json{{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}},
      Json{{"insert", "Exercises: "}},
      Json{{"insert", "knee care guide"}, {"attributes", {{"link", "https://example.com/knee-care"}}}},
      Json{{"insert", "\n"}},
  });
  const std::string note =
      put("api/v1", "notes",
          Json{{"patient_uuid", ada}, {"note_type", "patient"}, {"is_html", true}, {"note_text", kneeNote.dump()}});
  store_->setCreatedAt("api/v1", "notes", note, daysAgoText(2));
  // A clinic probe out of range on the previous firmware, used yesterday; the application's
  // simulated probe is not one of the clinic's until it is named.
  put("api/v1", "probes",
      Json{{"friendly_name", "Front Desk"},
           {"serial_number", "T7004512"},
           {"firmware_version", "0051"},
           {"last_used_at", daysAgoText(1)}});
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
  // One template of each kind the notes, the treatment notes and the report e-mails insert.
  const struct {
    const char* type;
    const char* name;
    const char* text;
  } templates[] = {
      {"patient", "Follow-up visit",
       R"([{"insert":"Follow-up visit","attributes":{"bold":true}},{"insert":"\nPatient reports: \n"}])"},
      {"treatment", "Standard session", R"([{"insert":"Needles retained 20 minutes. No adverse reaction.\n"}])"},
      {"email", "Report cover letter",
       R"([{"insert":"Dear patient,\nPlease find your report attached.\nKind regards\n"}])"},
  };
  for (const auto& t : templates)
    put("api/v1", "custom-note-templates",
        Json{{"template_type", t.type}, {"name", t.name}, {"is_html", true}, {"template_text", t.text}});
  // The clinic's logo (a navy ring with a green cross) and one cover page, kept as uploads.
  putAttachment(Json{{"flag", "clinic_logo"},
                     {"filename", "demo_logo.png"},
                     {"extension", "png"},
                     {"description", nullptr},
                     {"base64", kDemoLogoPng}});
  putAttachment(
      Json{{"flag", "report cover page"},
           {"filename", "demo_cover.pdf"},
           {"extension", "pdf"},
           {"description", "Demo Clinic cover"},
           {"base64",
            "JVBERi0xLjQKMSAwIG9iago8PCAvVHlwZSAvQ2F0YWxvZyAvUGFnZXMgMiAwIFIgPj4KZW5kb2JqCjIgMCBvYmoKPDwgL1R5cGUgL1BhZ2"
            "VzIC9LaWRzIFszIDAgUl0gL0NvdW50IDEgPj4KZW5kb2JqCjMgMCBvYmoKPDwgL1R5cGUgL1BhZ2UgL1BhcmVudCAyIDAgUiAvTWVkaWFC"
            "b3ggWzAgMCA2MTIgNzkyXSAvQ29udGVudHMgNCAwIFIgL1Jlc291cmNlcyA8PCAvRm9udCA8PCAvRjEgNSAwIFIgPj4gPj4gPj4KZW5kb2"
            "JqCjQgMCBvYmoKPDwgL0xlbmd0aCA5NCA+"
            "PgpzdHJlYW0KQlQgL0YxIDI4IFRmIDE1MCA2MDAgVGQgKERlbW8gQ2xpbmljKSBUaiBFVApCVCAvRjEgMTYgVGYgMTUwIDU2MCBUZCAoWW"
            "91ciB2aXNpdCByZXBvcnQpIFRqIEVUCmVuZHN0cmVhbQplbmRvYmoKNSAwIG9iago8PCAvVHlwZSAvRm9udCAvU3VidHlwZSAvVHlwZTEg"
            "L0Jhc2VGb250IC9IZWx2ZXRpY2EgPj4KZW5kb2JqCnhyZWYKMCA2CjAwMDAwMDAwMDAgNjU1MzUgZiAKMDAwMDAwMDAwOSAwMDAwMCBuIA"
            "owMDAwMDAwMDU4IDAwMDAwIG4gCjAwMDAwMDAxMTUgMDAwMDAgbiAKMDAwMDAwMDI0MSAwMDAwMCBuIAowMDAwMDAwMzg0IDAwMDAwIG4g"
            "CnRyYWlsZXIKPDwgL1NpemUgNiAvUm9vdCAxIDAgUiA+PgpzdGFydHhyZWYKNDU0CiUlRU9GCg=="}});
  seedDemoLibrary(ada);
  seedDemoVisitRecords(ada, ben);
  seedReferenceData(true);
  seedDemoPlans(*this, ada);
  std::string oldMarking;
  for (const auto& marking : store_->all("api/v1", "patient-location-indications"))
    if (marking.attributes.value("patient_uuid", Json(nullptr)) == Json(ada) &&
        marking.attributes.value("description", Json(nullptr)).is_string())
      oldMarking = marking.id;
  seedDemoHistory(*this, ada, oldMarking);
}

void CloudStandin::seedDemoVisitRecords(const std::string& ada, const std::string& ben) {
  const struct {
    const char* name;
    int rating;
    bool resolved;
    const char* onset;
  } complaints[] = {{"Right knee pain", 6, false, "Three weeks ago, after a run"},
                    {"Lower back stiffness", 3, false, "Mornings, for months"},
                    {"Tension headaches", 4, true, "Last winter"}};
  for (const auto& c : complaints)
    put("api/v1", "patient-chief-complaints",
        Json{{"patient_uuid", ada},
             {"name", c.name},
             {"rating", c.rating},
             {"is_resolved", c.resolved},
             {"onset", c.onset},
             {"location", nullptr},
             {"duration", nullptr},
             {"characteristics", nullptr},
             {"aggravated", nullptr},
             {"alleviated", nullptr},
             {"related", nullptr},
             {"treatment_to_date", nullptr},
             {"symptoms", nullptr},
             {"notes", nullptr}});
  const std::string comment = R"([{"insert":"Signed intake form\n"}])";
  const std::string file = put("api/v1", "patient-attachments",
                               Json{{"patient_uuid", ada},
                                    {"flag", "attachment"},
                                    {"filename", "intake-form.pdf"},
                                    {"extension", "pdf"},
                                    {"description", comment},
                                    {"base64", "JVBERi0xLjQKJSVFT0YK"}});
  store_->setCreatedAt("api/v1", "patient-attachments", file, daysAgoText(3));
  const std::string photo = put("api/v1", "patient-attachments",
                                Json{{"patient_uuid", ada},
                                     {"flag", "patient image"},
                                     {"filename", "knee.png"},
                                     {"extension", "png"},
                                     {"description", R"([{"insert":"Swelling, right knee\n"}])"},
                                     {"base64", kDemoLogoPng}});
  store_->setCreatedAt("api/v1", "patient-attachments", photo, daysAgoText(3));
  // Eleven marks on the front figure (stored at 2.5 times the drawing's pixels, 2400 x 2000).
  const std::string marking =
      put("api/v1", "patient-location-indications", Json{{"patient_uuid", ada}, {"description", nullptr}});
  store_->setCreatedAt("api/v1", "patient-location-indications", marking, daysAgoText(3));
  const double marks[11][2] = {{1250, 3900}, {1750, 3900}, {1500, 2300}, {1500, 2700}, {1100, 1500}, {1900, 1500},
                               {1500, 600},  {1300, 4500}, {1700, 4500}, {1000, 3000}, {2000, 3000}};
  int number = 0;
  for (const auto& m : marks) {
    ++number;
    put("api/v1", "patient-location-points",
        Json{{"patient_location_indication_uuid", marking},
             {"patient_uuid", ada},
             {"x", m[0]},
             {"y", m[1]},
             {"comment", number == 1 ? Json("Sharp when climbing stairs") : Json(nullptr)}});
  }
  // A marking of the old format: a description and no points.
  const std::string old = put(
      "api/v1", "patient-location-indications",
      Json{
          {"patient_uuid", ada},
          {"description",
           R"([{"insert":"Pain behind the "},{"insert":"left shoulder","attributes":{"bold":true}},{"insert":" when lifting.\n"}])"}});
  store_->setCreatedAt("api/v1", "patient-location-indications", old, daysAgoText(400));
  Json warnings = Json::array({Json{{"insert", "Allergic to latex"}, {"attributes", {{"bold", true}}}},
                               Json{{"insert", "\nPacemaker: no electro-stimulation.\n"}}});
  if (auto patient = store_->find("api/v1", "patients", ben)) {
    patient->attributes["warnings"] = warnings.dump();
    store_->update(*patient);
  }
}

void CloudStandin::seedDemoLibrary(const std::string& patient) {
  const auto delta = [](std::initializer_list<const char*> lines) {
    Json ops = Json::array();
    for (const char* line : lines) ops.push_back(Json{{"insert", std::string(line) + "\n"}});
    return ops.dump();
  };
  const std::string defaults = put("api/v1", "libraries", Json{{"name", "Default"}});
  const std::string herbs = put("api/v1", "libraries", Json{{"name", "Herbs"}});
  const std::string acupressure = put("api/v1", "libraries", Json{{"name", "Acupressure"}});
  // A one-page PDF to open from the pressure-point item.
  const std::string pdf =
      "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
      "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 100]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
  static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string base64;
  for (std::size_t i = 0; i < pdf.size(); i += 3) {
    const unsigned n = (unsigned char)pdf[i] << 16 | (i + 1 < pdf.size() ? (unsigned char)pdf[i + 1] << 8 : 0) |
                       (i + 2 < pdf.size() ? (unsigned char)pdf[i + 2] : 0);
    base64 += digits[n >> 18 & 63];
    base64 += digits[n >> 12 & 63];
    base64 += i + 1 < pdf.size() ? digits[n >> 6 & 63] : '=';
    base64 += i + 2 < pdf.size() ? digits[n & 63] : '=';
  }
  const std::string file = put("api/v1", "attachments",
                               Json{{"filename", "pressure-points.pdf"},
                                    {"extension", "pdf"},
                                    {"flag", "library_item_attachment"},
                                    {"base64", base64}});
  putUpload("uploads", file, StoredUpload{pdf, "application/pdf", std::nullopt, true});

  struct Item {
    const std::string* category;
    const char* title;
    Json channel, imbalance;
    std::string description;
    bool withFile;
  };
  const Item items[] = {
      {&defaults, "Breathing exercises", "LU", "low",
       delta({"Slow breathing, five minutes morning and evening.", "Sit upright and relax the shoulders."}), false},
      {&defaults, "Cupping", "GB", "high", delta({"Cupping along the Gall Bladder channel, ten minutes."}), false},
      {&herbs, "Ginger tea", "ST", "split", delta({"A cup of fresh ginger tea after meals."}), false},
      {&herbs, "Chamomile", nullptr, nullptr, delta({"Chamomile tea before sleep."}), false},
      {&acupressure, "Pressure points", "LU", "low", delta({"Press each point for thirty seconds.", "See the chart."}),
       true},
      // Stored by an older client with its line breaks escaped twice.
      {&acupressure, "Evening routine", "BL", "normal", R"([{"insert":"Warm foot bath.\\nGentle stretching.\\n"}])",
       false},
  };
  std::string planned;
  for (const Item& item : items) {
    Json record{{"library_uuid", *item.category},  {"title", item.title},
                {"channel", item.channel},         {"imbalance", item.imbalance},
                {"description", item.description}, {"attachment_uuid", nullptr},
                {"attachment_filename", nullptr},  {"attachment_extension", nullptr}};
    if (item.withFile) {
      record["attachment_uuid"] = file;
      record["attachment_filename"] = "pressure-points.pdf";
      record["attachment_extension"] = "pdf";
    }
    StoredResource stored = store_->insert("api/v1", "library-items", {}, std::move(record));
    keepLibraryItemSnapshot(stored, Json::object());
    if (planned.empty()) planned = stored.id;
  }
  // Today's plan of the patient holds the first item, for the office visit.
  const std::string plan = put("api/v1", "treatment-plans", Json{{"patient_uuid", patient}, {"locked", false}});
  const auto item = store_->find("api/v1", "library-items", planned);
  const auto snapshot =
      store_->find("api/v1", "library-item-snapshots", item->attributes["latest_snapshot_uuid"].get<std::string>());
  Json recommendation = snapshot->attributes;
  recommendation.erase("library_item_uuid");
  recommendation["treatment_plan_uuid"] = plan;
  recommendation["library_item_uuid"] = planned;
  recommendation["library_item_snapshot_uuid"] = snapshot->id;
  recommendation["treated_in_office"] = true;
  recommendation["treat_at_home"] = false;
  put("api/v1", "treatment-plan-recommendations", std::move(recommendation));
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
