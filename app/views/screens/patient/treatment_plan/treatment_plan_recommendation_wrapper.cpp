/*
 * Shows one recommendation as a card and passes changes of its care flags on to the patient's plan
 * provider. The constructor names the widget and calls build once; the text, the attachment and
 * the row of toggles or marks then stay as the given Fields had them. The boxes and the remove
 * icon meet in changeCare, where a flag that was not pressed travels as nullopt. Editing leaves
 * the card: it closes the drawer, picks the library section and navigates.
 */
#include "views/screens/patient/treatment_plan/treatment_plan_recommendation_wrapper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/route_names.h"
#include "providers/ui_ports.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/shared/icons/library_icons.h"
#include "views/shared/capture_boundary/capture_boundary.h"
#include "views/shared/files/nimbrel_file_open_wrapper.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/icons/glyph_icon.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/screens/drawers/side_drawer.h"
#include "views/shell/header/svg_icon_button.h"
#include "views/shared/strings/treatment_plan_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/screens/patient/treatment_plan/treatment_plan_recommendation_delta.h"

namespace vx::views {
namespace ps = plan_strings;
namespace space = theme::space;

namespace {

const QString checkAsset = QStringLiteral("assets/svg/check_circle.svg");
constexpr int markSide = 16;
constexpr int attachmentSide = 16;
constexpr int progressSide = 10;

// All offsets, the vertical ones too, are fractions of the box's width, so the clip scales with
// the icon and expects a square box. A box 16 wide gives a pen 1.6 wide.
void paintPaperclip(QPainter& p, const QRectF& box, const QColor& color) {
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(color, box.width() / 10);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  const double w = box.width();
  QPainterPath clip;
  clip.moveTo(box.left() + w * 0.65, box.top() + w * 0.3);
  clip.lineTo(box.left() + w * 0.65, box.top() + w * 0.75);
  // Angle 0 is the right end of the arc's rectangle and a negative sweep runs clockwise, so this
  // bend goes along the bottom to the left end. The rectangle spans 0.3 to 0.65 of the width, so
  // the arc begins where the line before it ended.
  clip.arcTo(QRectF(box.left() + w * 0.3, box.top() + w * 0.6, w * 0.35, w * 0.3), 0, -180);
  clip.lineTo(box.left() + w * 0.3, box.top() + w * 0.2);
  // The upper bend starts at the left end (180) and passes over the top to the right end, at 0.8
  // of the width.
  clip.arcTo(QRectF(box.left() + w * 0.3, box.top() + w * 0.05, w * 0.5, w * 0.3), 180, -180);
  clip.lineTo(box.left() + w * 0.8, box.top() + w * 0.7);
  p.drawPath(clip);
}

void paintProgress(QPainter& p, const QRectF& box, const QColor& color) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, 1.5));
  // drawArc counts in sixteenths of a degree: the arc starts at the top and runs 270 degrees
  // clockwise, leaving the upper left quarter open. The box is shrunk by 1 so that the pen is not
  // cut off at the edge.
  p.drawArc(box.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
}

QWidget* checkMark(const QString& key, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(QPixmap::fromImage(tintedSvg(checkAsset, markSide, strongTextColor)));
  icon->setFixedSize(markSide, markSide);
  return new CaptureBoundary(key, icon, parent);
}

// The ids are taken by value, so they live in the coroutine until the save ends, even if the card
// is deleted meanwhile.
QCoro::Task<> sendCare(state::ProviderContainer* container, QString patientId, QString itemId,
                       std::optional<bool> atHome, std::optional<bool> inOffice) {
  auto toggling = container->notifier(providers::currentTreatmentPlanProvider(patientId))
                      .toggleRecommendation(itemId, atHome, inOffice);
  co_await std::move(toggling);
}

}  // namespace

TreatmentPlanRecommendationWrapper::TreatmentPlanRecommendationWrapper(ScreenContext context, Fields fields,
                                                                       QWidget* parent)
    : QWidget(parent), context_(context), fields_(std::move(fields)) {
  setObjectName(key());
  build();
}

