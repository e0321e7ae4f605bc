#pragma once

// The body reference screen of the open patient: the section menu on the left (points, protocols
// or charts, or the custom protocol editor), the chosen point on its picture or the chosen chart
// in the middle, today's plan on the right. Beneath the content lies the printable reference
// page, registered as the export frame "reference-pdf".

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/graph/graph_data_builder.h"
#include "providers/data/body_reference_provider_data.h"
#include "state/provider_watcher.h"
#include "print/print_node.h"
#include "views/shared/context/screen_context.h"

class QStackedLayout;
class QVBoxLayout;

namespace vx::views {
class StateSlot;
class AppText;
}  // namespace vx::views

namespace vx::views::body_reference {

class BodyReferenceActions;
class BodyReferenceImageCanvas;

// The middle column for POINTS and PROTOCOLS: the live canvas over the action bar, the canvas
// taking the room the bar leaves.
class BodyReferencePointsContent : public QWidget {
  Q_OBJECT
public:
  explicit BodyReferencePointsContent(ScreenContext context, QWidget* parent = nullptr);
  BodyReferenceImageCanvas* canvas() const { return canvas_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  ScreenContext context_;
  BodyReferenceImageCanvas* canvas_;
  BodyReferenceActions* actions_;
};

class BodyReferenceScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int leftWidth = 250;
  static constexpr int rightWidth = 260;
  static constexpr int exportWidth = 600;
  static inline const QString exportFrameId = QStringLiteral("reference-pdf");
  static inline const QString imageCaptureKey = QStringLiteral("body_reference_image_canvas");

  // `meridian`: the route's "meridian" parameter (the POINTS menu opens that meridian once).
  BodyReferenceScreen(ScreenContext context, std::optional<QString> meridian, QWidget* parent = nullptr);
  ~BodyReferenceScreen() override;

  // The title of the reference page: the point, then its Chinese and English names as it has them.
  static QString exportTitle(const providers::BodyReferenceProviderData& data);
  // The printable reference page of `data`.
  static pdf::NodePtr exportPage(const providers::BodyReferenceProviderData& data);

private:
  void rebuild();
  QWidget* buildMain();
  void renderLeft(const providers::BodyReferenceProviderData& data);
  void renderMiddle(const providers::BodyReferenceProviderData& data);
  void renderRight(const providers::BodyReferenceProviderData& data, const QString& patientId);
  void renderExport(const providers::BodyReferenceState& data);
  void goBack();

  ScreenContext context_;
  std::optional<QString> meridian_;
  state::ProviderWatcher watcher_;
  StateSlot* slot_ = nullptr;
  QWidget* exportFrame_ = nullptr;
  QVBoxLayout* exportColumn_ = nullptr;
  const void* exportOf_ = nullptr;
  const void* registeredOn_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* left_ = nullptr;
  QWidget* tabs_ = nullptr;
  StateSlot* menu_ = nullptr;
  StateSlot* middle_ = nullptr;
  QWidget* right_ = nullptr;
  StateSlot* plan_ = nullptr;
  AppText* visitDate_ = nullptr;
  QString shownTabs_;
  providers::BodyReferenceState record_;
};

}  // namespace vx::views::body_reference
