/*
 * Turns a JSON list of fault rules into FaultRule values and keeps a CloudStandin supplied with
 * them from a file on disk. The whole text is parsed before any rule is handed over, so one bad
 * step refuses the file and leaves the rules in force alone. Refusals travel as FaultRuleError
 * until the watcher turns them into a message. The watcher loads the file once on start, then a
 * thread polls it until stopped. One mutex covers loading and the last text seen, another the stop
 * flag that the thread sleeps on.
 */
#include "fault_rules.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace vx::standin {
namespace {

// Recurses only at wildcards, trying the shortest span first. Pattern and path must run out
// together, so "a" does not match "a/b".
bool matchFrom(const std::string& pattern, std::size_t p, const std::string& path, std::size_t s) {
  while (p < pattern.size()) {
    if (pattern.compare(p, 2, "**") == 0) {
      for (std::size_t k = s; k <= path.size(); ++k)
        if (matchFrom(pattern, p + 2, path, k)) return true;
      return false;
    }
    if (pattern[p] == '*') {
      for (std::size_t k = s; k <= path.size(); ++k) {
        if (matchFrom(pattern, p + 1, path, k)) return true;
        if (k < path.size() && path[k] == '/') break;
      }
      return false;
    }
    if (s >= path.size()) return false;
    if (pattern[p] == '?' ? path[s] == '/' : pattern[p] != path[s]) return false;
    ++p;
    ++s;
  }
  return s == path.size();
}

std::string upper(std::string s) {
  // The cast matters because toupper is undefined for negative char values.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

long positive(const Json& rule, const char* key, const std::string& name) {
  // Lookup in a const object needs the key to exist, so callers test contains() first.
  const Json& v = rule[key];
  if (!v.is_number_integer() || v.get<long>() < 1)
    throw FaultRuleError(name + ": \"" + key + "\" must be a whole number of at least 1");
  return v.get<long>();
}

FaultStep parseStep(const Json& step, const std::string& name) {
  if (!step.is_object() || step.size() == 0) throw FaultRuleError(name + ": a step must be an object");
  if (step.contains("delay_ms")) {
    const Json& ms = step["delay_ms"];
    // The size check refuses mixed steps, such as a delay that also carries a status.
    if (step.size() != 1 || !ms.is_number_integer() || ms.get<long>() < 0)
      throw FaultRuleError(name + ": \"delay_ms\" takes a whole number of milliseconds and nothing else");
    return FaultStep::delay(ms.get<int>());
  }
  if (step.contains("status")) {
    const Json& status = step["status"];
    if (!status.is_number_integer() || status.get<int>() < 100 || status.get<int>() > 599)
      throw FaultRuleError(name + ": \"status\" must be an HTTP status from 100 to 599");
    for (const auto& [key, value] : step.items())
      if (key != "status" && key != "body")
        throw FaultRuleError(name + ": unknown key \"" + key + "\" in a status step");
    std::string body = "{}";
    // A string body is used without its JSON quotes; any other value is serialised, so {"a": 1}
    // becomes the text {"a":1}.
    if (step.contains("body")) body = step["body"].is_string() ? step["body"].get<std::string>() : step["body"].dump();
    return FaultStep::reply(status.get<int>(), std::move(body));
  }
  if (step.contains("drop")) {
    const Json& drop = step["drop"];
    if (step.size() == 1 && drop == "before_reply") return FaultStep::dropAfterRequest();
    if (step.size() == 1 && drop == "after_write") return FaultStep::dropAfterWrite();
    throw FaultRuleError(name + ": \"drop\" is \"before_reply\" or \"after_write\"");
  }
  if (step.contains("stall")) {
    if (step.size() != 1 || step["stall"] != true) throw FaultRuleError(name + ": a stall step is {\"stall\": true}");
    return FaultStep::stallBeforeHeaders();
  }
  throw FaultRuleError(name + ": unknown step " + step.dump());
}

FaultRule parseRule(const Json& rule, std::size_t number) {
  std::string name = "rule " + std::to_string(number);
  if (!rule.is_object()) throw FaultRuleError(name + ": a rule must be an object");
  // A missing key yields null here, so the is_string() checks below cover both absent and mistyped
  // values.
  const Json method = rule.value("method", Json());
  const Json path = rule.value("path", Json());
  // Later errors then read like "rule 2 (GET /a): ...", with method and path as written in the
  // file.
  if (method.is_string() && path.is_string())
    name += " (" + method.get<std::string>() + " " + path.get<std::string>() + ")";
  if (!method.is_string() || method.get<std::string>().empty())
    throw FaultRuleError(name + ": \"method\" must be a method or \"*\"");
  if (!path.is_string() || path.get<std::string>().empty()) throw FaultRuleError(name + ": \"path\" must be a pattern");
  static const std::set<std::string> keys{"method", "path", "count", "every", "steps"};
  for (const auto& [key, value] : rule.items())
    if (!keys.count(key)) throw FaultRuleError(name + ": unknown key \"" + key + "\"");
  FaultRule out;
  out.name = name;
  out.method = upper(method.get<std::string>());
  out.path = path.get<std::string>();
  // "/a/b" and "a/b" become the same pattern. faultPathMatches() does no such trimming on the path
  // it is given.
  if (!out.path.empty() && out.path[0] == '/') out.path.erase(0, 1);
  if (rule.contains("count") && rule.contains("every"))
    throw FaultRuleError(name + ": a rule takes \"count\" or \"every\", not both");
  if (rule.contains("count")) out.count = positive(rule, "count", name);
  if (rule.contains("every")) out.every = positive(rule, "every", name);
  const Json steps = rule.value("steps", Json());
  if (!steps.is_array() || steps.empty())
    throw FaultRuleError(name + ": \"steps\" must be a list of at least one step");
  for (const Json& step : steps) out.steps.push_back(parseStep(step, name));
  return out;
}

}  // namespace

std::vector<FaultRule> parseFaultRules(const std::string& text) {
  Json rules;
  try {
    rules = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw FaultRuleError(std::string("the fault file is not JSON: ") + e.what());
  }
  if (!rules.is_array()) throw FaultRuleError("the fault file must hold a list of rules");
  std::vector<FaultRule> out;
  // Rules are numbered from 1 in messages.
  for (std::size_t i = 0; i < rules.size(); ++i) out.push_back(parseRule(rules[i], i + 1));
  return out;
}

bool faultPathMatches(const std::string& pattern, const std::string& path) { return matchFrom(pattern, 0, path, 0); }

std::string describeFaultStep(const FaultStep& step) {
  switch (step.kind) {
    case FaultStep::Kind::pass: return "pass";
    case FaultStep::Kind::reply: return "status " + std::to_string(step.status);
    case FaultStep::Kind::delay: return "delay " + std::to_string(step.delayMs) + " ms";
    case FaultStep::Kind::stallBeforeHeaders: return "stall";
    case FaultStep::Kind::stallAfterHeaders: return "stall after headers";
    case FaultStep::Kind::drop: return "drop after headers";
    case FaultStep::Kind::dropAfterRequest: return "drop before reply";
    case FaultStep::Kind::dropAfterWrite: return "drop after write";
    case FaultStep::Kind::invalidUtf8: return "invalid UTF-8";
  }
  return "unknown";
}

FaultFileWatcher::FaultFileWatcher(CloudStandin& standin, std::filesystem::path file,
                                   std::function<void(const std::string&)> report, std::chrono::milliseconds interval)
    : standin_(standin), file_(std::move(file)), report_(std::move(report)), interval_(interval) {}

FaultFileWatcher::~FaultFileWatcher() { stop(); }

std::optional<std::string> FaultFileWatcher::load(const std::string& text) {
  try {
    std::vector<FaultRule> rules = parseFaultRules(text);
    standin_.setFaultRules(std::move(rules));
    return std::nullopt;
  } catch (const FaultRuleError& e) {
    return file_.string() + ": " + e.what();
  }
}

namespace {
// Returns nothing only when the file cannot be opened. An empty file gives an empty text, which
// the parser then refuses.
std::optional<std::string> readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

std::optional<std::string> FaultFileWatcher::start() {
  const std::optional<std::string> text = readText(file_);
  if (!text) return file_.string() + ": cannot be read";
  {
    std::lock_guard lock(mutex_);
    // A refusal here returns before the thread exists, so the watcher is not running after a
    // failed start.
    if (auto refused = load(*text)) return refused;
    lastText_ = text;
  }
  {
    std::lock_guard lock(stopMutex_);
    // Cleared so that a start after stop() does not end its thread at once. The earlier thread
    // must have been joined, since assigning over a joinable std::thread terminates the program.
    stopping_ = false;
  }
  thread_ = std::thread([this] {
    std::unique_lock lock(stopMutex_);
    while (!stopCv_.wait_for(lock, interval_, [this] { return stopping_; })) {
      // Released during the check so that stop() can set its flag without waiting for file reading
      // or the report callback.
      lock.unlock();
      checkNow();
      lock.lock();
    }
  });
  return std::nullopt;
}

void FaultFileWatcher::stop() {
  {
    // Setting the flag under the lock keeps the thread from missing the wake-up between testing
    // the flag and going to sleep.
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopCv_.notify_all();
  // Waits for a check in progress to finish. The joinable test makes a repeated stop, or one
  // without a start, harmless.
  if (thread_.joinable()) thread_.join();
}

void FaultFileWatcher::checkNow() {
  // A file being replaced may be missing for a moment: its rules stay until it is back.
  const std::optional<std::string> text = readText(file_);
  std::lock_guard lock(mutex_);
  if (!text || text == lastText_) return;
  // Stored before loading, so a refused text is reported once rather than at every interval. Any
  // later edit differs from it and is tried again.
  lastText_ = text;
  if (auto refused = load(*text)) {
    if (report_) report_(*refused + " (the rules before it stay)");
  } else if (report_) {
    report_(file_.string() + ": fault rules loaded");
  }
}

}  // namespace vx::standin
