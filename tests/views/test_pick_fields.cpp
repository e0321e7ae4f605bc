// The switch, the slider and the checkbox: their taps and what they store, the veto before a
// change, the knob's 250 ms on the clock, truncation of the slider's position, tick labels, the
// checkbox at 80 % in a low window, read-only, and what a screen reader learns; with the three
// captured together.

#include "form_test_support.h"

#include <QAccessible>
#include <QMouseEvent>
#include <cmath>

#include "utils/app_state_globals.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_slider_field.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/tap_area.h"
#include "views/shared/text/app_text.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

// Taps, drags and presses keys on the switch, slider and checkbox of a form, then compares the
// value stored in the form, the calls the field made, and what is shown or told to a screen
// reader. A test builds its field, shows the window, sends input and reads the results; the
// callbacks append to the fixture's vectors. Before a switch changes, its beforeChange callback
// records the wanted value and answers with allow, so a refused change appears in asked but not in
// switched. The knob's animation moves on when a test advances the clock.
class PickFields : public test::FormTest {
protected:
  AppSwitchField* switchField(std::optional<bool> initial, SwitchTextColorStyle style = SwitchTextColorStyle::plain) {
    return add(new AppSwitchField(&form,
                                  {.name = "privacy",
                                   .initialValue = initial,
                                   .textColorStyle = style,
                                   .beforeChange =
                                       [this](bool next) {
                                         asked.push_back(next);
                                         return allow;
                                       },
                                   .onChanged = [this](bool v) { switched.push_back(v); }},
                                  page));
  }
  int weight(AppText* text) const { return text->style().resolvedFontWeight(); }
  QAccessibleInterface* accessible(QWidget* w) const { return QAccessible::queryAccessibleInterface(w); }

  std::vector<bool> asked;
  std::vector<bool> switched;
  bool allow = true;
};

// The side that matches the value is drawn at weight 600 and the other at 500, so a click on the
// track must swap the two.
TEST_F(PickFields, AColorizedSwitchWeighsTheSideItIsOn) {
  AppSwitchField* s = switchField(false, SwitchTextColorStyle::colorized);
  show();
  EXPECT_EQ(weight(s->offTextLabel()), 600);
  EXPECT_EQ(weight(s->onTextLabel()), 500);
  click(s->track());
  EXPECT_EQ(form.value("privacy").toBool(), true);
  EXPECT_EQ(switched, std::vector<bool>{true});
  EXPECT_EQ(weight(s->offTextLabel()), 500);
  EXPECT_EQ(weight(s->onTextLabel()), 600);
  EXPECT_EQ(s->offTextLabel()->text(), "Off");
  EXPECT_EQ(s->onTextLabel()->text(), "On");
}

