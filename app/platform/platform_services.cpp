/*
 * Fills the registry's slots and holds the process-wide pointer to the registry in use. Each
 * register method is stamped out by a macro and passes its slot and kind name to `put`, which does
 * the checks and records the order.
 */
#include "platform/platform_services.h"

#include <stdexcept>

namespace vx::platform {

PlatformServices::~PlatformServices() = default;

template <class T>
void PlatformServices::put(std::unique_ptr<T>& slot, std::unique_ptr<T> service, const char* kind) {
  // Null is tested before the slot, so a null service throws invalid_argument even when its kind
  // is already taken. Both throws come before any change, leaving the slot and `order_` as they
  // were.
  if (!service) throw std::invalid_argument(std::string("no service given for ") + kind);
  if (slot) throw std::logic_error(std::string("platform service registered twice: ") + kind);
  slot = std::move(service);
  order_.append(QString::fromLatin1(kind));
}

// For example, VX_REGISTER(Camera, camera_, "camera") defines registerCamera, which moves its
// argument into camera_ through put.
#define VX_REGISTER(Type, member, kind) \
  void PlatformServices::register##Type(std::unique_ptr<Type> s) { put(member, std::move(s), kind); }

VX_REGISTER(AudioPlayback, audioPlayback_, "audio_playback")
VX_REGISTER(Camera, camera_, "camera")
VX_REGISTER(Clipboard, clipboard_, "clipboard")
VX_REGISTER(NetworkConnectivity, networkConnectivity_, "network_connectivity")
VX_REGISTER(FileDrop, fileDrop_, "file_drop")
VX_REGISTER(FileSelection, fileSelection_, "file_selection")
VX_REGISTER(ImageGallery, imageGallery_, "image_gallery")
VX_REGISTER(Permissions, permissions_, "permissions")
VX_REGISTER(Printing, printing_, "printing")
VX_REGISTER(ScreenInformation, screenInformation_, "screen_information")
VX_REGISTER(PdfViewing, pdfViewing_, "pdf_viewing")
VX_REGISTER(UrlLauncher, urlLauncher_, "url_launcher")
VX_REGISTER(VideoPlayback, videoPlayback_, "video_playback")
VX_REGISTER(WindowManager, windowManager_, "window_manager")
VX_REGISTER(DeviceInfo, deviceInfo_, "device_info")
VX_REGISTER(PackageInfo, packageInfo_, "package_info")
VX_REGISTER(PathProvider, pathProvider_, "path_provider")
VX_REGISTER(KeyValueStore, keyValueStore_, "key_value_store")
VX_REGISTER(ProtectedStore, protectedStore_, "protected_store")

#undef VX_REGISTER

namespace {
// Not owned: destroying the registry does not reset this pointer.
PlatformServices* currentRegistry = nullptr;
}

PlatformServices* services() { return currentRegistry; }
void setServices(PlatformServices* registry) { currentRegistry = registry; }

}  // namespace vx::platform
