#pragma once

// The note editor's test host: a window with a page, the dialog layer and the toast layer, the
// fake platform services of the screen harness (their clipboard and URL launcher), and editors
// made over the application's controller.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <memory>
#include <vector>

#include "platform/fakes/fake_platform_services.h"
#include "support/screen_test.h"
#include "views/shared/overlays/modal_host.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_paste.h"
#include "rich_text/rich_clipboard.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/shared/quill_editor/widgets/quill_toolbar.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toast_layer.h"

namespace vx::test {

namespace quill = views::quill;

class CanvasTest : public ScreenTest {
protected:
  CanvasTest() {
    quill::QuillInternalClipboard::clear();
    views::theme::apply(&window);
    page = new QWidget(&window);
    dialogs = new views::ModalHost(page, &window);
    toasts = new views::ToastLayer(&window);
  }
  ~CanvasTest() override {
    canvases.clear();
    processEvents();
    quill::QuillInternalClipboard::clear();
  }
  void show(QSize size = QSize(800, 300)) {
    showAt(&window, size);
    for (QWidget* layer : {page, static_cast<QWidget*>(dialogs), static_cast<QWidget*>(toasts)})
      layer->setGeometry(window.rect());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    processEvents();
  }

  // An editor over a new controller of its own holding `delta` (none: empty), laid out at `area`.
  quill::QuillCanvas* addCanvas(std::optional<QString> delta = std::nullopt, quill::QuillCanvasParams params = {},
                                QRect area = QRect(0, 0, 800, 300)) {
    controllers.push_back(quill::createAppQuillController());
    params.controller = controllers.back().get();
    params.deltaJson = std::move(delta);
    canvases.push_back(std::make_unique<quill::QuillCanvas>(std::move(params), page));
    canvases.back()->setGeometry(area);
    canvases.back()->show();
    processEvents();
    return canvases.back().get();
  }

  platform::fakes::FakeClipboard& clipboard() {
    return static_cast<platform::fakes::FakeClipboard&>(*services->clipboard());
  }
  platform::fakes::FakeUrlLauncher& urlLauncher() {
    return static_cast<platform::fakes::FakeUrlLauncher&>(*services->urlLauncher());
  }

  // Clicks in the editor's text at the middle of the character at `offset`.
  void clickAt(quill::QuillCanvas* canvas, int offset, Qt::MouseButton button = Qt::LeftButton) {
    QPoint at = pointAt(canvas, offset);
    QTest::mouseClick(canvas->editor()->viewport(), button, {}, at);
    processEvents();
  }
  static QPoint pointAt(quill::QuillCanvas* canvas, int offset) {
    QTextCursor cursor(canvas->editor()->document());
    cursor.setPosition(offset);
    const QRect left = canvas->editor()->cursorRect(cursor);
    cursor.setPosition(offset + 1);
    const QRect right = canvas->editor()->cursorRect(cursor);
    return QPoint((left.x() + right.x()) / 2, left.center().y());
  }
  // Selects [from, to) with the keyboard: a click before `from`, then Shift+Right.
  void selectWithKeys(quill::QuillCanvas* canvas, int from, int to) {
    QTest::mouseClick(canvas->editor()->viewport(), Qt::LeftButton, {}, pointAt(canvas, 0) - QPoint(20, 0));
    QTest::keyClick(canvas->editor(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < from; ++i) QTest::keyClick(canvas->editor(), Qt::Key_Right);
    for (int i = from; i < to; ++i) QTest::keyClick(canvas->editor(), Qt::Key_Right, Qt::ShiftModifier);
    processEvents();
  }
  // The open popup menu of that objectName, or nullptr.
  static QMenu* openMenu(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible() && m->objectName() == name) return m;
    return nullptr;
  }
  static QStringList entries(const QMenu* menu) {
    QStringList out;
    if (menu)
      for (const QAction* a : menu->actions()) out << a->text();
    return out;
  }
  // Clicks the entry of an open menu with that text.
  void choose(QMenu* menu, const QString& text) {
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions()) {
      if (a->text() != text) continue;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
      processEvents();
      return;
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
  }
  void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    processEvents();
  }
  QStringList toastTexts() const {
    QStringList out;
    for (views::Toast* t : toasts->toasts()) out << t->message();
    return out;
  }

  QWidget window;
  QWidget* page;
  views::ModalHost* dialogs;
  views::ToastLayer* toasts;
  std::vector<std::unique_ptr<quill::QuillController>> controllers;
  std::vector<std::unique_ptr<quill::QuillCanvas>> canvases;
};

}  // namespace vx::test
