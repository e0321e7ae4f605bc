// The form model (registration, change, reset, outside errors, validation), the validators, the
// edit filters, the date boxes' rules and the boxed fields' borders, without widgets.

#include <gtest/gtest.h>

#include <QDate>
#include <QObject>
#include <QSignalSpy>
#include <memory>

#include "utils/formatters/date_formatter.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_form_styling.h"
#include "views/shared/forms/date_parts.h"
#include "views/shared/forms/edit_filters.h"
#include "views/shared/forms/validators.h"

using namespace vx;
using namespace vx::views;

namespace {

// Builds options with just a validator and an initial value. An empty validator means the field
// has no rule, and an invalid QVariant means it starts without a value.
FieldOptions withValidator(FieldValidator v, QVariant initial = {}) {
  FieldOptions o;
  o.initialValue = std::move(initial);
  o.validator = std::move(v);
  return o;
}

// A field stays in the form as long as the owner object it was registered with. Names keep the
// order of registration.
TEST(AppForm, FieldsRegisterByNameAndLeaveWithTheirOwner) {
  AppForm form;
  auto first = std::make_unique<QObject>();
  auto second = std::make_unique<QObject>();
  FormFieldState* a = form.registerField("first_name", withValidator({}, QString("Ada")), first.get());
  form.registerField("email", {}, second.get());
  EXPECT_EQ(form.fieldNames(), (QStringList{"first_name", "email"}));
  EXPECT_EQ(form.field("first_name"), a);
  EXPECT_EQ(form.values().value("first_name").toString(), "Ada");
  EXPECT_FALSE(form.values().value("email").isValid()) << "no initial value is none";

  // Destroying the owner is enough to remove the field; no call to the form is needed.
  second.reset();
  EXPECT_EQ(form.fieldNames(), QStringList{"first_name"});
  EXPECT_EQ(form.field("email"), nullptr);
}

TEST(AppForm, ANameRegisteredAgainIsTheNewFieldsAndTheOldOneLeavingDoesNotRemoveIt) {
  AppForm form;
  auto old = std::make_unique<QObject>();
  auto fresh = std::make_unique<QObject>();
  form.registerField("state", withValidator({}, QString("Ontario")), old.get());
  FormFieldState* replacement = form.registerField("state", {}, fresh.get());
  EXPECT_EQ(form.fieldNames(), QStringList{"state"});
  // The old owner's end must remove its own field state and not whatever now bears the name.
  // Removing by name alone would take the replacement out of the form. This order occurs when a
  // widget is rebuilt before the old one is deleted.
  old.reset();
  EXPECT_EQ(form.field("state"), replacement);
}

TEST(AppForm, ChangeMarksTheFieldAndCallsItsCallbackResetGoesBackQuietly) {
  AppForm form;
  QObject owner;
  QList<QVariant> calls;
  FieldOptions o;
  o.initialValue = QString("a");
  o.onChanged = [&](const FieldValue& v) { calls << v; };
  FormFieldState* f = form.registerField("name", o, &owner);
  // Counts the signal that views listen to, which is separate from the onChanged callback counted
  // in calls.
  QSignalSpy shown(f, &FormFieldState::valueChanged);

  f->change(QString("b"));
  EXPECT_EQ(f->value().toString(), "b");
  EXPECT_TRUE(f->isChanged());
  EXPECT_TRUE(form.isDirty());
  EXPECT_EQ(calls, (QList<QVariant>{QString("b")}));

  // Goes back to the initial value and clears the dirty mark. The signal fires so that views
  // redraw, but the callback stays silent because the user changed nothing.
  f->reset();
  EXPECT_EQ(f->value().toString(), "a");
  EXPECT_FALSE(form.isDirty());
  EXPECT_EQ(calls.size(), 1) << "reset does not call onChanged";
  EXPECT_EQ(shown.count(), 2) << "the views follow change and reset";
}

TEST(AppForm, AnOutsideErrorShowsUntilTheNextChangeOrValidation) {
  AppForm form;
  QObject owner;
  FormFieldState* f = form.registerField("first_name", withValidator(validators::required(), QString("Ada")), &owner);

  // The value passes its validator, so the message can come only from this call.
  f->invalidate("First name is taken.");
  EXPECT_EQ(f->errorText(), "First name is taken.");
  // The field does not validate on change, yet the outside message goes at once: it was about the
  // old value.
  f->change(QString("Ade"));
  EXPECT_EQ(f->errorText(), std::nullopt) << "an edit drops the service's message";

  f->invalidate("First name is taken.");
  // The validator has no complaint about this value, so validating gives true and clears the
  // message.
  EXPECT_TRUE(f->validate()) << "validating anew drops it as well";
  EXPECT_EQ(f->errorText(), std::nullopt);
}

TEST(AppForm, ValidateRunsEveryValidatorAndKeepsItsErrorsUntilTheNextValidation) {
  AppForm form;
  QObject owner;
  FormFieldState* name = form.registerField("first_name", withValidator(validators::required()), &owner);
  FormFieldState* email = form.registerField("email", withValidator(validators::email(), QString("x@")), &owner);
  form.registerField("note", {}, &owner);

  // Runs through the fields without stopping at the first failure, so both messages appear at
  // once. The note has no validator and cannot fail.
  EXPECT_FALSE(form.saveAndValidate());
  EXPECT_EQ(name->errorText(), "This field cannot be empty.");
  EXPECT_EQ(email->errorText(), "This field requires a valid email address.");
  // The values are saved although validation failed, so callers must look at the returned flag
  // before using them.
  EXPECT_EQ(form.savedValues().value("email").toString(), "x@");

  // A validator's message outlives an edit, unlike one set through invalidate. It goes at the next
  // validation.
  name->change(QString("Ada"));
  EXPECT_EQ(name->errorText(), "This field cannot be empty.") << "typing alone does not validate";
  email->change(QString("ada@clinic.example"));
  EXPECT_TRUE(form.validate());
  EXPECT_FALSE(name->hasError());
}

TEST(AppForm, AutovalidationOnUserInteractionJudgesEveryChange) {
  AppForm form;
  QObject owner;
  FieldOptions o = withValidator(validators::maxLength(3));
  // With this mode a change validates by itself, so the message comes and goes without a call to
  // validate.
  o.autovalidateMode = AutovalidateMode::onUserInteraction;
  FormFieldState* f = form.registerField("code", o, &owner);
  f->change(QString("abcd"));
  EXPECT_EQ(f->errorText(), "Value must have a length less than or equal to 3.");
  f->change(QString("abc"));
  EXPECT_FALSE(f->hasError());
}

// One row of the table below; an error of nullopt means that the validator accepts the value.
struct ValidatorCase {
  const char* what;
  FieldValidator validator;
  QVariant value;
  std::optional<QString> error;
};

TEST(Validators, GiveTheirTextOrNone) {
  const QString empty = "This field cannot be empty.";
  const QString email = "This field requires a valid email address.";
  const QDate may5(2024, 5, 5);
  // Local midnight at the start of 5 May 2024, the same day as may5. The rule wants a later day,
  // so may5 itself is refused and 6 May passes. The message prints the date without leading zeros.
  const Timestamp min = Timestamp::local(LocalTimePoint(date::local_days{date::year{2024} / 5 / 5}));
  // A missing value counts as length 0 for minLength but passes maxLength, and an empty text
  // passes the email check. An optional field can therefore use email alone, and a mandatory one
  // needs required in front of it. A false flag is a value and passes required.
  const std::vector<ValidatorCase> cases = {
      {"required none", validators::required(), QVariant(), empty},
      {"required blank text", validators::required(), QString("  "), empty},
      {"required text", validators::required(), QString("a"), std::nullopt},
      {"required false flag is a value", validators::required(), false, std::nullopt},
      {"min length short", validators::minLength(3), QString("ab"),
       QString("Value must have a length greater than or equal to 3.")},
      {"min length none", validators::minLength(1), QVariant(),
       QString("Value must have a length greater than or equal to 1.")},
      {"min length enough", validators::minLength(3), QString("abc"), std::nullopt},
      {"max length long", validators::maxLength(2), QString("abc"),
       QString("Value must have a length less than or equal to 2.")},
      {"max length none", validators::maxLength(2), QVariant(), std::nullopt},
      {"email plain", validators::email(), QString("ada.l@clinic.example.org"), std::nullopt},
      {"email with blanks around", validators::email(), QString(" ada@clinic.io "), std::nullopt},
      {"email empty", validators::email(), QString(""), std::nullopt},
      {"email without domain", validators::email(), QString("ada@"), email},
      {"email without at", validators::email(), QString("ada.clinic.io"), email},
      {"email double dot", validators::email(), QString("ada..l@clinic.io"), email},
      {"email one-letter ending", validators::email(), QString("ada@clinic.i"), email},
      {"valid date invalid", validators::validDate(), QDate(), QString("This field requires a valid date.")},
      {"valid date fine", validators::validDate(), may5, std::nullopt},
      {"min date same day", validators::date(CustomFormBuilderValidators::minDate(min)), may5,
       QString("Date must be after 2024-5-5")},
      {"min date next day", validators::date(CustomFormBuilderValidators::minDate(min)), may5.addDays(1), std::nullopt},
      {"min date leaves an invalid date to validDate", validators::date(CustomFormBuilderValidators::minDate(min)),
       QDate(), std::nullopt},
      {"compose first error wins", validators::compose({validators::required(), validators::minLength(5)}), QString(""),
       empty},
      {"compose second", validators::compose({validators::required(), validators::minLength(5)}), QString("abc"),
       QString("Value must have a length greater than or equal to 5.")},
  };
  // The optional is compared as a whole, so an unexpected message fails as well as a missing or
  // different one.
  for (const ValidatorCase& c : cases) EXPECT_EQ(c.validator(c.value), c.error) << c.what;
}

// An editing value is a text with two positions; where these are equal there is a cursor and no
// selection.
struct FilterCase {
  const char* what;
  QList<EditFilter> filters;
  EditingValue before;
  EditingValue edited;
  EditingValue kept;
};

TEST(EditFilters, RunInOrderOnEachEdit) {
  using E = EditingValue;
  // Refusals differ by filter. The pattern empties the box when the whole text does not match,
  // while the range gives back the text from before the edit. Dropped characters pull the cursor
  // along: 1a2 with the cursor at 3 becomes 12 with the cursor at 2.
  const std::vector<FilterCase> cases = {
      {"digits only drops the rest and moves the cursor",
       {editFilters::digitsOnly()},
       {"1", 1, 1},
       {"1a2", 3, 3},
       {"12", 2, 2}},
      {"length limit cuts a paste", {editFilters::lengthLimit(3)}, {"", 0, 0}, {"12345", 5, 5}, {"123", 3, 3}},
      {"length limit keeps a full box", {editFilters::lengthLimit(3)}, {"123", 3, 3}, {"1234", 4, 4}, {"123", 3, 3}},
      {"pattern keeps a whole match",
       {editFilters::pattern(QRegularExpression("^(1|2|19|20)$"))},
       {"1", 1, 1},
       {"19", 2, 2},
       {"19", 2, 2}},
      {"pattern empties the box otherwise",
       {editFilters::pattern(QRegularExpression("^(1|2|19|20)$"))},
       {"2", 1, 1},
       {"21", 2, 2},
       {"", 0, 0}},
      {"range refuses above the maximum",
       {editFilters::numericalRange(0, 2026)},
       {"202", 3, 3},
       {"2027", 4, 4},
       {"202", 3, 3}},
      {"digits then length: a pasted date",
       {editFilters::digitsOnly(), editFilters::lengthLimit(4)},
       {"", 0, 0},
       {"1984-03-07", 10, 10},
       {"1984", 4, 4}},
  };
  for (const FilterCase& c : cases) {
    // The output of one filter is the input of the next. The pasted 1984-03-07 becomes 19840307
    // after the digits filter and 1984 after the length limit.
    const E kept = editFilters::apply(c.filters, c.before, c.edited);
    EXPECT_EQ(kept.text, c.kept.text) << c.what;
    EXPECT_EQ(kept.selectionEnd, c.kept.selectionEnd) << c.what;
  }
}

// Types `keys` one character at a time into a box with `filters`, as the date field's boxes do.
QString typed(const QList<EditFilter>& filters, const QString& keys, QString text = {}) {
  // The text kept after one key is the start for the next, so a refusal midway shapes the result.
  // For 2027 the box holds 2, 20 and 202, then refuses the 7 and stays at 202.
  for (QChar key : keys) {
    // The cursor stands at the end with nothing selected, as in plain typing.
    const EditingValue before{text, int(text.size()), int(text.size())};
    const QString next = text + key;
    text = editFilters::apply(filters, before, {next, int(next.size()), int(next.size())}).text;
  }
  return text;
}

TEST(DateParts, BoxesKeepOnlyWhatCanStillBecomeADate) {
  struct Case {
    const char* what;
    QList<EditFilter> filters;
    QString keys;
    QString text;
  };
  // What a refusal leaves depends on the rule that refuses. Month 13 starts as 1 and is emptied by
  // the 3, whereas a fifth year digit is cut and 1984 stays. February takes 29 because the day
  // filters know no year. Month 0 stands for no known month and lets 45 through.
  const std::vector<Case> cases = {
      {"a year", dateParts::yearFilters(2026), "1984", "1984"},
      {"3 cannot start a year", dateParts::yearFilters(2026), "3", ""},
      {"21 cannot start a year", dateParts::yearFilters(2026), "21", ""},
      {"18 cannot start a year", dateParts::yearFilters(2026), "18", ""},
      {"a year above this one is refused", dateParts::yearFilters(2026), "2027", "202"},
      {"this year", dateParts::yearFilters(2026), "2026", "2026"},
      {"a fifth digit", dateParts::yearFilters(2026), "19845", "1984"},
      {"month 03", dateParts::monthFilters(), "03", "03"},
      {"month 13", dateParts::monthFilters(), "13", ""},
      {"month letters", dateParts::monthFilters(), "1a", "1"},
      {"February 29", dateParts::dayFilters(2), "29", "29"},
      {"February 30", dateParts::dayFilters(2), "30", ""},
      {"April 30", dateParts::dayFilters(4), "30", "30"},
      {"April 31", dateParts::dayFilters(4), "31", ""},
      {"January 31", dateParts::dayFilters(1), "31", "31"},
      {"day 32", dateParts::dayFilters(12), "32", ""},
      {"no month: any two digits", dateParts::dayFilters(0), "45", "45"},
  };
  for (const Case& c : cases) EXPECT_EQ(typed(c.filters, c.keys), c.text) << c.what;
}

// The result has three forms: nullopt while a box is empty, an invalid QDate when the boxes are
// full but name no real day, and the date itself. Callers have to tell the first two apart, since
// one means wait and the other means an error.
TEST(DateParts, ACompleteButImpossibleDateIsInvalidInsteadOfAnotherDate) {
  struct Case {
    QString y, m, d;
    std::optional<QDate> date;
  };
  const std::vector<Case> cases = {
      {"1984", "03", "7", QDate(1984, 3, 7)},
      {"2024", "2", "29", QDate(2024, 2, 29)},
      {"2023", "02", "29", QDate()},
      {"1990", "2", "31", QDate()},
      {"1990", "04", "31", QDate()},
      {"1990", "0", "10", QDate()},
      {"1990", "5", "0", QDate()},
      {"", "5", "1", std::nullopt},
      {"1990", "", "1", std::nullopt},
      {"1990", "5", "", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string what = (c.y + "-" + c.m + "-" + c.d).toStdString();
    const std::optional<QDate> date = dateParts::dateOf(c.y, c.m, c.d);
    // Checked first and fatally, because comparing the dates below dereferences both optionals.
    ASSERT_EQ(date.has_value(), c.date.has_value()) << what;
    if (date) {
      EXPECT_EQ(*date, *c.date) << what;
    }
  }
  // An empty month falls back to January, whose 31 days leave the day box the most room.
  EXPECT_EQ(dateParts::dayRuleMonthOf(""), 1);
  EXPECT_EQ(dateParts::dayRuleMonthOf("04"), 4);
}

TEST(InputBorders, SixBordersInOrderAndTheOnePaintedByState) {
  const InputBorders borders = AppFormStyling::inputBorders();
  // The order of the names is part of the check, not just their presence.
  EXPECT_EQ(borders.names(), (QStringList{"enabledBorder", "border", "focusedBorder", "focusedErrorBorder",
                                          "disabledBorder", "errorBorder"}));
  EXPECT_EQ(borders["enabledBorder"], (OutlineBorder{QColor::fromRgba(0xFFC8C7CC), 1, 5}));
  EXPECT_EQ(borders["focusedBorder"], (OutlineBorder{QColor::fromRgba(0xFF456EB5), 1.5, 5}));
  // The two error borders share one colour, and both focused borders have 1.5 where the others
  // have 1, so focus stays visible on a field in error.
  EXPECT_EQ(borders["focusedErrorBorder"], (OutlineBorder{QColor::fromRgba(0xFFE24C43), 1.5, 5}));
  EXPECT_EQ(borders["disabledBorder"], (OutlineBorder{QColor::fromRgba(0xFF99ACC9), 1, 5}));
  EXPECT_EQ(borders["errorBorder"], (OutlineBorder{QColor::fromRgba(0xFFE24C43), 1, 5}));

  // With false the error borders equal the plain ones, so a field in error looks like one without.
  const InputBorders quiet = AppFormStyling::inputBorders(false);
  EXPECT_EQ(quiet["errorBorder"], quiet["border"]);
  EXPECT_EQ(quiet["focusedErrorBorder"], quiet["focusedBorder"]);

  struct Case {
    InputBorderState state;
    QString name;
  };
  // The three flags are enabled, focused and in error. An error outranks the disabled look, as the
  // last case shows, and focus selects between the two error borders. The entry named border is
  // not chosen by these states.
  const std::vector<Case> cases = {
      {{true, false, false}, "enabledBorder"},    {{true, true, false}, "focusedBorder"},
      {{true, true, true}, "focusedErrorBorder"}, {{true, false, true}, "errorBorder"},
      {{false, false, false}, "disabledBorder"},  {{false, false, true}, "errorBorder"},
  };
  // The lookup needs only the state and no widget, so the choice can be tested apart from the
  // painting.
  for (const Case& c : cases) EXPECT_EQ(InputBorders::nameFor(c.state), c.name);
}

}  // namespace
