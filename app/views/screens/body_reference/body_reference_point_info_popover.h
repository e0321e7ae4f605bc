#pragma once

// The point information drawer: the selected reference point large on its picture beside its
// texts (names, location, actions, indications, attributes, needling, cautions). Closing hands
// the point back to the reference screen's canvas at that canvas's size.

#include <QList>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

#include "providers/data/body_reference_provider_data.h"
#include "state/provider_watcher.h"
#include "print/print_node.h"
#include "views/screens/drawers/side_drawer.h"

class QVBoxLayout;

namespace vx::views {
class StateSlot;
}

namespace vx::views::body_reference {

class BodyReferenceImageCanvas;

// The labelled texts of the selected point that have a text, in their order: "Location:",
// "TCM actions:", "Indications:", "Attributes:", "Needle Information:", "Cautions:". Empty while
// the point's information is not loaded.
QList<std::pair<QString, QString>> pointInformationEntries(const providers::BodyReferenceProviderData& data);
// The entries for the screen: a bold label over its text, a gap of `gap` after each pair but a
// last "Cautions:".
QList<QWidget*> pointInformationWidgetList(const providers::BodyReferenceProviderData& data, double gap,
                                           QWidget* parent = nullptr);
// The same for a PDF page, in the PDF subtitle and paragraph styles.
std::vector<pdf::NodePtr> pointInformationPdfList(const providers::BodyReferenceProviderData& data, double gap);

class BodyReferencePointInfoPopover : public SideDrawer {
  Q_OBJECT
public:
  static constexpr int panelTop = 60;

  explicit BodyReferencePointInfoPopover(ScreenContext context, QWidget* parent = nullptr);

  // The Close button and the barrier: the drawer goes and the point is selected again for the
  // reference screen's canvas.
  void close();

private:
  void rebuild();
  void render();

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  StateSlot* slot_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* infoColumn_ = nullptr;
  QWidget* title_ = nullptr;
  BodyReferenceImageCanvas* canvas_ = nullptr;
  bool closing_ = false;
  bool loadStarted_ = false;
};

}  // namespace vx::views::body_reference
