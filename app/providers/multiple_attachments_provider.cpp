/*
 * Lists attachments by flag and changes them through the service, never by editing the loaded
 * list. After a successful create or destroy the notifier invalidates itself, so build fetches the
 * list again under the member's own flag. Errors leave through the co_await before that step, so a
 * failed call triggers no reload.
 */
#include "providers/multiple_attachments_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<QList<vx::Attachment>> MultipleAttachments::build(state::Ref, QString flag) {
  vx::Attachment blank;
  auto request = blank.fetchMany(Json{{"flag", json::from(flag)}});
  const data::SearchResult<vx::Attachment> page = co_await std::move(request);
  co_return page.resources;
}

QCoro::Task<> MultipleAttachments::create(QString content, std::optional<QString> description,
                                          std::optional<QString> extension, std::optional<QString> filename) {
  vx::Attachment record;
  record.base64 = std::move(content);
  record.description = std::move(description);
  record.extension = std::move(extension);
  record.filename = std::move(filename);
  record.flag = QStringLiteral("report cover page");
  const state::Ref r = ref();
  // Copied before setLoading replaces the state, as the catch block needs it. It is put back only
  // while this build is in use, so a newer build's list is not overwritten.
  const state::AsyncValue<QList<vx::Attachment>> previous = state();
  setLoading();
  try {
    auto request = record.create();
    co_await std::move(request);
  } catch (...) {
    if (r.alive()) setState(previous);
    throw;
  }
  r.invalidateSelf();
}

QCoro::Task<> MultipleAttachments::destroy(qsizetype position) {
  if (!state().isData()) co_return;
  const QList<vx::Attachment>& list = state().value();
  if (position < 0 || position >= list.size()) co_return;
  vx::Attachment record = list[position];
  const state::Ref r = ref();
  auto request = record.destroy();
  co_await std::move(request);
  r.invalidateSelf();
}

QCoro::Task<bool> MultipleAttachments::destroyById(QString id) {
  const state::Ref r = ref();
  qsizetype position = -1;
  if (state().isData()) {
    const QList<vx::Attachment>& list = state().value();
    for (qsizetype i = 0; i < list.size() && position < 0; ++i)
      if (list[i].id == id) position = i;
  }
  if (position < 0) {
    r.invalidateSelf();
    co_return false;
  }
  // Nothing suspends between the search and this read, so the position still fits the list. The
  // record is copied because the list may be replaced during the wait.
  vx::Attachment record = state().value()[position];
  auto request = record.destroy();
  co_await std::move(request);
  r.invalidateSelf();
  co_return true;
}

}  // namespace vx::providers
