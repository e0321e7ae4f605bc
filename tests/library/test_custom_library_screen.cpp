#include <QLineEdit>
#include <QTest>

#include "library_fixture.h"
#include "data_layer/models/treatment_plan.h"
#include "providers/current_patient_provider.h"
#include "utils/timestamp.h"
#include "support/uncaught_errors.h"
#include "views/screens/library/custom_library_screen.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/text_view.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

using views::library::CustomLibraryScreen;

class CustomLibraryScreenTest : public LibraryTest {
protected:
  CustomLibraryScreen* open(QSize size = {1280, 720}) {
    auto* s = new CustomLibraryScreen(screenContext());
    show(s, size, [s] {
      return s->findChild<QWidget*>(QStringLiteral("customLibrary.main")) ||
             s->findChild<QWidget*>(QStringLiteral("customLibrary.noExam")) ||
             s->findChild<QWidget*>(QStringLiteral("customLibrary.noCategories")) ||
             s->findChild<QWidget*>(QStringLiteral("customLibrary.noPatient"));
    });
    return s;
  }
  CustomLibraryScreen* lib() const { return qobject_cast<CustomLibraryScreen*>(screen.data()); }
  QStringList titles(const QList<LibraryItem>& items) const {
    QStringList out;
    for (const auto& i : items) out << i.title.value_or(QString());
    return out;
  }
  QWidget* card(const char* list, const std::string& title) {
    QWidget* column = find(screen, QString::fromLatin1(list));
    return column ? shown(column, QStringLiteral("libraryItem.") + QString::fromStdString(itemIds.at(title))) : nullptr;
  }
  views::FormFieldState* box(QWidget* card, const char* name) {
    for (auto* f : card->findChildren<views::AppCheckboxField*>())
      if (f->fieldState() && f->fieldState()->name() == QLatin1String(name)) return f->fieldState();
    ADD_FAILURE() << "no " << name;
    return nullptr;
  }
};

// Before the lists: no patient, a patient without an exam (whatever the library holds), and a
// library without categories.
TEST_F(CustomLibraryScreenTest, TheThreeEarlyStates) {
  open();
  EXPECT_NE(shown(screen, QStringLiteral("customLibrary.noPatient")), nullptr);
  delete screen.data();

  // A patient of her own without exams.
  const std::string other = standin->put(
      "api/v1", "patients", Json{{"first_name", "Bea"}, {"last_name", "New"}, {"gender", "F"}, {"dob", "1990-01-01"}});
  seedLibrary();
  seedPreferences();
  Patient patient = run(Patient().fetchById(QString::fromStdString(other)));
  container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(std::move(patient)));
  open();
  QWidget* noExam = shown(screen, QStringLiteral("customLibrary.noExam"));
  ASSERT_NE(noExam, nullptr);
  EXPECT_NE(shown(noExam, QStringLiteral("customLibrary.createNewGraph")), nullptr);
  QStringList texts;
  for (auto* t : noExam->findChildren<views::TextView*>()) texts << t->text();
  EXPECT_TRUE(texts.contains("No recent exam found")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("In order to use the Veltrix library feature, the patient must have a recent exam."));
  delete screen.data();

  // The fixture's patient has an exam; the clinic has no category.
  for (const auto& c : standin->store().all("api/v1", "libraries"))
    standin->store().softDelete("api/v1", "libraries", c.id);
  openPatient();
  open();
  EXPECT_NE(shown(screen, QStringLiteral("customLibrary.noCategories")), nullptr);
}

