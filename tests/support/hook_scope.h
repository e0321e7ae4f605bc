#pragma once

#include <type_traits>
#include <utility>

namespace vx::test {

// Installs a process-wide hook (the clock, the error handler, a sink or a saver the code calls
// into, a process-wide setting) for the lifetime of the scope, then installs `previous` again: the
// hook that was there before, read from the hook's getter by the caller, or none (a
// default-constructed value) for a hook that has no getter. A test that fails half-way thus never
// leaves a later test calling into its locals.
//
//   HookScope saver(&installImbalanceOverrideSaver, counting, installedImbalanceOverrideSaver());
template <class Param>
class HookScope {
public:
  using Install = void (*)(Param);
  using Hook = std::remove_cvref_t<Param>;
  HookScope(Install install, std::type_identity_t<Hook> hook, std::type_identity_t<Hook> previous = Hook{})
      : install_(install), previous_(std::move(previous)) {
    install_(std::move(hook));
  }
  ~HookScope() { install_(std::move(previous_)); }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;

private:
  Install install_;
  Hook previous_;
};

}  // namespace vx::test
