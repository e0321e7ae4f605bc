#pragma once

// The visit drawer's "LOCATION" tab: a tap on the body drawing (male for gender "M", else
// female) marks a numbered point where the patient feels pain, each with an optional comment; the
// set is stored as one pain-location marking of the patient. A marking of the old format (a
// rich-text description, no points) shows read-only. Each comment stays with its point when a
// point above it is removed.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/patient.h"
#include "state/provider_watcher.h"
#include "views/screens/drawers/visit_tab.h"

class QScrollArea;
class QVBoxLayout;

namespace vx::views {

class AppButton;
class AppForm;
class PositionedTapDetector;
class StateSlot;

// The shown drawing with its marks.
class LocationDrawing : public QWidget {
  Q_OBJECT
public:
  explicit LocationDrawing(QWidget* parent = nullptr);
  void show(QImage view, QSize full, QList<PatientLocationIndicationPoint> points);
  QSize sizeHint() const override { return view_.size(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage view_;
  QSize full_;
  QList<PatientLocationIndicationPoint> points_;
};

class TodaysVisitPopoverLocation : public VisitTab {
  Q_OBJECT
public:
  static constexpr int rowMargin = 5;
  static constexpr int badgeSize = 20;

  TodaysVisitPopoverLocation(VisitTabContext context, QWidget* parent = nullptr);

  // A tap at `shown` on the shown drawing: a new point there unless one lies closer than 80
  // stored units.
  void addPoint(QPointF shown);
  // Removes the point at `index` (its row's delete icon).
  void removePoint(int index);
  // Stores the points with their comments and leaves the drawer; false while saving, or after a
  // failure (the tab goes back to editing, the error goes to the error handler).
  static QCoro::Task<bool> saveChanges(QPointer<TodaysVisitPopoverLocation> self);
  // Loads the body drawing and its quarter-size copy once.
  static QCoro::Task<> loadImage(QPointer<TodaysVisitPopoverLocation> self, QString asset);

  QList<PatientLocationIndicationPoint> points() const;
  bool isSaving() const { return saving_; }
  bool readOnly() const { return record_ && record_->description.has_value(); }
  QSize fullSize() const { return body_.size(); }
  QSize viewSize() const { return view_.size(); }
  LocationDrawing* drawing() const { return drawing_; }
  AppForm* form() const { return form_; }
  static QString assetFor(const Patient& patient);

private:
  struct EditedPoint {
    int key;  // the row's identity, kept while points above it come and go
    PatientLocationIndicationPoint point;
  };

  void rebuild();
  QWidget* buildRecord(QWidget* parent);
  void showDrawing();
  void renderRows();
  void renderSaving();
  void pressSave();

  std::optional<QString> recordId_;
  QString patientId_;
  state::ProviderWatcher watcher_;
  AppForm* form_;
  StateSlot* slot_ = nullptr;
  QImage body_;
  QImage view_;
  QList<EditedPoint> points_;
  int nextKey_ = 0;
  bool pointsLoaded_ = false;
  bool saving_ = false;
  bool alerted_ = false;
  std::optional<PatientLocationIndication> record_;
  QWidget* heading_ = nullptr;
  LocationDrawing* drawing_ = nullptr;
  PositionedTapDetector* tapArea_ = nullptr;
  QWidget* rowsBox_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QWidget* oldRecord_ = nullptr;
  AppButton* save_ = nullptr;
};

}  // namespace vx::views
