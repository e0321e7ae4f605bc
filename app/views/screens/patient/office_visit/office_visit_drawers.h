#pragma once

// The read-only drawers of the office-visit entries, drawn from each entry's data without
// fetching its record: the note, the chief-complaint snapshot, the treatment plan as a table,
// the attachment (a file icon that fetches and opens the file), and the pain-location marking
// on the body drawing with its numbered points (also for the reports).

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "data_layer/models/exam.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/patient_location_indication_point.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

namespace vx {
class ReportPreset;
}

namespace vx::views {

class LocationDrawing;
class OfficeVisitAnalyses;

// The note's stored rich text, not selectable.
class OfficeVisitDrawerNote : public QWidget {
  Q_OBJECT
public:
  explicit OfficeVisitDrawerNote(const std::optional<QString>& text, QWidget* parent = nullptr);
};

// The snapshot's "title" and "text", each as selectable rich text.
class OfficeVisitDrawerComplaintSnapshot : public QWidget {
  Q_OBJECT
public:
  explicit OfficeVisitDrawerComplaintSnapshot(const OfficeVisitItem& item, QWidget* parent = nullptr);
};

// The plan of the entry in the read-only table, analysed with the history's latest exam on or
// before the plan's local day.
class OfficeVisitDrawerTreatmentPlan : public QWidget {
  Q_OBJECT
public:
  OfficeVisitDrawerTreatmentPlan(const ScreenContext& context, const OfficeVisitItem& item,
                                 OfficeVisitAnalyses& analyses,
                                 const std::vector<std::shared_ptr<const Exam>>& allExams, QWidget* parent = nullptr);
};

// The attachment's file-type icon and its name and description; a tap fetches the file and opens
// it with the system's application, a tap on the text opens the attachments tab (`onOpenTab`).
class OfficeVisitDrawerAttachment : public QWidget {
  Q_OBJECT
public:
  OfficeVisitDrawerAttachment(const OfficeVisitItem& item, std::function<void()> onOpenTab, QWidget* parent = nullptr);
};

// The body drawing of the patient's gender with the entry's numbered points, the drawing's sides
// divided by 8 on screen (aligned left) and by 12 for a report (centred).
class OfficeVisitDrawerLocationIndication : public QWidget {
  Q_OBJECT
public:
  static constexpr int screenFactor = 8;
  static constexpr int reportFactor = 12;

  OfficeVisitDrawerLocationIndication(const ScreenContext& context, const OfficeVisitItem& item,
                                      std::shared_ptr<const ReportPreset> reportPreset,
                                      std::shared_ptr<const Patient> patient, QWidget* parent = nullptr);

  // "assets/images/pain_locator_male.jpg" for gender "M", else the female drawing.
  static QString assetFor(const Patient* patient);
  // The drawing once loaded (nullptr while it loads).
  LocationDrawing* drawing() const { return drawing_; }

private:
  void rebuild();
  void show(const QString& asset);

  ScreenContext context_;
  OfficeVisitItem item_;
  std::shared_ptr<const ReportPreset> reportPreset_;
  std::shared_ptr<const Patient> patient_;
  QList<PatientLocationIndicationPoint> points_;
  QString asset_;
  QWidget* loading_ = nullptr;
  LocationDrawing* drawing_ = nullptr;
  state::ProviderWatcher watcher_;
};

// The views under the drawing: "Comments:" and the description when there is one; else the
// number of points and a line per point; else nothing.
QList<QWidget*> officeVisitDrawerLocationIndicationPointsList(const OfficeVisitItem& item,
                                                              std::shared_ptr<const ReportPreset> reportPreset,
                                                              QWidget* parent);

}  // namespace vx::views
