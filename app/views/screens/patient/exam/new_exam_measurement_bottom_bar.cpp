/*
 * Shows the exam's readings as a grid of text fields in two rows, with the point-set switch,
 * restart and save beside it. The form model owns the values, errors and focus, and the fields
 * mirror it: typing goes to setFieldValue(), and the model's signals come back through showField()
 * and focusEditor(). syncing_ marks writes that come from the model, so they are not sent back to
 * it. A layout change of the model rebuilds the fields. Keyboard focus that leaves the form is
 * brought back to the exam's current field unless a dialog holds it.
 */
#include "views/screens/patient/exam/new_exam_measurement_bottom_bar.h"

#include "views/screens/patient/new_graph_button.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "exam_flow/exam_preferences.h"
#include "exam_flow/exam_strings.h"
#include "exam_flow/measurement_bar_controller.h"
#include "exam_flow/measurement_form_model.h"
#include "exam_flow/new_exam_points_order.h"
#include "providers/database_preferences_provider.h"
#include "providers/new_exam_provider.h"
#include "state/state.h"
#include "utils/spawn.h"
#include "views/screens/patient/exam/exam_glyphs.h"
#include "views/screens/patient/exam/exam_screen_strings.h"
#include "views/screens/patient/exam/exam_screen_style.h"
#include "views/screens/patient/exam/new_exam_confirm_restart_exam_popover.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::exam {

using providers::ExamMode;
using providers::newExamProvider;

namespace {

// A button's content: an icon over a text.
QWidget* iconOverText(ExamGlyph glyph, const QString& text, const QColor& color) {
  auto* box = new QWidget;
  // The icon and the text cover the button's face, so mouse events must pass through them to reach
  // the button.
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(views::theme::space::xs, views::theme::space::xs, views::theme::space::xs,
                             views::theme::space::xs);
  column->setSpacing(views::theme::space::xxs);
  column->addWidget(new ExamIcon(glyph, style::buttonIconSize, color, box), 0, Qt::AlignHCenter);
  column->addWidget(views::AppText::body(text, {.color = color, .fontWeight = 600, .textAlign = Qt::AlignCenter}, box),
                    0, Qt::AlignHCenter);
  return box;
}

// Starts with the widget itself and climbs its parents, so the host counts as inside its own
// layer; null gives false.
bool insideDialogLayer(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (qobject_cast<const views::ModalHost*>(w)) return true;
  return false;
}

}  // namespace

