/*
 * Shows one page of the exam screen at a time in a stacked layout, following the exam flow. The
 * flow's bodyChanged signal leads to showBody(), which builds, keeps or deletes pages, while
 * changes of the exam state or the patient go through frame_ to render(), which refreshes a
 * measuring page that is already built. The pages work on pieces of the flow (its bar, capture and
 * picker logic), so they have to be deleted before the flow is. Button presses run the other way:
 * they call the flow, and the screen follows once the signal or the new state arrives.
 */
#include "views/screens/patient/exam/new_exam_screen.h"

#include "views/screens/patient/exam/exam_probes_list_popover.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/probes_list_provider.h"
#include "state/state.h"
#include "utils/spawn.h"
#include "views/screens/patient/exam/exam_glyphs.h"
#include "views/screens/patient/exam/exam_screen_strings.h"
#include "views/screens/patient/exam/exam_screen_style.h"
#include "exam_flow/exam_screen_layout.h"
#include "exam_flow/measurement_bar_controller.h"
#include "exam_flow/new_exam_flow.h"
#include "views/screens/patient/exam/new_eam_info_container.h"
#include "views/screens/patient/exam/new_exam_measurement_bottom_bar.h"
#include "views/screens/patient/exam/new_exam_reference_image.h"
#include "views/screens/patient/exam/new_exam_volume_sliders.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::exam {

using providers::ExamMode;
using providers::newExamProvider;

namespace {

// A mode button: its label in the screen's ink, bold while its mode is the active one.
class ModeButton : public QAbstractButton {
public:
  ModeButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Also sets the first font, which the constructor does not do itself.
    setActive(false);
  }
  void setActive(bool active) {
    active_ = active;
    setFont(views::theme::font(style::modeButtonFontSize, active ? style::activeModeWeight : style::modeWeight));
    updateGeometry();
    update();
  }
  bool active() const { return active_; }
  QSize sizeHint() const override {
    // Room for the bold face, so the row does not move when the active button changes.
    const QFontMetrics bold(views::theme::font(style::modeButtonFontSize, style::activeModeWeight));
    // The text is drawn centred, so the extra 16 and 12 leave 8 at each side and 6 above and
    // below: a label 60 wide in bold asks for a width of 76.
    return QSize(bold.horizontalAdvance(text()) + 16, bold.height() + 12);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(style::ink);
    painter.drawText(rect(), Qt::AlignCenter, text());
  }

private:
  bool active_ = false;
};

// An empty place another view fills.
QWidget* slot(const QString& name, QWidget* parent) {
  // The layout has no margins, so a view added to it later covers the whole place.
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  return w;
}

// Equal stretches above and below keep the child in the middle at its own size. The box is made
// without a parent; it gets one when showBody() adds it to the stack.
QWidget* centred(QWidget* child) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->addStretch();
  layout->addWidget(child, 0, Qt::AlignCenter);
  layout->addStretch();
  return box;
}

}  // namespace

NewExamScreen::NewExamScreen(const views::ScreenContext& context, ExamUi ui, std::optional<QString> examId,
                             QWidget* parent)
    : QWidget(parent), context_(context), ui_(ui), frame_(this, [this] { render(); }) {
  setObjectName(QStringLiteral("newExamScreen"));
  setAutoFillBackground(true);
  stack_ = new QStackedLayout(this);
  pickerSlot_ = slot(QStringLiteral("newExam.pickerSlot"), this);
  stack_->addWidget(pickerSlot_);

  flow_ = new NewExamFlow(*context_.container, ui_, std::move(examId), this);
  connect(flow_, &NewExamFlow::bodyChanged, this, &NewExamScreen::showBody);
  // Both subscriptions ask frame_ for a render instead of calling render() from inside the
  // provider's notification.
  state_ = context_.container->listen(newExamProvider, this, [this] { frame_.request(); });
  patient_ = context_.container->listen(providers::currentPatientProvider, this, [this] { frame_.request(); });
  // The flow was made before its signal was connected, so the body it starts with is fetched here
  // by hand.
  showBody();
}

NewExamScreen::~NewExamScreen() {
  // The subscriptions end first, so that no state change asks for a render while the pages are
  // being taken down.
  if (state_) state_->cancel();
  if (patient_) patient_->cancel();
  // The views over the flow's pieces go before the flow.
  delete embeddedPicker_.data();
  // embeddedPicker_ and measuring_ are guarded pointers: they are null if the widget has already
  // gone, and deleting null does nothing.
  delete measuring_.data();
  delete status_;
  // The flow is also a child of this widget and would be deleted with it, but only after this body
  // has run. Deleting it here fixes its place in the order, and Qt takes it off the parent's list,
  // so it is not deleted twice.
  delete flow_;
}

