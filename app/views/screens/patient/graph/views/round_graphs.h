#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QWidget>

class QScrollArea;
class QScrollBar;
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/body_reference/spine_image_loader.h"
#include "providers/spine_loader_provider.h"
#include "core/graph/get_bar_data.h"
#include "core/graph/get_orb_graph_data.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "views/screens/patient/graph/painting/back_spinal_painter.h"
#include "views/screens/patient/graph/painting/graph_types.h"
#include "views/screens/patient/graph/painting/orb_summary_painter.h"
#include "views/screens/patient/graph/views/graph_view_base.h"

namespace vx::views::graphs {

class GraphColorsLegend;

// The front-view body picture of a gender ("M" the male one, anything else the female one),
// loaded through the shared asset cache. Only the load of the gender last asked for counts: a
// load that finishes for a gender the patient no longer has is dropped.
class BodyPicture {
public:
  static QString assetFor(const QString& gender);

  BodyPicture(QObject* owner, std::function<void()> changed);
  // Asks for the picture of `gender`; nothing new when it is the gender already shown or asked for.
  void request(const QString& gender);
  const QImage& image() const { return image_; }
  // The gender the shown picture is of (none before the first load finished).
  const std::optional<QString>& imageGender() const { return imageGender_; }

private:
  QObject* owner_;
  std::function<void()> changed_{};
  std::optional<QString> wanted_{};
  QImage image_;
  std::optional<QString> imageGender_{};
};

// A widget that paints one painter's drawing into its whole rectangle.
class PaintedGraph : public QWidget {
  Q_OBJECT
public:
  using Paint = std::function<void(QPainter&, const QRectF&)>;
  explicit PaintedGraph(QWidget* parent = nullptr);
  void setPaint(Paint paint);
  // The height the drawing needs at a width, for drawings whose height follows their width (text
  // that wraps); the layouts then give it that height.
  void setHeightForWidth(std::function<int(int)> heightForWidth);

  bool hasHeightForWidth() const override { return bool(heightForWidth_); }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  Paint paint_;
  std::function<int(int)> heightForWidth_{};
};

// The horary graph in round mode, with the compact legend over its top-right corner when asked
// for (which also chooses the large proportions). Fills its box on the graphing screen; elsewhere
// takes the fixed side of its proportions.
class HoraryGraph : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Exam> exam{};
    graph::GraphSize customGraphSize = graph::GraphSize::medium;
    bool showLegend = false;
    std::shared_ptr<const GetBarData> barData{};  // horary
  };
  HoraryGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  GraphColorsLegend* legend() const { return legend_; }

protected:
  void rebuild() override;
  void resizeEvent(QResizeEvent*) override;

private:
  Fields fields_;
  PaintedGraph* drawing_;
  GraphColorsLegend* legend_ = nullptr;
  QImage foreground_, background_;
  std::shared_ptr<const GetBarData> shown_{};
  ValueTransition transition_{this};
};

// The circular O.R.B. chart: the score scale, the ring over the body picture of the patient's
// effective gender; in expert mode with the compact legend when asked for.
class OrbCircleGraph : public QWidget {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Exam> exam{};
    std::shared_ptr<const GetOrbGraphData> orbData{};
    std::shared_ptr<const Patient> patient{};
    graph::OrbGraphMode mode = graph::OrbGraphMode::simple;
    bool showLegend = false;
    bool forPrint = false;
  };
  OrbCircleGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  // The same view with other inputs (the patient's gender may change the picture).
  void setFields(Fields fields);
  const BodyPicture& body() const { return body_; }
  GraphColorsLegend* legend() const { return legend_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  void placeLegend();

  ScreenContext context_;
  Fields fields_;
  BodyPicture body_;
  GraphColorsLegend* legend_ = nullptr;
};

