#pragma once

#include <QString>
#include <exception>
#include <stdexcept>
#include <string>

namespace vx::state {

// Thrown when the value of a failed provider is read: it names the provider (its text form) and
// carries the error its build ended with. That error is itself a ProviderError when the build
// failed because it read another failed provider; unwrapProviderError gives the error as first
// thrown. what() is the text of that innermost error, so logs show the real cause.
class ProviderError : public std::exception {
public:
  ProviderError(QString provider, std::exception_ptr error);
  const QString& provider() const { return provider_; }
  const std::exception_ptr& error() const { return error_; }
  const char* what() const noexcept override { return what_.c_str(); }

private:
  QString provider_;
  std::exception_ptr error_;
  std::string what_;
};

// The innermost error inside nested ProviderErrors; any other error comes back as it is.
std::exception_ptr unwrapProviderError(std::exception_ptr error);

// The text of an error: what() of a standard exception.
QString errorText(const std::exception_ptr& error);

// The providers an error passed through, innermost first, one "at <provider>" line each: the
// providers named by nested ProviderErrors inside `error`, then `provider` itself.
QString providerTrace(const QString& provider, const std::exception_ptr& error);

// A debounced build that was superseded during its wait ends with this error (text "Cancelled").
// The container drops the outcome of a superseded build, so it is never shown.
class CancelledError : public std::exception {
public:
  const char* what() const noexcept override { return "Cancelled"; }
};

// A programming fault in the use of the container: watching outside a build, using a Ref after
// its provider was released, a provider that watches itself, a container used after it was
// destroyed.
class ProviderUsageError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

}  // namespace vx::state
