#pragma once

#include <QColor>
#include <QWidget>

namespace vx::views {

// A white card with the kit's rounded corners, optionally outlined: what dialogs and the route
// placeholders stand on.
class Card : public QWidget {
public:
  explicit Card(QWidget* parent, QColor outline = QColor());

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor outline_;
};

}  // namespace vx::views