// A side text leads to its own value and does nothing if that is the current one; beforeChange is
// then not even asked. An unset switch has no current side to leave, so both texts leave it unset.
TEST_F(PickFields, TheSideTextsMoveOnlyAwayFromTheCurrentSide) {
  struct Case {
    const char* what;
    std::optional<bool> initial;
    bool tapOn;  // the right text, else the left one
    std::optional<bool> after;
    std::vector<bool> asked;
  };
  const std::vector<Case> cases = {
      {"off, tap Off", false, false, false, {}},
      {"off, tap On", false, true, true, {true}},
      {"on, tap Off", true, false, false, {false}},
      {"on, tap On", true, true, true, {}},
      {"unset, tap On", std::nullopt, true, std::nullopt, {}},
      {"unset, tap Off", std::nullopt, false, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    asked.clear();
    AppSwitchField* s = switchField(c.initial);
    show();
    click(c.tapOn ? static_cast<QWidget*>(s->onArea()) : s->offArea());
    const QVariant v = form.value("privacy");
    EXPECT_EQ(v.isValid() ? std::optional<bool>(v.toBool()) : std::nullopt, c.after) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
    // Removes the switch before the next row adds another under the same name.
    delete s;
  }
}

// Unlike the side texts, the track treats unset as off and asks for true.
TEST_F(PickFields, AnUnsetSwitchTurnsOnFromItsTrack) {
  AppSwitchField* s = switchField(std::nullopt);
  show();
  click(s->track());
  EXPECT_EQ(form.value("privacy").toBool(), true);
  EXPECT_EQ(asked, std::vector<bool>{true});
}

TEST_F(PickFields, AVetoLeavesKnobAndValue) {
  AppSwitchField* s = switchField(false);
  show();
  allow = false;
  click(s->track());
  // Longer than the knob's run of 250 ms, so a knob that had set off despite the veto would have
  // left 0 by now.
  advance(300ms);
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_EQ(form.value("privacy").toBool(), false);
  EXPECT_TRUE(switched.empty());
  EXPECT_EQ(s->track()->knobPosition(), 0);
  EXPECT_FALSE(s->track()->isChecked());
}

TEST_F(PickFields, TheKnobTakes250MillisecondsAndTheSwitchReadsAsCheckable) {
  AppSwitchField* s = switchField(false);
  show();
  QAccessibleInterface* a = accessible(s->track());
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->state().checkable);
  EXPECT_FALSE(a->state().checked);
  EXPECT_EQ(a->text(QAccessible::Name), "privacy");
  focus(s->track());
  key(s->track(), Qt::Key_Space);
  EXPECT_EQ(form.value("privacy").toBool(), true) << "the keyboard toggles it too";
  // The value and the checked state flip at once while the knob is still near 0; neither may wait
  // for the end of the animation.
  EXPECT_TRUE(a->state().checked);
  EXPECT_LT(s->track()->knobPosition(), 0.1);
  advance(128ms);
  // 128 of 250 ms is 0.512 of the way, inside the tolerance around 0.5. The second step reaches
  // 256 ms, past the end, where the knob must stand at exactly 1.
  EXPECT_NEAR(s->track()->knobPosition(), 0.5, 0.08);
  advance(128ms);
  EXPECT_EQ(s->track()->knobPosition(), 1);
  EXPECT_EQ(s->track()->size(), QSize(35 + 20, 18 + 4)) << "medium track and its margins";
  EXPECT_EQ(switchTrackSize(SwitchSize::large), QSize(50, 26));
}

class Slider : public test::FormTest {
protected:
  // Records onChanged and onChangeEnd apart, so a test can tell the numbers reported during a drag
  // from the one at its end.
  AppSliderField* slider(int min, int max, int initial = 0,
                         std::function<std::optional<QString>(double, const QString&)> formatter = {}) {
    return add(new AppSliderField(&form,
                                  {.name = "volume",
                                   .label = "Volume",
                                   .initialValue = initial,
                                   .min = min,
                                   .max = max,
                                   .interval = 1,
                                   .showTicks = true,
                                   .labelFormatter = std::move(formatter),
                                   .onChanged = [this](int v) { changed.push_back(v); },
                                   .onChangeEnd = [this](int v) { ended.push_back(v); }},
                                  page));
  }
  // A point on the track whose position has a fraction in (0.55, 0.95): rounding and truncating
  // tell apart there.
  QPoint pointNear(SliderTrack* track, double target) {
    // Scans pixel by pixel for the first position within 0.5 of the target. The absolute value
    // makes the fraction work below zero: -2.7 has the fraction 0.7. The upper bound keeps the
    // point clear of the next whole number. If no pixel qualifies, the test is marked as failed
    // and gets the point (0, 0).
    for (int x = 0; x < track->width(); ++x) {
      const double p = track->positionAt(x);
      const double fraction = std::abs(p - std::trunc(p));
      if (std::abs(p - target) < 0.5 && fraction > 0.55 && fraction < 0.95) return QPoint(x, track->height() / 2);
    }
    ADD_FAILURE() << "no point near " << target;
    return {};
  }
  std::vector<int> changed;
  std::vector<int> ended;
};

