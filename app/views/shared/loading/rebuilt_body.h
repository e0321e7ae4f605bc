#pragma once

#include <QWidget>
#include <functional>

namespace vx::views {

// Puts a newly built body in place of `old` in `holder`'s layout and gives it back. The old body
// goes once the events in hand are done (the control that asked for the rebuild may still be in
// its handler), and the control that had the focus in it is found again in the new body by its
// object name. `beforeRetiring` runs after the focus is noted and before the old body goes (to
// take out a child that lives on in the new body).
QWidget* replaceBody(QWidget* holder, QWidget* old, const std::function<QWidget*(QWidget* parent)>& build,
                     const std::function<void()>& beforeRetiring = {});

}  // namespace vx::views
