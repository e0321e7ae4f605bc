// The type-ahead dropdown and the country and state pair: typing, leaving, picking with the mouse
// and with Enter, the menu's wheel, the choice cache, and the state field that follows the
// country; with the open menu and the pair captured.

#include "form_test_support.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "support/run_task.h"
#include "utils/app_state_globals.h"
#include "utils/country_region_data.h"
#include "views/shared/text/preference_section_title.h"
#include "views/shared/forms/app_country_state_fields.h"
#include "views/shared/forms/app_searchable_dropdown_field.h"
#include "views/shared/forms/form_icons.h"

using namespace vx;
using namespace vx::views;
using std::optional;

namespace {

// Monaco has no list of regions at all, so loading must cope with the missing key and not just
// with an empty list.
const QByteArray table = R"([
  {"countryName": "Germany", "regions": [{"name": "Bayern"}, {"name": "Berlin"}]},
  {"countryName": "France", "regions": [{"name": "Bretagne"}, {"name": "Normandie"}, {"name": "Occitanie"}]},
  {"countryName": "Canada", "regions": [{"name": "Ontario"}, {"name": "Quebec"}]},
  {"countryName": "Monaco"}
])";

// The entry without a value is no choice to pick: its text becomes the hint in the empty box.
const AppSearchableDropdownField::Choices countries = {
    {std::nullopt, "Select country"}, {"Canada", "Canada"}, {"France", "France"}, {"Germany", "Germany"}};

// Puts one dropdown into a form beside a plain text box. The second box gives the focus somewhere
// to go, which is what makes the dropdown commit its typed text.
class TypeAhead : public test::FormTest {
protected:
  TypeAhead() {
    other = add(new QLineEdit(page));
    other->setObjectName("other");
  }

  // The callback notes each change in order, so a test can tell one change from two and not just
  // see the final value.
  AppSearchableDropdownField* field(optional<QString> initial = std::nullopt,
                                    AppSearchableDropdownField::Choices options = countries) {
    auto* f = new AppSearchableDropdownField(&form,
                                             {.name = "country",
                                              .initialValue = std::move(initial),
                                              .label = "Country",
                                              .options = std::move(options),
                                              .onChanged = [this](const optional<QString>& v) { changes << v; }},
                                             page);
    column->insertWidget(0, f);
    return f;
  }
  // An invalid value means that nothing is chosen.
  QVariant value() const { return form.value("country"); }
  // Clicks into the box, waits for its text to be selected, and types over it.
  void typeInto(AppSearchableDropdownField* f, const QString& text) {
    click(f->textBox());
    f->textBox()->selectAll();
    type(f->textBox(), text);
  }
  // The rectangle is in the coordinates of the list's viewport, as mouse events there need it.
  // Only rows now in the menu are found; a missing label fails the test and gives an empty
  // rectangle.
  QRect rowRect(AppSearchableDropdownField* f, const QString& label) {
    DropdownMenuList* list = f->menu()->list();
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == label) return list->visualItemRect(list->item(i));
    ADD_FAILURE() << "no row " << label.toStdString();
    return {};
  }

  QLineEdit* other;
  QList<optional<QString>> changes;
};

// "fra" narrows the menu but is no whole choice. Leaving the box therefore puts back the text of
// the value held, and as the value stayed the same, no change is reported.
TEST_F(TypeAhead, TypingPartOfAChoiceAndTabbingAwayKeepsTheValueAndItsText) {
  AppSearchableDropdownField* f = field("France");
  show();
  EXPECT_EQ(f->textBox()->text(), "France");
  typeInto(f, "fra");
  EXPECT_TRUE(f->menu()->isOpen());
  EXPECT_EQ(f->menu()->shownChoices(), (QList<MenuChoice>{{"France", "France"}})) << "filtered by the typed text";
  key(f->textBox(), Qt::Key_Tab);
  EXPECT_FALSE(f->textBox()->hasFocus());
  EXPECT_EQ(value().toString(), "France");
  EXPECT_EQ(f->textBox()->text(), "France");
  EXPECT_FALSE(f->menu()->isOpen());
  EXPECT_TRUE(changes.isEmpty());
}

