// The service dialogs as a person sees them, on the screen fixture: the update prompt with the
// joined notes of two releases, and a critical release's bold message.

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "support/screen_test.h"
#include "views/shell/services/desktop_updater.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::test {
namespace {

// Builds a themed window holding a page and a modal host, both sized by hand in showIn() because
// no layout manages them.
class ServiceDialogs : public ScreenTest {
protected:
  ServiceDialogs() {
    views::theme::apply(&window);
    page = new QWidget(&window);
    host = new views::ModalHost(page, &window);
  }
  void showIn(QSize size) {
    showAt(&window, size);
    page->setGeometry(window.rect());
    host->setGeometry(window.rect());
    processEvents();
  }
  // Checks the buttons by name first, since that message tells which button lacks one, then hands
  // the rest to the harness.
  void expectNamedControls(QWidget* root) {
    for (auto* button : root->findChildren<QAbstractButton*>())
      EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
    harness.expectEveryFocusableNamed(root);
  }
  QWidget window;
  QWidget* page;
  views::ModalHost* host;
};

// Opens the ordinary prompt in the host for its layout, names and screenshot, then builds a
// critical one just to read its message.
TEST_F(ServiceDialogs, UpdatePrompt) {
  showIn(QSize(1000, 720));
  AppRelease release;
  release.version = QStringLiteral("1.3.0");
  release.build = 110;
  release.currentVersion = QStringLiteral("1.1.1.94");
  release.releaseNotes = QString::fromUtf8(
      "**1.3.0.110 \u2014 March 1, 2026**\n\n- Faster graphs :rocket:\n- A clearer exam screen\n\n"
      "**1.2.0.101 \u2014 January 15, 2026**\n\n(No release notes)");
  auto* dialog = new views::DesktopUpdateDialog(release);
  host->open(dialog, {.barrierDismissible = false});
  processEvents();
  EXPECT_NE(dialog->messageView()->style().resolvedFontWeight(), 700);
  // The dialog may take at most 450 + 48 = 498 pixels of the 1000 pixel window.
  EXPECT_LE(dialog->width(), 450 + 48);
  expectNamedControls(dialog);
  screenshot(&window, "services", "update_prompt");

  release.critical = true;
  // Never opened, so it lives on the stack, whereas the first dialog is created with new and
  // handed to the host.
  views::DesktopUpdateDialog critical(release);
  EXPECT_EQ(critical.messageView()->text(), "This update is critical. Please install it as soon as possible.");
  // Reads the weight set on the style itself; the ordinary message above is checked by its
  // resolved weight.
  EXPECT_EQ(critical.messageView()->style().fontWeight, 700);
}

}  // namespace
}  // namespace vx::test
