#pragma once

// The small widgets the reference screen's menus are made of: a selectable row with an optional
// plan control, a list of rows that moves its selection with the arrow keys while it has the
// focus, a tappable text, and a dark heading bar.

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "utils/constants/colors.h"
#include "views/shared/text/app_text_style.h"

class QLayout;
class QVBoxLayout;

namespace vx::views::body_reference {

inline const QColor highlightColor = secondaryColor;
inline const QColor inPlanColor = errorRedColor;
inline const QColor customProtocolColor = outlineGreyColor;

// The plan control of a row: a plus (not in the plan) or a check (in the plan), or a spinner
// while its change is on its way.
class PlanControl : public QAbstractButton {
  Q_OBJECT
public:
  PlanControl(QColor color, bool inPlan, bool pending, const QString& accessibleName, std::function<void()> onTap,
              QWidget* parent = nullptr);
  bool inPlan() const { return inPlan_; }
  bool pending() const { return pending_; }
  QSize sizeHint() const override { return {18, 18}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor color_;
  bool inPlan_;
  bool pending_;
};

// A row of a menu: its label, highlighted (white on the highlight blue) when selected, an
// indent, an optional leading arrow and trailing widgets. A tap selects it; a right click runs
// the secondary action when there is one. The label is drawn as plain text.
class MenuRow : public QAbstractButton {
  Q_OBJECT
public:
  struct Options {
    QString label{};
    bool highlighted = false;
    int indent = 0;
    std::optional<bool> arrowOpen{};  // none: no arrow
    int fontWeight = 400;
    std::optional<QColor> background{};
    std::function<void()> onTap{};
    std::function<void()> onSecondaryTap{};
  };
  explicit MenuRow(Options options, QWidget* parent = nullptr);
  void addTrailing(QWidget* widget);
  const QString& label() const { return options_.label; }
  bool highlighted() const { return options_.highlighted; }
  QColor foreground() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  Options options_;
  QWidget* trailing_ = nullptr;
};

// A column of rows that takes the keyboard focus when one of them is tapped; Up and Down (with
// key repeat) run the callbacks while it has the focus.
class MenuList : public QWidget {
  Q_OBJECT
public:
  MenuList(const QString& name, const QString& accessibleName, QWidget* parent = nullptr);
  QVBoxLayout* rows() const { return rows_; }
  void clear();
  std::function<void()> onUp;
  std::function<void()> onDown;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QVBoxLayout* rows_;
};

// A text that opens something when tapped (a chart's point name), under the hand cursor.
class TapText : public QAbstractButton {
  Q_OBJECT
public:
  TapText(const QString& text, TextStyle style, std::function<void()> onTap, QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TextStyle style_;
};

// Bold white text centred on a dark slate bar.
QWidget* headingBar(const QString& text, QWidget* parent = nullptr);
// Whether the last blank-separated word of a point label is a whole number ("LU 9" is; an extra
// point's name such as "Yintang" is not).
bool endsInNumber(const QString& label);
// A heading centred in the space it has (the prompt, a chart's message).
QWidget* centredMessage(const QString& text, const QString& name);
// Takes every item out of `layout`; its widgets are hidden and deleted later (one of them may be
// the sender of the signal being handled).
void clearLayout(QLayout* layout);

}  // namespace vx::views::body_reference
