#pragma once

#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/patient_attachment.h"
#include "state/state.h"

namespace vx::providers {

using PatientAttachmentRecord = std::shared_ptr<const PatientAttachment>;

// A patient file being edited, keyed by (patient id, attachment id or none, flag): without an id
// a new unsaved file of the patient with that flag; with one the stored file, with its content
// unless the flag is "attachment" (documents are never downloaded here).
class CurrentAttachment : public state::AsyncNotifier<PatientAttachmentRecord> {
public:
  QCoro::Task<PatientAttachmentRecord> build(state::Ref ref, QString patientId, std::optional<QString> attachmentId,
                                             QString flag);

  // Saves the loaded file with the given name, extension and description, and the given content
  // or, when none, the loaded one: a new file is created with its content; a stored document
  // ("attachment") is updated without its content; any other stored file with "?with-base64".
  // Then reloads. False while no file is loaded. The state is loading meanwhile; a failed request
  // puts the previous file back and passes the error on.
  QCoro::Task<bool> save(std::optional<QString> content, std::optional<QString> filename,
                         std::optional<QString> extension, std::optional<QString> description);
};

inline const auto currentAttachmentProvider =
    state::asyncFamily<CurrentAttachment, QString, std::optional<QString>, QString>("currentAttachmentProvider",
                                                                                    state::Lifetime::released);

}  // namespace vx::providers
