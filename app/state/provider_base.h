#pragma once

#include <QString>
#include <cstddef>
#include <memory>

namespace vx::state {

class ProviderContainer;

// What the container does with an element nobody watches or listens to any more.
enum class Lifetime {
  kept,  // built at first use, then held until the container ends
  released,  // discarded at the end of the event-loop turn its last watcher left; built afresh later
};

enum class ProviderKind {
  value,  // build returns the state
  async,  // build is a QCoro::Task; the state is an AsyncValue
  stream,  // build returns a Stream; the state is an AsyncValue following its events
  streamFunction,  // a function of the Ref returns a Stream; no notifier class
};

namespace detail {
class ElementBase;
// What every copy of one provider (or of one family's members) shares.
struct ProviderDefinition {
  QString name;
  ProviderKind kind;
  Lifetime lifetime;
};
}  // namespace detail

// A provider: a global, immutable descriptor naming one piece of state (or, for a family member,
// one argument's piece). Descriptors are cheap values; copies of one are the same provider, and
// two members of a family are the same provider when their arguments are equal. The container
// keys its elements on this identity.
class ProviderBase {
public:
  virtual ~ProviderBase() = default;

  // The name of the global ("meridiansProvider"); for a family member the family's name.
  const QString& name() const { return definition_->name; }
  // The text form: the name, or for a family member the name followed by the argument in
  // parentheses ("patientMugshotProvider(42)").
  virtual QString text() const { return definition_->name; }
  ProviderKind kind() const { return definition_->kind; }
  Lifetime lifetime() const { return definition_->lifetime; }
  virtual bool isFamilyMember() const { return false; }

  // Identity: the same global (and, for a member, an equal argument).
  virtual bool sameProvider(const ProviderBase& other) const { return definition_ == other.definition_; }
  virtual std::size_t hash() const { return std::hash<const void*>{}(definition_.get()); }

  // A copy of this descriptor that can be kept (an observer keeps the providers it will refresh).
  virtual std::shared_ptr<const ProviderBase> clone() const = 0;

  // The container's element for this provider (used by the container only).
  virtual std::shared_ptr<detail::ElementBase> createElement(ProviderContainer& container) const = 0;

protected:
  using Definition = detail::ProviderDefinition;
  explicit ProviderBase(std::shared_ptr<const Definition> definition) : definition_(std::move(definition)) {}
  ProviderBase(const ProviderBase&) = default;
  ProviderBase& operator=(const ProviderBase&) = default;
  const Definition* definition() const { return definition_.get(); }

private:
  std::shared_ptr<const Definition> definition_;
};

}  // namespace vx::state
