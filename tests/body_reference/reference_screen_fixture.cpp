#include "reference_screen_fixture.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include "data_layer/models/patient.h"
#include "database_writer.h"
#include "pictures.h"
#include "providers/body_reference_loading_provider.h"
#include "providers/body_reference_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "views/screens/body_reference/body_reference_screen.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

QByteArray png(int width, int height, QColor fill) {
  static std::map<std::tuple<int, int, QRgb>, QByteArray> encoded;
  // The reference points into the static map, so filling `bytes` also fills the cache for later
  // tests in the same process. A new key starts as an empty array, which is what marks it as not
  // encoded yet: the five 2048 x 2048 dark cyan charts cost one encoding.
  QByteArray& bytes = encoded[{width, height, fill.rgba()}];
  if (bytes.isEmpty()) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    bytes = reference_assets::encodePng(image);
  }
  return bytes;
}

}  // namespace

void ReferenceScreenTest::SetUp() {
  GraphViewTest::SetUp();
  // A failed assertion here leaves SetUp at once and GoogleTest skips the test body, but TearDown
  // still runs, so it has to cope with members that were never filled.
  ASSERT_TRUE(assets.isValid());
  standin->definePlanRelations();
  standin->defineRelation("meridians", "point-function-to-point-info",
                          {"point-function-to-point-info", "hasMany", "meridian_uuid"});
  // The order matters: the ids are collected in it, so meridianIds[0] is LU and meridianIds[3] is
  // GB. LU alone has functions, and EX has no points at all.
  const struct {
    const char* name;
    int points;
    bool functions;
  } meridians[] = {{"LU", 9, true}, {"KI", 3, false}, {"LR", 3, false}, {"GB", 44, false}, {"EX", 0, false}};
  for (const auto& m : meridians)
    meridianIds.push_back(
        standin->put("api/landlord", "meridians",
                     Json{{"name", m.name}, {"point_count", m.points}, {"has_functions", m.functions}}));
  // Must follow the loop above, which yields LU's id. The row's meridian_uuid is the key that the
  // relation defined at the top names.
  standin->put("api/landlord", "point-function-to-point-info",
               Json{{"meridian_uuid", meridianIds[0]},
                    {"function_name", "Source Point"},
                    {"point_name", "LU 9"},
                    {"chinese_name", "Taiyuan"}});
  standin->put("api/landlord", "point-information",
               Json{{"point_name", "LU 9"},
                    {"chinese_name", "Taiyuan"},
                    {"english_name", "Source point of LU"},
                    {"location", "On the wrist crease, radial side."},
                    {"cautions", "Avoid the radial artery."},
                    {"additional_info", nullptr}});
  standin->put("api/landlord", "point-information",
               Json{{"point_name", "Yintang"}, {"chinese_name", "Yintang"}, {"additional_info", "Extra Meridian"}});

  // The build's assets beside the test's own reference database.
  const QDir data(QStringLiteral(VX_DATA_DIR "/assets"));
  // The temporary root gets a real database folder and links for all other entries. Linking that
  // folder as well would send the fixture's writes into the build's own assets.
  QDir root(assets.path());
  root.mkpath(QStringLiteral("assets/database"));
  for (const QString& entry : data.entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot))
    if (entry != QLatin1String("database"))
      QFile::link(data.filePath(entry), root.filePath(QStringLiteral("assets/") + entry));
  openReferenceDatabases(assets.path(), nullptr);
  QList<reference_assets::Picture> pictures;
  // The charts are as large as the space the coordinates below are given in: LU 9 at (1024, 512)
  // lies on the middle line of a 2048 wide picture.
  for (const char* name : {"ChannelFemaleLightLeft-LU", "ChannelFemaleLightRight-LU", "ChannelFemaleLightLeft-LR",
                           "ChannelFemaleLightLeft-KI", "ChannelFemaleLightRight-KI"})
    pictures << reference_assets::Picture{name, png(chartSide, chartSide, Qt::darkCyan)};
  for (const char* name : {"MeasurementFemaleJingWellLight-KI", "Anatomy-LU9", "ExtraPointsFemaleLightLeft-Yintang",
                           "ExtraPointsFemaleLightRight-Yintang", "ChannelFemaleLightTransparent-LU",
                           "ChannelFemaleLightLeft-GB", "AuriculoLightLeft_Shen_Men", "AuriculoLightLeft_LR_2"})
    pictures << reference_assets::Picture{name, png(400, 300, Qt::darkYellow)};
  pictures << reference_assets::Picture{"ChartJingWellFemaleLight", png(2048, 2300, Qt::lightGray)};
  // LU 9 takes its numbers from the header's constants, so a test can work out a click position
  // from the same values the database holds. The rows are all for "F", matching the female
  // patient, and the points of a channel differ in place so that they can be told apart.
  const QList<reference_assets::PointRow> rows{{"LU 9", "F", "LU", "body", lu9X, lu9Y, lu9Zoom, lu9Target, lu9Target},
                                               {"LU 1", "F", "LU", "body", 1900, 300, 200, 30, 30},
                                               {"KI 1", "F", "KI", "body", 900, 1800, 150, 30, 30},
                                               {"LR 1", "F", "LR", "body", 900, 1900, 150, 30, 30},
                                               {"LR 2", "F", "LR", "body", 920, 1850, 150, 30, 30},
                                               {"LR 3", "F", "LR", "body", 940, 1800, 150, 30, 30},
                                               {"GB 1", "F", "GB", "body", 700, 200, 150, 30, 30},
                                               {"GB 39", "F", "GB", "body", 700, 1700, 150, 30, 30}};
  writeImageFixture(assets.path(), pictures, rows);

  auto* layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  // The main header's room above the page, as the page frame leaves it.
  auto* header = new QWidget(window.get());
  header->setFixedHeight(60);
  layout->addWidget(header);
  page = new QWidget(window.get());
  page->setObjectName(QStringLiteral("page"));
  // The layout installs itself on `page`, which owns it; openScreen reaches it through
  // page->layout().
  new QVBoxLayout(page);
  page->layout()->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  // The host is not added to a layout here, so whoever shows the window also sets its geometry.
  dialogs = new views::ModalHost(page, window.get());
  // The callback writes to `alerts`, which is declared after `ports` and so destroyed before it.
  // TearDown therefore resets the ports while the fixture is still whole.
  ports = std::make_unique<views::KitPorts>(
      router, window.get(), nullptr,
      [this](const QWidget*, providers::AppAlertRequest alert) { alerts.push_back(std::move(alert)); }, nullptr);
}

