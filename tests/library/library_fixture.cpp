#include "library_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "data_layer/models/patient.h"
#include "providers/current_patient_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {

void LibraryTest::SetUp() {
  GraphViewTest::SetUp();
  standin->definePlanRelations();
  standin->defineLibraryRelations();
  auto* layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  page = new QWidget(window.get());
  page->setObjectName(QStringLiteral("page"));
  new QVBoxLayout(page);
  page->layout()->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  dialogs = new views::ModalHost(page, window.get());
  // The callback writes to this fixture's alerts, where tests read title and message.
  ports = std::make_unique<views::KitPorts>(
      router, window.get(), nullptr,
      [this](const QWidget*, providers::AppAlertRequest alert) { alerts.push_back(std::move(alert)); }, nullptr);
}

// Takes things down in reverse order of use: the screen was given the ports and the dialog layer,
// so it goes before them, and the base class ends last. If a test has already deleted the screen,
// the QPointer is null and the delete does nothing.
void LibraryTest::TearDown() {
  delete screen.data();
  ports.reset();
  GraphViewTest::TearDown();
}

std::string LibraryTest::putItem(const std::string& category, const std::string& title, Json channel, Json imbalance,
                                 Json description) {
  // The category must already be in categoryIds, or at() throws. Ids are remembered by title, so a
  // second item of the same title replaces the first one's entry.
  const std::string id = standin->put("api/v1", "library-items",
                                      Json{{"library_uuid", categoryIds.at(category)},
                                           {"title", title},
                                           {"channel", channel},
                                           {"imbalance", imbalance},
                                           {"description", description},
                                           {"latest_snapshot_uuid", "snapshot-of-" + title},
                                           {"attachment_uuid", nullptr},
                                           {"attachment_filename", nullptr},
                                           {"attachment_extension", nullptr}});
  itemIds[title] = id;
  return id;
}

void LibraryTest::seedLibrary() {
  for (const char* name : {"Default", "Herbs", "Acupressure"})
    categoryIds[name] = standin->put("api/v1", "libraries", Json{{"name", name}});
  // Descriptions are stored as a string that contains JSON, not as a JSON array: "Warm soup\n"
  // becomes the text [{"insert":"Warm soup\n"}].
  const auto delta = [](const char* text) { return Json(Json::array({Json{{"insert", text}}}).dump()); };
  // Listed in this order; the recommendations follow the channel order (LU before HT).
  putItem("Default", "Heart calm", "HT", "high", delta("Quiet breathing\nten minutes\n"));
  putItem("Default", "Lung tonic", "LU", "low", delta("Warm soup\n"));
  // "LOW" in capitals still has to match the patient's "low".
  putItem("Herbs", "Ginger", "LU", "LOW", delta("Fresh ginger tea\n"));
  putItem("Herbs", "Liver rest", "LR", "high", delta("Early nights\n"));
  putItem("Acupressure", "Normal lung", "LU", "normal", delta("Nothing to do\n"));
  putItem("Acupressure", "Cupping", "LU", nullptr, nullptr);
}

void LibraryTest::openPatient() {
  seedPreferences();
  Patient patient = run(Patient().fetchById(QString::fromStdString(patientId)));
  container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(std::move(patient)));
}

// Takes the base context and replaces the ports and the dialog layer with this fixture's own.
views::ScreenContext LibraryTest::screenContext() {
  views::ScreenContext c = context();
  c.ui = ports->ports();
  c.dialogs = dialogs;
  return c;
}

void LibraryTest::show(QWidget* shownScreen, QSize size, const std::function<bool()>& done) {
  // Remembered here so that TearDown deletes it and typeInto finds its fields.
  screen = shownScreen;
  page->layout()->addWidget(shownScreen);
  harness.showAt(window.get(), size);
  // The dialog layer covers the window, as the root view places it.
  dialogs->setGeometry(QRect(QPoint(), size));
  // A screen that does not settle fails the test but does not stop it; the message lists what was
  // there.
  if (!settleUntil(done)) ADD_FAILURE() << "the screen did not settle: " << objectNamesBelow(shownScreen).toStdString();
}

bool LibraryTest::settleUntil(const std::function<bool()>& done) { return settleOnFrames(done); }

void LibraryTest::click(QWidget* widget) {
  // ASSERT leaves this function alone, and the calling test goes on.
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  harness.processEvents();
}

void LibraryTest::typeInto(const QString& name, const QString& text) {
  auto* edit = shown<QLineEdit>(screen, name);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // Selecting all and pressing Backspace empties the field first. With an empty text no further
  // key follows, so the call clears the field.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  harness.processEvents();
}

std::vector<Json> LibraryTest::attributesSent(const std::string& method, const std::string& path) const {
  std::vector<Json> out;
  for (const auto& r : sent(method, path)) {
    const Json body = r.jsonBody();
    // A request without attributes adds an empty object, so the entries keep the requests' order
    // and count.
    out.push_back(body.contains("data") && body["data"].contains("attributes") ? body["data"]["attributes"]
                                                                               : Json::object());
  }
  return out;
}

// Finds the patient's first plan that is not deleted, or gives an empty string.
std::string LibraryTest::planId() {
  for (const auto& plan : standin->store().all("api/v1", "treatment-plans"))
    if (!plan.deletedAt && plan.attributes.value("patient_uuid", std::string()) == patientId) return plan.id;
  return {};
}

}  // namespace vx::test
