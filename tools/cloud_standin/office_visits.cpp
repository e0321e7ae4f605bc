// The office-visit history of a patient, "patients/{id}/vx-actions/office-visits", built from the
// patient's stored records as the service builds it: days by the local date of each record's
// creation at the query's "timezone-offset", newest day first, the entries of a day newest first.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

#include "cloud_standin.h"

namespace vx::standin {
namespace {

// The store is read under two prefixes: the patient's own records under kV1, the shared pattern
// and food tables under kLandlord.
const std::string kV1 = "api/v1";
const std::string kLandlord = "api/landlord";

// A missing key and a value that is not a text both give an empty string, so callers cannot tell
// them apart.
std::string textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing key becomes null, so the entry built from it still carries the field.
Json valueOf(const Json& object, const char* key) { return object.value(key, Json(nullptr)); }

// "-3:30:00.000000" or "5:45:00.000000" as seconds east of UTC; 0 for anything else.
long offsetSeconds(const std::string& text) {
  int hours = 0, minutes = 0, seconds = 0;
  // The sign is taken off before the scan because "-0:30:00" would read its hours as plain 0 and
  // lose it. "-3:30:00.000000" gives 3 * 3600 + 30 * 60 = 12600, returned as -12600; the fraction
  // is not read.
  const bool west = !text.empty() && text[0] == '-';
  if (std::sscanf(text.c_str() + (west ? 1 : 0), "%d:%d:%d", &hours, &minutes, &seconds) != 3) return 0;
  const long total = hours * 3600L + minutes * 60L + seconds;
  return west ? -total : total;
}

// The date ("2024-03-05") of a stored UTC time seen at `offset` seconds east of UTC.
std::string localDate(const std::string& stored, long offset) {
  std::tm utc{};
  // A text without all six parts is not shifted: its first ten characters stand as the date.
  if (std::sscanf(stored.c_str(), "%d-%d-%dT%d:%d:%d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                  &utc.tm_min, &utc.tm_sec) != 6)
    return stored.substr(0, 10);
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  // timegm and gmtime_r both work in UTC, so the machine's own time zone has no influence.
  // 2024-03-05T02:00:00 at -12600 becomes 22:30 of the day before, hence "2024-03-04".
  const std::time_t local = timegm(&utc) + offset;
  std::tm day{};
  gmtime_r(&local, &day);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}

bool isLive(const StoredResource& r) { return !r.deletedAt; }

bool ofPatient(const StoredResource& r, const std::string& patient) {
  return isLive(r) && textOf(r.attributes, "patient_uuid") == patient;
}

// Gives every kind of entry the same outer shape. The creator and editor keys are left out when
// the record has no such text, whereas missing values inside `data` are mostly sent as null.
Json entryOf(const StoredResource& r, const std::string& type, const std::string& title, Json data) {
  Json entry{{"type", type}, {"title", title}, {"uuid", r.id}};
  const std::string creator = textOf(r.attributes, "created_by");
  const std::string editor = textOf(r.attributes, "last_edited_by");
  if (!creator.empty()) entry["created_by"] = creator;
  if (!editor.empty()) entry["last_edited_by"] = editor;
  entry["data"] = std::move(data);
  entry["created_at"] = r.createdAt;
  entry["updated_at"] = r.updatedAt;
  return entry;
}

// Takes its argument by value, so erasing the owner leaves the stored record's attributes
// untouched.
Json withoutOwner(Json attributes) {
  attributes.erase("patient_uuid");
  return attributes;
}

}  // namespace

// Each section below appends its entries to one flat list, in any time order; only the end sorts
// that list and splits it into days. A new kind of record therefore needs just another loop that
// pushes entryOf results.
Json CloudStandin::officeVisitHistory(const std::string& patient, const std::string& offsetText) const {
  const long offset = offsetSeconds(offsetText);
  std::vector<Json> entries;
  // The live records of `type` grouped by the owner `key` names, each table read once.
  const auto byOwner = [&](const char* type, const char* key) {
    std::map<std::string, std::vector<StoredResource>> groups;
    for (auto& r : store_->all(kV1, type))
      if (isLive(r)) groups[textOf(r.attributes, key)].push_back(std::move(r));
    return groups;
  };
  const auto ownedBy = [](const std::map<std::string, std::vector<StoredResource>>& groups, const std::string& id) {
    // The shared empty vector lets a parent without children be looped over like any other. The
    // result is a reference wrapper, which avoids copying the records, so the map passed in must
    // outlive its use.
    static const std::vector<StoredResource> none;
    const auto it = groups.find(id);
    return it == groups.end() ? std::cref(none) : std::cref(it->second);
  };

  // Notes of type "treatment" get no entry of their own; a plan shows its note through "note_uuid"
  // further down. A note without a type counts as an ordinary one.
  for (const auto& note : store_->all(kV1, "notes"))
    if (ofPatient(note, patient) && textOf(note.attributes, "note_type") != "treatment")
      entries.push_back(entryOf(note, "note", "Patient Note", Json{{"text", valueOf(note.attributes, "note_text")}}));

  // Exams in creation order: each graph carries the exam before it as its previous exam.
  std::vector<StoredResource> exams;
  for (const auto& exam : store_->all(kV1, "exams"))
    if (ofPatient(exam, patient)) exams.push_back(exam);
  // The loop below takes the element before an exam as its previous exam, so this order must be in
  // place first. Exams created at the same time keep the store's order.
  std::stable_sort(exams.begin(), exams.end(),
                   [](const StoredResource& a, const StoredResource& b) { return a.createdAt < b.createdAt; });
  const auto overrides = byOwner("exam-imbalance-overrides", "exam_uuid");
  // Used for an exam and again for its predecessor, so both show overrides in the same form: the
  // attributes plus the record's id, or an empty list.
  const auto overridesOf = [&](const std::string& examId) {
    Json list = Json::array();
    for (const auto& o : ownedBy(overrides, examId).get()) {
      Json row = o.attributes;
      row["id"] = o.id;
      list.push_back(std::move(row));
    }
    return list;
  };
  for (std::size_t i = 0; i < exams.size(); ++i) {
    const StoredResource& exam = exams[i];
    Json data{{"exam", withoutOwner(exam.attributes)}, {"imbalance_overrides", overridesOf(exam.id)}};
    // The first exam has no "previous_exam" key at all. With exams A, B and C, B carries A and C
    // carries B, not A.
    if (i > 0) {
      const StoredResource& before = exams[i - 1];
      Json attributes = withoutOwner(before.attributes);
      attributes["imbalance_overrides"] = overridesOf(before.id);
      data["previous_exam"] = Json{{"uuid", before.id},
                                   {"created_at", before.createdAt},
                                   {"updated_at", before.updatedAt},
                                   {"last_edited_by", valueOf(before.attributes, "last_edited_by")},
                                   {"data", std::move(attributes)}};
    }
    // Either flag alone makes it a screening graph; only the title changes, the type stays
    // "graph".
    const bool screening =
        exam.attributes.value("screening_mode", false) || exam.attributes.value("is_screening", false);
    entries.push_back(entryOf(exam, "graph", screening ? "Screening Graph" : "Graph", std::move(data)));
  }

  // Grouped once before the loop, so each plan costs a lookup instead of another pass over three
  // tables.
  const auto planPoints = byOwner("treatment-plan-points", "treatment_plan_uuid");
  const auto planRecommendations = byOwner("treatment-plan-recommendations", "treatment_plan_uuid");
  const auto planFoods = byOwner("treatment-plan-foods", "treatment_plan_uuid");
  for (const auto& plan : store_->all(kV1, "treatment-plans")) {
    if (!ofPatient(plan, patient)) continue;
    Json points = Json::array();
    for (const auto& p : ownedBy(planPoints, plan.id).get()) {
      // Both sides are tested before either one: left and right give "B", left alone "L", right
      // alone "R", neither an empty text. The row is an array without keys, so the order of its
      // values is part of the reply's format.
      const bool left = p.attributes.value("left", false);
      const bool right = p.attributes.value("right", false);
      points.push_back(
          Json::array({valueOf(p.attributes, "item_name"), valueOf(p.attributes, "treatment_modality"),
                       left && right ? "B"
                       : left        ? "L"
                       : right       ? "R"
                                     : "",
                       valueOf(p.attributes, "item_type"), p.attributes.value("treat_at_home", false),
                       p.attributes.value("treated_in_office", false), valueOf(p.attributes, "item_reason")}));
    }
    // These rows are positional too: a column added or moved changes the meaning of those after
    // it.
    Json recommendations = Json::array();
    for (const auto& r : ownedBy(planRecommendations, plan.id).get()) {
      const Json& a = r.attributes;
      recommendations.push_back(
          Json::array({valueOf(a, "category"), valueOf(a, "title"), valueOf(a, "channel"), valueOf(a, "imbalance"),
                       a.value("treat_at_home", false), a.value("treated_in_office", false), valueOf(a, "description"),
                       valueOf(a, "library_item_uuid")}));
    }
    Json patterns = Json::object();
    Json foods = Json::object();
    for (const auto& f : ownedBy(planFoods, plan.id).get()) {
      const auto pattern = store_->find(kLandlord, "patterns", textOf(f.attributes, "pattern_uuid"));
      // A plan food whose pattern cannot be found adds neither a pattern nor foods.
      if (!pattern) continue;
      patterns[textOf(pattern->attributes, "name")] = valueOf(pattern->attributes, "description");
      // From plan food to foods takes two steps: the meridian-pattern row must match both the
      // pattern and the meridian, and the foods are those that name that row.
      for (const auto& mp : store_->all(kLandlord, "meridian-patterns")) {
        if (textOf(mp.attributes, "pattern_uuid") != pattern->id ||
            textOf(mp.attributes, "meridian_uuid") != textOf(f.attributes, "meridian_uuid"))
          continue;
        for (const auto& food : store_->all(kLandlord, "food")) {
          if (textOf(food.attributes, "meridian_pattern_uuid") != mp.id) continue;
          const auto category = store_->find(kLandlord, "food-categories", textOf(food.attributes, "category_uuid"));
          const std::string name = category ? textOf(category->attributes, "name") : std::string("Other");
          // Keyed by category name, then food name, so a food reached through several plan foods
          // appears once. Foods without a known category gather under "Other".
          foods[name][textOf(food.attributes, "name")] = "highlight";
        }
      }
    }
    // Stays null when the plan's note is not found or has been deleted.
    Json note = nullptr;
    if (const auto stored = store_->find(kV1, "notes", textOf(plan.attributes, "note_uuid")); stored && isLive(*stored))
      note = valueOf(stored->attributes, "note_text");
    entries.push_back(entryOf(plan, "treatment plan", "Treatment Plan",
                              Json{{"modality", valueOf(plan.attributes, "treatment_method")},
                                   {"note", note},
                                   {"points", std::move(points)},
                                   {"recommendations", std::move(recommendations)},
                                   {"food", Json{{"patterns", std::move(patterns)}, {"foods", std::move(foods)}}}}));
  }

  for (const auto& file : store_->all(kV1, "patient-attachments")) {
    if (!ofPatient(file, patient)) continue;
    const std::string flag = textOf(file.attributes, "flag");
    // Only this flag makes an image entry, which leaves out filename and extension; any other
    // value, or none, is an attachment.
    if (flag == "patient image")
      entries.push_back(entryOf(file, "patient image", "Patient Image",
                                Json{{"description", valueOf(file.attributes, "description")}}));
    else
      entries.push_back(entryOf(file, "attachment", "Attachment",
                                Json{{"filename", valueOf(file.attributes, "filename")},
                                     {"extension", valueOf(file.attributes, "extension")},
                                     {"description", valueOf(file.attributes, "description")}}));
  }
  for (const auto& mugshot : store_->all(kV1, "patient-mugshots"))
    if (ofPatient(mugshot, patient))
      entries.push_back(
          entryOf(mugshot, "mugshot", "Mugshot", Json{{"description", valueOf(mugshot.attributes, "description")}}));

  // These are the copies keepComplaintSnapshot stores, so an entry shows the complaint as it was
  // then, not as it reads now.
  for (const auto& snapshot : store_->all(kV1, "patient-chief-complaint-snapshots"))
    if (ofPatient(snapshot, patient))
      entries.push_back(entryOf(snapshot, "complaint snapshot", "Chief Complaint",
                                Json{{"title", valueOf(snapshot.attributes, "title")},
                                     {"text", valueOf(snapshot.attributes, "text")},
                                     {"chief_complaint_uuid", valueOf(snapshot.attributes, "chief_complaint_uuid")}}));

  const auto markingPoints = byOwner("patient-location-points", "patient_location_indication_uuid");
  for (const auto& marking : store_->all(kV1, "patient-location-indications")) {
    if (!ofPatient(marking, patient)) continue;
    Json data = Json::object();
    // The null test also guards the read: operator[] on a const object requires the key to exist.
    if (!valueOf(marking.attributes, "description").is_null()) data["description"] = marking.attributes["description"];
    Json points = Json::array();
    for (const auto& point : ownedBy(markingPoints, marking.id).get())
      points.push_back(Json{{"x", valueOf(point.attributes, "x")},
                            {"y", valueOf(point.attributes, "y")},
                            {"comment", valueOf(point.attributes, "comment")}});
    // A marking without points has no "points" key, rather than an empty list.
    if (!points.empty()) data["points"] = std::move(points);
    entries.push_back(entryOf(marking, "location indication", "Location Indication", std::move(data)));
  }

  // An empty history is an array, while one with entries is an object keyed by day; readers must
  // accept both.
  if (entries.empty()) return Json::array();
  // Sorts on the full UTC text, newest first. Entries with equal times keep the order in which the
  // sections above added them.
  std::stable_sort(entries.begin(), entries.end(), [](const Json& a, const Json& b) {
    return a["created_at"].get<std::string>() > b["created_at"].get<std::string>();
  });
  Json days = Json::object();
  for (Json& entry : entries) {
    // The day must be worked out before the entry is moved into its list, since the move leaves
    // nothing to read.
    const std::string day = localDate(entry["created_at"].get<std::string>(), offset);
    if (!days.contains(day)) days[day] = Json::array();
    days[day].push_back(std::move(entry));
  }
  return days;
}

void CloudStandin::keepComplaintSnapshot(const StoredResource& complaint) {
  // The text is itself a serialised JSON list kept as a string: an onset of "Sore knee" is stored
  // as [{"insert":"Sore knee\n"}], with the line break escaped. An empty onset still yields one
  // insert holding the line break.
  const std::string text = Json::array({Json{{"insert", textOf(complaint.attributes, "onset") + "\n"}}}).dump();
  store_->insert(kV1, "patient-chief-complaint-snapshots", {},
                 Json{{"patient_uuid", valueOf(complaint.attributes, "patient_uuid")},
                      {"chief_complaint_uuid", complaint.id},
                      {"title", valueOf(complaint.attributes, "name")},
                      {"text", text}});
}

void CloudStandin::installOfficeVisitActions() {
  setAction("patients", "office-visits", [this](const CapturedRequest& req, const std::string& id) {
    const auto patient = store_->find(kV1, "patients", id);
    // A deleted patient is answered like an unknown one, even if live records still name them. A
    // known patient without visits gets 200 and an empty array.
    if (!patient || patient->deletedAt) return RouteReply{404, Json{{"message", "Not Found"}}};
    // Without the parameter the offset text is empty, which offsetSeconds reads as 0, so the days
    // are UTC days.
    return RouteReply{200, officeVisitHistory(id, req.param("timezone-offset").value_or(""))};
  });
}

}  // namespace vx::standin
