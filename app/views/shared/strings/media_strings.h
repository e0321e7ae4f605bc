/*
 * Holds fixed texts as inline constants, so the whole program shares one object for each, however
 * many sources include the header. The names live in the same namespace as those of the other
 * string headers and must differ from them.
 */
#pragma once

#include <QString>

// The texts of the upload canvases, the camera page and the media views, as the user reads them.
namespace vx::views::strings {

// The "\n" is part of the text and puts the second sentence on its own line.
inline const QString dropFileHere = QStringLiteral("Drag and drop a file here.\nOr, click this area to upload a file.");
inline const QString clickToChangeFile = QStringLiteral("Click to change file");
inline const QString noFileUploaded = QStringLiteral("No file uploaded.");
inline const QString noFileUploadedClick = QStringLiteral("No file uploaded. Click to upload.");
inline const QString dropPhotosHere = QStringLiteral("Drag and drop photos here.\nOr, tap the icon to take photos.");
inline const QString processingImage = QStringLiteral("Processing image...");
inline const QString back = QStringLiteral("Back");
inline const QString recheckCameras = QStringLiteral("Re-check available cameras");
inline const QString takePicture = QStringLiteral("Take Picture");
inline const QString switchCamera = QStringLiteral("Switch camera");
// Ends in a space so that a path can be appended directly. Trimming it would join the two.
inline const QString pictureCapturedTo = QStringLiteral("Picture captured to: ");
inline const QString cameraErrorPrefix = QStringLiteral("Error: ");
inline const QString cameraIsClosing = QStringLiteral("Camera is closing");
inline const QString videoCannotBePlayed = QStringLiteral("This video cannot be played.");
inline const QString videoLoadFailed = QStringLiteral("Video file load failed");
// Also a beginning that expects a detail after it, hence the space at the end.
inline const QString videoInitializeError = QStringLiteral("videoController.initialize() error occurs: ");
inline const QString rewind10s = QStringLiteral("Rewind 10s");
inline const QString forward10s = QStringLiteral("Forward 10s");
inline const QString play = QStringLiteral("Play");
inline const QString pause = QStringLiteral("Pause");
// Has the same words as close in kit_strings.h, but needs its own name: a second close in this
// namespace would not compile where both headers are included.
inline const QString closeVideo = QStringLiteral("Close");
inline const QString videoPosition = QStringLiteral("Video position");
inline const QString intro = QStringLiteral("Intro");
inline const QString newGraph = QStringLiteral("New Graph");
inline const QString helpVideo = QStringLiteral("HELP\nVIDEO");
inline const QString scaleDownImportedImages = QStringLiteral("scale_down_imported_images");

}  // namespace vx::views::strings
