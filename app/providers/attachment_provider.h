#pragma once

#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/attachment.h"
#include "state/state.h"

namespace vx::providers {

using AttachmentRecord = std::shared_ptr<const vx::Attachment>;

// The clinic attachment with a given flag ("clinic_logo"): the first one the service lists, or
// a new empty attachment when the clinic has none. Its save and delete evict the file's download
// address from the cloud image cache, so that the views show the new file.
class Attachment : public state::AsyncNotifier<AttachmentRecord> {
public:
  QCoro::Task<AttachmentRecord> build(state::Ref ref, QString flag);

  // Creates (no id yet) or updates the attachment with the given content, extension and file name
  // (copyWith: a null extension or file name keeps the old one), evicts its address, publishes
  // the saved record and marks the provider for reloading. Nothing without a loaded attachment.
  // A failed request leaves the state loading and the cache untouched; the error passes on.
  QCoro::Task<> save(std::optional<QString> content, std::optional<QString> extension, std::optional<QString> filename);
  // The delete (named destroy, as the records name it): deletes a stored attachment, evicts its address and publishes a
  // new empty attachment. Nothing without a loaded attachment or without an id. A failed delete leaves the state
  // loading.
  QCoro::Task<> destroy();
};

inline const auto attachmentProvider =
    state::asyncFamily<Attachment, QString>("attachmentProvider", state::Lifetime::released);

}  // namespace vx::providers
