/*
 * Supplies the wording, field names and setting keys of the compare pop-over as shared constants.
 * Fragments with a leading or trailing space are meant to be joined directly to a value. The graph
 * types and mode settings are references to the graphing screen's own strings, so a change there
 * reaches the pop-over without an edit here.
 */
#pragma once

// The texts of the graphing workspace's compare pop-over.

#include <QString>
#include <QStringList>

#include "views/screens/patient/graph/graphing/graphing_strings.h"

namespace vx::views::popovers::compare_strings {

inline const QString title = QStringLiteral("COMPARE");
inline const QString listHint = QStringLiteral("Select two or more Exam Records and click \"Compare\"");
inline const QString comparisonHint = QStringLiteral("Click a Graph to View a Full Exam Record");
inline const QString noExam = QStringLiteral("No exam found");
inline const QString measurementScale = graphing::strings::measurementScaleSetting;
inline const QString compare = QStringLiteral("COMPARE");
inline const QString email = QStringLiteral("EMAIL");
inline const QString print = QStringLiteral("PRINT");
inline const QString close = QStringLiteral("Close");
inline const QString genderField = QStringLiteral("compare_graph_gender");
inline const QString examsArgument = QStringLiteral("exams");
inline const QString eamFlagKey = QStringLiteral("preference_eam_enabled");
inline const QString frameId = QStringLiteral("compare-canvas-pdf");
inline const QString emailKind = QStringLiteral("compare");
// The count is written into the text by hand, so it has to change together with
// ComparePopover::tickAttempts, which is 10.
inline const QString tickFailed = QStringLiteral("Compare popover form update failed after 10 attempts");

// A row of the exam list.
inline const QString method = QStringLiteral("Method: ");
// The leading space separates the unit from the method, so "24" becomes "24 Points".
inline const QString points = QStringLiteral(" Points");
inline const QString orb = QStringLiteral("O.R.B.: ");
inline const QString unknownScore = QStringLiteral("Unknown");
inline const QString delivered = QStringLiteral("Delivered ");
inline const QString via = QStringLiteral("via ");
inline const QString on = QStringLiteral("on: ");
inline const QString selectExam = QStringLiteral("Select the exam of ");

// The graph types offered: the graphing screen's tabs without "Info".
namespace gs = graphing::strings;
inline const QString& baseline = gs::baseline;
inline const QString& yinYang = gs::yinYang;
inline const QString& horary = gs::horary;
inline const QString& fiveElements = gs::fiveElements;
inline const QString& ratios = gs::ratios;
inline const QString& musculoskeletal = gs::musculoskeletal;
// Named orbType because orb is already the row label above in this namespace.
inline const QString& orbType = gs::orb;
// This list copies the strings, so they must be constructed before it; the included header
// defining them first ensures that.
inline const QStringList graphTypes = {baseline, yinYang, horary, fiveElements, ratios, musculoskeletal, orbType};
// Starts with a space so that a graph type's name can stand directly before it.
inline const QString notImplemented = QStringLiteral(" graph not implemented");

// The settings the modes are read from and stored in.
inline const QString& orbModeSetting = gs::orbModeSetting;
inline const QString& horaryModeSetting = gs::horaryModeSetting;
inline const QString& fiveElementModeSetting = gs::fiveElementModeSetting;

}  // namespace vx::views::popovers::compare_strings