void NewExamScreen::showBody() {
  const NewExamFlow::Body body = flow_->body();
  // The embedded picker works on the flow's picker logic, which lives only while it is shown.
  if (body != NewExamFlow::Body::picker) delete embeddedPicker_.data();
  // A measuring body without a bar does not count as measuring yet: it falls through to the load
  // indicator at the end.
  if (body == NewExamFlow::Body::measuring && flow_->bar()) {
    // The page is kept as long as the flow has the same bar object. Another bar means a new page,
    // because the bottom bar holds a reference to the one it was built with. shownBar_ serves for
    // this comparison and is not dereferenced.
    if (shownBar_ != flow_->bar() || !measuring_) buildMeasuringPage();
    stack_->setCurrentWidget(measuring_);
    // Rendered at once, so that a new page has its caption and active mode button without waiting
    // for the next state change.
    render();
    return;
  }
  // Deleting the page takes its children with it and clears the guarded pointers to them. caption_
  // and modeButtons_ are plain pointers and are not cleared, so their readers have to check
  // measuring_ first.
  delete measuring_.data();
  shownBar_ = nullptr;
  if (body == NewExamFlow::Body::picker) {
    // The embedded probe picker goes into its slot, over the flow's own picker logic.
    if (shownPicker_ != flow_->picker() || !embeddedPicker_) {
      // Goes before the new picker is added, so the slot holds one picker at a time.
      delete embeddedPicker_.data();
      embeddedPicker_ = new views::ExamProbesListPopover(context_, ui_, false, !flow_->examId().has_value(),
                                                         pickerSlot_, flow_->picker());
      pickerSlot_->layout()->addWidget(embeddedPicker_);
    }
    shownPicker_ = flow_->picker();
    stack_->setCurrentWidget(pickerSlot_);
    return;
  }
  // The status view is built anew each time this point is reached, so a changed error or setting
  // name is picked up. Deleting the old one also takes it out of the stack.
  delete status_;
  QWidget* view = nullptr;
  if (body == NewExamFlow::Body::missingPreference) {
    view = centred(views::AppText::h3(flow_->missingPreference(),
                                      {.textAlign = Qt::AlignCenter, .caseType = views::AppTextCaseType::none}));
  } else if (body == NewExamFlow::Body::loadError) {
    const auto probes = context_.container->read(providers::probesListProvider);
    const auto preferences = context_.container->read(providers::databasePreferencesProvider);
    // An error of the probe list comes before one of the preferences. With no error to show, the
    // next line falls back to the load indicator.
    const std::exception_ptr error = probes.hasError() ? probes.error() : preferences.error();
    view = error ? centred(new views::ServerErrorMessage(context_, error)) : centred(new views::LoadIndicator);
  } else {
    view = centred(new views::LoadIndicator);
  }
  view->setObjectName(QStringLiteral("newExam.status"));
  status_ = view;
  stack_->addWidget(status_);
  stack_->setCurrentWidget(status_);
}

QWidget* NewExamScreen::buildTopRow(QWidget* parent) {
  auto* top = new QWidget(parent);
  top->setFixedHeight(style::topRowHeight);
  auto* row = new QHBoxLayout(top);
  row->setContentsMargins(style::pagePadding, 0, style::pagePadding, 0);

  auto* back = new QToolButton(top);
  back->setObjectName(QStringLiteral("newExam.back"));
  back->setAccessibleName(screenStrings::back);
  back->setAutoRaise(true);
  back->setFocusPolicy(Qt::NoFocus);
  back->setCursor(Qt::PointingHandCursor);
  back->setFixedSize(style::backIconSize + views::theme::space::sm, style::backIconSize + views::theme::space::sm);
  (new ExamIcon(ExamGlyph::arrowBack, style::backIconSize, style::ink, back))->move(4, 4);
  connect(back, &QToolButton::clicked, this, [this] { flow_->back(); });
  row->addWidget(back);
  auto* title =
      views::AppText::h1(screenStrings::graph, {.color = style::ink, .caseType = views::AppTextCaseType::none});
  title->setObjectName(QStringLiteral("newExam.title"));
  row->addWidget(title, 0, Qt::AlignVCenter);

  // The caption sits in the middle of the row whatever the widths at its sides.
  row->addStretch(1);
  caption_ = views::AppText::h2(
      QString(),
      {.color = style::ink, .fontWeight = 600, .textAlign = Qt::AlignCenter, .caseType = views::AppTextCaseType::none});
  caption_->setObjectName(QStringLiteral("newExam.caption"));
  row->addWidget(caption_, 0, Qt::AlignVCenter);
  row->addStretch(1);

  const std::array<std::pair<ExamMode, QString>, 3> modes{{{ExamMode::source, screenStrings::source},
                                                           {ExamMode::jingWell, screenStrings::jingWell},
                                                           {ExamMode::screening, screenStrings::screening}}};
  for (const auto& [mode, text] : modes) {
    auto* button = new ModeButton(text, top);
    button->setObjectName(QStringLiteral("newExam.mode.") + text);
    // A plain copy for the lambda to capture by value, since the structured binding refers into
    // the local array.
    const ExamMode chosen = mode;
    connect(button, &QAbstractButton::clicked, this, [this, chosen] { flow_->pressModeButton(chosen); });
    row->addWidget(button);
    // The mode's enum value is the index, and render() turns the index back into a mode. A further
    // mode needs a larger array in the header as well as an entry in the list above.
    modeButtons_[std::size_t(mode)] = button;
  }
  return top;
}

