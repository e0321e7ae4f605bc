#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <tuple>
#include <vector>

#include "cloud_standin.h"

namespace vx::standin {
namespace {

// The service's time format (UTC) of a moment.
std::string serviceTimeText(std::time_t t) {
  std::tm utc{};
  // The reentrant form writes into the caller's struct instead of a shared static one.
  gmtime_r(&t, &utc);
  char text[40];
  // A time_t counts whole seconds here, so the fraction is written as six fixed zeros. A
  // four-digit year gives 27 characters, which fit the buffer with their terminator.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000000Z", &utc);
  return text;
}

// A moment `days` before now.
std::string daysAgoText(int days) {
  // A day is a plain span of 24 hours, so the local clock time can shift by an hour across a
  // daylight-saving change. Records that must share a local calendar day use localDayTimeText
  // instead.
  const auto when = std::chrono::system_clock::now() - std::chrono::hours(24 * days);
  return serviceTimeText(std::chrono::system_clock::to_time_t(when));
}

// `hour`:`minute` on the local calendar day `days` before today, in this process's time zone: the
// records of one visit stay on one day at any offset within eleven hours of it.
std::string localDayTimeText(int days, int hour, int minute) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The day may drop to zero or below here: five days before the 3rd gives -2, which mktime
  // carries back into the previous month, and into the previous year if need be.
  local.tm_mday -= days;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = 0;
  // A negative value lets mktime work out whether daylight saving held on the target day. Keeping
  // today's flag could move the result by an hour when the two days lie on either side of a
  // change.
  local.tm_isdst = -1;
  return serviceTimeText(std::mktime(&local));
}

// A one-page Letter PDF of text lines in Helvetica, the first as a title, its cross-reference
// table at the offsets written.
std::string onePagePdf(const std::vector<std::string>& lines) {
  // The lines go between the parentheses of PDF strings as they are, so callers must pass text
  // without backslashes or unbalanced parentheses.
  std::string content;
  int y = 700;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Each line is its own text object. BT resets the text position, so Td counts from the page
    // origin and y is an absolute height: 700 for the title, then 660, 640 and so on down the
    // page.
    content += "BT /F1 " + std::string(i == 0 ? "22" : "12") + " Tf 72 " + std::to_string(y) + " Td (" + lines[i] +
               ") Tj ET\n";
    y -= i == 0 ? 40 : 20;
  }
  // An object's number is its place in this array counted from 1, and references such as "4 0 R"
  // rely on that: reordering the entries means renumbering the references. The stream's length
  // counts the content alone, without the keywords around it.
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  int number = 0;
  for (const std::string& object : objects) {
    // Taken before the object is appended, so the offset points at the first digit of its "N 0
    // obj" line, where a reader of the cross-reference table expects it.
    offsets.push_back(pdf.size());
    pdf += std::to_string(++number) + " 0 obj\n" + object + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // Entry 0 is the head of the free list that the format requires, so five objects make a table of
  // six entries. The same count goes into the trailer's Size.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    // A cross-reference entry has to be exactly 20 bytes: ten digits, a space, five digits, a
    // space, the letter, a space and the newline. Readers jump to entries by that width, so the
    // space before the newline must stay.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  // startxref gives the position of the word "xref", which is why it was noted before the table
  // was appended.
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// An 8-bit RGB PNG of `width` x `height` pixels from `pixel(x, y)`, its image data in stored
// (uncompressed) deflate blocks.
std::string pngOf(int width, int height, const std::function<std::array<unsigned char, 3>(int, int)>& pixel) {
  // Each row is one filter byte followed by three bytes per pixel. A 160 x 120 picture thus gives
  // 120 rows of 481 bytes, 57720 in all.
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width; ++x)
      for (const unsigned char c : pixel(x, y)) raw += static_cast<char>(c);
  }
  // PNG lengths, sizes and checksums are stored high byte first, and so is the checksum that ends
  // the zlib stream. The block lengths further down go low byte first and don't use this helper.
  const auto bigEndian = [](std::uint32_t n) {
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)};
  };
  // The two-byte zlib header that has to precede the deflate blocks.
  std::string zlib = "\x78\x01";
  // A stored block's length field has 16 bits, so the data is cut into pieces of at most 65535
  // bytes. 57720 bytes fit one block, while 70000 would give a block of 65535 and one of 4465.
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
    // The lowest bit marks the last block and the two bits above it, left zero, mean "stored". A
    // decoder stops at the marked block, so just the piece that reaches the end of the data may
    // carry the 1.
    zlib += static_cast<char>(at + length == raw.size() ? 1 : 0);
    // The length is followed by its bitwise complement, which decoders compare with it. Both go
    // low byte first.
    zlib += {static_cast<char>(length), static_cast<char>(length >> 8), static_cast<char>(~length),
             static_cast<char>(~length >> 8)};
    zlib += raw.substr(at, length);
  }
  // Adler-32 over the unpacked bytes, filter bytes included but block headers not. Reducing at
  // each step keeps both sums below 65521, so neither addition can overflow and each sum fits its
  // 16-bit half of the result.
  std::uint32_t a = 1, b = 0;
  for (const unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  zlib += bigEndian(b << 16 | a);
  // Wraps data as a PNG chunk: length, type, data and CRC-32. The length counts the data alone
  // while the checksum covers type and data, so IEND with empty data still gets a checksum over
  // its four letters.
  const auto chunk = [&](const std::string& type, const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char c : type + data) {
      crc ^= c;
      // Handles one bit per turn with the reflected polynomial, which avoids a lookup table. The
      // register starts with its bits all set and is inverted when written, as the PNG checksum
      // requires.
      for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return bigEndian(static_cast<std::uint32_t>(data.size())) + type + data + bigEndian(~crc);
  };
  // After width and height come bit depth 8 and colour type 2 (RGB), then zeros for compression,
  // filter method and no interlacing. The braces build a string of these five bytes, zeros
  // included, where a C string literal would end at the first zero.
  const std::string header = bigEndian(width) + bigEndian(height) + std::string{8, 2, 0, 0, 0};
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", "");
}

