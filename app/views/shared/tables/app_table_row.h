#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace vx::views {

// A cell of the application's simple tables: it takes an equal share (weight 1) of its row and
// shows `child` when given, otherwise `text` in the body style with `textAlign` (centred, as
// every table of the application has it).
class AppTableRow : public QWidget {
  Q_OBJECT
public:
  struct Options {
    std::optional<QString> text{};
    // Shown instead of the text (the cell takes it).
    QWidget* child = nullptr;
    Qt::Alignment textAlign = Qt::AlignCenter;
  };
  static constexpr int flex = 1;

  // Throws std::invalid_argument for a cell with neither child nor text: a programming error.
  explicit AppTableRow(Options options, QWidget* parent = nullptr);
};

}  // namespace vx::views
