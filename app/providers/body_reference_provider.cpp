/*
 * Keeps the state of the body-reference screen in one record: meridian, point, picture, texts and
 * protocols. build loads it in steps; later methods publish a changed copy through `change`, while
 * the picture's position goes straight to the shared transformation controller. Flipping and the
 * view toggles end in selectPointNumber, which drops its result when a later selection has
 * started. Protocol edits gather in the record until saveCustomProtocol sends them and
 * reloadProtocols reads the lists again.
 */
#include "providers/body_reference_provider.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "platform/platform_services.h"
#include "providers/body_reference_loading_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/extensions/reference_state_helpers.h"
#include "providers/meridians_provider.h"
#include "providers/point_informations_provider.h"
#include "providers/treatment_protocols_provider.h"
#include "utils/clock.h"
#include "utils/spawn.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {
namespace {

using namespace std::chrono_literals;
using reference::Meridian;
using reference::PointInformation;
using reference::TreatmentProtocol;

const QString channelView = QStringLiteral("Channel");
const QString musculotendinoView = QStringLiteral("Musculotendino");
const QString internalPathwaysView = QStringLiteral("Internal Pathways");
const QString extraMeridian = QStringLiteral("EX");

// The points that have an energy-movement picture, as their labels without blanks.
const QSet<QString>& energyMovementPoints() {
  static const QSet<QString> points = {"BL58", "BL65", "BL67", "CV3",  "GB13", "GB22", "GB37", "GB38", "GB43", "HT3",
                                       "HT5",  "HT7",  "HT9",  "KI1",  "KI3",  "KI4",  "KI7",  "LI11", "LI2",  "LI6",
                                       "LR2",  "LR4",  "LR5",  "LR8",  "LU10", "LU5",  "LU7",  "LU9",  "PC3",  "PC6",
                                       "PC7",  "PC9",  "SI13", "SI3",  "SI7",  "SI8",  "SP1",  "SP2",  "SP4",  "SP5",
                                       "ST3",  "ST40", "ST41", "ST45", "TE10", "TE3",  "TE5"};
  return points;
}

// The name a point's texts are listed under: ear points carry the prefix "Auriculo_", two of them
// under fixed names.
QString pointInformationName(const QString& point, bool auricular) {
  // The fixed names win whatever `auricular` says. Otherwise "LU 7" stays as it is, or becomes
  // "Auriculo_LU 7" for an ear point.
  if (point == QLatin1String("Master Osc. Point") || point == QLatin1String("Master Oscillation Point"))
    return QStringLiteral("Auriculo_Master Oscillation");
  if (point == QLatin1String("Point Zero")) return QStringLiteral("Auriculo_Point Zero");
  return auricular ? QStringLiteral("Auriculo_") + point : point;
}

// A meridian of the page, held through the page so that it is the page's own record.
std::shared_ptr<const Meridian> meridianAt(const MeridianPage& page, qsizetype index) {
  // The pointer shares ownership with the page, so the meridian stays valid while it is held.
  // `index` must lie within the page.
  return std::shared_ptr<const Meridian>(page, &page->resources.at(index));
}

// The canvas size when the caller gives none: the screen less the reference screen's panels.
// The laid-out picture's size when the screen has laid it out, else the primary screen's size less
// the reference screen's columns and bars.
QSizeF defaultCanvas(state::ProviderContainer& container) {
  const QSizeF laidOut = container.read(bodyReferenceCanvasSizeProvider);
  if (!laidOut.isEmpty()) return laidOut;
  const platform::PlatformServices* services = platform::services();
  const platform::ScreenInformation* screens = services ? services->screenInformation() : nullptr;
  const QRect screen = screens ? screens->primary().geometry : QRect();
  // A 1920 x 1080 screen gives 1310 x 974.
  return QSizeF(screen.width() - 610, screen.height() - 106);
}

}  // namespace

const BodyReferenceProviderData* BodyReference::held() const { return heldRecord(state()); }

