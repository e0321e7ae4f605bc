/*
 * Gives each create function an unmangled C name that can be looked up at run time, and releases
 * its unique_ptr, so the caller must delete the raw pointer it gets.
 */
#include "platform/qt_media/media_services.h"

namespace m = vx::platform::qt_media;

extern "C" {
vx::platform::AudioPlayback* vx_media_create_audio_playback() { return m::createAudioPlayback().release(); }
vx::platform::Camera* vx_media_create_camera() { return m::createCamera().release(); }
vx::platform::Printing* vx_media_create_printing(QWidget* window) { return m::createPrinting(window).release(); }
vx::platform::PdfViewing* vx_media_create_pdf_viewing() { return m::createPdfViewing().release(); }
vx::platform::VideoPlayback* vx_media_create_video_playback() { return m::createVideoPlayback().release(); }
}
