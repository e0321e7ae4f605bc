#pragma once

#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/custom_protocol.h"
#include "data_layer/models/meridian.h"
#include "providers/data/body_reference_provider_data.h"
#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// The size of the reference screen's picture as laid out in the window (empty until the screen
// lays it out): points are placed for it unless a caller names another canvas.
class BodyReferenceCanvasSize : public SettableNotifier<QSizeF> {
public:
  QSizeF build(state::Ref) { return {}; }
};

inline const auto bodyReferenceCanvasSizeProvider =
    state::valueProvider<BodyReferenceCanvasSize>("bodyReferenceCanvasSizeProvider", state::Lifetime::kept);

// How BodyReference::selectPointNumber shows a point.
struct BodyReferencePointOptions {
  std::optional<double> canvasH = std::nullopt;  // logical pixels; none: the screen's height less 106
  std::optional<double> canvasW = std::nullopt;  // none: the screen's width less 610
  bool isAuricular = false;
  bool isExtra = false;
  bool showingAll = false;  // the whole meridian rather than one point
  bool withEmptyPoint = false;  // the picture without a point position
};

// The selection of the body-reference screen, the point preview and the point information
// drawer: channel, point, body side, picture and its pan and zoom, the point's texts, the merged
// protocol list and the custom protocol being edited. Rebuilt from the start whenever the
// meridians, the open patient, the built-in protocols or the point texts change.
//
// Every operation does nothing while the provider holds no record (its first build has not
// finished, or it failed); a change publishes a copy of the current record.
class BodyReference : public state::AsyncNotifier<BodyReferenceState> {
public:
  QCoro::Task<BodyReferenceState> build(state::Ref ref);

  // Plain setters. The two number setters also close the print options; updateCurrentSection
  // goes back to meridian and point 0 of the new section.
  void updateMeridianNumber(int number);
  void updatePointNumber(int number);
  void updatePointFunction(QString function);
  void updateCurrentSection(QString section);
  void setPointSelectedInSection();
  void updateIsProtocolsPointSelected(bool selected);
  void togglePointNumbers();
  void togglePrintOptions();

  // Selects `meridian` (a record of the held page) at point 0 and, when `updatePointNumber`, starts
  // showing its first point ("EX": the first extra point) without waiting. "EX" while no extra
  // points are loaded changes nothing.
  void selectMeridian(std::shared_ptr<const reference::Meridian> meridian, bool updatePointNumber = true);
  // A point tapped on a chart, "LU 9": opens it in the POINTS section (or, with `openInPoints`
  // false, only sets the meridian and point numbers). Throws "Meridian <abbreviation> not found
  // on select point" for an abbreviation the page has no meridian of, and std::invalid_argument
  // for a number that is no integer, both before changing anything.
  void handlePointTap(const QString& label, bool openInPoints = true);

  using PointOptions = BodyReferencePointOptions;
  // Finds the picture of `label` (a point, an extra or ear point, a meridian alone such as "KI";
  // none keeps the current point) and where the point lies on it, sets the view transform so the
  // point shows centred and enlarged, and stores the selection. The loading flag is set at the
  // start and cleared 100 ms after the store, or at once when the lookup fails or the notifier
  // went away meanwhile. A missing picture fails with its ReferenceDataError and changes neither
  // the record nor the transform. A selection started later supersedes this one: when that
  // happens before this one's picture arrives, this one stores nothing and fails silently.
  QCoro::Task<> selectPointNumber(std::optional<QString> label, PointOptions options = {});
  // Change one display field and start selectPointNumber again without waiting.
  void flipImage(std::optional<double> canvasH = std::nullopt, std::optional<double> canvasW = std::nullopt,
                 bool withEmptyPoint = false);
  void toggleAnatomy(std::optional<double> canvasH = std::nullopt, std::optional<double> canvasW = std::nullopt);
  void toggleAllPointsView();

  // The texts of the selected point: from the meridian's point functions while the list shows
  // functions, else from the point texts by name (ear points under their "Auriculo_" names).
  void retrievePointInformation();
  // The energy-movement picture of `label` ("LU 9" loads "EnergyMovement-LU9") for the 47 points
  // that have one; any other label clears it without a lookup. A missing picture fails and keeps
  // the previous one.
  QCoro::Task<> selectEnergyMovementImage(QString label);

  // Starts editing `protocol` (its point names become the edited labels; the object itself takes
  // the name and labels when it is saved), or ends editing with nullptr. The screens pass a new
  // protocol, or a copy of one of customProtocols.
  void updateEditingCustomProtocol(std::shared_ptr<CustomProtocol> protocol);
  void addCustomProtocolPoint(QString label);
  void removeCustomProtocolPoint(QString label);
  void toggleCustomProtocolPoint(QString label);
  // Stores the edited protocol under `name` with the edited labels (created when it has no id),
  // then lists it and ends editing. A failed save keeps the editing state and reaches the caller.
  QCoro::Task<> saveCustomProtocol(QString name);
  // Deletes the edited protocol, then lists the rest and ends editing; a protocol never saved
  // sends nothing.
  QCoro::Task<> deleteCustomProtocol();

private:
  struct ProtocolLists {
    DeepList<reference::TreatmentProtocol> allProtocols;  // built-in and custom, sorted by condition
    DeepList<CustomProtocol> customProtocols;  // as read
  };
  // The built-in protocols (watched when `watch`, that is inside the build) with the clinic's
  // custom protocols shown as protocols, sorted by condition in code-unit order. A protocol
  // without condition sorts as the empty text; a custom protocol without id is not listed.
  static QCoro::Task<ProtocolLists> _getProtocols(state::Ref ref, bool watch);
  // Ends editing with the new lists, after a save or a delete.
  QCoro::Task<> reloadProtocols(state::Ref r);

  // Counts the selections started, so that a superseded one stores nothing.
  quint64 selections_ = 0;
  // The held record, or nullptr while there is none.
  const BodyReferenceProviderData* held() const;
  template <class Change>
  void change(Change&& change);
};

inline const auto bodyReferenceProvider =
    state::asyncProvider<BodyReference>("bodyReferenceProvider", state::Lifetime::released);

}  // namespace vx::providers
