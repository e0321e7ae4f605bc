// country_regions ISO_3166_1.json ISO_3166_2.json OUT.json: writes the application's country and
// region table: a list of {"countryName", "regions": [{"name"}]}, countries by name, regions (the
// top-level subdivisions) by name; a country without subdivisions has no "regions".

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened and text that is not JSON both end in an exception, which main
// turns into a message and exit code 1.
nlohmann::json readJson(const char* path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return nlohmann::json::parse(in);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: country_regions ISO_3166_1.json ISO_3166_2.json OUT.json\n";
    return 2;
  }
  try {
    const nlohmann::json countries = readJson(argv[1]).at("3166-1");
    const nlohmann::json subdivisions = readJson(argv[2]).at("3166-2");
    std::map<std::string, std::vector<std::string>> regions;  // alpha-2 code to region names
    for (const auto& s : subdivisions) {
      // An entry with a "parent" lies below another subdivision and is left out.
      if (s.contains("parent")) continue;
      const std::string code = s.at("code").get<std::string>();
      // The country is the part before the first hyphen: "US-CA" is filed under "US".
      regions[code.substr(0, code.find('-'))].push_back(s.at("name").get<std::string>());
    }
    std::vector<std::pair<std::string, std::string>> names;  // display name, alpha-2 code
    for (const auto& c : countries) {
      const std::string name =
          c.contains("common_name") ? c.at("common_name").get<std::string>() : c.at("name").get<std::string>();
      names.emplace_back(name, c.at("alpha_2").get<std::string>());
    }
    // Pairs sort by name, then by code. The order is by bytes, not by language, so a name starting
    // with a UTF-8 accented letter comes after those starting with "Z".
    std::sort(names.begin(), names.end());
    // The ordered type keeps keys as inserted, so "countryName" is written before "regions"; the
    // plain json type would sort them.
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (const auto& [name, code] : names) {
      nlohmann::ordered_json country = {{"countryName", name}};
      // Looking up with find leaves a country without subdivisions with no entry, and so without a
      // "regions" key instead of an empty list.
      if (auto it = regions.find(code); it != regions.end()) {
        std::vector<std::string> list = it->second;
        std::sort(list.begin(), list.end());
        nlohmann::ordered_json r = nlohmann::ordered_json::array();
        for (const auto& region : list) r.push_back({{"name", region}});
        country["regions"] = r;
      }
      table.push_back(country);
    }
    std::filesystem::create_directories(std::filesystem::path(argv[3]).parent_path());
    std::ofstream out(argv[3]);
    out << table.dump(1) << '\n';
    // The stream reports trouble through its state, not by throwing, so this check also catches a
    // failed open.
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "country_regions: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