// Lets the given function edit a copy of the held record and publishes that copy. Without a held
// record nothing happens. A pointer taken from held() before the call belongs to the former record
// and must be taken again.
template <class Change>
void BodyReference::change(Change&& change) {
  if (const BodyReferenceProviderData* record = held()) setData(record->copyWith(std::forward<Change>(change)));
}

QCoro::Task<BodyReferenceState> BodyReference::build(state::Ref ref) {
  auto meridiansLoad = ref.future(meridiansProvider);
  const MeridianPage meridians = co_await std::move(meridiansLoad);
  // Each wait in this method is followed by this check, because the provider can be released
  // meanwhile and the ref is used again below.
  if (!ref.alive()) co_return BodyReferenceState();
  ref.watch(meridiansProvider);
  // Watched because the chart depends on the patient's gender and skin: another patient rebuilds
  // the whole record.
  const CurrentPatientRecord patient = ref.watch(currentPatientProvider);

  const QString chartName = QStringLiteral("ChartJingWell") + genderWord(patient) + skinWord(patient);
  ImageSelector chartSelector;
  auto chartLoad = chartSelector.getReferenceImage(chartName);
  const ReferenceImage chart = co_await std::move(chartLoad);
  if (!ref.alive()) co_return BodyReferenceState();

  auto protocolsLoad = _getProtocols(ref, true);
  ProtocolLists protocols = co_await std::move(protocolsLoad);
  if (!ref.alive()) co_return BodyReferenceState();

  auto pointsLoad = ref.future(pointInformationsProvider);
  // The answer itself is not used; the wait makes sure that the list is loaded before
  // extraMeridianPoints reads it further down.
  co_await std::move(pointsLoad);
  if (!ref.alive()) co_return BodyReferenceState();
  ref.watch(pointInformationsProvider);

  auto record = std::make_shared<BodyReferenceProviderData>();
  record->pointCoord = std::make_shared<const PointCoord>();
  record->meridians = meridians;
  if (meridians && !meridians->resources.isEmpty()) record->currentMeridian = meridianAt(meridians, 0);
  record->protocols = std::move(protocols.allProtocols);
  record->customProtocols = std::move(protocols.customProtocols);
  record->extraPoints = ref.notifier(pointInformationsProvider).extraMeridianPoints();
  record->imageSelector = std::make_shared<const ImageSelector>();
  record->imageTransformationController = std::make_shared<TransformController>();
  record->chartJingWellImage = std::make_shared<const ReferenceImage>(chart);
  co_return record;
}

void BodyReference::updateMeridianNumber(int number) {
  change([&](BodyReferenceProviderData& d) {
    d.meridianNumber = number;
    d.showPrintOptions = false;
  });
}

void BodyReference::updatePointNumber(int number) {
  change([&](BodyReferenceProviderData& d) {
    d.pointNumber = number;
    d.showPrintOptions = false;
  });
}

void BodyReference::updatePointFunction(QString function) {
  change([&](BodyReferenceProviderData& d) { d.pointFunction = std::move(function); });
}

void BodyReference::updateCurrentSection(QString section) {
  change([&](BodyReferenceProviderData& d) {
    d.currentSection = std::move(section);
    // The numbers belong to the section that is left. A point number of 0 means that no single
    // point is chosen; flipImage reads it as showing the whole meridian.
    d.meridianNumber = 0;
    d.pointNumber = 0;
    d.pointSelectedInSection = false;
  });
}

void BodyReference::setPointSelectedInSection() {
  change([](BodyReferenceProviderData& d) { d.pointSelectedInSection = false; });
}

void BodyReference::updateIsProtocolsPointSelected(bool selected) {
  change([&](BodyReferenceProviderData& d) { d.isProtocolsPointSelected = selected; });
}

void BodyReference::togglePointNumbers() {
  change([](BodyReferenceProviderData& d) {
    d.isPointNumbers = !d.isPointNumbers;
    d.pointFunction.clear();
  });
}

