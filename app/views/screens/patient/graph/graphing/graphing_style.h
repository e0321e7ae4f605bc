#pragma once

// What the graphing workspace's parts draw alike: the light grey rules between entries.

#include <QColor>
#include <QWidget>

#include "utils/constants/colors.h"

namespace vx::views::graphing {

// The light grey (#E0E0E0) of the rules under the header, between the graph tabs, under the
// treatment options' title and under the rows of suggested points.
inline const QColor ruleColor = disabledColor;

// A rule `height` logical pixels high (at least one) across its parent's layout.
QWidget* greyRule(QWidget* parent, int height = 1);

}  // namespace vx::views::graphing
