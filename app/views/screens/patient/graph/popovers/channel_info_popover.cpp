/*
 * Shows one channel of the current exam in a drawer: picture, status choices, common points and
 * texts. rebuild() goes through a chain of providers, stops at the first that has nothing to show
 * yet, and ends in render(), which replaces the whole body from the members and the pop-over
 * provider's record. Clicks change channel_, status_ or adding_, render again and start
 * coroutines; view tabs and picture loads go through the provider instead. The coroutines hold a
 * QPointer and test it after waiting, before they touch the pop-over. Written overrides only set
 * hasChanges_, and closing() then refreshes the exam.
 */
#include "views/screens/patient/graph/popovers/channel_info_popover.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/graph/graph_data_builder.h"
#include "providers/background_calls.h"
#include "providers/channel_info_popover_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/exam_analysis_provider.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/graphing_current_type_provider.h"
#include "providers/imbalance_override_actions.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "providers/paginated_exams_direction_provider.h"
#include "providers/route_names.h"
#include "utils/constants/colors.h"
#include "utils/formatters/string_formatter.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/screens/patient/graph/popovers/bullet_list.h"
#include "views/screens/patient/graph/popovers/popover_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/images/pan_zoom_view.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/rebuilt_body.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views::popovers {
namespace {

const QString eamFlagKey = QStringLiteral("preference_eam_enabled");

// A thin rule under a section title.
QWidget* divider(QWidget* parent) { return theme::rule(outlineGreyColor, parent); }

// A section title with the rule below it: title, 3, rule, 5.
void addSectionTitle(QVBoxLayout* column, QWidget* title, QWidget* parent) {
  column->addWidget(title);
  column->addSpacing(theme::space::xxsPlus);
  column->addWidget(divider(parent));
  column->addSpacing(theme::space::s);
}

// One view tab: slate with white text when selected, grey with slate text otherwise.
class ViewTab : public QAbstractButton {
public:
  // The tab isn't checkable because selection comes from the provider's record: a click only emits
  // clicked(), and a newly built tab shows the new state.
  ViewTab(const QString& label, bool selected, QWidget* parent) : QAbstractButton(parent), selected_(selected) {
    setText(label);
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Medium);
    setFont(f);
    setFixedHeight(QFontMetrics(f).height() + theme::space::l);
  }
  bool selected() const { return selected_; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), selected_ ? popoverColor.tabSelected : popoverColor.tabIdle);
    p.setPen(selected_ ? QColor(Qt::white) : popoverColor.tabSelected);
    p.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus()) {
      p.setPen(QPen(primaryColor, 2));
      // A pen 2 wide is centred on the outline it draws, so the inset of 1 keeps the whole focus
      // frame inside the widget.
      p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
  }

private:
  bool selected_;
};

// The add icon of a common point: a plus in a ring.
class AddIcon : public QAbstractButton {
public:
  explicit AddIcon(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(theme::sizes::graphing::channelInfoAddIconSide, theme::sizes::graphing::channelInfoAddIconSide);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = hasFocus() || underMouse() ? primaryColor : slateColor;
    p.setPen(QPen(color, 1.5));
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    // QRectF keeps the half pixel that QRect::center() would drop: a side of 17 has its centre at
    // 8.5, not 8, so the plus sits in the middle of the ring.
    const QPointF c = QRectF(rect()).center();
    p.drawLine(QPointF(c.x() - 3.5, c.y()), QPointF(c.x() + 3.5, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 3.5), QPointF(c.x(), c.y() + 3.5));
  }
};

}  // namespace

// Leaves 30 free at the left, right and bottom and 70 at the top: a window of 1000 x 800 gives a
// panel of 940 x 700 at (30, 70). Windows smaller than the margins give a size of 0, not a
// negative one.
QRect ChannelInfoPopover::placement(QSize window) {
  return QRect(30, 70, std::max(0, window.width() - 60), std::max(0, window.height() - 100));
}