void BodyReference::togglePrintOptions() {
  change([](BodyReferenceProviderData& d) { d.showPrintOptions = !d.showPrintOptions; });
}

// Makes `meridian` current and, on request, selects its first point. "LU" gives the label "LU 1";
// a missing name also counts as "LU". The "EX" meridian uses the name of its first extra point
// instead.
void BodyReference::selectMeridian(std::shared_ptr<const Meridian> meridian, bool updatePointNumber) {
  const BodyReferenceProviderData* record = held();
  if (!record || !meridian) return;
  const QString name = meridian->name.value_or(QStringLiteral("LU"));
  QString label = name + QStringLiteral(" 1");
  const bool extra = meridian->name == extraMeridian;
  bool pointNumbers = record->isPointNumbers;
  QString function;
  if (extra) {
    // Without extra points there is no point to select.
    if (record->extraPoints.isEmpty() || !record->extraPoints.front()) return;
    label = record->extraPoints.front()->pointName.value_or(QString());
    pointNumbers = true;
    function = label;
  } else if (!meridian->hasFunctions.value_or(false)) {
    // A meridian without point functions is shown by numbers; a missing hasFunctions counts as
    // none.
    pointNumbers = true;
  }
  change([&](BodyReferenceProviderData& d) {
    d.isPointNumbers = pointNumbers;
    d.pointFunction = function;
    d.pointNumber = 0;
    d.currentMeridian = meridian;
  });
  // Started after the change, so that the selection reads the new meridian from the record.
  if (updatePointNumber)
    spawn(selectPointNumber(label, PointOptions{.isExtra = extra, .showingAll = true, .withEmptyPoint = extra}));
}

// Splits a label at its first blank: "LU 7" gives the meridian "LU" and the number 7. An unknown
// meridian is reported before a bad number, and both throw before the record is changed.
void BodyReference::handlePointTap(const QString& label, bool openInPoints) {
  const BodyReferenceProviderData* record = held();
  if (!record) return;
  const qsizetype blank = label.indexOf(QLatin1Char(' '));
  const QString abbreviation = blank < 0 ? label : label.left(blank);
  qsizetype index = -1;
  if (record->meridians)
    for (qsizetype i = 0; i < record->meridians->resources.size(); ++i)
      if (record->meridians->resources.at(i).name == abbreviation) {
        index = i;
        break;
      }
  if (index < 0) throw std::runtime_error(("Meridian " + abbreviation + " not found on select point").toStdString());
  bool isNumber = false;
  const int number = blank < 0 ? 0 : label.mid(blank + 1).toInt(&isNumber);
  if (!isNumber) throw std::invalid_argument(("Invalid point number: " + label).toStdString());

  // Taken before the updates below, which publish new records and can free the one `record` points
  // to.
  const std::shared_ptr<const Meridian> meridian = meridianAt(record->meridians, index);
  if (!openInPoints) {
    updateMeridianNumber(int(index));
    updatePointNumber(number);
    return;
  }
  // The order matters: changing the section sets both numbers to 0 and selectMeridian sets the
  // point number to 0, so the tapped number is written after them.
  updateCurrentSection(QStringLiteral("POINTS"));
  updateMeridianNumber(int(index));
  selectMeridian(meridian, true);
  updatePointNumber(number);
  // selectMeridian may have started a selection of the first point. This one starts later and
  // takes a higher count, so the earlier one, if still waiting, drops its result.
  spawn(selectPointNumber(label, PointOptions{}));
}

