// What a screen reader does with each kind of kit control, through Qt's accessibility interfaces,
// against what the mouse does with it: the same path, so the same result (a switch's veto
// included), at once rather than on a wall-clock timer.

#include "form_test_support.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <functional>

#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_date_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_slider_field.h"
#include "views/shared/forms/app_switch_field.h"

using namespace vx;
using namespace vx::views;

namespace {

// Runs each kind of control through two fresh copies, one clicked and one driven through its
// accessible interface, and compares what they leave behind as text. A `Kind` builds a `Control`,
// whose closures work the widget and then describe its state; `run` clears the page, builds, acts
// and returns that description. The form, window and dialogs are shared by all the runs of a test,
// so each copy gets its own field name and anything it opens is closed before the next.
class KitAccessibleActions : public test::FormTest {
protected:
  // One control made twice: once worked with the mouse, once through its accessible interface.
  struct Control {
    // Often an inner part, such as a switch's track or a date field's calendar button, and not the
    // whole field. The mouse closure works the same widget, so both routes start from one place.
    QWidget* target = nullptr;  // the widget a screen reader works with
    std::function<void()> mouse;
    std::function<void(QAccessibleInterface*)> reader;
    // Called once, after the events have been processed. It may also close what the control
    // opened, so it must read the state before it does so.
    std::function<QString()> outcome;
  };
  struct Kind {
    const char* what;
    std::function<Control(const QString& name)> make;
    // Keeps the comparison from passing when both routes fail alike, for example when neither does
    // anything.
    QString expected;
  };

  // Each run on an empty page: the one control alone, no dialog open.
  QString run(const Kind& kind, bool withReader) {
    // `takeAt` hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both are deleted here, the widget first because it is reached through the item.
    while (QLayoutItem* item = column->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    processEvents();
    // The suffix keeps the two copies apart in the shared form; under one name the second could
    // meet the value that the first left there.
    Control c = kind.make(QString::fromLatin1(kind.what) + (withReader ? ".reader" : ".mouse"));
    if (!window.isVisible()) show();
    // Forces the layout to run now, so the new control has its real size and place before the
    // mouse closure works out where to click.
    column->activate();
    processEvents();
    if (!withReader) {
      c.mouse();
    } else {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.target);
      // Returned as an outcome so that the comparison fails with readable text and the reader
      // closure is never given a null pointer.
      if (!a) return QStringLiteral("no accessible interface");
      c.reader(a);
    }
    processEvents();
    return c.outcome();
  }

  static std::function<void(QAccessibleInterface*)> action(const QString& name) {
    // `name` is captured by value because the closure outlives this call. A failed ASSERT leaves
    // only the closure: `run` goes on, and the unchanged outcome is then reported as a second
    // failure.
    return [name](QAccessibleInterface* a) {
      QAccessibleActionInterface* actions = a->actionInterface();
      ASSERT_NE(actions, nullptr);
      ASSERT_TRUE(actions->actionNames().contains(name)) << actions->actionNames().join(',').toStdString();
      actions->doAction(name);
    };
  }

  Control switchControl(const QString& name, bool allow, std::function<void(QAccessibleInterface*)> reader) {
    // Shared between the veto callback, which the field keeps, and the outcome closure, so the
    // list lives as long as either needs it.
    auto asked = std::make_shared<QStringList>();
    auto* s = add(new AppSwitchField(&form,
                                     {.name = name,
                                      .initialValue = false,
                                      .beforeChange =
                                          [asked, allow](bool next) {
                                            asked->append(next ? "asked on" : "asked off");
                                            return allow;
                                          }},
                                     page));
    return {s->track(), [this, s] { click(s->track()); }, std::move(reader),
            [this, s, name, asked] {
              // Reads the form's value and the track's own state, since a veto has to hold in
              // both. A refused change gives "asked on value=0 checked=0": the question was put
              // once and nothing moved.
              return asked->join(',') +
                     QStringLiteral(" value=%1 checked=%2").arg(form.value(name).toBool()).arg(s->track()->isChecked());
            }};
  }

