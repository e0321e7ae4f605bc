#pragma once

#include <QString>

namespace vx::providers {

// The cache of images loaded from the cloud service, keyed by their download address. The
// cloud image views implement it and install themselves; the providers that replace or remove a
// stored file evict its address so that the views load the file anew. Nothing is owned here: the
// implementer uninstalls itself (nullptr) before it dies.
class CloudImageCache {
public:
  virtual ~CloudImageCache() = default;
  virtual void evict(const QString& url) = 0;
};

void setCloudImageCache(CloudImageCache* cache);
CloudImageCache* cloudImageCache();

// The download address of a clinic file: the service's base URL, "uploads/" and its id.
QString uploadUrl(const QString& attachmentId);
// Evicts the file's download address from the installed cache, if any.
void evictUploadedImage(const QString& attachmentId);

}  // namespace vx::providers