// A position near 2.7 is stored as 2 and one near -2.7 as -2. Rounding would give 3 and -3, and
// rounding down would also turn -2.7 into -3, which is why a range below zero is tried as well.
TEST_F(Slider, APositionIsTruncatedTowardZero) {
  struct Case {
    int min, max;
    double target;
  };
  for (const Case c : {Case{0, 10, 2.7}, Case{-10, 10, -2.7}}) {
    changed.clear();
    ended.clear();
    AppSliderField* s = slider(c.min, c.max);
    show();
    SliderTrack* track = s->slider();
    const QPoint at = pointNear(track, c.target);
    const double position = track->positionAt(at.x());
    // The pixel found is near the target, not on it, so the expected number comes from its true
    // position.
    const int expected = int(std::trunc(position));
    EXPECT_NE(expected, int(std::lround(position))) << "a point where rounding would differ";
    press(track, at);
    EXPECT_TRUE(track->isDragging());
    release(track, at);
    EXPECT_EQ(form.value("volume").toInt(), expected) << position;
    EXPECT_EQ(ended, std::vector<int>{expected});
    EXPECT_FALSE(changed.empty());
    delete s;
  }
}

TEST_F(Slider, EveryMovementStoresTheNumberAndLettingGoEndsOnce) {
  AppSliderField* s = slider(0, 10, 5);
  show();
  SliderTrack* track = s->slider();
  const int y = track->height() / 2;
  press(track, QPoint(track->width() / 2, y));
  for (int x = track->width() / 2; x < track->width() - 5; x += 40) QTest::mouseMove(track, QPoint(x, y));
  processEvents();
  EXPECT_GT(changed.size(), 3);
  EXPECT_TRUE(ended.empty());
  release(track, QPoint(track->width() - 5, y));
  // Five pixels from the widget's edge already counts as the full 10. Anything short of the end
  // would be truncated to 9, so the track's end must lie inside the widget.
  EXPECT_EQ(form.value("volume").toInt(), 10);
  EXPECT_EQ(ended, std::vector<int>{10});
  EXPECT_EQ(track->accessibleName(), "Volume");
}