  Control checkboxControl(const QString& name, std::function<void(QAccessibleInterface*)> reader) {
    auto* c = add(new AppCheckboxField(&form, {.name = name, .initialValue = false}, page));
    return {
        c->checkbox(), [this, c] { click(c->checkbox()); }, std::move(reader),
        [this, c, name] {
          return QStringLiteral("value=%1 checked=%2").arg(form.value(name).toBool()).arg(c->checkbox()->isChecked());
        }};
  }
};

TEST_F(KitAccessibleActions, EveryKindDoesThroughTheScreenReaderWhatItDoesThroughTheMouse) {
  const std::vector<Kind> kinds = {
      {"switch toggled",
       [this](const QString& n) { return switchControl(n, true, action(QAccessibleActionInterface::toggleAction())); },
       "asked on value=1 checked=1"},
      {"switch pressed",
       [this](const QString& n) { return switchControl(n, true, action(QAccessibleActionInterface::pressAction())); },
       "asked on value=1 checked=1"},
      {"switch vetoed",
       [this](const QString& n) { return switchControl(n, false, action(QAccessibleActionInterface::toggleAction())); },
       "asked on value=0 checked=0"},
      {"checkbox toggled",
       [this](const QString& n) { return checkboxControl(n, action(QAccessibleActionInterface::toggleAction())); },
       "value=1 checked=1"},
      {"checkbox pressed",
       [this](const QString& n) { return checkboxControl(n, action(QAccessibleActionInterface::pressAction())); },
       "value=1 checked=1"},
      {"button",
       [this](const QString&) {
         // A count and not a flag, so an action that fired the handler twice would show as
         // "pressed 2".
         auto presses = std::make_shared<int>(0);
         auto* b =
             add(new AppButton(ButtonType::primary, {.text = "Save", .onPressed = [presses] { ++*presses; }}, page));
         return Control{b, [this, b] { click(b); }, action(QAccessibleActionInterface::pressAction()),
                        [presses] { return QStringLiteral("pressed %1").arg(*presses); }};
       },
       "pressed 1"},
      {"slider",
       [this](const QString& n) {
         // Collects each reported end of a change; a route that reported it twice would give
         // "ends=7,7" and not "ends=7".
         auto ends = std::make_shared<QList<int>>();
         auto* s = add(new AppSliderField(&form,
                                          {.name = n,
                                           .label = "Volume",
                                           .initialValue = 2,
                                           .min = 0,
                                           .max = 10,
                                           .onChangeEnd = [ends](int v) { ends->append(v); }},
                                          page));
         SliderTrack* track = s->slider();
         const auto mouse = [this, track] {
           // Searches for the first pixel whose rounded value reaches 7 instead of computing it,
           // so the test does not depend on the track's width or margins. The slider starts at 2,
           // so 7 is a real change.
           int x = 0;
           while (x < track->width() && AppSliderField::wholeNumber(track->positionAt(x)) < 7) ++x;
           press(track, QPoint(x, track->height() / 2));
           release(track, QPoint(x, track->height() / 2));
         };
         const auto reader = [](QAccessibleInterface* a) {
           QAccessibleValueInterface* value = a->valueInterface();
           ASSERT_NE(value, nullptr);
           EXPECT_EQ(value->maximumValue().toInt(), 10);
           // One call stands for the whole drag: it must move the track, update the form and
           // report the end of the change, as the press and release do together.
           value->setCurrentValue(7);
         };
         return Control{track, mouse, reader, [this, n, ends, track] {
                          QStringList e;
                          for (int v : *ends) e << QString::number(v);
                          return QStringLiteral("value=%1 ends=%2 shown=%3")
                              .arg(form.value(n).toInt())
                              .arg(e.join(','))
                              .arg(track->value());
                        }};
       },
       "value=7 ends=7 shown=7"},
      {"dropdown",
       [this](const QString& n) {
         auto* d = add(new AppDropdownField(
             &form, {.name = n, .items = {{QString("F"), "Female"}, {QString("M"), "Male"}}}, page));
         return Control{d->button(), [this, d] { click(d->button()); },
                        action(QAccessibleActionInterface::pressAction()),
                        [d] {
                          // Read before `hidePopup`, which would make it false; the popup is
                          // closed so that the next run starts with no menu open.
                          const bool open = d->button()->view() && d->button()->view()->isVisible();
                          d->button()->hidePopup();
                          return QStringLiteral("menu open=%1").arg(open);
                        }};
       },
       "menu open=1"},
      {"date field",
       [this](const QString& n) {
         // Taken once so that both limits come from the same moment; the lower one lies 365 * 100
         // = 36500 days before it.
         const Timestamp now = Timestamp::nowUtc();
         auto* f = add(new AppDateField({.name = n,
                                         .formKey = &form,
                                         .minDate = Timestamp::utc(now.toUtc() - std::chrono::hours(24 * 365 * 100)),
                                         .maxDate = now,
                                         .dialogs = dialogs},
                                        page));
         return Control{f->calendarButton(), [this, f] { click(f->calendarButton()); },
                        action(QAccessibleActionInterface::pressAction()),
                        [this, f] {
                          DatePickerDialog* picker = f->pickerDialog();
                          // Closed so that the next run finds no dialog open. Afterwards the
                          // pointer is only compared with null, never followed, so it does not
                          // matter whether closing destroys the picker.
                          if (picker) dialogs->close(picker);
                          return QStringLiteral("picker open=%1").arg(picker != nullptr);
                        }};
       },
       "picker open=1"},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    // The mouse goes first and is held to the written expectation, and the reader is then held to
    // the mouse. A failure of the second check alone therefore points at the accessible route.
    const QString byMouse = run(kind, false);
    const QString byReader = run(kind, true);
    EXPECT_EQ(byMouse, kind.expected);
    EXPECT_EQ(byReader, byMouse);
  }
}

}  // namespace
