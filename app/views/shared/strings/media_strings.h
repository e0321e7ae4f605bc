#pragma once

#include <QString>

// The texts of the upload canvases, the camera page and the media views, as the user reads them.
namespace vx::views::strings {

inline const QString dropFileHere = QStringLiteral("Drag and drop a file here.\nOr, click this area to upload a file.");
inline const QString clickToChangeFile = QStringLiteral("Click to change file");
inline const QString noFileUploaded = QStringLiteral("No file uploaded.");
inline const QString noFileUploadedClick = QStringLiteral("No file uploaded. Click to upload.");
inline const QString dropPhotosHere = QStringLiteral("Drag and drop photos here.\nOr, tap the icon to take photos.");
inline const QString processingImage = QStringLiteral("Processing image...");
inline const QString scaleDownImportedImages = QStringLiteral("scale_down_imported_images");

}  // namespace vx::views::strings
