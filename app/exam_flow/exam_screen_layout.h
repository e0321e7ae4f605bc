#pragma once

#include <QString>
#include <Qt>
#include <optional>

#include "providers/data/new_exam_provider_data.h"

// What the exam screen's top rows show for the exam state.
namespace vx::exam {

// The caption of the point being measured, "Left Hand - LU 9": the side, "Foot" for a foot field
// (else "Hand"), and the point name in upper case. None while no field has focus.
std::optional<QString> pointCaption(const providers::NewExamProviderData& state);

// Where the reference image sits in its box for the focused field: centre right while none has
// focus; top centre for every Jing-Well point; for source hand points SI centre left, TE centre
// left for a patient of gender "F" (else centre right) and the others centre right; for source
// foot points ST, KI, LR and SP top centre, BL and GB top left.
Qt::Alignment referenceImageAlignment(const providers::NewExamProviderData& state,
                                      const std::optional<QString>& patientGender);

// The mode button shown as active: screening while it is on, else the current mode.
providers::ExamMode activeModeButton(const providers::NewExamProviderData& state);

}  // namespace vx::exam
