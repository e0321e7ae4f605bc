/*
 * Holds one clinic attachment found by its flag and writes it back to the service. Save and
 * destroy work on a copy of the loaded record and show the loading state during the request. After
 * it they evict the cached address and, if the provider is still alive, publish the result.
 */
#include "providers/attachment_provider.h"

#include "providers/extensions/cloud_image_cache.h"
#include "providers/extensions/record_saving.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<AttachmentRecord> Attachment::build(state::Ref, QString flag) {
  vx::Attachment blank;
  auto request = blank.fetchMany(Json{{"flag", json::from(flag)}});
  const data::SearchResult<vx::Attachment> page = co_await std::move(request);
  if (page.totalResources < 1 || page.resources.isEmpty()) co_return std::make_shared<const vx::Attachment>();
  co_return std::make_shared<const vx::Attachment>(page.resources.first());
}

QCoro::Task<> Attachment::save(std::optional<QString> content, std::optional<QString> extension,
                               std::optional<QString> filename) {
  const AttachmentRecord* current = state().isData() ? state().valueOrNull() : nullptr;
  if (!current) co_return;
  // A copy, since `current` points into the state that setLoading replaces.
  vx::Attachment record = (*current)->copyWith(std::move(content), std::move(extension), std::move(filename));
  const state::Ref r = ref();
  // Read before the wait, after which the ref may be dead.
  CloudImageCache* cache = r.read(cloudImageCacheProvider);
  setLoading();
  auto save = createOrUpdate(record);
  co_await std::move(save);
  // Done before the alive check, so the old address goes even when the provider was released
  // during the request.
  if (record.id) evictUploadedImage(cache, *record.id);
  if (!r.alive()) co_return;
  setData(std::make_shared<const vx::Attachment>(std::move(record)));
  r.invalidateSelf();
}

QCoro::Task<> Attachment::destroy() {
  const AttachmentRecord* current = state().isData() ? state().valueOrNull() : nullptr;
  if (!current || !(*current)->id) co_return;
  vx::Attachment record = **current;
  const state::Ref r = ref();
  CloudImageCache* cache = r.read(cloudImageCacheProvider);
  setLoading();
  auto request = record.destroy();
  co_await std::move(request);
  evictUploadedImage(cache, *record.id);
  if (r.alive()) setData(std::make_shared<const vx::Attachment>());
}

}  // namespace vx::providers
