/*
 * Shows the protocols as a flat column of rows and turns clicks on them into changes of the shared
 * reference state or of a patient's plan. A provider change runs rebuild(), which stores the
 * record and the patient id and then has renderTree() clear the column and fill it again; typing
 * in the search field and tapping a row end there too. Which nodes are open or highlighted is kept
 * in the menu as text keys, so it outlives the rows. Adding points runs as a coroutine that can
 * finish after the menu is gone.
 */
#include "views/screens/body_reference/body_reference_protocols_menu.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/body_reference_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "utils/spawn.h"
#include "views/screens/body_reference/body_reference_strings.h"
#include "views/screens/body_reference/body_reference_widgets.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/loading/state_slot.h"
#include "views/screens/drawers/visit_glyphs.h"
#include "views/shared/theme/theme.h"

namespace vx::views::body_reference {
namespace {

// One part of a protocol's conditional points text. The whole entry is kept because it goes into
// the key of the group's row, so two entries with the same title but other points open apart from
// each other.
struct ConditionalEntry {
  QString entry;  // the whole entry, "Cold hands@KI 3, SP 6"
  QString title;  // the text before "@"
  QStringList points;
};

// Splits at "|", then at the first "@" of each part: "Cold@KI 3|Dry" gives "Cold" with the points
// text "KI 3", and "Dry" with an empty one. The check for empty text matters, since splitting an
// empty string still yields one part, which would become an entry without a title.
QList<ConditionalEntry> conditionalEntries(const std::optional<QString>& text) {
  QList<ConditionalEntry> entries;
  if (!text || text->isEmpty()) return entries;
  for (const QString& entry : text->split(QLatin1Char('|'))) {
    const qsizetype at = entry.indexOf(QLatin1Char('@'));
    const QString title = at < 0 ? entry : entry.left(at);
    const QString points = at < 0 ? QString() : entry.mid(at + 1);
    entries.append({entry, title, reference::TreatmentProtocol::pointNames(points)});
  }
  return entries;
}

}  // namespace

BodyReferenceProtocolsMenu::BodyReferenceProtocolsMenu(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("bodyReference.protocolsMenu"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  layout->addWidget(slot_);
  watcher_.rebuildNow();
}

// Looks for the search text anywhere in a name and without regard to case, so "ki 1" also finds
// "KI 10". The titles of conditional entries are not searched, only their points.
bool BodyReferenceProtocolsMenu::matches(const reference::TreatmentProtocol& protocol, const QString& search) {
  if (search.isEmpty()) return true;
  const QString needle = search.toLower();
  if (protocol.condition.value_or(QString()).toLower().contains(needle)) return true;
  QStringList points = protocol.primaryPointNames() + protocol.secondaryPointNames();
  for (const ConditionalEntry& entry : conditionalEntries(protocol.conditionalPoints)) points += entry.points;
  for (const QString& point : points)
    if (point.toLower().contains(needle)) return true;
  return false;
}

QStringList BodyReferenceProtocolsMenu::planEntries(const QStringList& points) {
  QStringList entries;
  QSet<QString> seen;
  for (const QString& point : points) {
    // Compared by exact text before the suffix is added: KI 3, SP 6, KI 3 gives two entries.
    if (seen.contains(point)) continue;
    seen.insert(point);
    entries << point + strings::planEntrySuffix;
  }
  return entries;
}

void BodyReferenceProtocolsMenu::rebuild() {
  const auto state = watcher_.watch(providers::bodyReferenceProvider);
  if (!slot_->showAsyncState(context_, state, {.name = QStringLiteral("bodyReference")})) return;
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  patientId_ = patient ? patient->id : std::nullopt;
  record_ = *state.valueOrNull();
  slot_->showData([this] { return buildContent(); });
  // Comes after showData(), because buildContent() sets tree_. It also has to run when just the
  // patient changed, as each row holds the patient id it was made with.
  renderTree();
}

// Makes the frame around the tree; the rows come from renderTree(). The field starts with search_,
// so content that is built again shows the text that still narrows the tree.
QWidget* BodyReferenceProtocolsMenu::buildContent() {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("bodyReference.protocolsMenu.content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(theme::space::sm, theme::space::sm, theme::space::sm, theme::space::sm);
  column->setSpacing(theme::space::sm);
  auto* form = new AppForm(content);
  auto* search = new AppTextField(
      form,
      {.name = QStringLiteral("search"),
       .initialValue = search_,
       .labelText = strings::search,
       .width = 230,
       .height = 32,
       .contentPadding = QMargins(theme::space::sm, theme::space::xs, theme::space::sm, theme::space::xs),
       .onChanged =
           [this](const QString& text) {
             // The open and highlighted keys stay untouched, so nodes that return when the text is
             // cleared are open as before.
             search_ = text;
             shownProtocols_ = nullptr;
             renderTree();
           }},
      content);
  search->setObjectName(QStringLiteral("bodyReference.protocols.search"));
  search->editor()->setAccessibleName(strings::search);
  search->editor()->setObjectName(QStringLiteral("search"));
  column->addWidget(search);
  auto* scroll = new QScrollArea(content);
  scroll->setObjectName(QStringLiteral("bodyReference.protocols.scroll"));
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget(scroll);
  inner->setObjectName(QStringLiteral("bodyReference.protocols.list"));
  tree_ = new QVBoxLayout(inner);
  tree_->setContentsMargins(0, 0, 0, 0);
  tree_->setSpacing(0);
  scroll->setWidget(inner);
  column->addWidget(scroll, 1);
  auto* add =
      new AppButton(ButtonType::secondary, {.text = strings::addNewProtocol,
                                            .onPressed =
                                                [this] {
                                                  // Starts from an empty protocol. While one is being
                                                  // edited, the screen hides its section tabs and the
                                                  // plan column.
                                                  context_.container->notifier(providers::bodyReferenceProvider)
                                                      .updateEditingCustomProtocol(std::make_shared<CustomProtocol>());
                                                },
                                            .icon = new VisitIcon(VisitGlyph::addCircle, 16, highlightColor)});
  add->setObjectName(QStringLiteral("bodyReference.protocols.addNew"));
  column->addWidget(add, 0, Qt::AlignLeft);
  return content;
}

void BodyReferenceProtocolsMenu::renderTree() {
  if (!tree_ || !record_) return;
  // The closing stretch goes with the rows, so it is added again at the end; it keeps a short list
  // at the top.
  clearLayout(tree_);
  for (const auto& protocol : record_->protocols)
    if (protocol && matches(*protocol, search_)) addProtocol(*protocol);
  tree_->addStretch(1);
}

// Adds the protocol's row and, if it is open, its groups. The condition text is the key of the
// row, and the group keys start with it plus " - ", a prefix that protocolItem() uses to recognise
// what lies under a custom protocol.
void BodyReferenceProtocolsMenu::addProtocol(const reference::TreatmentProtocol& protocol) {
  const QString c = protocol.condition.value_or(QString());
  const QStringList primary = protocol.primaryPointNames();
  const QStringList secondary = protocol.secondaryPointNames();
  const QList<ConditionalEntry> conditional = conditionalEntries(protocol.conditionalPoints);
  // The protocol's own row adds the points of all its groups, even when they are closed; a point
  // named in two groups goes in once, through planEntries().
  QStringList all = primary + secondary;
  for (const ConditionalEntry& entry : conditional) all += entry.points;
  auto& notifier = context_.container->notifier(providers::bodyReferenceProvider);
  // With the flag cleared, the screen's middle column shows its prompt instead of a point while
  // the protocols section is current.
  const auto clearPoint = [&notifier] { notifier.updateIsProtocolsPointSelected(false); };
  const bool custom = protocol.isCustomProtocol;
  const std::optional<QString> customId = custom ? protocol.id : std::nullopt;
  tree_->addWidget(protocolItem(c, 0, patientId_, c, all, customId, clearPoint));
  if (!open_.contains(c)) return;
  // An empty group gets no row. For the condition "Cold" the key is "Cold - Primary Points", so
  // the primary groups of protocols with different conditions open independently.
  if (!primary.isEmpty())
    addGroup(c, c + QStringLiteral(" - Primary Points"), strings::primaryPoints, primary, clearPoint);
  if (!secondary.isEmpty())
    addGroup(c, c + QStringLiteral(" - Secondary Points"), strings::secondaryPoints, secondary, {});
  for (const ConditionalEntry& entry : conditional)
    addGroup(c, c + QStringLiteral(" - ") + entry.entry, entry.title, entry.points, clearPoint);
}

void BodyReferenceProtocolsMenu::addGroup(const QString& protocolKey, const QString& groupKey, const QString& title,
                                          const QStringList& points, std::function<void()> onTap) {
  Q_UNUSED(protocolKey);
  tree_->addWidget(protocolItem(groupKey, 1, patientId_, title, points, std::nullopt, std::move(onTap)));
  if (!open_.contains(groupKey)) return;
  for (const QString& point : points)
    tree_->addWidget(protocolItem(groupKey + QStringLiteral(" - ") + point, 2, patientId_, point, {point}, std::nullopt,
                                  [this, point] { showPoint(point); }));
}

QWidget* BodyReferenceProtocolsMenu::protocolItem(const QString& key, int level,
                                                  const std::optional<QString>& patientId, const QString& title,
                                                  const QStringList& childrenPoints,
                                                  const std::optional<QString>& customProtocolId,
                                                  std::function<void()> onTap) {
  const bool highlighted = highlighted_ == key;
  // Just a custom protocol's own row is given an id; the rows below it are found by key, as "Cold
  // - Primary Points" starts with "Cold - ". This reads record_, which has to be set by then;
  // renderTree() checks that.
  const bool custom = customProtocolId.has_value() || [&] {
    // Every node below a custom protocol is marked too.
    for (const auto& p : record_->protocols)
      if (p && p->isCustomProtocol && key.startsWith(p->condition.value_or(QString()) + QStringLiteral(" - ")))
        return true;
    return false;
  }();
  MenuRow::Options options{.label = title,
                           .highlighted = highlighted,
                           .indent = indentPerLevel * level,
                           .fontWeight = level < 2 ? 500 : 400,
                           .onTap = [this, key, onTap = std::move(onTap)] { tapNode(key, onTap); }};
  if (level < 2) options.arrowOpen = open_.contains(key);
  if (custom && !highlighted) options.background = customProtocolColor;
  auto* row = new MenuRow(options);
  row->setObjectName(QStringLiteral("bodyReference.protocol.") + key);
  const QColor iconColor = highlighted ? QColor(Qt::white) : highlightColor;
  if (customProtocolId) {
    auto* edit = new VisitIconButton(VisitGlyph::pencil, 16, iconColor, strings::editProtocol + title, row);
    edit->setObjectName(QStringLiteral("bodyReference.protocol.edit.") + key);
    connect(edit, &QAbstractButton::clicked, this, [this, id = *customProtocolId] { editProtocol(id); });
    row->addTrailing(edit);
  }
  auto* add = new VisitIconButton(VisitGlyph::addCircle, 16, iconColor, strings::addToPlan + title, row);
  add->setObjectName(QStringLiteral("bodyReference.protocol.add.") + key);
  // The patient id and the points are copied into the handler, because the parameters are
  // references and the click comes after this call. Without a patient the click does nothing.
  connect(add, &QAbstractButton::clicked, this, [this, patientId, childrenPoints] {
    if (!patientId) return;
    spawn(runAdd(QPointer<BodyReferenceProtocolsMenu>(this), *patientId, planEntries(childrenPoints)));
  });
  row->addTrailing(add);
  return row;
}

// Opens or closes the node, runs the action, and leaves the new tree to the event loop. With this
// object as its context, the queued call is dropped if the menu is destroyed first.
void BodyReferenceProtocolsMenu::tapNode(const QString& key, const std::function<void()>& onTap) {
  highlighted_ = key;
  if (open_.contains(key)) open_.remove(key);
  else open_.insert(key);
  if (onTap) onTap();
  // After the tap's own signal has returned: the rows are made anew.
  QMetaObject::invokeMethod(
      this, [this] { renderTree(); }, Qt::QueuedConnection);
}

void BodyReferenceProtocolsMenu::showPoint(const QString& point) {
  auto& notifier = context_.container->notifier(providers::bodyReferenceProvider);
  notifier.updateIsProtocolsPointSelected(true);
  notifier.updatePointNumber(1);
  const bool extra = !endsInNumber(point);
  spawn(notifier.selectPointNumber(point, {.isExtra = extra, .withEmptyPoint = extra}));
}

void BodyReferenceProtocolsMenu::editProtocol(const QString& id) {
  if (!record_) return;
  for (const auto& protocol : record_->customProtocols)
    if (protocol && protocol->id == id) {
      // The editor is given a copy, so the protocol object held by the record is not the one being
      // edited.
      context_.container->notifier(providers::bodyReferenceProvider)
          .updateEditingCustomProtocol(std::make_shared<CustomProtocol>(*protocol));
      return;
    }
}

// Static and with its parameters by value, so it can go on without the menu: the coroutine owns
// the patient id and the entries, and self turns null when the menu is destroyed. The context is
// copied before the wait for the same reason.
QCoro::Task<> BodyReferenceProtocolsMenu::runAdd(QPointer<BodyReferenceProtocolsMenu> self, QString patientId,
                                                 QStringList entries) {
  const ScreenContext context = self->context_;
  auto request = context.container->notifier(providers::currentTreatmentPlanProvider(patientId)).addPoints(entries);
  // An empty result counts as not added: nullopt and false both differ from true and end the
  // coroutine without a message.
  const std::optional<bool> added = co_await std::move(request);
  // Only when points were added.
  if (!self || added != true) co_return;
  if (context.ui.toasts) context.ui.toasts->showTips(strings::pointsAdded, strings::toastSeconds);
}

}  // namespace vx::views::body_reference
