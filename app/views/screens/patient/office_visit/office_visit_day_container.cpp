/*
 * Shows one day of the office-visit history: a title bar, then one block per entry with its title,
 * dates, remove button and a drawer chosen by the entry's kind. Graph titles, the thumbnail and
 * the graph drawer share the analyses passed in with the day's inputs, so an exam is not analysed
 * again for each of them. A tap on a drawer sets the section and exam or the visit date in the
 * container first and then navigates, so the screen that opens finds them in place. Removal runs
 * as a separate task after confirmation and does not depend on this widget still existing.
 */
#include "views/screens/patient/office_visit/office_visit_day_container.h"

#include <QDate>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "data_layer/models/note.h"
#include "data_layer/models/patient_attachment.h"
#include "data_layer/models/patient_chief_complaint_snapshot.h"
#include "data_layer/models/patient_location_indication.h"
#include "data_layer/models/treatment_plan.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/external_validation.h"
#include "providers/route_names.h"
#include "providers/todays_visit_date_provider.h"
#include "providers/visit_actions.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/screens/patient/office_visit/graph_widget.h"
#include "views/screens/patient/office_visit/office_visit_drawers.h"
#include "views/screens/patient/office_visit/office_visit_exam_utils.h"
#include "views/screens/patient/office_visit/office_visit_strings.h"
#include "views/screens/patient/office_visit/office_visit_view_parts.h"
#include "views/shared/files/file_download.h"
#include "views/shared/images/nimbrel_image_wrapper.h"
#include "views/shared/markdown/markdown_escape.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/highlighted_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

namespace ovs = officeVisitStrings;
using officeVisitParts::column;
using officeVisitParts::storedText;
using officeVisitParts::Tappable;

namespace {

constexpr int titleBarHeight = 50;
constexpr int thumbnailMaxWidth = 150;
constexpr double entryTitleSize = 16;
constexpr double entryLineSize = 14;
constexpr int entryWeight = 600;
constexpr double photoWidth = 400;
constexpr int toastSeconds = 5;
constexpr double pastDayOpacity = 0.3;

const QString kNote = QStringLiteral("note");
const QString kPlan = QStringLiteral("treatment plan");
const QString kGraph = QStringLiteral("graph");
const QString kImage = QStringLiteral("patient image");
const QString kMugshot = QStringLiteral("mugshot");
const QString kAttachment = QStringLiteral("attachment");
const QString kSnapshot = QStringLiteral("complaint snapshot");
const QString kLocation = QStringLiteral("location indication");

// A graph entry can come without its exam; it then keeps its stored title and gives no thumbnail,
// since there is nothing to analyse.
bool hasExamData(const OfficeVisitItem& item) {
  return item.type == kGraph && item.data.is_object() && item.data.contains("exam");
}

QString timeText(const Timestamp& time, const QString& dateFormat) {
  return DateFormatter::toHuman(time, {.format = DateFormatterType::standard,
                                       .includeTime = false,
                                       .includeTimeWithSeconds = true,
                                       .standardPreferredFormat = dateFormat});
}

// An empty name is treated like a missing one, so the line does not end in a dangling "by".
QString editorSuffix(const std::optional<QString>& name) {
  return name && !name->isEmpty() ? ovs::by + *name : QString();
}

// A bar or body filled with a colour (none: transparent).
class Filled : public QWidget {
public:
  Filled(std::optional<QColor> color, QWidget* parent) : QWidget(parent), color_(color) {}

protected:
  void paintEvent(QPaintEvent*) override {
    // With no colour nothing is painted and whatever lies behind shows through; this is how
    // today's body stays unshaded.
    if (!color_) return;
    QPainter(this).fillRect(rect(), *color_);
  }

private:
  std::optional<QColor> color_;
};

}  // namespace

void openGraphingFor(const ScreenContext& context, const QString& examId) {
  // Section and exam are set before the route changes, so the graphing screen opens on this exam.
  // Without a router the state still changes, but no screen does.
  context.container->notifier(providers::currentSectionProvider).set(section::graphing);
  context.container->notifier(providers::currentExamIdProvider).set(examId);
  if (context.router) context.router->replaceNamed(routes::graphing);
}

