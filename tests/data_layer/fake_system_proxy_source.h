#pragma once

// A scriptable stand-in of the operating system's proxy settings. Lookup workers call it from
// their own threads; the test scripts it and reads what it was asked from the test thread. It can
// hold every call until released, like a system that takes long to detect a proxy.

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data_layer/drivers/windows_system_proxy.h"

namespace vx::test {

class FakeSystemProxySource final : public data::SystemProxySource {
public:
  // The answers; `config` nullopt: the settings cannot be read; `info` nullopt: the automatic
  // lookup fails.
  struct Script {
    std::optional<data::IeProxyConfig> config{};
    bool sessionOpens = true;
    std::optional<data::ProxyInfo> info{};
    std::optional<std::string> error{};  // thrown when the settings are read
    std::optional<std::string> lookupError{};  // thrown by the automatic lookup
  };

  // Whoever installed it waits for the lookups it may still be serving (forgetProxies) before
  // it goes.
  ~FakeSystemProxySource() override { release(); }

  void setScript(Script script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
  }
  // Automatic detection answering the named-proxy list `list`, or "DIRECT" when it is empty.
  void answerList(const QString& list) {
    data::ProxyInfo info;
    if (!list.isEmpty()) {
      info.accessType = data::winhttp::accessTypeNamedProxy;
      info.proxy = list;
    }
    setScript({.config = data::IeProxyConfig{.autoDetect = true}, .info = info});
  }

  // From now on every reading of the settings waits for release().
  void block() {
    std::lock_guard lock(mutex_);
    blocked_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      blocked_ = false;
    }
    released_.notify_all();
  }

  int reads() const {
    std::lock_guard lock(mutex_);
    return reads_;
  }
  // Calls now waiting in block().
  int waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
  }
  QStringList urls() const {  // of the automatic lookups, in order
    std::lock_guard lock(mutex_);
    return urls_;
  }
  std::vector<data::AutoProxyOptions> options() const {
    std::lock_guard lock(mutex_);
    return options_;
  }
  QStringList userAgents() const {
    std::lock_guard lock(mutex_);
    return userAgents_;
  }
  int openSessions() const {
    std::lock_guard lock(mutex_);
    return open_;
  }

  std::optional<data::IeProxyConfig> currentUserIeProxyConfig() override {
    std::unique_lock lock(mutex_);
    ++reads_;
    ++waiting_;
    released_.wait(lock, [&] { return !blocked_; });
    --waiting_;
    const Script script = script_;
    lock.unlock();
    if (script.error) throw std::runtime_error(*script.error);
    return script.config;
  }
  Session open(const QString& userAgent, std::uint32_t accessType) override {
    std::lock_guard lock(mutex_);
    userAgents_ << userAgent + QStringLiteral(" access ") + QString::number(accessType);
    if (!script_.sessionOpens) return 0;
    ++open_;
    return ++nextSession_;
  }
  std::optional<data::ProxyInfo> proxyForUrl(Session session, const QString& url,
                                             const data::AutoProxyOptions& options) override {
    std::lock_guard lock(mutex_);
    if (session == 0) throw std::logic_error("no session");
    urls_ << url;
    options_.push_back(options);
    if (script_.lookupError) throw std::runtime_error(*script_.lookupError);
    return script_.info;
  }
  void close(Session session) override {
    std::lock_guard lock(mutex_);
    if (session != 0) --open_;
  }

private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  Script script_;
  bool blocked_ = false;
  int reads_ = 0;
  int waiting_ = 0;
  int open_ = 0;
  Session nextSession_ = 0;
  QStringList urls_;
  std::vector<data::AutoProxyOptions> options_;
  QStringList userAgents_;
};

}  // namespace vx::test
