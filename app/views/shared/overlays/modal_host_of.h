#pragma once

class QWidget;

namespace vx::views {

class ModalHost;

// The dialog layer of the window `context` is shown in, or nullptr when it is in none.
ModalHost* modalHostOf(const QWidget* context);

}  // namespace vx::views
