/*
 * Shows the patients page by page under a header of its own. rebuild() watches the settings, the
 * query and the sort column, hands the display options to the model and lets it fetch afresh when
 * the query or the order changes. The model's signals come back to renderList(), which picks rows,
 * error, loading or empty, and to renderPhotos(), which puts avatar widgets over the name cells.
 * Scrolling, new rows and the view becoming visible lead to checkNearEnd(), which asks for the
 * next page. Clicks act on a patient through the providers and the navigator or, in moveGraph
 * mode, through the callback.
 */
#include "views/screens/patient/search/patients_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <map>
#include <tuple>

#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/patient_actions.h"
#include "providers/patient_search_page_size_provider.h"
#include "providers/patient_search_provider.h"
#include "providers/patient_search_query_provider.h"
#include "providers/patient_search_sort_column_provider.h"
#include "providers/preferred_date_formatter_provider.h"
#include "providers/route_names.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "utils/sqlite/database_settings.h"
#include "views/router/app_router.h"
#include "exam_flow/exam_navigation.h"
#include "views/screens/patient/search/patient_search_strings.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/icons/glyph_icon.h"
#include "views/shared/images/patient_avatar_widget.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

namespace pss = patientSearchStrings;
using Model = PatientsTableModel;

namespace {

// Both settings have to exist before the table is shown; rebuild() puts up a "No preference found"
// label otherwise.
const QString customFieldSetting = QStringLiteral("custom_field_name");
const QString showPhotosSetting = QStringLiteral("show_photos_in_patient_list");
const QString probeIconAsset = QStringLiteral("assets/svg/probe_icon.svg");

void paintEditIcon(QPainter& p, const QRectF& box) {
  // A pencil on a 24-unit grid.
  p.save();
  p.translate(box.topLeft());
  // The pen is scaled along with the shape: in a box 12 wide the factor is 0.5, and the 1.8 line
  // comes out 0.9 wide.
  p.scale(box.width() / 24.0, box.height() / 24.0);
  QPen pen(primaryColor, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(closedPath({{4, 20}, {5, 15.5}, {16, 4.5}, {19.5, 8}, {8.5, 19}}));
  p.drawLine(QPointF(13.5, 7), QPointF(17, 10.5));
  p.restore();
}

// The edit or probe icon at `side` logical pixels for `ratio` device pixels per pixel, drawn once:
// every repaint shows it on each visible row, and the probe is a vector picture.
const QPixmap& tableIcon(int column, double side, qreal ratio) {
  // The entries stay for the life of the program, one for each column, size and pixel ratio that
  // was asked for. A std::map does not move its elements, so a returned reference stays valid when
  // later icons are added.
  static std::map<std::tuple<int, double, qreal>, QPixmap> drawn;
  QPixmap& icon = drawn[{column, side, ratio}];
  if (icon.isNull()) {
    // Rounded up so that a fractional ratio does not cut the edge: a side of 21 at ratio 1.5 needs
    // 31.5, so 32 pixels.
    const int pixels = int(std::ceil(side * ratio));
    icon = QPixmap(pixels, pixels);
    // Set before the painter is opened, so that the drawing below can work in logical pixels.
    icon.setDevicePixelRatio(ratio);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, side, side);
    if (column == Model::edit) {
      paintEditIcon(p, box);
    } else {
      QSvgRenderer probe(assetFilePath(probeIconAsset));
      probe.render(&p, box);
    }
  }
  return icon;
}

}  // namespace

// A column goes through three steps: for "dob" the order moves from "dob" to "-dob" to an empty
// text, which means no chosen order. A click on another column starts that one ascending, whatever
// the old direction was.
QString nextSortColumn(const QString& key, const QString& current) {
  if (current == key) return QLatin1Char('-') + key;
  if (current == QLatin1Char('-') + key) return {};
  return key;
}

