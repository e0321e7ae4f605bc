/*
 * Builds the key shown with a graph: state colour boxes, a help button with a Markdown text chosen
 * by graph name and, in the wide form, a header about the exam. The layout is made once in the
 * constructor from the fields and stays as it is, except for one slot in the header. That slot
 * follows the preferences and the EAM flag: the watcher calls rebuildSwitch, which has makeSwitch
 * choose a new widget and swaps it for the old one. The EAM picture loads separately and is kept
 * in the legend, so that later buttons get it too.
 */
#include "views/screens/patient/graph/views/graph_colors_legend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "providers/database_preferences_provider.h"
#include "providers/eam_enabled_provider.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "utils/spawn.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/graph_view_base.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"
#include "views/shared/buttons/info_button.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/markdown/markdown_escape.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views::graphs {

namespace {

const QString threeLines = QStringLiteral(
    "Note the three horizontal lines with numbers next to them. The upper red line and the lower blue line represent "
    "the limits of the normal physiological range for this particular patient. The middle green line represents the "
    "average, or the mean of the 24 measurements.");

// Markdown starts a new paragraph only after an empty line; joined by a single line break, the
// pieces would run together.
QString paragraphs(std::initializer_list<QString> pieces) {
  QStringList list(pieces);
  return list.join(QStringLiteral("\n\n"));
}

}  // namespace

// The names are compared exactly, including case and punctuation: "O.R.B" has no final dot here,
// although the text itself writes "O.R.B.". A graph renamed elsewhere but not here gets an empty
// help text, without any error.
QString graphHelpText(const QString& graphName) {
  if (graphName == u"Baseline")
    return paragraphs(
        {QStringLiteral("The Baseline Graph shows the meridian channels in the typical Ryodoraku exam order. The upper "
                        "body channels are on the left and the lower body channels are on the right."),
         QStringLiteral("*Left:*\n- 3 hand yin\n- 3 hand yang"),
         QStringLiteral("*Right:*\n- 3 foot yin\n- 3 foot yang"), threeLines,
         QStringLiteral("This graph style is designed as a basic Rydoraku overview that is clean, simple and easy to "
                        "read.")});
  if (graphName == u"Yin/Yang")
    return paragraphs(
        {QStringLiteral("The Yin/Yang Graph illustrates the relative balance between the Yin channels and the Yang "
                        "channels."),
         QStringLiteral("The averages for both the Yin and Yang channels are shown in the header of the graph (ie: Yin "
                        "Average: ##, Yang Average: ##)."),
         QStringLiteral(
             "This graph style is used to analyze Yin/Yang channel imbalances, but does not represent Yin or Yang "
             "deficiency in relation to TCM physiology. It simply measures the numerical differences between the Yin "
             "channels and the Yang channels at the time of measurement. If one number is higher than the other, it "
             "means there is more energy running through one set of channels, relative to the other."),
         threeLines,
         QStringLiteral("This graph style is designed as a quick analysis to compare the Yin channels to the Yang "
                        "channels.")});
  if (graphName == u"Energy Cycle")
    return paragraphs(
        {QStringLiteral("The Energy Cycle Graph organizes the meridian channels according to the daily cycle of the "
                        "Horary clock, which illustrates the natural flow of energy throughout the body from multiple "
                        "perspectives."),
         QStringLiteral(
             "This graph style helps localize time-of-day symptoms. It also illustrates blockages within the "
             "energy flow from channel to channel. An excess in one channel can lead to a deficiency in a "
             "subsequent channel."),
         threeLines,
         QStringLiteral("This graph style is used to analyze the natural flow of energy from channel to channel "
                        "throughout the day.")});
  if (graphName == u"Horary")
    return paragraphs(
        {QStringLiteral(
             "The Horary Chart organizes the meridian channels according to the daily cycle of the Horary clock. The "
             "shading of each slice shows the relative energy balance of each meridian channel. More shading indicates "
             "more energy in that meridian channel. The color of each slice represents high, low, split or normal, "
             "according to the key shown above the chart."),
         QStringLiteral(
             "Note the 3 concentric circles in the chart, which are similar to the horizontal lines shown in "
             "bar-style graphs. The red circle and the blue circle represent the limits of the normal "
             "physiological range for this particular patient. The middle green circle represents the "
             "average or the mean of the 24 measurements."),
         QStringLiteral("This graph style is used to analyze the balance of the energy cycle throughout the day, and "
                        "can be usefully correlated with time-of-day symptoms.")});
  if (graphName == u"By Element")
    return paragraphs(
        {QStringLiteral(
             "This chart illustrates the 5-element model, which includes the Shen and Ko cycles. The average "
             "value for each element is shown just outside each element\u2019s color circle."),
         QStringLiteral(
             "The element circles are colored according to their element, and the outer rings of the element "
             "circles are colored according to high, low, split and normal status by meridian, as shown in "
             "the key above the chart."),
         QStringLiteral("This chart is used to analyze balance and relationships between the 5 elements.")});
  if (graphName == u"O.R.B")
    return paragraphs(
        {QStringLiteral("The Overall Resonance Balance (O.R.B.) display summarizes the exam information and calculated "
                        "ratios as a single number score on a 0-100 scale. A higher number represents a better overall "
                        "balance between the channels."),
         QStringLiteral(
             "The orb slices in the circle represent the 12 meridian channels. The degree to which each slice "
             "is filled with color represents the relative balance of that channel; completely filled "
             "slices are balanced."),
         QStringLiteral("In the \u201cSimple\u201d mode, the color of each slice represents the degree to which that "
                        "meridian is balanced. More green is more balanced, more red is less balanced. The goal is as "
                        "much green as possible."),
         QStringLiteral("In the \u201c"
                        "Expert\u201d mode, the color of each slice represents the status of that channel (high, low, "
                        "split, normal) per the colors in the key above the chart."),
         QStringLiteral(
             "The bar at the left shows the ORB score in relation to common ranges. The ORB score is used as "
             "a statistical balance benchmark for comparison between exams.")});
  return {};
}

