#pragma once

#include <QColor>
#include <QString>

#include "utils/constants/colors.h"
#include "views/shared/text/app_text.h"

namespace vx::views {

// The body text (AppText.body, 12 px) the form fields show beside and under their boxes.
AppText* formBodyText(const QString& text, QWidget* parent, int weight = 400, const QColor& color = primaryColor,
                      Qt::Alignment alignment = Qt::AlignLeading);

}  // namespace vx::views