// A small PNG: the clinic's logo, also the demo patient's visit photo.
const char* const kDemoLogoPng =
    "iVBORw0KGgoAAAANSUhEUgAAAEAAAABACAYAAACqaXHeAAAA/"
    "ElEQVR42u3b0Q3CMAyE4W7AHAzEExITsXNZAAna3OXs5reU997XINrG3jaKmla3+2P/"
    "Zy0X+FIgqtDtMNzBy0LMDl4KIh0+hlAleASiavgpCNXDWxG6hLcgdAsvRegaXoagvqBfVQpgVmg3Riy8qiIIFYIrIeLhn+/"
    "XoRVFcNx5FcAIQiy8GsCK4PrNqwHOIgCQCO8CkCMAYPy/dwGcQbAAHA04uuQAo9u/"
    "E8BXhNHtnwSQ7AIAAAAAAAAAAGDdB6HlH4V5GeJ1GAA+"
    "iQHAZ3EORjga43CU43EaJGiRoUmKNjkaJWmVpVmadnkGJhiZYWiKsTkGJxmdpS5eH9xPQqqOvt+0AAAAAElFTkSuQmCC";

// The patient's plan of today filled (points of the four sort groups with a yin/yang divergence
// pair, a midline, an ear point and the master oscillation point, points at home, a treatment
// note, custom treatments of two categories, two diet patterns) and a plan of an earlier day with
// points, a custom treatment and a diet pattern. After the library and the reference data.
void seedDemoPlans(CloudStandin& standin, const std::string& patient) {
  ResourceStore& store = standin.store();
  const std::string v1 = "api/v1";
  // Returns the id of the first undeleted record whose attribute equals the value, or an empty
  // string when there is none. A missing attribute reads as null and so can't match a text value.
  auto firstOf = [&](const std::string& ns, const std::string& type, const char* key, const std::string& value) {
    for (const auto& r : store.all(ns, type))
      if (!r.deletedAt && r.attributes.value(key, Json(nullptr)) == Json(value)) return r.id;
    return std::string();
  };
  // Keeps the last undeleted plan found for the patient. The lookup has to come before the earlier
  // plan is stored below, or that one could be taken for today's. Without a plan the function
  // leaves before it stores anything.
  std::string today;
  for (const auto& plan : store.all(v1, "treatment-plans"))
    if (!plan.deletedAt && plan.attributes.value("patient_uuid", Json(nullptr)) == Json(patient)) today = plan.id;
  if (today.empty()) return;
  // The reason is a Json so that a point without one stores null rather than an empty text.
  struct Point {
    const char* name;
    const char* type;
    const char* modality;
    Json reason;
    bool left, right, atHome;
  };
  // Stores one record per point. The fields not in Point are the same for each of them: treated in
  // the office, with both sort orders at zero.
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
  // Adds a library item to a plan as a copy of its content, so that the recommendation carries its
  // own title and description beside the ids of the item and its snapshot. A title that matches no
  // stored item adds nothing.
  auto addRecommendation = [&](const std::string& plan, const char* title, bool inOffice, bool atHome) {
    const std::string item = firstOf(v1, "library-items", "title", title);
    const auto stored = store.find(v1, "library-items", item);
    if (!stored) return;
    const auto snapshot =
        store.find(v1, "library-item-snapshots", stored->attributes.value("latest_snapshot_uuid", std::string()));
    // The snapshot's attributes are preferred. Without one the item's current attributes serve,
    // and the snapshot id is stored as null below.
    Json record = snapshot ? snapshot->attributes : stored->attributes;
    // The recommendation names its library by text: the id is dropped and the library's name goes
    // into "category", provided the library is found.
    record.erase("library_uuid");
    if (const auto library = store.find(v1, "libraries", stored->attributes.value("library_uuid", std::string())))
      record["category"] = library->attributes.value("name", Json(nullptr));
    // Set after the copy, so these values replace any of the same name that came with the
    // snapshot.
    record["treatment_plan_uuid"] = plan;
    record["library_item_uuid"] = item;
    record["library_item_snapshot_uuid"] = snapshot ? Json(snapshot->id) : Json(nullptr);
    record["treated_in_office"] = inOffice;
    record["treat_at_home"] = atHome;
    standin.put(v1, "treatment-plan-recommendations", std::move(record));
  };
  // Looked up once and shared by the addFood calls. Patterns and meridians live in the
  // "api/landlord" namespace, apart from the clinic's own records. If either name isn't found,
  // addFood skips the entry without an error.
  const std::string pattern = firstOf("api/landlord", "patterns", "name", "Qi Deficiency");
  auto addFood = [&](const std::string& plan, const char* channel) {
    const std::string meridian = firstOf("api/landlord", "meridians", "name", channel);
    if (meridian.empty() || pattern.empty()) return;
    standin.put(v1, "treatment-plan-foods",
                Json{{"treatment_plan_uuid", plan}, {"meridian_uuid", meridian}, {"pattern_uuid", pattern}});
  };

  // The two flags after the reason are left and right, the third is treatment at home. A midline
  // point such as CV 12 sets neither side, and the Master Oscillation Point sets both.
  addPoints(today, {{"LU 9", "body", "tonify", "Extraordinary Vessel Divergence", true, true, false},
                    {"HT 7", "body", "sedate", "Y/Y Divergence", false, true, false},
                    {"PC 6", "body", "tonify", "L/R Divergence", true, false, true},
                    {"ST 36", "body", "treat", nullptr, true, true, false},
                    {"CV 12", "body", "treat", nullptr, false, false, false},
                    {"Shen Men", "ear", "treat", nullptr, true, false, false},
                    {"KI 10", "body", "tonify", "Y/Y Divergence", true, false, false},
                    {"BL 11", "body", "sedate", "Y/Y Divergence", true, false, false},
                    {"Master Oscillation Point", "body", "treat", nullptr, true, true, true}});
  // The titles must match items stored by seedDemoLibrary; renaming one there would silently leave
  // it out of the plan here.
  addRecommendation(today, "Pressure points", false, true);
  addFood(today, "LU");
  addFood(today, "SP");
  // Stored before the plan is changed, because the plan refers to the note by its id.
  const std::string note = standin.put(v1, "notes",
                                       Json{{"note_type", "treatment"},
                                            {"is_html", true},
                                            {"patient_uuid", patient},
                                            {"note_text", R"([{"insert":"Needles retained 20 minutes.\n"}])"}});
  if (auto plan = store.find(v1, "treatment-plans", today)) {
    // The plan is edited on the object that find returned and then handed to update to be stored.
    plan->attributes["note_uuid"] = note;
    plan->attributes["treatment_method"] = "manual acupuncture";
    store.update(*plan);
  }

  const std::string earlier = standin.put(
      v1, "treatment-plans", Json{{"patient_uuid", patient}, {"locked", false}, {"treatment_method", "laser"}});
  // The plan is dated back in a second step, using the id that put returned. The points and
  // recommendation added below keep their own creation times.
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
  // Each complaint of the patient gets one snapshot, resolved ones too. Its text wraps the onset
  // as a rich-text array: "Last winter" becomes [{"insert":"Last winter\n"}], and a complaint
  // without an onset gives a bare newline.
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
  // Stored before the loop below, which then gives the portrait and the complaint snapshots their
  // creator along with the older records.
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
      // The old marking is left out by its id, so it stays without a creator. Records of other
      // patients and deleted ones are passed over as well.
      if (record.deletedAt || record.id == oldMarking ||
          record.attributes.value("patient_uuid", Json(nullptr)) != Json(patient))
        continue;
      record.attributes["created_by"] = "Dana Demo";
      // type is a C string, so one side is turned into a std::string to compare text instead of
      // pointers. The note_type test leaves out the treatment note from seedDemoPlans, which has a
      // creator but no later editor.
      if (type == std::string("notes") && record.attributes.value("note_type", std::string()) == "patient") {
        record.attributes["last_edited_by"] = "Sam Assistant";
        record.updatedAt = daysAgoText(1);
      }
      store.update(record);
    }
}

