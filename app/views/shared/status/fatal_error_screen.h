#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>

class QLabel;

namespace vx::views {

// The last-resort page, route "fatal-error": a warning icon and "An error ocurred! Please
// restart the app."; when the route's data holds a non-empty text under "error", also the request
// to contact support and that text, selectable so that it can be copied.
class FatalErrorScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int iconSize = 20;
  static constexpr int gap = 10;

  explicit FatalErrorScreen(const QVariantMap& routeData, QWidget* parent = nullptr);
  const QString& errorText() const { return error_; }

protected:
  bool event(QEvent* event) override;

private:
  void styleErrorLabel();

  QString error_;
  QLabel* errorLabel_ = nullptr;
};

}  // namespace vx::views
