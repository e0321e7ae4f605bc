/*
 * Shows the clinic's entry in the public directory as an editable form and stores what the user
 * changes. A watcher on the directory provider drives rebuild, which shows a loading state or
 * builds a form from the stored entry. The save button runs the other way: saveChanges validates
 * the form, gathers its values into a new entry and starts a coroutine that hands it to the
 * provider. Form, fields and gathering are tied together by field name strings, so a name has to
 * be the same in buildForm and saveChanges.
 */
#include "views/screens/preferences/preferences_public_directory_section.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/external_validation.h"
#include "providers/public_directory_provider.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_country_state_fields.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_searchable_dropdown_field.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

const QString enableField = QStringLiteral("enable");

// The fields' list; tinted faintly grey while the stored entry is not listed.
class FieldsArea : public QWidget {
public:
  // The tint is fixed at construction from the stored entry, so flipping the switch does not
  // change it until the form is built again.
  FieldsArea(bool tinted, QWidget* parent) : QWidget(parent), tinted_(tinted) {}

protected:
  void paintEvent(QPaintEvent*) override {
    if (!tinted_) return;
    QPainter p(this);
    QColor tint = lightGreyColor;
    tint.setAlphaF(0.1);
    p.fillRect(rect(), tint);
  }

private:
  bool tinted_;
};

// An empty field becomes no value rather than an empty string. A name the form has no value for
// ends the same way, since an invalid QVariant converts to an empty string.
std::optional<QString> textOf(const AppForm& form, const QString& name) {
  const QString text = form.value(name).toString();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

PreferencesPublicDirectorySection::PreferencesPublicDirectorySection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent), watcher_(*context.container, this, [this] { rebuild(); }) {
  auto* column = sectionColumn(this);
  slot_ = new StateSlot(this);
  slot_->setObjectName(QStringLiteral("publicDirectorySection.slot"));
  column->addWidget(slot_, 1);
  // Comes last because rebuild writes into slot_, which has to exist by then.
  watcher_.rebuildNow();
}

void PreferencesPublicDirectorySection::rebuild() {
  const auto entry = watcher_.watch(providers::publicDirectoryProvider);
  // A false result ends the rebuild, so the value below is dereferenced only after true. The
  // skeleton takes 70 % of the window's height, cut to whole pixels: 905 gives 633.
  if (!slot_->showAsyncState(context_, entry, {.loading = [this] {
                               const int high = window() ? int(window()->height() * 0.7) : 400;
                               return new SkeletonLoader({.type = SkeletonType::singleLine, .height = double(high)});
                             }}))
    return;
  const providers::PublicDirectoryState& held = *entry.valueOrNull();
  // The form follows the stored entry; the same entry again keeps what the user typed.
  if (shownOnce_ && held.get() == shownEntry_) return;
  // Entries are compared by address, not by content: a new object with equal fields still replaces
  // the form and what was typed. The flag is needed because a loaded state may hold a null entry,
  // which the pointer alone could not tell from nothing shown yet.
  shownOnce_ = true;
  shownEntry_ = held.get();
  // The old fields were built on form_, so they go before buildForm deletes it.
  delete slot_->dataWidget();
  slot_->setDataWidget(buildForm(held.get()));
  slot_->showData();
}

