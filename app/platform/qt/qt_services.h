#pragma once

#include <QWidget>
#include <memory>

#include "platform/app_lifecycle.h"
#include "platform/platform_services.h"
#include "platform/process_launcher.h"

// Factories of the Qt-backed platform services the host registers.
namespace vx::platform::qt {

VX_PLATFORM_EXPORT std::unique_ptr<AudioPlayback> createAudioPlayback();
VX_PLATFORM_EXPORT std::unique_ptr<Camera> createCamera();
VX_PLATFORM_EXPORT std::unique_ptr<Clipboard> createClipboard();
VX_PLATFORM_EXPORT std::unique_ptr<NetworkConnectivity> createNetworkConnectivity();
VX_PLATFORM_EXPORT std::unique_ptr<FileDrop> createFileDrop(QWidget* window);
VX_PLATFORM_EXPORT std::unique_ptr<FileSelection> createFileSelection(QWidget* window);
VX_PLATFORM_EXPORT std::unique_ptr<ImageGallery> createImageGallery(QWidget* window);
VX_PLATFORM_EXPORT std::unique_ptr<Permissions> createPermissions();
VX_PLATFORM_EXPORT std::unique_ptr<Printing> createPrinting(QWidget* window);
VX_PLATFORM_EXPORT std::unique_ptr<ScreenInformation> createScreenInformation();
VX_PLATFORM_EXPORT std::unique_ptr<PdfViewing> createPdfViewing();
VX_PLATFORM_EXPORT std::unique_ptr<UrlLauncher> createUrlLauncher();
VX_PLATFORM_EXPORT std::unique_ptr<VideoPlayback> createVideoPlayback();
VX_PLATFORM_EXPORT std::unique_ptr<WindowManager> createWindowManager(QWidget* window);
VX_PLATFORM_EXPORT std::unique_ptr<DeviceInfo> createDeviceInfo();
VX_PLATFORM_EXPORT std::unique_ptr<PackageInfo> createPackageInfo();
VX_PLATFORM_EXPORT std::unique_ptr<PathProvider> createPathProvider();
// `path`: the settings file; written owner-only.
VX_PLATFORM_EXPORT std::unique_ptr<KeyValueStore> createKeyValueStore(const QString& path);
// The protected store in "keys" under the user's configuration folder, or in `folder`.
VX_PLATFORM_EXPORT std::unique_ptr<ProtectedStore> createProtectedStore();
VX_PLATFORM_EXPORT std::unique_ptr<ProtectedStore> createProtectedStore(const QString& folder);
// The life-cycle listener over the Qt application's state changes (platform/app_lifecycle.h).
VX_PLATFORM_EXPORT std::unique_ptr<AppLifecycle> createAppLifecycle();
// Detached processes through QProcess (platform/process_launcher.h).
VX_PLATFORM_EXPORT std::unique_ptr<ProcessLauncher> createProcessLauncher();

}  // namespace vx::platform::qt
