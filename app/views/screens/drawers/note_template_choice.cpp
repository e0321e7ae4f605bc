/*
 * Offers note templates as drop-down items keyed by list position and puts the chosen one's text
 * into the editor.
 */
#include "views/screens/drawers/note_template_choice.h"

#include <QPointer>

#include "rich_text/delta_helpers.h"
#include "rich_text/quill_controller.h"

namespace vx::views {

AppDropdownField::Items noteTemplateChoices(const QList<CustomNoteTemplate>& templates) {
  AppDropdownField::Items items;
  // The first of two templates gets key 0, the second key 1; one without a name still keeps its
  // place.
  for (qsizetype i = 0; i < templates.size(); ++i)
    items.append({FieldValue(int(i)), templates[i].name.value_or(QString())});
  return items;
}

void insertNoteTemplate(quill::QuillController& controller, const QList<CustomNoteTemplate>& templates,
                        const FieldValue& choice, AppDropdownField* field) {
  if (!choice.isValid()) return;
  const int index = choice.toInt();
  if (index < 0 || index >= templates.size()) return;
  quill::replaceSelectionWithDelta(controller, quill::parseDeltaOrPlain(templates[index].templateText),
                                   controller.selection());
  // After the field has finished announcing this choice.
  QPointer<AppDropdownField> guarded(field);
  // Queued, so it runs from the event loop after the current call returns.
  QMetaObject::invokeMethod(
      field,
      [guarded] {
        if (guarded && guarded->fieldState()) guarded->fieldState()->reset();
      },
      Qt::QueuedConnection);
}

}  // namespace vx::views