// The order that step() walks through. The names are matched exactly, and any other graph type, an
// empty one included, gets the default order.
const QStringList& ChannelInfoPopover::channelOrder(const QString& graphType) {
  if (graphType == QLatin1String("Yin/Yang")) return strings::yinYangOrder;
  if (graphType == QLatin1String("Energy Cycle") || graphType == QLatin1String("Horary")) return strings::horaryOrder;
  return strings::defaultOrder;
}

// Matches lower-case names only, which is why the status from the query, the treatment and the
// radio buttons is lower-cased before it gets here. An unknown status gets the neutral colour.
QColor ChannelInfoPopover::statusColor(const QString& status) {
  const GraphingColor& g = AppColor::graphing();
  if (status == QLatin1String("split")) return g.split;
  if (status == QLatin1String("high")) return g.high;
  if (status == QLatin1String("normal")) return g.normal;
  if (status == QLatin1String("low")) return g.low;
  return popoverColor.otherState;
}

ChannelInfoPopover::ChannelInfoPopover(ScreenContext context, QueryParameters query, QWidget* parent)
    : ShellDrawer(
          &ChannelInfoPopover::placement, false, [this] { closing(); }, parent, SlideFrom::below),
      context_(context),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("channelInfo"));
  fadeScrimIn();
  // A missing channel or state falls back to a default, but a missing measured state stays empty,
  // so that the override is written without an original state; asMeasuredStatus() reads it as
  // normal.
  channel_ = queryValue(query, QStringLiteral("channel")).value_or(strings::defaultChannel);
  measured_ = queryValue(query, QStringLiteral("measuredState"));
  status_ = queryValue(query, QStringLiteral("state")).value_or(strings::defaultState).toLower();

  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(theme::space::lMinus, theme::space::xl, theme::space::lMinus, theme::hairline);
  column->setSpacing(0);
  auto* header = new QHBoxLayout;
  title_ = AppText::h2(strings::channelTitle + channel_, {.caseType = AppTextCaseType::none}, panel());
  title_->setObjectName(QStringLiteral("channelInfo.title"));
  header->addWidget(title_, 1);
  auto* close = new DrawerCloseButton(slateColor, panel());
  close->setObjectName(QStringLiteral("channelInfo.close"));
  close->setAccessibleName(strings::close);
  connect(close, &QAbstractButton::clicked, this, &ShellDrawer::dismiss);
  header->addWidget(close);
  column->addLayout(header);
  chain_ = new StateSlot(panel());
  column->addWidget(chain_, 1);
  column->addSpacing(theme::space::xl);
  // Comes last because rebuild() needs chain_, and render() needs title_, to exist.
  watcher_.rebuildNow();
}

// False until the first analysis has arrived, since treatment_ is set only in rebuild().
bool ChannelInfoPopover::eamMode() const { return treatment_ && treatment_->eamMode; }

// The option that gets the "as measured" label. In EAM mode it is normal whatever was measured;
// otherwise it is the measured state, or normal when there is none.
QString ChannelInfoPopover::asMeasuredStatus() const {
  if (eamMode()) return QStringLiteral("normal");
  return measured_ ? measured_->toLower() : QStringLiteral("normal");
}

