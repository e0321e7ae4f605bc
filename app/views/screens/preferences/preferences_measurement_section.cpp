/*
 * Lays out the exam settings as rows with a label and one control for each of the two columns,
 * followed by a single switch for the probe connection. A new preference map replaces the form and
 * the scroll area, and the builder methods read the first value of their control from that map. On
 * a change, a control's callback starts a write from the measurement namespace through run(),
 * which does not wait for it. The text fields are the exception: they note an edit in dirty_ and
 * write when the edit completes. That set outlives a rebuild, while the widgets do not.
 */
#include "views/screens/preferences/preferences_measurement_section.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_slider_field.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/edit_filters.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace ps = preferences_strings;
using measurement::Column;

namespace {

constexpr Column columns[] = {Column::source, Column::jingWell};
// From this window width on, the labels get their wide column. It is also the width assumed when
// there is no window to measure.
constexpr int wideWindow = 850;
constexpr int wideLabel = 190;
constexpr int narrowLabel = 100;
constexpr int fieldWidth = 45;
constexpr int fieldGap = 30;
constexpr int choiceWidth = 100;
constexpr int timeChoiceWidth = 120;
constexpr int sliderWidth = 200;
constexpr int persistentSwitchWidth = 180;

// Takes over the write and detaches it, so the controls' callbacks can stay plain functions that
// return at once.
void run(QCoro::Task<bool> write) { spawn(measurement::finished(std::move(write))); }

// A cell of a column: the control centred in an equal share of the row.
QWidget* cell(QWidget* control, QWidget* parent, int after = 0) {
  auto* box = new QWidget(parent);
  auto* layout = new QHBoxLayout(box);
  // The right margin takes part in the centring: with `after` at 30 the control sits 15 pixels
  // left of the middle of the cell.
  layout->setContentsMargins(0, 0, after, 0);
  // The controls are made without a parent; from here on the box owns them.
  control->setParent(box);
  layout->addWidget(control, 0, Qt::AlignCenter);
  return box;
}

}  // namespace

