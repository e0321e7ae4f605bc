#include "preferences_fixture.h"

#include <QTest>

#include "providers/route_names.h"
#include "record_test_support.h"
#include "state/debounce.h"
#include "utils/app_state_globals.h"
#include "utils/country_region_data.h"
#include "views/router/router_view.h"
#include "views/screens/preferences/preferences_panel.h"
#include "views/screens/preferences/preferences_section.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/toasts/toast_layer.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {

void PreferencesTest::SetUp() {
  PatientsScreenTest::SetUp();
  cache = std::make_unique<data::VeltrixFileCacheManager>(
      data::FileCacheConfig{QStringLiteral("srvntcvlxcstchmgr"), cacheRoot.path()});
  // The scope is given the bare pointer of the cache, so it has to end before the cache does.
  cacheScope.emplace(&data::VeltrixFileCacheManager::setInstance, cache.get(), nullptr);
  standin->put("api/v1", "tenants", Json{{"customer_name", "Demo"}, {"email", "account@demo-clinic.example.invalid"}},
               "demo-clinic");
  standin->addUser("dana", "secret1");
  standin->addUser("lee", "secret2");
  store().values.insert(QStringLiteral("preference_username_key_key"), QStringLiteral("dana"));
  // Numbers and booleans are stored as text here, and "null" is a string of four letters, not a
  // JSON null.
  for (const auto& [name, value] :
       std::initializer_list<std::pair<const char*, const char*>>{{"measurement_scale", "200"},
                                                                  {"treatment_philosophy", "traditional"},
                                                                  {"default_treatment_image", "photo"},
                                                                  {"screening_mode", "null"},
                                                                  {"display_current_patient_age", "true"},
                                                                  {"scale_down_imported_images", "true"},
                                                                  {"date_format", "yyyy-MM-dd"},
                                                                  {"clinic_email", ""},
                                                                  {"clinic_name", "Demo Clinic"},
                                                                  {"clinic_phone", "+1 555 0100"},
                                                                  {"default_cover_page_id", ""}})
    putSetting(name, value);
  // The section comes from the route's query, where open() puts it.
  routerView->setFactory(routes::preferences, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::PreferencesPanel(context, views::queryValue(entry.location.query, QStringLiteral("section")),
                                       parent);
  });
  // The country and region table the public directory's fields choose from, loaded at start.
  setAssetRoot(QStringLiteral(VX_DATA_DIR));
  // The table is shared by the whole process, so it is emptied before the load. The asset root has
  // to be set by then, since the load finds its data there.
  CountryRegionData::resetForTesting();
  runTask(CountryRegionData::ensureLoaded(), virtualTime(clock));
  // The panel is pushed on top of this page, so closing the panel has a page to return to.
  router.goNamed(routes::patientSearch);
  pump();
}

// The screens go first, while the cache is still installed; then the hook and last the cache it
// points to.
void PreferencesTest::TearDown() {
  PatientsScreenTest::TearDown();
  cacheScope.reset();
  cache.reset();
  CountryRegionData::resetForTesting();
  setAssetRoot(QString());
}

// A timeout is recorded without ending the test, so the result may then be null or a panel without
// its sections.
views::PreferencesPanel* PreferencesTest::open(std::optional<QString> section) {
  providers::RouteQuery query;
  if (section) query << std::pair{QStringLiteral("section"), *section};
  context.ui.navigator->pushNamed(routes::preferences, query);
  EXPECT_TRUE(waitFor([&] {
    auto* p = panel();
    return p && p->sectionView() && p->findChild<QWidget*>(QStringLiteral("preferences.sections"));
  })) << "the panel did not show its sections";
  pump();
  return panel();
}

// Panels may exist that are not shown, so the first visible one counts; null when there is none.
views::PreferencesPanel* PreferencesTest::panel() const {
  const auto panels = window.findChildren<views::PreferencesPanel*>();
  for (auto* p : panels)
    if (p->isVisible()) return p;
  return nullptr;
}

