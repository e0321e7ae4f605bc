/*
 * Holds the texts the pop-over shows together with the keys it works by: the preference name, the
 * form field names and the filter values. A shown text can be reworded freely, while a key has to
 * match what is stored or looked up elsewhere. As inline constants they are one object each for
 * all including files.
 */
#pragma once

// The texts of the trends pop-over.

#include <QString>

namespace vx::views::popovers::trends_strings {

inline const QString noExam = QStringLiteral("No exam found.");
inline const QString scalePreference = QStringLiteral("measurement_scale");
inline const QString notEnough = QStringLiteral("Sorry, there are not enough records to display.");
inline const QString title = QStringLiteral("RECENT TRENDS");
// Carries its own spaces at both ends, because it is joined directly between the filter and the
// date.
inline const QString startingOn = QStringLiteral(" Graphs starting on ");
inline const QString channels = QStringLiteral("CHANNELS");
inline const QString orbHistory = QStringLiteral("O.R.B. Score History");
inline const QString elementHistory = QStringLiteral("Element History");
inline const QString show = QStringLiteral("Show");
inline const QString graphs = QStringLiteral("Graphs");
inline const QString score = QStringLiteral("Score: ");
inline const QString close = QStringLiteral("Close");
// chooseFilter() finds the dropdown in the form again under this name.
inline const QString examTypeField = QStringLiteral("exam_type");
inline const QString examTypeName = QStringLiteral("Exam type");
inline const QString sliderField = QStringLiteral("graphs_to_show");
inline const QString sliderName = QStringLiteral("Graphs to show");
inline const QString showAll = QStringLiteral("Show All");
inline const QString source = QStringLiteral("Source");
inline const QString jingWell = QStringLiteral("Jing-Well");
inline const QString sourceValue = QStringLiteral("source");
// The underscore belongs to the value; the header line replaces it with a hyphen for display.
inline const QString jingWellValue = QStringLiteral("jing_well");
// The chip texts also end the chips' object names.
inline const QString fire = QStringLiteral("FIRE");
inline const QString earth = QStringLiteral("EARTH");
inline const QString metal = QStringLiteral("METAL");
inline const QString water = QStringLiteral("WATER");
inline const QString wood = QStringLiteral("WOOD");
// The element names the analysis averages under, in chart order, with their tooltip labels.
inline const QString elementNames[] = {QStringLiteral("Fire"), QStringLiteral("Earth"), QStringLiteral("Metal"),
                                       QStringLiteral("Water"), QStringLiteral("Wood")};
inline const QString orbChartName = QStringLiteral("O.R.B. score history chart");
inline const QString elementChartName = QStringLiteral("Element history chart");

}  // namespace vx::views::popovers::trends_strings