void setVisitDateFrom(const ScreenContext& context, const Timestamp& createdAt) {
  // Cuts the time down to the start of the local day: an entry made at 14:30 gives 00:00 of that
  // day. The conversion to local time has to come first, or an entry made late in the evening
  // could land on a neighbouring day.
  const auto day = std::chrono::floor<date::days>(createdAt.toLocal());
  context.container->notifier(providers::todaysVisitDateProvider).set(Timestamp::local(LocalTimePoint(day)));
}

// ---- OfficeVisitItemDrawer

OfficeVisitItemDrawer::OfficeVisitItemDrawer(const ScreenContext& context, const OfficeVisitItem& item,
                                             const OfficeVisitDayInputs& inputs, QWidget* parent)
    : QWidget(parent), context_(context), item_(item) {
  setObjectName(QStringLiteral("officeVisit.drawer.") + item.uuid);
  setAccessibleName(item.type);
  auto* layout = column(this, theme::space::s);
  // The kind selects the drawer's content here and the tap target in tap(); a new kind needs a
  // branch in both, or it shows the unknown-type text and ignores taps.
  const QString& kind = item.type;
  if (kind == kNote) {
    layout->addWidget(new OfficeVisitDrawerNote(storedText(item.data, "text"), this));
  } else if (kind == kPlan) {
    // The plan and graph drawers dereference the analyses, and the plan the exam list as well, so
    // the day's inputs must carry them for these kinds.
    layout->addWidget(new OfficeVisitDrawerTreatmentPlan(context, item, *inputs.analyses, *inputs.allExams, this));
  } else if (kind == kGraph) {
    layout->addWidget(new OfficeVisitDrawerGraph(context, *inputs.analyses, item, inputs.patient, this));
  } else if (kind == kImage || kind == kMugshot) {
    auto* photo = new NimbrelImageWrapper(storedFileUrl(item.uuid, true).toString(), photoWidth, false, this);
    photo->setObjectName(QStringLiteral("officeVisit.photo.") + item.uuid);
    layout->addWidget(photo, 0, Qt::AlignLeft);
    // The text below the photo is added just when the entry has a stored description.
    if (const auto description = storedText(item.data, "description"))
      layout->addWidget(new quill::QuillDeltaRenderer(description, true, this));
  } else if (kind == kAttachment) {
    // The callback runs long after this constructor, so it holds copies instead of the references
    // passed in. It does for an attachment what tap() does for other kinds: visit date first, then
    // the route with the entry's id.
    const ScreenContext ctx = context;
    const OfficeVisitItem entry = item;
    layout->addWidget(new OfficeVisitDrawerAttachment(
        item,
        [ctx, entry] {
          setVisitDateFrom(ctx, entry.createdAt);
          if (ctx.ui.navigator)
            ctx.ui.navigator->pushNamed(routes::todaysVisit, {{QStringLiteral("patient-attachment"), entry.uuid},
                                                              {QStringLiteral("tab"), QStringLiteral("ATTACHMENTS")}});
        },
        this));
  } else if (kind == kSnapshot) {
    layout->addWidget(new OfficeVisitDrawerComplaintSnapshot(item, this));
  } else if (kind == kLocation) {
    layout->addWidget(new OfficeVisitDrawerLocationIndication(context, item, nullptr, inputs.patient, this));
    layout->addSpacing(theme::space::s);
    for (QWidget* line : officeVisitDrawerLocationIndicationPointsList(item, nullptr, this)) layout->addWidget(line);
  } else {
    auto* text = AppText::body(ovs::unknownTypePrefix + kind + ovs::unknownTypeSuffix, {}, this);
    text->setObjectName(QStringLiteral("officeVisit.unknownKind"));
    layout->addWidget(text);
  }
  // A plan keeps the normal cursor because its surface does not react as a whole; its table
  // handles taps itself.
  if (kind != kPlan) setCursor(Qt::PointingHandCursor);
}

void OfficeVisitItemDrawer::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // A press that is dragged off the drawer before release does not count as a tap.
  if (rect().contains(event->position().toPoint())) tap();
}