// Uses the measured state as the old value and the current state as the new one. An empty result
// matters to build(), which then leaves the button out.
QString overriddenImbalancesMarkdown(const Treatment& treatment) {
  QString lines;
  for (const auto& record : treatment.meridians) {
    // Entries can be null, so the record is tested before its flag is read.
    if (!record || !record->imbalanceOverriden()) continue;
    lines += QStringLiteral("- ") + escapeMarkdown(record->name) + QStringLiteral(" meridian changed from ") +
             escapeMarkdown(record->measuredState) + QStringLiteral(" to ") + escapeMarkdown(record->state) +
             QLatin1Char('\n');
  }
  return lines;
}

QString legendCaption(const Exam& exam) { return exam.displayMethod() + QStringLiteral(" Points"); }

QString deliveryLine(const Exam& exam) {
  if (!exam.deliveredAt) return {};
  QString line = QStringLiteral("Delivered ");
  // The space after the channel belongs to this optional piece, so both forms are spaced
  // correctly: "Delivered via email on: ..." with a channel, "Delivered on: ..." without one.
  if (exam.deliveredVia) line += QStringLiteral("via ") + *exam.deliveredVia + QLatin1Char(' ');
  return line + QStringLiteral("on: ") + DateHelper::toHuman(*exam.deliveredAt, DateFormatterType::complete, true);
}

// The size is fixed once, from the body font as it is at construction. The word also goes into the
// object name, as in "stateKey.HIGH", so changing a word changes the name by which the box can be
// found.
StateKeyBox::StateKeyBox(const QString& word, const QColor& color, QWidget* parent)
    : QWidget(parent), word_(word), color_(color) {
  setObjectName(QStringLiteral("stateKey.") + word);
  setAccessibleName(word);
  setFixedSize(sizeHint());
}