// A null entry gives blank fields and the switch off. The form object is a child of the section,
// not of the returned widget, so deleting that widget leaves it alive and it is deleted here by
// hand.
QWidget* PreferencesPublicDirectorySection::buildForm(const PublicDirectoryEntry* entry) {
  delete form_;
  form_ = new AppForm(this);
  auto* root = new QWidget;
  root->setObjectName(QStringLiteral("publicDirectorySection.form"));
  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::sPlus);
  column->addWidget(new PreferenceSectionTitle(ps::publicDirectoryTitle, true, root));
  auto* enable = new AppSwitchField(form_,
                                    {.name = enableField,
                                     .initialValue = entry && entry->enabled.value_or(false),
                                     .offText = ps::no,
                                     .onText = ps::yes,
                                     .textColorStyle = SwitchTextColorStyle::colorized},
                                    root);
  enable->setObjectName(QStringLiteral("publicDirectorySection.enable"));
  enable->track()->setAccessibleName(ps::listMe);
  column->addWidget(preferenceRow(ps::listMe, enable, 180, root));
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, root));

  auto* scroll = new FittedScrollArea(root);
  scroll->setObjectName(QStringLiteral("publicDirectorySection.scroll"));
  // No entry, an unset flag and a false flag all count as not listed.
  auto* fields = new FieldsArea(!entry || !entry->enabled.value_or(false), nullptr);
  fields->setObjectName(QStringLiteral("publicDirectorySection.fields"));
  auto* list = new QVBoxLayout(fields);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(theme::space::sPlus);
  // One name serves as form key, as lookup key in the stored entry and as object name suffix:
  // "city" gives publicDirectorySection.city.
  const auto text = [&](const QString& name, const QString& label) {
    auto* field = new AppTextField(form_,
                                   {.name = name,
                                    .initialValue = entry ? entry->getFieldValue(name) : std::nullopt,
                                    .label = label,
                                    .alignment = RowAlignment::spaceBetween,
                                    .maxLength = fieldMaxLength,
                                    .width = 350},
                                   fields);
    field->setObjectName(QStringLiteral("publicDirectorySection.") + name);
    list->addWidget(field);
    list->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, fields));
  };
  text(QStringLiteral("registration_name"), ps::practitionerName);
  text(QStringLiteral("business_name"), ps::clinicName);
  text(QStringLiteral("street_address"), ps::streetAddress);
  text(QStringLiteral("street_address_2"), ps::streetAddress2);
  text(QStringLiteral("city"), ps::city);
  // No field names are passed here, yet saveChanges reads the choices as "country" and "state", so
  // the widget has to register them under those names.
  auto* place = new AppCountryStateFields({.formKey = form_,
                                           .initialCountry = entry ? entry->country : std::nullopt,
                                           .initialState = entry ? entry->state : std::nullopt,
                                           .width = 350},
                                          fields);
  place->setObjectName(QStringLiteral("publicDirectorySection.countryState"));
  list->addWidget(place);
  list->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, fields));
  text(QStringLiteral("zip"), ps::zip);
  text(QStringLiteral("email"), ps::email);
  text(QStringLiteral("phone"), ps::phone);
  text(QStringLiteral("website"), ps::website);
  list->addStretch();
  scroll->setContent(fields);
  column->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* save =
      new AppButton(ButtonType::primary, {.text = ps::saveChanges, .onPressed = [this] { saveChanges(); }}, root);
  save->setObjectName(QStringLiteral("publicDirectorySection.save"));
  buttons->addWidget(save);
  column->addLayout(buttons);
  return root;
}

// The entry starts out empty instead of as a copy of the stored one, so a new form field also
// needs a line here or its value is not passed on.
void PreferencesPublicDirectorySection::saveChanges() {
  if (!form_ || !form_->saveAndValidate()) return;
  const AppForm& form = *form_;
  PublicDirectoryEntry entry;
  entry.registrationName = textOf(form, QStringLiteral("registration_name"));
  entry.businessName = textOf(form, QStringLiteral("business_name"));
  entry.streetAddress1 = textOf(form, QStringLiteral("street_address"));
  entry.streetAddress2 = textOf(form, QStringLiteral("street_address_2"));
  entry.city = textOf(form, QStringLiteral("city"));
  entry.state = textOf(form, QStringLiteral("state"));
  entry.zip = textOf(form, QStringLiteral("zip"));
  entry.country = textOf(form, QStringLiteral("country"));
  entry.phone = textOf(form, QStringLiteral("phone"));
  entry.website = textOf(form, QStringLiteral("website"));
  entry.email = textOf(form, QStringLiteral("email"));
  // Always set to true or false, never left unset as a stored entry's flag may be.
  entry.enabled = form.value(enableField).isValid() && form.value(enableField).toBool();
  spawn(save(QPointer<PreferencesPublicDirectorySection>(this), context_, std::move(entry)));
}

// Everything is taken by value because the section may be destroyed while the save is waiting;
// self then turns null.
QCoro::Task<> PreferencesPublicDirectorySection::save(QPointer<PreferencesPublicDirectorySection> self,
                                                      ScreenContext context, PublicDirectoryEntry entry) {
  // The closure keeps its own copy of the entry and, like the errors object below, is a local of
  // this coroutine, so both last across the await.
  auto upsert = [container = context.container, entry]() -> QCoro::Task<> {
    return container->notifier(providers::publicDirectoryProvider).upsert(entry);
  };
  FormFieldErrors errors(self->form_);
  auto saving = providers::externalValidation(context.ui, &errors, upsert, {.persistDialogError = true});
  const bool saved = co_await saving;
  // After a failed save, or once the section is gone, no confirmation is shown.
  if (!saved || !self) co_return;
  // The state is read afresh after the save, and the toast appears only if the provider now holds
  // a non-null entry.
  const auto state = context.container->read(providers::publicDirectoryProvider);
  if (state.valueOrNull() && *state.valueOrNull() && context.ui.toasts)
    context.ui.toasts->showTips(ps::directoryUpdated, 5);
}

}  // namespace vx::views