// Both spaces are written in each case, and the arrow goes after the first when ascending and
// after the second when descending. Only heads with a column key may be passed: a head without one
// would match an empty current order and get an arrow.
QString sortTitleText(const TableHeadTitle& head, const QString& current) {
  const QString key = head.columnKey.value_or(QString());
  return head.title + QLatin1Char(' ') + (current == key ? QStringLiteral("▲") : QString()) + QLatin1Char(' ') +
         (current == QLatin1Char('-') + key ? QStringLiteral("▼") : QString());
}

void PatientsTableIconDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  // The base class paints first, so the cell's own background lies under the icon.
  QStyledItemDelegate::paint(painter, option, index);
  const double side = theme::tableIconSize;
  // QRect::center() gives a whole pixel index, and the 0.5 moves it to the middle of that pixel.
  // In a cell 41 wide starting at 0 the centre is 20, so an icon of 20 starts at 10.5 and leaves
  // 10.5 on either side.
  const QPointF corner(option.rect.center().x() - side / 2 + 0.5, option.rect.center().y() - side / 2 + 0.5);
  // Any column other than edit gets the probe icon; a painter without a device counts as ratio 1.
  painter->drawPixmap(corner, tableIcon(index.column() == Model::edit ? Model::edit : Model::newGraph, side,
                                        painter->device() ? painter->device()->devicePixelRatioF() : 1.0));
}

PatientsTable::PatientsTable(ScreenContext context, PatientsTableMode mode, std::optional<QString> excludedPatientId,
                             std::function<void(const Patient&)> onPatientSelected, QWidget* parent)
    : QWidget(parent),
      context_(context),
      mode_(mode),
      excludedPatientId_(std::move(excludedPatientId)),
      onPatientSelected_(std::move(onPatientSelected)),
      model_(new PatientsTableModel(*context.container, mode, this)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("patientsTable"));
  // Comes before rebuildNow(), which already uses the pages, the header and the view made here.
  buildUi();
  // The table keeps the search alive between its page fetches and restarts when a new result
  // counts another number of patients. A search that answers again while the list shows a failed
  // page (the connection came back and the failed search was rebuilt, or another screen ran it
  // again) fetches that page again.
  searchListener_ = context_.container->listen(
      providers::patientSearchProvider, this, [this](const state::AsyncValue<providers::PatientPage>& next) {
        // Loading, failed and empty answers are passed over, so lastTotal_ keeps the last total
        // that was really received.
        if (!next.isData() || !next.valueOrNull() || !*next.valueOrNull()) return;
        const qint64 total = (*next.valueOrNull())->totalResources;
        // The first total after a new query is only remembered. After that, 12 followed by 13
        // counts as a change and makes the list start again.
        const bool changed = lastTotal_ && *lastTotal_ != total;
        lastTotal_ = total;
        // The zero timer lets the provider finish its notification before the model fetches. With
        // the model as context object, the call is dropped if the model is destroyed first.
        if (changed) QTimer::singleShot(0, model_, [model = model_] { model->refresh(); });
        else if (model_->error())
          QTimer::singleShot(0, model_, [model = model_] {
            // Tested again because the error may have gone between the scheduling and this call.
            if (model->error()) model->retry();
          });
      });
  watcher_.rebuildNow();
}

PatientsTable::~PatientsTable() = default;

