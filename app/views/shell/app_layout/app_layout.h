#pragma once

// The frame of the working pages after login (the patient search and the patient pages): the
// main header above the page, except while the graphing workspace is zoomed to the whole window;
// on the patient pages the column of side tabs over the page's right edge; and over all of it
// the layer through which added items fly into the treatment plan tab, whose run function the
// frame hands to runAddToCartAnimationProvider once it is built. Leaving the new-exam section
// releases the probe.

#include <QWidget>

#include "state/provider_container.h"
#include "state/provider_watcher.h"
#include "utils/subscription.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class FlyToPlanLayer;
class MainHeader;
class RightSideTabs;

class AppLayout : public QWidget {
  Q_OBJECT
public:
  // Takes `page`.
  AppLayout(ScreenContext context, QWidget* page, bool showRightSideTabs, QWidget* parent = nullptr);

  MainHeader* header() const { return header_; }
  QWidget* body() const { return page_; }
  // Null on the patient search.
  RightSideTabs* tabs() const { return tabs_; }
  FlyToPlanLayer* flyLayer() const { return fly_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void rebuild();
  void sectionChanged(const QString& previous, const QString& next);
  void layOut();

  ScreenContext context_;
  MainHeader* header_ = nullptr;
  QWidget* page_ = nullptr;
  RightSideTabs* tabs_ = nullptr;
  FlyToPlanLayer* fly_ = nullptr;
  state::ProviderWatcher watcher_;
  SubscriptionPtr sectionListener_;
};

}  // namespace vx::views
