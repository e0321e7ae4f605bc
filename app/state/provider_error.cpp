/*
 * Wraps build errors with the provider they came from and walks nested wrappers to find the root
 * error or list the providers passed.
 */
#include "state/provider_error.h"

#include <QStringList>

namespace vx::state {

ProviderError::ProviderError(QString provider, std::exception_ptr error)
    : provider_(std::move(provider)),
      error_(std::move(error)),
      what_(errorText(unwrapProviderError(error_)).toStdString()) {}

std::exception_ptr unwrapProviderError(std::exception_ptr error) {
  while (error) {
    try {
      std::rethrow_exception(error);
    } catch (const ProviderError& wrapped) {
      // A wrapper with no inner error is itself the innermost one.
      if (!wrapped.error()) return error;
      error = wrapped.error();
    } catch (...) {
      return error;
    }
  }
  return error;
}

QString errorText(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("an error that is not a std::exception");
  }
}

QString providerTrace(const QString& provider, const std::exception_ptr& error) {
  QStringList lines{QStringLiteral("at ") + provider};
  std::exception_ptr current = error;
  while (current) {
    try {
      std::rethrow_exception(current);
    } catch (const ProviderError& wrapped) {
      // Prepending puts the innermost first: provider c with an error from b wrapping one from a
      // gives a, b, c.
      lines.prepend(QStringLiteral("at ") + wrapped.provider());
      current = wrapped.error();
    } catch (...) {
      current = nullptr;
    }
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace vx::state