// The formatter has three outcomes: a text replaces the label, none keeps the default text, and an
// empty text blanks the tick. The slider stands at 3, the blank case, so its tooltip has to fall
// back to "3".
TEST_F(Slider, AnEmptyFormattedLabelHidesItsTickAndTheTooltipFallsBack) {
  AppSliderField* s = slider(1, 5, 3, [](double v, const QString& text) -> std::optional<QString> {
    if (v == 3) return QString();
    if (v == 5) return std::nullopt;
    return text + "x";
  });
  EXPECT_EQ(s->_formatLabel(1, "1"), "1x");
  EXPECT_EQ(s->_formatLabel(5, "5"), "5") << "none keeps the default text";
  EXPECT_EQ(s->slider()->tickLabel(3), "");
  EXPECT_EQ(s->slider()->tooltip(), "3") << "the tooltip shows the default text instead of nothing";
  EXPECT_EQ(s->slider()->ticks(), (QList<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(AppSliderField::wholeNumber(-0.5), 0);
  EXPECT_EQ(AppSliderField::defaultText(2.5), "2.5");
}

// Right to left: the smallest value at the right end, a press near the left end takes the largest
// value, the painted active part runs from the right end to the thumb, and the arrow keys follow
// the picture.
TEST_F(Slider, RightToLeftPutsTheSmallestValueAtTheRightEnd) {
  AppSliderField* s = add(new AppSliderField(&form,
                                             {.name = "shown",
                                              .initialValue = 6,
                                              .min = 2,
                                              .max = 10,
                                              .rightToLeft = true,
                                              .onChangeEnd = [this](int v) { ended.push_back(v); }},
                                             page));
  show();
  SliderTrack* track = s->slider();
  const int y = track->height() / 2;
  // The range 2 to 10 is mirrored: the last pixel reads 2 and the first reads 10.
  EXPECT_DOUBLE_EQ(track->positionAt(track->width() - 1), 2);
  EXPECT_DOUBLE_EQ(track->positionAt(0), 10);
  press(track, QPoint(3, y));
  release(track, QPoint(3, y));
  EXPECT_EQ(form.value("shown").toInt(), 10);
  EXPECT_EQ(ended, std::vector<int>{10});

  // 6 is midway between 2 and 10, which puts the thumb at half the width; the samples are taken 40
  // px to either side of it.
  form.field("shown")->change(6);
  processEvents();
  const QImage image = track->grab().toImage();
  const int thumb = track->width() / 2;
  // The active (blue) part is right of the thumb, the inactive (grey) part left of it.
  const QColor right = image.pixelColor(thumb + 40, 28 + 10);
  const QColor left = image.pixelColor(thumb - 40, 28 + 10);
  // Blue is told from grey by its channels, not by an exact colour: blue exceeds red by more than
  // 40 in the active part, and the two stay within 40 of each other in the inactive one.
  EXPECT_GT(right.blue(), right.red() + 40) << right.name().toStdString();
  EXPECT_LT(std::abs(left.blue() - left.red()), 40) << left.name().toStdString();

  focus(track);
  key(track, Qt::Key_Left);
  EXPECT_EQ(form.value("shown").toInt(), 7) << "left moves toward the larger values";
}

class Checkbox : public test::FormTest {
protected:
  // Replaces any onChanged in the given options, so a test reads the calls from changes instead of
  // passing its own callback.
  AppCheckboxField* checkbox(AppCheckboxField::Options o) {
    o.onChanged = [this](bool v) { changes.push_back(v); };
    return add(new AppCheckboxField(&form, std::move(o), page));
  }
  std::vector<bool> changes;
};

// The box and its label act alike. The clicks store true, false and true; changes is compared
// before the third click and so holds two entries. The accessible object is fetched once and must
// report the later state too.
TEST_F(Checkbox, ABoxOrItsLabelSetsTheOppositeOfTheValue) {
  AppCheckboxField* c = checkbox({.name = "show_age"});
  show();
  click(c->checkbox());
  EXPECT_EQ(form.value("show_age").toBool(), true) << "unset counts as off";
  click(c->labelArea());
  EXPECT_EQ(form.value("show_age").toBool(), false);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c->checkbox());
  EXPECT_EQ(a->role(), QAccessible::CheckBox);
  EXPECT_FALSE(a->state().checked);
  click(c->checkbox());
  EXPECT_TRUE(a->state().checked);
}

// Tries three ways to toggle: the box, the label and the space key. The arrow cursor keeps the
// label from looking clickable.
TEST_F(Checkbox, AReadOnlyCheckboxIgnoresEveryClick) {
  AppCheckboxField* c = checkbox({.name = "eam", .initialValue = true, .readOnly = true});
  show();
  click(c->checkbox());
  click(c->labelArea());
  focus(c->checkbox());
  key(c->checkbox(), Qt::Key_Space);
  EXPECT_EQ(form.value("eam").toBool(), true);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(c->labelArea()->cursor().shape(), Qt::ArrowCursor);
}

// A label left out falls back to the field's name, whereas one given as an empty text stays empty.
// The gray type also has the lighter weight, 400 instead of 500.
TEST_F(Checkbox, TheLabelIsTheGivenTextOrTheFieldName) {
  AppCheckboxField* named = checkbox({.name = "skip_privacy"});
  AppCheckboxField* empty = checkbox({.name = "blank", .label = QString()});
  AppCheckboxField* gray = checkbox({.name = "g", .label = "Scale images", .type = CheckboxType::gray});
  EXPECT_EQ(named->label()->text(), "skip_privacy");
  EXPECT_EQ(empty->label()->text(), "");
  EXPECT_EQ(gray->label()->style().resolvedColor(), QColor::fromRgba(0xFF56667F));
  EXPECT_EQ(gray->label()->style().resolvedFontWeight(), 400);
  EXPECT_EQ(named->label()->style().resolvedFontWeight(), 500);
}

// A height of exactly 1100 belongs to the full size: at 1000 the scale is 0.8, at 1100 it is 1.0.
// The resize is processed before the scale is read again.
TEST_F(Checkbox, TheBoxIsDrawnAt80PercentBelow1100WindowHeight) {
  AppCheckboxField* c = checkbox({.name = "x"});
  show(QSize(1000, 1000));
  EXPECT_EQ(c->checkbox()->scale(), 0.8);
  window.resize(1000, 1100);
  processEvents();
  EXPECT_EQ(c->checkbox()->scale(), 1.0);
}

TEST_F(PickFields, TheSwitchesSliderAndCheckboxesCapture) {
  setLoggedIn(false);
  auto* off = add(new AppSwitchField(&form,
                                     {.name = "off",
                                      .initialValue = false,
                                      .textColorStyle = SwitchTextColorStyle::colorized,
                                      .alignment = RowAlignment::start},
                                     page));
  auto* on = add(new AppSwitchField(&form,
                                    {.name = "on",
                                     .initialValue = true,
                                     .offText = "Hide",
                                     .onText = "Show",
                                     .switchSize = SwitchSize::large,
                                     .textColorStyle = SwitchTextColorStyle::colorized,
                                     .alignment = RowAlignment::start},
                                    page));
  add(new AppSliderField(&form,
                         {.name = "volume",
                          .label = "Probe volume",
                          .initialValue = 3,
                          .min = 0,
                          .max = 5,
                          .interval = 1,
                          .showTicks = true},
                         page))
      ->setFixedWidth(400);
  auto* checked =
      add(new AppCheckboxField(&form, {.name = "show_age", .label = "Show current age", .initialValue = true}, page));
  auto* unchecked = add(new AppCheckboxField(
      &form, {.name = "skip", .label = "Skip the privacy warning", .type = CheckboxType::gray}, page));
  show();
  // Gives a 250 ms knob run time to finish, so the capture shows the knobs at rest.
  advance(300ms);
  const QImage shot = screenshot(&window, "forms", "switch_slider_checkbox");
  // The knob, the lightest part of a track, stands at the side of the value.
  const auto lightness = [&](QRect r) {
    // Clipping to the image keeps the pixel reads within bounds. QRect's right and bottom are
    // inclusive, hence the <= in the loops, and the max with 1 avoids dividing by zero for an
    // empty rectangle.
    r &= shot.rect();
    long sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) sum += shot.pixelColor(x, y).lightness();
    return double(sum) / double(std::max(1, r.width() * r.height()));
  };
  for (auto [field, right] : {std::pair{off, false}, std::pair{on, true}}) {
    const QRect track = test::rectIn(field->track(), &window);
    const QRect leftHalf(track.topLeft(), QSize(track.width() / 2, track.height()));
    // Shifts the half so that it ends at the track's right edge. For an odd width the middle
    // column falls in neither half: at 55 px the halves are columns 0 to 26 and 28 to 54.
    const QRect rightHalf = leftHalf.translated(track.width() - leftHalf.width(), 0);
    EXPECT_EQ(lightness(rightHalf) > lightness(leftHalf), right) << field->objectName().toStdString();
  }
  // A ticked box is filled; an empty one is only outlined.
  const QRect tickedBox = test::rectIn(checked->checkbox(), &window);
  const QRect emptyBox = test::rectIn(unchecked->checkbox(), &window);
  const auto whiteShare = [&](QRect r) {
    return double(test::pixelsNear(shot, r, Qt::white, 24)) / double(std::max(1, r.width() * r.height()));
  };
  // The share of near-white pixels in the filled box must be lower by more than five percentage
  // points, so a tiny difference in drawing does not pass.
  EXPECT_LT(whiteShare(tickedBox) + 0.05, whiteShare(emptyBox));
}

}  // namespace
