/*
 * Shows the records index as a scrolling list whose rows are built only as far down as the view
 * needs, with graph thumbnails drawn once and then cached. setInputs is the way in: it stores the
 * inputs, rebuilds the rows if something they depend on changed, and refreshes the selection marks
 * and the status text. A tap never edits the stored selection; the result goes out through the
 * callbacks and shows once the owner passes it back through setInputs. Throughout, rowWidgets_
 * matches the front part of rows_, index by index.
 */
#include "views/screens/reports/records_index_selector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "providers/current_patient_provider.h"
#include "providers/preferred_date_formatter_provider.h"
#include "state/provider_container.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "views/screens/patient/office_visit/graph_widget.h"
#include "views/screens/reports/report_sections.h"
#include "views/screens/reports/report_selectable_row.h"
#include "views/screens/reports/reports_workspace_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::reports {

namespace t = text::workspace;

namespace {

// Counts the thumbnails really rendered across all instances; pictures served from the cache don't
// add to it.
int thumbnailsDrawn = 0;

// A key that isn't a 10-character date is shown as it stands instead of being dropped.
QString dayText(const QString& dayKey, const QString& preferredFormat) {
  const auto parsed = dayKey.size() == 10 ? Timestamp::tryParse(dayKey.toStdString()) : std::nullopt;
  if (!parsed) return dayKey;
  return DateFormatter::toHuman(*parsed,
                                {.format = DateFormatterType::standard, .standardPreferredFormat = preferredFormat});
}

// Subtracting the start of the local day leaves the time since midnight, shown on a 24-hour clock
// with leading zeros: five past nine in the morning is "09:05".
QString timeText(const OfficeVisitItem& graph) {
  const auto local = graph.createdAt.toLocal();
  const auto time = date::make_time(local - date::floor<date::days>(local));
  return QString::asprintf("%02d:%02d", int(time.hours().count()), int(time.minutes().count()));
}

}  // namespace

// One cache serves all thumbnails and is created on first use, so pictures outlive the row widgets
// and survive a rebuild of the list.
_CachedBaselineThumbnail::Cache& _CachedBaselineThumbnail::_thumbnails() {
  static Cache cache(cacheSize);
  return cache;
}

int _CachedBaselineThumbnail::drawn() { return thumbnailsDrawn; }

// Two thumbnails share a picture only if this text is equal. The update time in milliseconds gives
// an edited record a new picture, and changed preferences do the same. An unset flag counts as
// false, and a preference without a value is written as "null". Any further input that alters the
// drawing has to be added here, or an old picture would be reused.
QString _CachedBaselineThumbnail::_cacheKey(const OfficeVisitItem& item, const Patient* patient,
                                            const TenantPreferences& preferences, std::optional<bool> eamFlag) {
  QStringList parts;
  parts << item.uuid
        << QString::number(
               std::chrono::floor<std::chrono::milliseconds>(item.updatedAt.toUtc().time_since_epoch()).count())
        << (patient ? patient->id.value_or(QString()) : QString())
        << (eamFlag.value_or(false) ? QStringLiteral("true") : QStringLiteral("false"));
  for (const auto& [name, preference] : preferences) {
    const std::optional<QString> value = preference ? preference->value : std::nullopt;
    parts << name + QLatin1Char('=') + value.value_or(QStringLiteral("null"));
  }
  return parts.join(QLatin1Char('|'));
}

