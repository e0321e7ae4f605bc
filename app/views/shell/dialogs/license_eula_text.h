#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "views/shared/text/app_text_style.h"

namespace vx::views {

// One text of an agreement or a change log: caption text in its own style, wrapped to the
// width it is given, drawn at the text scale of the root view it is shown in. Not selectable on
// its own; a selectable area turns selection on (makeEulaTextSelectable).
class EulaText : public QLabel {
  Q_OBJECT
public:
  EulaText(const QString& text, const TextStyle& style, Qt::Alignment alignment, QWidget* parent = nullptr);

  const TextStyle& textStyle() const { return style_; }

protected:
  bool event(QEvent* event) override;

private:
  void applyStyle();

  TextStyle style_;
};

// The small builders an agreement (and the change log) is written in. Each returns one new
// view for the caller to place; all text is caption text. Spacing is in logical pixels.
//
// The agreement's main title: weight 700, 2 below.
QWidget* eulaMainTitle(const QString& text, Qt::Alignment textAlign = Qt::AlignHCenter);
// A line under the titles (such as the last-updated date): weight 600, 6 below.
QWidget* eulaMeta(const QString& text, Qt::Alignment textAlign = Qt::AlignHCenter);
// An introductory paragraph: weight 500, 6 below.
QWidget* eulaIntroBlock(const QString& text);
// "<number>. <title>": weight 700, 4 above and 6 below.
QWidget* eulaSectionHeader(int number, const QString& title);
// "<number> <title>" (a number such as "2.1"): weight 600, indented 8, 4 below.
QWidget* eulaSubsectionHeader(const QString& number, const QString& title);
// A paragraph at normal weight, indented by `indent`, 6 below.
QWidget* eulaParagraph(const QString& text, double indent = 0);
// One row per text, each indented 8 with 3 below: "• " and the text wrapping beside it, both at
// the top; 6 below the list.
QWidget* eulaBulletList(const QStringList& items);
// An empty box `height` high.
QWidget* eulaSpacer(double height);

// The kinds of the views above, as their objectName says.
namespace eula_kind {
inline const QString mainTitle = QStringLiteral("eula.mainTitle");
inline const QString meta = QStringLiteral("eula.meta");
inline const QString introBlock = QStringLiteral("eula.intro");
inline const QString sectionHeader = QStringLiteral("eula.sectionHeader");
inline const QString subsectionHeader = QStringLiteral("eula.subsectionHeader");
inline const QString paragraph = QStringLiteral("eula.paragraph");
inline const QString bulletList = QStringLiteral("eula.bulletList");
inline const QString spacer = QStringLiteral("eula.spacer");
}  // namespace eula_kind

// Lets the user select the texts below `area` with the mouse and copy them through the standard
// context menu.
void makeEulaTextSelectable(QWidget* area);

}  // namespace vx::views
