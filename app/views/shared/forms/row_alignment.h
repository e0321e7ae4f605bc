#pragma once

#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace vx::views {

// How a row shares out the room its children leave.
enum class RowAlignment { start, center, end, spaceBetween };

// Adds `children` to `row` with the stretches `alignment` asks for. `expanding` children take the
// room themselves, so the stretches only matter for fixed-size children.
void addAligned(QHBoxLayout* row, RowAlignment alignment, std::initializer_list<QWidget*> children, int gap);

}  // namespace vx::views
