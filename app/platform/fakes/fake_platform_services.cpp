#include "platform/fakes/fake_platform_services.h"

#include <QDir>

namespace vx::platform::fakes {

FakePathProvider::FakePathProvider() {
  QDir(root.path()).mkpath(QStringLiteral("support"));
  QDir(root.path()).mkpath(QStringLiteral("tmp"));
}
QString FakePathProvider::applicationSupportPath() const { return root.filePath(QStringLiteral("support")); }
QString FakePathProvider::temporaryPath() const { return root.filePath(QStringLiteral("tmp")); }

std::unique_ptr<PlatformServices> makeFakePlatformServices() {
  auto s = std::make_unique<PlatformServices>();
  s->registerAudioPlayback(std::make_unique<FakeAudioPlayback>());
  s->registerCamera(std::make_unique<FakeCamera>());
  s->registerClipboard(std::make_unique<FakeClipboard>());
  s->registerNetworkConnectivity(std::make_unique<FakeNetworkConnectivity>());
  s->registerFileDrop(std::make_unique<FakeFileDrop>());
  s->registerFileSelection(std::make_unique<FakeFileSelection>());
  s->registerImageGallery(std::make_unique<FakeImageGallery>());
  s->registerPermissions(std::make_unique<FakePermissions>());
  s->registerPrinting(std::make_unique<FakePrinting>());
  s->registerScreenInformation(std::make_unique<FakeScreenInformation>());
  s->registerPdfViewing(std::make_unique<FakePdfViewing>());
  s->registerUrlLauncher(std::make_unique<FakeUrlLauncher>());
  s->registerVideoPlayback(std::make_unique<FakeVideoPlayback>());
  s->registerWindowManager(std::make_unique<FakeWindowManager>());
  s->registerDeviceInfo(std::make_unique<FakeDeviceInfo>());
  s->registerPackageInfo(std::make_unique<FakePackageInfo>());
  s->registerPathProvider(std::make_unique<FakePathProvider>());
  s->registerKeyValueStore(std::make_unique<FakeKeyValueStore>());
  s->registerProtectedStore(std::make_unique<FakeProtectedStore>());
  return s;
}

}  // namespace vx::platform::fakes
