#pragma once

#include <optional>

namespace vx::exam {

// A reaction that runs when its inputs differ from those of its last run (the first time always).
template <class Inputs>
class Effect {
public:
  // True when `inputs` differ from the last ones; they become the last ones.
  bool changed(const Inputs& inputs) {
    if (last_ && *last_ == inputs) return false;
    last_ = inputs;
    return true;
  }
  void reset() { last_.reset(); }

private:
  std::optional<Inputs> last_;
};

}  // namespace vx::exam
