#pragma once

// Makes any child view tappable: a tap (or Space/Enter) fetches the cloud file and opens it with
// the system's default application. The builder draws the child from the fetch's state and is
// called again on every change, so the caller shows its own spinner, percentage and error.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "views/shared/files/cloud_file_opener.h"

class QVBoxLayout;

namespace vx::views {

class NimbrelFileOpenWrapper : public QWidget {
  Q_OBJECT
public:
  using Builder =
      std::function<QWidget*(bool isRetrieving, std::optional<int> progress, std::optional<QString> errorMessage)>;
  NimbrelFileOpenWrapper(const QString& fileId, bool patientFile, Builder builder, QWidget* parent = nullptr);
  CloudFileOpener* opener() const { return opener_; }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void render();
  Builder builder_;
  CloudFileOpener* opener_;
  QVBoxLayout* layout_;
  QWidget* child_ = nullptr;
};

}  // namespace vx::views