PreferencesMeasurementSection::PreferencesMeasurementSection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent) {
  // setPreferences puts the scroll area into this layout, so it must exist before the first map
  // comes.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

QString PreferencesMeasurementSection::fieldName(Column column, const QString& name) const {
  // Both columns share one form and one dirty_ set, so the prefix keeps their fields apart:
  // "MeasurementOrder" becomes "sourceMeasurementOrder" or "jingWellMeasurementOrder".
  return (column == Column::source ? QStringLiteral("source") : QStringLiteral("jingWell")) + name;
}

void PreferencesMeasurementSection::setPreferences(const DatabasePreferencesMap& preferences) {
  // The controls hold a pointer to the form, so they are deleted ahead of it. dirty_ is left as it
  // is: a field edited before the rebuild still counts as edited afterwards.
  delete content_;
  delete form_;
  form_ = new AppForm(this);
  auto* scroll = new FittedScrollArea(this);
  scroll->setObjectName(QStringLiteral("measurementSection.scroll"));
  scroll->setContent(buildContent(preferences));
  content_ = scroll;
  layout()->addWidget(scroll);
  scroll->show();
}

QWidget* PreferencesMeasurementSection::buildContent(const DatabasePreferencesMap& preferences) {
  auto* inner = new QWidget;
  inner->setObjectName(QStringLiteral("measurementSection.content"));
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, theme::space::m, 0, theme::space::m);
  column->setSpacing(0);
  // The width is taken once for each build, so the label column and the rule keep their size until
  // the next map. A window of 850 gives labels of 190 pixels, one of 849 gives 100.
  const int windowWidth = window() ? window()->width() : wideWindow;
  const int labelWidth = windowWidth >= wideWindow ? wideLabel : narrowLabel;

  // The label has a fixed width and the two controls share the rest equally by their stretch of 1.
  // This lines the columns up from row to row, although the rows are separate layouts.
  const auto row = [&](QWidget* label, QWidget* source, QWidget* jingWell) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    label->setFixedWidth(labelWidth);
    line->addWidget(label, 0, Qt::AlignVCenter);
    line->addWidget(source, 1);
    line->addWidget(jingWell, 1);
    // The cells come without a parent. Qt gives the widgets of a nested layout to the widget of
    // the outer one, so this call makes `inner` their owner.
    column->addLayout(line);
  };
  const auto divider = [&](int above) {
    column->addSpacing(above);
    column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, inner));
    column->addSpacing(theme::space::m);
  };

  // The empty widget stands in the label column, so that the headings land above their own
  // controls.
  row(new QWidget(inner),
      AppText::h3(ps::sourcePoints, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}, inner),
      AppText::h3(ps::jingWellPoints, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}, inner));
  auto* rule = new QFrame(inner);
  // The rule starts at a fifth of the window and is seven tenths wide: in a window of 1000 it runs
  // from 200 to 900, measured from the left edge of the content.
  rule->setFixedSize(windowWidth * 7 / 10, theme::thickRule);
  rule->setStyleSheet(QStringLiteral("background: %1;").arg(outlineGreyColor.name()));
  auto* ruleRow = new QHBoxLayout;
  ruleRow->setContentsMargins(windowWidth / 5, theme::space::sPlus, 0, theme::space::sPlus);
  ruleRow->addWidget(rule);
  ruleRow->addStretch();
  column->addLayout(ruleRow);

  const auto label = [&](const QString& text) { return AppText::body(text, {}, inner); };
  // `make` runs twice, once for each column, before `both` returns. The builders may therefore
  // capture by reference, while callbacks kept by a control must copy what they use.
  const auto both = [&](const QString& text, const std::function<QWidget*(Column)>& make, int above = 10) {
    row(label(text), make(Column::source), make(Column::jingWell));
    divider(above);
  };

  // The two texts before the last argument are the off and the on text, in that order: off means
  // pairs here, and on means anatomical.
  both(ps::measurementOrder, [&](Column c) {
    return switchControl(c, measurement::orderSwitch, preferences, ps::measurementOrder, ps::pairs, ps::anatomical,
                         ps::orderWords);
  });
  // Off stands for proportional and on for fixed.
  both(ps::calculations, [&](Column c) {
    return switchControl(c, measurement::calculationsSwitch, preferences, ps::calculations, ps::proportional, ps::fixed,
                         ps::calculationsWords);
  });
  both(ps::normalRange, [&](Column c) {
    return textControl(c, measurement::normalRangeKey, preferences, ps::normalRange, ps::normalRangeWords);
  });
  // Copies for the callbacks below, which run long after this method has returned and perhaps
  // after the section is gone.
  QPointer<PreferencesMeasurementSection> self(this);
  const ScreenContext context = context_;
  // The increment is shown just as it is stored. The time and the retests below first pass through
  // shownMeasurementTime and shownRetest, which choose the entry to show.
  both(ps::increment, [&](Column c) {
    return choiceControl(c, measurement::incrementKey, measurement::incrementEntries(),
                         storedSetting(preferences, measurement::key(c, measurement::incrementKey)), ps::increment,
                         choiceWidth, [self, context, c](std::optional<QString> chosen) {
                           run(measurement::storeChoice(context, self.data(), c, measurement::incrementKey, chosen,
                                                        QStringLiteral("2"), ps::incrementWords));
                         });
  });
  both(ps::measurementTime, [&](Column c) {
    return choiceControl(c, measurement::timedSecondsKey, measurement::measurementTimeEntries(),
                         measurement::shownMeasurementTime(preferences, c), ps::measurementTime, timeChoiceWidth,
                         [self, context, c](std::optional<QString> chosen) {
                           run(measurement::storeMeasurementTime(context, self.data(), c, chosen));
                         });
  });
  both(ps::retestsSplits, [&](Column c) {
    return choiceControl(c, measurement::retestKey, measurement::retestEntries(),
                         measurement::shownRetest(preferences, c), ps::retestsSplits, choiceWidth,
                         [self, context, c](std::optional<QString> chosen) {
                           run(measurement::storeChoice(context, self.data(), c, measurement::retestKey, chosen,
                                                        QStringLiteral("ask"), ps::retestWords));
                         });
  });
  both(ps::splitValue, [&](Column c) {
    return textControl(c, measurement::splitValueKey, preferences, ps::splitValue, ps::splitValueWords);
  });
  // The slider row asks for 20 pixels above its divider instead of the usual 10.
  both(
      ps::targetPressure, [&](Column c) { return pressureControl(c, preferences); }, 20);

  // One setting for both columns, hence neither a column prefix in its name nor a second cell. A
  // value other than "true", or none, shows as no.
  auto* persistent = new AppSwitchField(
      form_,
      {.name = QStringLiteral("persistentProbeConnection"),
       .initialValue = storedSetting(preferences, measurement::persistentKey) == QStringLiteral("true"),
       .offText = ps::no,
       .onText = ps::yes,
       .onChanged =
           [self, context](bool on) {
             if (self) run(measurement::storePersistentConnection(context, self.data(), on));
           }},
      inner);
  persistent->setObjectName(QStringLiteral("measurementSection.persistentProbeConnection"));
  persistent->track()->setAccessibleName(ps::keepProbeConnection);
  persistent->setFixedWidth(persistentSwitchWidth);
  auto* last = new QHBoxLayout;
  last->setContentsMargins(theme::space::m, 0, 0, 0);
  last->addWidget(label(ps::keepProbeConnection), 1, Qt::AlignVCenter);
  last->addWidget(persistent, 0, Qt::AlignVCenter);
  column->addLayout(last);
  column->addStretch();
  return inner;
}

