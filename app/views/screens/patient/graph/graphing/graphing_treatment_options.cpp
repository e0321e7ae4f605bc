/*
 * Shows the panel of treatment option tiles and builds the help behind its info button.
 * GraphingTreatmentOptions watches the current option: rebuild shows a load indicator or the error
 * until there is a value, then the panel, and marks the tile that matches. A click goes through
 * choose, which sends the option to two providers and leaves the tiles alone; the mark moves when
 * the watched option changes and rebuild runs again. Options are matched as lower-case text taken
 * from the tile labels.
 */
#include "views/screens/patient/graph/graphing/graphing_treatment_options.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "providers/current_graphing_treatment_option_provider.h"
#include "providers/treatment_plan_points_provider.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/screens/patient/graph/graphing/graphing_strings.h"
#include "views/screens/patient/graph/graphing/graphing_style.h"
#include "views/screens/patient/graph/views/graph_view_base.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/buttons/info_button.h"
#include "views/shared/buttons/stacked_icon_button.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/theme.h"

namespace vx::views::graphing {
namespace {

namespace space = theme::space;

constexpr int tileIconSide = 22;
constexpr int cornerRadius = 3;
constexpr int shadowOffset = 2;
constexpr int shadowBlur = 5;
constexpr int helpIconBox = 30;
constexpr int helpFontSize = 14;

// Makes the last part of a tile's object name: "Auricular points" gives auricularpoints. The
// option word is a different string, as it keeps the space.
QString tileKey(const QString& label) {
  QString key;
  for (const QChar c : label)
    if (c.isLetterOrNumber()) key += c.toLower();
  return key;
}

}  // namespace

OptionTile::OptionTile(const QString& label, const QString& icon, QWidget* parent) : QAbstractButton(parent) {
  installKitAccessibility();
  setText(label);
  setAccessibleName(label);
  setObjectName(QStringLiteral("treatmentOptions.") + tileKey(label));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFont(AppTextStyle::body({.fontWeight = 500}).font());
  setFixedHeight(tileHeight);
  // Loaded once, since a tile's icon, unlike a tool's, has one size and one colour.
  icon_ = tintedSvgIcon(icon, tileIconSide, slateColor);
}

void OptionTile::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  // Qt ignores setChecked on a button that isn't checkable, so this has to come first. The checked
  // state lets the selection be read from the button and not only from its painting.
  setCheckable(true);
  setChecked(selected);
  update();
}

QSize OptionTile::sizeHint() const {
  return QSize(QFontMetrics(font()).horizontalAdvance(text()) + 2 * space::s, tileHeight);
}

void OptionTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // The margins leave room for the shadow inside the widget. The widest ring reaches 2.5 pixels
  // beyond the card and sits 2 lower, so it needs 4.5 of the 5 pixels below and 2.5 of the 3 at
  // each side.
  const QRectF card = QRectF(rect()).adjusted(3, 1, -3, -shadowBlur);
  if (selected_) {
    // A soft grey shadow under the card: rings of fading grey, two pixels down.
    for (int i = shadowBlur; i > 0; --i) {
      QColor shade = Qt::gray;
      // The alpha falls as the ring grows: about 0.17 for i = 1 and 0.03 for i = 5. The rings are
      // filled shapes lying over each other, so the shade adds up towards the card. The conversion
      // to double matters, as integer division would give 0 for every i.
      shade.setAlphaF(0.5 * (1.0 - double(i) / (shadowBlur + 1)) / shadowBlur * 2);
      QPainterPath ring;
      // The corner radius grows by the same amount as the edges, which keeps the rings' corners
      // concentric with the card's.
      ring.addRoundedRect(card.translated(0, shadowOffset).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0),
                          cornerRadius + i / 2.0, cornerRadius + i / 2.0);
      p.fillPath(ring, shade);
    }
    QPainterPath path;
    path.addRoundedRect(card, cornerRadius, cornerRadius);
    // Painted after the rings, so it covers their middle and only the rim shows as shadow.
    p.fillPath(path, Qt::white);
  }
  const QFontMetrics m(font());
  // Centred within the card, not the widget, so the text stays put whether or not the tile is
  // selected.
  const int top = int(card.top() + (card.height() - (tileIconSide + m.height())) / 2);
  if (!icon_.isNull()) p.drawImage(QRectF((width() - tileIconSide) / 2.0, top, tileIconSide, tileIconSide), icon_);
  p.setPen(slateColor);
  p.drawText(QRect(0, top + tileIconSide, width(), m.height()), Qt::AlignHCenter | Qt::AlignTop, text());
  if (hasFocus()) {
    p.setPen(QPen(slateColor, 1, Qt::DotLine));
    p.drawRect(card);
  }
}