// The whole text is compared without regard to case, but the form and the box take the choice's
// own spelling.
TEST_F(TypeAhead, AChoiceTypedInAnyCaseIsTakenWhenTheBoxIsLeft) {
  AppSearchableDropdownField* f = field();
  show();
  typeInto(f, "france");
  click(other);
  EXPECT_EQ(value().toString(), "France");
  EXPECT_EQ(f->textBox()->text(), "France");
  EXPECT_EQ(changes, (QList<optional<QString>>{QString("France")}));
}

// An empty box is a decision, unlike half a word: it clears the value instead of restoring the old
// text, and it reports one change without a value.
TEST_F(TypeAhead, AnEmptiedBoxClearsTheValueAndShowsTheHint) {
  AppSearchableDropdownField* f = field("Canada");
  show();
  click(f->textBox());
  f->textBox()->selectAll();
  key(f->textBox(), Qt::Key_Backspace);
  click(other);
  EXPECT_FALSE(value().isValid());
  EXPECT_EQ(f->textBox()->text(), "");
  EXPECT_EQ(f->textBox()->placeholderText(), "Select country");
  EXPECT_EQ(changes, (QList<optional<QString>>{std::nullopt}));
}

TEST_F(TypeAhead, AClickOnAChoiceSetsItOnceAndLeavesNoTypedText) {
  AppSearchableDropdownField* f = field("France");
  show();
  typeInto(f, "ger");
  ASSERT_TRUE(f->menu()->isOpen());
  QWidget* rows = f->menu()->list()->viewport();
  const QPoint at = rowRect(f, "Germany").center();
  // The press alone moves the focus out of the box, which would otherwise commit "ger" and bring
  // back "France" and close the menu before the release could pick. The commit has to wait for the
  // button.
  press(rows, at);
  EXPECT_FALSE(f->textBox()->hasFocus()) << "the press takes the focus to the menu";
  EXPECT_EQ(f->textBox()->text(), "ger") << "nothing is committed while the button is down";
  EXPECT_TRUE(f->menu()->isOpen());
  release(rows, at);
  EXPECT_EQ(value().toString(), "Germany");
  EXPECT_EQ(f->textBox()->text(), "Germany");
  EXPECT_EQ(changes, (QList<optional<QString>>{QString("Germany")})) << "one change: the pick; the commit found it";
  EXPECT_FALSE(f->menu()->isOpen());
  EXPECT_FALSE(f->menuOpenFlag());
}

TEST_F(TypeAhead, EnterPicksTheHighlightedChoiceAndTheBoxKeepsTheFocus) {
  AppSearchableDropdownField* f = field();
  show();
  typeInto(f, "can");
  // Typing highlights the first match, so Enter works without an arrow key first.
  EXPECT_EQ(f->menu()->highlighted(), 0);
  EXPECT_TRUE(f->menuOpenFlag()) << "the arrow points up while the menu is open";
  key(f->textBox(), Qt::Key_Return);
  EXPECT_EQ(value().toString(), "Canada");
  EXPECT_EQ(f->textBox()->text(), "Canada");
  EXPECT_TRUE(f->textBox()->hasFocus());
  EXPECT_FALSE(f->menuOpenFlag());
  EXPECT_EQ(f->arrow()->glyph(), formIcons::Glyph::arrowDropDown);
}

// Tells two ways of losing the focus apart: one that follows directly on Enter is undone and
// commits nothing, while Tab is a real leave and commits.
TEST_F(TypeAhead, FocusTakenRightAfterEnterComesBackWithoutACommit) {
  AppSearchableDropdownField* f = field("France");
  show();
  typeInto(f, "xyz");
  key(f->textBox(), Qt::Key_Return);  // nothing highlighted: no pick, the typed text stays
  EXPECT_EQ(f->textBox()->text(), "xyz");
  // Must come straight after Enter with no events run between, as this is the moment in which the
  // box takes the focus back.
  other->setFocus(Qt::OtherFocusReason);  // as a toolkit that moves the focus on Enter would
  processEvents();
  EXPECT_TRUE(f->textBox()->hasFocus());
  EXPECT_EQ(f->textBox()->text(), "xyz") << "not committed";
  key(f->textBox(), Qt::Key_Tab);
  // "xyz" matches no choice, so the commit restores the text of the value still held.
  EXPECT_EQ(f->textBox()->text(), "France") << "leaving with the keyboard commits";
  EXPECT_EQ(value().toString(), "France");
}

