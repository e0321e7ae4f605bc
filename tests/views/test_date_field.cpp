// The date field: what the three boxes keep while typing, the date they make (and the invalid
// value of a day that cannot exist), the day rules that follow the month, the error line, and
// the picker; with the row in error and the open picker captured. The clock stands at
// 2026-01-01 UTC.

#include "form_test_support.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "utils/app_state_globals.h"
#include "utils/formatters/date_formatter.h"
#include "views/shared/forms/app_date_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/text/app_text.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

// Puts one date field named dob into the form and drives its three boxes with real clicks and
// keys. Tests call dateField first and show afterwards, because focus and visibility need a window
// on screen.
class DateField : public test::FormTest {
protected:
  AppDateField* dateField(std::optional<QDate> initial = std::nullopt) {
    const Timestamp now = Timestamp::nowUtc();
    // 4,099,680,000 seconds are 47,450 days of 86,400 seconds. Counted back from 2026-01-01 that
    // makes 1896-02-02 the oldest day.
    const Timestamp oldest = Timestamp::utc(now.toUtc() - std::chrono::seconds(4'099'680'000));
    // The validators have no check for an impossible date, yet the tests below expect its message,
    // so the field has to bring that check itself. The same two limits go to the field and to the
    // validators and must stay equal.
    auto* f =
        new AppDateField({.name = "dob",
                          .formKey = &form,
                          .initialValue = initial,
                          .minDate = oldest,
                          .maxDate = now,
                          .label = "Date of Birth *",
                          .validator = validators::compose(
                              {validators::required(), validators::date(CustomFormBuilderValidators::minDate(oldest)),
                               validators::date(CustomFormBuilderValidators::maxDate(now))}),
                          .dialogs = dialogs},
                         page);
    add(f);
    return f;
  }
  QLineEdit* year(AppDateField* f) { return f->yearBox()->lineEdit(); }
  QLineEdit* month(AppDateField* f) { return f->monthBox()->lineEdit(); }
  QLineEdit* day(AppDateField* f) { return f->dayBox()->lineEdit(); }
  // Selecting the old text first makes the first key replace it. The keys then pass the box's
  // filters one at a time, so the text kept can be shorter than the text given.
  void fill(QLineEdit* box, const QString& text) {
    click(box);
    box->selectAll();
    type(box, text);
  }
  // An invalid QVariant means no date was set yet. A valid QVariant holding an invalid QDate means
  // the boxes are complete but name no real day.
  QVariant dob() const { return form.value("dob"); }
  // Gives an empty string while the line is hidden. A child of a window that is not shown counts
  // as hidden too, so call show first.
  QString errorLine(AppDateField* f) const { return f->errorLine()->isVisible() ? f->errorLine()->text() : QString(); }
};

TEST_F(DateField, TypingANewPatientsBirthDateSetsTheDate) {
  AppDateField* f = dateField();
  show();
  EXPECT_EQ(year(f)->text() + month(f)->text() + day(f)->text(), "");
  EXPECT_FALSE(form.saveAndValidate());
  EXPECT_EQ(errorLine(f), "This field cannot be empty.");
  fill(year(f), "1984");
  fill(month(f), "03");
  EXPECT_FALSE(dob().isValid()) << "no day yet";
  // A single digit is enough for the day, so the third box completes the date here.
  fill(day(f), "7");
  EXPECT_EQ(dob().toDate(), QDate(1984, 3, 7));
  // The boxes are form fields of their own and hold the raw text, so the month keeps its leading
  // zero.
  EXPECT_EQ(form.value("dob_year").toString(), "1984");
  EXPECT_EQ(form.value("dob_month").toString(), "03");
  EXPECT_TRUE(form.saveAndValidate());
  EXPECT_EQ(errorLine(f), "");
}

TEST_F(DateField, TheYearBoxTakesOnlyAPrefixOfAYearUpToThisOne) {
  AppDateField* f = dateField();
  show();
  // The 2 is kept as a possible start, then 21 fits no allowed year and the box is emptied.
  fill(year(f), "21");
  EXPECT_EQ(year(f)->text(), "");
  // Here the last key is refused and the text before it stays. This is the other kind of refusal:
  // a bad prefix empties the box, a year above the maximum gives back the previous text.
  fill(year(f), "2027");
  EXPECT_EQ(year(f)->text(), "202") << "2027 is after this year";
  fill(year(f), "2026");
  EXPECT_EQ(year(f)->text(), "2026");
}

TEST_F(DateField, TheDayRulesFollowATwoDigitMonth) {
  struct Case {
    QString month;
    QString typed;
    QString kept;
  };
  const std::vector<Case> cases = {
      {"02", "29", "29"}, {"02", "30", ""}, {"04", "30", "30"}, {"04", "31", ""}, {"12", "31", "31"}};
  AppDateField* f = dateField();
  show();
  // 2023 is no leap year, yet February still takes 29 below. The day rule looks at the month and
  // not at the year; the whole date is judged later.
  fill(year(f), "2023");
  for (const Case& c : cases) {
    // The month has to be filled before the day, because it decides which days the day box takes.
    fill(month(f), c.month);
    fill(day(f), c.typed);
    EXPECT_EQ(day(f)->text(), c.kept) << c.month.toStdString() << "/" << c.typed.toStdString();
  }
}

TEST_F(DateField, AnImpossibleDateIsInvalidAndSavingSaysSo) {
  AppDateField* f = dateField();
  show();
  fill(year(f), "2023");
  fill(month(f), "02");
  fill(day(f), "29");
  // The value is present but invalid, which is why saving reports a bad date and not an empty
  // field.
  EXPECT_EQ(dob().typeId(), QMetaType::QDate);
  EXPECT_FALSE(dob().toDate().isValid()) << "29 February 2023 does not become 1 March";
  EXPECT_FALSE(form.saveAndValidate());
  EXPECT_EQ(errorLine(f), "This field requires a valid date.");
  // Changing the year alone makes the date anew from the three boxes, and 2024 has a 29 February.
  fill(year(f), "2024");
  EXPECT_EQ(dob().toDate(), QDate(2024, 2, 29));
  EXPECT_TRUE(form.saveAndValidate());
}

TEST_F(DateField, AOneDigitFebruaryKeepsTheJanuaryRulesButDay31IsNoDate) {
  AppDateField* f = dateField();
  show();
  fill(year(f), "1990");
  fill(month(f), "2");
  // The rules follow the month box only from its second digit on, since a first digit may still
  // become another month. Until then they stay at January, which allows 31.
  EXPECT_EQ(f->dayRuleMonth(), 1);
  fill(day(f), "31");
  EXPECT_EQ(day(f)->text(), "31");
  EXPECT_FALSE(dob().toDate().isValid()) << "not 2 or 3 March";
  // A lone 0 is accepted as the start of 01 to 09, so the finished date has to catch it.
  fill(month(f), "0");
  fill(day(f), "5");
  EXPECT_FALSE(dob().toDate().isValid()) << "month 0 is no month";
}

TEST_F(DateField, ATwoDigitMonthResetsTheDayToItsStart) {
  AppDateField* stored = dateField(QDate(1990, 4, 15));
  show();
  EXPECT_EQ(year(stored)->text() + "/" + month(stored)->text() + "/" + day(stored)->text(), "1990/4/15");
  fill(day(stored), "20");
  // The second digit switches the rules to May and puts the day back to its initial 15, which
  // discards the typed 20. The form value has to be made after that reset, or it would hold 20 May
  // while the box shows 15.
  fill(month(stored), "05");
  EXPECT_EQ(day(stored)->text(), "15") << "back to the stored day";
  EXPECT_EQ(dob().toDate(), QDate(1990, 5, 15)) << "the date the boxes show, not 20 May";
  EXPECT_EQ(stored->dayRuleMonth(), 5);
}

TEST_F(DateField, TheDayRulesStartFromTheStoredMonth) {
  AppDateField* f = dateField(QDate(1990, 4, 15));
  show();
  // A stored month sets the rules although it is shown as the single digit 4. Typed by hand, one
  // digit would not.
  EXPECT_EQ(f->dayRuleMonth(), 4);
  fill(day(f), "31");
  EXPECT_EQ(day(f)->text(), "") << "April has no day 31";
  fill(day(f), "30");
  EXPECT_EQ(dob().toDate(), QDate(1990, 4, 30));
}

TEST_F(DateField, AnIncompleteDateKeepsTheLastCompleteOne) {
  AppDateField* f = dateField(QDate(1984, 3, 7));
  show();
  click(year(f));
  year(f)->selectAll();
  // With the text selected, one Backspace empties the year box. An empty box makes no date, so the
  // form keeps its last one.
  key(year(f), Qt::Key_Backspace);
  EXPECT_EQ(dob().toDate(), QDate(1984, 3, 7));
  fill(day(f), "9");
  EXPECT_EQ(dob().toDate(), QDate(1984, 3, 7)) << "still incomplete";
  // The 9 typed while the year was missing was not lost: the date is made from what the boxes hold
  // now.
  fill(year(f), "1985");
  EXPECT_EQ(dob().toDate(), QDate(1985, 3, 9));
}

TEST_F(DateField, TheBoxesAndTheButtonAreNamed) {
  AppDateField* f = dateField();
  show();
  EXPECT_EQ(year(f)->accessibleName(), "YYYY");
  EXPECT_EQ(month(f)->accessibleName(), "MM");
  EXPECT_EQ(day(f)->accessibleName(), "DD");
  EXPECT_EQ(f->calendarButton()->accessibleName(), "Pick date");
  EXPECT_EQ(f->calendarButton()->width(), 18) << "19 x 720 / 768";
  // Sets the error from outside the validators, as a reply from the service would.
  form.field("dob")->invalidate("The dob must be a date before today.");
  EXPECT_EQ(errorLine(f), "The dob must be a date before today.") << "the service's message under the row";
  EXPECT_FALSE(f->yearBox()->errorText()->isVisible()) << "the boxes show no errors of their own";
}

TEST_F(DateField, ThePickerFillsTheBoxesAsIfTyped) {
  AppDateField* f = dateField();
  show();
  click(f->calendarButton());
  DatePickerDialog* dialog = f->pickerDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(350, 350));
  DatePicker* picker = dialog->picker();
  EXPECT_EQ(picker->view(), DatePickerView::century);
  EXPECT_EQ(picker->title(), "1900 - 1999") << "opens on 1990-01-01";
  EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2026, 1, 1));
  EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2026, 1, 1).addDays(-47450));

  // Nothing is selected yet on a field without a date, so OK has nothing to hand over.
  click(picker->okButton());
  EXPECT_EQ(f->pickerDialog(), dialog) << "OK with no date chosen keeps the dialog open";

  // Buttons are named by position, so the text is first looked up among the cells. The cells are
  // read again on each call because a click changes the page and its cells.
  const auto cellNamed = [&](const QString& text) {
    const QList<DatePicker::Cell> cells = picker->cells();
    for (int i = 0; i < cells.size(); ++i)
      if (cells[i].text == text) return find<QPushButton>(picker, QString("datePicker.cell%1").arg(i));
    ADD_FAILURE() << "no cell " << text.toStdString();
    // The cast gives both returns one type, which the lambda needs to deduce its own.
    return static_cast<QPushButton*>(nullptr);
  };
  // Each click goes one page deeper: decade, year, month, then the days of that month.
  click(cellNamed("1990 - 1999"));
  click(cellNamed("1990"));
  click(cellNamed("Jun"));
  EXPECT_EQ(picker->title(), "June 1990");
  picker->chooseDay(QDate(1990, 6, 15));
  click(picker->okButton());
  // Pending events run before the dialog is expected to be gone.
  processEvents();
  EXPECT_EQ(f->pickerDialog(), nullptr);
  EXPECT_EQ(year(f)->text() + "/" + month(f)->text() + "/" + day(f)->text(), "1990/6/15");
  EXPECT_EQ(dob().toDate(), QDate(1990, 6, 15));
  // The picker sets the day rules to June although the box shows a single 6. A typed single digit
  // leaves them at January.
  EXPECT_EQ(f->dayRuleMonth(), 6);
}

