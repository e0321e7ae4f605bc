/*
 * Builds the sample records as JSON and passes each one through OfficeVisitItem::fromJson, so the
 * preview gets its visit by way of the model's own reader. Small helpers make the repeated parts:
 * rich text as lists of insert ops, the readings of an exam and the food lists. The visit's day is
 * worked out first, because its text is both the map key and the start of the records' timestamps.
 * Each kind's data is then wrapped in the common record fields and listed under that one day. The
 * patient is built separately and shares no state with the visit.
 */
#include "views/screens/reports/sample_report_template_data.h"

#include <date/date.h>

#include "utils/clock.h"
#include "utils/timestamp.h"

namespace vx::views::reports {

namespace {

const char* const testUser = "Test User";
// Used twice for the earlier exam, as the record's uuid and as the subject_id of its first
// activity, so the two cannot drift apart.
const char* const previousExamId = "sample-previous-exam";
// A fixed time, unlike the day of the visit itself, which moves with the clock.
const char* const previousExamTime = "2025-10-31T21:21:58.000000Z";

// Gives a JSON array even for a single op: deltaOf({line("\n")}) is [{"insert":"\n"}].
Json deltaOf(std::initializer_list<Json> ops) { return Json(ops); }

// Adds no line break in spite of its name; the text passed in has to bring its own "\n", or the
// next op continues on the same line.
Json line(const std::string& text) { return Json{{"insert", text}}; }
Json bold(const std::string& text) { return Json{{"insert", text}, {"attributes", Json{{"bold", true}}}}; }

// Rich text sits in the records as a string holding serialized JSON, not as nested JSON, so each
// op list goes through here before it is stored in a field.
std::string dump(const Json& delta) { return delta.dump(); }

// Row i belongs to channels[i]: its first number goes under "l" plus the channel, its second under
// "r" plus the channel. The first row of examReadings, {93, 94}, becomes "llu": 93 and "rlu": 94.
// The order of the rows therefore has to follow the order of channels. The parameter type fixes
// the size at 12 by 2, so an array of another size does not compile.
Json readings(const int (&values)[12][2]) {
  static const char* const channels[12] = {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"};
  Json out = Json::object();
  for (int i = 0; i < 12; ++i) {
    out[std::string("l") + channels[i]] = values[i][0];
    out[std::string("r") + channels[i]] = values[i][1];
  }
  return out;
}

// Makes the flat exam object used for both the current and the earlier exam. orb and mean are
// taken as given and not worked out from the values, so a change to the readings has to be carried
// over to them by hand.
Json examData(const int (&values)[12][2], int orb, int mean) {
  Json exam = Json::object();
  exam["method"] = "source";
  // A graph with an exam in screening mode counts as a screening selection in the workspace's
  // rules; false keeps the sample an ordinary graph.
  exam["screening_mode"] = false;
  exam["homecare_instructions"] = "";
  // Never delivered: the exam reader takes a time or null here, not an empty text.
  exam["delivered_at"] = nullptr;
  exam["orb_score"] = orb;
  exam["mean"] = mean;
  // Merges the 24 readings in as direct members of the exam, next to "method" and "mean", not as a
  // nested object.
  exam.update(readings(values));
  exam["imbalance_overrides"] = Json::array();
  return exam;
}

// Declared as 12 rows, so a row left out at the end would still compile and be filled with zeros.
const int examReadings[12][2] = {{93, 94}, {77, 84}, {65, 65}, {73, 81}, {64, 75}, {91, 97},
                                 {46, 57}, {65, 65}, {58, 64}, {75, 68}, {95, 69}, {66, 67}};
const int previousReadings[12][2] = {{74, 70},   {100, 47}, {69, 60}, {30, 33}, {32, 44}, {89, 102},
                                     {105, 104}, {39, 42},  {27, 41}, {43, 59}, {36, 30}, {139, 81}};

// The names become keys with an empty text as value, so a name listed twice leaves one entry.
Json foods(std::initializer_list<const char*> names) {
  Json out = Json::object();
  for (const char* name : names) out[name] = "";
  return out;
}

// Categories are the outer keys and foods the inner ones. "Fish" and "Nuts and Seeds" occur at
// both levels without clashing, because each category has its own object.
Json foodLists() {
  Json f = Json::object();
  f["Fruits"] =
      foods({"Figs", "Longan", "Dates", "Apricots", "Grapes", "Plums", "Avocados", "Papayas", "Bananas", "Tangerines",
             "Mulberries", "Red Jujube Dates", "Guava", "Cherries", "Green Apples", "Blueberries", "Apples", "Mangos"});
  f["Grains"] = foods({"Sticky Rice", "Seitan (gluten)", "Spelt", "Brown Rice", "Wheat", "Whole Grains", "Wild Rice",
                       "Oats", "Pearl Barley (Coix)", "Barley", "Basmati Rice (White)", "Millet", "Rye"});
  f["Meats"] = foods({"Beef", "Lamb", "Animal Protein", "Ham", "Pork", "Turkey", "Chicken", "Duck", "Beef Tripe"});
  f["Beans"] = foods({"Broad Bean", "Blackeye Bean", "Tofu", "Baked Tofu", "Garbanzo Bean", "Lentils", "Tempeh",
                      "Pinto Beans", "Yellow Soybeans"});
  f["Seasonings and Spices"] = foods({"Licorice", "Nutmeg", "Hawthorn Berry", "Fennel Seed", "Dill", "Dill Seed",
                                      "Cumin", "Marjoram", "Cardamom", "Cinnamon", "Aniseed", "Thyme", "Oregano"});
  f["Beverages"] = foods({"Coconut Water", "Soy Milk", "Chamomile Tea", "Beer"});
  f["Common Supplements"] = foods({"Pollen", "Korean Ginseng", "Chinese Ginseng"});
  f["Oils and Enhancements"] =
      foods({"Rice Syrup", "White Sugar", "Olive Oil", "Miso", "Kuzu", "Coconut Oil", "Brown Sugar", "Honey",
             "Malt Sugar", "Sea Salt", "Molasses", "Maple Syrup", "Peanut Oil", "Soy Sauce"});
  f["Vegetables"] = foods({"Pumpkin",
                           "Watercress",
                           "Cauliflower",
                           "Taro Root",
                           "Jerusalem Artichoke",
                           "Yam",
                           "Onions",
                           "Summer Squash",
                           "Asparagus",
                           "Potatoes",
                           "Sweet Potato",
                           "Sprouted Rice",
                           "Bok Choy",
                           "White Wood Ear Mushrooms",
                           "Carrot",
                           "Shitake Mushrooms",
                           "Edamame",
                           "String Beans",
                           "Marrow",
                           "Baked Root Vegetables",
                           "Turnips",
                           "Sunflower Sprouts",
                           "Winter Squash",
                           "Button Mushrooms"});
  f["Fish"] = foods({"Shrimp & Prawn", "Anchovy", "Shark", "Fish", "Herring", "Mullet", "Whitefish", "Perch",
                     "Sturgeon", "Salmon", "Carp", "Trout", "Tuna", "Sardine"});
  f["Nuts and Seeds"] = foods({"Hazel Nuts", "Flax Seed", "Nuts and Seeds", "Raw Almonds", "Hemp Seed", "Coconut",
                               "Chestnuts", "Peanuts", "Sunflower Seeds"});
  f["Dairy"] = foods({"Cheese", "Yogurt", "Butter", "Ghee"});
  return f;
}

// Each row makes two ops, a bold label and a plain answer with the line break: "Onset: " in bold,
// then "2 years\n". An empty answer still adds "\n", which keeps the next label on its own line.
// The 12 rows give 24 ops, returned as JSON; the caller serializes them.
Json complaintText() {
  Json ops = Json::array();
  const std::pair<const char*, const char*> rows[] = {
      {"Description: ", "Excessive Fatigue"},
      {"Onset: ", "2 years"},
      {"Location: ", ""},
      {"Duration: ", ""},
      {"Characteristics: ", "Constant lethargy and heaviness, low drive through most of the day"},
      {"Aggravated: ", "Alcohol, carbs"},
      {"Alleviated: ", ""},
      {"Related: ", ""},
      {"Treatment To Date: ", ""},
      {"Symptoms: ", ""},
      {"Notes: ", "The fatigue is worst in the mid-afternoon and after large meals."},
      {"Severity Rating: ", "5"},
  };
  for (const auto& [label, answer] : rows) {
    ops.push_back(bold(label));
    ops.push_back(line(std::string(answer) + "\n"));
  }
  return ops;
}

// Goes into the note as a single plain op, so the line breaks inside the text are its only layout,
// and the last one closes the final line.
const char* const noteText =
    "Patient complains of a right-sided headache for three days, with stiffness in the neck and the right "
    "shoulder that is worse in the evening.\n\n"
    "Pattern: Liver Yang rising.\n"
    "Pattern: Gall Bladder channel obstruction.\n\n"
    "Pulse: wiry, slightly rapid.\n\n"
    "Tongue: red sides, thin yellow coat.\n";

const char* const qiDeficiency =
    "According to Chinese medicine, qi is energy, or the life force within the body. When qi is deficient, "
    "the body lacks the energy to carry out its functions, which shows as tiredness, weak digestion and a low "
    "voice. Warm, cooked and easily digested foods help the Spleen rebuild it.";

}  // namespace

std::map<QString, QList<OfficeVisitItem>> sampleReportTemplateOfficeVisits() {
  // Steps back 86400 seconds in UTC and converts to local time only then, so the day is the local
  // calendar's. Five hours behind UTC, 02:00 UTC on the 10th becomes 02:00 UTC on the 9th, which
  // is 21:00 on the 8th.
  const auto yesterday = Timestamp::utc(clock().now() - std::chrono::seconds(86400)).toLocal();
  const date::year_month_day ymd{date::floor<date::days>(yesterday)};
  // Pads with zeros, so month 3 and day 7 come out as "03" and "07". The casts are needed because
  // the date types cannot be passed to a printf-style call.
  const QString day = QString::asprintf("%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
  const std::string dayText = day.toStdString();
  // Joins the texts without checking them, so the time has to be written in full as "HH:MM:SS":
  // "00:47:35" gives the day followed by "T00:47:35.000000Z".
  auto at = [&](const char* clockTime) { return dayText + "T" + clockTime + ".000000Z"; };
  // Wraps a kind's data in the fields all the records share. Both times fall on the sample day, so
  // a record dated otherwise cannot be made with it.
  auto record = [&](const char* type, const char* title, const char* id, Json data, const char* created,
                    const char* updated) {
    return Json{{"type", type},
                {"title", title},
                {"uuid", id},
                {"created_by", testUser},
                {"last_edited_by", testUser},
                {"data", std::move(data)},
                {"created_at", at(created)},
                {"updated_at", at(updated)}};
  };
  // A blank rich text is one op with a line break, serialized, and not an empty string.
  const std::string emptyDelta = dump(deltaOf({line("\n")}));

  Json location = Json::object();
  location["description"] = "";
  location["points"] =
      Json::array({Json{{"x", 4059}, {"y", 709}, {"comment", "Right anterior shoulder pain on extension"}}});

  Json image{{"filename", "tongue.png"}, {"extension", "png"}, {"description", emptyDelta}};

  Json complaint = Json::object();
  complaint["chief_complaint_id"] = "sample-chief-complaint";
  complaint["title"] = dump(deltaOf({bold("Chief Complaint: Excessive Fatigue "), line("\n")}));
  complaint["text"] = dump(complaintText());

  Json attachment{{"filename", "lab results.PDF"}, {"extension", "PDF"}, {"description", emptyDelta}};

  Json note{{"text", dump(deltaOf({line(noteText)}))}};

  Json plan = Json::object();
  // The rows have no keys: a value is known by its position alone, so inserting or swapping one
  // shifts the meaning of the rest.
  plan["points"] = Json::array({Json::array({"LI 2", "treat", "B", "Body", false, true, "LI Excessive"}),
                                Json::array({"SP 2", "treat", "B", "Body", true, true, "SP Excessive"}),
                                Json::array({"GB 37", "treat", "B", "Body", false, true, "GB Excessive"})});
  // One recommendation, again by position; its seventh value is rich text and therefore serialized
  // like the others.
  plan["recommendations"] = Json::array({Json::array(
      {"Therapies", "Foam Rolling for GB Pathway", "GB", "split", true, true,
       dump(deltaOf({line("Use foam roller 5 minutes daily on low back, glutes and hips (both sides).\n")})),
       "sample-library-item"})});
  plan["modality"] = "";
  plan["note"] = "";
  plan["food"] = Json{{"patterns", Json{{"Qi Deficiency \u2014 SP", qiDeficiency}}}, {"foods", foodLists()}};

  Json previousData = examData(previousReadings, 59, 58);
  previousData["first_activity"] = Json{{"id", 13607},
                                        {"log_name", "default"},
                                        {"description", "created"},
                                        {"subject_type", "App\\Models\\Exam"},
                                        {"subject_id", previousExamId},
                                        {"event", "created"},
                                        {"causer_type", "App\\Models\\User"},
                                        {"causer_id", "sample-user"},
                                        {"causername", testUser},
                                        {"properties", Json::array()},
                                        {"batch_uuid", ""},
                                        {"created_at", previousExamTime},
                                        {"updated_at", previousExamTime}};
  // Written out instead of made with record, which would stamp it with the sample day. Its data is
  // the exam itself, whereas the graph below holds its exam one level down, under "exam".
  Json previous{{"type", "graph"},
                {"title", "previous exam"},
                {"uuid", previousExamId},
                {"created_by", testUser},
                {"last_edited_by", testUser},
                {"data", previousData},
                {"created_at", previousExamTime},
                {"updated_at", previousExamTime}};
  Json graph = Json::object();
  // The 70 is repeated in the graph's title in the list below, which is fixed text, so both have
  // to change together. The 24 readings add up to 1754, and 1754 / 24 = 73.08 agrees with the 73.
  graph["exam"] = examData(examReadings, 70, 73);
  graph["imbalance_overrides"] = Json::array();
  graph["previous_exam"] = previous;

  // The items keep the order written here; nothing below sorts them, and it is not the order of
  // their times. The note and the treatment plan have an update time later than their creation.
  const Json records[] = {
      record("location indication", "LOCATION INDICATION", "sample-location-indication", location, "00:47:35",
             "00:47:35"),
      record("patient image", "PATIENT IMAGE", "patient-image-sample.png", image, "00:47:06", "00:47:06"),
      record("complaint snapshot", "COMPLAINT SNAPSHOT", "sample-complaint-snapshot", complaint, "00:43:12",
             "00:43:12"),
      record("attachment", "ATTACHMENT", "sample-attachment", attachment, "00:41:42", "00:41:42"),
      record("note", "NOTE", "sample-note", note, "20:49:27", "20:50:10"),
      record("treatment plan", "TREATMENT PLAN", "sample-treatment-plan", plan, "17:14:18", "20:35:35"),
      record("graph", "GRAPH: Source Points - O.R.B.: 70", "sample-graph", graph, "17:26:08", "17:26:08"),
  };
  QList<OfficeVisitItem> items;
  for (const Json& r : records) items << OfficeVisitItem::fromJson(r);
  return {{day, items}};
}

std::shared_ptr<const Patient> sampleReportTemplatePatient() {
  auto patient = std::make_shared<Patient>();
  patient->id = QStringLiteral("1");
  patient->firstName = QStringLiteral("Example");
  patient->lastName = QStringLiteral("Patient");
  // Held as midnight UTC; converted to a zone five hours behind, it would read 19:00 on the day
  // before.
  patient->dob = Timestamp::parse(QStringLiteral("1992-01-02T00:00:00Z"));
  patient->gender = QStringLiteral("F");
  return patient;
}

}  // namespace vx::views::reports
