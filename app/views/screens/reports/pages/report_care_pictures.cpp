/*
 * Fills a CarePictures in one coroutine that walks the visit's records twice: the treatment plans
 * first, for their home points, then the items the notes page prints, for photos and pain
 * locations. The maps are keyed by homePointKey, the item's uuid and locationBodyAsset, so a
 * reader has to build its keys with the same helpers. Pictures are awaited one after another, and
 * a load that throws leaves out its own entry while the others go on.
 */
#include "views/screens/reports/pages/report_care_pictures.h"

#include <qcoro/qcorofuture.h>

#include "data_layer/models/treatment_plan.h"
#include "utils/app_state_globals.h"
#include "utils/sqlite/logger.h"
#include "views/screens/reports/pages/report_all_notes.h"
#include "views/screens/reports/pages/report_treatment_plan.h"
#include "views/shared/images/cloud_image_memory_cache.h"
#include "views/shared/images/nimbrel_image_wrapper.h"

namespace vx::views::reports {

namespace {

QCoro::Task<std::optional<QImage>> cloudPhoto(QString url, QSize bounds) {
  auto loading = CloudImageMemoryCache::instance().loadWithUploadHeaders(std::move(url), bounds);
  co_return co_await std::move(loading);
}

}  // namespace

// With pointLookup left empty, loadCarePictures keeps whatever lookup PointImageData starts with.
CareLoaders defaultCareLoaders() { return CareLoaders{cloudPhoto, {}}; }

// The prefix keeps an ear point and a body point of the same name apart: "X" becomes "ear:X" or
// "body:X".
QString homePointKey(const QString& name, bool auricular) {
  return (auricular ? QStringLiteral("ear:") : QStringLiteral("body:")) + name;
}

QString photoAddress(const QString& uuid) {
  if (uuid.contains(QLatin1String("sample"))) return uuid;
  return retrievePatientUploadsUrl() + QStringLiteral("/") + uuid;
}

// Any gender other than exactly "M", an empty one included, gets the second drawing.
QString locationBodyAsset(const Patient& patient) {
  return patient.gender == QStringLiteral("M") ? QStringLiteral("assets/images/pain_locator_male.jpg")
                                               : QStringLiteral("assets/images/pain_locator_female.jpg");
}

std::shared_ptr<PointImageData> homePointData(const Patient& patient, const QString& name, bool auricular,
                                              bool anatomical) {
  auto data = std::make_shared<PointImageData>();
  data->patient = patient;
  data->currentPoint = name;
  data->isAuricular = auricular;
  data->showingAnatomy = anatomical;
  data->leftRightSelector = QStringLiteral("Left");
  data->canvasSize = QSizeF(homePointSide, homePointSide);
  return data;
}

// The arguments are taken by value because the body resumes after suspensions, when a caller's own
// objects may be gone.
QCoro::Task<CarePictures> loadCarePictures(std::vector<OfficeVisitItem> records, ReportPreset reportTemplate,
                                           std::shared_ptr<const Patient> patient, TenantPreferences preferences,
                                           CareLoaders loaders) {
  CarePictures out;
  const Patient person = patient ? *patient : Patient();
  const bool anatomical = settingText(preferences, QStringLiteral("default_treatment_image")) == u"anatomical";
  for (const auto& item : records) {
    if (item.type != u"treatment plan") continue;
    const TreatmentPlan plan = TreatmentPlan::fromOfficeVisitItem(item);
    if (!ReportTreatmentPlan::_showHomePoints(reportTemplate, plan)) continue;
    for (const auto& point : plan.sortedPoints()) {
      if (!point.treatAtHome.value_or(false)) continue;
      const QString name = point.itemName.value_or(QString());
      const QString key = homePointKey(name, !point.isBodyPoint());
      // A point shared by several plans is looked up once. A failed one has no entry, so its next
      // occurrence tries again.
      if (out.homePoints.count(key)) continue;
      auto data = homePointData(person, name, !point.isBodyPoint(), anatomical);
      if (loaders.pointLookup) data->lookup = loaders.pointLookup;
      try {
        auto lookup = data->retrievePoint();
        co_await std::move(lookup);
        // Stored only after the lookup has finished, so a throw leaves no half-filled point
        // behind.
        out.homePoints[key] = data;
      } catch (...) {
        Logger::warn(QStringLiteral("Reports: no picture of the home point ") + name);
      }
    }
  }
  // The notes page's own filter, so photos the template leaves out are not fetched.
  const auto printed = ReportAllNotes::itemsFor(reportTemplate, records, ReportAllNotes::printedTypes());
  bool locations = false;
  for (const auto& item : printed) {
    if (item.type == u"location indication") locations = true;
    if (item.type != u"patient image" && item.type != u"mugshot") continue;
    const QString address = photoAddress(item.uuid);
    std::optional<QImage> image;
    try {
      // A bundled sample goes before the photo loader; with neither, the image stays empty and the
      // item gets no entry.
      if (const auto asset = NimbrelImageWrapper::sampleAsset(address)) {
        auto decoding = getCachedAssetImage(*asset);
        image = co_await decoding;
      } else if (loaders.photo) {
        auto loading = loaders.photo(address, sizedDecodeBounds(std::nullopt, photoHeight, 2));
        image = co_await std::move(loading);
      }
    } catch (...) {
      image.reset();
    }
    if (image && !image->isNull()) out.photos[item.uuid] = *image;
  }
  // Loaded once however many locations there are, since they share the patient's drawing.
  if (locations) {
    const QString asset = locationBodyAsset(person);
    try {
      auto decoding = getDownscaledAssetImage(asset, reportLocationFactor);
      // The right side of the assignment is evaluated first, so a throw never reaches operator[]
      // and leaves no empty entry.
      out.locationBodies[asset] = co_await decoding;
    } catch (...) {
      Logger::warn(QStringLiteral("Reports: the body drawing ") + asset + QStringLiteral(" could not be read"));
    }
  }
  co_return out;
}

}  // namespace vx::views::reports
