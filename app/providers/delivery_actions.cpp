/*
 * Sends a report e-mail, then records its effects in order: the patient's address first, the
 * exams' delivery mark last.
 */
#include "providers/delivery_actions.h"

#include <utility>

#include "data_layer/cloud/cloud_access.h"
#include "data_layer/models/exam.h"
#include "providers/current_patient_provider.h"

namespace vx::providers {

QCoro::Task<> recordReportDelivery(QStringList examIds, QString via) {
  Exam exam;
  auto recording = exam.updateDeliveryInfo(std::move(examIds), std::move(via));
  co_await std::move(recording);
}

// The container is held by reference and used after an await, so it must outlive the task.
QCoro::Task<bool> sendReportEmail(state::ProviderContainer& container, EmailReport::Message message,
                                  std::optional<QStringList> examIds) {
  EmailReport service;
  auto sending = service.send(message);
  const bool sent = co_await std::move(sending);
  if (!sent) co_return false;
  if (message.updatePatientEmail) container.notifier(currentPatientProvider).updateEmailLocally(message.mailTo);
  if (examIds && message.type == QStringLiteral("report")) {
    // An error from here reaches the caller after the e-mail has gone out, so an exception does
    // not prove that nothing was sent.
    auto recording = recordReportDelivery(std::move(*examIds), QStringLiteral("email"));
    co_await std::move(recording);
  }
  co_return true;
}

}  // namespace vx::providers