_CachedBaselineThumbnail::_CachedBaselineThumbnail(const ScreenContext& context, OfficeVisitAnalyses& analyses,
                                                   const OfficeVisitItem& item, std::shared_ptr<const Patient> patient,
                                                   const TenantPreferences& preferences, std::optional<bool> eamFlag,
                                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("recordsIndex.thumbnail.") + item.uuid);
  // Clicks pass through to the row button beneath, so a tap on the picture toggles the row.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const QString key = _cacheKey(item, patient.get(), preferences, eamFlag);
  // The function runs only when the key has no picture yet. It builds the real graph widget, sizes
  // it, grabs it into a pixmap and lets the unique_ptr delete it.
  picture_ = _thumbnails().putIfAbsent(key, [&] {
    ++thumbnailsDrawn;
    std::unique_ptr<QWidget> graph(officeVisitBaselineGraph(context, analyses, item, patient, true));
    // Lets the widget go through layout and painting without a window appearing.
    graph->setAttribute(Qt::WA_DontShowOnScreen);
    // As wide as a thumbnail may be, as high as the graph wants at that width.
    int height = graph->hasHeightForWidth() ? graph->heightForWidth(maxWidth) : -1;
    // The height comes from the widget, else from its layout, else from the size hint; a result of
    // 0 or less means that source has no answer. The final minimum of 1 keeps the grab from being
    // empty.
    if (height <= 0 && graph->layout()) height = graph->layout()->heightForWidth(maxWidth);
    if (height <= 0) height = graph->sizeHint().height();
    graph->resize(maxWidth, std::max(height, 1));
    // The widget was never shown, so its style and layout have to be applied by hand before the
    // grab; otherwise the children could be drawn at unsettled positions.
    graph->ensurePolished();
    if (graph->layout()) graph->layout()->activate();
    return graph->grab();
  });
  // Sizes are in logical pixels: on a screen with a ratio of 2, a pixmap 400 pixels wide counts as
  // 200.
  natural_ = picture_.deviceIndependentSize().toSize().boundedTo(QSize(maxWidth, 1000));
  // In a narrow column the thumbnail gives up width (keeping its proportions) before the row
  // grows wider than the column.
  QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  // Layouts ask for heightForWidth only when the size policy says so.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize _CachedBaselineThumbnail::sizeHint() const { return natural_; }

// A picture narrower than minWidth asks for its own width only, so the minimum never exceeds the
// natural size.
QSize _CachedBaselineThumbnail::minimumSizeHint() const {
  const int width = std::min(natural_.width(), minWidth);
  return QSize(width, heightForWidth(width));
}

bool _CachedBaselineThumbnail::hasHeightForWidth() const { return true; }

// Scales the height with the width, rounding up so the last line of the picture isn't cut: a
// natural 200 by 101 at width 100 gives 51. Widths beyond the natural one don't enlarge it, and a
// zero natural width returns early to avoid dividing by it.
int _CachedBaselineThumbnail::heightForWidth(int width) const {
  if (natural_.width() <= 0) return natural_.height();
  return int(std::ceil(double(natural_.height()) * std::min(width, natural_.width()) / natural_.width()));
}

// Uses the same width limit as heightForWidth, so the picture keeps its proportions and stays at
// the top left when the widget is wider.
void _CachedBaselineThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const int width = std::min(this->width(), natural_.width());
  painter.drawPixmap(QRect(0, 0, width, heightForWidth(width)), picture_);
}

RecordsIndexSelector::RecordsIndexSelector(const ScreenContext& context, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), context_(context), callbacks_(std::move(callbacks)) {
  setObjectName(QStringLiteral("recordsIndex"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  auto* title = AppText::h3(t::recordsIndex, {.fontWeight = 600, .caseType = AppTextCaseType::none}, this);
  title->setObjectName(QStringLiteral("recordsIndex.title"));
  header->addWidget(title, 1);
  // The button only reports an empty selection; the marks change when the owner sends that back.
  deselectAll_ = new AppButton(ButtonType::text,
                               {.text = t::deselectAll,
                                .onPressed =
                                    [this] {
                                      if (callbacks_.onChanged) callbacks_.onChanged(RecordSelection());
                                    }},
                               this);
  deselectAll_->setObjectName(QStringLiteral("recordsIndex.deselectAll"));
  deselectAll_->setAccessibleName(t::deselectAll);
  // Its room stays while it is hidden.
  QSizePolicy keep = deselectAll_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  deselectAll_->setSizePolicy(keep);
  header->addWidget(deselectAll_);
  column->addLayout(header);
  column->addSpacing(gap);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("recordsIndex.list"));
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The dot in the object name is escaped because a style sheet would otherwise read it as the
  // start of a class selector. Selecting by name keeps the border off nested widgets.
  scroll_->setStyleSheet(
      QStringLiteral("QScrollArea#recordsIndex\\.list { border: 1px solid %1; }").arg(outlineGreyColor.name()));
  list_ = new QWidget;
  list_->setObjectName(QStringLiteral("recordsIndex.rows"));
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(theme::hairline, theme::hairline, theme::hairline, theme::hairline);
  listLayout_->setSpacing(0);
  // The stretch stays last and takes up spare height, so a short list sits at the top.
  listLayout_->addStretch();
  scroll_->setWidget(list_);
  column->addWidget(scroll_, 1);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisibleRows(); });
  // The range changes when the content or the viewport changes height, which can call for more
  // rows without any scrolling.
  connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { buildVisibleRows(); });

  progress_ = new LoadIndicator(std::nullopt, list_);
  progress_->setObjectName(QStringLiteral("recordsIndex.loading"));
  progress_->hide();
  status_ = AppText::h3(QString(), {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, list_);
  status_->setObjectName(QStringLiteral("recordsIndex.status"));
  status_->hide();
  // Both start at the top of the list, but each row is inserted at the index equal to the number
  // of rows built, so they move down and stay between the last row and the stretch.
  listLayout_->insertWidget(0, progress_, 0, Qt::AlignHCenter);
  listLayout_->insertWidget(1, status_);

  column->addSpacing(gap);
  auto* hint = AppText::body(t::tapHint, {.color = secondaryColor}, this);
  hint->setObjectName(QStringLiteral("recordsIndex.hint"));
  column->addWidget(hint);
}