// With the whole text selected, the next key replaces it, so a user who tabs in need not clear the
// box first.
TEST_F(TypeAhead, KeyboardFocusSelectsTheWholeText) {
  AppSearchableDropdownField* f = field("Germany");
  show();
  focus(f->textBox());
  EXPECT_EQ(f->textBox()->selectedText(), "Germany");
}

// Counts the wheel events a widget receives.
class WheelCounter : public QObject {
public:
  int wheels = 0;
  // Returning false lets the event go on its way, so counting does not change what is tested.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Wheel) ++wheels;
    return false;
  }
};

// Qt offers a wheel event that a widget ignores to its parent. A list at its end ignores further
// wheels, which would then scroll the page behind the open menu.
TEST_F(TypeAhead, TheMenusWheelNeverReachesThePage) {
  AppSearchableDropdownField::Choices many{{std::nullopt, "Select"}};
  for (int i = 0; i < 40; ++i) many.append({QString("c%1").arg(i), QString("Choice %1").arg(i)});
  AppSearchableDropdownField* f = field(std::nullopt, many);
  show();
  click(f->textBox());
  ASSERT_TRUE(f->menu()->isOpen());
  WheelCounter behind;
  window.installEventFilter(&behind);
  QWidget* rows = f->menu()->list()->viewport();
  // Forty notches, each an angle of -120, are more than the list needs, so the last ones arrive
  // when it can scroll no further.
  for (int i = 0; i < 40; ++i) {  // down and on past the menu's end
    QWheelEvent wheel(QPointF(20, 20), rows->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(rows, &wheel);
  }
  processEvents();
  QScrollBar* bar = f->menu()->list()->verticalScrollBar();
  EXPECT_EQ(bar->value(), bar->maximum()) << "the menu scrolled to its end";
  EXPECT_EQ(behind.wheels, 0) << "no wheel went on to the window behind the menu";
}

// The field does not add an unknown value to its choices; it starts with none. The country pair
// below keeps such a country by adding it to the list itself.
TEST_F(TypeAhead, AnInitialValueOutsideTheChoicesStartsEmpty) {
  AppSearchableDropdownField* f = field("Atlantis");
  show();
  EXPECT_FALSE(value().isValid());
  EXPECT_EQ(f->textBox()->text(), "");
}

// The form holds the value and the user types the text, so equal texts cannot be told apart when
// the box is left; the order of the choices decides.
TEST_F(TypeAhead, TwoChoicesWithOneTextGiveTheFirst) {
  AppSearchableDropdownField* f =
      field(std::nullopt, {{std::nullopt, "Pick"}, {"ga-us", "Georgia"}, {"ga-ge", "Georgia"}});
  show();
  typeInto(f, "georgia");
  click(other);
  EXPECT_EQ(value().toString(), "ga-us");
}

TEST_F(TypeAhead, TheChoiceListIsRebuiltOnlyWhenAValueOrTextChanges) {
  AppSearchableDropdownField* f = field("France");
  const int builds = f->choiceListBuilds();
  // A fresh list with equal entries, as a parent would pass on each rebuild. The comparison is by
  // content, so the cached list stays.
  f->setChoices(AppSearchableDropdownField::Choices(countries));
  EXPECT_EQ(f->choiceListBuilds(), builds);
  AppSearchableDropdownField::Choices renamed = countries;
  // Index 2 is France, as the hint takes index 0. The value is unchanged, so this shows that a new
  // text alone is enough for a rebuild.
  renamed[2].second = "République française";
  f->setChoices(renamed);
  EXPECT_EQ(f->choiceListBuilds(), builds + 1);
  EXPECT_EQ(f->labelFor(QString("France")), "République française");
  // A value without a choice is shown as itself, so stored data stay readable; no value gives an
  // empty text.
  EXPECT_EQ(f->labelFor(QString("Atlantis")), "Atlantis");
  EXPECT_EQ(f->labelFor(std::nullopt), "");
  EXPECT_EQ(AppSearchableDropdownField::_fieldHeight(QMargins(10, 10, 10, 10)), 38);
}

TEST_F(TypeAhead, TheOpenMenuCapture) {
  setLoggedIn(false);
  AppSearchableDropdownField* f = field("Canada");
  other->hide();
  show();
  // The text is found inside the names, not just at their start: "an" is in Canada, France and
  // Germany alike.
  typeInto(f, "an");
  ASSERT_TRUE(f->menu()->isOpen());
  const QImage image = screenshot(&window, "forms", "typeahead_menu_open");
  // The menu under the box lists the countries holding "an", each row drawn.
  EXPECT_EQ(f->menu()->shownChoices(),
            (QList<MenuChoice>{{"Canada", "Canada"}, {"France", "France"}, {"Germany", "Germany"}}));
  DropdownMenuList* list = f->menu()->list();
  ASSERT_TRUE(list->isVisible());
  const QRect box = test::rectIn(f->textBox(), &window);
  const QRect listAt = test::rectIn(list, &window);
  EXPECT_GE(listAt.top(), box.bottom()) << "below the box";
  EXPECT_TRUE(window.rect().contains(listAt));
  for (const QString label : {"Canada", "France", "Germany"}) {
    // The row is measured within the list's viewport but the picture is of the window, so it is
    // shifted by the viewport's place before looking for drawn text.
    const QRect row = rowRect(f, label).translated(test::rectIn(list->viewport(), &window).topLeft());
    EXPECT_FALSE(test::inkBounds(image, row).isEmpty()) << label.toStdString();
  }
}

// Gives the pair a small country table of its own, written as a file into a temporary asset root
// and loaded in the regular way.
class CountryState : public TypeAhead {
protected:
  CountryState() {
    QDir().mkpath(root.filePath("assets/database"));
    QFile asset(root.filePath("assets/database/country_region_data.json"));
    EXPECT_TRUE(asset.open(QIODevice::WriteOnly));
    asset.write(table);
    asset.close();
    // The order counts: the table loaded earlier is dropped and the root set before loading, or
    // the fields would be built on other countries than the tests name.
    CountryRegionData::resetForTesting();
    setAssetRoot(root.path());
    test::runTask(CountryRegionData::ensureLoaded(), test::virtualTime(clock));
  }
  // Root and table are global and must not reach later tests. This runs before the temporary
  // directory, a member, is removed.
  ~CountryState() override {
    setAssetRoot(QString());
    CountryRegionData::resetForTesting();
  }
  AppCountryStateFields* pair(optional<QString> country, optional<QString> state) {
    auto* p = new AppCountryStateFields({.formKey = &form, .initialCountry = country, .initialState = state}, page);
    column->insertWidget(0, p);
    return p;
  }
  // Only real choices are listed; the hint is not among them, so a country without regions gives
  // an empty list.
  QStringList stateChoices(AppCountryStateFields* p) {
    QStringList out;
    for (const MenuChoice& c : p->stateField()->choiceList()) out << c.label;
    return out;
  }
  // Picks by typing and Enter, which takes the highlighted first match. The text must therefore
  // match the wanted choice first.
  void pick(AppSearchableDropdownField* f, const QString& text) {
    typeInto(f, text);
    key(f->textBox(), Qt::Key_Return);
  }

  QTemporaryDir root;
};

// Moves from France to Canada and back, then to Canada again. The state follows the country: the
// record's own state returns with its own country, while a state picked for another country is
// forgotten.
TEST_F(CountryState, AnotherCountryClearsTheStateAndItsOwnCountryBringsItBack) {
  AppCountryStateFields* p = pair("France", "Bretagne");
  show();
  EXPECT_EQ(form.value("state").toString(), "Bretagne");
  EXPECT_EQ(stateChoices(p), (QStringList{"Bretagne", "Normandie", "Occitanie"}));
  EXPECT_EQ(p->stateField()->textBox()->placeholderText(), "Select state / province");
  // The key holds the country, so each country gives the state field another identity and no typed
  // text or value carries over.
  EXPECT_EQ(p->stateKey(), "state_France");

  pick(p->countryField(), "Canada");
  EXPECT_EQ(form.value("country").toString(), "Canada");
  EXPECT_FALSE(form.value("state").isValid());
  EXPECT_EQ(p->stateKey(), "state_Canada");
  EXPECT_EQ(stateChoices(p), (QStringList{"Ontario", "Quebec"}));
  EXPECT_EQ(p->stateField()->textBox()->text(), "");

  pick(p->stateField(), "Quebec");
  EXPECT_EQ(form.value("state").toString(), "Quebec");

  pick(p->countryField(), "France");
  EXPECT_EQ(form.value("state").toString(), "Bretagne") << "the record's own state again";
  EXPECT_EQ(p->stateField()->textBox()->text(), "Bretagne");

  pick(p->countryField(), "Canada");
  EXPECT_FALSE(form.value("state").isValid()) << "Quebec, picked for the other country, is not kept";
  // After three changes of country the form still knows one field named "state"; a leftover from
  // an earlier country would make its value ambiguous.
  EXPECT_EQ(form.fieldNames().count("state"), 1);
}

// A stored country is kept even when the table lacks it, so opening and saving a record does not
// lose it. The state has no such rule and is dropped, since there are no regions to find it in.
TEST_F(CountryState, AStoredCountryMissingFromTheTableStaysAChoice) {
  AppCountryStateFields* p = pair("Atlantis", "Poseidonia");
  show();
  EXPECT_EQ(form.value("country").toString(), "Atlantis");
  EXPECT_EQ(p->countryField()->textBox()->text(), "Atlantis");
  EXPECT_TRUE(stateChoices(p).isEmpty()) << "only the hint for a country outside the table";
  EXPECT_FALSE(form.value("state").isValid()) << "its state is no choice of the table";
  EXPECT_EQ(p->countryField()->choiceList().size(), 5) << "the four countries of the table and Atlantis";
}

TEST_F(CountryState, AnotherRecordStartsBothFieldsAgain) {
  AppCountryStateFields* p = pair("France", "Bretagne");
  show();
  pick(p->countryField(), "Germany");
  // New initial values win over both the old record and the Germany picked by the user, and they
  // become the values the pair goes by from here on.
  p->setInitialValues("Canada", "Ontario");
  processEvents();
  EXPECT_EQ(form.value("country").toString(), "Canada");
  EXPECT_EQ(form.value("state").toString(), "Ontario");
  EXPECT_EQ(p->selectedCountry(), "Canada");
  EXPECT_EQ(p->countryField()->textBox()->text(), "Canada");
  EXPECT_EQ(form.fieldNames().count("country"), 1);
}

TEST_F(CountryState, TheDividerSpansTheWindowLessTheSectionListAndThePairCapture) {
  setLoggedIn(false);
  AppCountryStateFields* p = pair("Canada", "Ontario");
  other->hide();
  show();
  // The width is worked out from the window, less 200 for the section list: 1000 gives 800, and
  // after the resize below 1200 gives 1000, so it must follow the window and not be fixed when
  // built.
  EXPECT_EQ(p->divider()->width(), 1000 - 200);
  EXPECT_EQ(dividerHeight(PreferenceSectionDividerType::normal), 1.5);
  EXPECT_EQ(dividerHeight(PreferenceSectionDividerType::soft), 1.0);
  EXPECT_EQ(dividerHeight(PreferenceSectionDividerType::extraSoft), 0.7);
  screenshot(&window, "forms", "country_state_pair");
  window.resize(1200, 720);
  // The resize reaches the divider through events, so they have to run before its width is read.
  processEvents();
  EXPECT_EQ(p->divider()->width(), 1000);
}

}  // namespace
