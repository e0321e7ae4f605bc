/*
 * Resolves the service address and the token once, at the first call that needs them, and keeps
 * them in one process-wide State. An environment value replaces the built-in one, and a value set
 * by code replaces either until resetToDefaults. The setters of the address and the token load
 * first, because a load running after them would overwrite what they stored.
 */
#include "utils/service_config.h"

#include <QtGlobal>
#include <optional>

// The installation's service address and application token are given at build time or by the
// environment; neither is kept in the sources, so an unconfigured build sends nothing anywhere.
#ifndef VX_DEFAULT_SERVICE_BASE_URL
#define VX_DEFAULT_SERVICE_BASE_URL ""
#endif
#ifndef VX_DEFAULT_APPLICATION_TOKEN
#define VX_DEFAULT_APPLICATION_TOKEN ""
#endif

namespace vx::config {
namespace {

struct State {
  bool loaded = false;
  // Empty means that the environment decides; a value set by code wins over it, even when it is
  // false.
  std::optional<bool> plainHttp;
  QUrl baseUrl;
  QString token;
};

State& state() {
  static State s;
  return s;
}

bool acceptable(const QUrl& url, bool allowHttp) {
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
  if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("https") || (allowHttp && scheme == QLatin1String("http"));
}

// Changes nothing but the path: "/api" becomes "/api/", and an empty path becomes "/".
QUrl withSlash(QUrl url) {
  QString path = url.path();
  if (!path.endsWith(QLatin1Char('/'))) url.setPath(path + QLatin1Char('/'));
  return url;
}

void load() {
  State& s = state();
  if (s.loaded) return;
  s.loaded = true;
  s.baseUrl = QUrl(QStringLiteral(VX_DEFAULT_SERVICE_BASE_URL));
  s.token = QStringLiteral(VX_DEFAULT_APPLICATION_TOKEN);
  const QString envUrl = qEnvironmentVariable("VX_SERVICE_BASE_URL");
  if (!envUrl.isEmpty()) {
    const QUrl url(envUrl, QUrl::StrictMode);
    // The permission is consulted once, during this load, so setPlainHttpAllowed has to come
    // earlier to admit an http address from the environment.
    if (acceptable(url, plainHttpAllowed())) s.baseUrl = withSlash(url);
    else qWarning("VX_SERVICE_BASE_URL is not an acceptable service URL; using the built-in one");
  }
  if (s.baseUrl.isEmpty()) qWarning("no cloud service address is configured (set VX_SERVICE_BASE_URL)");
  // Asks whether the variable is set, not whether it has content: an empty one clears the token,
  // while an empty address variable is ignored.
  if (qEnvironmentVariableIsSet("VX_APPLICATION_TOKEN")) s.token = qEnvironmentVariable("VX_APPLICATION_TOKEN");
}

}  // namespace

bool plainHttpAllowed() {
  const State& s = state();
  if (s.plainHttp) return *s.plainHttp;
  return qEnvironmentVariable("VX_ALLOW_PLAIN_HTTP") == QLatin1String("1");
}

void setPlainHttpAllowed(bool allowed) { state().plainHttp = allowed; }

QUrl serviceBaseUrl() {
  load();
  return state().baseUrl;
}

QString serviceBaseUrlText() { return serviceBaseUrl().toString(QUrl::FullyEncoded); }

QString applicationToken() {
  load();
  return state().token;
}

bool setServiceBaseUrl(const QString& text) {
  load();
  const QUrl url(text, QUrl::StrictMode);
  if (!acceptable(url, plainHttpAllowed())) return false;
  state().baseUrl = withSlash(url);
  return true;
}

void setApplicationToken(const QString& token) {
  load();
  state().token = token;
}

// A fresh State is not loaded, so the next getter reads the environment again; the plain http
// choice is forgotten too.
void resetToDefaults() { state() = State{}; }

}  // namespace vx::config
