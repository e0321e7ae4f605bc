#pragma once

#include <QColor>
#include <QWidget>

#include "views/shared/theme/theme.h"

namespace vx::views {

// A card with the kit's rounded corners, white unless told otherwise, optionally outlined: what
// dialogs, framed previews and the route placeholders stand on.
class Card : public QWidget {
public:
  struct Look {
    QColor outline{};  // none: no outline
    QColor fill = Qt::white;
    double radius = theme::cardRadius;
    // The fill reaches the widget's edges (and no outline is drawn); otherwise it stops half a
    // pixel inside them, where a one-pixel outline lies on whole pixels.
    bool edgeToEdge = false;
  };

  explicit Card(QWidget* parent, QColor outline = QColor());
  Card(QWidget* parent, Look look);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Look look_;
};

}  // namespace vx::views