// The lists of the fixture's patient (LU low, HT high): every item on the left, the matching
// ones on the right in channel order with their coloured lines; a search or a category narrows
// both.
TEST_F(CustomLibraryScreenTest, ListedAndRecommendedItems) {
  seedLibrary();
  openPatient();
  open();
  EXPECT_EQ(titles(lib()->listed()),
            (QStringList{"Heart calm", "Lung tonic", "Ginger", "Liver rest", "Normal lung", "Cupping"}));
  EXPECT_EQ(titles(lib()->recommended()), (QStringList{"Lung tonic", "Ginger", "Heart calm"}));
  EXPECT_EQ(shown<views::TextView>(screen, QStringLiteral("customLibrary.count"))->text(), QStringLiteral("6 items"));
  struct Line {
    const char* title;
    const char* text;
    QColor color;
  };
  for (const Line& l :
       {Line{"Lung tonic", "LU low", QColor(0x45, 0x6E, 0xB5)}, Line{"Ginger", "LU LOW", QColor(0x45, 0x6E, 0xB5)},
        Line{"Heart calm", "HT high", QColor(0xE2, 0x4C, 0x43)}}) {
    SCOPED_TRACE(l.title);
    auto* line =
        find<views::TextView>(card("customLibrary.recommended", l.title), QStringLiteral("libraryItem.channel"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QString::fromLatin1(l.text));
    EXPECT_EQ(line->style().resolvedColor(), l.color);
  }
  // The listed card shows the description's first line and the category after the title.
  QWidget* heart = card("customLibrary.listed", "Heart calm");
  EXPECT_EQ(find<views::TextView>(heart, QStringLiteral("libraryItem.firstLine"))->text(),
            QStringLiteral("Quiet breathing"));
  EXPECT_EQ(find<views::TextView>(heart, QStringLiteral("libraryItem.title"))->text(),
            QStringLiteral("Heart calm: Default"));

  typeInto(QStringLiteral("search"), QStringLiteral("no such thing"));
  EXPECT_EQ(shown<views::TextView>(screen, QStringLiteral("customLibrary.count"))->text(), QStringLiteral("0 items"));
  EXPECT_TRUE(lib()->listed().isEmpty());
  EXPECT_TRUE(lib()->recommended().isEmpty());
  // "insert" is in every stored description, not in their text.
  typeInto(QStringLiteral("search"), QStringLiteral("insert"));
  EXPECT_TRUE(lib()->listed().isEmpty());
  typeInto(QStringLiteral("search"), QStringLiteral("ginger"));
  EXPECT_EQ(titles(lib()->listed()), QStringList{"Ginger"});
  EXPECT_EQ(titles(lib()->recommended()), QStringList{"Ginger"});
  typeInto(QStringLiteral("search"), QString());

  views::FormFieldState* choice = nullptr;
  for (auto* f : screen->findChildren<views::AppDropdownField*>())
    if (f->name() == QLatin1String("categories")) choice = f->fieldState();
  ASSERT_NE(choice, nullptr);
  choice->change(0);
  harness.processEvents();
  EXPECT_EQ(titles(lib()->listed()), (QStringList{"Heart calm", "Lung tonic"}));
  EXPECT_EQ(titles(lib()->recommended()), (QStringList{"Lung tonic", "Heart calm"}));
  choice->change(2);
  harness.processEvents();
  EXPECT_TRUE(lib()->recommended().isEmpty());
  harness.expectEveryFocusableNamed(window.get());
}

// "See More..." opens the item in the editor; "Add to Office Visit" sends the office flag alone,
// and the box follows the plan, which holds the item by its id whatever snapshot it was taken
// from.
TEST_F(CustomLibraryScreenTest, SeeMoreAndTheOfficeVisitBox) {
  seedLibrary();
  openPatient();
  // Today's plan holds "Ginger" from an older snapshot, for home care.
  const std::string plan =
      run(TreatmentPlan().fetchPatientDate(QString::fromStdString(patientId), Timestamp::nowUtc(), {}))
          .id->toStdString();
  standin->put("api/v1", "treatment-plan-recommendations",
               Json{{"treatment_plan_uuid", plan},
                    {"library_item_uuid", itemIds.at("Ginger")},
                    {"library_item_snapshot_uuid", "an-older-snapshot"},
                    {"treat_at_home", true},
                    {"treated_in_office", false}});
  open();
  QWidget* ginger = card("customLibrary.listed", "Ginger");
  EXPECT_EQ(box(ginger, "home_care")->value(), QVariant(true));
  EXPECT_EQ(box(ginger, "office_visit")->value(), QVariant(false));

  click(find(card("customLibrary.listed", "Lung tonic"), QStringLiteral("libraryItem.seeMore")));
  EXPECT_EQ(router->location(),
            QStringLiteral("/edit-library?item=") + QString::fromStdString(itemIds.at("Lung tonic")));

  click(find(card("customLibrary.listed", "Lung tonic"), QStringLiteral("office_visit")));
  const std::string path = "/api/v1/treatment-plans/" + plan + "/vx-actions/update-recommendation";
  ASSERT_TRUE(settleUntil(
      [&] { return box(card("customLibrary.listed", "Lung tonic"), "office_visit")->value() == QVariant(true); }));
  const std::vector<standin::CapturedRequest> patches = sent("PATCH", path);
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].jsonBody()["data"]["id"], plan);
  const std::vector<Json> sentBodies = attributesSent("PATCH", path);
  EXPECT_EQ(sentBodies[0]["library_item_uuid"], itemIds.at("Lung tonic"));
  EXPECT_EQ(sentBodies[0]["treated_in_office"], true);
  EXPECT_FALSE(sentBodies[0].contains("treat_at_home"));
  // The recommended card of the same item shows it too.
  EXPECT_EQ(box(card("customLibrary.recommended", "Lung tonic"), "office_visit")->value(), QVariant(true));
}

// A failing toggle reaches the error handler and the box shows the plan again: unticked.
TEST_F(CustomLibraryScreenTest, AFailedToggleLeavesTheBoxAsThePlanIs) {
  seedLibrary();
  openPatient();
  open();
  const std::string path = "/api/v1/treatment-plans/" + planId() + "/vx-actions/update-recommendation";
  standin->scriptFaults("PATCH", path, {standin::FaultStep::reply(500, R"({"message":"Server Error"})")});
  CapturedErrors errors;
  click(find(card("customLibrary.listed", "Heart calm"), QStringLiteral("office_visit")));
  ASSERT_TRUE(settleUntil([&] { return !errors.errors.empty(); }));
  harness.settle();
  EXPECT_EQ(box(card("customLibrary.listed", "Heart calm"), "office_visit")->value(), QVariant(false));
  EXPECT_EQ(attributesSent("PATCH", path).size(), 1u);
}

}  // namespace
}  // namespace vx::test
