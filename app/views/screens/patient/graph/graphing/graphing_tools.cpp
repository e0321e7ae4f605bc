/*
 * Draws the graphing tool buttons and the list of graph tabs, and turns clicks into provider
 * changes, navigation or callbacks. GraphingTools watches the current exam and the exam position;
 * its rebuild stores the exam and sets the look of the buttons, while the click handlers check
 * that stored exam for themselves. GraphTypeNavList takes its state through setFields and reports
 * choices through callbacks, so a newly chosen tab or mode shows only once the owner passes new
 * fields. It replaces its entries instead of updating them, since a NavTextButton fixes its weight
 * and indent at construction.
 */
#include "views/screens/patient/graph/graphing/graphing_tools.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "exam_flow/exam_navigation.h"
#include "providers/graphing_zoom_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "providers/paginated_exams_direction_provider.h"
#include "providers/route_names.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/screens/patient/graph/graphing/graphing_strings.h"
#include "views/screens/patient/graph/graphing/graphing_style.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/buttons/stacked_icon_button.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/theme.h"

namespace vx::views::graphing {
namespace {

struct Tool {
  QString label;
  QString icon;
};
// The order matters: the click handlers in GraphingTools and the enabled array in rebuild address
// the buttons by position, from 0 for previous to 5 for edit. A tool added or moved here has to be
// added or moved in both.
const Tool tools[] = {
    {strings::previous, QStringLiteral("assets/svg/graphing_tools/previous.svg")},
    {strings::next, QStringLiteral("assets/svg/graphing_tools/next.svg")},
    {strings::zoom, QStringLiteral("assets/svg/graphing_tools/zoom.svg")},
    {strings::trends, QStringLiteral("assets/svg/graphing_tools/trends.svg")},
    {strings::compare, QStringLiteral("assets/svg/graphing_tools/compare.svg")},
    {strings::edit, QStringLiteral("assets/svg/graphing_tools/edit.svg")},
};

constexpr int iconLabelGap = 1;
constexpr int verticalInset = 1;

QFont labelFont() { return AppTextStyle::body().font(); }

// Keeps letters and digits and drops the rest, so a label can be one segment of a dotted object
// name: "O.R.B." gives ORB and "Five Elements" gives FiveElements. Case is kept; the tool buttons
// lower it themselves.
QString objectKey(const QString& label) {
  QString key;
  for (const QChar c : label)
    if (c.isLetterOrNumber()) key += c;
  return key;
}

}  // namespace

GraphingToolButton::GraphingToolButton(QString iconAsset, const QString& label, QWidget* parent)
    : QAbstractButton(parent), asset_(std::move(iconAsset)) {
  installKitAccessibility();
  // The text is also what GraphingTools::button compares with.
  setText(label);
  setAccessibleName(label);
  setObjectName(QStringLiteral("graphingTools.") + objectKey(label).toLower());
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFont(labelFont());
  // Loads the icon for the first time, although both flags already have these values.
  setLook(false, false);
}

void GraphingToolButton::setLook(bool lookEnabled, bool narrow) {
  // The null check lets the constructor's call through, whose flags equal the defaults. As long as
  // the icon stays null, each later call tries to load it again.
  if (!icon_.isNull() && lookEnabled == looksEnabled_ && narrow == narrow_) return;
  looksEnabled_ = lookEnabled;
  narrow_ = narrow;
  // iconSide reads narrow_, so the flag has to be stored first. The icon is rendered anew from its
  // asset at the new side, not scaled.
  icon_ = tintedSvgIcon(asset_, iconSide(), slateColor);
  updateGeometry();
  update();
}

// The wider of icon and label sets the width. A label 44 pixels wide gives 44 + 2 * 10 = 64, or 44
// + 2 * 7 = 58 in a narrow window.
QSize GraphingToolButton::sizeHint() const {
  const QFontMetrics m(font());
  const int width = std::max(iconSide(), m.horizontalAdvance(text())) + 2 * sideInset();
  return QSize(width, iconSide() + iconLabelGap + m.height() + 2 * verticalInset);
}

void GraphingToolButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QFontMetrics m(font());
  // Centres icon, gap and label as one block, so the button may be taller than its hint.
  const int top = (height() - (iconSide() + iconLabelGap + m.height())) / 2;
  // Only the icon fades; opacity returns to 1 before the label is drawn, which keeps the text at
  // full strength on a tool that looks disabled.
  p.setOpacity(looksEnabled_ ? 1.0 : 0.5);
  if (!icon_.isNull()) p.drawImage(QRectF((width() - iconSide()) / 2.0, top, iconSide(), iconSide()), icon_);
  p.setOpacity(1.0);
  p.setPen(slateColor);
  p.drawText(QRect(0, top + iconSide() + iconLabelGap, width(), m.height()), Qt::AlignHCenter | Qt::AlignTop, text());
  if (hasFocus()) {
    p.setPen(QPen(slateColor, 1, Qt::DotLine));
    // A one-pixel outline extends one pixel past the rectangle's width and height, so the
    // rectangle is shrunk to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

GraphingTools::GraphingTools(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("graphingTools"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  layout->addWidget(slot_);
  row_ = new QWidget;
  auto* buttons = new QHBoxLayout(row_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  for (const Tool& tool : tools) {
    auto* button = new GraphingToolButton(tool.icon, tool.label, row_);
    buttons->addWidget(button);
    // Filled in the order of tools, which the indices below rely on.
    buttons_.push_back(button);
  }
  slot_->setDataWidget(row_);

  state::ProviderContainer* container = context_.container;
  // Every tool takes its click; without an exam it does nothing, and the stepper itself does
  // nothing past either end.
  connect(buttons_[0], &QAbstractButton::clicked, this, [this, container] {
    // Whether there is an exam is checked at the click, not taken from the button's look.
    if (examShown()) spawn(container->notifier(providers::paginatedExamsDirectionProvider).prev());
  });
  connect(buttons_[1], &QAbstractButton::clicked, this, [this, container] {
    if (examShown()) spawn(container->notifier(providers::paginatedExamsDirectionProvider).next());
  });
  connect(buttons_[2], &QAbstractButton::clicked, this, [this, container] {
    if (examShown()) container->notifier(providers::graphingZoomProvider).set(true);
  });
  connect(buttons_[3], &QAbstractButton::clicked, this, [this] {
    if (examShown() && context_.ui.navigator) context_.ui.navigator->pushNamed(routes::trends);
  });
  connect(buttons_[4], &QAbstractButton::clicked, this, [this] {
    if (examShown() && context_.ui.navigator) context_.ui.navigator->pushNamed(routes::compare);
  });
  connect(buttons_[5], &QAbstractButton::clicked, this, [this, container] {
    const auto exam = shownExam();
    // An exam without an id can't be opened for editing, so the click is dropped. The local shared
    // pointer keeps the exam alive through the call below.
    if (!exam || !exam->id) return;
    // The local variable exam doesn't get in the way of exam::, since a name before :: is looked
    // up only among namespaces, types and templates.
    const exam::ExamUi ui{.navigator = context_.ui.navigator,
                          .toasts = context_.ui.toasts,
                          .alerts = context_.ui.alerts,
                          .loading = context_.ui.loading};
    exam::openNewExam(this, ui, *container, exam->id, strings::title);
  });
  // Comes last because rebuild uses slot_ and all the entries of buttons_.
  watcher_.rebuildNow();
}

// Matches the shown text exactly, case included, and returns null when no tool has that label.
GraphingToolButton* GraphingTools::button(const QString& label) const {
  for (auto* b : buttons_)
    if (b->text() == label) return b;
  return nullptr;
}

void GraphingTools::setWindowWidth(int width) {
  // Repeated resize events with an unchanged width cost nothing. Until the first call the default
  // of 1280 applies, which isn't narrow.
  if (width == windowWidth_) return;
  windowWidth_ = width;
  rebuild();
}

// Null also when the value itself is an empty pointer, which means there is no exam. A reload
// counts as loading even if an older value is still held, so the tools pause until it ends.
std::shared_ptr<const Exam> GraphingTools::shownExam() const {
  return exam_.isLoading() || exam_.hasError() || !exam_.valueOrNull() ? nullptr : *exam_.valueOrNull();
}

bool GraphingTools::examShown() const { return shownExam() != nullptr; }

void GraphingTools::rebuild() {
  exam_ = watcher_.watch(providers::paginatedCurrentExamProvider);
  // Watched before the early return below, so the position is still followed while the exam's
  // error is on show.
  const auto direction = watcher_.watch(providers::paginatedExamsDirectionProvider);
  // The failure shows once the exam no longer loads; while it loads the row looks as without one.
  if (!slot_->showAsyncState(context_, exam_,
                             {.name = QStringLiteral("exam"),
                              .loadingOverError = true,
                              .reloadOverError = true,
                              .dataWhileLoading = true}))
    return;
  slot_->showData();
  // Without a direction both numbers are 0, and previous and next look disabled.
  const int nth = direction ? direction->nthExam : 0;
  const int total = direction ? direction->totalExamsCount : 0;
  const bool shown = examShown();
  const bool narrow = windowWidth_ < GraphingToolButton::narrowWindowBelow;
  // Position 1 is the end that next leads to, and previous counts upwards. With three exams,
  // position 1 enables only previous, 2 enables both and 3 enables only next. The array needs one
  // value per button, in button order.
  const bool enabled[] = {shown && nth < total, shown && nth > 1, shown, shown, shown, shown};
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setLook(enabled[i], narrow);
}

NavTextButton::NavTextButton(const QString& text, bool current, QMargins textInset, int indent, QWidget* parent)
    : QAbstractButton(parent), current_(current), inset_(textInset), indent_(indent) {
  installKitAccessibility();
  setText(text);
  setAccessibleName(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // The weight is settled here and also determines the width in sizeHint, so making another entry
  // current takes a new button.
  setFont(AppTextStyle::h2({.fontWeight = current ? 700 : 400}).font());
}

// With the list's default insets, a mode label 80 pixels wide and indented by 14 asks for 94
// pixels, and its height is the line height plus 6.
QSize NavTextButton::sizeHint() const {
  const QFontMetrics m(font());
  return QSize(indent_ + m.horizontalAdvance(text()) + inset_.left() + inset_.right(),
               m.height() + inset_.top() + inset_.bottom());
}

void NavTextButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(AppTextStyle::defaultColor);
  p.setOpacity(isDown() ? 0.6 : 1.0);
  // The indent moves only the left edge of the text; the whole row, indent included, still takes
  // clicks.
  const QRect box = rect().marginsRemoved(inset_).adjusted(indent_, 0, 0, 0);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text());
  if (hasFocus()) {
    p.setPen(QPen(AppTextStyle::defaultColor, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

GraphTypeNavList::GraphTypeNavList(GraphTypeNavListFields fields, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
  setObjectName(QStringLiteral("graphTypeNavList"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void GraphTypeNavList::setFields(GraphTypeNavListFields fields) {
  // Has to be worked out before the move below, which overwrites the old fields and empties the
  // new ones.
  const bool same = fields.tabs == fields_.tabs && fields.currentTab == fields_.currentTab &&
                    fields.orbMode == fields_.orbMode && fields.horaryMode == fields_.horaryMode &&
                    fields.fiveElementMode == fields_.fiveElementMode;
  // Stored even when nothing visible changed: the entries look up their callbacks in fields_ at
  // the click, so new callbacks take effect without a rebuild.
  fields_ = std::move(fields);
  if (!same) rebuild();
}

// The buttons are direct children of list_ and come back in creation order, which is display
// order. Before the first rebuild there is no list and the result is empty.
QList<NavTextButton*> GraphTypeNavList::entries() const {
  return list_ ? list_->findChildren<NavTextButton*>(Qt::FindDirectChildrenOnly) : QList<NavTextButton*>{};
}

void GraphTypeNavList::rebuild() {
  // The entry that had the focus keeps it in the new list.
  QString focused;
  // Remembers the object name, not the pointer, because the buttons are destroyed together with
  // list_.
  for (auto* entry : entries())
    if (entry->hasFocus()) focused = entry->objectName();
  delete list_;
  list_ = new QWidget(this);
  auto* column = new QVBoxLayout(list_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Capturing by reference is enough for these helpers, as they run only within this call; the
  // handlers they connect outlive it and hold their own copies.
  const auto addRule = [&] {
    auto* rule = greyRule(list_, fields_.ruleHeight);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(fields_.ruleInset.left(), 0, fields_.ruleInset.right(), 0);
    row->addWidget(rule);
    column->addLayout(row);
  };
  const auto addEntry = [&](const QString& name, const QString& text, bool current, int indent,
                            std::function<void()> chosen) {
    auto* entry = new NavTextButton(text, current, fields_.itemTextInset, indent, list_);
    entry->setObjectName(name);
    connect(entry, &QAbstractButton::clicked, entry, std::move(chosen));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(fields_.itemInset.left(), 0, fields_.itemInset.right(), 0);
    row->addWidget(entry);
    column->addLayout(row);
    // When nothing had the focus, focused is empty and matches no entry, so a rebuild doesn't pull
    // the focus into the list.
    if (name == focused) entry->setFocus();
  };
  // The tab's key is part of the name, so equal mode labels under different tabs couldn't be
  // confused when the focus is restored.
  const auto modeEntry = [&](const QString& tab, const QString& label, bool current, std::function<void()> chosen) {
    addEntry(QStringLiteral("graphTypeNavList.mode.") + objectKey(tab) + QLatin1Char('.') + objectKey(label), label,
             current, fields_.subItemIndent, std::move(chosen));
  };
  for (const QString& tab : fields_.tabs) {
    addRule();
    // The tab is copied into the handler, since the loop's reference into fields_.tabs doesn't
    // last until the click.
    addEntry(QStringLiteral("graphTypeNavList.tab.") + objectKey(tab), tab, tab == fields_.currentTab, 0, [this, tab] {
      if (fields_.onTabChosen) fields_.onTabChosen(tab);
    });
    // Only the open tab goes on to list modes.
    if (tab != fields_.currentTab) continue;
    using graph::FiveElementGraphMode;
    using graph::HoraryGraphMode;
    using graph::OrbGraphMode;
    if (tab == strings::orb) {
      // With the mode bell, none of these three entries is current and only the tab's own entry is
      // bold.
      for (const OrbGraphMode mode : {OrbGraphMode::summary, OrbGraphMode::simple, OrbGraphMode::expert})
        modeEntry(tab, graph::listedName(mode), fields_.orbMode == mode, [this, mode] {
          if (fields_.onOrbModeChosen) fields_.onOrbModeChosen(mode);
        });
    } else if (tab == strings::horary) {
      for (const HoraryGraphMode mode : {HoraryGraphMode::bar, HoraryGraphMode::round})
        modeEntry(tab, graph::listedName(mode), fields_.horaryMode == mode, [this, mode] {
          if (fields_.onHoraryModeChosen) fields_.onHoraryModeChosen(mode);
        });
    } else if (tab == strings::fiveElements) {
      for (const FiveElementGraphMode mode : {FiveElementGraphMode::byElement, FiveElementGraphMode::fiveElements})
        modeEntry(tab, graph::listedName(mode), fields_.fiveElementMode == mode, [this, mode] {
          if (fields_.onFiveElementModeChosen) fields_.onFiveElementModeChosen(mode);
        });
    }
  }
  // Takes up the spare height, so the entries stay packed at the top.
  column->addStretch(1);
  column_->addWidget(list_);
}

}  // namespace vx::views::graphing
