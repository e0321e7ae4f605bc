/*
 * Shows the clinic's record settings as a scrolling form and writes a setting when its control
 * reports a change. setPreferences() throws away the previous form and builds a new one from the
 * given preferences, so the controls start from the stored values. The check boxes, the skin tone
 * switch and the custom field write through startSettingWrite(); the date format goes through
 * storeDateFormat(), which also updates the formatter in use. Only the custom field compares with
 * the stored value before writing, because it can report the end of an edit that changed nothing.
 */
#include "views/screens/preferences/preferences_records_section.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "providers/preferred_date_formatter_provider.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

// The key of the stored setting. The form field that edits it is registered as "custom_field", and
// saveCustomField() looks it up under that name.
const QString customFieldSetting = QStringLiteral("custom_field_name");
const QString skinToneSetting = QStringLiteral("default_skin_tone");
const QString dateFormatSetting = QStringLiteral("date_format");
const QString scaleDownSetting = QStringLiteral("scale_down_imported_images");
// Written when the drop-down reports no value. It is not preselected when the clinic has no stored
// format.
const QString defaultDateFormat = QStringLiteral("yyyy-MM-dd");

// A skin tone swatch of the switch, 30 by 30.
class Swatch : public QWidget {
public:
  // A plain colour carries no text, so the accessible name is what tells the two swatches apart
  // for a screen reader.
  Swatch(QColor color, const QString& name, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(theme::sizes::preferences::recordSwatchSide, theme::sizes::preferences::recordSwatchSide);
    setAccessibleName(name);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), color_);
  }

private:
  QColor color_;
};

// Once stored, every date display of the application follows the pattern.
QCoro::Task<> storeDateFormat(QPointer<QWidget> view, ScreenContext context, QString pattern) {
  // The parameters are taken by value because the coroutine can still be running after the handler
  // that started it has returned.
  auto writing = writeSetting(context, view, dateFormatSetting, pattern, ps::updatedDateFormat);
  // The formatter changes only after the write has reported success, so a failed write does not
  // switch the displayed dates to a pattern that was not stored.
  if (co_await writing) context.container->notifier(providers::preferredDateFormatterProvider).set(pattern);
}

// Flags are stored as text; the check boxes read them back by comparing with exactly "true".
QString flagText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

PreferencesRecordsSection::PreferencesRecordsSection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent) {
  // setPreferences() adds its scroll area to layout(), so the column has to be in place before the
  // first call.
  sectionColumn(this);
}

