#pragma once

// The fixture of the settings panel: the patient screens' fixture (the cloud stand-in, the root
// view's layers) with the panel on the route "preferences", a clinic with the settings the
// sections edit, two users (Dana logged in on this machine) and a patient search page beneath.

#include <QAbstractButton>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "data_layer/drivers/file_cache_manager.h"
#include "patients_fixture.h"
#include "support/hook_scope.h"

namespace vx::views {
class PreferencesPanel;
}

namespace vx::test {

class PreferencesTest : public PatientsScreenTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the panel over the patient search (with "section" when given) and waits until it shows
  // its sections.
  views::PreferencesPanel* open(std::optional<QString> section = std::nullopt);
  views::PreferencesPanel* panel() const;
  // Clicks the button of that name below `root` (the window when null).
  void click(const QString& name, QWidget* root = nullptr);
  void clickSection(const QString& section);
  // Settles until `done` holds (the stand-in answering, virtual time moving by debounces).
  bool waitFor(const std::function<bool()>& done) { return settleUntil(done); }
  void pump() { harness.processEvents(); }
  // Lets everything sent be answered and every debounce run out (a few rounds), for checks that
  // something does not happen.
  void settleAll();
  QStringList stackNames() const;
  // The id of the clinic setting `name` on the stand-in, and its stored value.
  std::string settingId(const std::string& name) const;
  standin::Json storedSetting(const std::string& name) const;
  // Stores `value` for the clinic setting on the stand-in (the application sees it at its next load).
  void changeStoredSetting(const std::string& name, const standin::Json& value);
  // The bodies of the PATCH requests of a clinic setting.
  std::vector<standin::Json> settingPatches(const std::string& name) const;
  bool toastShown(const QString& text) const { return toastTexts().contains(text); }
  // Presses the button of the alert on top whose text is `text` (in any case).
  void answerAlert(const QString& text);
  // Checks the names of the window's focusable widgets and writes the window's picture at `size`
  // as screens/preferences/<name>_<w>x<h>.png.
  QImage shot(const QString& name, QSize size);
  void resizeWindow(QSize size);

  // The file cache of this test, in a folder of its own.
  QTemporaryDir cacheRoot;
  std::unique_ptr<data::VeltrixFileCacheManager> cache;
  std::optional<HookScope<data::VeltrixFileCacheManager*>> cacheScope;
};

}  // namespace vx::test