// The clinic's report templates: the service's two built-in ones, "Standard Report" and
// "Screening Report", and one of the clinic's own with the cover page.
void seedDemoReportTemplates(CloudStandin& standin, const std::string& cover) {
  // Builds and stores one template. The cover page is a Json so that a built-in template can pass
  // null and the clinic's own an attachment id.
  const auto preset = [&](const char* name, const char* description, bool builtIn, Json coverPage,
                          std::initializer_list<const char*> included) {
    Json record{{"name", name},
                {"description", description},
                {"is_default", builtIn},
                {"last_used_at", nullptr},
                {"attachment_uuid", std::move(coverPage)}};
    // Each known section is first set to false and the included ones then to true, so a stored
    // template names the sections it leaves out as well. The other order would wipe the choices.
    // Names passed in must match kReportPresetSections, or they would become extra keys.
    for (const char* section : kReportPresetSections) record[section] = false;
    for (const char* section : included) record[section] = true;
    standin.put("api/v1", "report-presets", std::move(record));
  };
  preset("Standard Report", "The whole visit: the scan and its graphs, the care plan and the visit's records.", true,
         nullptr,
         {"scan_summary", "meridian_balance_summary", "graphs_information", "insights_page", "graphs_baseline",
          "graphs_orb", "graphs_5_elements", "graphs_ratios", "clinic_treatment_points", "clinic_expanded_care",
          "home_treatment_points", "home_homecare", "dietary_food_list", "dietary_tcm_patterns", "notes", "attachments",
          "chief_complaints", "photos", "location_indications"});
  preset("Screening Report", "A short report of a screening scan.", true, nullptr,
         {"scan_summary", "graphs_baseline", "graphs_information", "notes", "chief_complaints"});
  // The one template with a cover page. The id comes from putAttachment in seedDemoClinic, so the
  // upload has to be stored first.
  preset("Home Care Handout", "What to continue at home, behind the clinic's cover page.", false, cover,
         {"home_treatment_points", "home_homecare", "dietary_food_list", "dietary_tcm_patterns", "notes"});
}

