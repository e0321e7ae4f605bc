#pragma once

// The visit drawer's "ATTACHMENTS" tab: a document of the patient (5 MB at most) with a comment.

#include "views/screens/drawers/visit_file_tab.h"

namespace vx::views {

class TodaysVisitPopoverAttachments : public VisitFileTab {
  Q_OBJECT
public:
  explicit TodaysVisitPopoverAttachments(VisitTabContext context, QWidget* parent = nullptr)
      : VisitFileTab(Kind::attachment, std::move(context), parent) {}
};

}  // namespace vx::views
