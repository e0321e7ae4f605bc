/*
 * Lays out two volume sliders side by side and keeps each in step with its own ExamVolumeControl.
 * The control holds the value and the loading state; its changed signal leads to show(), which
 * puts a skeleton, an error, a missing-setting text or the slider into that slider's box. User
 * input goes the other way, from the track or the icon to the control. The controls must exist
 * before the slots are built, since a track takes its range from its control.
 */
#include "views/screens/patient/exam/new_exam_volume_sliders.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "providers/database_preferences_provider.h"
#include "state/state.h"
#include "views/screens/patient/exam/exam_glyphs.h"
#include "views/screens/patient/exam/exam_screen_strings.h"
#include "views/screens/patient/exam/exam_screen_style.h"
#include "views/shared/forms/app_slider_field.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::exam {

using Kind = ExamVolumeControl::Kind;

namespace {

ExamGlyph glyphOf(ExamVolumeControl::Icon icon) {
  switch (icon) {
    case ExamVolumeControl::Icon::off: return ExamGlyph::volumeOff;
    case ExamVolumeControl::Icon::down: return ExamGlyph::volumeDown;
    case ExamVolumeControl::Icon::up: return ExamGlyph::volumeUp;
  }
  // Reached only for a value outside the enumerators; the switch names each of them without a
  // default.
  return ExamGlyph::volumeUp;
}

// The first part of the object names of one slider's widgets.
QString baseName(Kind kind) {
  return kind == Kind::probe ? QStringLiteral("volume.probe") : QStringLiteral("volume.voice");
}

QString iconName(ExamVolumeControl::Icon icon) {
  switch (icon) {
    case ExamVolumeControl::Icon::off: return QStringLiteral("Volume off");
    case ExamVolumeControl::Icon::down: return QStringLiteral("Volume down");
    case ExamVolumeControl::Icon::up: return QStringLiteral("Volume up");
  }
  return {};
}

}  // namespace

NewExamVolumeSliders::NewExamVolumeSliders(const views::ScreenContext& context, ExamUi ui, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("newExam.volumeSliders"));
  setFixedHeight(style::volumeHeight);
  // The positions must agree with index(): probe at 0, voice at 1.
  controls_[0] = new ExamVolumeControl(*context.container, ui, Kind::probe, this);
  controls_[1] = new ExamVolumeControl(*context.container, ui, Kind::voice, this);
  buildSlot(Kind::probe);
  buildSlot(Kind::voice);
  for (Kind kind : {Kind::probe, Kind::voice}) {
    connect(controls_[index(kind)], &ExamVolumeControl::changed, this, [this, kind] { show(kind); });
    // The signal reports later changes only, so the state each control starts in is shown here.
    show(kind);
  }
}

void NewExamVolumeSliders::buildSlot(Kind kind) {
  // A reference into the member array, so what is stored below is what show() and the accessors
  // later read.
  Slot& s = slots_[index(kind)];
  ExamVolumeControl& control = *controls_[index(kind)];
  const QString label = kind == Kind::probe ? screenStrings::probeVolume : screenStrings::voiceVolume;
  const QString base = baseName(kind);

  s.box = new views::StateSlot(this);
  auto* slider = new QWidget;
  auto* row = new QHBoxLayout(slider);
  row->setContentsMargins(0, 0, 0, 0);
  // The label and the icon stand level with the thumb, below the room the track keeps for its
  // tooltip.
  auto* labelText = views::AppText::h3(label, {.color = style::ink, .textAlign = Qt::AlignVCenter});
  auto* labelColumn = new QVBoxLayout;
  labelColumn->setContentsMargins(0, 0, 0, 0);
  // Starts the label half its height above the thumb's centre. With a centre at 40 and a label 20
  // high, it begins at 30 and ends at 50, so the two middles meet.
  labelColumn->addSpacing(style::volumeThumbCentre - labelText->sizeHint().height() / 2);
  labelColumn->addWidget(labelText);
  labelColumn->addStretch();
  row->addLayout(labelColumn);
  s.track = new views::SliderTrack(slider);
  s.track->setObjectName(base + QStringLiteral(".slider"));
  s.track->setAccessibleName(views::AppText::_applyCaps(label, views::AppTextCaseType::titleCase) +
                             QStringLiteral(" volume"));
  s.track->setRange(0, control.top());
  s.track->setSingleStep(1);
  s.track->setInterval(1);
  s.track->setShowTicks(false);
  // Neither tick labels nor a tooltip.
  s.track->setLabelText([](double, const QString&) { return QString(); });
  s.track->setTooltipText([](double, const QString&) { return QString(); });
  s.track->setFocusPolicy(Qt::NoFocus);
  // Dragging moves the thumb only; letting go applies the value.
  connect(s.track, &views::SliderTrack::moved, this,
          [track = s.track](double position) { track->setValue(views::AppSliderField::wholeNumber(position)); });
  connect(s.track, &views::SliderTrack::released, this, [this, kind](double position) {
    // Rounded by the same function as the thumb while it moves, so the value applied is the whole
    // number the thumb stood on.
    controls_[index(kind)]->changeVolume(views::AppSliderField::wholeNumber(position));
  });
  row->addWidget(s.track, 1, Qt::AlignTop);
  auto* icon = new QToolButton(slider);
  icon->setObjectName(base + QStringLiteral(".icon"));
  icon->setAutoRaise(true);
  icon->setFocusPolicy(Qt::NoFocus);
  icon->setCursor(Qt::PointingHandCursor);
  // The button starts at the top of the row, level with the track, so its height runs down to the
  // lower edge of the glyph plus a small margin.
  icon->setFixedSize(style::volumeIconSize + views::theme::space::sm,
                     style::volumeThumbCentre + style::volumeIconSize / 2 + views::theme::space::xs);
  row->setContentsMargins(0, 0, 0, 0);
  s.glyph = new ExamIcon(ExamGlyph::volumeUp, style::volumeIconSize, style::ink, icon);
  // Puts the glyph's middle at the thumb's centre: with a centre at 40 and an icon of 24, its top
  // is at 28 and its bottom at 52.
  s.glyph->move(4, style::volumeThumbCentre - style::volumeIconSize / 2);
  connect(icon, &QToolButton::clicked, this, [this, kind] { controls_[index(kind)]->clickIcon(); });
  s.icon = icon;
  row->addWidget(icon, 0, Qt::AlignTop);
  icon->setContentsMargins(0, 0, 0, 0);
  // Handed over once it is complete; show() brings it up with showData() when the setting is
  // ready.
  s.box->setDataWidget(slider);
}

