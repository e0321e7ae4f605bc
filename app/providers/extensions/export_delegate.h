#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>

#include "painting/print_specs/page_format.h"

namespace vx::providers {

// The page of a view-to-PDF export: its size and margins, in points (the print engine's page).
using ExportPageFormat = print::PageFormat;

// An export frame as the delegate keeps it: what the PDF export builds the frame's printed
// content from (the PDF layer's builder; the delegate only holds it).
class ExportFrame {
public:
  virtual ~ExportFrame() = default;
};

// What a screen's PDF export renders through: the page format, and the export frames (the
// builders of a screen's printed content) that the screen registers while it shows them. The PDF
// export takes a frame by its id and flows its content onto pages of this format.
class ExportDelegate {
public:
  explicit ExportDelegate(ExportPageFormat format) : format_(std::move(format)) {}

  const ExportPageFormat& pageFormat() const { return format_; }
  // Registers `frame` under `id` for as long as `owner` (the view showing it) lives, replacing an
  // earlier frame of that id.
  void registerFrame(const QString& id, std::shared_ptr<const ExportFrame> frame, const QObject* owner) {
    frames_[id] = Registered{std::move(frame), owner};
  }
  // The frame registered under `id`; nullptr when none is (or its owner is gone).
  std::shared_ptr<const ExportFrame> frame(const QString& id) const {
    const auto found = frames_.find(id);
    if (found == frames_.end() || !found->second.owner) return nullptr;
    return found->second.frame;
  }

private:
  struct Registered {
    std::shared_ptr<const ExportFrame> frame;
    QPointer<const QObject> owner;
  };
  ExportPageFormat format_;
  std::map<QString, Registered> frames_;
};

}  // namespace vx::providers
