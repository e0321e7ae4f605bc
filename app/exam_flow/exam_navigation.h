#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "data_layer/models/patient.h"
#include "providers/data/new_exam_provider_data.h"
#include "state/state.h"
#include "exam_flow/exam_ui.h"

// Entering and leaving the exam screen.
namespace vx::exam {

// Opens the exam screen for a new exam, or with `examId` for a saved one, on a fresh exam state,
// and records `openedOn` ("Patient Records" when none) in graphingOpenedOnProvider.
// With `patient` that patient is opened first (and recorded as opened, not waiting); without a
// patient to measure it sends the user to the patient search instead. True when the exam screen
// was opened; false also when `caller` is gone.
bool openNewExam(QPointer<QObject> caller, const ExamUi& ui, state::ProviderContainer& container,
                 std::optional<QString> examId = std::nullopt, std::optional<QString> openedOn = std::nullopt,
                 std::shared_ptr<const Patient> patient = nullptr);

// With `mounted`: the error toast "Please select a patient before starting a new graph." for 5 s,
// the section "Select Patient" and the patient search.
void redirectToSelectPatient(const ExamUi& ui, state::ProviderContainer& container, bool mounted = true);

// Leaves the exam screen: to the graphing screen with a saved exam (which becomes the current
// exam), else back to where the exam was opened from ("Graphing", or the office visit).
void closeGraphing(const ExamUi& ui, state::ProviderContainer& container, const providers::NewExamProviderData& state);

}  // namespace vx::exam