// Runs again when a watched provider changes. The steps are in order of need: the analysis takes
// the patient, exam, preferences and flag from the steps before it, and each early return leaves
// the slot showing its own loading, error or empty state. status_ and channel_ are not reset here,
// so a refresh doesn't undo the practitioner's choice.
void ChannelInfoPopover::rebuild() {
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  patientId_ = patient ? patient->id : std::nullopt;
  // Today's plan stays loaded while the pop-over shows, for its adds.
  if (patientId_) watcher_.watch(providers::currentTreatmentPlanProvider(*patientId_));
  order_ = channelOrder(watcher_.watch(providers::graphingCurrentTypeProvider));
  const auto exam = watcher_.watch(providers::paginatedCurrentExamProvider);
  if (!chain_->showAsyncState(context_, exam, {.name = QStringLiteral("exam"), .loading = [this] {
                                                 return new SkeletonLoader({.type = SkeletonType::singleLine}, chain_);
                                               }}))
    return;
  const auto examRecord = *exam.valueOrNull();
  // The exam provider can have loaded and still hold no exam, so this is a state of its own and
  // not an error.
  if (!examRecord) {
    chain_->show(QStringLiteral("noExam"), [this] {
      auto* none = AppText::body(strings::noExam, {}, chain_);
      none->setObjectName(QStringLiteral("channelInfo.noExam"));
      return none;
    });
    return;
  }
  // chooseStatus() does nothing until this is set, as an override is written against an exam.
  examId_ = examRecord->id;
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  if (!chain_->showAsyncState(context_, preferences, {.name = QStringLiteral("preferences")})) return;
  const auto eam = watcher_.watch(providers::localBooleanPreferenceProvider(eamFlagKey));
  if (!chain_->showAsyncState(context_, eam, {.name = QStringLiteral("eam")})) return;
  const auto analysis = watcher_.watch(providers::examAnalysisProvider({.exam = examRecord,
                                                                        .patient = patient,
                                                                        .preferences = *preferences.valueOrNull(),
                                                                        .eam = eam.valueOrNull()->value_or(false)}));
  // Handled before showAsyncState() so that the failure is logged and its own text shown. The
  // reason is part of the state's name, which gives different failures different names.
  if (analysis.hasError()) {
    const QString reason = providers::failureText(analysis.error());
    Logger::error(QStringLiteral("The exam could not be analysed: ") + reason, {.type = LogType::both});
    chain_->show(QStringLiteral("analysisError|") + reason,
                 [this, reason] { return new ServerErrorMessage(context_, reason, {}, chain_); });
    return;
  }
  if (!chain_->showAsyncState(context_, analysis, {.name = QStringLiteral("analysis")})) return;
  // Set before render(), because the status column asks eamMode(), and step() later looks up the
  // next channel's states here.
  treatment_ = (*analysis.valueOrNull())->treatment;
  const auto popover = watcher_.watch(providers::channelInfoPopoverProvider);
  if (!chain_->showAsyncState(context_, popover, {.name = QStringLiteral("popover")})) return;
  chain_->showData([this] {
    bodyHolder_ = new QWidget(chain_);
    bodyHolder_->setObjectName(QStringLiteral("channelInfo.body"));
    auto* layout = new QVBoxLayout(bodyHolder_);
    layout->setContentsMargins(0, 0, 0, 0);
    return bodyHolder_;
  });
  render();
  // The first picture is requested once only. The flag is set before the call is queued, so a
  // rebuild that comes in between can't queue a second one.
  if (!selected_) {
    selected_ = true;
    // After the body's first frame.
    QPointer<ChannelInfoPopover> self(this);
    const QString channel = channel_;
    // With `this` as context Qt drops the queued call if the pop-over is destroyed first; from
    // then on the QPointer guards the coroutine.
    QMetaObject::invokeMethod(
        this, [self, channel] { spawn(runSelect(self, channel, false)); }, Qt::QueuedConnection);
  }
}

void ChannelInfoPopover::render() {
  title_->setText(strings::channelTitle + channel_);
  // Clicks and coroutines may call this while the slot shows a loading or error state. Then only
  // the title changes; the members keep the new values, and the next rebuild that reaches the data
  // draws them.
  if (!bodyHolder_ || chain_->shown() != StateSlot::Shown::data) return;
  body_ = replaceBody(bodyHolder_, body_, [this](QWidget* parent) { return buildBody(parent); });
}

QWidget* ChannelInfoPopover::buildBody(QWidget* parent) {
  auto* body = new QWidget(parent);
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::space::m);
  // The status column has a fixed width and no stretch, so the picture and the texts share the
  // rest 3 to 2. The picture's side in imageColumn() counts on the same 3/5.
  row->addWidget(imageColumn(body), 3, Qt::AlignTop);
  row->addWidget(statusColumn(body), 0, Qt::AlignTop);
  row->addWidget(textColumn(body), 2, Qt::AlignTop);
  return body;
}