// Looks up the picture, places it on the canvas and publishes it. The settings come from the
// record at the start, but the result goes into the record held at the end, so other changes made
// meanwhile are kept. A point lookup without a label places the current picture again.
QCoro::Task<> BodyReference::selectPointNumber(std::optional<QString> label, PointOptions options) {
  if (!held()) co_return;
  state::Ref r = ref();
  // The loading flag is set and cleared through the container, which outlives this notifier.
  state::ProviderContainer& container = r.container();
  container.notifier(bodyReferenceLoadingProvider).set(true);
  // Each call takes the next number. If call 4 is waiting when call 5 starts, call 4 finds
  // selections_ at 5 after its wait and ends without publishing, whichever answer comes first.
  const quint64 selection = ++selections_;
  try {
    const BodyReferenceState start = *state().valueOrNull();
    const bool anatomy = options.showingAll || options.isAuricular ? false : start->showingAnatomy;
    std::shared_ptr<const PointCoord> placement = start->pointCoord;
    const QString meridianName = start->currentMeridian ? start->currentMeridian->name.value_or(QString()) : QString();
    const CurrentPatientRecord patient = container.read(currentPatientProvider);

    // A whole meridian still goes through the point lookup in the Channel view, and in each view
    // for CV, GV and EX. Other meridians get a picture of their own in the other two views.
    const bool pointLookup = !options.showingAll || start->allPointsViewSelector == channelView ||
                             meridianName == QLatin1String("CV") || meridianName == QLatin1String("GV") ||
                             meridianName == extraMeridian;
    if (pointLookup) {
      if (label) {
        auto lookup = start->imageSelector->selectPoint(chartGender(patient), options.isExtra, start->leftRightSelector,
                                                        *label, anatomy, skinWord(patient), options.withEmptyPoint,
                                                        SelectPointOptions{.isAuricular = options.isAuricular});
        PointCoord found = co_await std::move(lookup);
        // Tested before selections_, which is a member of the notifier and must not be read once
        // the notifier is gone.
        if (!r.alive()) {
          container.notifier(bodyReferenceLoadingProvider).set(false);
          co_return;
        }
        // A later selection started meanwhile: it shows its point, and clears the flag.
        if (selection != selections_) co_return;
        placement = std::make_shared<const PointCoord>(std::move(found));
      }
    } else if (start->allPointsViewSelector == musculotendinoView ||
               start->allPointsViewSelector == internalPathwaysView) {
      // Only the Musculotendino name carries the gender; the internal pathways of LU are
      // "InternalPathways-LU" for everyone.
      const QString name =
          start->allPointsViewSelector == musculotendinoView
              ? QStringLiteral("Musculotendino") + genderWord(patient) + QLatin1Char('-') + meridianName
              : QStringLiteral("InternalPathways-") + meridianName;
      ImageSelector selector;
      auto load = selector.getReferenceImage(name);
      ReferenceImage picture = co_await std::move(load);
      if (!r.alive()) {
        container.notifier(bodyReferenceLoadingProvider).set(false);
        co_return;
      }
      if (selection != selections_) co_return;
      PointCoord whole;
      // A whole picture has no point to centre on, so its middle is used: a width of 1000 gives
      // 500. Zoom level 100 is a zoom of 1.
      whole.center_x = picture.width.value_or(0) / 2;
      whole.center_y = picture.height.value_or(0) / 2;
      whole.zoom_level = 100.0;
      whole.point_name = meridianName;
      whole.image = std::move(picture);
      placement = std::make_shared<const PointCoord>(std::move(whole));
    }

    const bool jingWellLabel = label == QLatin1String("KI") || label == QLatin1String("PC");
    const QSizeF screenCanvas = defaultCanvas(container);
    const double w = options.canvasW.value_or(screenCanvas.width());
    const double h = options.canvasH.value_or(screenCanvas.height());
    const std::optional<ReferenceImage>& picture = placement->image;
    // The canvas width over the picture's height and its height over the picture's width.
    const double fit = picture ? std::min(w / picture->height.value_or(0), h / picture->width.value_or(0)) : 0.45;
    const double cx = placement->center_x.value_or(0);
    const double cy = placement->center_y.value_or(0);
    double zoom = 1, tx = 0, ty = 0;
    // Single points are zoomed and brought to the canvas middle. With w 1000, fit 0.5, cx 600 and
    // the fallback level 200, zoom is 2, the point lies at 600 * 0.5 * 2 = 600 and tx is 500 - 600
    // = -100. The cases left out here start from zoom 1 and no shift.
    if (!options.showingAll && !start->showingAnatomy && !options.isExtra && !jingWellLabel) {
      zoom = placement->zoom_level.value_or(200) / 100;
      tx = w / 2 - cx * fit * zoom;
      ty = h / 2 - cy * fit * zoom;
    }
    // The zoom is still 1, as the branch above leaves these labels out. The picture starts at the
    // top and is centred across: w 800, width 1000 and fit 0.5 give 400 - 500 * 0.5 = 150.
    if (jingWellLabel) {
      ty = 0;
      tx = w / 2 - (picture ? picture->width.value_or(0) : ImageSelector::chartWidth) / 2 * fit * zoom;
    } else if (options.isAuricular) {
      // An ear picture keeps its zoom but not its shift: it starts at the top left corner.
      tx = 0;
      ty = 0;
    }
    start->imageTransformationController->setScaleAndTranslation(zoom, tx, ty);

    change([&](BodyReferenceProviderData& d) {
      d.pointCoord = placement;
      if (label) {
        // The texts belong to the former point. Selecting the same point again, after a flip for
        // instance, keeps them.
        if (*label != d.currentPoint) d.pointInformation = nullptr;
        d.currentPoint = *label;
      }
      d.isAuricular = options.isAuricular;
      d.pointSelectedInSection = true;
    });
  } catch (...) {
    // A superseded selection's failure is not the shown point's.
    if (r.alive() && selection != selections_) co_return;
    // Either this is the newest selection or the provider is released, so no later call is counted
    // on to clear the flag.
    container.notifier(bodyReferenceLoadingProvider).set(false);
    throw;
  }
  // The flag stays set for another 100 ms after the record is published. A new selection can start
  // in that time and then owns the flag, hence the second check.
  co_await delay(100ms);
  if (r.alive() && selection != selections_) co_return;
  container.notifier(bodyReferenceLoadingProvider).set(false);
}