// The fields' container: keyboard traversal inside it is the form's.
class NewExamMeasurementBottomBar::FieldGrid : public QWidget {
public:
  FieldGrid(NewExamMeasurementBottomBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {}

protected:
  // Qt passes Tab and Shift+Tab from the focused field up its parents until it gets here. True is
  // returned even when the model did not move, so Tab does not carry the focus out of the grid.
  bool focusNextPrevChild(bool next) override {
    bar_->moveFocus(next);
    return true;
  }

private:
  NewExamMeasurementBottomBar* bar_;
};

NewExamMeasurementBottomBar::NewExamMeasurementBottomBar(const views::ScreenContext& context, ExamUi ui,
                                                         MeasurementBarController& controller,
                                                         std::function<QCoro::Task<>()> save, QWidget* parent)
    : QWidget(parent),
      context_(context),
      ui_(ui),
      controller_(controller),
      form_(controller.form()),
      save_callback_(std::move(save)),
      buttonsFrame_(this, [this] { refreshButtons(); }),
      preferencesFrame_(this, [this] { refreshPreferences(); }) {
  setObjectName(QStringLiteral("newExam.bottomBar"));
  // Two pages, one shown at a time: the missing-preference text or the form. The form is hidden,
  // not deleted, so its fields keep their contents while the text is up.
  stack_ = new QStackedLayout(this);
  missing_ = views::AppText::h3(QString(), {.textAlign = Qt::AlignCenter, .caseType = views::AppTextCaseType::none});
  missing_->setObjectName(QStringLiteral("bottomBar.missingPreference"));
  stack_->addWidget(missing_);

  content_ = new QWidget;
  stack_->addWidget(content_);
  auto* row = new QHBoxLayout(content_);
  row->setContentsMargins(style::pagePadding, 0, style::pagePadding, 0);
  row->setSpacing(style::pagePadding);

  grid_ = new FieldGrid(this, content_);
  grid_->setObjectName(QStringLiteral("bottomBar.form"));
  gridLayout_ = new QGridLayout(grid_);
  gridLayout_->setContentsMargins(0, 0, 0, 0);
  gridLayout_->setHorizontalSpacing(style::fieldSpacing);
  gridLayout_->setVerticalSpacing(style::fieldSpacing);
  row->addWidget(grid_, 1);

  pointSetColumn_ = new QWidget(content_);
  pointSetColumn_->setObjectName(QStringLiteral("bottomBar.pointSet"));
  pointSetColumn_->setFixedWidth(style::pointSetWidth);
  auto* pointSetLayout = new QVBoxLayout(pointSetColumn_);
  pointSetLayout->setContentsMargins(0, 0, 0, 0);
  pointSetLayout->addStretch();
  pointSetLayout->addWidget(
      views::AppText::body(screenStrings::pointSetQuestion, {.color = style::ink, .textAlign = Qt::AlignCenter}));
  row->addWidget(pointSetColumn_);

  auto* buttons = new QWidget(content_);
  buttons->setFixedWidth(style::buttonColumnWidth);
  auto* buttonColumn = new QVBoxLayout(buttons);
  buttonColumn->setContentsMargins(0, 0, 0, 0);
  buttonColumn->setSpacing(style::fieldSpacing);
  auto* topButtons = new QHBoxLayout;
  topButtons->setSpacing(style::fieldSpacing);
  restart_ = new views::AppButton(views::ButtonType::secondary,
                                  {.child = iconOverText(ExamGlyph::history, screenStrings::restartGraph, style::ink),
                                   .onPressed = [this] { pressRestart(); },
                                   .size = QSize(style::restartButtonWidth, style::restartButtonHeight)},
                                  buttons);
  restart_->setObjectName(QStringLiteral("bottomBar.restartGraph"));
  restart_->setAccessibleName(QStringLiteral("RESTART GRAPH"));
  topButtons->addWidget(restart_);
  // The help video button, beside RESTART GRAPH.
  helpVideoSlot_ = new QWidget(buttons);
  helpVideoSlot_->setObjectName(QStringLiteral("bottomBar.helpVideoSlot"));
  helpVideoSlot_->setLayout(new QHBoxLayout);
  helpVideoSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  helpVideoSlot_->layout()->addWidget(new views::NewGraphVideoButton(context_.router, helpVideoSlot_));
  topButtons->addWidget(helpVideoSlot_, 1);
  buttonColumn->addLayout(topButtons);
  save_ = new views::AppButton(views::ButtonType::primary,
                               {.child = iconOverText(ExamGlyph::save, screenStrings::save, QColor(Qt::white)),
                                .onPressed = [this] { pressSave(); },
                                .size = QSize(style::buttonColumnWidth, style::saveButtonHeight)},
                               buttons);
  save_->setObjectName(QStringLiteral("bottomBar.save"));
  save_->setAccessibleName(screenStrings::save);
  buttonColumn->addWidget(save_);
  row->addWidget(buttons, 0, Qt::AlignVCenter);

  connect(&form_, &MeasurementFormModel::layoutChanged, this, [this] { buildFields(); });
  // The field follows the model at once; the state of the buttons depends on the whole form and is
  // refreshed through buttonsFrame_.
  connect(&form_, &MeasurementFormModel::fieldChanged, this, [this](const QString& key) {
    showField(key);
    buttonsFrame_.request();
  });
  connect(&form_, &MeasurementFormModel::focusGained, this, [this](const QString& key) {
    focusEditor(key);
    buttonsFrame_.request();
  });
  // Connected to the application and not to the fields, because returning the focus also requires
  // knowing of moves between widgets outside this bar.
  connect(qApp, &QApplication::focusChanged, this, &NewExamMeasurementBottomBar::onQtFocusChanged);
  state_ = context_.container->listen(newExamProvider, this, [this] { buttonsFrame_.request(); });
  preferences_ =
      context_.container->listen(providers::databasePreferencesProvider, this, [this] { preferencesFrame_.request(); });

  // The signals connected above report changes from now on, so the present state has to be shown
  // once by hand.
  buildFields();
  refreshPreferences();
  refreshButtons();
}

NewExamMeasurementBottomBar::~NewExamMeasurementBottomBar() {
  // The child fields are destroyed after this body, and deleting a focused one makes Qt report a
  // focus change. Still connected, the slot would then run on a bar whose members are already
  // gone.
  disconnect(qApp, &QApplication::focusChanged, this, &NewExamMeasurementBottomBar::onQtFocusChanged);
  if (state_) state_->cancel();
  if (preferences_) preferences_->cancel();
}

// Looked up on each call instead of being kept, so a changed scale applies from the next
// keystroke.
bool NewExamMeasurementBottomBar::fullScale() const { return exam::fullScale(*loadedPreferences(*context_.container)); }

QString NewExamMeasurementBottomBar::missingPreferenceText() const {
  return stack_->currentWidget() == missing_ ? missing_->sourceText() : QString();
}

void NewExamMeasurementBottomBar::refreshPreferences() {
  const auto preferences = loadedPreferences(*context_.container);
  const ExamMode mode = context_.container->read(newExamProvider)->currentMode;
  QString missing;
  // The scale is tested first, so with both settings absent the text speaks of the scale; the
  // measurement order is named once the scale is there.
  if (!settingText(*preferences, QStringLiteral("measurement_scale"))) missing = screenStrings::noScalePreference;
  else if (!settingText(*preferences, modePreferenceName(mode, QStringLiteral("measurement_order"))))
    missing =
        mode == ExamMode::source ? screenStrings::noSourceOrderPreference : screenStrings::noJingWellOrderPreference;
  missing_->setText(missing);
  stack_->setCurrentWidget(missing.isEmpty() ? content_ : static_cast<QWidget*>(missing_));
}

void NewExamMeasurementBottomBar::buildFields() {
  // The number of columns and the point behind a field depend on the model's layout, so the
  // widgets are made anew instead of being adapted. The readings live in the model and are not
  // lost.
  for (QWidget* w : gridItems_) delete w;
  gridItems_.clear();
  fields_.clear();
  while (gridLayout_->count() > 0) delete gridLayout_->takeAt(0);

  const QList<MeasurementFormModel::Field>& fields = form_.fields();
  // The grid has a header in row 0, the left side in row 1 and the right side in row 2. Column 0
  // holds the side labels, so channel c stands in column c + 1.
  const int columns = form_.screening() ? 6 : 12;
  const QStringList channels = NewExamPointsOrder::channelsList(form_.mode());

  auto* leftLabel = views::AppText::body(screenStrings::leftRow, {.color = style::ink, .fontWeight = 700});
  auto* rightLabel = views::AppText::body(screenStrings::rightRow, {.color = style::ink, .fontWeight = 700});
  leftLabel->setFixedWidth(style::sideLabelWidth);
  rightLabel->setFixedWidth(style::sideLabelWidth);
  gridLayout_->addWidget(leftLabel, 1, 0, Qt::AlignVCenter);
  gridLayout_->addWidget(rightLabel, 2, 0, Qt::AlignVCenter);
  gridItems_ << leftLabel << rightLabel;
  for (int c = 0; c < columns; ++c) {
    auto* header =
        views::AppText::body(channels.value(c), {.color = style::ink, .fontWeight = 700, .textAlign = Qt::AlignCenter});
    header->setObjectName(QStringLiteral("bottomBar.channel.") + channels.value(c));
    gridLayout_->addWidget(header, 0, c + 1, Qt::AlignCenter);
    gridLayout_->setColumnStretch(c + 1, 1);
    gridItems_ << header;
  }
  // A grid layout keeps its column stretches after its items are gone. On going from 12 columns to
  // 6, columns 7 to 12 would still claim their share of the width and squeeze the six fields.
  for (int c = columns + 1; c <= 12; ++c) gridLayout_->setColumnStretch(c, 0);

  const QString requiredText = strings::nameRequired;
  for (const MeasurementFormModel::Field& f : fields) {
    // Copied because the callbacks below hold the key beyond this loop, when the model's field
    // list may have changed.
    const QString key = f.key;
    auto* field = new views::AppTextField(
        &kitForm_,
        {.name = key,
         .textAlign = Qt::AlignCenter,
         .inputFormatters = {[this](const views::EditingValue& before, const views::EditingValue& after) {
           // The form's typing rule: digits only, three at most, within the scale.
           const QString kept = MeasurementFormModel::acceptEdit(before.text, after.text, fullScale());
           // An edit is taken whole or not at all: if the rule would alter the text, the previous
           // state comes back. Typing "a" after "12" leaves "12".
           return kept == after.text ? after : before;
         }},
         .height = style::fieldHeight,
         .contentPadding = QMargins(views::theme::space::xxs, views::theme::space::xs, views::theme::space::xxs,
                                    views::theme::space::xs),
         .fillColor = style::fieldFill,
         .hideErrorText = true,
         .autovalidateMode = views::AutovalidateMode::onUserInteraction,
         .validator = [requiredText](const views::FieldValue& value) -> std::optional<QString> {
           if (value.toString().isEmpty()) return requiredText;
           return std::nullopt;
         },
         .onChanged =
             [this, key](const QString& text) {
               // showField() is writing the model's own value into the field; passing it on would
               // send it back to where it came from.
               if (syncing_) return;
               form_.setFieldValue(key, text);
             },
         .onTap = [this] { buttonsFrame_.request(); },
         .onSubmitted = [this](const QString&) { spawn(save_callback_()); }},
        grid_);
    field->setObjectName(key + QStringLiteral(".field"));
    QLineEdit* edit = field->lineEdit();
    // Asks an on-screen keyboard for digits. It is a hint and filters nothing; the formatter above
    // does that.
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    const QString point = NewExamPointsOrder::point(form_.mode(), form_.order(), f.left, f.channel);
    edit->setAccessibleName((f.left ? screenStrings::left : screenStrings::right) + QLatin1Char(' ') +
                            pointDisplayName(point));
    // The filter tells the model when a field gains focus by a click or by other means outside the
    // model.
    edit->installEventFilter(this);
    gridLayout_->addWidget(field, f.left ? 1 : 2, f.column + 1);
    gridItems_ << field;
    fields_.insert(key, field);
    // Fills the new field with the value and error the model already holds for its key.
    showField(key);
  }
  buildPointSet();
  fitFieldFonts();
  // Deleting the old fields took the keyboard focus with them, so the model's focused field gets
  // it back.
  if (const auto focused = form_.focusedKey()) focusEditor(*focused);
  buttonsFrame_.request();
}

// Runs on each refresh of the buttons as well as after a rebuild of the fields, so it must cope
// with being repeated: it removes the switch, brings an existing one into line or creates it.
void NewExamMeasurementBottomBar::buildPointSet() {
  const bool screening = form_.screening();
  pointSetColumn_->setVisible(screening);
  if (!screening) {
    // pointSet_ is a QPointer and turns null with the deletion; the next screening exam then
    // creates a new switch.
    delete pointSet_.data();
    return;
  }
  const bool jingWell = form_.mode() == ExamMode::jingWell;
  if (pointSet_) {
    // The mode can change without a tap on the switch, for instance after a confirmed dialog. The
    // switch is then moved under syncing_, so that its callbacks neither ask again nor select the
    // mode a second time.
    if (pointSet_->fieldState() && pointSet_->fieldState()->value().toBool() != jingWell) {
      syncing_ = true;
      pointSet_->fieldState()->change(jingWell);
      syncing_ = false;
    }
    return;
  }
  state::ProviderContainer* container = context_.container;
  pointSet_ =
      new views::AppSwitchField(&kitForm_,
                                {.name = QStringLiteral("screening_points"),
                                 .initialValue = jingWell,
                                 .offText = screenStrings::source,
                                 .onText = screenStrings::jingWell,
                                 .beforeChange =
                                     [this, container](bool on) {
                                       if (syncing_) return true;
                                       // With nothing entered there is nothing to lose, so the
                                       // switch may move without a question.
                                       if (!form_.isDirty()) return true;
                                       const ExamMode target = on ? ExamMode::jingWell : ExamMode::source;
                                       if (ui_.dialogs)
                                         ui_.dialogs->showChangeModeConfirmation(target, true, [container, target] {
                                           // The callback holds the container and the target but
                                           // not the bar, so it does not depend on the bar still
                                           // existing when the dialog is answered.
                                           auto& exam = container->notifier(newExamProvider);
                                           exam.selectMode(target);
                                           exam.restartExam();
                                         });
                                       // The switch stays where it is while the dialog is open.
                                       // Example: on Source with a reading entered, a tap asks for
                                       // Jing-Well and this refuses the move; after the
                                       // confirmation selectMode() runs, and buildPointSet() moves
                                       // the switch once the form's mode has changed.
                                       return false;
                                     },
                                 .onChanged =
                                     [this, container](bool on) {
                                       if (syncing_) return;
                                       auto& exam = container->notifier(newExamProvider);
                                       exam.setBeginningExam(true);
                                       exam.selectMode(on ? ExamMode::jingWell : ExamMode::source);
                                     }},
                                pointSetColumn_);
  pointSet_->setObjectName(QStringLiteral("screening_points"));
  pointSet_->track()->setAccessibleName(screenStrings::pointSetQuestion);
  static_cast<QVBoxLayout*>(pointSetColumn_->layout())->addWidget(pointSet_);
  static_cast<QVBoxLayout*>(pointSetColumn_->layout())->addStretch();
}

// Brings one field into line with the model. The model is the source here, so syncing_ is held for
// the whole update and released at the end.
void NewExamMeasurementBottomBar::showField(const QString& key) {
  const QPointer<views::AppTextField> field = fields_.value(key);
  const MeasurementFormModel::Field* f = form_.field(key);
  // A key without a field in the grid, or a field whose form state does not exist, is skipped.
  if (!field || !f || !field->fieldState()) return;
  views::FormFieldState* state = field->fieldState();
  syncing_ = true;
  const QString text = f->value.value_or(QString());
  // Neither value nor error means untouched. The field is reset instead of being given an empty
  // text, since an empty text is a value that the validator marks as required.
  if (!f->value && !f->error) {
    if (state->hasValue() || state->hasError()) state->reset();
  } else if (state->value().toString() != text || !state->hasValue()) {
    // Written only if it differs from what the field holds. While the user types, the change came
    // from this field and the texts are already equal. An error without a value arrives here as an
    // empty text.
    state->change(text);
  }
  // An empty field is marked, without a message.
  if (f->error && state->errorText() != f->error) state->invalidate(*f->error);
  syncing_ = false;
}

views::AppSwitchField* NewExamMeasurementBottomBar::pointSetSwitch() const { return pointSet_.data(); }

QLineEdit* NewExamMeasurementBottomBar::editor(const QString& key) const {
  const QPointer<views::AppTextField> field = fields_.value(key);
  return field ? field->lineEdit() : nullptr;
}

void NewExamMeasurementBottomBar::focusEditor(const QString& key) {
  QLineEdit* edit = editor(key);
  // The check for focus ends a circle: setFocus() raises FocusIn, the event filter calls
  // focusField(), and the model's focusGained signal can lead back here.
  if (!edit || edit->hasFocus()) return;
  edit->setFocus(Qt::OtherFocusReason);
}

bool NewExamMeasurementBottomBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
      if (it.value() && it.value()->lineEdit() == watched) {
        // Keeps the model's focus on the field that has the keyboard, so a click into a field
        // moves the point being measured as well. The event is then passed on, and the editor
        // handles it as usual.
        form_.focusField(it.key());
        break;
      }
  return QWidget::eventFilter(watched, event);
}

