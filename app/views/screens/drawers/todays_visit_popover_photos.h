#pragma once

// The visit drawer's "PHOTOS" tab: a photo of the patient with a comment.

#include "views/screens/drawers/visit_file_tab.h"

namespace vx::views {

class TodaysVisitPopoverPhotos : public VisitFileTab {
  Q_OBJECT
public:
  explicit TodaysVisitPopoverPhotos(VisitTabContext context, QWidget* parent = nullptr)
      : VisitFileTab(Kind::photo, std::move(context), parent) {}
};

}  // namespace vx::views
