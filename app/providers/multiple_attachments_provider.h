#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "data_layer/models/attachment.h"
#include "state/state.h"

namespace vx::providers {

// All clinic attachments with a given flag ("report cover page"), as the service lists them.
class MultipleAttachments : public state::AsyncNotifier<QList<vx::Attachment>> {
public:
  QCoro::Task<QList<vx::Attachment>> build(state::Ref ref, QString flag);

  // Creates a cover page (the flag is always "report cover page", whatever the member's key)
  // and reloads the list. The state is loading meanwhile; a failed create puts the previous list
  // back and passes the error on.
  QCoro::Task<> create(QString content, std::optional<QString> description, std::optional<QString> extension,
                       std::optional<QString> filename);
  // Deletes the attachment at that position of the loaded list and reloads it; a position outside
  // the list (negative or past the end) does nothing.
  QCoro::Task<> destroy(qsizetype position);
  // Deletes the attachment of that id, looked up in the list as it is now, and reloads the list.
  // False when the list is not loaded or no longer holds it: nothing is deleted, and the list is
  // loaded again so that it shows what the service holds.
  QCoro::Task<bool> destroyById(QString id);
};

inline const auto multipleAttachmentsProvider =
    state::asyncFamily<MultipleAttachments, QString>("multipleAttachmentsProvider", state::Lifetime::released);

}  // namespace vx::providers
