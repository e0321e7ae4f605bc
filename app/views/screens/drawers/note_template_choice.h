#pragma once

// The template drop-down of the notes drawer and the report e-mail dialog: the clinic's templates
// as its choices, and a choice inserting that template's text over the editor's selection.

#include <QList>

#include "data_layer/models/custom_note_template.h"
#include "views/shared/forms/app_dropdown_field.h"

namespace vx::views {

namespace quill {
class QuillController;
}

// The templates keyed by their position in the list, shown by name.
AppDropdownField::Items noteTemplateChoices(const QList<CustomNoteTemplate>& templates);

// Replaces the selection with the chosen template's text (a text that is no delta goes in as
// plain text), the caret after it, then sets `field` back to no choice, so that the same
// template can be chosen again. No choice, or one outside the list, does nothing.
void insertNoteTemplate(quill::QuillController& controller, const QList<CustomNoteTemplate>& templates,
                        const FieldValue& choice, AppDropdownField* field);

}  // namespace vx::views
