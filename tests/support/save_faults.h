#pragma once

// The faults a save meets on its way to the cloud service, as fault rules of the stand-in, and the
// check that runs a screen's save through each of them: the screen never says saved while the
// service has not stored the record, never has it stored twice, keeps what the practitioner
// entered when the save failed, saves it once when SAVE is pressed again, and the next load shows
// the record once. A screen takes part by implementing SavingScreen (its fixture usually does)
// and calling checkSavesUnderFaults once.

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cloud_standin.h"
#include "data_layer/exceptions/network_exception.h"
#include "fault_rules.h"
#include "views/shared/toasts/toast_layer.h"

namespace vx::test {

struct SaveFault {
  const char* name;  // names the case and its screenshot
  const char* steps;  // the steps of the fault rule that the first write meets
  bool storesFirstWrite;  // the service holds the record after the failed save
  bool stalls;  // the reply is held for 10 s, then given: the save succeeds late
  QString toast;  // the error toast of the failed save
};

inline std::vector<SaveFault> saveFaults() {
  const QString unconfirmed = data::UnconfirmedSaveException::defaultMessage();
  return {
      {"status500", R"([{"status": 500, "body": {"message": "Server Error"}}])", false, false, "Server Error"},
      {"dropBeforeReply", R"([{"drop": "before_reply"}])", false, false, unconfirmed},
      {"replyLostAfterWrite", R"([{"drop": "after_write"}])", true, false, unconfirmed},
      {"stall10s", R"([{"stall": true}])", false, true, {}},
  };
}

// A screen that saves one record, driven by its fixture.
class SavingScreen {
public:
  virtual ~SavingScreen() = default;
  // The write a save sends ("POST", "api/v1/exams").
  virtual std::string saveMethod() const = 0;
  virtual std::string savePath() const = 0;
  // The screen opened afresh with entries of its own for `fault` (no other case has them).
  virtual void openWithEntries(const SaveFault& fault) = 0;
  virtual void pressSave() = 0;
  // Lets the event loop and virtual time run until `done` (false when it never held).
  virtual bool runUntil(const std::function<bool()>& done) = 0;
  virtual void advance(std::chrono::milliseconds time) = 0;
  virtual bool showsLoading() = 0;
  // The screen says the record was saved (its success toast or the screen it moves on to).
  virtual bool showsSaved() = 0;
  virtual QStringList errorToasts() = 0;
  // The error toast of a save that failed with `fault` (the fault's own text unless the screen
  // puts words of its own before a failure it is sure of).
  virtual QString expectedErrorToast(const SaveFault& fault) const { return fault.toast; }
  // The fields still hold what was entered.
  virtual bool keepsEntries() = 0;
  // Records with the entries the service holds.
  virtual std::size_t storedRecords() = 0;
  // Records with the entries a fresh load through the application shows.
  virtual std::size_t loadedRecords() = 0;
  virtual void screenshot(const QString& name) = 0;
  // The save changes a record in place, so that sending it again after a lost reply stores no
  // second record: the retry then sends it again.
  virtual bool updatesInPlace() const { return false; }
};

// The texts of the error toasts on `layer`.
inline QStringList errorToastsOn(const views::ToastLayer& layer) {
  QStringList out;
  for (views::Toast* t : layer.toasts())
    if (t->look().error) out << t->message();
  return out;
}

inline void checkSavesUnderFaults(SavingScreen& screen, standin::CloudStandin& service) {
  auto writes = [&] {
    std::size_t n = 0;
    for (const auto& r : service.requests()) n += r.method == screen.saveMethod() && r.path == "/" + screen.savePath();
    return n;
  };
  for (const SaveFault& fault : saveFaults()) {
    SCOPED_TRACE(fault.name);
    screen.openWithEntries(fault);
    ASSERT_EQ(screen.storedRecords(), 0u);
    service.setFaultRules(standin::parseFaultRules(R"([{"method": ")" + screen.saveMethod() + R"(", "path": ")" +
                                                   screen.savePath() + R"(", "count": 1, "steps": )" + fault.steps +
                                                   "}]"));
    const std::size_t writesBefore = writes();
    screen.pressSave();
    if (fault.stalls) {
      ASSERT_TRUE(screen.runUntil([&] { return service.stalledCount() == 1; }));
      screen.advance(std::chrono::seconds(10));
      EXPECT_TRUE(screen.showsLoading());
      EXPECT_FALSE(screen.showsSaved());
      screen.pressSave();  // a second press while the first save waits sends nothing
      service.releaseStalls();
      ASSERT_TRUE(screen.runUntil([&] { return screen.showsSaved(); }));
      EXPECT_EQ(writes(), writesBefore + 1);
      EXPECT_EQ(screen.errorToasts(), QStringList());
    } else {
      ASSERT_TRUE(screen.runUntil([&] { return writes() > writesBefore && !screen.showsLoading(); }));
      EXPECT_FALSE(screen.showsSaved());
      EXPECT_EQ(screen.errorToasts(), QStringList{screen.expectedErrorToast(fault)});
      EXPECT_TRUE(screen.keepsEntries());
      EXPECT_EQ(screen.storedRecords(), fault.storesFirstWrite ? 1u : 0u);
      screen.screenshot(QString::fromLatin1(fault.name));
      // SAVE again: a record the lost reply left stored is found, not sent a second time.
      screen.pressSave();
      ASSERT_TRUE(screen.runUntil([&] { return screen.showsSaved(); }));
      EXPECT_EQ(writes(), writesBefore + (fault.storesFirstWrite && !screen.updatesInPlace() ? 1 : 2));
    }
    EXPECT_EQ(screen.storedRecords(), 1u);
    EXPECT_EQ(screen.loadedRecords(), 1u);
  }
  service.setFaultRules({});
}

}  // namespace vx::test