// Builds two nested switches: pages_ chooses between the table and the states of the settings, and
// listStates_, below the header, chooses between the rows and the states of the patient list.
void PatientsTable::buildUi() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pages_ = new StateSlot(this);
  layout->addWidget(pages_);

  tablePage_ = new QWidget;
  auto* tableLayout = new QVBoxLayout(tablePage_);
  tableLayout->setContentsMargins(0, 0, 0, 0);
  tableLayout->setSpacing(0);
  header_ = new QWidget(tablePage_);
  header_->setObjectName(QStringLiteral("patientsTable.header"));
  header_->setAccessibleName(QStringLiteral("Patients table header"));
  header_->setFixedHeight(theme::tableHeaderHeight);
  header_->setAutoFillBackground(true);
  QPalette headerPalette = header_->palette();
  headerPalette.setColor(QPalette::Window, backgroundLightGreyColor);
  header_->setPalette(headerPalette);
  headerLayout_ = new QHBoxLayout(header_);
  headerLayout_->setContentsMargins(0, 0, 0, 0);
  headerLayout_->setSpacing(0);
  tableLayout->addWidget(header_);

  listStates_ = new QStackedWidget(tablePage_);
  tableLayout->addWidget(listStates_, 1);
  firstLoading_ = standardLoadIndicator(listStates_);
  listStates_->addWidget(firstLoading_);
  empty_ = new QLabel(pss::noPatients, listStates_);
  empty_->setObjectName(QStringLiteral("patientsTable.empty"));
  empty_->setAlignment(Qt::AlignCenter);
  listStates_->addWidget(empty_);
  errorPage_ = new QWidget(listStates_);
  errorPage_->setObjectName(QStringLiteral("patientsTable.error"));
  auto* errorLayout = new QVBoxLayout(errorPage_);
  errorLayout->addStretch(1);
  errorText_ = new QLabel(errorPage_);
  errorText_->setObjectName(QStringLiteral("patientsTable.errorText"));
  errorText_->setTextFormat(Qt::PlainText);
  errorText_->setAlignment(Qt::AlignCenter);
  errorText_->setWordWrap(true);
  QPalette errorPalette = errorText_->palette();
  errorPalette.setColor(QPalette::WindowText, Qt::red);
  errorText_->setPalette(errorPalette);
  errorLayout->addWidget(errorText_);
  retry_ = new QPushButton(QStringLiteral("Retry"), errorPage_);
  retry_->setObjectName(QStringLiteral("patientsTable.retry"));
  retry_->setAccessibleName(QStringLiteral("Retry"));
  errorLayout->addWidget(retry_, 0, Qt::AlignHCenter);
  errorLayout->addStretch(1);
  listStates_->addWidget(errorPage_);
  connect(retry_, &QPushButton::clicked, model_, &PatientsTableModel::retry);

  view_ = new QTableView(listStates_);
  view_->setObjectName(QStringLiteral("patientsTable.rows"));
  view_->setAccessibleName(QStringLiteral("Patients"));
  view_->setModel(model_);
  view_->horizontalHeader()->hide();
  // The view's own header is hidden but still shares the width equally among its columns. The
  // cells of header_ all have stretch 1, which keeps them above their columns.
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(theme::tableRowHeight);
  // Clicks are handled by tapRow() and doubleTapRow(), so the view's own selection is not needed.
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setShowGrid(false);
  view_->setWordWrap(false);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setFocusPolicy(Qt::StrongFocus);
  auto* icons = new PatientsTableIconDelegate(view_);
  // Outside standard mode heads() has no edit and new-graph columns, so the delegate is set only
  // here.
  if (mode_ == PatientsTableMode::standard) {
    view_->setItemDelegateForColumn(Model::edit, icons);
    view_->setItemDelegateForColumn(Model::newGraph, icons);
  }
  listStates_->addWidget(view_);
  pages_->setDataWidget(tablePage_);

  connect(model_, &PatientsTableModel::listStateChanged, this, &PatientsTable::renderList);
  // New rows need their photo widgets at once. The check for the end waits until the view has laid
  // the rows out; it then asks for a further page if they do not yet fill the viewport.
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
    renderPhotos();
    QTimer::singleShot(0, this, &PatientsTable::checkNearEnd);
  });
  // A reset discards the view's index widgets, so they are made again. This connection comes after
  // setModel(), so the view has dealt with the reset before the slot runs.
  connect(model_, &QAbstractItemModel::modelReset, this, &PatientsTable::renderPhotos);
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, &PatientsTable::checkNearEnd);
  connect(view_, &QTableView::clicked, this, &PatientsTable::tapRow);
  connect(view_, &QTableView::doubleClicked, this, &PatientsTable::doubleTapRow);
  // The viewport's Show event is caught in eventFilter(), because checkNearEnd() does nothing
  // while the view is out of sight.
  view_->viewport()->installEventFilter(this);
}

