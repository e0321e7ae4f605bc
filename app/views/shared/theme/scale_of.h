#pragma once

#include <QEvent>

#include "views/shared/theme/design_scale.h"

class QWidget;

namespace vx::views::theme {

// The design scale a widget is drawn at: the size of the root view above it (or of its window
// when no root view has published one) and the clamped text scale the root view published
// (1 when none did).
DesignScale designScaleOf(const QWidget* widget);

// Called by the root view whenever its design scale changes: later lookups below `root` see it,
// and when the text scale changed every widget below `root` receives a textScaleChangeEvent().
void publishDesignScale(QWidget* root, const DesignScale& scale);

// The event type sent to the widgets below the root view when its text scale changes.
QEvent::Type textScaleChangeEvent();

}  // namespace vx::views::theme
