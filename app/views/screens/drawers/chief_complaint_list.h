#pragma once

// The patient's open chief complaints with a shortcut into the visit drawer's "CHIEF COMPLAINT"
// tab: on a page (the office-visit history) at its natural height, inside a drawer (the patient
// information drawer, which it closes first) filling the free height and scrolling.

#include <QPointer>
#include <QWidget>
#include <optional>

#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

class QScrollArea;
class QVBoxLayout;

namespace vx::views {

class SideDrawer;

class ChiefComplaintList : public QWidget {
  Q_OBJECT
public:
  // `host`: the drawer the list stands in, or none on a page.
  ChiefComplaintList(ScreenContext context, SideDrawer* host, QWidget* parent = nullptr);

  // Opens the visit drawer on "CHIEF COMPLAINT", with the complaint of that id chosen.
  void openComplaint(const std::optional<QString>& complaintId);

private:
  void rebuild();

  ScreenContext context_;
  QPointer<SideDrawer> host_;
  state::ProviderWatcher watcher_;
  QWidget* content_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* entries_ = nullptr;
  QVBoxLayout* entryColumn_ = nullptr;
};

}  // namespace vx::views
