/*
 * Turns the data held in an OfficeVisitItem into widgets, with storedText and valueOf reading
 * single fields out of its JSON. The note, the snapshot and the treatment plan fill their column
 * once, in the constructor. The attachment instead hands its file wrapper a builder that turns the
 * retrieval state, progress and error into a new widget tree. The location drawer keeps state
 * between runs: a watched patient decides the asset, the asset is loaded through a future, and a
 * spinner gives way to the drawing when the load finishes. The point list is a free function that
 * returns loose widgets for the caller to lay out.
 */
#include "views/screens/patient/office_visit/office_visit_drawers.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/treatment_plan.h"
#include "providers/current_patient_provider.h"
#include "utils/constants/colors.h"
#include "views/screens/patient/office_visit/graph_widget.h"
#include "views/screens/patient/office_visit/location_indication_pdf.h"
#include "views/screens/patient/office_visit/office_visit_strings.h"
#include "views/screens/patient/office_visit/office_visit_view_parts.h"
#include "views/screens/patient/treatment_plan/treatment_plan_table.h"
#include "views/shared/files/attachment_icon.h"
#include "views/shared/files/nimbrel_file_open_wrapper.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/images/image_painter.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/screens/drawers/patient_location_points_painter.h"
#include "views/screens/drawers/todays_visit_popover_location.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/highlighted_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

namespace ovs = officeVisitStrings;
using officeVisitParts::column;
using officeVisitParts::storedText;
using officeVisitParts::valueOf;

namespace {

constexpr double attachmentIconSize = 150;
constexpr double alertIconSize = 50;
constexpr double overlayRadius = 10;
// Used both as the spacing between the attachment's text lines and as the height of the spacer
// under the point count.
constexpr int gap = 5;
constexpr double pointLineSize = 12;
constexpr double reportPointLineSize = 10;

// The red overlay over the file icon after a failed opening.
class OpenFailedOverlay : public QWidget {
public:
  explicit OpenFailedOverlay(QWidget* parent) : QWidget(parent) {
    // The overlay covers the whole icon, so without this attribute it would take the mouse events
    // meant for the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new KitIcon(KitGlyph::warningRounded, alertIconSize, Qt::white, this), 0, Qt::AlignCenter);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // darker(150) divides the colour's brightness by 1.5, and the half alpha set next keeps the
    // file icon visible through the shade.
    QColor shade = errorRedColor.darker(150);
    shade.setAlphaF(0.5);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), overlayRadius, overlayRadius);
    p.fillPath(path, shade);
  }
};

}  // namespace

// ---- note and snapshot

OfficeVisitDrawerNote::OfficeVisitDrawerNote(const std::optional<QString>& text, QWidget* parent) : QWidget(parent) {
  column(this)->addWidget(new quill::QuillDeltaRenderer(text, false, this));
}

OfficeVisitDrawerComplaintSnapshot::OfficeVisitDrawerComplaintSnapshot(const OfficeVisitItem& item, QWidget* parent)
    : QWidget(parent) {
  auto* layout = column(this);
  layout->addWidget(new quill::QuillDeltaRenderer(storedText(item.data, "title"), true, this));
  layout->addWidget(new quill::QuillDeltaRenderer(storedText(item.data, "text"), true, this));
}

// ---- treatment plan

OfficeVisitDrawerTreatmentPlan::OfficeVisitDrawerTreatmentPlan(const ScreenContext& context,
                                                               const OfficeVisitItem& item,
                                                               OfficeVisitAnalyses& analyses,
                                                               const std::vector<std::shared_ptr<const Exam>>& allExams,
                                                               QWidget* parent)
    : QWidget(parent) {
  auto plan = std::make_shared<const TreatmentPlan>(TreatmentPlan::fromOfficeVisitItem(item));
  std::shared_ptr<const GraphDataBuilder> analysis;
  // When no exam qualifies, analysis stays null and the table is built with a null
  // graphDataBuilder.
  if (const auto exam = GraphDataBuilder::mostRecentExamOnOrBeforeTreatmentPlanDate(item.createdAt.toUtc(), allExams))
    analysis = analyses.of(exam).analysis;
  column(this)->addWidget(new TreatmentPlanTable(context,
                                                 {.treatmentPlan = std::move(plan),
                                                  .readOnly = true,
                                                  .showCustomTreatments = true,
                                                  .compact = false,
                                                  .graphDataBuilder = std::move(analysis)},
                                                 this));
}

// ---- attachment

