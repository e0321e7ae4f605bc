/*
 * Stacks the main header above the page's body and hides the header for as long as the watched
 * zoom state is on.
 */
#include "views/shell/header/page_frame.h"

#include <QVBoxLayout>

#include "providers/graphing_zoom_provider.h"
#include "views/shell/header/main_header.h"

namespace vx::views {

HeaderPageFrame::HeaderPageFrame(ScreenContext context, QWidget* body, QWidget* parent)
    : QWidget(parent), body_(body), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("headerPageFrame"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new MainHeader(context, this);
  column->addWidget(header_);
  body_->setParent(this);
  column->addWidget(body_, 1);
  // setParent() hides a widget, so the body has to be shown again here; rebuildNow() follows once
  // header_ exists, because rebuild() uses it.
  body_->show();
  watcher_.rebuildNow();
}

void HeaderPageFrame::rebuild() { header_->setVisible(!watcher_.watch(providers::graphingZoomProvider)); }

}  // namespace vx::views
