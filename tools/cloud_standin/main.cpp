// nimbrel_standin: serves the cloud stand-in on 127.0.0.1 until interrupted.
//
//   nimbrel_standin [--port N] [--db FILE] [--seed-demo] [--application-token TEXT] [--no-header-checks]
//                   [--request-log FILE] [--seed-patients N] [--faults FILE]
//
// --seed-patients N adds N generated patients to the demo clinic (with --seed-demo).
// --db FILE keeps the records, the clinics and the users' sessions in FILE: started again on it
// (with or without --seed-demo) the stand-in is the same service, nothing seeded twice.
// --faults FILE takes the fault rules of FILE (fault_rules.h) and reads it again whenever it
// changes; a bad file is refused at start (exit code 2) and on a reload keeps the rules before it.
// --port 0 (the default) takes a free port; the chosen base URL is printed on the first line.

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>

#include "cloud_standin.h"
#include "fault_rules.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  vx::standin::StandinOptions options;
  int port = 0;
  bool seed = false;
  int extraPatients = 0;
  std::string faultFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "missing value after " << arg << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--port") port = std::atoi(next().c_str());
    else if (arg == "--db") options.databasePath = next();
    else if (arg == "--seed-demo") seed = true;
    else if (arg == "--application-token") options.applicationToken = next();
    else if (arg == "--no-header-checks") options.checkHeaders = false;
    else if (arg == "--request-log") options.requestLogPath = next();
    else if (arg == "--seed-patients") extraPatients = std::atoi(next().c_str());
    else if (arg == "--faults") faultFile = next();
    else {
      std::cerr << "usage: nimbrel_standin [--port N] [--db FILE] [--seed-demo] [--application-token TEXT] "
                   "[--no-header-checks] [--request-log FILE] [--seed-patients N] [--faults FILE]\n";
      return 2;
    }
  }
  vx::standin::CloudStandin standin(options);
  if (seed) standin.seedDemoClinic();
  if (seed && extraPatients > 0) standin.seedManyPatients(extraPatients);
  std::optional<vx::standin::FaultFileWatcher> faults;
  if (!faultFile.empty()) {
    faults.emplace(standin, faultFile, [](const std::string& message) { std::cerr << message << std::endl; });
    if (const auto refused = faults->start()) {
      std::cerr << *refused << "\n";
      return 2;
    }
  }
  if (standin.start(port) < 0) {
    std::cerr << "cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::cout << standin.baseUrl() << std::endl;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (faults) faults->stop();
  standin.stop();
  return 0;
}