// Takes the first button of that name, hidden or not, and fails if that one is hidden. A failed
// ASSERT leaves only this method; the calling test goes on.
void PreferencesTest::click(const QString& name, QWidget* root) {
  QWidget* within = root ? root : &window;
  auto* button = within->findChild<QAbstractButton*>(name);
  ASSERT_TRUE(button) << "no " << name.toStdString() << " below " << objectNamesBelow(within).toStdString();
  ASSERT_TRUE(button->isVisible()) << name.toStdString() << " is hidden";
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
  pump();
}

void PreferencesTest::answerAlert(const QString& text) {
  auto* alert = topAlert();
  ASSERT_TRUE(alert) << "no alert";
  for (auto* button : alert->findChildren<views::AppButton*>())
    if (button->label() && button->label()->text().compare(text, Qt::CaseInsensitive) == 0) {
      QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
      pump();
      // Leaves the loop at once: the click may have closed the alert, and the other buttons in the
      // list with it.
      return;
    }
  FAIL() << "no button " << text.toStdString();
}

void PreferencesTest::clickSection(const QString& section) {
  // The replacement works on a copy; "my section" becomes "preferences.section.my_section", with
  // the case kept.
  click(QStringLiteral("preferences.section.") + QString(section).replace(QLatin1Char(' '), QLatin1Char('_')));
}

QStringList PreferencesTest::stackNames() const {
  QStringList names;
  for (const auto& entry : router.stack()) names << entry.route->name;
  return names;
}

std::string PreferencesTest::settingId(const std::string& name) const {
  for (const auto& r : standin->store().all("api/v1", "preferences"))
    if (r.attributes.value("name", "") == name) return r.id;
  return {};
}

// A null result can mean a missing setting, a record without a value, or a stored null.
standin::Json PreferencesTest::storedSetting(const std::string& name) const {
  for (const auto& r : standin->store().all("api/v1", "preferences"))
    if (r.attributes.value("name", "") == name) return r.attributes.value("value", Json());
  return Json();
}

// Writes straight into the store and not through a request, so settingPatches() does not see it.
void PreferencesTest::changeStoredSetting(const std::string& name, const standin::Json& value) {
  auto record = standin->store().find("api/v1", "preferences", settingId(name));
  ASSERT_TRUE(record) << name;
  record->attributes["value"] = value;
  standin->store().update(*record);
}

std::vector<standin::Json> PreferencesTest::settingPatches(const std::string& name) const {
  std::vector<Json> out;
  for (const auto& r : sent("PATCH", "/api/v1/preferences/" + settingId(name))) out.push_back(bodyOf(r));
  return out;
}

// An answer can start a new debounce and a debounce can send a new request, so the two take turns:
// three debounce delays pass in all, and a last settle answers what the third one sent.
void PreferencesTest::settleAll() {
  for (int i = 0; i < 3; ++i) {
    harness.settle();
    clock.advance(state::debounceDelay);
  }
  harness.settle();
}

void PreferencesTest::resizeWindow(QSize size) {
  window.resize(size);
  // The casts give the braced list one element type, without which the loop does not compile. Each
  // layer is sized by hand to cover the whole window.
  for (QWidget* layer : {base, static_cast<QWidget*>(routerView), static_cast<QWidget*>(dialogs),
                         static_cast<QWidget*>(toasts), static_cast<QWidget*>(loading)})
    layer->setGeometry(window.rect());
  pump();
}

// The size is applied and the events are processed first, so both the name check and the picture
// see the final layout.
QImage PreferencesTest::shot(const QString& name, QSize size) {
  resizeWindow(size);
  harness.processEvents();
  harness.expectEveryFocusableNamed(&window);
  return harness.screenshot(&window, QStringLiteral("preferences"), name);
}

}  // namespace vx::test
