#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include "utils/constants/colors.h"

namespace vx::views {

// The body text (12 px) the form fields show beside and under their boxes.
QLabel* formBodyText(const QString& text, QWidget* parent, int weight = 400, const QColor& color = primaryColor,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace vx::views