void OfficeVisitItemDrawer::tap() {
  const QString& kind = item_.type;
  // A graph takes its own way out: it sets the current exam, not the visit date, and replaces the
  // route instead of pushing one.
  if (kind == kGraph) {
    openGraphingFor(context_, item_.uuid);
    return;
  }
  providers::RouteQuery query;
  // The today's-visit screen is the default target, and the query picks its tab and record; notes
  // replace the route with their own.
  QString route = routes::todaysVisit;
  if (kind == kNote) {
    route = routes::notes;
    query = {{QStringLiteral("note"), item_.uuid}};
  } else if (kind == kImage) {
    query = {{QStringLiteral("patient-photo"), item_.uuid}, {QStringLiteral("tab"), QStringLiteral("PHOTOS")}};
  } else if (kind == kSnapshot) {
    // Opens the complaint the snapshot was taken of, so the id comes from the stored data and not
    // from the entry; if it is missing, the query carries an empty string.
    query = {{QStringLiteral("chief-complaint"), storedText(item_.data, "chief_complaint_uuid").value_or(QString())},
             {QStringLiteral("tab"), QStringLiteral("CHIEF COMPLAINT")}};
  } else if (kind == kLocation) {
    query = {{QStringLiteral("location-indication"), item_.uuid}, {QStringLiteral("tab"), QStringLiteral("LOCATION")}};
  } else {
    return;  // a mugshot, a plan (its table handles taps), an attachment (its drawer does), unknown kinds
  }
  // Reached just for kinds with a target, so a tap that leads nowhere leaves the visit date alone.
  // It is set before the push so that the opened screen starts on the entry's day.
  setVisitDateFrom(context_, item_.createdAt);
  if (context_.ui.navigator) context_.ui.navigator->pushNamed(route, query);
}

// ---- OfficeVisitDayContainer

Timestamp OfficeVisitDayContainer::dayOf(const QString& key) {
  // The first ten characters of the key must be an ISO date (year-month-day); anything after them
  // is ignored. The result is local midnight of that day, not UTC.
  const QDate date = QDate::fromString(key.left(10), Qt::ISODate);
  const date::local_days day{date::year(date.year()) / date.month() / date.day()};
  return Timestamp::local(LocalTimePoint(day));
}

bool OfficeVisitDayContainer::isToday(const QString& key) {
  // Both sides are floored in local time. Compared in UTC, a visit late in the evening could
  // already count as tomorrow.
  return std::chrono::floor<date::days>(dayOf(key).toLocal()) ==
         std::chrono::floor<date::days>(Timestamp::nowUtc().toLocal());
}

QString OfficeVisitDayContainer::displayTitle(const OfficeVisitItem& item, OfficeVisitAnalyses& analyses) {
  // Entries without exam data keep their stored title; for the others it is composed from the
  // exam's method and score.
  if (!hasExamData(item)) return item.title;
  const OfficeVisitAnalyses::Result& result = analyses.of(item);
  // The score needs both a finished analysis and its orb data; otherwise the word for unknown
  // stands in its place. The exam in the result is set even when the analysis failed, so the
  // method can still be shown.
  const QString score =
      result.analysis && result.analysis->orbData ? QString::number(result.analysis->orbData->score) : ovs::unknown;
  return ovs::graphTitlePrefix + result.exam->displayMethod() + ovs::graphTitleMiddle + score;
}

QString OfficeVisitDayContainer::createdLine(const OfficeVisitItem& item, const QString& dateFormat) {
  return ovs::created + timeText(item.createdAt, dateFormat) + QStringLiteral(" ") + editorSuffix(item.createdBy);
}

QString OfficeVisitDayContainer::updatedLine(const OfficeVisitItem& item, const QString& dateFormat) {
  return ovs::updated + timeText(item.updatedAt, dateFormat) + QStringLiteral(" ") + editorSuffix(item.updatedBy);
}

