#include "graphing_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {

void GraphingTest::SetUp() {
  GraphViewTest::SetUp();
  standin->definePlanRelations();
  ports = std::make_unique<views::KitPorts>(
      router, window.get(), nullptr, [](const QWidget*, providers::AppAlertRequest) {}, nullptr);
}

// The screen goes first because it was given the ports, and the ports go before the base fixture
// because they refer to its window. If the screen is already gone, the pointer is null and the
// delete does nothing.
void GraphingTest::TearDown() {
  delete screen.data();
  ports.reset();
  GraphViewTest::TearDown();
}

void GraphingTest::seedOlderExams() {
  const char* created[] = {"2024-01-05T10:00:00.000000Z", "2024-02-05T10:00:00.000000Z"};
  // Readings are flat per exam except at KI: 90 with KI at 150 in the first, 100 with KI at 160 in
  // the second. Ids are kept oldest first.
  for (int i = 0; i < 2; ++i) {
    Json readings{{"patient_uuid", patientId}, {"method", i == 0 ? "jing_well" : "source"}, {"screening_mode", false}};
    for (const char* side : {"l", "r"})
      for (const char* channel : {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"})
        readings[std::string(side) + channel] = 90 + 10 * i + (std::string(channel) == "ki" ? 60 : 0);
    const std::string id = standin->put("api/v1", "exams", readings);
    standin->store().setCreatedAt("api/v1", "exams", id, created[i]);
    olderIds.push_back(id);
  }
}

views::ScreenContext GraphingTest::screenContext() {
  views::ScreenContext c = context();
  c.ui = ports->ports();
  return c;
}

// An empty argument means the fixture's own exam. Patient and exam id must be in the container
// before the screen is constructed.
views::graphing::GraphingScreen* GraphingTest::openScreen(const std::string& shownExam, QSize size) {
  seedPreferences(preferenceValues);
  Patient patient = run(Patient().fetchById(QString::fromStdString(patientId)));
  container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(std::move(patient)));
  // "none": no current exam id, so the screen looks for the newest exam.
  std::optional<QString> current = QString::fromStdString(shownExam.empty() ? examId : shownExam);
  if (shownExam == "none") current.reset();
  container->notifier(providers::currentExamIdProvider).set(current);
  auto* layout = window->layout() ? window->layout() : new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  screen = new views::graphing::GraphingScreen(screenContext(), window.get());
  layout->addWidget(screen);
  harness.showAt(window.get(), size);
  // An undecided noExam() counts as false, so waiting continues. ADD_FAILURE is used because
  // ASSERT macros cannot return from a function with a result.
  if (!settleUntil([this] { return screen->analysis() || screen->noExam().value_or(false); }))
    ADD_FAILURE() << "the screen shows no analysis: " << objectNamesBelow(screen->graphArea()).toStdString();
  return screen;
}

bool GraphingTest::settleUntil(const std::function<bool()>& done) { return settleOnFrames(done); }

std::string GraphingTest::analysedExamId() const {
  if (!screen || !screen->analysis()) return {};
  return screen->analysedExam() && screen->analysedExam()->id ? screen->analysedExam()->id->toStdString() : "";
}

std::size_t GraphingTest::requestsOf(const std::string& method, const std::string& path) const {
  return sent(method, path).size();
}

views::graphing::GraphingBottomBar* GraphingTest::shownBar() const {
  if (!screen) return nullptr;
  for (auto* bar : screen->findChildren<views::graphing::GraphingBottomBar*>())
    if (bar->isVisible()) return bar;
  return nullptr;
}

void GraphingTest::click(QWidget* widget) {
  // A failure here leaves only this helper; the calling test goes on.
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  harness.processEvents();
}

// Sends one press, the moves and a release to the widget under the centre, even if the pointer
// leaves it. A step of 20 with 3 updates ends 60 to the right.
void GraphingTest::drag(double step, int updates) {
  QWidget* area = screen->graphArea();
  QWidget* target = area->childAt(area->rect().center());
  if (!target) target = area;
  QPointF local = target->mapFrom(area, QPointF(area->rect().center()));
  const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  for (int i = 0; i < updates; ++i) {
    local += QPointF(step, 0);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
  }
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  harness.processEvents();
}

}  // namespace vx::test