// The cells are matched to the view's columns by position alone, so this order has to follow the
// model's columns. The custom title comes from the model's display options.
QList<TableHeadTitle> PatientsTable::heads() const {
  QList<TableHeadTitle> out = {
      {QStringLiteral("first_name"), pss::nameTitle, true},
      {QStringLiteral("dob"), pss::birthdateTitle, true},
      {QStringLiteral("last_opened_at"), pss::lastEditTitle, true},
      {QStringLiteral("exams"), pss::graphsTitle, true},
      {QStringLiteral("patient_id"), pss::idTitle, true},
      {QStringLiteral("custom"), model_->display().customTitle, true},
  };
  if (mode_ == PatientsTableMode::standard) {
    out.append({std::nullopt, pss::editTitle, false});
    out.append({std::nullopt, pss::newGraphTitle, false});
  }
  return out;
}

// Runs on a change of any watched provider. The early returns leave query_ and sortColumn_
// untouched, so a query that changes while the settings are not ready is still fetched once they
// are.
void PatientsTable::rebuild() {
  const auto prefs = watcher_.watch(providers::databasePreferencesProvider);
  const auto current = watcher_.watch(providers::currentPatientProvider);
  const QString dateFormat = watcher_.watch(providers::preferredDateFormatterProvider);
  watcher_.watch(providers::patientSearchPageSizeProvider);
  const QString query = watcher_.watch(providers::patientSearchQueryProvider);
  const QString sortColumn = watcher_.watch(providers::patientSearchSortColumnProvider);

  // A fetch again after a failure shows the skeleton, or the table it kept.
  if (!pages_->showAsyncState(
          context_, prefs,
          {.loading = [] { return new SkeletonLoader({.type = SkeletonType::multiLine, .count = 6}); },
           .error =
               [this](const std::exception_ptr& error) {
                 auto* page = new QWidget;
                 (new QVBoxLayout(page))->addWidget(asyncErrorView(context_, error, page));
                 return page;
               },
           .loadingOverError = true,
           .reloadOverError = true}))
    return;
  const TenantPreferences& settings = *prefs.value();
  if (!settings.contains(customFieldSetting) || !settings.contains(showPhotosSetting)) {
    pages_->show(QStringLiteral("noPreference"), [] {
      auto* missing = new QLabel(pss::noPreferenceFound);
      missing->setObjectName(QStringLiteral("patientsTable.noPreference"));
      missing->setAlignment(Qt::AlignCenter);
      missing->setTextFormat(Qt::PlainText);
      return missing;
    });
    return;
  }
  PatientsTableModel::Display display;
  display.customTitle = settingText(settings, customFieldSetting).value_or(pss::customTitle);
  // A name that is set but empty would leave a blank header, so it falls back to the standard
  // title as well.
  if (display.customTitle.isEmpty()) display.customTitle = pss::customTitle;
  display.showPhotos = settingText(settings, showPhotosSetting) == QStringLiteral("true");
  display.dateFormat = dateFormat;
  display.currentPatientId = current ? current->id : std::nullopt;
  display.excludedPatientId = excludedPatientId_;
  // Compared before setDisplay() overwrites the old options.
  const bool photosChanged = display.showPhotos != model_->display().showPhotos;
  model_->setDisplay(display);
  view_->verticalHeader()->setDefaultSectionSize(display.showPhotos ? theme::tableRowHeightWithPhoto
                                                                    : theme::tableRowHeight);
  // Has to follow setDisplay(), since heads() takes the custom title from the model.
  renderHeader(sortColumn);
  pages_->showData();
  if (photosChanged) renderPhotos();

  // On the first run both remembered values are unset, so the first fetch starts here. Other
  // changes, such as another current patient, redraw the table without fetching.
  if (!query_ || *query_ != query || !sortColumn_ || *sortColumn_ != sortColumn) {
    query_ = query;
    sortColumn_ = sortColumn;
    // Forgetting the total keeps the new query's answer from looking like a change: going from 40
    // matches to 3 would otherwise make the listener refresh a second time.
    lastTotal_.reset();
    model_->refresh();
  }
  renderList();
}