QWidget* ChannelInfoPopover::imageColumn(QWidget* parent) {
  // Read and not watched: rebuild() already watches this provider, and this code also runs from
  // clicks, outside a rebuild.
  const auto popover = watcher_.read(providers::channelInfoPopoverProvider);
  const auto record = popover.valueOrNull() ? *popover.valueOrNull() : nullptr;
  auto* column = new QWidget(parent);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, theme::space::m, 0, 0);
  layout->setSpacing(0);
  const int inner = placement(size()).width() - 30;
  // The square's side is 3/5 of the width left beside the status column, or the height less its
  // margin if that is smaller. With 700 left, the width allows 420. A small window gives 0 and not
  // a negative size.
  const int side = std::max(0, std::min(height() - imageMargin, (inner - statusColumnWidth - 20) * 3 / 5));

  auto* box = new QWidget(column);
  box->setObjectName(QStringLiteral("channelInfo.imageBox"));
  box->setFixedSize(side, side);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(theme::hairline, theme::hairline, theme::hairline, theme::hairline);
  const auto image = record ? record->referenceImage : nullptr;
  if (!image || !image->image) {
    boxLayout->addWidget(standardLoadIndicator(box));
  } else {
    // The bytes are decoded only when the record holds another image object. Each status click
    // builds the body anew, and without this check each would decode the same picture again.
    if (image != decodedFrom_) {
      decodedFrom_ = image;
      picture_ = QImage::fromData(*image->image);
    }
    // The viewer's painter captures this copy and the fill by value, so it doesn't depend on
    // picture_ or status_ changing later. QImage shares its pixels, so the copy is cheap. A new
    // status colour shows because render() builds a new viewer.
    const QImage picture = picture_;
    const QColor fill = statusColor(status_);
    auto* viewer = new PanZoomView(
        record->imageTransformationController,
        [picture, fill](QPainter& p, QSizeF size) {
          p.fillRect(QRectF(QPointF(0, 0), size), fill);
          // Bytes that can't be decoded give a null image; the box then shows just the status
          // colour.
          if (picture.isNull()) return;
          // Fits the whole picture and centres it: 400 x 200 in a 300 x 300 box becomes 300 x 150,
          // drawn 75 from the top, with the status colour above and below.
          const QSizeF fitted = QSizeF(picture.size()).scaled(size, Qt::KeepAspectRatio);
          p.setRenderHint(QPainter::SmoothPixmapTransform);
          p.drawImage(
              QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted),
              picture);
        },
        {}, box);
    viewer->setObjectName(QStringLiteral("channelInfo.image"));
    viewer->setProperty("pictureName", image->name);
    boxLayout->addWidget(viewer);
  }
  // The box is filled with the border colour, and its hairline margins leave that visible around
  // the content; this is how the border is drawn.
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, popoverColor.imageBorder);
  box->setPalette(palette);
  layout->addWidget(box);

  auto* tabs = new QHBoxLayout;
  tabs->setSpacing(0);
  for (const QString& label : strings::viewTabs) tabs->addWidget(viewType(label, column), 1);
  auto* tabRow = new QWidget(column);
  // The same width as the picture box, so that the tabs, with equal stretch, line up with its
  // edges.
  tabRow->setFixedWidth(side);
  tabRow->setLayout(tabs);
  tabs->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabRow);
  layout->addSpacing(theme::space::xl);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(theme::space::xl);
  buttons->addStretch(1);
  auto* previous = new AppButton(ButtonType::secondary,
                                 {.text = strings::previousChannel, .onPressed = [this] { step(-1); }}, column);
  previous->setObjectName(QStringLiteral("channelInfo.previous"));
  auto* next =
      new AppButton(ButtonType::secondary, {.text = strings::nextChannel, .onPressed = [this] { step(1); }}, column);
  next->setObjectName(QStringLiteral("channelInfo.next"));
  buttons->addWidget(previous);
  buttons->addWidget(next);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  return column;
}