// The prefix keeps a suggestion apart from a plan entry for the same item. Without an item id the
// key is the bare prefix.
QString TreatmentPlanRecommendationWrapper::key() const {
  const QString id = fields_.recommendation.libraryItemUuid.value_or(QString());
  return (fields_.isGraphSuggestion ? QStringLiteral("graph-suggestion-") : QStringLiteral("recommendation-")) + id;
}

void TreatmentPlanRecommendationWrapper::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  const TreatmentPlanRecommendation& r = fields_.recommendation;
  // A card without a title stays empty: deltaJson_ is unset and the box pointers are null, which
  // users of officeBox and homeBox have to expect.
  if (!r.title) return;
  deltaJson_ = QString::fromStdString(
      buildTreatmentPlanRecommendationDelta(fields_.graphDataBuilder.get(), r, fields_.previousCategory).dump());
  auto* text = new quill::QuillDeltaRenderer(deltaJson_, true, this);
  text->setObjectName(QStringLiteral("recommendation.text"));
  outer->addWidget(text);

  if (r.attachmentUuid) {
    const QString filename = r.attachmentFilename.value_or(QString());
    // The callback holds its own copy of the file name, since it can run after build has returned.
    // It gives back a line without a parent, made anew for the state it is told.
    auto* file = new NimbrelFileOpenWrapper(
        *r.attachmentUuid, false,
        [filename](bool retrieving, std::optional<int>, std::optional<QString> error) {
          auto* line = new QWidget;
          auto* row = new QHBoxLayout(line);
          row->setContentsMargins(0, 0, 0, 0);
          row->setSpacing(0);
          row->addWidget(new GlyphIcon(&paintPaperclip, attachmentSide, strongTextColor, line));
          row->addSpacing(space::s);
          // An error takes the place of the file name in the same label, so the line has one text
          // in either case.
          AppText* label =
              error ? AppText::h3(QStringLiteral("Error opening file: ") + *error,
                                  {.color = errorRedColor, .fontWeight = 600, .caseType = AppTextCaseType::none}, line)
                    : AppText::h3(ps::attachmentPrefix + filename, {.caseType = AppTextCaseType::none}, line);
          label->setObjectName(QStringLiteral("recommendation.file"));
          row->addWidget(label);
          if (retrieving) {
            row->addSpacing(space::m);
            row->addWidget(new GlyphIcon(&paintProgress, progressSide, strongTextColor, line));
          }
          row->addStretch();
          return line;
        },
        this);
    file->setObjectName(QStringLiteral("recommendation.attachment"));
    file->setAccessibleName(ps::attachmentPrefix + filename);
    outer->addWidget(file);
  }
  outer->addSpacing(space::s);
  // In the read-only case form_, office_ and home_ stay null.
  outer->addWidget(fields_.showToggles ? buildToggles() : buildMarks());
  outer->addWidget(theme::rule(secondaryColor, this));
  outer->addSpacing(space::m);
}

