#pragma once

// Fault rules of the stand-in, as a fault file gives them (nimbrel_standin --faults FILE): a JSON
// list of rules, each
//
//   {"method": "POST", "path": "api/v1/exams", "count": 1, "steps": [{"status": 500, "body": {...}}]}
//
// "method" a request method or "*" for any; "path" a pattern over the path after the base URL,
// without the query ("*" any run of characters within a segment, "**" any run across segments,
// "?" one character of a segment); "count" (the first N hits it takes) or "every" (every Nth
// matching hit), both optional; "steps" what the hits it takes do, the first hit the first step,
// the next the next, again from the first after the last:
//
//   {"delay_ms": N}              waits N ms, then answers normally
//   {"status": N, "body": ...}   answers N with the body (JSON; a text is sent as it is)
//   {"drop": "before_reply"}     reads the request and closes the connection without a byte
//   {"drop": "after_write"}      handles the request (a write is stored), then closes the
//                                connection without the reply
//   {"stall": true}              holds the request until the rules change (or the stand-in
//                                stops), then answers normally
//
// The first rule that matches and is due takes the request; a rule used up (count) or not due
// (every) leaves it to the rules after it.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cloud_standin.h"

namespace vx::standin {

// A rule that cannot be used; what() names the rule ("rule 2 (POST api/v1/exams): ...").
class FaultRuleError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Parses the text of a fault file; FaultRuleError for the first bad rule.
std::vector<FaultRule> parseFaultRules(const std::string& text);

// The request log's words for what a step does ("status 500", "drop after write").
std::string describeFaultStep(const FaultStep& step);

// Whether `path` (without the leading "/") matches the pattern.
bool faultPathMatches(const std::string& pattern, const std::string& path);

// Keeps the stand-in's rules those of a file: read at start (a bad file is refused: start()
// returns its message), then again whenever its text changes, on a thread of its own. A bad file
// on reload leaves the rules as they were and its message goes to `report`.
class FaultFileWatcher {
public:
  FaultFileWatcher(CloudStandin& standin, std::filesystem::path file, std::function<void(const std::string&)> report,
                   std::chrono::milliseconds interval = std::chrono::milliseconds(200));
  ~FaultFileWatcher();
  FaultFileWatcher(const FaultFileWatcher&) = delete;
  FaultFileWatcher& operator=(const FaultFileWatcher&) = delete;

  // Reads the file and starts watching it; the message of a refused file (nothing is watched
  // then), none when the rules were taken.
  std::optional<std::string> start();
  void stop();
  // Reads the file again when its text changed since the last read.
  void checkNow();

private:
  std::optional<std::string> load(const std::string& text);

  CloudStandin& standin_;
  std::filesystem::path file_;
  std::function<void(const std::string&)> report_;
  std::chrono::milliseconds interval_;
  std::mutex mutex_;
  std::optional<std::string> lastText_;
  std::thread thread_;
  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool stopping_ = false;
};

}  // namespace vx::standin
