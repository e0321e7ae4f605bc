/*
 * Keeps two dropdowns in step, the second offering the regions of the country chosen in the first.
 * A pick runs onCountryPicked, which records the country, empties the state's form value and, if
 * the country differs, has buildState replace the state dropdown. It is replaced because its
 * choices and initial value are handed over on construction. setInitialValues rebuilds both for
 * another record.
 */
#include "views/shared/forms/app_country_state_fields.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "utils/country_region_data.h"
#include "views/shared/text/preference_section_title.h"
#include "views/shared/forms/app_searchable_dropdown_field.h"
#include "views/shared/strings/form_strings.h"

namespace vx::views {
namespace {

constexpr int menuHeight = 320;
constexpr int indent = 10;
constexpr int gap = 5;
constexpr QMargins padding{10, 10, 10, 10};

AppSearchableDropdownField::Choices choicesOf(const CountryRegionData::Options& options) {
  AppSearchableDropdownField::Choices out;
  out.reserve(options.size());
  for (const auto& [value, text] : options) out.append({value, text});
  return out;
}

}  // namespace

// The selected country is read from options_, since the parameter has been moved from by then.
// This relies on options_ being declared before selectedCountry_ in the class.
AppCountryStateFields::AppCountryStateFields(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), selectedCountry_(options_.initialCountry) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  buildCountry();
  column->addSpacing(gap);
  divider_ = new PreferenceSectionDivider(PreferenceSectionDividerType::normal, this);
  divider_->setObjectName(QStringLiteral("countryState.divider"));
  column->addWidget(divider_, 0, Qt::AlignLeft);
  column->addSpacing(gap);
  buildState();
}

// No country and an empty country give the same key, "state_", so going from one to the other does
// not rebuild the field.
QString AppCountryStateFields::stateKey() const {
  return QStringLiteral("state_") + selectedCountry_.value_or(QString());
}

void AppCountryStateFields::buildCountry() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  AppSearchableDropdownField* old = country_;
  country_ = new AppSearchableDropdownField(
      options_.formKey,
      {.name = countryName,
       .initialValue = options_.initialCountry,
       .label = strings::countryLabel,
       .options = choicesOf(CountryRegionData::instance().countryOptions(options_.initialCountry)),
       .onChanged = [this](const std::optional<QString>& country) { onCountryPicked(country); },
       .width = options_.width,
       .menuHeight = menuHeight,
       .alignment = options_.alignment,
       .contentPadding = padding},
      this);
  country_->setContentsMargins(indent, 0, 0, 0);
  if (old) {
    // replaceWidget keeps the place above the divider and hands back the old layout item, which
    // the caller must delete. The old widget is not part of that item and is deleted separately.
    delete column->replaceWidget(old, country_);
    delete old;
  } else {
    column->addWidget(country_);
  }
}

void AppCountryStateFields::buildState() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  // Read before the old field is deleted, so that the keyboard focus can pass to its replacement.
  const bool hadFocus = state_ && state_->textBox()->hasFocus();
  AppSearchableDropdownField* old = state_;
  // The record's state belongs to the record's country alone. With country A and state B on
  // record, picking C starts with no state, and picking A again starts with B.
  const bool ownCountry =
      selectedCountry_ && !selectedCountry_->isEmpty() && selectedCountry_ == options_.initialCountry;
  // Created after the old one has left the form, so that it registers "state" anew.
  if (old) {
    old->hide();
    old->setParent(nullptr);
    column->removeWidget(old);
    delete old;
  }
  // Remembers which country the field was built for; onCountryPicked compares against it.
  builtStateKey_ = stateKey();
  state_ = new AppSearchableDropdownField(
      options_.formKey,
      {.name = stateName,
       .initialValue = ownCountry ? options_.initialState : std::nullopt,
       .label = strings::stateLabel,
       .options = choicesOf(CountryRegionData::instance().regionOptionsForCountry(selectedCountry_)),
       .width = options_.width,
       .menuHeight = menuHeight,
       .alignment = options_.alignment,
       .contentPadding = padding},
      this);
  state_->setObjectName(builtStateKey_);
  state_->setContentsMargins(indent, 0, 0, 0);
  column->addWidget(state_);
  if (hadFocus) state_->textBox()->setFocus(Qt::OtherFocusReason);
}

// The state is emptied before the rebuild. In the other order, the state restored for the record's
// own country would be wiped again. Picking the same country once more also empties the state, but
// keeps the field.
void AppCountryStateFields::onCountryPicked(const std::optional<QString>& country) {
  selectedCountry_ = country;
  if (options_.formKey)
    if (FormFieldState* state = options_.formKey->field(stateName)) state->change(FieldValue());
  if (stateKey() != builtStateKey_) buildState();
}

void AppCountryStateFields::setInitialValues(std::optional<QString> country, std::optional<QString> state) {
  // The same record passed again must not rebuild the fields.
  if (country == options_.initialCountry && state == options_.initialState) return;
  options_.initialCountry = std::move(country);
  options_.initialState = std::move(state);
  selectedCountry_ = options_.initialCountry;
  buildCountry();
  buildState();
}

}  // namespace vx::views
