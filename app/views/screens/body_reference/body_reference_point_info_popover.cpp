/*
 * Shows the selected point's picture beside its texts in a drawer, and supplies the same labelled
 * texts as nodes for a PDF. rebuild() runs on provider changes: it lets the slot deal with the
 * loading state, has the body built, and then calls render() to fill in the title and texts. The
 * first run that gets this far also queues the request for the point's information, and render()
 * shows a spinner until it is there. close() takes what it needs from the drawer, closes it and
 * selects the point again at another canvas size.
 */
#include "views/screens/body_reference/body_reference_point_info_popover.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "painting/print_specs/pdf_styles.h"
#include "providers/body_reference_provider.h"
#include "print/print_text.h"
#include "utils/spawn.h"
#include "views/screens/body_reference/body_reference_image_canvas.h"
#include "views/screens/body_reference/body_reference_strings.h"
#include "views/screens/body_reference/body_reference_widgets.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::body_reference {
namespace {

// Full width below a strip of panelTop pixels: a page 700 high gives a panel of 640, and a page
// lower than the strip gives height 0, not a negative one.
QRect infoPanelPlace(QSize page) {
  return QRect(0, BodyReferencePointInfoPopover::panelTop, page.width(),
               std::max(0, page.height() - BodyReferencePointInfoPopover::panelTop));
}

// The grey-bordered box of the texts.
class InfoBox : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The half-pixel inset puts the one-pixel line on pixel centres and keeps the right and bottom
    // edges inside the widget.
    p.setPen(QPen(QColor(Qt::gray), 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
};

QWidget* gapOf(double height, QWidget* parent) {
  auto* gap = new QWidget(parent);
  gap->setFixedHeight(int(std::lround(height)));
  return gap;
}

}  // namespace

QList<std::pair<QString, QString>> pointInformationEntries(const providers::BodyReferenceProviderData& data) {
  QList<std::pair<QString, QString>> entries;
  const reference::PointInformation* info = data.pointInformation.get();
  if (!info) return entries;
  // The array order is the order on screen and in the PDF. It holds pointers into the loaded
  // information, so a text is copied only when it is added to the entries.
  const std::pair<QString, const std::optional<QString>*> kinds[] = {{strings::location, &info->location},
                                                                     {strings::tcmActions, &info->tcmActions},
                                                                     {strings::indications, &info->indications},
                                                                     {strings::attributes, &info->attributes},
                                                                     {strings::needleInformation, &info->needleInfo},
                                                                     {strings::cautions, &info->cautions}};
  for (const auto& [label, text] : kinds)
    if (*text && !(*text)->isEmpty()) entries.append({label, **text});
  return entries;
}

// With a null parent the widgets belong to the caller until a layout or parent takes them.
QList<QWidget*> pointInformationWidgetList(const providers::BodyReferenceProviderData& data, double gap,
                                           QWidget* parent) {
  QList<QWidget*> widgets;
  for (const auto& [label, text] : pointInformationEntries(data)) {
    auto* heading = AppText::h3(label, {.fontWeight = 600, .caseType = AppTextCaseType::none}, parent);
    heading->setObjectName(QStringLiteral("pointInfo.label.") + label);
    auto* body = AppText::body(text, {}, parent);
    body->setObjectName(QStringLiteral("pointInfo.text.") + label);
    widgets << heading << body;
    // The test is on the label, not on the position: if there is no cautions text, the last pair
    // keeps its gap.
    if (label != strings::cautions) widgets << gapOf(gap, parent);
  }
  return widgets;
}

// Keep this in step with pointInformationWidgetList(): both walk the same entries and leave out
// the gap after the same label.
std::vector<pdf::NodePtr> pointInformationPdfList(const providers::BodyReferenceProviderData& data, double gap) {
  std::vector<pdf::NodePtr> nodes;
  for (const auto& [label, text] : pointInformationEntries(data)) {
    nodes.push_back(pdf::text(label, print::PdfStyles::subtitle()));
    nodes.push_back(pdf::text(text, print::PdfStyles::paragraph()));
    if (label != strings::cautions) nodes.push_back(pdf::spacer(gap));
  }
  return nodes;
}

BodyReferencePointInfoPopover::BodyReferencePointInfoPopover(ScreenContext context, QWidget* parent)
    : SideDrawer(context, &infoPanelPlace, parent, [this] { close(); }),
      context_(context),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("bodyReferencePointInfo"));
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
  slot_ = new StateSlot(panel());
  column->addWidget(slot_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* closeButton = new AppButton(ButtonType::primary, {.text = strings::close, .onPressed = [this] { close(); }});
  closeButton->setObjectName(QStringLiteral("bodyReferencePointInfo.close"));
  buttons->addWidget(closeButton);
  column->addLayout(buttons);
  // Must follow the creation of slot_, which rebuild() uses at once.
  watcher_.rebuildNow();
}