GraphingTreatmentOptions::GraphingTreatmentOptions(const ScreenContext& context,
                                                   std::shared_ptr<const Treatment> treatment, QWidget* parent)
    : QWidget(parent),
      context_(context),
      treatment_(std::move(treatment)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("treatmentOptions"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  layout->addWidget(slot_);
  // Runs after slot_ exists, because rebuild shows its result there.
  watcher_.rebuildNow();
}

// Besides building the widgets it fills tiles_, which rebuild loops over straight after showing
// the panel.
QWidget* GraphingTreatmentOptions::buildPanel() {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("treatmentOptions.panel"));
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, treatmentOptionsPanelColor);
  panel->setPalette(palette);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, space::m, 0, space::s);
  column->setSpacing(space::s);

  auto* header = new QHBoxLayout;
  header->addStretch(1);
  auto* title = new QLabel(strings::treatment + QLatin1Char('\n') + strings::options, panel);
  title->setFont(AppTextStyle::body({.fontWeight = 600, .height = 1.2}).font());
  title->setAlignment(Qt::AlignCenter);
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, slateColor);
  title->setPalette(titlePalette);
  header->addWidget(title);
  header->addSpacing(space::m);
  auto* info = new InfoButton(
      InfoButton::Options{.title = strings::treatmentOptions,
                          .content = [panel] { return treatmentOptionsHelp(graphs::screenScaleOf(panel)); },
                          .iconSize = 17});
  info->setObjectName(QStringLiteral("treatmentOptions.info"));
  header->addWidget(info);
  header->addStretch(1);
  // Adding the row to the panel's layout also makes panel the parent of the info button, which was
  // created without one.
  column->addLayout(header);

  auto* rule = greyRule(panel);
  auto* ruleRow = new QHBoxLayout;
  ruleRow->setContentsMargins(space::m, 0, space::xl, 0);
  ruleRow->addWidget(rule);
  column->addLayout(ruleRow);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(space::s, 0, space::s, 0);
  grid->setSpacing(0);
  int i = 0;
  for (const auto& tile : strings::optionTiles) {
    auto* view = new OptionTile(tile.label, tile.icon, panel);
    connect(view, &QAbstractButton::clicked, this, [this, view] { choose(view->option()); });
    // Fills two columns row by row: the fourth tile has i = 3 and lands in row 1, column 1.
    grid->addWidget(view, i / 2, i % 2);
    tiles_.push_back(view);
    ++i;
  }
  column->addLayout(grid);
  return panel;
}

void GraphingTreatmentOptions::rebuild() {
  const auto option = watcher_.watch(providers::currentGraphingTreatmentOptionProvider);
  const AsyncSlotOptions options{.loading = [] { return new LoadIndicator; }};
  if (!slot_->showAsyncState(context_, option, options)) return;
  // Has to come before the loop below, which needs the tiles that buildPanel creates.
  slot_->showData([this] { return buildPanel(); });
  // The value is read without a check because the early return has dealt with the states that have
  // none. Lower case makes a stored "Basic" match the tile's "basic".
  chosen_ = option.valueOrNull()->toLower();
  // An option that matches no tile leaves them all unselected.
  for (auto* tile : tiles_) tile->setSelected(tile->option() == chosen_);
}

// chosen_ isn't set here; it follows the provider through rebuild, so the tiles show the option
// the provider holds and not merely the one clicked.
void GraphingTreatmentOptions::choose(const QString& option) {
  // The chosen tile again changes nothing.
  if (option == chosen_) return;
  state::ProviderContainer& container = *context_.container;
  spawn(container.notifier(providers::currentGraphingTreatmentOptionProvider).set(option));
  // The plan is picked for this treatment, while the option above goes to a provider that takes no
  // treatment.
  spawn(container.notifier(providers::treatmentPlanPointsProvider(treatment_)).selectPlan(option));
}

// Without a parent the returned widget belongs to the caller.
QWidget* treatmentOptionsHelp(const graph::ScreenScale& screen, QWidget* parent) {
  auto* help = new QWidget(parent);
  help->setObjectName(QStringLiteral("treatmentOptions.help"));
  auto* column = new QVBoxLayout(help);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(space::xl);
  // The smaller factor wins, so the text fits the tighter of the two directions.
  const double scale = std::min(screen.widthFactor(), screen.heightFactor());
  const QFont font = AppTextStyle::body({.color = darkGreyColor}).font();
  for (const auto& entry : strings::optionHelp) {
    auto* row = new QHBoxLayout;
    row->setSpacing(space::m);
    auto* icon = new QLabel(help);
    const int side = entry.tallIcon ? 40 : 30;
    icon->setPixmap(QPixmap::fromImage(tintedSvgIcon(entry.icon, side, slateColor)));
    // One fixed width gives the texts a common left edge, although the icons are made with a side
    // of 30 or 40.
    icon->setFixedWidth(helpIconBox);
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QLabel(help);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    QFont sized = font;
    // The size is cut to whole pixels: a scale of 0.8 gives 11.2 and so 11.
    sized.setPixelSize(int(helpFontSize * scale));
    text->setFont(sized);
    // Passing the three values to a single arg call replaces the markers in one go, so a percent
    // sign followed by a digit in a help text isn't taken for a marker. The title and text are
    // escaped because the label reads its text as HTML.
    text->setText(QStringLiteral("<span style=\"color:%1\"><b>%2: </b>%3</span>")
                      .arg(darkGreyColor.name(), entry.title.toHtmlEscaped(), entry.text.toHtmlEscaped()));
    row->addWidget(text, 1);
    column->addLayout(row);
  }
  return help;
}

}  // namespace vx::views::graphing
