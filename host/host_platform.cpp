#include "host_platform.h"

namespace vx::host {
namespace {

class LinuxHostPlatform final : public HostPlatform {
public:
  void attachConsole() override {}  // a terminal's output already reaches the program
  void initialiseCom() override {}
  void uninitialiseCom() override {}
  std::optional<quint32> appsUseLightTheme() const override { return std::nullopt; }
  void setDarkTitleBar(QWidget*, bool) override {}
};

}  // namespace

std::unique_ptr<HostPlatform> createHostPlatform() { return std::make_unique<LinuxHostPlatform>(); }

}  // namespace vx::host