// Changes the side and looks the current point up again. A value other than "Left" turns into
// "Left". The record is taken again after the change, so that the lookup starts from the new one.
void BodyReference::flipImage(std::optional<double> canvasH, std::optional<double> canvasW, bool withEmptyPoint) {
  const BodyReferenceProviderData* record = held();
  if (!record) return;
  change([](BodyReferenceProviderData& d) {
    d.leftRightSelector =
        d.leftRightSelector == QLatin1String("Left") ? QStringLiteral("Right") : QStringLiteral("Left");
  });
  record = held();
  spawn(selectPointNumber(record->currentPoint, PointOptions{.canvasH = canvasH,
                                                             .canvasW = canvasW,
                                                             .isAuricular = record->isAuricular == true,
                                                             .isExtra = record->isExtraPoint(),
                                                             .showingAll = record->pointNumber == 0,
                                                             .withEmptyPoint = withEmptyPoint}));
}

void BodyReference::toggleAnatomy(std::optional<double> canvasH, std::optional<double> canvasW) {
  if (!held()) return;
  change([](BodyReferenceProviderData& d) { d.showingAnatomy = !d.showingAnatomy; });
  const BodyReferenceProviderData* record = held();
  spawn(selectPointNumber(record->currentPoint,
                          PointOptions{.canvasH = canvasH, .canvasW = canvasW, .isExtra = record->isExtraPoint()}));
}

void BodyReference::toggleAllPointsView() {
  if (!held()) return;
  change([](BodyReferenceProviderData& d) {
    if (d.allPointsViewSelector == channelView) d.allPointsViewSelector = musculotendinoView;
    else if (d.allPointsViewSelector == musculotendinoView) d.allPointsViewSelector = internalPathwaysView;
    else d.allPointsViewSelector = channelView;
  });
  const BodyReferenceProviderData* record = held();
  // showingAll is set, because the view selector only counts when a whole meridian is shown.
  spawn(selectPointNumber(record->currentPoint, PointOptions{.isExtra = record->isExtraPoint(), .showingAll = true}));
}