void BodyReferencePointInfoPopover::rebuild() {
  const auto state = watcher_.watch(providers::bodyReferenceProvider);
  // A false result ends the run here, so neither the body nor the request for information is
  // started yet.
  if (!slot_->showAsyncState(context_, state, {.name = QStringLiteral("bodyReference")})) return;
  slot_->showData([this] {
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("bodyReferencePointInfo.body"));
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    title_ = AppText::h2(QString(), {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, body_);
    title_->setObjectName(QStringLiteral("bodyReferencePointInfo.title"));
    column->addWidget(title_);
    auto* row = new QHBoxLayout;
    row->setSpacing(theme::space::m);
    const QSize window = this->window() ? this->window()->size() : size();
    // Half the window's width and its height less 200, taken when the body is built: a window of
    // 1200 by 800 gives a canvas of 600 by 600.
    canvas_ = new BodyReferenceImageCanvas(context_, window.width() * 0.5, window.height() - 200.0, body_);
    row->addWidget(canvas_, 0, Qt::AlignBottom);
    auto* box = new InfoBox(body_);
    box->setObjectName(QStringLiteral("bodyReferencePointInfo.box"));
    auto* boxColumn = new QVBoxLayout(box);
    auto* heading =
        AppText::h2(strings::pointInformation,
                    {.fontWeight = 600, .textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, box);
    heading->setObjectName(QStringLiteral("bodyReferencePointInfo.heading"));
    boxColumn->addWidget(heading);
    auto* line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(theme::hairline);
    boxColumn->addWidget(line);
    auto* scroll = new QScrollArea(box);
    scroll->setObjectName(QStringLiteral("bodyReferencePointInfo.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    infoColumn_ = new QVBoxLayout(inner);
    scroll->setWidget(inner);
    boxColumn->addWidget(scroll, 1);
    row->addWidget(box, 1);
    column->addLayout(row, 1);
    return body_;
  });
  // Runs after showData() because the builder sets title_ and infoColumn_, which render() fills.
  render();
  if (!loadStarted_) {
    // Set before the call is queued, so the rebuilds that follow do not ask for the information
    // again.
    loadStarted_ = true;
    // After the first frame.
    QMetaObject::invokeMethod(
        this,
        [this] {
          try {
            context_.container->notifier(providers::bodyReferenceProvider).retrievePointInformation();
          } catch (...) {
            // Caught here because an exception must not pass through Qt's event loop, which runs
            // this queued call. With this drawer as its context, the call is dropped if the drawer
            // is destroyed first.
            reportUncaught(std::current_exception());
          }
        },
        Qt::QueuedConnection);
  }
}

void BodyReferencePointInfoPopover::render() {
  const auto state = watcher_.read(providers::bodyReferenceProvider);
  // infoColumn_ is null until the body has been built; title_ is set by the same builder, so this
  // check covers both.
  if (!state.valueOrNull() || !infoColumn_) return;
  const providers::BodyReferenceProviderData& data = **state.valueOrNull();
  static_cast<AppText*>(title_)->setText(data.currentPoint);
  // The texts are rebuilt from nothing on each run; without this the spinner or the earlier texts
  // would stay above the new ones.
  clearLayout(infoColumn_);
  QWidget* parent = infoColumn_->parentWidget();
  const reference::PointInformation* info = data.pointInformation.get();
  if (!info) {
    auto* spinner = new LoadIndicator(std::nullopt, parent);
    spinner->setObjectName(QStringLiteral("bodyReferencePointInfo.loading"));
    infoColumn_->addWidget(spinner, 1);
    return;
  }
  // One hundredth of the window's height, so 8 for a window 800 high.
  const double gap = (window() ? window()->height() : height()) * 0.01;
  // Used for the two names, which pointInformationEntries() does not include. The gap is added
  // each time because other texts may follow.
  const auto pair = [&](const QString& label, const QString& text) {
    auto* heading = AppText::h3(label, {.fontWeight = 600, .caseType = AppTextCaseType::none}, parent);
    heading->setObjectName(QStringLiteral("pointInfo.label.") + label);
    infoColumn_->addWidget(heading);
    infoColumn_->addWidget(AppText::body(text, {}, parent));
    infoColumn_->addWidget(gapOf(gap, parent));
  };
  if (info->chineseName && !info->chineseName->isEmpty()) pair(strings::chineseName, *info->chineseName);
  // A point without an English name shows no empty entry for it.
  if (info->englishName && !info->englishName->isEmpty()) pair(strings::englishName, *info->englishName);
  for (QWidget* widget : pointInformationWidgetList(data, gap, parent)) infoColumn_->addWidget(widget);
  // Takes up the spare height, so short texts stay together at the top.
  infoColumn_->addStretch(1);
}

void BodyReferencePointInfoPopover::close() {
  // The close button and the drawer's own close callback both lead here; the flag lets the point
  // be selected again only once.
  if (closing_) return;
  closing_ = true;
  const auto state = context_.container->read(providers::bodyReferenceProvider);
  const auto record = state.valueOrNull() ? *state.valueOrNull() : nullptr;
  const QSize window = this->window() ? this->window()->size() : size();
  // Container, record and window size are copied to locals before closePopover(), and nothing
  // after it reads a member, so the rest does not depend on the drawer still existing. A window of
  // 1400 by 900 gives a canvas of 790 by 794.
  state::ProviderContainer* container = context_.container;
  closePopover();
  // Without a loaded selection the drawer just closes, as there is no point to select again.
  if (!record) return;
  // The reference screen's canvas: the window less 610 wide and less 106 high.
  spawn(container->notifier(providers::bodyReferenceProvider)
            .selectPointNumber(record->currentPoint, {.canvasH = window.height() - 106.0,
                                                      .canvasW = window.width() - 610.0,
                                                      .isAuricular = record->isAuricular.value_or(false),
                                                      .isExtra = record->isExtraPoint()}));
}

}  // namespace vx::views::body_reference