QWidget* TreatmentPlanRecommendationWrapper::buildToggles() {
  const TreatmentPlanRecommendation& r = fields_.recommendation;
  // An unset flag counts as false. For a plan entry with the office flag set and the home flag
  // not, the office box is read-only, because clearing it would leave neither, while the home box
  // can still be ticked.
  const bool inOffice = r.treatedInOffice.value_or(false);
  const bool atHome = r.treatAtHome.value_or(false);
  const bool suggestion = fields_.isGraphSuggestion;
  auto* row = new QWidget(this);
  row->setObjectName(QStringLiteral("recommendation-form-") + r.libraryItemUuid.value_or(QString()));
  // The form comes before the two fields because both take it in their constructors.
  form_ = new AppForm(row);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // A box can be cleared only while the other is ticked, so that an entry of the plan keeps one
  // of the two; a suggestion may be ticked either way.
  office_ = new AppCheckboxField(form_,
                                 {.name = QStringLiteral("office_visit"),
                                  .label = ps::addToOffice,
                                  .initialValue = inOffice,
                                  .onChanged = [this](bool v) { changeCare(std::nullopt, v); },
                                  .type = CheckboxType::gray,
                                  .readOnly = !suggestion && !atHome},
                                 row);
  office_->setObjectName(QStringLiteral("recommendation.office"));
  office_->setFixedWidth(boxWidth);
  office_->checkbox()->setAccessibleName(ps::addToOffice);
  home_ = new AppCheckboxField(form_,
                               {.name = QStringLiteral("home_care"),
                                .label = ps::addToHome,
                                .initialValue = atHome,
                                .onChanged = [this](bool v) { changeCare(v, std::nullopt); },
                                .type = CheckboxType::gray,
                                .readOnly = !suggestion && !inOffice},
                               row);
  home_->setObjectName(QStringLiteral("recommendation.home"));
  home_->setFixedWidth(boxWidth);
  home_->checkbox()->setAccessibleName(ps::addToHome);
  layout->addWidget(office_);
  layout->addWidget(home_);
  layout->addStretch();
  auto* edit = new library::LibraryIconButton(
      library::LibraryGlyph::pencil, QStringLiteral("recommendation.edit"), ps::editName, [this] { this->edit(); }, row,
      iconSide);
  edit->setColor(strongTextColor);
  layout->addWidget(edit);
  // A suggestion is not in the plan yet, so there is nothing to remove and no bin.
  if (!suggestion) {
    layout->addSpacing(space::m);
    // Both flags go out as false in one call. The boxes of a plan entry cannot do this, as they
    // keep the last tick.
    auto* remove = new library::LibraryIconButton(
        library::LibraryGlyph::bin, QStringLiteral("recommendation.remove"), ps::removeRecommendationName,
        [this] { changeCare(false, false); }, row, iconSide);
    remove->setColor(strongTextColor);
    layout->addWidget(remove);
  }
  return row;
}

// The two marks are independent of each other; with neither flag set the row holds just its
// stretch.
QWidget* TreatmentPlanRecommendationWrapper::buildMarks() {
  const TreatmentPlanRecommendation& r = fields_.recommendation;
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (r.treatedInOffice.value_or(false)) {
    layout->addWidget(checkMark(QStringLiteral("added_to_office_visit_icon"), row));
    layout->addSpacing(space::s);
    auto* text = AppText::body(ps::addedToOffice, {}, row);
    text->setObjectName(QStringLiteral("recommendation.addedToOffice"));
    layout->addWidget(text);
    layout->addSpacing(space::m);
  }
  if (r.treatAtHome.value_or(false)) {
    layout->addWidget(checkMark(QStringLiteral("added_to_home_care_icon"), row));
    layout->addSpacing(space::s);
    auto* text = AppText::body(ps::addedToHome, {}, row);
    text->setObjectName(QStringLiteral("recommendation.addedToHome"));
    layout->addWidget(text);
  }
  layout->addStretch();
  return row;
}

void TreatmentPlanRecommendationWrapper::changeCare(std::optional<bool> atHome, std::optional<bool> inOffice) {
  state::ProviderContainer* container = context_.container;
  const providers::CurrentPatientRecord patient = container->read(providers::currentPatientProvider);
  const std::optional<QString>& itemId = fields_.recommendation.libraryItemUuid;
  // Without a patient or an item id nothing is sent, and no refresh is raised either.
  if (!patient || !patient->id || !itemId) return;
  // The save is spawned, not awaited, so the press returns while the save may still be running.
  spawn(sendCare(container, *patient->id, *itemId, atHome, inOffice));
  // The history below the drawer shows the plan as it was loaded, also after a removal: it
  // reloads when the drawer closes.
  providers::raiseOfficeVisitRefresh(*container);
}

void TreatmentPlanRecommendationWrapper::edit() {
  // Closing the drawer can destroy this card, so the item id and the context are copied first and
  // no member is touched after closePopover.
  QPointer<SideDrawer> drawer = fields_.popoverController;
  const QString itemId = fields_.recommendation.libraryItemUuid.value_or(QString());
  ScreenContext context = context_;
  if (drawer) drawer->closePopover();
  // The section is set before the push, so the page that opens already finds it chosen.
  context.container->notifier(providers::currentSectionProvider).set(section::customTreatments);
  if (context.ui.navigator)
    context.ui.navigator->pushNamed(routes::editLibrary, {{QStringLiteral("item"), itemId},
                                                          {QStringLiteral("reopen-popover"), QStringLiteral("true")}});
}

}  // namespace vx::views