// The order and all titles make up a key, so the cells are built again only when one of them
// differs.
void PatientsTable::renderHeader(const QString& sortColumn) {
  const QList<TableHeadTitle> titles = heads();
  QString key = sortColumn;
  for (const auto& h : titles) key += QLatin1Char('|') + h.title;
  if (key == headerKey_) return;
  headerKey_ = key;
  QLayoutItem* old;
  // takeAt() hands over the layout item, and deleting an item does not delete its widget, so both
  // are deleted.
  while ((old = headerLayout_->takeAt(0))) {
    delete old->widget();
    delete old;
  }
  for (const auto& head : titles) {
    QWidget* cell;
    if (head.sortable) {
      auto* button = new QPushButton(sortTitleText(head, sortColumn), header_);
      button->setFlat(true);
      button->setObjectName(QStringLiteral("patientsTable.sort.") + *head.columnKey);
      button->setAccessibleName(QStringLiteral("Sort by ") + head.title);
      // The title is bold while its column sets the order, in either direction.
      QFont f = theme::font(theme::bodyFontSize,
                            sortColumn == *head.columnKey || sortColumn == QLatin1Char('-') + *head.columnKey
                                ? QFont::Bold
                                : QFont::Normal);
      button->setFont(f);
      connect(button, &QPushButton::clicked, this, [this, k = *head.columnKey] { sortBy(k); });
      cell = button;
    } else {
      auto* label = new QLabel(head.title, header_);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignCenter);
      label->setAccessibleName(head.title);
      cell = label;
    }
    // With the width hint ignored, a long custom title cannot take more than its equal share and
    // push the header out of line with the columns.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    headerLayout_->addWidget(cell, 1);
  }
}

// Only changes the order in the provider; rebuild() watches it and then renews the header and the
// list.
void PatientsTable::sortBy(const QString& key) {
  auto& sort = context_.container->notifier(providers::patientSearchSortColumnProvider);
  const QString next = nextSortColumn(key, context_.container->read(providers::patientSearchSortColumnProvider));
  // An empty result ends the cycle: the provider is invalidated rather than given an empty key.
  if (next.isEmpty()) context_.container->invalidate(providers::patientSearchSortColumnProvider);
  else sort.set(next);
}

// The tests go by priority. Loaded rows stay on view even when a later page has failed; without
// rows an error comes before loading, and the empty text appears only once the first page has
// arrived with nothing in it.
void PatientsTable::renderList() {
  if (model_->rowCount() > 0) {
    listStates_->setCurrentWidget(view_);
  } else if (model_->error()) {
    errorText_->setText(*model_->error());
    listStates_->setCurrentWidget(errorPage_);
  } else if (!model_->firstPageLoaded()) {
    listStates_->setCurrentWidget(firstLoading_);
  } else {
    listStates_->setCurrentWidget(empty_);
  }
  // A later page that failed ends the list where it stands and offers the retry under it.
  if (model_->rowCount() > 0 && model_->error()) {
    errorText_->setText(*model_->error());
  }
}

