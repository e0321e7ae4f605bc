#pragma once

#include <QWidget>

#include "platform/audio_playback.h"
#include "platform/camera.h"
#include "platform/pdf_viewing.h"
#include "platform/printing.h"
#include "platform/video_playback.h"

// The services that need Qt Multimedia, Qt Pdf or Qt PrintSupport. They live in their own
// library, data/libvx_platform_media.so, which is loaded the first time one of them is used, so
// that starting the application does not pay for loading those toolkits.
namespace vx::platform::qt_media {

std::unique_ptr<AudioPlayback> createAudioPlayback();
std::unique_ptr<Camera> createCamera();
std::unique_ptr<Printing> createPrinting(QWidget* window);
std::unique_ptr<PdfViewing> createPdfViewing();
std::unique_ptr<VideoPlayback> createVideoPlayback();

}  // namespace vx::platform::qt_media

// The library's C entry points, resolved by name; each returns a new service owned by the caller.
extern "C" {
VX_PLATFORM_EXPORT vx::platform::AudioPlayback* vx_media_create_audio_playback();
VX_PLATFORM_EXPORT vx::platform::Camera* vx_media_create_camera();
VX_PLATFORM_EXPORT vx::platform::Printing* vx_media_create_printing(QWidget* window);
VX_PLATFORM_EXPORT vx::platform::PdfViewing* vx_media_create_pdf_viewing();
VX_PLATFORM_EXPORT vx::platform::VideoPlayback* vx_media_create_video_playback();
}
