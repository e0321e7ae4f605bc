#pragma once

// The synthetic visit the report template preview lays its pages out over: yesterday (local
// clock) with a location indication, a photo, a chief complaint, an attachment, a note, a
// treatment plan and a follow-up graph, for a synthetic patient.

#include <QList>
#include <QString>
#include <map>
#include <memory>

#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"

namespace vx::views::reports {

// Day ("YYYY-MM-DD") to that day's records, made afresh on every call: the day follows the clock.
std::map<QString, QList<OfficeVisitItem>> sampleReportTemplateOfficeVisits();

// "Example Patient", born 2 January 1992, gender "F", id "1".
std::shared_ptr<const Patient> sampleReportTemplatePatient();

}  // namespace vx::views::reports
