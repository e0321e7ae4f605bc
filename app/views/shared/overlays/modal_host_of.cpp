/*
 * Searches from the context's top-level window downwards, testing the window itself first because
 * findChild looks only at descendants.
 */
#include "views/shared/overlays/modal_host_of.h"

#include <QWidget>

#include "views/shared/overlays/modal_host.h"

namespace vx::views {

ModalHost* modalHostOf(const QWidget* context) {
  if (!context) return nullptr;
  QWidget* window = context->window();
  if (auto* self = qobject_cast<ModalHost*>(window)) return self;
  return window->findChild<ModalHost*>();
}

}  // namespace vx::views