QWidget* PreferencesMeasurementSection::switchControl(Column column, const measurement::SwitchSetting& setting,
                                                      const DatabasePreferencesMap& preferences, const QString& label,
                                                      const QString& offText, const QString& onText,
                                                      const QString& words) {
  QPointer<PreferencesMeasurementSection> self(this);
  const ScreenContext context = context_;
  // The field name follows from the setting's source key, and whatever is not the order key gets
  // the calculations name. A third switch setting would need a branch of its own here, or two
  // fields of the form would share a name.
  const QString name =
      fieldName(column, setting.sourceKey == measurement::orderKey ? QStringLiteral("MeasurementOrder")
                                                                   : QStringLiteral("MeasurementCalculations"));
  auto* control =
      new AppSwitchField(form_,
                         {.name = name,
                          .initialValue = measurement::switchOn(preferences, column, setting),
                          .offText = offText,
                          .onText = onText,
                          .onChanged =
                              [self, context, column, setting, words](bool on) {
                                // `setting` and `words` are references in this method, but the
                                // callback captures copies, so it does not depend on the caller's
                                // objects.
                                if (!self) return;
                                run(measurement::storeSwitch(context, self.data(), column, setting, on, words));
                              }},
                         nullptr);
  control->setObjectName(QStringLiteral("measurementSection.") + name);
  control->track()->setAccessibleName(measurement::controlName(column, label));
  // The cell is returned without a parent and gets one when its row joins the column.
  return cell(control, nullptr);
}

QWidget* PreferencesMeasurementSection::textControl(Column column, const QString& sourceKey,
                                                    const DatabasePreferencesMap& preferences, const QString& label,
                                                    const QString& words) {
  QPointer<PreferencesMeasurementSection> self(this);
  const ScreenContext context = context_;
  // As with the switches, the name is a choice between two keys: a key other than the normal
  // range's is taken as the split value.
  const QString name =
      fieldName(column, sourceKey == measurement::normalRangeKey ? QStringLiteral("MeasurementCalculationsNormalRange")
                                                                 : QStringLiteral("MeasurementCalculationsSplitValue"));
  // Worked out from the map at build time; the next map decides anew whether this column's fields
  // are open for editing.
  const bool editable = measurement::fieldsEditable(preferences, column);
  // The form has a guard of its own, because a rebuild deletes it while the section lives on. A
  // completion that comes after that must not read from it.
  QPointer<AppForm> form = form_;
  // Enter and the loss of focus both complete an edit; only an edited field saves.
  const auto save = [self, form, context, column, sourceKey, words, name] {
    // Without the dirty check, merely tabbing through an untouched field would write to the
    // database. The name stays in the set, so a field edited once stores on later completions too.
    if (!self || !form || !self->dirty_.contains(name)) return;
    // The text is read from the form at completion, so half-typed numbers are not stored: typing
    // 120 stores 120, not 1 and 12 on the way.
    run(measurement::storeField(context, self.data(), column, sourceKey, form->value(name).toString(), words));
  };
  // Digits alone and at most three of them, so a number typed here lies between 0 and 999.
  auto* field = new AppTextField(
      form_,
      {.name = name,
       .initialValue = storedSetting(preferences, measurement::key(column, sourceKey)),
       .readOnly = !editable,
       .textAlign = Qt::AlignCenter,
       .inputFormatters = {editFilters::digitsOnly(), editFilters::lengthLimit(3)},
       .maxLength = 3,
       .width = fieldWidth,
       .contentPadding = QMargins(theme::space::xs, theme::space::sm, theme::space::xs, theme::space::sm),
       .onChanged =
           [self, name](const QString&) {
             if (self) self->dirty_.insert(name);
           },
       .onEditingComplete = save,
       .completeOnBlur = true},
      nullptr);
  field->setObjectName(QStringLiteral("measurementSection.") + name);
  field->lineEdit()->setAccessibleName(measurement::controlName(column, label));
  // Read-only just stops typing. A disabled field cannot take the focus either, so it has no blur
  // that could complete an edit.
  field->setEnabled(editable);
  field->setFixedWidth(fieldWidth);
  // The source field keeps 30 pixels free to its right, between the two narrow boxes.
  return cell(field, nullptr, column == Column::source ? fieldGap : 0);
}