void NewExamScreen::buildMeasuringPage() {
  // Does nothing when there is no old page, so this method serves for the first build and for a
  // rebuild.
  delete measuring_.data();
  shownBar_ = flow_->bar();
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("newExam.measuring"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, style::pagePadding / 2);
  column->setSpacing(style::pagePadding / 2);
  column->addWidget(buildTopRow(page));

  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(style::pagePadding, 0, style::pagePadding, 0);
  // The reference image takes the free width; the info bar stands at its right.
  imageSlot_ = slot(QStringLiteral("newExam.referenceImageSlot"), page);
  middle->addWidget(imageSlot_, 1);
  infoSlot_ = slot(QStringLiteral("newExam.infoContainerSlot"), page);
  middle->addWidget(infoSlot_);
  column->addLayout(middle, 1);

  const auto state = context_.container->read(newExamProvider);
  image_ = new views::NewExamReferenceImage(state->referenceImage, imageAlignment_, state->onRightSide, imageSlot_);
  imageSlot_->layout()->addWidget(image_);
  // The callbacks below hold a guarded pointer, so one that is called after the flow has gone does
  // nothing.
  QPointer<NewExamFlow> flow(flow_);
  // The info bar shows the flow's reading capture, which saves through the flow.
  info_ = new views::NewEamInfoContainer(
      context_, ui_,
      [flow] {
        // Starts the save and returns without waiting for it, unlike the bottom bar's callback
        // below, whose task ends only when the save has ended.
        if (flow) spawn(flow->saveExam(false));
      },
      infoSlot_, flow_->capture());
  infoSlot_->layout()->addWidget(info_);

  bar_ = new NewExamMeasurementBottomBar(
      context_, ui_, *flow_->bar(),
      [flow]() -> QCoro::Task<> {
        if (flow) {
          auto saving = flow->saveExam(false);
          co_await std::move(saving);
        }
      },
      page);
  column->addWidget(bar_);
  sliders_ = new NewExamVolumeSliders(context_, ui_, page);
  column->addWidget(sliders_);
  // Set only when the widgets exist, because render() and the accessors take a live measuring_ to
  // mean that caption_ and the mode buttons can be used.
  measuring_ = page;
  stack_->addWidget(page);
}

void NewExamScreen::render() {
  // A requested frame can arrive while the picker or a status view is shown, when there is nothing
  // to refresh.
  if (!measuring_) return;
  const auto state = context_.container->read(newExamProvider);
  const auto patient = context_.container->read(providers::currentPatientProvider);
  caption_->setText(pointCaption(*state).value_or(QString()));
  const ExamMode active = activeModeButton(*state);
  // Every button is set, not just the new active one, so the one that was bold before goes back to
  // the plain weight. The cast holds because buildTopRow() puts nothing but ModeButtons in the
  // array.
  for (std::size_t i = 0; i < modeButtons_.size(); ++i)
    static_cast<ModeButton*>(modeButtons_[i])->setActive(ExamMode(i) == active);
  // Without a patient the alignment is worked out with no gender given.
  imageAlignment_ = referenceImageAlignment(*state, patient ? patient->gender : std::nullopt);
  if (image_) image_->setValues(state->referenceImage, imageAlignment_, state->onRightSide);
}

// Null while no measuring page exists, as the guarded pointers are cleared when the page is
// deleted.
NewExamMeasurementBottomBar* NewExamScreen::bottomBar() const { return bar_.data(); }
NewExamVolumeSliders* NewExamScreen::volumeSliders() const { return sliders_.data(); }

QString NewExamScreen::caption() const { return caption_ && measuring_ ? caption_->sourceText() : QString(); }

QAbstractButton* NewExamScreen::modeButton(ExamMode mode) const {
  return measuring_ ? modeButtons_[std::size_t(mode)] : nullptr;
}

}  // namespace vx::exam