TEST_F(DateField, ThePickerOffersNoDayOutsideTheRangeAndCancelChangesNothing) {
  AppDateField* f = dateField(QDate(1984, 3, 7));
  show();
  click(f->calendarButton());
  DatePicker* picker = f->pickerDialog()->picker();
  EXPECT_EQ(picker->selected(), QDate(1984, 3, 7)) << "the current date is chosen";
  // The page starts one year early, with 2019 in cell 0, so 2026 is cell 7 and 2027 is cell 8.
  picker->showPage(DatePickerView::decade, QDate(2020, 1, 1));
  const QList<DatePicker::Cell> years = picker->cells();
  EXPECT_TRUE(years[7].enabled) << years[7].text.toStdString();  // 2026
  EXPECT_FALSE(years[8].enabled) << years[8].text.toStdString();  // 2027
  picker->showPage(DatePickerView::month, QDate(2026, 1, 1));
  picker->chooseDay(QDate(2026, 1, 2));
  EXPECT_EQ(picker->selected(), QDate(1984, 3, 7)) << "tomorrow cannot be chosen";
  picker->chooseDay(QDate(1896, 2, 1));  // the day before the oldest one
  EXPECT_EQ(picker->selected(), QDate(1984, 3, 7)) << "nor a day more than 47,450 days ago";
  // This day is inside the range, so Cancel has a real choice to discard.
  picker->chooseDay(QDate(2000, 1, 1));
  click(picker->cancelButton());
  processEvents();
  EXPECT_EQ(f->pickerDialog(), nullptr);
  EXPECT_EQ(dob().toDate(), QDate(1984, 3, 7));
}