OfficeVisitDayContainer::OfficeVisitDayContainer(const ScreenContext& context,
                                                 std::pair<QString, QList<OfficeVisitItem>> dayEntry,
                                                 const OfficeVisitDayInputs& inputs, int dayIndex, QWidget* parent)
    : QWidget(parent), context_(context), dayEntry_(std::move(dayEntry)), inputs_(inputs), dayIndex_(dayIndex) {
  setObjectName(QStringLiteral("officeVisit.day.") + dayEntry_.first);
  auto* layout = column(this);
  titleBar_ = makeTitleBar(this);
  layout->addWidget(titleBar_);
  // Today's body gets no colour, while every other day is shaded in the title bar's grey at 0.3
  // opacity.
  const bool today = isToday(dayEntry_.first);
  std::optional<QColor> shade;
  if (!today) {
    shade = outlineGreyColor;
    shade->setAlphaF(pastDayOpacity);
  }
  auto* body = new Filled(shade, this);
  body->setObjectName(QStringLiteral("officeVisit.dayBody"));
  auto* entries = column(body, theme::space::xl);
  entries->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xxxl * 2, theme::space::xl);
  for (const OfficeVisitItem& item : dayEntry_.second) entries->addWidget(entryView(item));
  layout->addWidget(body);
}

QWidget* OfficeVisitDayContainer::makeTitleBar(QWidget* parent) const {
  const bool today = isToday(dayEntry_.first);
  // The same test as for the body, so bar and body agree: white for today, full grey for other
  // days.
  auto* bar = new Filled(today ? QColor(Qt::white) : outlineGreyColor, parent);
  bar->setObjectName(QStringLiteral("officeVisit.dayTitle"));
  bar->setFixedHeight(titleBarHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(theme::space::xl, 0, theme::space::xxxl * 2, 0);
  const QString date = DateHelper::toHuman(dayOf(dayEntry_.first), DateFormatterType::short_).toUpper();
  auto* title = AppText::h1(ovs::dayTitlePrefix + date, {.fontWeight = 600, .caseType = AppTextCaseType::none}, bar);
  title->setObjectName(QStringLiteral("officeVisit.dayTitle.text"));
  row->addWidget(title, 1);
  // The thumbnail of the day's first graph entry, when that one carries its exam.
  const auto first = std::find_if(dayEntry_.second.begin(), dayEntry_.second.end(),
                                  [](const OfficeVisitItem& item) { return item.type == kGraph; });
  // The order matters: the iterator must be valid before it is read, and the exam must be there
  // before it is analysed. A failed analysis leaves the bar without a thumbnail instead of
  // squeezing an error view into it.
  if (first != dayEntry_.second.end() && hasExamData(*first) && inputs_.analyses->of(*first).analysis) {
    // The tap handler keeps its own copies, as it runs after this function has returned.
    const ScreenContext context = context_;
    const QString examId = first->uuid;
    auto* thumb = new Tappable([context, examId] { openGraphingFor(context, examId); }, bar);
    thumb->setObjectName(QStringLiteral("officeVisit.thumbnail"));
    thumb->setAccessibleName(ovs::openGraph);
    thumb->setCursor(Qt::PointingHandCursor);
    thumb->setFixedWidth(thumbnailMaxWidth);
    // Asks the analyses for the same entry again, which finds the result stored by the check
    // above.
    column(thumb)->addWidget(
        officeVisitBaselineGraph(context_, *inputs_.analyses, *first, inputs_.patient, true, thumb));
    row->addWidget(thumb, 0, Qt::AlignVCenter);
  }
  return bar;
}

QWidget* OfficeVisitDayContainer::entryView(const OfficeVisitItem& item) {
  // Created without a parent; the day's body takes ownership when its layout adds the entry.
  auto* entry = new QWidget;
  entry->setObjectName(QStringLiteral("officeVisit.entry.") + item.uuid);
  entry->setAccessibleName(item.title);
  auto* layout = column(entry, theme::space::s);
  auto* head = new QHBoxLayout;
  auto* lines = new QVBoxLayout;
  lines->setSpacing(theme::space::xxs);
  auto* title = new HighlightedText(
      displayTitle(item, *inputs_.analyses),
      TextStyle{.fontSize = entryTitleSize, .fontWeight = entryWeight, .color = primaryColor}, entry);
  title->setObjectName(QStringLiteral("officeVisit.entry.title"));
  lines->addWidget(title);
  const TextStyle lineStyle{.fontSize = entryLineSize, .fontWeight = entryWeight};
  auto* created = new HighlightedText(createdLine(item, inputs_.dateFormat), lineStyle, entry);
  created->setObjectName(QStringLiteral("officeVisit.entry.created"));
  lines->addWidget(created);
  // A record that was never changed has equal times, and a second line would repeat the first.
  if (item.updatedAt != item.createdAt) {
    auto* updated = new HighlightedText(updatedLine(item, inputs_.dateFormat), lineStyle, entry);
    updated->setObjectName(QStringLiteral("officeVisit.entry.updated"));
    lines->addWidget(updated);
  }
  head->addLayout(lines, 1);
  auto* remove = new QPushButton(QStringLiteral("✕"), entry);
  remove->setFlat(true);
  remove->setObjectName(QStringLiteral("officeVisit.entry.remove"));
  remove->setAccessibleName(ovs::removeEntry + QStringLiteral(" ") + item.title);
  remove->setCursor(Qt::PointingHandCursor);
  // The entry is copied into the handler, so the click does not depend on the reference passed to
  // this function.
  connect(remove, &QPushButton::clicked, this, [this, item] { deleteEntry(item); });
  head->addWidget(remove, 0, Qt::AlignTop);
  layout->addLayout(head);
  // The remove button is a sibling of the drawer and not inside it, so clicking it does not also
  // count as a tap that opens the entry.
  layout->addWidget(new OfficeVisitItemDrawer(context_, item, inputs_, entry));
  return entry;
}

void OfficeVisitDayContainer::deleteEntry(const OfficeVisitItem& item) {
  // Without a place to ask for confirmation, nothing is deleted.
  if (!context_.ui.alerts) return;
  // The confirmation can come after this widget is gone, for instance when the history was rebuilt
  // under the dialog. The handler therefore captures copies and not `this`.
  const ScreenContext context = context_;
  const auto patient = inputs_.patient;
  context_.ui.alerts->showAppAlert(
      {.title = ovs::removeTitle,
       // The kind comes from the record: shown as written, not read as Markdown.
       .message = ovs::removeMessagePrefix + escapeMarkdown(item.type) + ovs::removeMessageSuffix +
                  QStringLiteral("\n\n") + ovs::cannotBeUndone,
       .titleAsWritten = true,
       .cancelButtonText = ovs::cancel,
       .confirmButtonText = ovs::yesDelete,
       .onCancel = {},
       .onConfirm = [context, item, patient] { spawn(deleteTask(context, item, patient)); }});
}

// A coroutine that takes its arguments by value: they live in its frame and remain valid across
// the waits, which references to the caller's objects would not.
QCoro::Task<> OfficeVisitDayContainer::deleteTask(ScreenContext context, OfficeVisitItem item,
                                                  std::shared_ptr<const Patient> patient) {
  state::ProviderContainer* container = context.container;
  const QString kind = item.type;
  const QString id = item.uuid;
  const Timestamp createdAt = item.createdAt;
  // A missing patient is passed on as an absent id, so the delete call must cope with none.
  const std::optional<QString> patientId = patient ? patient->id : std::nullopt;
  auto run = providers::externalValidation(context.ui, nullptr, [container, kind, id, createdAt, patientId] {
    // The inner coroutine captures nothing and gets its values as parameters. The lambda object
    // itself is a temporary that is gone once the call returns, so captures would dangle after the
    // first wait, while parameters are kept in the coroutine's frame.
    return [](state::ProviderContainer* container, QString kind, QString id, Timestamp createdAt,
              std::optional<QString> patientId) -> QCoro::Task<> {
      auto destroy = providers::deleteVisitRecord(*container, kind, id, createdAt, patientId);
      const bool known = co_await std::move(destroy);
      // A kind the delete call does not know is reported as false; throwing turns that into a
      // failed action, so it is not taken for a completed removal.
      if (!known) throw std::runtime_error((ovs::unknownTypePrefix + kind + ovs::unknownTypeSuffix).toStdString());
    }(container, kind, id, createdAt, patientId);
  });
  const bool ok = co_await std::move(run);
  // The toast and the navigation below belong to success alone.
  if (!ok) co_return;
  // Toasts, navigator and loading indicator are each optional; one that is absent is skipped
  // without holding up the others.
  if (context.ui.toasts) context.ui.toasts->showTips(kind + ovs::removedSuffix, toastSeconds);
  if (context.ui.navigator) context.ui.navigator->pushNamed(routes::officeVisit);
  if (context.ui.loading) context.ui.loading->dismiss();
}

}  // namespace vx::views
