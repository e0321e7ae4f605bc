#pragma once

#include <QString>

#include "state/state.h"

namespace vx::providers {

// The cache of images loaded from the cloud service, keyed by their download address. The cloud
// image views implement it and the application's container overrides cloudImageCacheProvider
// with theirs; the providers that replace or remove a stored file evict its address so that the
// views load the file anew. Nothing is owned here: the cache outlives the container.
class CloudImageCache {
public:
  virtual ~CloudImageCache() = default;
  virtual void evict(const QString& url) = 0;
};

// The container's cloud image cache (not owned), none unless overridden.
class CloudImageCacheState : public state::Notifier<CloudImageCache*> {
public:
  CloudImageCache* build(state::Ref) { return nullptr; }
};

inline const auto cloudImageCacheProvider =
    state::valueProvider<CloudImageCacheState>("cloudImageCacheProvider", state::Lifetime::kept);

// The download address of a clinic file: the service's base URL, "uploads/" and its id.
QString uploadUrl(const QString& attachmentId);
// Evicts the file's download address from `cache`, if there is one.
void evictUploadedImage(CloudImageCache* cache, const QString& attachmentId);

}  // namespace vx::providers
