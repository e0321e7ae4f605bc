/*
 * Shows a title and a version line, both centred, with equal stretches above and below that keep
 * the pair in the vertical middle at whatever height.
 */
#include "main/placeholder_root_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "vx_version.h"

namespace vx {

PlaceholderRootView::PlaceholderRootView(const QString& versionText, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("VeltrixApp"));
  // A child widget leaves its background unpainted unless this is on, so the Window colour set
  // below depends on it.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF8));
  setPalette(p);

  auto* title = new QLabel(QStringLiteral(VX_WINDOW_TITLE), this);
  QFont titleFont(QStringLiteral("Inter"));
  titleFont.setPixelSize(32);
  titleFont.setWeight(QFont::Bold);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);

  auto* version = new QLabel(versionText, this);
  QFont versionFont(QStringLiteral("Inter"));
  versionFont.setPixelSize(16);
  version->setFont(versionFont);
  version->setAlignment(Qt::AlignCenter);

  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addStretch();
}

}  // namespace vx