QWidget* ChannelInfoPopover::viewType(const QString& label, QWidget* parent) {
  const auto popover = watcher_.read(providers::channelInfoPopoverProvider);
  const auto record = popover.valueOrNull() ? *popover.valueOrNull() : nullptr;
  // Compared without case, as chooseView() stores the label in lower case. Without a record no tab
  // is selected.
  const bool selected = record && label.toLower() == record->currentView.toLower();
  auto* tab = new ViewTab(label, selected, parent);
  tab->setObjectName(QStringLiteral("channelInfo.view.") + label.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
  connect(tab, &QAbstractButton::clicked, this, [this, label] { chooseView(label); });
  return tab;
}

QWidget* ChannelInfoPopover::statusColumn(QWidget* parent) {
  const auto popover = watcher_.read(providers::channelInfoPopoverProvider);
  const auto record = popover.valueOrNull() ? *popover.valueOrNull() : nullptr;
  auto* column = new QWidget(parent);
  column->setFixedWidth(statusColumnWidth);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, theme::space::m, 0, 0);
  layout->setSpacing(0);
  addSectionTitle(layout, AppText::h3(strings::channelStatus, {.fontWeight = 500}, column), column);

  const QString asMeasured = asMeasuredStatus();
  const QColor color = statusColor(status_);
  auto* group = new QButtonGroup(column);
  for (const QString& option : strings::statusOptions) {
    const QString label =
        StringFormatter::ucfirst(option) + QLatin1Char(' ') + (option == asMeasured ? strings::asMeasured : QString());
    auto* choice = new QRadioButton(label, column);
    choice->setObjectName(QStringLiteral("channelInfo.status.") + option);
    // A label without the "as measured" note ends in a space, which is trimmed for the accessible
    // name.
    choice->setAccessibleName(label.trimmed());
    choice->setCursor(Qt::PointingHandCursor);
    choice->setChecked(option == status_);
    QPalette palette = choice->palette();
    // All the options take the colour of the current status, not of the status they stand for, so
    // the whole group changes colour with the choice.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Highlight, color);
    palette.setColor(QPalette::Text, color);
    choice->setPalette(palette);
    group->addButton(choice);
    // clicked() isn't emitted by setChecked(), so building the column with the current option
    // checked doesn't write an override.
    connect(choice, &QAbstractButton::clicked, this, [this, option] { chooseStatus(option); });
    layout->addWidget(choice);
  }
  layout->addSpacing(theme::space::m);

  // The section, title included, is left out when the record has no meridian or the meridian has
  // no list of points.
  if (record && record->currentMeridian && record->currentMeridian->pointFunctionToPointInfo) {
    auto* title = AppText::h3(strings::commonPoints, {.fontWeight = 500}, column);
    title->setObjectName(QStringLiteral("channelInfo.commonPoints"));
    addSectionTitle(layout, title, column);
    for (const auto& entry : *record->currentMeridian->pointFunctionToPointInfo)
      layout->addWidget(commonPoint(entry.functionName, entry.pointName, column));
  }
  layout->addSpacing(theme::space::xl);
  auto* reference = new AppButton(ButtonType::primary,
                                  {.text = strings::goToReference, .onPressed = [this] { goToReference(); }}, column);
  reference->setObjectName(QStringLiteral("channelInfo.goToReference"));
  layout->addWidget(reference);
  return column;
}

QWidget* ChannelInfoPopover::commonPoint(const std::optional<QString>& functionName,
                                         const std::optional<QString>& pointName, QWidget* parent) {
  // The fallback name is both shown and added, so the button always adds the point that its row
  // names. A missing function name leaves just the colon.
  const QString point = pointName.value_or(strings::defaultCommonPoint);
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, theme::space::s, theme::space::lMinus, 0);
  layout->setSpacing(theme::space::xs);
  layout->addWidget(AppText::body(functionName.value_or(QString()) + QLatin1Char(':'), {}, row), 2);
  layout->addWidget(AppText::body(point, {}, row), 1);
  const QString name = QStringLiteral("channelInfo.commonPoint.") + point;
  // One flag serves all rows: while any add is running, every row shows a ring in place of its
  // button, so no second add can be started from here.
  if (adding_) {
    auto* ring = new LoadIndicator(1.5, row);
    ring->setObjectName(name + QStringLiteral(".adding"));
    ring->setFixedSize(theme::sizes::graphing::channelInfoRingSide, theme::sizes::graphing::channelInfoRingSide);
    layout->addWidget(ring);
  } else {
    auto* add = new AddIcon(row);
    add->setObjectName(name);
    add->setAccessibleName(strings::addCommonPoint.arg(point));
    connect(add, &QAbstractButton::clicked, this, [this, point] { addCommonPoint(point); });
    layout->addWidget(add);
  }
  return row;
}

