/*
 * Builds the download address of a clinic file and uses that same text as the key for evicting it.
 */
#include "providers/extensions/cloud_image_cache.h"

#include "utils/service_config.h"

namespace vx::providers {

QString uploadUrl(const QString& attachmentId) {
  return config::serviceBaseUrlText() + QStringLiteral("uploads/") + attachmentId;
}

void evictUploadedImage(CloudImageCache* cache, const QString& attachmentId) {
  if (cache) cache->evict(uploadUrl(attachmentId));
}

}  // namespace vx::providers
