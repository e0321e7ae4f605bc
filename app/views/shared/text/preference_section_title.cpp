#include "views/shared/text/preference_section_title.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "utils/constants/colors.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

#include <QVBoxLayout>

namespace vx::views {
namespace {

constexpr double ruleOpacity = 0.5;

}  // namespace

double dividerHeight(PreferenceSectionDividerType type) {
  switch (type) {
    case PreferenceSectionDividerType::normal: return 1.5;
    case PreferenceSectionDividerType::soft: return 1.0;
    case PreferenceSectionDividerType::extraSoft: return 0.7;
  }
  return 1.5;
}

PreferenceSectionDivider::PreferenceSectionDivider(PreferenceSectionDividerType type, QWidget* parent)
    : QWidget(parent), type_(type) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFixedHeight(int(std::ceil(dividerHeight(type_))));
}

int PreferenceSectionDivider::ruleWidth() const {
  const QWidget* w = window();
  if (!w || w == this) return 0;
  return std::max(0, w->width() - sectionListWidth);
}

QSize PreferenceSectionDivider::sizeHint() const { return QSize(ruleWidth(), height()); }

void PreferenceSectionDivider::followWindow() {
  QWidget* w = window() == this ? nullptr : window();
  if (w != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = w;
    if (watchedWindow_) watchedWindow_->installEventFilter(this);
  }
  setFixedWidth(ruleWidth());
}

bool PreferenceSectionDivider::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) followWindow();
  return QWidget::event(event);
}

bool PreferenceSectionDivider::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) setFixedWidth(ruleWidth());
  return QWidget::eventFilter(watched, event);
}

void PreferenceSectionDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor color = lightGreyColor;
  color.setAlphaF(ruleOpacity);
  p.fillRect(QRectF(0, 0, width(), dividerHeight(type_)), color);
}

PreferenceSectionTitle::PreferenceSectionTitle(const QString& title, bool showDivider, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::xs);
  // Upper-cased first, then title-cased by the heading: every word capitalised, the rest lower.
  auto* text = AppText::h3(title.toUpper(), {}, this);
  text->setObjectName(QStringLiteral("preferenceSectionTitle.text"));
  text->setContentsMargins(indent, 0, 0, 0);
  column->addWidget(text);
  if (showDivider) column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, this));
}

}  // namespace vx::views
