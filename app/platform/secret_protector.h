#pragma once

#include <QString>
#include <optional>

#include "platform/platform_export.h"

namespace vx::platform {

// Protects the credentials the application keeps in the per-machine store (the tenant token and
// the user's bearer token) for the current user of the machine, and gives them back in the clear
// where they are read.
class VX_PLATFORM_EXPORT SecretProtector {
public:
  virtual ~SecretProtector() = default;
  // The form to store.
  virtual QString protect(const QString& clear) const = 0;
  // The clear text of a stored value this protector wrote; nullopt for a value it did not write,
  // which the caller then reads as it is (plain text kept from before protection).
  virtual std::optional<QString> unprotect(const QString& stored) const = 0;
};

// The protector in use: the one set with setSecretProtector, else this build's own. This build's
// own relies on the per-machine store being a file only its owner can read and write: it keeps
// values as they are, and every stored value reads as plain text.
VX_PLATFORM_EXPORT const SecretProtector& secretProtector();
// nullptr returns to this build's own. The caller keeps `protector` alive while it is set.
VX_PLATFORM_EXPORT void setSecretProtector(const SecretProtector* protector);

}  // namespace vx::platform
