/*
 * Builds the section holding one switch that picks photos or anatomical drawings as the default
 * treatment image. The constructor only prepares the column; the widgets appear when
 * setPreferences receives the stored settings, and each further call replaces them. Flipping the
 * switch goes straight to a settings write, with no separate save step.
 */
#include "views/screens/preferences/preferences_treatment_section.h"

#include <QVBoxLayout>

#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {
const QString imageSetting = QStringLiteral("default_treatment_image");
}

PreferencesTreatmentSection::PreferencesTreatmentSection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent) {
  sectionColumn(this);
}

void PreferencesTreatmentSection::setPreferences(const DatabasePreferencesMap& preferences) {
  // Both pointers are QPointers, null before the first call, and deleting null does nothing, so
  // the first build and a rebuild share this path.
  delete content_;
  delete form_;
  form_ = new AppForm(this);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("treatmentSection.content"));
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::sPlus);
  column->addWidget(new PreferenceSectionTitle(ps::treatmentOptions, true, content_));
  // The switch's callback holds a guarded pointer and its own copy of the context, so it can tell
  // when the section has been destroyed and return.
  QPointer<PreferencesTreatmentSection> self(this);
  const ScreenContext context = context_;
  // Only the stored text "anatomical" starts the switch on; any other text shows as photo.
  auto* image = new AppSwitchField(
      form_,
      {.name = imageSetting,
       .initialValue = storedSetting(preferences, imageSetting) == QStringLiteral("anatomical"),
       .offText = ps::photo,
       .onText = ps::anatomical,
       .textColorStyle = SwitchTextColorStyle::colorized,
       .onChanged =
           [self, context](bool on) {
             if (!self) return;
             startSettingWrite(context, self, imageSetting, on ? QStringLiteral("anatomical") : QStringLiteral("photo"),
                               ps::updatedTreatmentImage);
           }},
      content_);
  image->setObjectName(QStringLiteral("treatmentSection.defaultTreatmentImage"));
  image->track()->setAccessibleName(ps::defaultTreatmentImage);
  column->addWidget(preferenceRow(ps::defaultTreatmentImage, image, 180, content_));
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, content_));
  column->addStretch();
  layout()->addWidget(content_);
  // On a rebuild the section may already be visible, and Qt does not show a child added then at
  // once.
  content_->show();
}

}  // namespace vx::views