namespace {

// The name beside a photo: drawn cut with "…" where the cell is too narrow; its text, tooltip and
// accessible name stay whole.
class ElidedNameLabel : public QLabel {
public:
  ElidedNameLabel(const QString& name, QWidget* parent) : QLabel(name, parent) {
    setTextFormat(Qt::PlainText);
    setToolTip(name);
    setAccessibleName(name);
    // Ignoring the text's own width lets the layout make the label narrower than the name, which
    // is when the cut in paintEvent() takes effect.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }

protected:
  // Replaces QLabel's own painting, so the colour and the alignment are taken from the label here.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect box = contentsRect();
    painter.drawText(box, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
  }
};

}  // namespace

// Goes over all rows on each call, yet makes widgets only where they are missing, so it can run
// again after every page. It also hides the excluded patient's row in moveGraph mode.
void PatientsTable::renderPhotos() {
  const bool photos = model_->display().showPhotos;
  for (int row = 0; row < model_->rowCount(); ++row) {
    const auto patient = model_->patientAt(row);
    // A patient without an id is never hidden, even when no excluded id was given and both would
    // compare as equal.
    view_->setRowHidden(row, mode_ == PatientsTableMode::moveGraph && patient->id && patient->id == excludedPatientId_);
    const QModelIndex cell = model_->index(row, Model::name);
    if (!photos) {
      // Setting a null widget removes the photo box, and the cell is drawn by the view again.
      if (view_->indexWidget(cell)) view_->setIndexWidget(cell, nullptr);
      continue;
    }
    if (view_->indexWidget(cell)) continue;
    auto* box = new QWidget;
    // Mouse events pass through the box to the view, so a click on the photo or name still reaches
    // tapRow().
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(theme::tableCellPadding, 0, theme::tableCellPadding, 0);
    layout->addWidget(new PatientAvatarWidget(*patient, theme::tableAvatarSize, nullptr, box));
    layout->addWidget(new ElidedNameLabel(model_->cellText(*patient, Model::name), box), 1);
    // The view takes ownership of the box.
    view_->setIndexWidget(cell, box);
  }
}

void PatientsTable::checkNearEnd() {
  const int rows = model_->rowCount();
  // A hidden view has no useful geometry to measure; the check is made again when its viewport is
  // shown.
  if (rows == 0 || !view_->isVisible()) return;
  int last = view_->rowAt(view_->viewport()->height() - 1);
  // rowAt() gives -1 when the rows end above the bottom edge, which means that the last row is in
  // sight.
  if (last < 0) last = rows - 1;
  // With 50 rows the next page is asked for once row index 47 is the lowest in view. Scrolling on
  // near the end calls this repeatedly.
  if (last >= rows - 3) model_->fetchNextPage();
}

bool PatientsTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Show)
    QTimer::singleShot(0, this, &PatientsTable::checkNearEnd);
  // The event is only observed here and still goes on to the view.
  return QWidget::eventFilter(watched, event);
}

void PatientsTable::tapRow(const QModelIndex& index) {
  const auto patient = model_->patientAt(index.row());
  if (!patient) return;
  // In this mode a click on any column selects the patient and leaves the current patient alone.
  if (mode_ == PatientsTableMode::moveGraph) {
    if (onPatientSelected_) onPatientSelected_(*patient);
    return;
  }
  if (index.column() == Model::edit) return editPatient(patient);
  if (index.column() == Model::newGraph) return newGraph(patient);
  context_.container->notifier(providers::currentPatientProvider).set(patient);
}

// Qt sends clicked for the first click of a double click, so tapRow() has already made the patient
// current. The icon columns are left out because that first click has already started their own
// action.
void PatientsTable::doubleTapRow(const QModelIndex& index) {
  if (mode_ != PatientsTableMode::standard || index.column() == Model::edit || index.column() == Model::newGraph)
    return;
  const auto patient = model_->patientAt(index.row());
  // A patient without an id is not opened.
  if (!patient || !patient->id) return;
  providers::openPatient(*context_.container, context_.ui.navigator, {.patient = patient});
}

// A patient with an anonymous nickname gets the warning and no form, and the current patient stays
// as it was. Otherwise the patient is set before the route is pushed, so it is in place when the
// form opens.
void PatientsTable::editPatient(const std::shared_ptr<const Patient>& patient) {
  if (patient->anonymousNickname) {
    if (context_.ui.alerts) context_.ui.alerts->showWarningAlert(pss::phiHiddenMessage, pss::phiHiddenTitle);
    return;
  }
  context_.container->notifier(providers::currentPatientProvider).set(patient);
  if (context_.ui.navigator) context_.ui.navigator->pushNamed(routes::patientForm);
}

// Hands the clicked patient directly to the exam flow instead of setting the current patient here.
void PatientsTable::newGraph(const std::shared_ptr<const Patient>& patient) {
  const providers::UiPorts& ui = context_.ui;
  exam::openNewExam(this, {.navigator = ui.navigator, .toasts = ui.toasts, .alerts = ui.alerts, .loading = ui.loading},
                    *context_.container, std::nullopt, std::nullopt, patient);
}

}  // namespace vx::views
