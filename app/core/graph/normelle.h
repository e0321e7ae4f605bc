#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

#include "core/graph/channels.h"

namespace vx {

// Corrects an exam's readings for the patient's gender and age and for the exam's overall level:
// each reading v becomes v - (intercept + slope * m) * m, m being the mean of the 24 readings,
// with an intercept and a slope per measuring point in each of fourteen gender and age groups.
// The coefficients are constant; one instance serves any number of normalisations.
class Normelle {
public:
  struct Coefficients {
    double intercept;
    double slope;
  };
  static constexpr int kGroupCount = 14;
  // The group keys: gender letter and the group's upper age bound in whole years.
  static const std::array<QString, kGroupCount>& groupKeys();

  // A coefficient by group ("f10" ... "m150") and coefficient key ("l_lu_int", "l_lu_adj", ...
  // "r_st_adj"); none for an unknown group or key.
  std::optional<double> coefficient(QStringView group, QStringView key) const;

  // Normalises the 24 readings in place and returns the same map. `age` is the patient's age in
  // whole years as a decimal text, `gender` "F" or "M" (either case). An age that is not a number
  // raises NumberFormatError; a gender without a group raises MissingValueError.
  ReadingMap& processExamValues(ReadingMap& readings, const QString& age, const QString& gender) const;
  // The same with the age as a number of years.
  ReadingMap& processExamValues(ReadingMap& readings, double years, const QString& gender) const;

  // One normalised reading, rounded half away from zero and held to 6 ... 200.
  static int performNormelleCalc(int v, double intercept, double slope, double m);

  // The group key for an age in years and a gender letter, or none for an unknown gender.
  static std::optional<int> groupIndex(double age, QStringView gender);
};

}  // namespace vx
