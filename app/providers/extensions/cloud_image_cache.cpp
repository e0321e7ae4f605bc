#include "providers/extensions/cloud_image_cache.h"

#include "utils/service_config.h"

namespace vx::providers {

namespace {
CloudImageCache* installed = nullptr;
}

void setCloudImageCache(CloudImageCache* cache) { installed = cache; }
CloudImageCache* cloudImageCache() { return installed; }

QString uploadUrl(const QString& attachmentId) {
  return config::serviceBaseUrlText() + QStringLiteral("uploads/") + attachmentId;
}

void evictUploadedImage(const QString& attachmentId) {
  if (installed) installed->evict(uploadUrl(attachmentId));
}

}  // namespace vx::providers