void PreferencesRecordsSection::setPreferences(const DatabasePreferencesMap& preferences) {
  // On the first call both pointers are null and the deletes do nothing. On later calls the
  // widgets go first, then the form their fields were created with.
  delete content_;
  delete form_;
  form_ = new AppForm(this);
  auto* scroll = new FittedScrollArea(this);
  scroll->setObjectName(QStringLiteral("recordsSection.scroll"));
  content_ = scroll;
  auto* inner = new QWidget;
  inner->setObjectName(QStringLiteral("recordsSection.content"));
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::sPlus);
  column->addWidget(new PreferenceSectionTitle(ps::generalSettings, true, inner));
  // The change handlers keep their own copy of the context and a guarded pointer to the section,
  // so they do not refer to this method's locals once it has returned.
  const ScreenContext context = context_;
  QPointer<PreferencesRecordsSection> self(this);

  struct Check {
    QString setting;
    QString label;
    QString toast;
  };
  const Check checks[] = {
      {QStringLiteral("display_current_patient_age"), ps::displayAge, ps::updatedDisplayAge},
      {QStringLiteral("bypass_privacy_warning_alert"), ps::bypassPrivacy, ps::updatedBypassPrivacy},
      {QStringLiteral("show_photos_in_patient_list"), ps::showPhotos, ps::updatedShowPhotos},
      {scaleDownSetting, ps::scaleDown, ps::updatedScaleDown},
  };
  // The handler below captures check by value: the array ends with this method, while the box can
  // report a change long after.
  for (const Check& check : checks) {
    // The image scaling falls back on its built-in default when the clinic lacks the setting.
    const std::optional<QString> stored =
        check.setting == scaleDownSetting && preferences
            ? std::optional<QString>(NimbrelTenantPreferences::fromPrefs(scaleDownSetting, *preferences))
            : storedSetting(preferences, check.setting);
    // Only the text "true" ticks the box. A missing setting or any other text, such as "TRUE" or
    // "1", shows it unticked.
    auto* box =
        new AppCheckboxField(form_,
                             {.name = check.setting,
                              .label = check.label,
                              .initialValue = stored == QStringLiteral("true"),
                              .onChanged =
                                  [self, context, check](bool on) {
                                    if (self)
                                      startSettingWrite(context, self, check.setting, flagText(on), check.toast);
                                  },
                              .type = CheckboxType::gray},
                             inner);
    box->setObjectName(QStringLiteral("recordsSection.") + check.setting);
    column->addWidget(box);
    column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, inner));
  }

  // Both ending the edit and pressing Enter lead to saveCustomField(), and leaving the field
  // counts as ending the edit. The method drops calls that have nothing new to store.
  auto* custom = new AppTextField(form_,
                                  {.name = QStringLiteral("custom_field"),
                                   .initialValue = storedSetting(preferences, customFieldSetting),
                                   .label = ps::customFieldTitle,
                                   .maxLength = customFieldMaxLength,
                                   .width = 180,
                                   .onSubmitted = [this](const QString&) { saveCustomField(); },
                                   .onEditingComplete = [this] { saveCustomField(); },
                                   .completeOnBlur = true},
                                  inner);
  custom->setObjectName(QStringLiteral("recordsSection.customField"));
  column->addWidget(custom);
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, inner));

  // On means "dark" and off means "light". A missing setting, or any text other than "dark",
  // starts the switch at light.
  auto* skin = new AppSwitchField(
      form_,
      {.name = QStringLiteral("skin_tone"),
       .initialValue = storedSetting(preferences, skinToneSetting) == QStringLiteral("dark"),
       .offLabel = new Swatch(lightSkinTone, ps::lightSkin, nullptr),
       .onLabel = new Swatch(darkSkinTone, ps::darkSkin, nullptr),
       .textColorStyle = SwitchTextColorStyle::colorized,
       .onChanged =
           [self, context](bool on) {
             if (self)
               startSettingWrite(context, self, skinToneSetting, on ? QStringLiteral("dark") : QStringLiteral("light"),
                                 ps::updatedSkinTone);
           }},
      inner);
  skin->setObjectName(QStringLiteral("recordsSection.skinTone"));
  skin->track()->setAccessibleName(ps::skinToneDefault);
  column->addWidget(preferenceRow(ps::skinToneDefault, skin, 180, inner));
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, inner));

  // The first text of each pair is the value that is stored, the second the label the user sees.
  // Choosing "DD-MM-YYYY" stores "dd-MM-yyyy".
  const AppDropdownField::Items formats{{QStringLiteral("yyyy-MM-dd"), QStringLiteral("YYYY-MM-DD")},
                                        {QStringLiteral("yyyy-dd-MM"), QStringLiteral("YYYY-DD-MM")},
                                        {QStringLiteral("MM-dd-yyyy"), QStringLiteral("MM-DD-YYYY")},
                                        {QStringLiteral("dd-MM-yyyy"), QStringLiteral("DD-MM-YYYY")}};
  // Without a stored format the drop-down starts with no value, rather than presenting the default
  // as the clinic's choice.
  const std::optional<QString> storedFormat = storedSetting(preferences, dateFormatSetting);
  auto* dates = new AppDropdownField(form_,
                                     {.name = dateFormatSetting,
                                      .items = formats,
                                      .initialValue = storedFormat ? QVariant(*storedFormat) : QVariant(),
                                      .label = ps::preferredDateFormat,
                                      .width = 180,
                                      .onChanged =
                                          [self, context](const FieldValue& value) {
                                            if (!self) return;
                                            // Clearing the choice stores "yyyy-MM-dd", so the
                                            // setting and the formatter get a usable pattern
                                            // instead of an empty one.
                                            const QString pattern =
                                                value.isValid() ? value.toString() : defaultDateFormat;
                                            spawn(storeDateFormat(QPointer<QWidget>(self.data()), context, pattern));
                                          }},
                                     inner);
  dates->setObjectName(QStringLiteral("recordsSection.dateFormat"));
  column->addWidget(dates);
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, inner));
  column->addStretch();
  scroll->setContent(inner);
  layout()->addWidget(scroll);
  // A rebuild can add the scroll area to a section that is already on screen, where Qt does not
  // show a new child at once.
  scroll->show();
}

// Stores the custom field's title if it differs from both the value first shown and the value now
// stored. Does nothing when the form or its field does not exist.
void PreferencesRecordsSection::saveCustomField() {
  FormFieldState* field = form_ ? form_->field(QStringLiteral("custom_field")) : nullptr;
  // Only what the user changed since the section showed it.
  if (!field || !field->isChanged()) return;
  const QString text = field->value().toString();
  // An emptied field stores the default title. The comparison below uses this replaced text, so
  // emptying a field whose stored title is already the default writes nothing.
  const QString stored = text.isEmpty() ? ps::customDefault : text;
  // Reads the provider again instead of using the preferences the form was built from, since the
  // setting may have been written since then. While nothing is loaded, an empty map stands in.
  if (storedSetting(context_.container->read(providers::databasePreferencesProvider).valueOrNull()
                        ? *context_.container->read(providers::databasePreferencesProvider).valueOrNull()
                        : DatabasePreferencesMap(),
                    customFieldSetting) == stored)
    return;
  startSettingWrite(context_, this, customFieldSetting, stored, ps::updatedCustomField);
}

}  // namespace vx::views
