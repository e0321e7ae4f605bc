/*
 * Holds at most one instance of each kind of platform service and gives the application plain
 * pointers to them. The host moves services in through the register methods, which all go through
 * `put`; the accessors then read the same slots without transferring ownership. A separate
 * process-wide pointer, written by `setServices` and read by `services`, makes one registry
 * reachable from anywhere. Registration has to come before use, since an accessor called earlier
 * yields nullptr.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/audio_playback.h"
#include "platform/camera.h"
#include "platform/clipboard.h"
#include "platform/device_info.h"
#include "platform/file_drop.h"
#include "platform/file_selection.h"
#include "platform/image_gallery.h"
#include "platform/key_value_store.h"
#include "platform/network_connectivity.h"
#include "platform/package_info.h"
#include "platform/path_provider.h"
#include "platform/pdf_viewing.h"
#include "platform/permissions.h"
#include "platform/platform_export.h"
#include "platform/printing.h"
#include "platform/protected_store.h"
#include "platform/screen_information.h"
#include "platform/url_launcher.h"
#include "platform/video_playback.h"
#include "platform/window_manager.h"

namespace vx::platform {

// The registry of platform services the host hands to the application. The host registers each
// service once; `registrationOrder` keeps the order in which they arrived.
class VX_PLATFORM_EXPORT PlatformServices {
public:
  PlatformServices() = default;
  // The registry is the sole owner of its services, so it cannot be copied; the deleted copy
  // operations also rule out moving, which keeps its address stable for `services()`.
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;
  // Deletes every registered service, so pointers obtained from the accessors must not be used
  // afterwards.
  ~PlatformServices();

  // Like the other register methods, takes ownership and throws std::invalid_argument for null or
  // std::logic_error for a second registration. The first service stays in place in that case and
  // the rejected one is destroyed.
  void registerAudioPlayback(std::unique_ptr<AudioPlayback> s);
  void registerCamera(std::unique_ptr<Camera> s);
  void registerClipboard(std::unique_ptr<Clipboard> s);
  void registerNetworkConnectivity(std::unique_ptr<NetworkConnectivity> s);
  void registerFileDrop(std::unique_ptr<FileDrop> s);
  void registerFileSelection(std::unique_ptr<FileSelection> s);
  void registerImageGallery(std::unique_ptr<ImageGallery> s);
  void registerPermissions(std::unique_ptr<Permissions> s);
  void registerPrinting(std::unique_ptr<Printing> s);
  void registerScreenInformation(std::unique_ptr<ScreenInformation> s);
  void registerPdfViewing(std::unique_ptr<PdfViewing> s);
  void registerUrlLauncher(std::unique_ptr<UrlLauncher> s);
  void registerVideoPlayback(std::unique_ptr<VideoPlayback> s);
  void registerWindowManager(std::unique_ptr<WindowManager> s);
  void registerDeviceInfo(std::unique_ptr<DeviceInfo> s);
  void registerPackageInfo(std::unique_ptr<PackageInfo> s);
  void registerPathProvider(std::unique_ptr<PathProvider> s);
  void registerKeyValueStore(std::unique_ptr<KeyValueStore> s);
  void registerProtectedStore(std::unique_ptr<ProtectedStore> s);

  // Each accessor returns the registered service or nullptr when none was registered.
  AudioPlayback* audioPlayback() const { return audioPlayback_.get(); }
  // The pointer is borrowed: callers must not delete it, and it stays valid as long as the
  // registry lives, because a filled slot is never replaced.
  Camera* camera() const { return camera_.get(); }
  Clipboard* clipboard() const { return clipboard_.get(); }
  NetworkConnectivity* networkConnectivity() const { return networkConnectivity_.get(); }
  FileDrop* fileDrop() const { return fileDrop_.get(); }
  FileSelection* fileSelection() const { return fileSelection_.get(); }
  ImageGallery* imageGallery() const { return imageGallery_.get(); }
  Permissions* permissions() const { return permissions_.get(); }
  Printing* printing() const { return printing_.get(); }
  ScreenInformation* screenInformation() const { return screenInformation_.get(); }
  PdfViewing* pdfViewing() const { return pdfViewing_.get(); }
  UrlLauncher* urlLauncher() const { return urlLauncher_.get(); }
  VideoPlayback* videoPlayback() const { return videoPlayback_.get(); }
  WindowManager* windowManager() const { return windowManager_.get(); }
  DeviceInfo* deviceInfo() const { return deviceInfo_.get(); }
  PackageInfo* packageInfo() const { return packageInfo_.get(); }
  PathProvider* pathProvider() const { return pathProvider_.get(); }
  KeyValueStore* keyValueStore() const { return keyValueStore_.get(); }
  ProtectedStore* protectedStore() const { return protectedStore_.get(); }

  // Kind names ("audio_playback", ...) in the order the services were registered.
  QStringList registrationOrder() const { return order_; }

private:
  // The body is in the .cpp file, which works because the only callers, the register methods, are
  // defined there too.
  template <class T>
  void put(std::unique_ptr<T>& slot, std::unique_ptr<T> service, const char* kind);

  // Slots are destroyed in reverse order of declaration, whatever the order of registration: with
  // clipboard registered before camera, or after it, clipboard_ still goes before camera_. Moving
  // a field therefore changes the teardown order.
  std::unique_ptr<AudioPlayback> audioPlayback_;
  std::unique_ptr<Camera> camera_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<NetworkConnectivity> networkConnectivity_;
  std::unique_ptr<FileDrop> fileDrop_;
  std::unique_ptr<FileSelection> fileSelection_;
  std::unique_ptr<ImageGallery> imageGallery_;
  std::unique_ptr<Permissions> permissions_;
  std::unique_ptr<Printing> printing_;
  std::unique_ptr<ScreenInformation> screenInformation_;
  std::unique_ptr<PdfViewing> pdfViewing_;
  std::unique_ptr<UrlLauncher> urlLauncher_;
  std::unique_ptr<VideoPlayback> videoPlayback_;
  std::unique_ptr<WindowManager> windowManager_;
  std::unique_ptr<DeviceInfo> deviceInfo_;
  std::unique_ptr<PackageInfo> packageInfo_;
  std::unique_ptr<PathProvider> pathProvider_;
  std::unique_ptr<KeyValueStore> keyValueStore_;
  std::unique_ptr<ProtectedStore> protectedStore_;
  // Gains one name per successful registration, so its length equals the number of filled slots.
  QStringList order_;
};

// The registry the running application uses: set by the application's entry point from what the
// host handed over, and by tests (usually to fakes). nullptr until set.
VX_PLATFORM_EXPORT PlatformServices* services();
// Stores the pointer without taking ownership, so the caller keeps the registry alive while it is
// set and passes nullptr or another registry before destroying it.
VX_PLATFORM_EXPORT void setServices(PlatformServices* registry);

}  // namespace vx::platform
