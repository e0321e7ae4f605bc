#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

// A desktop session grants devices to the user's programs; there is nothing to ask for.
class QtPermissions final : public Permissions {
public:
  Status status(Permission) const override { return Status::granted; }
  Status request(Permission) override { return Status::granted; }
};

}  // namespace

std::unique_ptr<Permissions> createPermissions() { return std::make_unique<QtPermissions>(); }

}  // namespace vx::platform::qt