// The 4 added to the text height are the 2 pixels that paintEvent insets at the top and at the
// bottom, so the two must change together. The sum is rounded up so that the text isn't clipped: a
// height of 17.2 gives 21.2 and so 22.
QSize StateKeyBox::sizeHint() const {
  const QFontMetricsF metrics(AppTextStyle::body().font());
  return QSize(70, static_cast<int>(std::ceil(metrics.height() + 4)));
}

void StateKeyBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), color_);
  p.setPen(Qt::white);
  p.setFont(AppTextStyle::body().font());
  // The side insets of 6 leave 58 of the 70 pixels for the word; a longer word or a larger font
  // needs a wider hint.
  p.drawText(QRectF(rect()).adjusted(6, 2, -6, -2), Qt::AlignCenter, word_);
}

// on_ is set here and not changed afterwards. When the flag turns over, the legend makes a new
// button, which also keeps the accessible name in step with the state.
EamSwitchButton::EamSwitchButton(bool on, QWidget* parent) : QAbstractButton(parent), on_(on) {
  setObjectName(QStringLiteral("graphLegend.eamSwitch"));
  setAccessibleName(on ? QStringLiteral("EAM mode on") : QStringLiteral("EAM mode off"));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

// May be given a null image while the picture is still loading; the button is then given the real
// one by the load callback.
void EamSwitchButton::setPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

QSize EamSwitchButton::sizeHint() const { return QSize(30, 30); }

void EamSwitchButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Without a picture the button stays blank but keeps its size and can still be pressed.
  if (picture_.isNull()) return;
  // The tint below is painted into this local image. Painting detaches it from any data shared
  // with picture_, so the stored picture keeps its own colours.
  QImage shown = picture_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (!on_) {
    // Tinted #607D8B, keeping the mark's own shape.
    QPainter tint(&shown);
    // SourceIn puts the fill colour only where the image already has opacity, scaled by that
    // opacity. The default mode would turn the whole rectangle into a solid block.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(shown.rect(), legendMarkTintColor);
    // The painter has to finish with the image before the image is drawn by the other one.
    tint.end();
    p.setOpacity(0.5);
  }
  // Fits the picture into the button without distorting it and centres what is left over: a 60 by
  // 40 picture in the 30 by 30 button becomes 30 by 20, drawn at (0, 5).
  const QSizeF size = QSizeF(shown.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
  p.drawImage(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size), shown);
}

// build() has to come first, because it decides whether there is a switch slot. A compact legend
// or one without a header has none, so it neither loads the EAM picture nor watches a provider.
GraphColorsLegend::GraphColorsLegend(const ScreenContext& context, Fields fields, QWidget* parent)
    : QWidget(parent),
      context_(context),
      fields_(std::move(fields)),
      watcher_(*context.container, this, [this] { rebuildSwitch(); }) {
  setObjectName(QStringLiteral("graphLegend"));
  build();
  if (switchSlot_) {
    loadAssetPicture(this, QStringLiteral("assets/images/eai_logo.svg"), [this](QImage image) {
      // Stored even if no button exists at this moment, for instance while a spinner is in the
      // slot; makeSwitch passes it to the next button.
      eamPicture_ = std::move(image);
      if (auto* button = eamSwitch()) button->setPicture(eamPicture_);
    });
    watcher_.rebuildNow();
  }
}

GraphColorsLegend::~GraphColorsLegend() = default;

// The slot may hold a spinner, an error, a heading or a gap instead, and the cast then gives
// nullptr, as it does for an empty slot. Callers have to test the result.
EamSwitchButton* GraphColorsLegend::eamSwitch() const { return qobject_cast<EamSwitchButton*>(switchPlace_.data()); }