// Ada's visits for reports, after her history: five days ago a scan, a follow-up scan after the
// session and a note; today, besides the scan and the plan, a note, a document, a photo, a pain
// marking on the back and a snapshot of a chief complaint. Each made by the clinic's practitioner.
void seedDemoReportDays(CloudStandin& standin, const std::string& patient) {
  ResourceStore& store = standin.store();
  const std::string v1 = "api/v1";
  // Adds the creator, and a creation time if one is given. With an empty time the created_at key
  // is left out, which is how today's records are made. The time is part of the record here,
  // instead of being set afterwards through setCreatedAt.
  const auto byPractitioner = [](Json record, std::string createdAt = {}) {
    record["created_by"] = "Dana Demo";
    if (!createdAt.empty()) record["created_at"] = std::move(createdAt);
    return record;
  };
  // Wraps one line of text as the JSON text of a rich-text array with a single insert, ended by a
  // newline.
  const auto delta = [](const std::string& line) { return Json::array({Json{{"insert", line + "\n"}}}).dump(); };
  const auto note = [&](const std::string& text, std::string createdAt = {}) {
    standin.put(
        v1, "notes",
        byPractitioner(
            Json{{"patient_uuid", patient}, {"note_type", "patient"}, {"is_html", true}, {"note_text", delta(text)}},
            std::move(createdAt)));
  };

  const char* channels[] = {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"};
  const struct {
    int minute;  // after 10:00
    int level, spread;
  } scans[] = {{15, 35, 19}, {100, 70, 9}};
  // The minutes after 10:00 split into hour and minute: 15 gives 10:15, and 100 gives 11:40. Fixed
  // local times keep the two scans and the note at 12:05 in order on the same day, whenever the
  // seeding runs.
  for (const auto& scan : scans) {
    Json exam{{"patient_uuid", patient}, {"method", "source"}, {"screening_mode", false}};
    int i = 0;
    for (const char* ch : channels) {
      // Readings stay between level and level + 59. The first scan starts with 35 left and 52
      // right, then 54 and 71. The second starts with 70 and 87, then 79 and 96: its neighbouring
      // channels lie 9 apart instead of 19 until the value wraps at 60, so it looks calmer.
      exam[std::string("l") + ch] = scan.level + (i * scan.spread) % 60;
      exam[std::string("r") + ch] = scan.level + (i * scan.spread + 17) % 60;
      ++i;
    }
    standin.put(v1, "exams",
                byPractitioner(std::move(exam), localDayTimeText(5, 10 + scan.minute / 60, scan.minute % 60)));
  }
  // The text compares with "this morning", so its time has to stay later than both scans above.
  note("Follow-up scan after the session: the channels read more even than this morning.", localDayTimeText(5, 12, 5));

  note("Sleeping better since the last visit. The lower back is stiff in the mornings and eases by noon.");
  standin.put(
      v1, "patient-attachments",
      byPractitioner(Json{
          {"patient_uuid", patient},
          {"flag", "attachment"},
          {"filename", "home-exercises.pdf"},
          {"extension", "pdf"},
          {"description", delta("Stretches to do at home")},
          {"base64", base64Encode(onePagePdf({"Home exercises", "Cat and cow stretch, ten times, morning and evening.",
                                              "Pelvic tilts, holding each for five seconds."}))}}));
  // A drawn photo: skin in soft light with a reddened patch over the lower back.
  const std::string photo = pngOf(160, 120, [](int x, int y) {
    // The patch is an ellipse around pixel (80, 70), 38 wide and 22 high from its centre. The
    // redness is 1 at the centre, falls to 0 at the edge and is held at 0 beyond it.
    const double dx = (x - 80) / 38.0, dy = (y - 70) / 22.0;
    const double redness = std::max(0.0, 1.0 - (dx * dx + dy * dy));
    // Light falls from full at the top row to about 0.85 at the bottom one.
    const double light = 1.0 - 0.15 * y / 120.0;
    // Blends a channel between skin and red, then dims it. At the centre the redness is 1 and the
    // light 0.9125, so the red channel is 214 x 0.9125, cut to 195. The top left pixel keeps the
    // plain skin colour 232, 192, 162. The clamp keeps the value in range for the conversion to a
    // byte.
    const auto mix = [&](double skin, double red) {
      return static_cast<unsigned char>(std::clamp((skin * (1 - redness) + red * redness) * light, 0.0, 255.0));
    };
    return std::array<unsigned char, 3>{mix(232, 214), mix(192, 112), mix(162, 104)};
  });
  // The flag sets a photo apart from a document: both are patient-attachments, and the PDF above
  // carries "attachment" instead.
  standin.put(v1, "patient-attachments",
              byPractitioner(Json{{"patient_uuid", patient},
                                  {"flag", "patient image"},
                                  {"filename", "lower-back.png"},
                                  {"extension", "png"},
                                  {"description", delta("Redness after cupping, lower back")},
                                  {"base64", base64Encode(photo)}}));
  // Two marks either side of the spine on the back figure (2.5 times the drawing's pixels).
  const std::string marking = standin.put(v1, "patient-location-indications",
                                          byPractitioner(Json{{"patient_uuid", patient}, {"description", nullptr}}));
  // The marks lie 200 units either side of x = 4500, which is 1720 and 1880 in the drawing's
  // pixels, both at height 940. The front figure's marks in seedDemoVisitRecords centre on 1500,
  // so the back figure is further right in the same drawing.
  for (const auto& [x, y, comment] :
       {std::tuple{4300, 2350, Json("Stiff in the mornings")}, std::tuple{4700, 2350, Json("Aches after sitting")}})
    standin.put(v1, "patient-location-points",
                Json{{"patient_location_indication_uuid", marking},
                     {"patient_uuid", patient},
                     {"x", x},
                     {"y", y},
                     {"comment", comment}});
  // Gives this complaint a second snapshot beside the week-old one from seedDemoHistory. The name
  // has to match the one stored by seedDemoVisitRecords, otherwise no snapshot is added.
  for (const auto& complaint : store.all(v1, "patient-chief-complaints"))
    if (!complaint.deletedAt && complaint.attributes.value("patient_uuid", Json(nullptr)) == Json(patient) &&
        complaint.attributes.value("name", Json(nullptr)) == Json("Lower back stiffness"))
      standin.put(v1, "patient-chief-complaint-snapshots",
                  byPractitioner(Json{{"patient_uuid", patient},
                                      {"chief_complaint_uuid", complaint.id},
                                      {"title", "Lower back stiffness"},
                                      {"text", delta("Mornings, easing by noon")}}));
}

}  // namespace