RecordsIndexSelector::~RecordsIndexSelector() = default;

void RecordsIndexSelector::setInputs(Inputs inputs) {
  // Selection and loading are left out on purpose of this comparison: a tap then only refreshes
  // the marks and doesn't rebuild the rows. It has to run before inputs_ is overwritten, and the
  // first call always builds.
  const bool rowsChanged = !built_ || inputs.visitDays != inputs_.visitDays ||
                           inputs.newestFirst != inputs_.newestFirst || inputs.preferences != inputs_.preferences ||
                           inputs.eamFlag != inputs_.eamFlag;
  inputs_ = std::move(inputs);
  if (rowsChanged) rebuildRows();
  showSelection();
  progress_->setVisible(inputs_.loading);
  // Tells a patient without visit days from one whose days hold no records. Neither message shows
  // while loading, when an empty list is not yet an answer.
  int records = 0;
  for (const auto& day : inputs_.visitDays) records += int(day.second.size());
  QString status;
  if (!inputs_.loading && inputs_.visitDays.empty()) status = t::noOfficeVisits;
  else if (!inputs_.loading && records == 0) status = t::noRecords;
  status_->setText(status);
  status_->setVisible(!status.isEmpty());
}

void RecordsIndexSelector::rebuildRows() {
  built_ = true;
  // Hidden at once because deleteLater waits for the event loop. Deleting directly could destroy a
  // row whose click is still being handled, since a tap can lead back here through the owner's
  // callback.
  for (auto* row : rowWidgets_) {
    row->hide();
    row->deleteLater();
  }
  rowWidgets_.clear();
  const auto patient = context_.container ? context_.container->read(providers::currentPatientProvider) : nullptr;
  // Must exist before buildVisibleRows, as _buildRow dereferences it for the thumbnails. It is
  // made anew so that it follows the current flag, patient and preferences.
  analyses_ = std::make_unique<OfficeVisitAnalyses>(context_.container, inputs_.eamFlag.value_or(false), patient,
                                                    inputs_.preferences);
  rows_ = buildRecordsIndexRows(inputs_.visitDays, inputs_.newestFirst);
  buildVisibleRows();
}

// Adds rows from the top until their total height reaches the lower edge of the view plus
// buildAhead. Scrolled to 200 in a viewport 600 high, that is 800 plus buildAhead. Rows already
// built are kept, so scrolling back up costs nothing.
void RecordsIndexSelector::buildVisibleRows() {
  if (rowWidgets_.size() >= rows_.size()) return;
  const int bottom = scroll_->verticalScrollBar()->value() + scroll_->viewport()->height() + buildAhead;
  // Sums size hints instead of actual heights, because rows just inserted haven't been laid out
  // yet.
  auto builtHeight = [this] {
    int h = 0;
    for (auto* row : rowWidgets_) h += row->sizeHint().height();
    return h;
  };
  int height = builtHeight();
  while (rowWidgets_.size() < rows_.size() && height < bottom) {
    const RecordsIndexRow& row = rows_[rowWidgets_.size()];
    // _buildRow returns a ReportSelectableRow as a plain widget; this cast and the one in
    // showSelection rely on that type.
    auto* widget = static_cast<QAbstractButton*>(_buildRow(row));
    listLayout_->insertWidget(int(rowWidgets_.size()), widget);
    rowWidgets_.push_back(widget);
    height += widget->sizeHint().height();
  }
  // New rows carry no mark yet, so the current selection is applied to them here.
  showSelection();
}