void NewExamMeasurementBottomBar::onQtFocusChanged(QWidget* old, QWidget* now) {
  // Focus inside the form, or taken by a dialog over the screen, stays where it went.
  if (now && (grid_->isAncestorOf(now) || insideDialogLayer(now))) return;
  // Focus that left the form, or a dialog that closed, comes back to the field being measured.
  const bool fromFormOrDialog = old && (grid_->isAncestorOf(old) || insideDialogLayer(old));
  // A move between two widgets outside the form is left alone. When nothing has the focus any
  // more, `now` is null and the focus is fetched back wherever it was before. Several changes in a
  // row lead to one return, since refocusPending_ stays set until it runs.
  if ((!fromFormOrDialog && now) || refocusPending_) return;
  refocusPending_ = true;
  // The focus is still on the move at this point, for example while a dialog closes, so the return
  // waits until that has settled.
  afterFrame(this, [this] {
    refocusPending_ = false;
    returnFocus();
  });
}

void NewExamMeasurementBottomBar::returnFocus() {
  const auto state = context_.container->read(newExamProvider);
  // Conditions are read afresh, because the exam state may have changed since the return was
  // requested. With the device preferences open, or without a current field, the focus is left
  // alone.
  if (state->showingDevicesPreferences == true || !state->currentTextfield) return;
  QWidget* focused = QApplication::focusWidget();
  // A dialog may have opened in the meantime; taking the focus from it would send the keyboard to
  // the form behind it.
  if (focused && insideDialogLayer(focused)) return;
  QLineEdit* edit = editor(*state->currentTextfield);
  // The field may be gone after a rebuild, or hidden behind the missing-preference page.
  if (!edit || !edit->isVisible()) return;
  // The model's focus did not move: only the keyboard focus goes back to the field.
  edit->setFocus(Qt::OtherFocusReason);
}