OfficeVisitDrawerAttachment::OfficeVisitDrawerAttachment(const OfficeVisitItem& item, std::function<void()> onOpenTab,
                                                         QWidget* parent)
    : QWidget(parent) {
  // A missing extension or filename falls back to an empty string, while the description stays
  // optional so that its renderer can be left out altogether.
  const QString extension = storedText(item.data, "extension").value_or(QString());
  const QString filename = storedText(item.data, "filename").value_or(QString());
  const std::optional<QString> description = storedText(item.data, "description");
  // The builder captures its values by copy, so it does not depend on this constructor's locals.
  // Each call makes a new tree whose root has no parent, so the caller has to take ownership of
  // it.
  auto* wrapper = new NimbrelFileOpenWrapper(
      item.uuid, true,
      [extension, filename, description, onOpenTab](bool retrieving, std::optional<int> progress,
                                                    std::optional<QString> error) -> QWidget* {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(theme::space::m);
        auto* stack = new QWidget(content);
        // The size has to be fixed before the children are placed: the stack has no layout, and
        // each child copies stack->rect() once, here 150 by 150. Siblings paint in the order they
        // were created, so the failure overlay lies above the icon and the skeleton above both.
        stack->setFixedSize(int(attachmentIconSize), int(attachmentIconSize));
        auto* icon = new AttachmentIcon(extension, attachmentIconSize, stack);
        icon->setGeometry(stack->rect());
        if (error) {
          auto* overlay = new OpenFailedOverlay(stack);
          overlay->setObjectName(QStringLiteral("officeVisit.attachment.failed"));
          overlay->setGeometry(stack->rect());
        }
        if (retrieving) {
          // Created without a parent because it is passed on as the skeleton's child below.
          auto* busy = new QWidget;
          auto* busyColumn = new QVBoxLayout(busy);
          // This stretch and its twin after the label keep the spinner and the percentage together
          // in the vertical middle of the icon.
          busyColumn->addStretch(1);
          busyColumn->addWidget(new LoadIndicator, 0, Qt::AlignCenter);
          // With no progress, or progress 0, the spinner stands alone; a progress of 42 adds a
          // label of 42 followed by the percent text.
          if (progress && *progress > 0) {
            auto* label = AppText::body(QString::number(*progress) + ovs::percent, {}, busy);
            label->setObjectName(QStringLiteral("officeVisit.attachment.progress"));
            busyColumn->addWidget(label, 0, Qt::AlignCenter);
          }
          busyColumn->addStretch(1);
          auto* skeleton = new SkeletonLoader({.type = SkeletonType::translucent,
                                               .width = attachmentIconSize,
                                               .height = attachmentIconSize,
                                               .child = busy},
                                              stack);
          skeleton->setGeometry(stack->rect());
        }
        row->addWidget(stack, 0, Qt::AlignTop);
        // The text block is a tap target of its own inside the wrapper: it carries onOpenTab,
        // while the icon beside it is left to the wrapper's file opening.
        auto* text = new officeVisitParts::Tappable(onOpenTab, content);
        text->setObjectName(QStringLiteral("officeVisit.attachment.text"));
        text->setCursor(Qt::PointingHandCursor);
        auto* textColumn = column(text, gap);
        auto* name = new HighlightedText(filename, std::nullopt, text);
        name->setObjectName(QStringLiteral("officeVisit.attachment.name"));
        textColumn->addWidget(name);
        // The same error that shades the icon is spelled out here, under the file name.
        if (error) {
          auto* failure = AppText::body(ovs::errorOpeningFile + *error, {.color = errorRedColor}, text);
          failure->setObjectName(QStringLiteral("officeVisit.attachment.error"));
          textColumn->addWidget(failure);
        }
        if (description) textColumn->addWidget(new quill::QuillDeltaRenderer(description, true, text));
        textColumn->addStretch(1);
        row->addWidget(text, 1);
        return content;
      },
      this);
  wrapper->setObjectName(QStringLiteral("officeVisit.attachment.open"));
  wrapper->setAccessibleName(filename);
  wrapper->setCursor(Qt::PointingHandCursor);
  column(this)->addWidget(wrapper);
}

// ---- location indication

QString OfficeVisitDrawerLocationIndication::assetFor(const Patient* patient) {
  // A null patient is replaced by a default-constructed one, so callers can ask for an asset
  // before a patient is known. The choice itself is shared with the visit popover, which keeps
  // both on the same drawing.
  return TodaysVisitPopoverLocation::assetFor(patient ? *patient : Patient());
}

// watcher_ is declared last in the class, so the members its callback reads are initialised before
// it and outlive it during destruction.
OfficeVisitDrawerLocationIndication::OfficeVisitDrawerLocationIndication(
    const ScreenContext& context, const OfficeVisitItem& item, std::shared_ptr<const ReportPreset> reportPreset,
    std::shared_ptr<const Patient> patient, QWidget* parent)
    : QWidget(parent),
      context_(context),
      item_(item),
      reportPreset_(std::move(reportPreset)),
      patient_(std::move(patient)),
      points_(locationIndicationPoints(item)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("officeVisit.location.") + item.uuid);
  // The layout must exist before rebuildNow, because rebuild adds the spinner through layout().
  column(this);
  watcher_.rebuildNow();
}

