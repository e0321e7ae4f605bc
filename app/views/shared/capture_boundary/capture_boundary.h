#pragma once

// A view that the view-to-PDF export takes as one picture: a container around one child, named by
// its capture key (also its object name), so that the export finds it and rasters what it holds.

#include <QString>
#include <QWidget>

namespace vx::views {

class CaptureBoundary : public QWidget {
  Q_OBJECT
public:
  // Takes `child` (none: an empty boundary of the child's room).
  CaptureBoundary(QString key, QWidget* child, QWidget* parent = nullptr);

  const QString& key() const { return key_; }
  QWidget* child() const { return child_; }

private:
  QString key_;
  QWidget* child_;
};

}  // namespace vx::views
