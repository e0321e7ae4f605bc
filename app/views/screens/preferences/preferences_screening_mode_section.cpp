/*
 * Edits one tenant setting as rich text. The constructor builds the editor on a controller this
 * view owns, setPreferences fills that controller from the first settings map it gets, and save
 * serializes the controller's document back into the same setting. The controller links the two,
 * so nothing typed reaches the setting before save runs.
 */
#include "views/screens/preferences/preferences_screening_mode_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "utils/json.h"
#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/buttons/app_button.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_paste.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {
const QString screeningSetting = QStringLiteral("screening_mode");
}

PreferencesScreeningModeSection::PreferencesScreeningModeSection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent), controller_(quill::createAppQuillController()) {
  auto* column = sectionColumn(this);
  column->addWidget(new PreferenceSectionTitle(ps::customReportText, true, this));
  canvas_ = new quill::QuillCanvas({.placeholder = ps::enterCustomReportText, .controller = controller_.get()}, this);
  canvas_->setObjectName(QStringLiteral("screeningSection.editor"));
  canvas_->editor()->setAccessibleName(ps::customReportText);
  column->addWidget(canvas_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* save = new AppButton(ButtonType::primary, {.text = ps::save, .onPressed = [this] { this->save(); }}, this);
  save->setObjectName(QStringLiteral("screeningSection.save"));
  buttons->addWidget(save);
  column->addLayout(buttons);
}

// Members are destroyed before the QWidget base deletes its children, so without the explicit
// delete the controller would go first and leave the canvas holding a dangling pointer. Deleting a
// child also detaches it from its parent, so it is not deleted twice.
PreferencesScreeningModeSection::~PreferencesScreeningModeSection() {
  // The editor lets go of the controller before it goes.
  delete canvas_;
}

void PreferencesScreeningModeSection::setPreferences(const DatabasePreferencesMap& preferences) {
  // The stored text once, when the section opens; later maps leave the user's edits alone.
  if (loaded_) return;
  loaded_ = true;
  const std::optional<QString> stored = storedSetting(preferences, screeningSetting);
  // A missing setting, blank text and the literal text "null" all open an empty document; other
  // text goes to the parser untrimmed.
  const bool none = !stored || stored->trimmed().isEmpty() || *stored == QStringLiteral("null");
  controller_->setDelta(none ? quill::documentDelta(Json::array()) : quill::parseDeltaOrPlain(stored));
  controller_->setSelection({0, 0});
}

void PreferencesScreeningModeSection::save() {
  const QString text = QString::fromStdString(controller_->delta().dump());
  startSettingWrite(context_, this, screeningSetting, text, ps::updatedScreeningMode);
}

}  // namespace vx::views
