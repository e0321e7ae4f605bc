// The text field and the dropdown: their form values, edit filters, borders by state, the error
// line, read-only and disabled looks, the dropdown's choice cache; with the states captured.

#include "form_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "utils/app_state_globals.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/form_icons.h"
#include "views/shared/forms/input_box.h"
#include "views/shared/forms/validators.h"
#include "views/shared/text/app_text.h"

using namespace vx;
using namespace vx::views;

namespace {

// Drives fields as a user would: a test adds them to the page, calls show(), sends mouse and key
// events to the inner Qt widgets, then compares three things that must agree, the widget, the
// form's value and the callbacks. The helpers bind each field to the shared form under its name,
// and form.value() and form.field() look it up by that name. Checks on focus, geometry or
// visibility need show() first; the choice cache test does without it because it reads plain
// state.
class TextFields : public test::FormTest {
protected:
  // The options come by value and are moved into the field, so a test can write them in place as
  // designated initialisers. C++ wants those in the order Options declares them, which matters
  // when a test gains another option.
  AppTextField* text(AppTextField::Options o) { return add(new AppTextField(&form, std::move(o), page)); }
  AppDropdownField* dropdown(AppDropdownField::Options o) {
    return add(new AppDropdownField(&form, std::move(o), page));
  }
  // For fields of a single line. A field with several lines is reached through plainTextEdit()
  // instead.
  QLineEdit* line(AppTextField* f) { return f->lineEdit(); }
};

TEST_F(TextFields, TypingGoesThroughTheFiltersIntoTheForm) {
  QStringList changes;
  AppTextField* f = text({.name = "patient_id",
                          .inputFormatters = {editFilters::digitsOnly()},
                          .maxLength = 6,
                          .onChanged = [&](const QString& t) { changes << t; }});
  show();
  click(line(f));
  // The digit filter drops a, b and c, which leaves 123456789, and maxLength then stops at 123456.
  type(line(f), "a1b2c3456789");
  EXPECT_EQ(line(f)->text(), "123456");
  EXPECT_EQ(form.value("patient_id").toString(), "123456");
  EXPECT_EQ(changes.last(), "123456");
  // One call for each accepted key: "1", "12" and so on up to "123456". A rejected key must not
  // report the unchanged text again.
  EXPECT_EQ(changes.size(), 6) << "letters and the digits past six change nothing";

  // The reset goes through the form and not through the widget, so it tests the way back from form
  // to box. No initial value was given, hence the empty text.
  form.field("patient_id")->reset();
  EXPECT_EQ(line(f)->text(), "") << "the box follows the form";
}

TEST_F(TextFields, MaxLengthStopsAtItsCount) {
  AppTextField* f = text({.name = "notes", .maxLength = 255});
  show();
  click(line(f));
  // 45 characters more than the limit, so the last ones must be refused.
  type(line(f), QString(300, QChar('x')));
  EXPECT_EQ(form.value("notes").toString().size(), 255);
}

TEST_F(TextFields, LeavingTheBoxCompletesOnlyWithCompleteOnBlur) {
  int onBlur = 0, withoutBlur = 0;
  AppTextField* completing = text({.name = "custom", .onEditingComplete = [&] { ++onBlur; }, .completeOnBlur = true});
  AppTextField* plain = text({.name = "title", .onEditingComplete = [&] { ++withoutBlur; }});
  // A last stop for the focus: Tab from the second field needs another widget to land on, or that
  // field would not be left.
  auto* next = add(new QLineEdit(page));
  show();
  onBlur = 0;  // the window's activation focused the first box and the fixture took the focus away
  for (AppTextField* f : {completing, plain}) {
    click(line(f));
    type(line(f), "Occupation");
    key(line(f), Qt::Key_Tab);
    EXPECT_FALSE(line(f)->hasFocus());
  }
  EXPECT_TRUE(next->hasFocus());
  // Exactly one: Tab leaves the completing box once, and the click into the second box afterwards
  // must not count a second time.
  EXPECT_EQ(onBlur, 1);
  EXPECT_EQ(withoutBlur, 0);
}

TEST_F(TextFields, EnterCompletesAndSubmitsTheText) {
  QString submitted;
  int completions = 0;
  AppTextField* f = text({.name = "username",
                          .onSubmitted = [&](const QString& t) { submitted = t; },
                          .onEditingComplete = [&] { ++completions; }});
  show();
  click(line(f));
  type(line(f), "drlee");
  // Return runs both callbacks. This field leaves completeOnBlur unset, so the completion comes
  // from the key and not from a loss of focus.
  key(line(f), Qt::Key_Return);
  EXPECT_EQ(submitted, "drlee");
  EXPECT_EQ(completions, 1);
}

TEST_F(TextFields, TheBorderFollowsFocusErrorAndTheErrorBorderSwitch) {
  // Both fields are required and stay empty through the whole test, so validation fails for both
  // and they differ in enableErrorBorder alone.
  AppTextField* red = text({.name = "first_name", .validator = validators::required()});
  AppTextField* quiet = text({.name = "last_name", .enableErrorBorder = false, .validator = validators::required()});
  show();
  for (AppTextField* f : {red, quiet}) {
    EXPECT_EQ(f->box()->borderName(), "enabledBorder");
    // fromRgba reads the number as AARRGGBB, so the leading FF means opaque. QColor's own
    // constructor would ignore the alpha.
    EXPECT_EQ(f->box()->currentBorder().color, QColor::fromRgba(0xFFC8C7CC));
  }
  click(line(red));
  EXPECT_EQ(red->box()->borderName(), "focusedBorder");
  EXPECT_EQ(red->box()->currentBorder(), (OutlineBorder{QColor::fromRgba(0xFF456EB5), 1.5, 5}));
  EXPECT_FALSE(form.validate());
  // Validation leaves the focus where it was: the error changes the colour, while the width of 1.5
  // still tells that the box has the focus.
  EXPECT_EQ(red->box()->currentBorder(), (OutlineBorder{QColor::fromRgba(0xFFE24C43), 1.5, 5}));
  // The border's name follows the state even when its colour does not, so name and look are
  // checked separately.
  EXPECT_EQ(quiet->box()->borderName(), "errorBorder");
  EXPECT_EQ(quiet->box()->currentBorder(), (OutlineBorder{QColor::fromRgba(0xFF456EB5), 1, 5}))
      << "without error borders the field keeps its blue border";
  // The focus moves while both errors stand. The widths swap, 1.5 to 1 for the first field and 1
  // to 1.5 for the second, and both colours stay.
  click(line(quiet));
  EXPECT_EQ(red->box()->currentBorder(), (OutlineBorder{QColor::fromRgba(0xFFE24C43), 1, 5}));
  EXPECT_EQ(quiet->box()->currentBorder(), (OutlineBorder{QColor::fromRgba(0xFF456EB5), 1.5, 5}));
  EXPECT_TRUE(quiet->errorText()->isVisible()) << "its error text still shows";
}

TEST_F(TextFields, TheErrorLineShowsUnderTheBoxOrCollapses) {
  AppTextField* shown = text({.name = "first_name", .validator = validators::required()});
  AppTextField* hidden = text({.name = "last_name", .hideErrorText = true, .validator = validators::required()});
  show();
  form.validate();
  // Showing the error line changes the layout, which Qt settles through posted events. Without
  // this the geometry below could still be the old one.
  processEvents();
  EXPECT_TRUE(shown->errorText()->isVisible());
  EXPECT_EQ(shown->errorText()->text(), "This field cannot be empty.");
  // QRect::bottom() is the last row inside the box, so a line that follows with no gap passes as
  // well.
  EXPECT_GT(shown->errorText()->geometry().top(), shown->box()->geometry().bottom());
  EXPECT_FALSE(hidden->errorText()->isVisible());
  EXPECT_EQ(hidden->box()->borderName(), "errorBorder") << "the red border stays";
}

TEST_F(TextFields, ObscuredTextShowsDots) {
  AppTextField* f = text({.name = "password", .obscureText = true});
  show();
  click(line(f));
  type(line(f), "s3cret");
  // displayText() is what the box draws, one bullet for each of the six characters, while the form
  // must get the real text.
  EXPECT_EQ(line(f)->displayText(), QString(6, QChar(0x2022)));
  EXPECT_EQ(form.value("password").toString(), "s3cret");
}

TEST_F(TextFields, ReadOnlyAndDisabledFieldsKeepTheirText) {
  AppTextField* readOnly = text({.name = "account_email", .initialValue = "clinic@example.org", .readOnly = true});
  AppTextField* disabled = text({.name = "tenant", .initialValue = "demo", .disabled = true});
  show();
  click(line(readOnly));
  type(line(readOnly), "x");
  EXPECT_EQ(form.value("account_email").toString(), "clinic@example.org");
  const QColor shown = line(readOnly)->palette().color(QPalette::Text);
  // rgb() reports full opacity whatever the alpha is, so the colour is compared here and the alpha
  // on the next line.
  EXPECT_EQ(shown.rgb(), QColor::fromRgba(0xFF56667F).rgb());
  // QColor stores alpha as an integer, so 0.7 does not come back exactly.
  EXPECT_NEAR(shown.alphaF(), 0.7, 0.01);
  EXPECT_FALSE(form.field("tenant")->isEnabled());
  EXPECT_EQ(disabled->box()->borderName(), "disabledBorder");
}

TEST_F(TextFields, TheLabelInTheBoxFloatsWhenAuto) {
  // No floatingLabelBehavior is given, so this field also pins the default, which is not to float.
  AppTextField* never = text({.name = "a", .labelText = "Street"});
  AppTextField* floating =
      text({.name = "b", .labelText = "City", .floatingLabelBehavior = FloatingLabelBehavior::auto_});
  show();
  EXPECT_EQ(line(never)->placeholderText(), "Street");
  EXPECT_EQ(line(floating)->placeholderText(), "City");
  click(line(never));
  EXPECT_EQ(line(never)->placeholderText(), "Street") << "never: it stays in the empty box";
  EXPECT_FALSE(never->box()->labelFloats());
  click(line(floating));
  EXPECT_TRUE(floating->box()->labelFloats());
  // Once the label floats it leaves the placeholder, or the same word would stand in the field
  // twice.
  EXPECT_EQ(line(floating)->placeholderText(), "");
  EXPECT_EQ(line(never)->accessibleName(), "Street") << "no side label: the label in the box names it";
}

TEST_F(TextFields, SeveralLinesGrowFromMinToMaxLines) {
  AppTextField* f = text({.name = "warnings", .minLines = 2, .maxLines = 4});
  show();
  QPlainTextEdit* box = f->plainTextEdit();
  // Stops the test here, because every later step dereferences the box.
  ASSERT_NE(box, nullptr);
  // Measured while empty, so this is the height that minLines gives and the base for the limit
  // below.
  const int twoLines = box->height();
  click(box);
  type(box, "one");
  // In a box of several lines Return adds a line break, which the form's value shows as \n.
  key(box, Qt::Key_Return);
  type(box, "two");
  key(box, Qt::Key_Return);
  type(box, "three");
  EXPECT_EQ(form.value("warnings").toString(), "one\ntwo\nthree");
  EXPECT_GT(box->height(), twoLines);
  key(box, Qt::Key_Return);
  type(box, "four");
  key(box, Qt::Key_Return);
  type(box, "five");
  // The height is the lines plus a fixed 2. With lines of 18, two give 38 and four give 74, which
  // is 2 * 38 - 2. The text has five lines by now, so the box has stopped growing.
  EXPECT_EQ(box->height(), 2 * twoLines - 2) << "at most four lines tall";
}

TEST_F(TextFields, ASideLabelNamesTheField) {
  AppTextField* f = text({.name = "first_name", .label = "First Name *", .labelWidth = 120.0});
  AppTextField* sized = text({.name = "postal", .width = 200.0, .height = 50.0});
  show();
  EXPECT_EQ(line(f)->accessibleName(), "First Name *");
  EXPECT_EQ(f->sideLabel()->width(), 120);
  EXPECT_LT(f->sideLabel()->geometry().right(), f->box()->geometry().left());
  // The sum is 790. The 120 in it is the labelWidth given above, so the two have to change
  // together.
  EXPECT_EQ(f->box()->width(), 1000 - 80 - 120 - 10) << "without a size the box takes the rest of the row";
  // width and height size the box itself.
  EXPECT_EQ(sized->box()->size(), QSize(200, 50));
}

// Each entry is the value kept in the form, then the text shown: picking Male stores "M". Several
// tests share the list and rely on M coming first.
const AppDropdownField::Items genders{{QString("M"), "Male"}, {QString("F"), "Female"}};

TEST_F(TextFields, ADropdownStartsEmptyWhenItsInitialValueIsNoChoice) {
  AppDropdownField* d = dropdown({.name = "gender", .items = genders, .initialValue = QString("X")});
  show();
  // The form holds an invalid QVariant, which is not the same as an empty string, so an unknown
  // value such as X cannot be sent on by mistake.
  EXPECT_FALSE(form.value("gender").isValid());
  EXPECT_EQ(d->button()->currentIndex(), -1);
}

TEST_F(TextFields, ADropdownPickRunsOnChangedWithTheValue) {
  QList<QVariant> picks;
  AppDropdownField* d =
      dropdown({.name = "gender", .items = genders, .onChanged = [&](const QVariant& v) { picks << v; }});
  show();
  focus(d->button());
  // From index -1 the Down key goes to the first entry, so the value is "M".
  key(d->button(), Qt::Key_Down);
  EXPECT_EQ(form.value("gender").toString(), "M");
  EXPECT_EQ(picks, (QList<QVariant>{QString("M")}));
  EXPECT_EQ(d->box()->borderName(), "focusedBorder");
}

TEST_F(TextFields, AReadOnlyDropdownHasNoArrowAndNeverReports) {
  int picks = 0;
  AppDropdownField* d = dropdown({.name = "gender",
                                  .items = genders,
                                  .initialValue = QString("F"),
                                  .readOnly = true,
                                  .onChanged = [&](const QVariant&) { ++picks; }});
  show();
  EXPECT_FALSE(d->button()->isEnabled());
  // The arrow widget still exists but takes no room.
  EXPECT_EQ(d->arrow()->width(), 0);
  EXPECT_EQ(d->box()->borderName(), "disabledBorder");
  // Mouse and keyboard are tried separately, as either could change the choice.
  click(d->button());
  key(d->button(), Qt::Key_Down);
  EXPECT_EQ(form.value("gender").toString(), "F");
  EXPECT_EQ(picks, 0);
}

TEST_F(TextFields, TheChoiceListIsKeptForEqualItemsAndRebuiltForChangedOnes) {
  AppDropdownField* d = dropdown({.name = "scale", .items = {{100, "100"}, {200, "200"}}, .initialValue = 200});
  const auto first = d->choices();
  d->setItems({{100, "100"}, {200, "200"}});
  EXPECT_EQ(d->choices(), first);
  // The values are the same and one label differs, so labels must count in the comparison too.
  d->setItems({{100, "100"}, {200, "200 points"}});
  EXPECT_NE(d->choices(), first);
  // The rebuild keeps the selected value 200 and shows its new label.
  EXPECT_EQ(d->button()->currentText(), "200 points");
  // An entry is value, bar, label, and the control character U+001F parts the entries. A label is
  // unlikely to contain it, so two different lists do not easily give one key.
  EXPECT_EQ(AppDropdownField::choicesKey({{100, "a"}, {200, "b"}}), QString("100|a") + QChar(0x1F) + "200|b");
}

TEST_F(TextFields, TheFieldStatesCapture) {
  setLoggedIn(false);
  AppTextField* idle = text({.name = "idle", .initialValue = "Jane", .label = "Idle", .labelWidth = 130.0});
  AppTextField* focused = text({.name = "focused", .label = "Focused", .labelWidth = 130.0});
  AppTextField* error =
      text({.name = "error", .label = "In error", .labelWidth = 130.0, .validator = validators::required()});
  AppTextField* readOnly = text({.name = "read_only",
                                 .initialValue = "demo-clinic",
                                 .label = "Read-only",
                                 .labelWidth = 130.0,
                                 .readOnly = true});
  text({.name = "floating",
        .initialValue = "Main Street",
        .label = "Floating",
        .labelWidth = 130.0,
        .labelText = "Street",
        .floatingLabelBehavior = FloatingLabelBehavior::auto_});
  text({.name = "notes",
        .initialValue = "Two lines\nof notes",
        .label = "Notes",
        .labelWidth = 130.0,
        .minLines = 2,
        .maxLines = 3});
  dropdown({.name = "gender", .items = genders, .initialValue = QString("F"), .label = "Gender", .width = 200.0});
  dropdown({.name = "locked",
            .items = genders,
            .initialValue = QString("M"),
            .label = "Read-only dropdown",
            .width = 200.0,
            .readOnly = true});
  show();
  // Validates this one field, which puts it in error without touching the state of the others.
  form.field("error")->validate();
  click(line(focused));
  // Comes last before the picture, since the focus has to be in this box while it is drawn.
  type(line(focused), "typing");
  const QImage shot = screenshot(&window, "forms", "text_fields");
  EXPECT_EQ(line(focused)->text(), "typing");
  EXPECT_TRUE(line(focused)->hasFocus());
  EXPECT_TRUE(line(readOnly)->isReadOnly());
  EXPECT_EQ(line(readOnly)->text(), "demo-clinic");
  ASSERT_TRUE(error->errorText()->isVisible());
  EXPECT_EQ(error->errorText()->text(), "This field cannot be empty.");
  // Each box is drawn in the colour of its state: grey at rest, blue with the focus, red in error.
  const struct {
    AppTextField* field;
    QColor border;
  } borders[] = {
      {idle, QColor(0xC8, 0xC7, 0xCC)}, {focused, QColor(0x45, 0x6E, 0xB5)}, {error, QColor(0xE2, 0x4C, 0x43)}};
  for (const auto& b : borders) {
    const QRect box = test::rectIn(b.field->box(), &window);
    // The border's top and bottom edges alone give about twice the box's width in matching pixels.
    // A box 200 wide must show more than 200, so one edge is not enough.
    EXPECT_GT(test::pixelsNear(shot, box, b.border, 12), box.width()) << b.field->objectName().toStdString();
    for (const auto& other : borders) {
      if (other.field == b.field) continue;
      // A quarter of the width, 50 pixels for a box 200 wide, leaves room for blended pixels of
      // the text and corners but not for a border edge.
      EXPECT_LT(test::pixelsNear(shot, box, other.border, 12), box.width() / 4)
          << b.field->objectName().toStdString() << " drawn in another state's colour";
    }
  }
  // isVisible() tells just that the widget is shown; this looks for drawn pixels in its place.
  EXPECT_FALSE(test::inkBounds(shot, test::rectIn(error->errorText(), &window)).isEmpty()) << "the error line is drawn";
}

}  // namespace
