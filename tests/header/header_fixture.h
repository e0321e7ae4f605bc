#pragma once

// The fixture of the main header and the shell's drawers: the patient screens' fixture (the cloud
// stand-in, the root view's layers) with the shell's frame and drawers on the router, so that
// every search and patient page stands under a header.

#include <QAbstractButton>
#include <QImage>
#include <QSize>
#include <QStringList>

#include "patients_fixture.h"

namespace vx::views {
class MainHeader;
}

namespace vx::test {

class HeaderTest : public PatientsScreenTest {
protected:
  void SetUp() override;

  // Goes to `route` (a page under the header) and waits until its header shows its bar.
  views::MainHeader* goTo(const QString& route);
  // The header of the page on top of the stack (a drawer's page beneath it counts), or nullptr.
  views::MainHeader* header() const;
  // A patient on the service, made the open patient.
  std::string openPatient(const std::string& first, const std::string& last, Json extra = Json::object());
  void setSection(const QString& word);
  // Whether a widget of that name is below `root` and shown.
  static bool shows(QWidget* root, const QString& name);
  // Clicks the button of that name below `root`.
  void click(QWidget* root, const QString& name);
  // The route names of the stack, bottom first.
  QStringList stackNames() const;
  // Lets the event loop deliver what is posted (queued rebuilds, deferred deletes).
  void pump();
  // Resizes the window and its layers.
  void resizeWindow(QSize size);
  // Checks that every focusable widget of the window has a name, and writes the window's picture
  // as screens/header/<name>_<w>x<h>.png; returns the picture.
  QImage shot(const QString& name);
};

}  // namespace vx::test
