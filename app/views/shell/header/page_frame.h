#pragma once

// The frame of the working pages after login (the patient search and the patient pages): the
// main header above the page, except while the graphing workspace is zoomed to the whole window.

#include <QWidget>

#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class MainHeader;

class HeaderPageFrame : public QWidget {
  Q_OBJECT
public:
  // Takes `body`.
  HeaderPageFrame(ScreenContext context, QWidget* body, QWidget* parent = nullptr);

  MainHeader* header() const { return header_; }
  QWidget* body() const { return body_; }

private:
  void rebuild();

  MainHeader* header_ = nullptr;
  QWidget* body_ = nullptr;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
