#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "views/shared/forms/app_form.h"
#include "views/shared/forms/row_alignment.h"

namespace vx::views {

class AppSearchableDropdownField;
class PreferenceSectionDivider;

// The country and state pair of the address forms: the type-ahead fields "country" and "state"
// on the country and region table, with a section rule between them. The state's choices are
// the regions of the country picked; another country clears the state and gives a fresh state
// field, and going back to the record's own country brings its state back.
class AppCountryStateFields : public QWidget {
  Q_OBJECT
public:
  static inline const QString countryName = QStringLiteral("country");
  static inline const QString stateName = QStringLiteral("state");

  struct Options {
    FormKey formKey{};
    std::optional<QString> initialCountry{};
    std::optional<QString> initialState{};
    double width = 350;
    RowAlignment alignment = RowAlignment::spaceBetween;
  };

  explicit AppCountryStateFields(Options options, QWidget* parent = nullptr);

  AppSearchableDropdownField* countryField() const { return country_; }
  AppSearchableDropdownField* stateField() const { return state_; }
  PreferenceSectionDivider* divider() const { return divider_; }
  const std::optional<QString>& selectedCountry() const { return selectedCountry_; }
  // The view key of the state field: "state_" and the selected country.
  QString stateKey() const;

  // The form shows another record: both fields start again from its country and state.
  void setInitialValues(std::optional<QString> country, std::optional<QString> state);

private:
  void buildCountry();
  void buildState();
  void onCountryPicked(const std::optional<QString>& country);

  Options options_;
  std::optional<QString> selectedCountry_;
  QPointer<AppSearchableDropdownField> country_;
  QPointer<AppSearchableDropdownField> state_;
  PreferenceSectionDivider* divider_ = nullptr;
  QString builtStateKey_;
};

}  // namespace vx::views