// Takes things down from user to used: the screen, then its pending lookups, the ports, the
// databases and last the base fixture. A test may have deleted the screen itself; the QPointer is
// then null and the delete does nothing.
void ReferenceScreenTest::TearDown() {
  delete screen.data();
  // Lookups still waiting for their 100 ms end, so none is left suspended.
  clock.advance(std::chrono::seconds(1));
  harness.processEvents();
  ports.reset();
  // Closed before the temporary directory goes, which happens when the fixture object is
  // destroyed.
  closeReferenceDatabases();
  GraphViewTest::TearDown();
}

views::ScreenContext ReferenceScreenTest::screenContext() {
  views::ScreenContext c = context();
  // Assigns the whole set of ports first; in the other order this line would overwrite the
  // recording loading view. The context holds plain pointers into the fixture and must not outlive
  // it.
  c.ui = ports->ports();
  c.ui.loading = &loading;
  c.dialogs = dialogs;
  return c;
}

// The patient and the section go into their providers before the screen is constructed, so it
// finds both on its first build. A screen that does not settle is a non-fatal failure: the test
// goes on, and the message lists the object names that were there.
void ReferenceScreenTest::openScreen(QSize size, std::optional<QString> meridian) {
  seedPreferences();
  Patient patient = run(Patient().fetchById(QString::fromStdString(patientId)));
  container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(std::move(patient)));
  container->notifier(providers::currentSectionProvider).set(QStringLiteral("Reference"));
  screen = new views::body_reference::BodyReferenceScreen(screenContext(), std::move(meridian));
  page->layout()->addWidget(screen);
  harness.showAt(window.get(), size);
  // Covers the full window from its top left corner, including the 60 pixels of header above the
  // page.
  dialogs->setGeometry(QRect(QPoint(), size));
  if (!settleUntil([this] { return isShown(QStringLiteral("bodyReference.planColumn")); }))
    ADD_FAILURE() << "the screen did not settle: " << objectNamesBelow(screen).toStdString();
}