// Moves the model's focus; the keyboard follows through focusGained. Forward order is left to the
// model, while backward is one step in its list of keys.
void NewExamMeasurementBottomBar::moveFocus(bool next) {
  const auto focused = form_.focusedKey();
  if (!focused) return;
  if (next) {
    form_.nextFocus();
    return;
  }
  const QStringList keys = form_.fieldKeys();
  const qsizetype at = keys.indexOf(*focused);
  // From index 2 the focus goes to index 1. At index 0 it stays, so Shift+Tab does not wrap round;
  // a key that is not in the list gives -1 and is ignored too.
  if (at > 0) form_.focusField(keys[at - 1]);
}

void NewExamMeasurementBottomBar::refreshButtons() {
  const auto state = context_.container->read(newExamProvider);
  const bool dirty = form_.isDirty();
  // Restart is offered only while the state holds no current exam.
  restart_->setVisible(!state->currentExam);
  restart_->setDimmed(!dirty);
  // In a new exam both buttons are dim at first; after one reading restart lights up, and save
  // follows when no field is empty. A full but unchanged form keeps save dim.
  save_->setDimmed(form_.anyEmpty() || !dirty);
  buildPointSet();
}

void NewExamMeasurementBottomBar::pressRestart() {
  // The same test that dims the button: an unchanged form has nothing to clear, so no question is
  // asked.
  if (!form_.isDirty()) return;
  showRestartConfirmation(this, *context_.container);
}

