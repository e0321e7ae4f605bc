/*
 * Derives the caption, the image position and the active mode button from the exam state, changing
 * nothing in it. The focused field's key tells foot from hand by containing "foot", and a missing
 * key means that no field has focus.
 */
#include "exam_flow/exam_screen_layout.h"

#include "providers/new_exam_provider.h"

namespace vx::exam {

using providers::ExamMode;

std::optional<QString> pointCaption(const providers::NewExamProviderData& state) {
  if (!state.currentTextfield || !state.currentPointName) return std::nullopt;
  const bool foot = state.currentTextfield->contains(QStringLiteral("foot"));
  // On the right side, with a foot field and the point "sp 3", this gives "Right Foot - SP 3".
  return (state.onRightSide ? QStringLiteral("Right") : QStringLiteral("Left")) + QLatin1Char(' ') +
         (foot ? QStringLiteral("Foot") : QStringLiteral("Hand")) + QStringLiteral(" - ") +
         state.currentPointName->toUpper();
}

Qt::Alignment referenceImageAlignment(const providers::NewExamProviderData& state,
                                      const std::optional<QString>& patientGender) {
  const Qt::Alignment centreRight = Qt::AlignRight | Qt::AlignVCenter;
  const Qt::Alignment centreLeft = Qt::AlignLeft | Qt::AlignVCenter;
  const Qt::Alignment topCentre = Qt::AlignTop | Qt::AlignHCenter;
  // This test has to come before the key is dereferenced below.
  if (!state.currentTextfield) return centreRight;
  if (state.currentMode != ExamMode::source) return topCentre;
  const QString& key = *state.currentTextfield;
  const QString channel = providers::NewExam::getMeridianNameFromInputFieldKey(key);
  if (!key.contains(QStringLiteral("foot"))) {
    if (channel == QStringLiteral("SI")) return centreLeft;
    // A patient without a gender compares unequal to "F" and gets centre right.
    if (channel == QStringLiteral("TE")) return patientGender == QStringLiteral("F") ? centreLeft : centreRight;
    return centreRight;
  }
  if (channel == QStringLiteral("BL") || channel == QStringLiteral("GB")) return Qt::AlignTop | Qt::AlignLeft;
  return topCentre;
}

ExamMode activeModeButton(const providers::NewExamProviderData& state) {
  // Screening is a separate flag and currentMode keeps the mode beneath it, so the flag has to be
  // asked first.
  return state.onScreeningMode ? ExamMode::screening : state.currentMode;
}

}  // namespace vx::exam
