/*
 * Builds the views of an agreement in two layers: an EulaText label in caption style, and a
 * parentless box around it whose margins give the spacing and whose objectName gives the kind. The
 * title, heading and paragraph builders differ in the text, weight, alignment, margins and kind
 * they pass on. A label sets its own font and colours, and does so again when the text scale or
 * its parent changes. Selection starts off and is turned on afterwards for a finished tree.
 */
#include "views/shell/dialogs/license_eula_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "views/shared/theme/scale_of.h"

namespace vx::views {
namespace {

constexpr int subsectionIndent = 8;
constexpr int bulletIndent = 8;
constexpr int bulletRowGap = 3;
constexpr int blockGap = 6;

// `content` in a box with the given margins around it.
QWidget* boxed(QWidget* content, const QString& kind, double left, double top, double bottom) {
  auto* box = new QWidget;
  box->setObjectName(kind);
  auto* column = new QVBoxLayout(box);
  // Qt margins are whole pixels, so fractions round to the nearest: 7.5 becomes 8. The right
  // margin stays 0.
  column->setContentsMargins(int(std::lround(left)), int(std::lround(top)), 0, int(std::lround(bottom)));
  column->setSpacing(0);
  column->addWidget(content);
  return box;
}

EulaText* caption(const QString& text, int weight, Qt::Alignment alignment = Qt::AlignLeading) {
  return new EulaText(text, AppTextStyle::caption({.fontWeight = weight}), alignment);
}

}  // namespace

EulaText::EulaText(const QString& text, const TextStyle& style, Qt::Alignment alignment, QWidget* parent)
    : QLabel(text, parent), style_(style) {
  setObjectName(QStringLiteral("eula.text"));
  setAccessibleName(text);
  // QLabel by default guesses from the content whether it is rich text; this shows any markup
  // characters as written.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(alignment | Qt::AlignTop);
  setTextInteractionFlags(Qt::NoTextInteraction);
  applyStyle();
}

bool EulaText::event(QEvent* event) {
  // A label made by caption() is first styled without a parent, so the scale is looked up again
  // once it is placed.
  if (event->type() == theme::textScaleChangeEvent() || event->type() == QEvent::ParentChange) applyStyle();
  return QLabel::event(event);
}

void EulaText::applyStyle() {
  setFont(style_.font(theme::designScaleOf(this).textScale()));
  QPalette p = palette();
  p.setColor(QPalette::WindowText, style_.resolvedColor());
  p.setColor(QPalette::Text, style_.resolvedColor());
  setPalette(p);
}

QWidget* eulaMainTitle(const QString& text, Qt::Alignment textAlign) {
  return boxed(caption(text, 700, textAlign), eula_kind::mainTitle, 0, 0, 2);
}

QWidget* eulaMeta(const QString& text, Qt::Alignment textAlign) {
  return boxed(caption(text, 600, textAlign), eula_kind::meta, 0, 0, blockGap);
}

QWidget* eulaIntroBlock(const QString& text) {
  return boxed(caption(text, 500), eula_kind::introBlock, 0, 0, blockGap);
}

QWidget* eulaSectionHeader(int number, const QString& title) {
  return boxed(caption(QString::number(number) + QStringLiteral(". ") + title, 700), eula_kind::sectionHeader, 0, 4,
               blockGap);
}

QWidget* eulaSubsectionHeader(const QString& number, const QString& title) {
  return boxed(caption(number + QLatin1Char(' ') + title, 600), eula_kind::subsectionHeader, subsectionIndent, 0, 4);
}

QWidget* eulaParagraph(const QString& text, double indent) {
  return boxed(caption(text, 400), eula_kind::paragraph, indent, 0, blockGap);
}

QWidget* eulaBulletList(const QStringList& items) {
  auto* list = new QWidget;
  list->setObjectName(eula_kind::bulletList);
  auto* column = new QVBoxLayout(list);
  // Comes on top of the 3 below the last row, so 3 + 6 = 9 pixels stand under the last bullet. An
  // empty list leaves just the 6.
  column->setContentsMargins(0, 0, 0, blockGap);
  column->setSpacing(0);
  for (const QString& item : items) {
    auto* row = new QWidget(list);
    row->setObjectName(QStringLiteral("eula.bullet"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(bulletIndent, 0, 0, bulletRowGap);
    line->setSpacing(0);
    auto* bullet = caption(QStringLiteral("\u2022 "), 400);
    bullet->setWordWrap(false);
    // The bullet keeps its natural width and the item takes the rest, so wrapped lines start
    // beside the bullet, not under it.
    bullet->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->addWidget(bullet, 0, Qt::AlignTop);
    line->addWidget(caption(item, 400), 1, Qt::AlignTop);
    column->addWidget(row);
  }
  return list;
}

QWidget* eulaSpacer(double height) {
  auto* box = new QWidget;
  box->setObjectName(eula_kind::spacer);
  box->setFixedHeight(int(std::lround(height)));
  return box;
}

void makeEulaTextSelectable(QWidget* area) {
  // findChildren searches all levels at the moment of the call: texts added later stay
  // unselectable, and so does the area itself if it is an EulaText.
  for (EulaText* text : area->findChildren<EulaText*>()) {
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setContextMenuPolicy(Qt::DefaultContextMenu);
  }
}

}  // namespace vx::views
