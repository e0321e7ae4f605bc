/*
 * Holds a plain pointer to the protector set last and falls back to a function-local static, so
 * secretProtector returns a valid reference even before a protector has been set.
 */
#include "platform/secret_protector.h"

namespace vx::platform {
namespace {

class OwnerOnlyStoreProtector final : public SecretProtector {
public:
  QString protect(const QString& clear) const override { return clear; }
  std::optional<QString> unprotect(const QString&) const override { return std::nullopt; }
};

const SecretProtector* current = nullptr;

}  // namespace

const SecretProtector& secretProtector() {
  static const OwnerOnlyStoreProtector own;
  return current ? *current : own;
}

void setSecretProtector(const SecretProtector* protector) { current = protector; }

}  // namespace vx::platform
