#pragma once

#include <chrono>

namespace vx::views::motion {

// Whether widgets animate (page transitions, toasts). On in the application; the screen tests
// turn it off so that what they look at and capture is the end state of every change.
bool enabled();
void setEnabled(bool on);

inline constexpr std::chrono::milliseconds pageTransition{300};
inline constexpr std::chrono::milliseconds toastTransition{600};

// Turns animations on or off for a scope and puts the previous setting back after it.
class Scope {
public:
  explicit Scope(bool on) : previous_(enabled()) { setEnabled(on); }
  ~Scope() { setEnabled(previous_); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

private:
  bool previous_;
};

}  // namespace vx::views::motion
