// The demo clinic's reference data: the stand-in's own texts, enough for every reference screen
// to show something, not a clinical reference.

#include <tuple>

#include "cloud_standin.h"

namespace vx::standin {

void CloudStandin::seedReferenceData(bool records) {
  const std::string landlord = "api/landlord";
  defineRelation("meridians", "point-function-to-point-info",
                 {"point-function-to-point-info", "hasMany", "meridian_uuid"});
  defineRelation("meridian-patterns", "meridian", {"meridians", "belongsTo", "meridian_uuid"});
  defineRelation("meridian-patterns", "pattern", {"patterns", "belongsTo", "pattern_uuid"});
  defineRelation("meridian-patterns", "food", {"food", "hasMany", "meridian_pattern_uuid"});
  defineRelation("meridian-patterns", "symptoms", {"meridian-pattern-symptoms", "hasMany", "meridian_pattern_uuid"});
  // The release feed's installers: small stand-in files (no program) whose digests the feed names.
  for (const char* version : {"1.1.1.94", "1.2.0.101"}) {
    StoredUpload installer;
    installer.bytes = std::string("Veltrix Clinical Suite demo installer ") + version + " (not a program)\n";
    putUpload("releases", std::string("veltrix_cs-") + version + ".exe", std::move(installer));
  }
  if (!records) return;

  struct Channel {
    const char* abbrev;
    int points;
    const char* source;  // source point and its Chinese name, none for CV and GV
    const char* sourceName;
    const char* well;
    const char* wellName;
  };
  const Channel channels[] = {
      {"LU", 11, "LU 9", "Taiyuan", "LU 11", "Shaoshang"}, {"PC", 9, "PC 7", "Daling", "PC 9", "Zhongchong"},
      {"HT", 9, "HT 7", "Shenmen", "HT 9", "Shaochong"},   {"SI", 19, "SI 4", "Wangu", "SI 1", "Shaoze"},
      {"TE", 23, "TE 4", "Yangchi", "TE 1", "Guanchong"},  {"LI", 20, "LI 4", "Hegu", "LI 1", "Shangyang"},
      {"SP", 21, "SP 3", "Taibai", "SP 1", "Yinbai"},      {"LR", 14, "LR 3", "Taichong", "LR 1", "Dadun"},
      {"KI", 27, "KI 3", "Taixi", "KI 1", "Yongquan"},     {"BL", 67, "BL 64", "Jinggu", "BL 67", "Zhiyin"},
      {"GB", 44, "GB 40", "Qiuxu", "GB 44", "Zuqiaoyin"},  {"ST", 45, "ST 42", "Chongyang", "ST 45", "Lidui"},
      {"CV", 24, nullptr, nullptr, nullptr, nullptr},      {"GV", 28, nullptr, nullptr, nullptr, nullptr},
  };
  auto pointTexts = [](const std::string& point, const std::string& chinese, const std::string& role,
                       const std::string& channel) {
    return Json{{"point_name", point},
                {"chinese_name", chinese},
                {"english_name", role + " point of " + channel},
                {"location", "Demo location text of " + point + "."},
                {"attributes", role + " point."},
                {"tcm_actions", "Demo actions of " + point + "."},
                {"indications", "Demo indications of " + point + "."},
                {"cautions", nullptr},
                {"needle_info", "Demo needling notes of " + point + "."}};
  };
  std::string lungId, spleenId;
  for (const Channel& c : channels) {
    const bool functions = c.source != nullptr;
    const std::string id =
        put(landlord, "meridians", Json{{"name", c.abbrev}, {"point_count", c.points}, {"has_functions", functions}});
    if (std::string(c.abbrev) == "LU") lungId = id;
    if (std::string(c.abbrev) == "SP") spleenId = id;
    if (!functions) continue;
    using Point = std::tuple<const char*, const char*, const char*>;
    const Point points[] = {{c.source, c.sourceName, "Source"}, {c.well, c.wellName, "Jing-well"}};
    for (const auto& [point, chinese, role] : points) {
      Json info = pointTexts(point, chinese, role, c.abbrev);
      Json entry{{"meridian_uuid", id}, {"function_name", std::string(role) + " Point"}};
      for (const auto& [k, v] : info.items()) entry[k] = v;
      put(landlord, "point-function-to-point-info", std::move(entry));
      info["additional_info"] = "Channel Point";
      put(landlord, "point-information", std::move(info));
    }
  }
  // The extra points' own list in the reference screen.
  put(landlord, "meridians", Json{{"name", "EX"}, {"point_count", 0}, {"has_functions", false}});
  for (const char* point : {"Yintang", "Taiyang"}) {
    Json info = pointTexts(point, point, "Extra", "the head");
    info["additional_info"] = "Extra Meridian";
    put(landlord, "point-information", std::move(info));
  }

  put(landlord, "treatment-protocols",
      Json{{"condition", "Headache"},
           {"primary_points", "LI 4, LR 3"},
           {"secondary_points", "GB 40"},
           {"conditional_points", ""}});
  put(landlord, "treatment-protocols",
      Json{{"condition", "Insomnia"},
           {"primary_points", "HT 7, KI 3"},
           {"secondary_points", "PC 7"},
           {"conditional_points", nullptr}});
  put(landlord, "treatment-protocols",
      Json{{"condition", "Fatigue"},
           {"primary_points", "SP 3, ST 42"},
           {"secondary_points", ""},
           {"conditional_points", "Cold hands@KI 3, SP 6"}});

  put(landlord, "app-links", Json{{"title", "Veltrix Support"}, {"url", "https://support.example.invalid/"}});
  put(landlord, "app-links", Json{{"title", "User Resources"}, {"url", "https://resources.example.invalid/"}});

  // Diet: one pattern on two channels, with symptoms and foods.
  const std::string category = put(landlord, "food-categories", Json{{"name", "Grains"}});
  const std::string pattern =
      put(landlord, "patterns", Json{{"name", "Qi Deficiency"}, {"description", "Demo pattern."}});
  for (const std::string& meridian : {lungId, spleenId}) {
    const std::string mp =
        put(landlord, "meridian-patterns", Json{{"meridian_uuid", meridian}, {"pattern_uuid", pattern}});
    put(landlord, "meridian-pattern-symptoms",
        Json{{"meridian_pattern_uuid", mp},
             {"meridian_uuid", meridian},
             {"pattern_uuid", pattern},
             {"key_symptoms", "Tiredness"},
             {"other_possible_symptoms", "Weak voice"}});
    put(landlord, "food", Json{{"meridian_pattern_uuid", mp}, {"name", "Oats"}, {"category_uuid", category}});
  }

  // The clinic's channel texts for the three imbalances.
  const char* signs[][2] = {{"+", "High"}, {"X", "Split"}, {"-", "Low"}};
  for (const Channel& c : channels) {
    if (!c.source) continue;
    for (const auto& sign : signs) {
      // A delta document of one line, as the editor stores it.
      const std::string text =
          Json::array({Json{{"insert", std::string(c.abbrev) + " " + sign[1] + ": the clinic's default text.\n"}}})
              .dump();
      put("api/v1", "meridian-information",
          Json{{"meridian_abbrev", c.abbrev}, {"imbalance_sign", sign[0]}, {"text", text}, {"default_text", text}});
    }
  }

  put(landlord, "windows-releases",
      Json{{"critical", false},
           {"version", "1.1.1"},
           {"build", 94},
           {"channel", "stable"},
           {"platform", "windows"},
           {"url", "releases/veltrix_cs-1.1.1.94.exe"},
           {"md5", "f57a46a1ffd18b67c95fa92e65e69c25"},
           {"pub_date", "2026-01-15T10:00:00.000000Z"},
           {"release_notes", "- First demo release."}});
  put(landlord, "windows-releases",
      Json{{"critical", false},
           {"version", "1.2.0"},
           {"build", 101},
           {"channel", "stable"},
           {"platform", "windows"},
           {"url", "releases/veltrix_cs-1.2.0.101.exe"},
           {"md5", "482c5b4b9917d266cd6585a192154585"},
           {"pub_date", "2026-03-01T10:00:00.000000Z"},
           {"release_notes", "- Faster graphs.\n- Demo fixes."}});
  put(landlord, "changelog",
      Json{{"version", "1.1.1"},
           {"build", 94},
           {"channel", "stable"},
           {"critical", false},
           {"release_notes", "- First demo release."},
           {"published_at", "2026-01-15T10:00:00.000000Z"}});
  put(landlord, "changelog",
      Json{{"version", "1.2.0"},
           {"build", 101},
           {"channel", "stable"},
           {"critical", false},
           {"release_notes", "- Faster graphs.\n- Demo fixes."},
           {"published_at", "2026-03-01T10:00:00.000000Z"}});
}

}  // namespace vx::standin