void NewExamMeasurementBottomBar::pressSave() {
  // A form with gaps is not saved from this button, so a press does nothing until the last field
  // is filled.
  if (form_.anyEmpty()) return;
  spawn(save_callback_());
}

void NewExamMeasurementBottomBar::fitFieldFonts() {
  const int columns = form_.screening() ? 6 : 12;
  // Before the first layout the grid has no width to measure by; resizeEvent() comes back here
  // once it has one.
  if (columns == 0 || grid_->width() <= 0) return;
  // The width left beside the side labels is shared among the columns, less one spacing each. A
  // field 50 wide asks for digits of 50 * 0.42 = 21 pixels, which half the field's height and the
  // style's limits may still change.
  const double fieldWidth = double(grid_->width() - style::sideLabelWidth) / columns - style::fieldSpacing;
  // The digits follow the field's width and stay inside its height.
  const double size =
      std::clamp(std::min(fieldWidth * 0.42, style::fieldHeight * 0.5), style::fieldFontMin, style::fieldFontMax);
  for (const auto& field : fields_) {
    if (!field) continue;
    QFont font = field->lineEdit()->font();
    // The fraction is cut off, not rounded, so 21.9 becomes 21 and the digits do not exceed the
    // size worked out above.
    font.setPixelSize(int(size));
    field->lineEdit()->setFont(font);
  }
}

void NewExamMeasurementBottomBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitFieldFonts();
}

}  // namespace vx::exam