// The O.R.B. graph view: the circular chart (simple, expert) or the summary column around the
// bell picture (summary, bell). Without a patient of its own it shows the current patient.
class OrbGraph : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Exam> exam{};
    bool showDetails = false;
    std::shared_ptr<const GetOrbGraphData> orbData{};
    bool reportTemplate = false;
    std::shared_ptr<const Patient> patient{};
    graph::OrbGraphMode mode = graph::OrbGraphMode::summary;
    bool forPrint = false;
    std::optional<QString> captureKey{};
  };
  OrbGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  // The key under which the summary picture is marked for the PDF export.
  QString captureKey() const;
  OrbCircleGraph* circle() const { return circle_; }
  // The summary column's drawing (modes summary and bell; nullptr otherwise).
  PaintedGraph* summary() const { return summary_; }
  // The summary's picture block (the bell, its marker and the score lines or the ruler), named by
  // the capture key for the PDF export, which takes it as one picture (nullptr without summary).
  QWidget* pictureBlock() const { return pictureBlock_; }

protected:
  void rebuild() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void placePictureBlock();

  Fields fields_;
  OrbCircleGraph* circle_ = nullptr;
  PaintedGraph* summary_ = nullptr;
  QImage bell_, marker_;
  graph::OrbSummaryPainter::Inputs summaryInputs_{};
  PaintedGraph* pictureBlock_ = nullptr;
};

// The round five-element graph over the star picture; follows its box on the graphing screen,
// elsewhere the fixed size (or half of it).
class FiveElementGraph : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    graph::GraphSize graphSize = graph::GraphSize::responsiveOnGraphingScreen;
    bool halfSize = false;
    std::shared_ptr<const GetBarData> barData{};  // by element
  };
  FiveElementGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);

protected:
  void rebuild() override;

private:
  Fields fields_;
  PaintedGraph* drawing_;
  QImage star_;
};

// The ratios graph: the three gauges and the balances over the body picture of the patient's
// effective gender. Scrollable, it lays itself out for the box it is shown in and scrolls
// vertically whatever of the graph that box cannot hold.
class RatiosGraph : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Patient> patient{};
    std::shared_ptr<const Treatment> analysis{};
    bool fullSize = false;
    bool compact = false;
    bool scrollable = false;
    bool reportTemplate = false;
  };
  RatiosGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  void setPatient(std::shared_ptr<const Patient> patient);
  const BodyPicture& body() const { return body_; }
  // The scrolling column of a scrollable graph (nullptr otherwise).
  QScrollArea* scrollArea() const { return scroll_; }

protected:
  void rebuild() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The box the graph lays itself out in: the scrolling column's viewport, else the drawing.
  QSizeF layoutBox() const;
  void fitDrawing();

  Fields fields_;
  PaintedGraph* drawing_;
  QScrollArea* scroll_ = nullptr;
  BodyPicture body_;
};

// The musculoskeletal graph: the spine with its highlighted vertebrae beside the associated
// channels and muscles, or one piece of it for a report. The spine pictures load by exam, part
// and overlay request; the result of a load that a newer one replaced is dropped.
class BackSpinalGraph : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Exam> exam{};
    std::shared_ptr<const Treatment> analysis{};
    bool reportTemplate = false;
    graph::BackSpinalReportPart part = graph::BackSpinalReportPart::full;
    std::optional<double> reportSpineHeight{};
  };
  BackSpinalGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  void setFields(Fields fields);
  bool loading() const { return loading_; }
  const std::optional<QString>& errorText() const { return error_; }
  const graph::SpinePictures& pictures() const { return pictures_; }
  // How many loads were started.
  int loadsStarted() const { return loadsStarted_; }
  // The always-shown scroll bar of the channels and muscles beside the spine (the full layout).
  QScrollBar* columnsScrollBar() const { return columnsBar_; }

protected:
  void rebuild() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void startLoad();
  // The scroll bar's place and range for the drawing's size.
  void placeColumnsScrollBar();
  // Loads through the context's spineLoaderProvider.
  static QCoro::Task<> load(QPointer<BackSpinalGraph> self, int generation, providers::SpineLoader loader,
                            QMap<int, int> request);

  Fields fields_;
  PaintedGraph* drawing_;
  QString loadKey_{};
  int generation_ = 0;
  int loadsStarted_ = 0;
  bool loading_ = false;
  std::optional<QString> error_{};
  graph::SpinePictures pictures_;
  QScrollBar* columnsBar_ = nullptr;
  bool spineHeightFixed_ = false;
};

}  // namespace vx::views::graphs
