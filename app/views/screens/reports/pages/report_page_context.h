#pragma once

#include <QList>
#include <memory>
#include <optional>

#include "data_layer/models/meridian_information.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "data_layer/models/public_directory.h"
#include "data_layer/models/report_preset.h"
#include "views/screens/reports/graphs/report_graph_pictures.h"
#include "views/screens/reports/pages/report_care_pictures.h"
#include "views/screens/reports/report_graph_data.h"

namespace vx::views::reports {

// What the report pages are built from besides their own record: the report's inputs, the
// memoised analyses and the loaded pictures.
struct ReportPageContext {
  ReportPreset reportTemplate;
  std::shared_ptr<const Patient> patient;
  TenantPreferences preferences;
  QList<reference::MeridianInformation> meridianInformations;
  std::optional<PublicDirectoryEntry> directoryEntry;
  std::shared_ptr<ReportGraphData> graphData;
  ReportPictures pictures;
  CarePictures carePictures;
  double measurementScale = 200;
};

}  // namespace vx::views::reports
