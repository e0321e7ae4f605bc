#pragma once

// The pictures the care pages print, loaded before the pages are laid out so that a preview and
// an export print the same thing: each home point's reference picture, each photo, and the body
// drawings of the pain locations. A picture that cannot be loaded is absent; its page then
// prints a grey box in its place.

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "data_layer/models/report_preset.h"
#include "views/shared/images/image_painter.h"
#include "views/shared/images/point_image_data.h"

namespace vx::views::reports {

struct CarePictures {
  // By homePointKey of the point's name and kind.
  std::map<QString, std::shared_ptr<const PointImageData>> homePoints;
  // By the photo item's uuid.
  std::map<QString, QImage> photos;
  // By body asset path, at the report's downscale factor.
  std::map<QString, DownscaledAssetImage> locationBodies;
};

// Where the pictures come from: the cloud image cache and the reference image database unless a
// test gives others.
struct CareLoaders {
  // A photo at its address decoded within the bounds; none when it cannot be had.
  std::function<QCoro::Task<std::optional<QImage>>(QString url, QSize bounds)> photo;
  // The point lookup of the home point pictures; the reference database's when empty.
  PointLookup pointLookup;
};
CareLoaders defaultCareLoaders();

QString homePointKey(const QString& name, bool auricular);
// The photo address of an item: its uuid for a sample, else the patient uploads address + "/" + uuid.
QString photoAddress(const QString& uuid);
// The body drawing of the pain locations for the patient's gender.
QString locationBodyAsset(const Patient& patient);
inline constexpr int reportLocationFactor = 12;
inline constexpr double photoHeight = 300;
inline constexpr double homePointSide = 175;

// The picture data of one home point (175 x 175, side "Left"), not yet looked up.
std::shared_ptr<PointImageData> homePointData(const Patient& patient, const QString& name, bool auricular,
                                              bool anatomical);

// Loads what the care pages of `records` print under `reportTemplate`.
QCoro::Task<CarePictures> loadCarePictures(std::vector<OfficeVisitItem> records, ReportPreset reportTemplate,
                                           std::shared_ptr<const Patient> patient, TenantPreferences preferences,
                                           CareLoaders loaders);

}  // namespace vx::views::reports
