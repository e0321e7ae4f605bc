#pragma once

// The graphing screen's tool row (previous, next, zoom, trends, compare, edit) and its list of
// graph tabs with the modes of the open tab. Neither keeps state of its own.

#include <QAbstractButton>
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "data_layer/models/exam.h"
#include "painting/graph/graph_types.h"
#include "state/async_value.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

class QHBoxLayout;
class QVBoxLayout;

namespace vx::views {
class StateSlot;
}

namespace vx::views::graphing {

// One tool: its icon over its label. It looks enabled or not (the icon at half opacity), and
// takes clicks either way; a narrow window gets the smaller icon and side insets.
class GraphingToolButton : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int narrowWindowBelow = 1000;

  GraphingToolButton(QString iconAsset, const QString& label, QWidget* parent = nullptr);

  void setLook(bool lookEnabled, bool narrow);
  bool looksEnabled() const { return looksEnabled_; }
  int iconSide() const { return narrow_ ? 18 : 20; }
  int sideInset() const { return narrow_ ? 7 : 10; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString asset_;
  QImage icon_;
  bool looksEnabled_ = false;
  bool narrow_ = false;
};

// The six tools of the header. They act only while an exam is shown; a failed exam shows its
// error in the row's place.
class GraphingTools : public QWidget {
  Q_OBJECT
public:
  explicit GraphingTools(const ScreenContext& context, QWidget* parent = nullptr);

  GraphingToolButton* button(const QString& label) const;
  // Follows the width of the window (the icon size and insets).
  void setWindowWidth(int width);

private:
  void rebuild();
  // The exam the tools act on: none while it loads or after it failed.
  std::shared_ptr<const Exam> shownExam() const;
  bool examShown() const;

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  StateSlot* slot_;
  QWidget* row_;
  std::vector<GraphingToolButton*> buttons_;
  int windowWidth_ = 1280;
  state::AsyncValue<std::shared_ptr<const Exam>> exam_ = state::AsyncValue<std::shared_ptr<const Exam>>::loading();
};

// A text button of the graph-type list: its text in the heading style, bold when it is the
// current entry.
class NavTextButton : public QAbstractButton {
  Q_OBJECT
public:
  NavTextButton(const QString& text, bool current, QMargins textInset, int indent, QWidget* parent = nullptr);
  bool isCurrent() const { return current_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool current_;
  QMargins inset_;
  int indent_;
};

struct GraphTypeNavListFields {
  QStringList tabs;
  QString currentTab;
  graph::OrbGraphMode orbMode = graph::OrbGraphMode::summary;
  graph::HoraryGraphMode horaryMode = graph::HoraryGraphMode::bar;
  graph::FiveElementGraphMode fiveElementMode = graph::FiveElementGraphMode::fiveElements;
  std::function<void(const QString&)> onTabChosen;
  std::function<void(graph::OrbGraphMode)> onOrbModeChosen;
  std::function<void(graph::HoraryGraphMode)> onHoraryModeChosen;
  std::function<void(graph::FiveElementGraphMode)> onFiveElementModeChosen;
  QMargins ruleInset{10, 0, 20, 0};
  QMargins itemInset{10, 0, 12, 0};
  QMargins itemTextInset{0, 3, 0, 3};
  int subItemIndent = 14;
  int ruleHeight = 0;
};

// The graph tabs, each under a rule, and under the open tab (O.R.B., Horary, Five Elements) its
// modes; the O.R.B. mode bell has no entry. Choices go to the callbacks, also for the current
// tab or mode.
class GraphTypeNavList : public QWidget {
  Q_OBJECT
public:
  explicit GraphTypeNavList(GraphTypeNavListFields fields, QWidget* parent = nullptr);

  void setFields(GraphTypeNavListFields fields);
  const GraphTypeNavListFields& fields() const { return fields_; }
  // The entry buttons in order (tabs and modes).
  QList<NavTextButton*> entries() const;

private:
  void rebuild();

  GraphTypeNavListFields fields_;
  QVBoxLayout* column_;
  QWidget* list_ = nullptr;
};

}  // namespace vx::views::graphing
