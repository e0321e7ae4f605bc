#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/search_result.h"
#include "data_layer/models/exam.h"
#include "utils/json.h"

namespace vx::providers {

// An exam as the providers hold it; null for none.
using ExamRecord = std::shared_ptr<const Exam>;

// The relations every exam list of the providers includes.
inline const QStringList examIncludes = {QStringLiteral("patient"), QStringLiteral("imbalance-overrides")};

// One page of exams with the patient and the imbalance overrides included: the filters in the
// given order, the sort, the page number and the page size.
QCoro::Task<data::SearchResult<Exam>> fetchExamPage(Json filters, QString sort, qint64 page, qint64 pageSize);

// The first exam of a page, or null.
ExamRecord firstExam(const data::SearchResult<Exam>& page);

}  // namespace vx::providers