QWidget* ChannelInfoPopover::textColumn(QWidget* parent) {
  const auto& texts = strings::channelTexts();
  const auto found = texts.find(channel_);
  // A channel without texts gets an empty entry: the title is then only the channel in brackets
  // and both lists are empty.
  const strings::ChannelTexts entry = found != texts.end() ? found->second : strings::ChannelTexts{};
  auto* column = new QWidget(parent);
  column->setFixedHeight(textColumnHeight);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, theme::space::m, 0, 0);
  layout->setSpacing(0);
  auto* name = AppText::h3(entry.name + QStringLiteral(" (") + channel_ + QLatin1Char(')'),
                           {.fontWeight = 500, .caseType = AppTextCaseType::none}, column);
  name->setObjectName(QStringLiteral("channelInfo.channelName"));
  addSectionTitle(layout, name, column);
  auto* scroll = new QScrollArea(column);
  scroll->setObjectName(QStringLiteral("channelInfo.texts"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the width of the scroll area, so that the bullet texts wrap and scroll
  // vertically within the column's fixed height.
  scroll->setWidgetResizable(true);
  scroll->setAccessibleName(entry.name);
  auto* inside = new QWidget(scroll);
  auto* texts_ = new QVBoxLayout(inside);
  texts_->setContentsMargins(0, 0, 0, 0);
  texts_->setSpacing(0);
  auto* functions = new BulletList(entry.functions, inside);
  functions->setObjectName(QStringLiteral("channelInfo.functions"));
  texts_->addWidget(functions);
  texts_->addSpacing(theme::space::m);
  addSectionTitle(
      texts_, AppText::h3(strings::emotions, {.fontWeight = 500, .caseType = AppTextCaseType::none}, inside), inside);
  auto* emotions = new BulletList(entry.emotions, inside);
  emotions->setObjectName(QStringLiteral("channelInfo.emotions"));
  texts_->addWidget(emotions);
  texts_->addStretch(1);
  scroll->setWidget(inside);
  layout->addWidget(scroll, 1);
  return column;
}

// Moves to the neighbouring channel and wraps at both ends: in an order of 12, forward from index
// 11 goes to 0, and back from 0 goes to 11. A channel that isn't in the current order has index -1
// and goes to the first or the last one.
void ChannelInfoPopover::step(int by) {
  const qsizetype at = order_.indexOf(channel_);
  qsizetype next;
  if (by > 0) next = at < 0 || at + 1 >= order_.size() ? 0 : at + 1;
  else next = at <= 0 ? order_.size() - 1 : at - 1;  // outside the order: the last one
  channel_ = order_.at(next);
  // The states from the query belong to the channel the pop-over was opened with, so they are
  // replaced by the treatment's. Without a record there the measured state is empty and the status
  // is the default.
  const auto record = treatment_ ? treatment_->meridianNamed(channel_) : nullptr;
  measured_ = record ? std::optional<QString>(record->measuredState.toLower()) : std::nullopt;
  status_ = record ? record->state.toLower() : strings::defaultState;
  // Title, texts and status change at once; the picture follows when runSelect() has loaded it.
  render();
  spawn(runSelect(QPointer<ChannelInfoPopover>(this), channel_, true));
}

// Shows the new status before it is written, and hands the old one to runOverride() to put back on
// failure. Choosing the current status again, or choosing before an exam is known, does nothing.
void ChannelInfoPopover::chooseStatus(const QString& status) {
  const QString chosen = status.toLower();
  if (chosen.isEmpty() || chosen == status_ || !examId_) return;
  const QString previous = status_;
  status_ = chosen;
  // Numbers each choice so that a late failure can't undo a newer one: if "high" is choice 1 and
  // "low" choice 2, a failure of 1 finds the counter at 2 and leaves "low" standing.
  const quint64 sequence = ++overrideSequence_;
  render();
  spawn(runOverride(QPointer<ChannelInfoPopover>(this), *examId_, channel_, measured_, chosen, eamMode(), previous,
                    sequence));
}

// The arguments are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings would dangle after the first wait. They also fix the channel
// and exam the write is for, even if the practitioner steps on.
QCoro::Task<> ChannelInfoPopover::runOverride(QPointer<ChannelInfoPopover> self, QString examId, QString channel,
                                              std::optional<QString> measured, QString chosen, bool eam,
                                              QString previous, quint64 sequence) {
  // Fetched before the wait, while the pop-over is known to exist.
  providers::Toasts* toasts = self->context_.ui.toasts;
  // Just one of the two states is filled, by the mode at the time of the click. The refresh is put
  // off, so several choices in a row don't each reload the exam; closing() does it once for all of
  // them.
  auto writing = providers::writeImbalanceOverride(self->context_.container,
                                                   {.examId = examId,
                                                    .channel = channel,
                                                    .originalState = measured,
                                                    .state = eam ? std::nullopt : std::optional<QString>(chosen),
                                                    .eamState = eam ? std::optional<QString>(chosen) : std::nullopt},
                                                   providers::OverrideRefresh::later);
  const providers::ImbalanceOverrideOutcome written = co_await std::move(writing);
  if (written.failure) {
    const QString reason = providers::failureText(written.failure);
    // Logged before the pop-over is tested, so a failed write leaves a trace even when the drawer
    // is already gone.
    Logger::error(QStringLiteral("Overriding the status of %1 on exam %2 failed: %3").arg(channel, examId, reason),
                  {.type = LogType::both});
    if (!self) co_return;
    if (toasts) toasts->showError(reason, strings::toastSeconds);
    // The status goes back unless the practitioner has chosen again or moved on meanwhile.
    if (self->overrideSequence_ == sequence && self->channel_ == channel) {
      self->status_ = previous;
      self->render();
    }
    co_return;
  }
  // Set only after a successful write; this is what makes closing() refresh the exam.
  if (self) self->hasChanges_ = true;
}

// The tab already shown, or a click before the record is there, is ignored. The record isn't
// changed here but by the provider, through runSelectView().
void ChannelInfoPopover::chooseView(const QString& label) {
  const auto popover = watcher_.read(providers::channelInfoPopoverProvider);
  const auto record = popover.valueOrNull() ? *popover.valueOrNull() : nullptr;
  if (!record || label.toLower() == record->currentView.toLower()) return;
  spawn(runSelectView(QPointer<ChannelInfoPopover>(this), label.toLower(), channel_));
}

QCoro::Task<> ChannelInfoPopover::runSelectView(QPointer<ChannelInfoPopover> self, QString view, QString channel) {
  state::ProviderContainer* container = self->context_.container;
  providers::ChannelInfoPopover& notifier = container->notifier(providers::channelInfoPopoverProvider);
  try {
    auto select = notifier.selectView(view);
    co_await std::move(select);
  } catch (...) {
    Logger::error(
        QStringLiteral("Storing the channel view failed: ") + providers::failureText(std::current_exception()),
        {.type = LogType::both});
  }
  if (!self) co_return;
  co_await runSelect(self, channel, false);
}

// Asks the provider for the channel's picture. step() passes `clear` as true, as the image on show
// is another channel's; the first load and a change of view pass false. On success nothing is done
// here, since the result arrives through the provider that rebuild() watches.
QCoro::Task<> ChannelInfoPopover::runSelect(QPointer<ChannelInfoPopover> self, QString channel, bool clear) {
  if (!self) co_return;
  providers::ChannelInfoPopover& notifier = self->context_.container->notifier(providers::channelInfoPopoverProvider);
  if (clear) notifier.clearImage();
  try {
    auto select = notifier.selectMeridian(channel);
    co_await std::move(select);
  } catch (...) {
    // A picture missing from the image database: its text in the picture box, and a log line.
    const QString reason = providers::failureText(std::current_exception());
    Logger::error(QStringLiteral("The picture of channel %1 could not be shown: %2").arg(channel, reason),
                  {.type = LogType::both});
    // The error belongs to the channel that was asked for, so it is dropped if the practitioner
    // has moved on or there is no body to show it in.
    if (!self || self->channel_ != channel || !self->body_) co_return;
    if (auto* box = self->body_->findChild<QWidget*>(QStringLiteral("channelInfo.imageBox"))) {
      // Deleting a widget also takes it out of its layout, and the layout itself, not being a
      // widget, stays to take the error text. findChildren() returns its own list, so deleting
      // during the loop is fine. The next render() builds a new box.
      for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
      auto* error = new ServerErrorMessage(self->context_, reason, {}, box);
      error->setObjectName(QStringLiteral("channelInfo.imageError"));
      box->layout()->addWidget(error);
    }
  }
}

// Stops a second add while one is running, and an add without a patient, whose id selects the
// treatment plan.
void ChannelInfoPopover::addCommonPoint(const QString& point) {
  if (adding_ || !patientId_) return;
  spawn(runAdd(QPointer<ChannelInfoPopover>(this), point, *patientId_));
}

QCoro::Task<> ChannelInfoPopover::runAdd(QPointer<ChannelInfoPopover> self, QString point, QString patientId) {
  self->adding_ = true;
  self->render();
  state::ProviderContainer* container = self->context_.container;
  providers::Toasts* toasts = self->context_.ui.toasts;
  // Three results are kept apart: true when added, false when the point was already planned, and
  // empty when an exception came first. An empty optional equals neither true nor false, so the
  // toasts below can't mistake a failure for either.
  std::optional<bool> added;
  QString failure;
  try {
    const auto member = providers::currentTreatmentPlanProvider(patientId);
    // Today's plan may still be on its way: the add waits for it.
    auto plan = container->future(member);
    co_await std::move(plan);
    auto request = container->notifier(member).addPoint(strings::bodyType, point, strings::defaultModality,
                                                        std::nullopt, true, true);
    added = co_await std::move(request);
  } catch (...) {
    failure = providers::failureText(std::current_exception());
    Logger::error(QStringLiteral("Adding %1 to today's treatment plan failed: %2").arg(point, failure),
                  {.type = LogType::both});
  }
  // If the pop-over has gone there is no flag to reset and no toast is shown; a failure has been
  // logged by then.
  if (!self) co_return;
  if (toasts) {
    if (!failure.isEmpty()) toasts->showError(failure, strings::toastSeconds);
    else if (added == true) toasts->showTips(strings::pointAdded(point), strings::toastSeconds);
    else if (added == false) toasts->showError(strings::pointAlreadyPlanned(point), strings::toastSeconds);
  }
  // Reached after success and failure alike, so the buttons come back in both cases.
  self->adding_ = false;
  self->render();
}

void ChannelInfoPopover::goToReference() {
  context_.container->notifier(providers::currentSectionProvider).set(strings::referenceSection);
  // Passes the channel shown now, which after stepping may differ from the one the pop-over was
  // opened with.
  if (context_.router) context_.router->replaceNamed(routes::bodyReference, {{QStringLiteral("meridian"), channel_}});
}

// Called by the drawer when it is dismissed, through the callback given to ShellDrawer in the
// constructor. It starts the slide, then the refresh if an override was written, and then leaves
// the route.
void ChannelInfoPopover::closing() {
  // A second tap while the page leaves would pop the graphing screen as well.
  if (closing_) return;
  closing_ = true;
  slideOut();
  // updateBackgroundGraphs: the shown exam again, with the overrides sent from here.
  if (hasChanges_) spawn(providers::refreshOverriddenExam(*context_.container));
  if (context_.router) context_.router->pop();
}

}  // namespace vx::views::popovers
