#pragma once

#include <QList>
#include <QWidget>

namespace vx::views {

// The product's end-user agreement as a column of views made by the agreement's text builders:
// the titles and the last-updated line, the introduction, the twenty-five numbered sections and
// a closing spacer. The caller takes the views.
QList<QWidget*> buildVeltrixClinicalSuiteEulaContent();

}  // namespace vx::views