QString NewExamVolumeSliders::placeholderText(Kind kind) const {
  const Slot& s = slots_[index(kind)];
  // The message widget may exist without being on screen, so it counts only while it is the box's
  // current view. The text is made again from the setting's name, not read from the widget.
  return s.message && s.box->current() == s.message ? missingPreferenceText(controls_[index(kind)]->settingName())
                                                    : QString();
}

void NewExamVolumeSliders::show(Kind kind) {
  Slot& s = slots_[index(kind)];
  ExamVolumeControl& control = *controls_[index(kind)];
  switch (control.load()) {
    case ExamVolumeControl::Load::loading:
      s.box->show(QStringLiteral("loading"), [] { return new views::SkeletonLoader({}); });
      return;
    case ExamVolumeControl::Load::error:
      // The first failure's view stays while the settings keep failing.
      s.box->show(QStringLiteral("error"), [this] {
        // Read inside the factory, so the error is the one present when the view is made.
        const auto loaded = context_.container->read(providers::databasePreferencesProvider);
        return new views::ServerErrorMessage(context_, loaded.error());
      });
      return;
    case ExamVolumeControl::Load::missing: {
      s.box->showMissingPreference(control.settingName(), [&s, base = baseName(kind)](const QString& text) {
        auto* message = views::AppText::body(text, {.color = style::muted, .textAlign = Qt::AlignCenter});
        message->setObjectName(base + QStringLiteral(".missing"));
        // Remembered so that placeholderText() can tell whether this message is the view on
        // screen. The pointer is guarded and becomes null when the message is deleted.
        s.message = message;
        return message;
      });
      return;
    }
    case ExamVolumeControl::Load::ready: break;
  }
  s.box->showData();
  // A change that arrives during a drag must not pull the thumb away from the user; the icon below
  // is updated all the same.
  if (!s.track->isDragging()) s.track->setValue(int(control.value()));
  s.glyph->setGlyph(glyphOf(control.icon()));
  s.icon->setAccessibleName(iconName(control.icon()));
}

void NewExamVolumeSliders::place() {
  // A fixed gap, the two sliders each four times as wide as the space between them, a fixed gap.
  const int free = std::max(0, width() - style::volumeLeftGap - style::volumeRightGap);
  // Nine parts: four for each slider and one between them. With 905 free, the gap is 100 and each
  // slider 400; the 5 left over by the whole-number division stay at the right.
  const int gap = free / 9;
  const int sliderWidth = gap * 4;
  slots_[0].box->setGeometry(style::volumeLeftGap, 0, sliderWidth, height());
  slots_[1].box->setGeometry(style::volumeLeftGap + sliderWidth + gap, 0, sliderWidth, height());
}

void NewExamVolumeSliders::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The boxes are in no layout, so they get their geometry here on each resize.
  place();
}

}  // namespace vx::exam
