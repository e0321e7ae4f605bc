#pragma once

// The fixture of the menu tests: the patient screens' window (router, dialogs, toasts, the cloud
// stand-in and a provider container, logged in) with the menu bar over the routed pages, and small
// rich-text stand-ins that register with the editor registry as a note editor does.

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "patients_fixture.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "platform/fakes/fake_platform_services.h"
#include "views/router/router_view.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shell/menus/app_platform_menu_bar.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shell/menus/windows_menu.h"
#include "views/shared/quill_editor/widgets/active_quill_canvas_registry.h"

namespace vx::test {

// A plain text editor registered for the Edit menu's commands. Each command is recorded with the
// editor's name and whether the editor had the focus when the command reached it.
class TestEditor : public QTextEdit {
public:
  TestEditor(const QString& name, QStringList* calls, QWidget* parent) : QTextEdit(parent), calls_(calls) {
    setObjectName(name);
    setAccessibleName(name);
    handle_ = std::make_unique<views::QuillCanvasPlatformMenuHandle>(views::QuillCanvasPlatformMenuActions{
        .focusNode = this,
        .copy = [this] { return command(QStringLiteral("copy")); },
        .cut = [this] { return command(QStringLiteral("cut")); },
        .paste = [this] { return command(QStringLiteral("paste")); },
        .selectAll =
            [this] {
              (void)command(QStringLiteral("selectAll"));
              QTextEdit::selectAll();
            },
    });
    handle_->registerCanvas();
  }
  views::QuillCanvasPlatformMenuHandle& handle() { return *handle_; }

private:
  QCoro::Task<> command(const QString& name) {
    calls_->push_back(objectName() + QStringLiteral(" ") + name +
                      (hasFocus() ? QString() : QStringLiteral(" unfocused")));
    co_return;
  }
  QStringList* calls_;
  std::unique_ptr<views::QuillCanvasPlatformMenuHandle> handle_;
};

class MenusTest : public PatientsScreenTest {
protected:
  void SetUp() override {
    PatientsScreenTest::SetUp();
    menuBar = new views::AppPlatformMenuBar(context, routerView, base);
    menuBar->lower();
    menuBar->setGeometry(window.rect());
    menuBar->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    processEvents();
  }
  void TearDown() override {
    editors.clear();
    processEvents();
    PatientsScreenTest::TearDown();
  }
  static void processEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // A patient stored on the stand-in and opened.
  std::shared_ptr<Patient> openPatient(const QString& first, const QString& last,
                                       std::optional<QString> nickname = std::nullopt,
                                       std::optional<QString> dob = std::nullopt) {
    Json extra = Json::object();
    if (nickname) extra["anonymous_nickname"] = nickname->toStdString();
    if (dob) extra["dob"] = dob->toStdString();
    const std::string id = putPatient(first.toStdString(), last.toStdString(), extra);
    auto patient = std::make_shared<Patient>();
    patient->id = QString::fromStdString(id);
    patient->firstName = first;
    patient->lastName = last;
    patient->anonymousNickname = nickname;
    if (dob) patient->dob = Timestamp::parse(*dob);
    container->notifier(providers::currentPatientProvider).set(patient);
    processEvents();
    return patient;
  }
  void setSection(const QString& word) {
    container->notifier(providers::currentSectionProvider).set(word);
    processEvents();
  }
  TestEditor* addEditor(const QString& name) {
    editors.push_back(std::make_unique<TestEditor>(name, &commands, routerView));
    editors.back()->setGeometry(20, 300 + 80 * int(editors.size()), 300, 60);
    editors.back()->show();
    processEvents();
    return editors.back().get();
  }

  platform::fakes::FakeWindowManager& windowManager() {
    return static_cast<platform::fakes::FakeWindowManager&>(*services->windowManager());
  }
  platform::fakes::FakeUrlLauncher& urlLauncher() {
    return static_cast<platform::fakes::FakeUrlLauncher&>(*services->urlLauncher());
  }
  // Gives the window another size, its layers with it.
  void resizeWindow(QSize size) {
    window.resize(size);
    for (QWidget* layer : {base, static_cast<QWidget*>(menuBar), static_cast<QWidget*>(dialogs),
                           static_cast<QWidget*>(toasts), static_cast<QWidget*>(loading)})
      layer->setGeometry(window.rect());
    processEvents();
  }
  views::WindowsAppMenuBar* bar() const { return menuBar->bar(); }
  views::WindowsFlyoutMenuButton* title(const QString& name) {
    auto* b = bar() ? bar()->button(name) : nullptr;
    if (!b) ADD_FAILURE() << "no menu " << name.toStdString();
    return b;
  }
  // The entries of a menu as labels, "-" for a separator.
  static QStringList labels(const views::WindowsMenuEntries& entries) {
    QStringList out;
    for (const auto& e : entries) out << (e ? e->label : QStringLiteral("-"));
    return out;
  }
  QStringList entriesOf(const QString& menu) {
    auto* b = title(menu);
    return b ? labels(b->entries()) : QStringList();
  }
  static void click(QWidget* w, QPoint at = {}) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    processEvents();
  }
  // Opens `menu` with the mouse and chooses `entry`.
  void choose(const QString& menu, const QString& entry) {
    auto* b = title(menu);
    ASSERT_NE(b, nullptr);
    click(b);
    ASSERT_TRUE(b->isOpen());
    auto* item = b->flyout()->findChild<views::WindowsFlyoutItem*>(QStringLiteral("menu.") + entry);
    ASSERT_NE(item, nullptr) << entry.toStdString();
    click(item);
  }

  views::AppPlatformMenuBar* menuBar = nullptr;
  QStringList commands;
  std::vector<std::unique_ptr<TestEditor>> editors;
};

}  // namespace vx::test