// Picks the asset for the patient and starts a load when it differs from the current one. Until
// that load finishes drawing_ is null and the spinner shows.
void OfficeVisitDrawerLocationIndication::rebuild() {
  std::shared_ptr<const Patient> patient = patient_;
  // A patient passed to the constructor takes precedence, and the provider is then not watched at
  // all, so a change of the current patient leaves this drawer alone.
  if (!patient) patient = watcher_.watch(providers::currentPatientProvider);
  const QString asset = assetFor(patient.get());
  // A patient change that leads to the same asset keeps the existing drawing or the load already
  // running.
  if (asset == asset_) return;
  asset_ = asset;
  delete drawing_;
  // Cleared at once so that drawing() reports a load in progress instead of returning a deleted
  // widget.
  drawing_ = nullptr;
  // A spinner left from a load that is still running is reused, so a second change does not add
  // another.
  if (!loading_) {
    loading_ = new LoadIndicator(std::nullopt, this);
    layout()->addWidget(loading_);
  }
  // A preset marks a report. A drawing 2400 pixels wide comes out 300 wide on screen (divided by
  // 8) and 200 wide in a report (divided by 12).
  const int factor = reportPreset_ ? reportFactor : screenFactor;
  auto* watch = new QFutureWatcher<DownscaledAssetImage>(this);
  connect(watch, &QFutureWatcher<DownscaledAssetImage>::finished, this, [this, watch, asset] {
    // Deletion is deferred because this runs inside the watcher's own signal, and its result is
    // still read below.
    watch->deleteLater();
    // Drops a result that has been overtaken: if the patient changed from the male to the female
    // drawing during the load, asset_ already names the female one when the male image arrives.
    if (asset != asset_) return;
    try {
      // result() rethrows an exception stored in the future. It is read before the spinner is
      // deleted, so a failed load leaves the spinner in place.
      const DownscaledAssetImage image = watch->result();
      delete loading_;
      loading_ = nullptr;
      drawing_ = new LocationDrawing(this);
      drawing_->setObjectName(QStringLiteral("officeVisit.location.drawing"));
      drawing_->setAccessibleName(ovs::bodyDrawing);
      drawing_->show(image.image, image.fullSize, points_);
      // QLayout::addWidget takes no alignment, hence the cast, which relies on column() having
      // installed a QVBoxLayout.
      static_cast<QVBoxLayout*>(layout())->addWidget(
          drawing_, 0, reportPreset_ ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    } catch (...) {
      // A drawing that cannot be read stays the spinner; the asset is part of the installation.
    }
  });
  // Set after the connection, so that a load that finishes quickly cannot signal before the
  // handler is attached.
  watch->setFuture(getDownscaledAssetImage(asset, factor));
}

// The widgets are parented but not placed in a layout, so the caller adds them in list order. A
// description takes precedence over the points: an entry with both shows no point lines.
QList<QWidget*> officeVisitDrawerLocationIndicationPointsList(const OfficeVisitItem& item,
                                                              std::shared_ptr<const ReportPreset> reportPreset,
                                                              QWidget* parent) {
  QList<QWidget*> out;
  const bool report = reportPreset != nullptr;
  const TextStyle reportStyle{.fontSize = reportPointLineSize, .fontWeight = 400, .color = QColor(Qt::black)};
  if (const std::optional<QString> description = storedText(item.data, "description")) {
    // The cast gives both branches of the conditional a common type, QWidget pointer.
    auto* heading = report ? static_cast<QWidget*>(new HighlightedText(ovs::comments, reportStyle, parent))
                           : AppText::body(ovs::comments, {}, parent);
    heading->setObjectName(QStringLiteral("officeVisit.location.comments"));
    out << heading << new quill::QuillDeltaRenderer(description, true, reportPreset, parent);
    return out;
  }
  const Json* list = valueOf(item.data, "points");
  // Without a points value nothing is returned, whereas a list that yields no points still gets
  // its count line, showing 0, and the spacer.
  if (!list) return out;
  const QList<PatientLocationIndicationPoint> points = locationIndicationPoints(item);
  auto* count = AppText::body(ovs::locationPoints + QString::number(points.size()), {}, parent);
  count->setObjectName(QStringLiteral("officeVisit.location.count"));
  out << count;
  auto* spacer = new QWidget(parent);
  spacer->setFixedHeight(gap);
  out << spacer;
  const TextStyle screenStyle{.fontSize = pointLineSize, .fontWeight = 400, .color = primaryColor};
  for (int i = 0; i < points.size(); ++i) {
    // Numbers start at 1, so index 0 gives 1, the separator and the comment. A point without a
    // comment keeps its number, so the lines stay in step with the points' order.
    const QString line = QString::number(i + 1) + ovs::pointSeparator + points[i].comment.value_or(QString());
    auto* view = new HighlightedText(line, report ? reportStyle : screenStyle, parent);
    view->setObjectName(QStringLiteral("officeVisit.location.point.") + QString::number(i + 1));
    out << view;
  }
  return out;
}

}  // namespace vx::views
