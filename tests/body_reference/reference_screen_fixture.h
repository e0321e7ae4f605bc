#pragma once

// The fixture of the reference screen suites: the graph views' patient (female, light skin) on
// the stand-in with today's plan, the reference channels LU (9 points, point functions), KI, LR
// and EX, point texts and an extra point, a small reference image database under a test key
// beside the build's own assets, and the kit's UI ports with a recording loading view.

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "body_reference_support.h"
#include "graph_view_fixture.h"
#include "providers/data/body_reference_provider_data.h"
#include "providers/ui_ports.h"
#include "views/router/kit_ports.h"
#include "views/shared/overlays/modal_host.h"

namespace vx::test {

class RecordingLoading : public providers::Loading {
public:
  void show(const QString& message) override {
    shown << message;
    visible = true;
  }
  void dismiss() override { visible = false; }
  QStringList shown;
  bool visible = false;
};

class ReferenceScreenTest : public GraphViewTest {
protected:
  // The picture size of the point charts, and where "LU 9" lies on the right-side chart.
  static constexpr int chartSide = 2048;
  static constexpr double lu9X = 1024, lu9Y = 512, lu9Zoom = 200, lu9Target = 40;

  void SetUp() override;
  void TearDown() override;

  // Opens the patient with the tenant settings, and shows the reference screen at `size`
  // (`meridian`: the route's parameter) until its menu is there.
  void openScreen(QSize size, std::optional<QString> meridian = std::nullopt);
  views::ScreenContext screenContext();
  bool settleUntil(const std::function<bool()>& done) { return settleOnFrames(done); }
  template <class T = QWidget>
  T* shown(const QString& name, const std::source_location where = std::source_location::current()) {
    QWidget* root = window.get();
    for (T* widget : root->findChildren<T*>(name))
      if (widget->isVisibleTo(root)) return widget;
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "no " << name.toStdString() << " shown below " << objectNamesBelow(root).toStdString();
    return nullptr;
  }
  bool isShown(const QString& name) const;
  void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
  // Clicks the shown widget `name` and settles until `done`.
  void clickAndSettle(const QString& name, const std::function<bool()>& done);
  providers::BodyReferenceState state();
  // Waits until the selection shows `point` with its picture and the loading flag is down.
  bool settleOnPoint(const QString& point);
  std::vector<Json> attributesSent(const std::string& method, const std::string& path) const;
  std::string planId();
  // The plan's points on the stand-in by item name.
  std::vector<std::string> plannedPoints();
  // A protocol on the stand-in.
  void putProtocol(const std::string& condition, Json primary, Json secondary, Json conditional);

  QTemporaryDir assets;
  std::unique_ptr<views::KitPorts> ports;
  RecordingLoading loading;
  std::vector<providers::AppAlertRequest> alerts;
  QWidget* page = nullptr;
  views::ModalHost* dialogs = nullptr;
  QPointer<QWidget> screen;
  std::vector<std::string> meridianIds;
};

}  // namespace vx::test
