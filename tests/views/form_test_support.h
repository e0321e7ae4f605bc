#pragma once

// Widget tests of the form fields: a 1000 x 720 window whose page holds the fields in a column,
// with the dialog and toast layers over it, one form, and input through the window as a user
// gives it (mouse events go through the window, so focus moves before the press arrives).

#ifndef QTEST_QPA_MOUSE_HANDLING
#define QTEST_QPA_MOUSE_HANDLING
#endif

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "support/screen_test.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toast_layer.h"

namespace vx::test {

class FormTest : public ScreenTest {
protected:
  static constexpr QSize windowSize{1000, 720};

  FormTest() {
    views::theme::apply(&window);
    window.setObjectName("window");
    page = new QWidget(&window);
    page->setObjectName("page");
    page->setAutoFillBackground(true);
    column = new QVBoxLayout(page);
    column->setContentsMargins(40, 30, 40, 30);
    column->setSpacing(16);
    column->setAlignment(Qt::AlignTop);
    dialogs = new views::ModalHost(page, &window);
    toasts = new views::ToastLayer(&window);
  }
  ~FormTest() override { processEvents(); }

  // Adds `w` to the page's column and returns it.
  template <class W>
  W* add(W* w) {
    column->addWidget(w);
    return w;
  }

  void show(QSize size = windowSize) {
    window.resize(size);
    page->setGeometry(QRect(QPoint(), size));
    dialogs->setGeometry(QRect(QPoint(), size));
    toasts->setGeometry(QRect(QPoint(), size));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    processEvents();
    // Activation gives the first field the focus; the tests give it themselves.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    processEvents();
  }

  void click(QWidget* w, QPoint at = {}) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    processEvents();
  }
  void press(QWidget* w, QPoint at = {}) {
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    processEvents();
  }
  void release(QWidget* w, QPoint at = {}) {
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    processEvents();
  }
  void type(QWidget* w, const QString& text) {
    QTest::keyClicks(w, text);
    processEvents();
  }
  void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(w, k, modifiers);
    processEvents();
  }
  // Gives `w` the keyboard focus as the Tab key does.
  void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    processEvents();
  }

  views::AppForm form;
  QWidget window;
  QWidget* page;
  QVBoxLayout* column;
  views::ModalHost* dialogs;
  views::ToastLayer* toasts;
};

}  // namespace vx::test
