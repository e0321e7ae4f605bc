#pragma once

// What delivering a report records: the e-mail sent by the service, and the exams it held marked
// as delivered. Nothing here knows a widget; failures of the service are passed on as its
// exceptions.

#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/email_report.h"
#include "state/provider_container.h"

namespace vx::providers {

// Marks the exams of a delivered report as delivered `via` "email", "pdf" or "print". An empty
// list sends nothing.
QCoro::Task<> recordReportDelivery(QStringList examIds, QString via);

// Sends the e-mail; false when the service did not send it, and nothing else happens. Once sent:
// the current patient's e-mail address becomes the address written (when the message asks for
// it), and a report's exams are marked as delivered by e-mail (recordReportDelivery).
QCoro::Task<bool> sendReportEmail(state::ProviderContainer& container, EmailReport::Message message,
                                  std::optional<QStringList> examIds);

}  // namespace vx::providers