void CloudStandin::installDemoClinic() {
  addTenant(kDemoSlug, kDemoTenantToken);
  addUserToken(kDemoSlug, kDemoUserToken);
  // A relation names the related type, its kind and the key that joins them. With belongsTo the
  // key is on the record itself, with hasMany on the related ones. This is why exams to patient
  // and patients to exams both use patient_uuid.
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
        // Tested before the body is moved into the store: anything but a JSON object is answered
        // with 422 and leaves no record.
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

// Seeds a new store or leaves a filled one alone. The calls near the end depend on each other: the
// plans need the library's items and the reference data's patterns, the history needs complaints
// and notes to work on, and the templates need the cover page's id.
void CloudStandin::seedDemoClinic() {
  // Comes before the check below because tokens, relations and the route are needed on a restart
  // too.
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
  // The user's id exists from here on, so the fixed demo token can be given its session.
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
  // Counts the people so that the special cases go by position: 0 is Ada, 1 is Ben. Reordering the
  // array would hand their histories to someone else.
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
    // Each person starts 7 higher, each channel adds 9, and the right side lies 11 above the left.
    // Ada's first pairs are 40 and 51, then 49 and 60. Values wrap at 150, so her last pair is 139
    // and 0.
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
  // The exams are dated 30, 60, 90, 120 and 150 days back, so the first array entry is the most
  // recent of them.
  for (int i = 0; i < 5; ++i) {
    Json exam{{"patient_uuid", ada}, {"method", earlier[i].method}, {"screening_mode", earlier[i].screening}};
    int v = 60 + earlier[i].shift;
    for (const char* ch : channels) {
      // Readings wrap at 170 and are lifted to at least 20, so a wrapped one doesn't fall to
      // nothing. In the third exam the left "te" reading is 144 + 26 = 170, which wraps to 0 and
      // is stored as 20. The smallest start is 60 - 30 = 30, so the remainder can't be negative.
      exam[std::string("l") + ch] = std::max(20, (v + 13 * i) % 170);
      exam[std::string("r") + ch] = std::max(20, (v + 23 + 7 * i) % 170);
      v += 11;
    }
    if (i == 4) {
      // 149 days ago, one day after the exam itself, which is dated 150 days back.
      exam["delivered_at"] = daysAgoText(30 * (i + 1) - 1);
      exam["delivered_via"] = "email";
    }
    // The id is needed to date the exam and, for the fourth one, to attach the override of its LU
    // channel.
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
  // The note's text is stored as the dumped JSON string, not as a nested array. In it the bullet
  // attribute sits on the newline that ends each item, because this rich-text form keeps a line's
  // format on its closing newline.
  const std::string note =
      put("api/v1", "notes",
          Json{{"patient_uuid", ada}, {"note_type", "patient"}, {"is_html", true}, {"note_text", kneeNote.dump()}});
  // This date has to lie before the edit that seedDemoHistory records for one day ago.
  store_->setCreatedAt("api/v1", "notes", note, daysAgoText(2));
  // A clinic probe out of range on the previous firmware, used yesterday; the application's
  // simulated probe is not one of the clinic's until it is named.
  put("api/v1", "probes",
      Json{{"friendly_name", "Front Desk"},
           {"serial_number", "T7004512"},
           {"firmware_version", "0051"},
           {"last_used_at", daysAgoText(1)}});
  // Stored under the slug like the tenant. The two don't clash because they are different types.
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
  // The id is kept for the Home Care Handout template, stored as the last step.
  const std::string cover = putAttachment(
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
  // Creates today's plan for Ada, which seedDemoPlans looks for and fills further down.
  seedDemoLibrary(ada);
  seedDemoVisitRecords(ada, ben);
  seedReferenceData(true);
  seedDemoPlans(*this, ada);
  // Finds the marking of the old format by its text description; the other one stored so far has
  // null there. seedDemoHistory needs the id to leave that record without a creator.
  std::string oldMarking;
  for (const auto& marking : store_->all("api/v1", "patient-location-indications"))
    if (marking.attributes.value("patient_uuid", Json(nullptr)) == Json(ada) &&
        marking.attributes.value("description", Json(nullptr)).is_string())
      oldMarking = marking.id;
  // Has to run before the report days are added. Its loop marks each of Ada's patient notes as
  // edited yesterday, and that would include notes written today.
  seedDemoHistory(*this, ada, oldMarking);
  seedDemoReportDays(*this, ada);
  seedDemoReportTemplates(*this, cover);
}

// Stores Ada's complaints, two attachments and two pain markings, and Ben's warnings. The
// complaints' names and onsets are read back later by seedDemoHistory and seedDemoReportDays.
void CloudStandin::seedDemoVisitRecords(const std::string& ada, const std::string& ben) {
  const struct {
    const char* name;
    int rating;
    bool resolved;
    const char* onset;
  } complaints[] = {{"Right knee pain", 6, false, "Three weeks ago, after a run"},
                    {"Lower back stiffness", 3, false, "Mornings, for months"},
                    {"Tension headaches", 4, true, "Last winter"}};
  // The details that aren't filled in are stored as explicit nulls, so the keys are present in
  // each record.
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
  // Each pair is x and y in stored units. The first, 1250 and 3900, is pixel 500, 1560 of the
  // drawing, and it is the one that gets a comment.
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
  // Over a year back, which makes it the oldest of Ada's dated records. Its description is a text
  // rather than null, and seedDemoClinic recognises it by that.
  store_->setCreatedAt("api/v1", "patient-location-indications", old, daysAgoText(400));
  // The first insert has no newline of its own, so the second one begins with it: the bold covers
  // just the allergy and the pacemaker line stays plain.
  Json warnings = Json::array({Json{{"insert", "Allergic to latex"}, {"attributes", {{"bold", true}}}},
                               Json{{"insert", "\nPacemaker: no electro-stimulation.\n"}}});
  // The warnings are an attribute of the patient record, so Ben's record is read, changed and
  // stored again as a whole.
  if (auto patient = store_->find("api/v1", "patients", ben)) {
    patient->attributes["warnings"] = warnings.dump();
    store_->update(*patient);
  }
}

void CloudStandin::seedDemoLibrary(const std::string& patient) {
  // Turns each line into an insert of its own that ends in a newline, and returns the array as
  // JSON text, the form in which descriptions are stored.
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
  // The file is kept twice under one id: as base64 in the attachment record and, just below, as
  // raw bytes with their content type among the uploads.
  const std::string file = put("api/v1", "attachments",
                               Json{{"filename", "pressure-points.pdf"},
                                    {"extension", "pdf"},
                                    {"flag", "library_item_attachment"},
                                    {"base64", base64Encode(pdf)}});
  putUpload("uploads", file, StoredUpload{pdf, "application/pdf", std::nullopt, true});

  // category points at one of the library id strings above, which have to outlive the array.
  // Channel and imbalance are Json so that an item such as Chamomile can leave both null.
  struct Item {
    const std::string* category;
    const char* title;
    Json channel, imbalance;
    std::string description;
    bool withFile;
  };
  // The order matters for the first entry: "Breathing exercises" is the item that goes on today's
  // plan below.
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
    // Uses insert because the stored resource itself is needed: the next call makes the item's
    // snapshot from it.
    StoredResource stored = store_->insert("api/v1", "library-items", {}, std::move(record));
    keepLibraryItemSnapshot(stored, Json::object());
    if (planned.empty()) planned = stored.id;
  }
  // Today's plan of the patient holds the first item, for the office visit.
  const std::string plan = put("api/v1", "treatment-plans", Json{{"patient_uuid", patient}, {"locked", false}});
  // Read again from the store, since the snapshot's id has to be on the item by now. Both lookups
  // are used without a test, so they rely on the loop having stored a first item and its snapshot.
  const auto item = store_->find("api/v1", "library-items", planned);
  const auto snapshot =
      store_->find("api/v1", "library-item-snapshots", item->attributes["latest_snapshot_uuid"].get<std::string>());
  // The recommendation starts as a copy of the snapshot's content. The links to the plan, the item
  // and the snapshot are then written over it, along with where the treatment takes place.
  Json recommendation = snapshot->attributes;
  recommendation.erase("library_item_uuid");
  recommendation["treatment_plan_uuid"] = plan;
  recommendation["library_item_uuid"] = planned;
  recommendation["library_item_snapshot_uuid"] = snapshot->id;
  recommendation["treated_in_office"] = true;
  recommendation["treat_at_home"] = false;
  put("api/v1", "treatment-plan-recommendations", std::move(recommendation));
}

// Adds patients whose values all follow from their index, so equal counts give the same names,
// birth dates and numbers. The record numbered P-10000, the first one made, shows that the fill
// was done before. A count of zero adds none.
void CloudStandin::seedManyPatients(int count) {
  static const char* const firsts[] = {"Amara", "Bruno", "Celia", "Dmitri", "Elena", "Farid", "Greta", "Hiro",
                                       "Ines",  "Jonas", "Kaia",  "Luca",   "Mei",   "Nadia", "Omar",  "Priya"};
  static const char* const lasts[] = {"Abbott", "Brandt",  "Castillo", "Dubois",   "Eriksen", "Fischer", "Garcia",
                                      "Haddad", "Ivanova", "Jensen",   "Kowalski", "Larsen",  "Moreau",  "Nakamura",
                                      "Olsen",  "Petrov",  "Quinn",    "Rahman",   "Silva",   "Tanaka"};
  // A stand-in started again on its database file has them already.
  for (const auto& r : store_->all("api/v1", "patients"))
    if (r.attributes.value("patient_id", Json(nullptr)) == Json("P-10000")) return;
  // Its first 11 characters, the date and the "T", begin the last_opened_at times. Hour and minute
  // come from the index: patient 61 gets 13:01.
  const std::string now = ResourceStore::nowText();
  for (int i = 0; i < count; ++i) {
    // Index 1 gives 1947-06-12. Years run from 1940 to 2004, and days stop at 28 so that the date
    // exists in any month.
    const int year = 1940 + (i * 7) % 65;
    const int month = 1 + (i * 5) % 12;
    const int day = 1 + (i * 11) % 28;
    char birth[11];
    std::snprintf(birth, sizeof birth, "%04d-%02d-%02d", year, month, day);
    // First names change with each patient and last names after 16, which gives 320 different
    // pairs. From index 320 on, a number keeps the names apart: 337 is Bruno Brandt1.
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
    // Patients get 0, 1, 2 or 3 exams in turn, without readings, so lists can be tried with and
    // without a history.
    for (int e = 0; e < i % 4; ++e) put("api/v1", "exams", Json{{"patient_uuid", id}, {"is_screening", false}});
  }
}

}  // namespace vx::standin
