#pragma once

#include "providers/ui_ports.h"

namespace vx::providers {

// Unbinds this machine from its clinic: the stored clinic slug and token are removed, then the
// clinic sign-in ("account-login") opens in place of every page (nothing opens without a
// navigator). Used wherever the service says the clinic is no longer valid.
void forgetClinic(Navigator* navigator);

}  // namespace vx::providers
