#pragma once

// The library screens' fixture: the graph views' patient and exam (LU low, HT high), a library
// of three categories ("Default", "Herbs", "Acupressure") with items for those states, today's
// plan resolvable, the kit's UI ports over the fixture's window with a dialog layer, and a
// screen in that window.

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "graph_view_fixture.h"
#include "providers/ui_ports.h"
#include "views/router/kit_ports.h"
#include "views/shared/overlays/modal_host.h"

namespace vx::test {

class LibraryTest : public GraphViewTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // An item of a category; returns its id.
  std::string putItem(const std::string& category, const std::string& title, Json channel, Json imbalance,
                      Json description = nullptr);
  // The three categories and their items (see the .cpp); ids in `categoryIds` and `itemIds`.
  void seedLibrary();
  // Opens the fixture's patient (seeding the tenant settings first).
  void openPatient();
  // Shows `screen` in the window at `size` and settles until `done`.
  void show(QWidget* screen, QSize size, const std::function<bool()>& done);
  bool settleUntil(const std::function<bool()>& done);
  views::ScreenContext screenContext();
  // The shown widget of that name below `root`; fails the test when there is none.
  template <class T = QWidget>
  T* shown(QWidget* root, const QString& name, const std::source_location where = std::source_location::current()) {
    for (T* widget : root->findChildren<T*>(name))
      if (widget->isVisible()) return widget;
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "no " << name.toStdString() << " shown below " << objectNamesBelow(root).toStdString();
    return nullptr;
  }
  template <class T = QWidget>
  T* find(QWidget* root, const QString& name, const std::source_location where = std::source_location::current()) {
    return harness.find<T>(root, name, where);
  }
  void click(QWidget* widget);
  // Types `text` over what the shown line edit `name` below the screen holds, key by key.
  void typeInto(const QString& name, const QString& text);
  // The request bodies' attributes of the stand-in's requests to that path.
  std::vector<Json> attributesSent(const std::string& method, const std::string& path) const;
  std::string planId();

  std::map<std::string, std::string> categoryIds;  // name -> id
  std::map<std::string, std::string> itemIds;  // title -> id
  std::vector<providers::AppAlertRequest> alerts;
  std::unique_ptr<views::KitPorts> ports;
  QWidget* page = nullptr;
  views::ModalHost* dialogs = nullptr;
  QPointer<QWidget> screen;
};

}  // namespace vx::test
