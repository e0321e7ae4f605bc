/*
 * Keeps one attachment's bytes in step with the current id: setId bumps a generation counter and
 * spawns load, which stores its result and emits loaded if that counter has not moved meanwhile.
 */
#include "views/screens/reports/clinic_logo_bytes.h"

#include "providers/attachment_actions.h"
#include "providers/background_calls.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"

namespace vx::views::reports {

void ClinicLogoBytes::setId(std::optional<QString> id) {
  if (id && id->isEmpty()) id.reset();
  // The same id without bytes goes on, so setting it again retries a failed load.
  if (id == id_ && (bytes_ || !id)) return;
  // Bumped for a cleared id too, or a load still running would put the former logo back.
  ++generation_;
  id_ = id;
  if (!id) {
    bytes_.reset();
    return;
  }
  spawn(load(this, *id, generation_));
}

QCoro::Task<> ClinicLogoBytes::load(QPointer<ClinicLogoBytes> self, QString id, quint64 generation) {
  std::optional<QByteArray> bytes;
  try {
    auto fetching = providers::fetchAttachmentContent(id);
    bytes = co_await std::move(fetching);
  } catch (...) {
    Logger::error(QStringLiteral("Failed to preload clinic logo for reports: ") +
                  providers::failureText(std::current_exception()));
  }
  // self is tested first: the object may be gone after the await.
  if (!self || self->generation_ != generation) co_return;
  self->bytes_ = bytes;
  emit self->loaded();
}

QCoro::Task<std::optional<QByteArray>> ClinicLogoBytes::fetch(QString id) {
  try {
    auto fetching = providers::fetchAttachmentContent(id);
    co_return co_await std::move(fetching);
  } catch (...) {
    Logger::error(QStringLiteral("Failed to load clinic logo for PDF: ") +
                  providers::failureText(std::current_exception()));
  }
  co_return std::nullopt;
}

}  // namespace vx::views::reports