QWidget* RecordsIndexSelector::_buildRow(const RecordsIndexRow& row) {
  auto* button = new ReportSelectableRow(list_);
  button->setObjectName(QStringLiteral("recordsIndex.row.") + recordsIndexRowKey(row));
  const QString preferredFormat =
      context_.container ? context_.container->read(providers::preferredDateFormatterProvider) : QString();
  QString first = dayText(row.dayKey, preferredFormat);
  // Only rows of a split day show the time, which tells graphs of the same date apart.
  if (row.isGraphRow && row.graphItem) first += t::at + timeText(*row.graphItem);
  const QString types = recordsIndexRowTypes(row);
  auto* column = new QVBoxLayout(button);
  column->setContentsMargins(rowPadding, rowPadding, rowPadding, rowPadding);
  column->setSpacing(theme::space::xxs);
  auto* line = new QHBoxLayout;
  line->setSpacing(thumbnailGap);
  auto* date = AppText::h3(first, {.color = slateColor, .fontWeight = 600, .caseType = AppTextCaseType::none}, button);
  date->setObjectName(QStringLiteral("recordsIndex.rowDate"));
  date->setAttribute(Qt::WA_TransparentForMouseEvents);
  line->addWidget(date);
  // A graph gets a thumbnail only if its data is an object with an "exam" entry; other rows show
  // just the date and types.
  if (row.graphItem && row.graphItem->data.is_object() && row.graphItem->data.contains("exam")) {
    const auto patient = context_.container ? context_.container->read(providers::currentPatientProvider) : nullptr;
    line->addWidget(new _CachedBaselineThumbnail(context_, *analyses_, *row.graphItem, patient, inputs_.preferences,
                                                 inputs_.eamFlag, button));
  }
  line->addStretch();
  column->addLayout(line);
  auto* typeText = AppText::body(types, {.color = slateColor}, button);
  typeText->setObjectName(QStringLiteral("recordsIndex.rowTypes"));
  typeText->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(typeText);
  button->setAccessibleName(first + QStringLiteral(", ") + types);
  // The handler keeps its own copy, because rows_ is replaced on a rebuild and a reference into it
  // would dangle.
  const RecordsIndexRow copy = row;
  connect(button, &QAbstractButton::clicked, this, [this, copy] { toggleRow(copy); });
  return button;
}

void RecordsIndexSelector::showSelection() {
  deselectAll_->setVisible(!inputs_.selection.empty());
  // Runs over the built widgets, not over rows_, which may be longer; the shared index pairs each
  // widget with its row.
  for (std::size_t i = 0; i < rowWidgets_.size(); ++i) {
    auto* row = static_cast<ReportSelectableRow*>(rowWidgets_[i]);
    const bool selected = isRecordsIndexRowSelected(inputs_.selection, rows_[i]);
    row->setSelected(selected);
    row->setAccessibleDescription(selected ? t::selected : t::notSelected);
  }
}

void RecordsIndexSelector::toggleRow(const RecordsIndexRow& row) {
  // The result is a local value, so it stays valid even if a callback leads to setInputs and
  // replaces inputs_. Either callback may be unset, and the tap then has no effect.
  const RecordsIndexToggle result = toggleRecordsIndexRow(inputs_.selection, row);
  if (const auto* toggled = std::get_if<RecordsIndexToggled>(&result)) {
    if (callbacks_.onChanged) callbacks_.onChanged(toggled->selection);
  } else if (callbacks_.onGraphConflict) {
    callbacks_.onGraphConflict(std::get<RecordsIndexGraphConflict>(result));
  }
}

void RecordsIndexSelector::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A taller view can uncover space below the last built row.
  buildVisibleRows();
}

}  // namespace vx::views::reports
