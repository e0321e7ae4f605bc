#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/graph/treatment.h"
#include "painting/graph/screen_scale.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {
class StateSlot;
}

namespace vx::views::graphing {

// One treatment option: its icon over its label; the selected one stands on a white card with a
// soft shadow.
class OptionTile : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int tileHeight = 50;

  OptionTile(const QString& label, const QString& icon, QWidget* parent = nullptr);
  // The option word: the label in lower case.
  QString option() const { return text().toLower(); }
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage icon_;
  bool selected_ = false;
};

// The panel under the graph-type list where the treatment option of the suggested points is
// chosen: its header with the help popup, and the six tiles. A tap on another tile stores the
// option (silently) and recomputes the points of this analysis for it.
class GraphingTreatmentOptions : public QWidget {
  Q_OBJECT
public:
  GraphingTreatmentOptions(const ScreenContext& context, std::shared_ptr<const Treatment> treatment,
                           QWidget* parent = nullptr);

  const std::vector<OptionTile*>& tiles() const { return tiles_; }
  StateSlot* stateSlot() const { return slot_; }

private:
  QWidget* buildPanel();
  void rebuild();
  void choose(const QString& option);

  ScreenContext context_;
  std::shared_ptr<const Treatment> treatment_;
  state::ProviderWatcher watcher_;
  StateSlot* slot_;
  std::vector<OptionTile*> tiles_;
  QString chosen_;
};

// The help popup's content: one row per option (icon, then its title in semi-bold and the text),
// the text at 14 scaled by the smaller of the screen's two factors.
QWidget* treatmentOptionsHelp(const graph::ScreenScale& screen, QWidget* parent = nullptr);

}  // namespace vx::views::graphing
