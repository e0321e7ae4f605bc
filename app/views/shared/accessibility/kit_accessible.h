#pragma once

// What a screen reader can do with the kit's painted controls goes the way of the mouse: "Press"
// and "Toggle" click the button (so a switch or a checkbox asks its field, with the field's veto,
// instead of flipping its own checked state), and a slider's value set by a screen reader is a
// move and a release at that value, as a drag that ends there. Qt's own accessible buttons press
// 100 ms later on a wall-clock timer and toggle a checkable button past its click path.

namespace vx::views {

// Installs the kit's accessible interfaces (once; each painted control calls it when it is made).
void installKitAccessibility();

}  // namespace vx::views
