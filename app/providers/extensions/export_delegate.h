#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>

namespace vx::providers {

// The page of a view-to-PDF export: its size and margins, in points.
struct ExportPageFormat {
  QPageSize pageSize = QPageSize(QPageSize::Letter);
  QMarginsF margins;

  // US Letter, 612 by 792 points, with 72-point margins on all four sides.
  static ExportPageFormat letter();
};

// What a screen's PDF export renders through: the page format, and the export frames (named views
// of the screen) that the screen registers while it shows them. The PDF export takes a frame by
// its id and turns its view into pages of this format.
class ExportDelegate {
public:
  explicit ExportDelegate(ExportPageFormat format) : format_(std::move(format)) {}

  const ExportPageFormat& pageFormat() const { return format_; }
  // Registers `frame` under `id`, replacing an earlier frame of that id; a frame that is
  // destroyed is forgotten.
  void registerFrame(const QString& id, QWidget* frame) { frames_[id] = frame; }
  // The frame registered under `id`; nullptr when none is (or it is gone).
  QWidget* frame(const QString& id) const {
    const auto found = frames_.find(id);
    return found == frames_.end() ? nullptr : found->second.data();
  }

private:
  ExportPageFormat format_;
  std::map<QString, QPointer<QWidget>> frames_;
};

}  // namespace vx::providers