// Looks at every widget of that name, since a hidden one may come before the visible one. Unlike
// shown(), a miss records no failure, so this suits polling and negative checks.
bool ReferenceScreenTest::isShown(const QString& name) const {
  for (QWidget* widget : window->findChildren<QWidget*>(name))
    if (widget->isVisibleTo(window.get())) return true;
  return false;
}

void ReferenceScreenTest::click(QWidget* widget, Qt::MouseButton button) {
  // This ends click() but not the calling test. With shown() returning null on a miss, a wrong
  // name gives two failures instead of a crash.
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, button, Qt::NoModifier, widget->rect().center());
  harness.processEvents();
}

void ReferenceScreenTest::clickAndSettle(const QString& name, const std::function<bool()>& done) {
  click(shown(name));
  EXPECT_TRUE(settleUntil(done)) << "after clicking " << name.toStdString();
}

// Null while the provider has no value, so a test needs to wait before it dereferences the result.
providers::BodyReferenceState ReferenceScreenTest::state() {
  const auto value = container->read(providers::bodyReferenceProvider);
  return value.valueOrNull() ? *value.valueOrNull() : nullptr;
}

bool ReferenceScreenTest::settleOnPoint(const QString& point) {
  return settleUntil([&] {
    // Reads the state afresh on each poll. The name alone is not enough: the picture must have
    // arrived and the loading flag must be down as well.
    const auto s = state();
    return s && s->currentPoint == point && s->pointCoord && s->pointCoord->image &&
           !container->read(providers::bodyReferenceLoadingProvider);
  });
}

std::vector<Json> ReferenceScreenTest::attributesSent(const std::string& method, const std::string& path) const {
  std::vector<Json> out;
  for (const auto& r : sent(method, path)) {
    const Json body = r.jsonBody();
    // A body such as {"data": {"attributes": {"left": true}}} yields {"left": true}; a body
    // without that wrapping is returned whole.
    out.push_back(body.contains("data") && body["data"].contains("attributes") ? body["data"]["attributes"] : body);
  }
  return out;
}

std::string ReferenceScreenTest::planId() {
  for (const auto& plan : standin->store().all("api/v1", "treatment-plans"))
    if (!plan.deletedAt && plan.attributes.value("patient_uuid", std::string()) == patientId) return plan.id;
  return {};
}

std::vector<std::string> ReferenceScreenTest::plannedPoints() {
  std::vector<std::string> names;
  // Not limited to one plan: points of every plan in the store count unless deleted, in the
  // store's order.
  for (const auto& point : standin->store().all("api/v1", "treatment-plan-points"))
    if (!point.deletedAt) names.push_back(point.attributes.value("item_name", std::string()));
  return names;
}

void ReferenceScreenTest::putProtocol(const std::string& condition, Json primary, Json secondary, Json conditional) {
  // The three sections are stored as given; nothing here checks their shape.
  standin->put("api/landlord", "treatment-protocols",
               Json{{"condition", condition},
                    {"primary_points", primary},
                    {"secondary_points", secondary},
                    {"conditional_points", conditional}});
}

}  // namespace vx::test
