#pragma once

// Small builders shared by the analysis tests.
#include <array>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/graph/treatment.h"
#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"

namespace vx::test {

// Sets one tenant setting (none: the setting exists without a value).
inline void put(TenantPreferences& prefs, const QString& name, std::optional<QString> value) {
  Preference p;
  p.name = name;
  p.value = std::move(value);
  prefs[name] = p;
}

// Every built-in tenant setting at its default.
inline TenantPreferences defaults() {
  TenantPreferences prefs;
  for (const auto& entry : NimbrelTenantPreferences::builtIn()) put(prefs, entry.name, entry.defaultValue);
  return prefs;
}

// An exam whose left and right readings are given in channel order.
inline std::shared_ptr<Exam> examWith(const std::array<int, 12>& left, const std::array<int, 12>& right,
                                      bool screening = false) {
  auto exam = std::make_shared<Exam>();
  for (int i = 0; i < 12; ++i) {
    (*exam).*Exam::leftReadings()[i] = left[i];
    (*exam).*Exam::rightReadings()[i] = right[i];
  }
  exam->screeningMode = screening;
  exam->createdAt = Timestamp::utc(TimePoint(std::chrono::seconds(1700000000)));
  return exam;
}

inline std::shared_ptr<Exam> examAll(int value, bool screening = false) {
  std::array<int, 12> v;
  v.fill(value);
  return examWith(v, v, screening);
}

// A screening exam: the six hand channels as given (both sides), the foot channels 0.
inline std::shared_ptr<Exam> screeningExam(const std::array<int, 6>& handLeft, const std::array<int, 6>& handRight) {
  std::array<int, 12> l{}, r{};
  for (int i = 0; i < 6; ++i) {
    l[i] = handLeft[i];
    r[i] = handRight[i];
  }
  return examWith(l, r, true);
}

// An analysis whose channel records hold the given readings (already normalised), with no exam
// unless one is given.
inline std::shared_ptr<Treatment> treatmentWith(const std::array<int, 12>& left, const std::array<int, 12>& right,
                                                std::shared_ptr<const Exam> exam = nullptr) {
  auto t = std::make_shared<Treatment>();
  t->exam = std::move(exam);
  for (int i = 0; i < 12; ++i) {
    auto m = std::make_shared<Meridian>();
    m->name = channelOrder[i];
    m->left = left[i];
    m->right = right[i];
    t->meridians.push_back(std::move(m));
  }
  return t;
}

inline std::shared_ptr<Treatment> treatmentAll(int value) {
  std::array<int, 12> v;
  v.fill(value);
  return treatmentWith(v, v);
}

// Sets a channel's state and measured state.
inline void setState(Treatment& t, int channel, const QString& state, const QString& measured = {}) {
  t.meridians[channel]->state = state;
  t.meridians[channel]->measuredState = measured.isNull() ? state : measured;
}

inline std::shared_ptr<Patient> patientAged(double years, const QString& gender, TimePoint at) {
  auto p = std::make_shared<Patient>();
  p->gender = gender;
  p->dob = Timestamp::utc(at - std::chrono::seconds(static_cast<long long>(years * 31557600.0)));
  return p;
}
inline std::shared_ptr<Patient> patientAged(double years, const QString& gender, const Timestamp& at) {
  return patientAged(years, gender, at.toUtc());
}

// Records every override handed to the saver, as it was when the save started.
struct SaveLog {
  std::vector<ExamImbalanceOverride> saved;
  ImbalanceOverrideSaver saver() {
    return [this](std::shared_ptr<ExamImbalanceOverride> record) { return record_(this, std::move(record)); };
  }

private:
  static QCoro::Task<> record_(SaveLog* log, std::shared_ptr<ExamImbalanceOverride> record) {
    log->saved.push_back(*record);
    co_return;
  }
};

// A measured exam with some imbalance.
inline std::shared_ptr<Exam> measuredExam() {
  return examWith({92, 110, 130, 75, 101, 98, 140, 60, 95, 100, 120, 85},
                  {88, 112, 95, 70, 104, 99, 150, 62, 130, 101, 118, 80});
}

}  // namespace vx::test
