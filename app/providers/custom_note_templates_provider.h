#pragma once

#include <QList>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/custom_note_template.h"
#include "state/state.h"

namespace vx::providers {

// The clinic's note templates of one template type ("patient", "treatment", "email"): the first
// page of up to 100. Saves and deletes reload the list from the service.
class CustomNoteTemplates : public state::AsyncNotifier<QList<CustomNoteTemplate>> {
public:
  QCoro::Task<QList<CustomNoteTemplate>> build(state::Ref ref, QString templateType);

  // Without a position creates an HTML template of this member's type (also while the list has
  // not loaded or failed to); with one updates the template at that position of the loaded list.
  // Then reloads. Nothing for a position while no list is loaded or outside it. A failed request
  // leaves the list as it was.
  QCoro::Task<> save(QString name, QString templateText, std::optional<qsizetype> position = std::nullopt);
  // Deletes the template at that position and reloads; nothing outside the list.
  QCoro::Task<> destroy(qsizetype position);

private:
  QString templateType_;  // the member's key, the type of the templates it creates
};

inline const auto customNoteTemplatesProvider =
    state::asyncFamily<CustomNoteTemplates, QString>("customNoteTemplatesProvider", state::Lifetime::released);

}  // namespace vx::providers