void GraphColorsLegend::build() {
  const auto& colors = AppColor::graphing();
  help_ = new InfoButton({.title = fields_.graphName,
                          .text = graphHelpText(fields_.graphName),
                          .iconSize = 20,
                          .icon = KitGlyph::info,
                          .minWidth = 0});
  help_->setObjectName(QStringLiteral("graphLegend.help"));
  // This is also the order on screen: top to bottom in the compact form, left to right in the wide
  // one.
  const std::pair<const char*, QColor> states[] = {
      {"SPLIT", colors.split}, {"HIGH", colors.high}, {"NORMAL", colors.normal}, {"LOW", colors.low}};

  // The compact form is tested first, so showHeader and showDeliveryInfo have no effect in it. It
  // returns with switchSlot_ and overrides_ still null.
  if (fields_.compact) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(help_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    for (const auto& [word, color] : states) {
      column->addWidget(new StateKeyBox(QString::fromLatin1(word), color), 0, Qt::AlignRight);
      column->addSpacing(theme::space::s);
    }
    auto* keys = new QHBoxLayout;
    keys->setContentsMargins(theme::space::s, 0, theme::space::s, 0);
    keys->addLayout(column);
    row->addLayout(keys);
    row->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return;
  }
  // The wide form without its header takes up no height and shows no key at all, not just no
  // header. switchSlot_ stays null here too.
  if (!fields_.showHeader) {
    help_->hide();
    setFixedHeight(0);
    return;
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::xxxl, 0, theme::space::xxxl, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  // Left empty here; rebuildSwitch fills it as soon as the constructor starts the watcher. Having
  // its own layout lets the widget be swapped without touching the rest of the header.
  switchSlot_ = new QHBoxLayout;
  header->addLayout(switchSlot_);
  // This stretch and the equal one after the middle column centre the caption in the space between
  // the switch and the overrides button, not in the whole width, so it can shift when either of
  // them changes size.
  header->addStretch(1);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(0);
  auto* captionRow = new QHBoxLayout;
  captionRow->setSpacing(0);
  captionRow->addStretch(1);
  auto* caption = AppText::h2(fields_.exam ? legendCaption(*fields_.exam) : QStringLiteral("Unknown Points"));
  caption->setObjectName(QStringLiteral("graphLegend.caption"));
  captionRow->addWidget(caption);
  if (fields_.exam && fields_.exam->createdAt) {
    captionRow->addSpacing(theme::space::m);
    auto* date = AppText::h3(DateHelper::toHuman(*fields_.exam->createdAt, DateFormatterType::complete, true));
    date->setObjectName(QStringLiteral("graphLegend.date"));
    captionRow->addWidget(date);
  }
  captionRow->addStretch(1);
  middle->addLayout(captionRow);
  // deliveryLine is empty without a delivery time; testing for the time here keeps an empty label
  // from taking up a row.
  if (fields_.showDeliveryInfo && fields_.exam && fields_.exam->deliveredAt) {
    auto* delivery = AppText::body(deliveryLine(*fields_.exam), {.textAlign = Qt::AlignCenter});
    delivery->setObjectName(QStringLiteral("graphLegend.delivery"));
    middle->addWidget(delivery, 0, Qt::AlignHCenter);
  }
  header->addLayout(middle);
  header->addStretch(1);

  // A missing treatment and one without overridden channels end up the same: no text, no button,
  // and overrides_ stays null.
  const QString lines = fields_.treatment ? overriddenImbalancesMarkdown(*fields_.treatment) : QString();
  if (!lines.isEmpty()) {
    overrides_ = new InfoButton({.title = QStringLiteral("Overriden Imbalances For This Exam"),
                                 .text = lines,
                                 .iconSize = 17,
                                 .icon = KitGlyph::warningOutlined,
                                 .minWidth = 350});
    overrides_->setObjectName(QStringLiteral("graphLegend.overrides"));
    header->addWidget(overrides_, 0, Qt::AlignVCenter);
  } else {
    header->addSpacing(0);
  }
  column->addLayout(header);
  column->addSpacing(theme::space::xl);

  auto* keys = new QHBoxLayout;
  keys->setSpacing(0);
  keys->addStretch(1);
  keys->addWidget(help_);
  for (const auto& [word, color] : states) {
    // Spacing on both sides of a box puts two of these gaps between neighbours and one between the
    // help button and the first box.
    keys->addSpacing(theme::space::s);
    keys->addWidget(new StateKeyBox(QString::fromLatin1(word), color));
    keys->addSpacing(theme::space::s);
  }
  column->addLayout(keys);
}

// The graph becomes the parent and so owns the legend, but no layout places it: the graph has to
// call placeInCorner itself.
GraphColorsLegend* GraphColorsLegend::cornerLegend(const ScreenContext& context, std::shared_ptr<const Exam> exam,
                                                   const QString& graphName, std::shared_ptr<const Treatment> treatment,
                                                   QWidget* graph) {
  return new GraphColorsLegend(context,
                               {.exam = std::move(exam),
                                .compact = true,
                                .showHeader = true,
                                .graphName = graphName,
                                .treatment = std::move(treatment),
                                .showDeliveryInfo = false},
                               graph);
}

// Nothing here follows the graph's size, so this has to be called again after each resize. In a
// graph 600 wide, a legend 130 wide goes to x = 470; if the legend is wider than the graph, x is
// negative and its left side is cut off. Without a parent it goes to x = 0.
void GraphColorsLegend::placeInCorner() {
  const QSize hint = sizeHint();
  const int graphWidth = parentWidget() ? parentWidget()->width() : hint.width();
  setGeometry(graphWidth - hint.width(), 0, hint.width(), hint.height());
  raise();
}

// Returns a new widget without a parent, which the caller has to put into a layout. The
// preferences are settled first and the EAM flag is watched only if the philosophy calls for a
// switch. Reading both through the watcher is what brings the legend back here when one changes.
QWidget* GraphColorsLegend::makeSwitch() {
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  // The spinner is for a load with no value yet. While a reload still has the old value, the
  // switch stays up and doesn't flicker.
  if (preferences.isLoading() && !preferences.hasValue()) return new LoadIndicator;
  if (preferences.hasError()) return new ServerErrorMessage(context_, preferences.error());
  const auto* map = preferences.valueOrNull();
  // Both the pointer and what it points to can be empty, so both are tested before the map is
  // read. No map and no such setting lead to the same heading.
  const auto philosophy =
      map && *map ? settingText(**map, QStringLiteral("treatment_philosophy")) : std::optional<QString>();
  if (!philosophy) {
    auto* heading =
        AppText::h3(missingPreferenceText(QStringLiteral("treatment_philosophy")), {.caseType = AppTextCaseType::none});
    heading->setObjectName(QStringLiteral("graphLegend.noPhilosophy"));
    return heading;
  }
  // The traditional philosophy has no EAM switch; a fixed gap fills the slot instead.
  if (*philosophy == u"traditional") {
    auto* gap = new QWidget;
    gap->setObjectName(QStringLiteral("graphLegend.noSwitch"));
    gap->setFixedSize(theme::sizes::graphing::legendKeyGap, theme::hairline);
    return gap;
  }
  const auto eam = watcher_.watch(providers::eamEnabledProvider);
  if (eam.isLoading() && !eam.hasValue()) return new LoadIndicator;
  if (eam.hasError()) return new ServerErrorMessage(context_, eam.error());
  auto* button = new EamSwitchButton(eam.hasValue() && eam.value());
  button->setPicture(eamPicture_);
  // The handler captures the container rather than the legend, so the toggle it starts doesn't
  // reach back into this object. The container itself has to outlive the press.
  state::ProviderContainer* container = context_.container;
  connect(button, &QAbstractButton::clicked, this,
          [container] { spawn(container->notifier(providers::eamEnabledProvider).toggle()); });
  return button;
}

// Runs on every change the watcher reports and replaces the widget even if the same kind is needed
// again, so a pointer from switchPlace() or eamSwitch() shouldn't be kept across changes.
void GraphColorsLegend::rebuildSwitch() {
  if (!switchSlot_) return;
  QWidget* next = makeSwitch();
  if (switchPlace_) {
    switchSlot_->removeWidget(switchPlace_);
    // Deleted later rather than at once, since pressing the button toggles the flag and can lead
    // here while the button is still delivering its click.
    switchPlace_->deleteLater();
  }
  switchPlace_ = next;
  switchSlot_->addWidget(next, 0, Qt::AlignVCenter);
}

}  // namespace vx::views::graphs