// Finds the texts of the current point: in the meridian's own list when points are shown by
// function, otherwise by name in the provider's list. Without a match in the meridian's list the
// former texts are cleared.
void BodyReference::retrievePointInformation() {
  const BodyReferenceProviderData* record = held();
  if (!record) return;
  std::shared_ptr<const PointInformation> information;
  if (!record->isPointNumbers) {
    if (record->currentMeridian && record->currentMeridian->pointFunctionToPointInfo)
      for (const auto& entry : *record->currentMeridian->pointFunctionToPointInfo)
        if (entry.pointName == record->currentPoint) {
          information = std::make_shared<const PointInformation>(entry.pointInformation());
          break;
        }
  } else {
    const QString name = pointInformationName(record->currentPoint, record->isAuricular == true);
    information = ref().notifier(pointInformationsProvider).findByPointName(name);
  }
  change([&](BodyReferenceProviderData& d) { d.pointInformation = information; });
}

QCoro::Task<> BodyReference::selectEnergyMovementImage(QString label) {
  const BodyReferenceProviderData* record = held();
  if (!record) co_return;
  // "KI 3" becomes "KI3", the form used in the set and in the picture name "EnergyMovement-KI3".
  const QString point = QString(label).remove(QLatin1Char(' '));
  if (!energyMovementPoints().contains(point)) {
    // A point without such a picture clears the one shown before, and no request is sent.
    change([](BodyReferenceProviderData& d) { d.energyMovementImage = nullptr; });
    co_return;
  }
  state::Ref r = ref();
  const std::shared_ptr<const ImageSelector> selector = record->imageSelector;
  auto load = selector->getReferenceImage(QStringLiteral("EnergyMovement-") + point);
  ReferenceImage picture = co_await std::move(load);
  if (!r.alive()) co_return;
  auto shared = std::make_shared<const ReferenceImage>(std::move(picture));
  change([&](BodyReferenceProviderData& d) { d.energyMovementImage = shared; });
}

// Opens a protocol for editing or, with null, leaves the editing. The labels are copied into the
// record, so adding and removing points leaves the protocol itself unchanged until it is saved.
void BodyReference::updateEditingCustomProtocol(std::shared_ptr<CustomProtocol> protocol) {
  const QStringList labels = protocol && protocol->pointNames ? *protocol->pointNames : QStringList();
  change([&](BodyReferenceProviderData& d) {
    d.currentSection = protocol ? QStringLiteral("POINTS") : QStringLiteral("PROTOCOLS");
    d.pointSelectedInSection = false;
    d.editingCustomProtocol = protocol;
    d.customProtocolPoints = labels;
  });
}

void BodyReference::addCustomProtocolPoint(QString label) {
  change([&](BodyReferenceProviderData& d) {
    // Starts a list when there is none. A label can be added twice here; toggleCustomProtocolPoint
    // is the method that looks first.
    QStringList labels = d.customProtocolPoints.value_or(QStringList());
    labels << label;
    d.customProtocolPoints = labels;
  });
}

void BodyReference::removeCustomProtocolPoint(QString label) {
  change([&](BodyReferenceProviderData& d) {
    if (!d.customProtocolPoints) return;
    QStringList labels = *d.customProtocolPoints;
    labels.removeAll(label);
    d.customProtocolPoints = labels;
  });
}

void BodyReference::toggleCustomProtocolPoint(QString label) {
  const BodyReferenceProviderData* record = held();
  if (!record) return;
  if (record->customProtocolPoints && record->customProtocolPoints->contains(label))
    removeCustomProtocolPoint(std::move(label));
  else addCustomProtocolPoint(std::move(label));
}