TEST_F(DateField, TheRowInErrorAndThePickerCapture) {
  setLoggedIn(false);
  AppDateField* f = dateField();
  show();
  fill(year(f), "2023");
  fill(month(f), "02");
  fill(day(f), "29");
  form.saveAndValidate();
  const QImage row = screenshot(&window, "forms", "date_row_error");
  EXPECT_EQ(errorLine(f), "This field requires a valid date.");
  // Visible alone would not prove that something was painted, so the pixels inside the line's
  // rectangle are checked too.
  EXPECT_FALSE(test::inkBounds(row, test::rectIn(f->errorLine(), &window)).isEmpty()) << "the error line is drawn";
  click(f->calendarButton());
  ASSERT_NE(f->pickerDialog(), nullptr);
  DatePicker* picker = f->pickerDialog()->picker();
  picker->showPage(DatePickerView::month, QDate(1990, 6, 1));
  picker->chooseDay(QDate(1990, 6, 15));
  // This local hides the fixture's month function for the rest of the test.
  const QImage month = screenshot(&window, "forms", "date_picker_month");
  EXPECT_EQ(picker->title(), "June 1990");
  EXPECT_EQ(picker->selected(), QDate(1990, 6, 15));
  ASSERT_TRUE(picker->calendar()->isVisible()) << "the month page shows the days";
  EXPECT_EQ(picker->calendar()->monthShown(), 6);
  EXPECT_FALSE(test::inkBounds(month, test::rectIn(picker->calendar(), &window)).isEmpty());
  picker->showPage(DatePickerView::century, QDate(1990, 6, 1));
  const QImage century = screenshot(&window, "forms", "date_picker_century");
  EXPECT_EQ(picker->title(), "1900 - 1999");
  EXPECT_FALSE(picker->calendar()->isVisible()) << "the century page shows decades, not days";
  ASSERT_FALSE(picker->cells().isEmpty());
  EXPECT_EQ(picker->cells().first().text, "1890 - 1899") << "the decade before the century leads it";
  // Comparing the same rectangle of both captures shows that the painted page changed and not just
  // the picker's state.
  EXPECT_NE(century.copy(test::rectIn(picker, &window)), month.copy(test::rectIn(picker, &window)));
}

}  // namespace
