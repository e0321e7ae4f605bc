/*
 * Drafts or fetches one attachment and writes an edited copy of it back. The published record is
 * never changed in place: save works on a copy, shows loading while the request runs, and ends by
 * invalidating the provider so that build runs again with the same key. For a key without an
 * attachment id, that rebuild gives a fresh unsaved record, not the one just created.
 */
#include "providers/current_attachment_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

namespace {
const QString documentFlag = QStringLiteral("attachment");
}

QCoro::Task<PatientAttachmentRecord> CurrentAttachment::build(state::Ref, QString patientId,
                                                              std::optional<QString> attachmentId, QString flag) {
  if (!attachmentId) {
    auto record = std::make_shared<PatientAttachment>();
    record->patient = Patient::withIdOnly(std::move(patientId));
    record->flag = std::move(flag);
    co_return record;
  }
  PatientAttachment blank;
  auto request = blank.fetchById(*attachmentId, flag != documentFlag);
  co_return std::make_shared<const PatientAttachment>(co_await std::move(request));
}

QCoro::Task<bool> CurrentAttachment::save(std::optional<QString> content, std::optional<QString> filename,
                                          std::optional<QString> extension, std::optional<QString> description) {
  if (!state().isData()) co_return false;
  // copyWith takes description before extension and filename, unlike save. All four have the same
  // type, so a swapped pair would still compile.
  PatientAttachment record =
      state().value()->copyWith(std::move(content), std::move(description), std::move(extension), std::move(filename));
  // Taken before the first suspension, because the provider may be released while the request
  // runs. The handler below asks it before touching the state.
  const state::Ref r = ref();
  const state::AsyncValue<PatientAttachmentRecord> previous = state();
  setLoading();
  try {
    if (!record.id) {
      auto request = record.create();
      co_await std::move(request);
    } else if (record.flag == documentFlag) {
      auto request = record.update();
      co_await std::move(request);
    } else {
      auto request = record.update(QStringLiteral("?with-base64"));
      co_await std::move(request);
    }
  } catch (...) {
    if (r.alive()) setState(previous);
    throw;
  }
  r.invalidateSelf();
  co_return true;
}

}  // namespace vx::providers