// Writes the edited name and points into the protocol, then updates it when it has an id and
// creates it otherwise. A failed request passes its error on before the reload, so the record
// stays in editing.
QCoro::Task<> BodyReference::saveCustomProtocol(QString name) {
  const BodyReferenceProviderData* record = held();
  if (!record || !record->editingCustomProtocol) co_return;
  const std::shared_ptr<CustomProtocol> protocol = record->editingCustomProtocol;
  protocol->name = std::move(name);
  protocol->pointNames = record->customProtocolPoints;
  state::Ref r = ref();
  if (protocol->id) {
    auto save = protocol->update();
    co_await std::move(save);
  } else {
    auto save = protocol->create();
    co_await std::move(save);
  }
  if (!r.alive()) co_return;
  auto reload = reloadProtocols(r);
  co_await std::move(reload);
}

QCoro::Task<> BodyReference::deleteCustomProtocol() {
  const BodyReferenceProviderData* record = held();
  if (!record || !record->editingCustomProtocol || !record->editingCustomProtocol->id) co_return;
  const std::shared_ptr<CustomProtocol> protocol = record->editingCustomProtocol;
  state::Ref r = ref();
  auto remove = protocol->destroy();
  co_await std::move(remove);
  if (!r.alive()) co_return;
  auto reload = reloadProtocols(r);
  co_await std::move(reload);
}

// Runs after a save or delete. The new lists and the end of the editing go into one change, so no
// record shows the new lists with the old protocol still open.
QCoro::Task<> BodyReference::reloadProtocols(state::Ref r) {
  auto load = _getProtocols(r, false);
  ProtocolLists lists = co_await std::move(load);
  if (!r.alive()) co_return;
  change([&](BodyReferenceProviderData& d) {
    d.currentSection = QStringLiteral("PROTOCOLS");
    d.protocols = std::move(lists.allProtocols);
    d.customProtocols = std::move(lists.customProtocols);
    d.editingCustomProtocol = nullptr;
    d.customProtocolPoints = std::nullopt;
  });
}

// Joins the built-in protocols with the custom ones. `watch` is true just for build; a reload
// happens outside build and adds no watch.
QCoro::Task<BodyReference::ProtocolLists> BodyReference::_getProtocols(state::Ref ref, bool watch) {
  auto builtInLoad = ref.future(treatmentProtocolsProvider);
  const SharedList<TreatmentProtocol> builtIn = co_await std::move(builtInLoad);
  if (watch && ref.alive()) ref.watch(treatmentProtocolsProvider);
  CustomProtocol blank;
  auto customLoad = blank.fetchMany();
  data::SearchResult<CustomProtocol> page = co_await std::move(customLoad);

  ProtocolLists lists;
  lists.allProtocols = builtIn;
  for (CustomProtocol& custom : page.resources) {
    // Gives the custom protocol the form of a built-in one: the points "LU 7" and "KI 6" become
    // the text "LU 7, KI 6".
    auto shown = std::make_shared<TreatmentProtocol>();
    shown->id = custom.id;
    shown->condition = custom.name;
    if (custom.pointNames) shown->primaryPoints = custom.pointNames->join(QStringLiteral(", "));
    shown->isCustomProtocol = true;
    // Read before the next line moves `custom` away. A protocol without an id is kept in
    // customProtocols but not in the joined list.
    const bool listed = custom.id.has_value();
    lists.customProtocols.push_back(std::make_shared<const CustomProtocol>(std::move(custom)));
    if (listed) lists.allProtocols.push_back(std::move(shown));
  }
  // QString's order is that of the UTF-16 code units: upper case before lower case, no locale.
  std::stable_sort(lists.allProtocols.begin(), lists.allProtocols.end(), [](const auto& a, const auto& b) {
    // A missing condition counts as empty and comes first. Equal conditions keep their order,
    // built-in before custom, as the sort is stable.
    return a->condition.value_or(QString()) < b->condition.value_or(QString());
  });
  co_return lists;
}

}  // namespace vx::providers