QWidget* PreferencesMeasurementSection::choiceControl(Column column, const QString& sourceKey,
                                                      const measurement::Entries& entries, std::optional<QString> shown,
                                                      const QString& label, int width,
                                                      std::function<void(std::optional<QString>)> store) {
  QString name;
  // The key picks the field name, with the timed seconds as the last resort. A further dropdown
  // needs its own branch to keep names unique within the form.
  if (sourceKey == measurement::incrementKey) name = fieldName(column, QStringLiteral("MeasurementIncrement"));
  else if (sourceKey == measurement::retestKey) name = fieldName(column, QStringLiteral("RetestSplits"));
  else name = fieldName(column, QStringLiteral("MeasurementMethodTimedSeconds"));
  AppDropdownField::Items items;
  for (const auto& [value, text] : entries) items.append({FieldValue(value), text});
  // A missing value becomes an invalid FieldValue, which leaves the dropdown without a chosen
  // entry. The callback translates the other way: an invalid value reaches `store` as nullopt, a
  // valid one as its string.
  auto* control =
      new AppDropdownField(form_,
                           {.name = name,
                            .items = items,
                            .initialValue = shown ? FieldValue(*shown) : FieldValue(),
                            .width = width,
                            .onChanged =
                                [store](const FieldValue& value) {
                                  store(value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt);
                                }},
                           nullptr);
  control->setObjectName(QStringLiteral("measurementSection.") + name);
  control->button()->setAccessibleName(measurement::controlName(column, label));
  return cell(control, nullptr);
}

QWidget* PreferencesMeasurementSection::pressureControl(Column column, const DatabasePreferencesMap& preferences) {
  QPointer<PreferencesMeasurementSection> self(this);
  const ScreenContext context = context_;
  const QString name = fieldName(column, QStringLiteral("MeasurementTargetPressure"));
  // The slider works in positions 0 to 3, four stops, and not in the stored value.
  // pressurePosition turns the stored value into a position, and storeTargetPressure is given the
  // position. The write hangs on the end of a change, so dragging from 0 to 3 does not store the
  // stops in between.
  auto* slider =
      new AppSliderField(form_,
                         {.name = name,
                          .initialValue = measurement::pressurePosition(
                              storedSetting(preferences, measurement::key(column, measurement::targetPressureKey))),
                          .min = 0,
                          .max = 3,
                          .interval = 1,
                          .showTicks = true,
                          .labelFormatter = [](double, const QString& text) -> std::optional<QString> {
                            return measurement::pressureLabel(text);
                          },
                          .onChangeEnd =
                              [self, context, column](int position) {
                                if (self) run(measurement::storeTargetPressure(context, self.data(), column, position));
                              }},
                         nullptr);
  slider->setObjectName(QStringLiteral("measurementSection.") + name);
  slider->slider()->setAccessibleName(measurement::controlName(column, ps::targetPressure));
  slider->setFixedWidth(sliderWidth);
  return cell(slider, nullptr);
}

}  // namespace vx::views
