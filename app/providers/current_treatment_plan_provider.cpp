/*
 * Loads a patient's current treatment plan together with its foods and carries out the edits made
 * to it. Each edit starts from loadedPlan() and does nothing while no plan is loaded. Point
 * toggles publish first and roll back on failure, while the other edits wait for the server before
 * they publish a changed copy or have the plan fetched again. Edits of points and foods, and a
 * repeated treatment, also raise the office visit refresh; recommendations and the note do not.
 * Since the provider may be released during a request, the state is touched afterwards only if it
 * is still alive.
 */
#include "providers/current_treatment_plan_provider.h"

#include <stdexcept>

#include "providers/current_patient_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

namespace {

// The index in the plan's own list of the point at that position of sortedPoints(), or -1.
// sortedPoints() hands out copies, so the entry is found again by its id (or, without one, as
// the first equal point).
qsizetype planIndex(const TreatmentPlan& plan, qsizetype position) {
  if (!plan.points || position < 0) return -1;
  const QList<TreatmentPlanPoint> sorted = plan.sortedPoints();
  if (position >= sorted.size()) return -1;
  // If the plan's list is C, A, B and the sorted one A, B, C, position 0 means A and the result is
  // 1.
  const TreatmentPlanPoint& entry = sorted[position];
  const QList<TreatmentPlanPoint>& points = *plan.points;
  for (qsizetype i = 0; i < points.size(); ++i)
    if (entry.id ? points[i].id == entry.id : points[i] == entry) return i;
  return -1;
}

// The index of the point with the id (or, for a point without one, at `fallback`), or -1.
qsizetype indexOfPoint(const TreatmentPlan& plan, const std::optional<QString>& id, qsizetype fallback) {
  if (!plan.points) return -1;
  const QList<TreatmentPlanPoint>& points = *plan.points;
  // The fallback is checked against this plan's own list, which may have become shorter since the
  // index was taken.
  if (!id) return fallback >= 0 && fallback < points.size() ? fallback : -1;
  for (qsizetype i = 0; i < points.size(); ++i)
    if (points[i].id == id) return i;
  return -1;
}

// A plan holding only its id: what a new point or food sends of its plan.
TreatmentPlan planReference(const TreatmentPlan& plan) {
  TreatmentPlan reference;
  // Without this, a default value of `locked` would travel along with the id.
  reference.locked.reset();
  reference.id = plan.id;
  return reference;
}

// A missing flag counts as off, so the first toggle gives true and the next false. The result
// always holds a value, which leaves an empty result of the functions below free to mean that the
// toggle is refused.
std::optional<bool> flipped(const std::optional<bool>& value) { return value ? !*value : true; }

std::optional<bool> flipHome(const TreatmentPlanPoint& point) { return flipped(point.treatAtHome); }
std::optional<bool> flipOffice(const TreatmentPlanPoint& point) { return flipped(point.treatedInOffice); }
// A point keeps at least one side: the only side set is not turned off.
std::optional<bool> flipLeft(const TreatmentPlanPoint& point) {
  if (point.right != true && point.left == true) return std::nullopt;
  return flipped(point.left);
}
// With right on and left off or missing the result is empty and the toggle is dropped. With both
// on it is false, and left remains.
std::optional<bool> flipRight(const TreatmentPlanPoint& point) {
  if (point.right == true && point.left != true) return std::nullopt;
  return flipped(point.right);
}

// Both null and an empty object count as empty. toggleRecommendation takes such a reply to mean
// that the recommendation is gone.
bool isEmptyReply(const Json& reply) { return reply.is_null() || (reply.is_object() && reply.empty()); }

qsizetype indexOfRecommendation(const QList<TreatmentPlanRecommendation>& list, const QString& libraryItemId) {
  for (qsizetype i = 0; i < list.size(); ++i)
    if (list[i].libraryItemUuid == libraryItemId) return i;
  return -1;
}

}  // namespace

QCoro::Task<TreatmentPlanRecord> CurrentTreatmentPlan::build(state::Ref, QString patientId) {
  TreatmentPlan blank;
  auto fetchPlan =
      blank.fetchPatientDate(patientId, Timestamp::nowUtc(),
                             {QStringLiteral("points"), QStringLiteral("recommendations"), QStringLiteral("note")});
  TreatmentPlan plan = co_await std::move(fetchPlan);
  TreatmentPlanFood foods;
  auto fetchFoods =
      foods.fetchMany(Json{{"treatment_plan_uuid", json::from(plan.id)}},
                      {QStringLiteral("meridian"), QStringLiteral("pattern"), QStringLiteral("symptoms")});
  // The foods are looked up by the plan's id, so this request cannot start before the plan has
  // arrived. An error in either request fails the whole build.
  const data::SearchResult<TreatmentPlanFood> page = co_await std::move(fetchFoods);
  plan.food = page.resources;
  co_return std::make_shared<const TreatmentPlan>(std::move(plan));
}

// The pointer is borrowed from the published record. Callers copy what they need before they
// suspend or publish, because either may replace that record.
const TreatmentPlan* CurrentTreatmentPlan::loadedPlan() const {
  return state().isData() ? state().value().get() : nullptr;
}

// Published records are shared and const, so an edit always changes a copy and hands it over here
// as a new record.
void CurrentTreatmentPlan::publish(TreatmentPlan plan) {
  setData(std::make_shared<const TreatmentPlan>(std::move(plan)));
}

QCoro::Task<> CurrentTreatmentPlan::repeatTreatment(std::optional<QString> planId, QString section) {
  const TreatmentPlan* loaded = loadedPlan();
  if (!loaded) co_return;
  // An unknown section is rejected before anything is sent. The check comes after the one for a
  // loaded plan, so without a plan even a wrong word just returns.
  if (section != QLatin1String("points") && section != QLatin1String("custom-treatments") &&
      section != QLatin1String("food"))
    throw std::invalid_argument("Invalid elementsToCopy: " + section.toStdString());
  TreatmentPlan plan = *loaded;
  const state::Ref r = ref();
  // Taken before the request, so that the refresh can be raised afterwards even when this provider
  // was released meanwhile.
  state::ProviderContainer& container = r.container();
  auto request = plan.repeatTreatment(std::move(planId), std::move(section));
  co_await std::move(request);
  raiseOfficeVisitRefresh(container);
  r.invalidateSelf();
}

QCoro::Task<std::optional<bool>> CurrentTreatmentPlan::deletePointIndex(qsizetype position) {
  const TreatmentPlan* loaded = loadedPlan();
  if (!loaded) co_return std::nullopt;
  const qsizetype index = planIndex(*loaded, position);
  if (index < 0) co_return false;
  // A copy, because setLoading() below replaces the state that `loaded` points into.
  TreatmentPlanPoint point = (*loaded->points)[index];
  const state::Ref r = ref();
  // Raised ahead of the request, so it happens whether or not the delete succeeds.
  raiseOfficeVisitRefresh(r.container());
  setLoading();
  std::exception_ptr failure;
  try {
    auto request = point.destroy();
    co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  // Fetched again also after a failure, so that the plan does not stay loading.
  r.invalidateSelf();
  if (failure) std::rethrow_exception(failure);
  co_return true;
}

QCoro::Task<> CurrentTreatmentPlan::toggleHome(qsizetype position) {
  return togglePointFlag(position, &TreatmentPlanPoint::treatAtHome, &flipHome);
}

QCoro::Task<> CurrentTreatmentPlan::toggleOffice(qsizetype position) {
  return togglePointFlag(position, &TreatmentPlanPoint::treatedInOffice, &flipOffice);
}

QCoro::Task<> CurrentTreatmentPlan::togglePointSide(qsizetype position, QString side) {
  // Any word other than "L" switches the right side.
  if (side == QLatin1String("L")) return togglePointFlag(position, &TreatmentPlanPoint::left, &flipLeft);
  return togglePointFlag(position, &TreatmentPlanPoint::right, &flipRight);
}

// Shared by the four toggles: `flag` names the member to write and `flip` computes its new value
// from the whole point, because a side depends on the other side too.
QCoro::Task<> CurrentTreatmentPlan::togglePointFlag(qsizetype position, std::optional<bool> TreatmentPlanPoint::*flag,
                                                    std::optional<bool> (*flip)(const TreatmentPlanPoint&)) {
  const TreatmentPlan* loaded = loadedPlan();
  if (!loaded) co_return;
  const qsizetype index = planIndex(*loaded, position);
  if (index < 0) co_return;
  const std::optional<bool> next = flip((*loaded->points)[index]);
  // A refused toggle ends here, before anything is published, raised or sent.
  if (!next) co_return;

  TreatmentPlan plan = *loaded;
  TreatmentPlanPoint& point = (*plan.points)[index];
  const std::optional<bool> before = point.*flag;
  point.*flag = next;
  // `point` refers into `plan`, which publish() moves away, so the request needs a copy of its
  // own.
  TreatmentPlanPoint saved = point;
  const state::Ref r = ref();
  raiseOfficeVisitRefresh(r.container());
  publish(std::move(plan));
  try {
    auto request = saved.update();
    co_await std::move(request);
  } catch (...) {
    // The plan shows the stored value again, unless the point changed once more meanwhile.
    if (r.alive() && state().hasValue()) {
      // The rollback starts from the state as it is now, not from the plan before the toggle, so
      // that other edits made during the request survive.
      TreatmentPlan current = *state().value();
      const qsizetype at = indexOfPoint(current, saved.id, index);
      // If a flag went from false to true and was toggled back to false before the first request
      // failed, it no longer equals `next` and is left alone.
      if (at >= 0 && (*current.points)[at].*flag == next) {
        (*current.points)[at].*flag = before;
        publish(std::move(current));
      }
    }
    throw;
  }
}

QCoro::Task<std::optional<bool>> CurrentTreatmentPlan::addFood(reference::Meridian meridian,
                                                               reference::Pattern pattern) {
  const TreatmentPlan* loaded = loadedPlan();
  if (!loaded) co_return std::nullopt;
  // A meridian and pattern pair may occur once in the plan. A duplicate answers false without a
  // request.
  if (loaded->food)
    for (const TreatmentPlanFood& food : *loaded->food)
      if (food.meridianUuid == meridian.id && food.patternUuid == pattern.id) co_return false;

  TreatmentPlanFood food;
  food.meridianUuid = meridian.id;
  food.patternUuid = pattern.id;
  food.plan = planReference(*loaded);
  const state::Ref r = ref();
  state::ProviderContainer& container = r.container();
  auto request = food.create();
  co_await std::move(request);
  // The request has sent only the two ids. The full records are attached now because removeFood
  // compares food.meridian->id and food.pattern->id, and would pass over an entry without them.
  food.meridian = std::move(meridian);
  food.pattern = std::move(pattern);
  raiseOfficeVisitRefresh(container);
  // The food is stored by now. If the provider was released there is no state to extend, and the
  // answer is still true.
  if (r.alive() && state().hasValue()) {
    TreatmentPlan plan = *state().value();
    if (!plan.food) plan.food.emplace();
    plan.food->append(std::move(food));
    publish(std::move(plan));
  }
  co_return true;
}

QCoro::Task<std::optional<bool>> CurrentTreatmentPlan::removeFood(QString meridianId,
                                                                  std::optional<QString> patternId) {
  const TreatmentPlan* loaded = loadedPlan();
  if (!loaded) co_return std::nullopt;
  if (!loaded->food) co_return false;
  QList<TreatmentPlanFood> matching;
  for (const TreatmentPlanFood& food : *loaded->food) {
    if (!food.meridian || food.meridian->id != meridianId) continue;
    // Without a pattern id every food of the meridian matches. With patterns P and Q planned for
    // it, asking for P selects one food and asking for none selects both.
    if (patternId && (!food.pattern || food.pattern->id != patternId)) continue;
    matching.append(food);
  }
  const state::Ref r = ref();
  state::ProviderContainer& container = r.container();
  QList<QString> removed;
  std::exception_ptr failure;
  // One failed delete does not stop the others, and the first error is kept. If the second of
  // three fails, the first and third still leave the plan before that error is thrown.
  for (TreatmentPlanFood& food : matching) {
    try {
      auto request = food.destroy();
      co_await std::move(request);
      if (food.id) removed.append(*food.id);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (!removed.isEmpty()) {
    raiseOfficeVisitRefresh(container);
    if (r.alive() && state().hasValue()) {
      TreatmentPlan plan = *state().value();
      // Entries are removed by id from the current list, which may have changed during the
      // requests, so positions from before would not be reliable.
      if (plan.food)
        plan.food->removeIf([&](const TreatmentPlanFood& food) { return food.id && removed.contains(*food.id); });
      publish(std::move(plan));
    }
  }
  if (failure) std::rethrow_exception(failure);
  // Also reached when no food matched, in which case nothing was sent.
  co_return true;
}

QCoro::Task<std::optional<bool>> CurrentTreatmentPlan::addPoint(QString itemType, QString itemName,
                                                                QString treatmentModality,
                                                                std::optional<QString> reason, bool left, bool right,
                                                                bool showLoading) {
  const TreatmentPlan* loaded = loadedPlan();
  if (!loaded) co_return std::nullopt;
  // Name, type and modality together identify a point here. One that differs only in its sides or
  // reason is still a duplicate and answers false.
  if (loaded->points)
    for (const TreatmentPlanPoint& planned : *loaded->points)
      if (planned.itemName == itemName && planned.itemType == itemType &&
          planned.treatmentModality == treatmentModality)
        co_return false;

  TreatmentPlanPoint point;
  point.itemType = std::move(itemType);
  point.itemName = std::move(itemName);
  point.left = left;
  point.right = right;
  point.treatmentModality = std::move(treatmentModality);
  // An empty reason is treated like a missing one, so the point goes out without it.
  if (reason && !reason->isEmpty()) point.itemReason = std::move(reason);
  point.plan = planReference(*loaded);
  point.sortOrder = 0;
  point.divergentSortOrder = 0;

  const state::Ref r = ref();
  state::ProviderContainer& container = r.container();
  // Kept so that a failed create can end the loading state. Without showLoading the state was
  // never changed, and the handler below leaves it alone.
  const state::AsyncValue<TreatmentPlanRecord> previous = state();
  if (showLoading) setLoading();
  try {
    auto request = point.create();
    co_await std::move(request);
  } catch (...) {
    if (r.alive() && showLoading) setState(previous);
    throw;
  }
  raiseOfficeVisitRefresh(container);
  if (r.alive() && state().hasValue()) {
    TreatmentPlan plan = *state().value();
    if (!plan.points) plan.points.emplace();
    // Appended only after the create has succeeded, and to the list as it is now, so points added
    // during the request stay.
    plan.points->append(std::move(point));
    publish(std::move(plan));
  }
  co_return true;
}

QCoro::Task<std::optional<bool>> CurrentTreatmentPlan::addPoints(QStringList packedPoints) {
  const TreatmentPlan* loaded = loadedPlan();
  if (!loaded) co_return std::nullopt;
  QList<TreatmentPlanPoint> points;
  for (const QString& packed : packedPoints) {
    const QStringList fields = packed.split(QLatin1Char('|'));
    // Fields past the end read as empty, so a short entry is accepted and its missing sides are
    // off.
    const auto at = [&](qsizetype i) { return i < fields.size() ? fields[i] : QString(); };
    TreatmentPlanPoint point;
    point.itemName = at(0);
    point.itemType = at(1);
    point.treatmentModality = at(2);
    if (!at(3).isEmpty()) point.itemReason = at(3);
    // Only the exact word "true" turns a side on. "P1|body|needle||true|false" gives a point
    // without a reason, with left on and right off.
    point.left = at(4) == QLatin1String("true");
    point.right = at(5) == QLatin1String("true");
    points.append(std::move(point));
  }

  TreatmentPlan plan = *loaded;
  const state::Ref r = ref();
  state::ProviderContainer& container = r.container();
  const state::AsyncValue<TreatmentPlanRecord> previous = state();
  setLoading();
  std::optional<QList<TreatmentPlanPoint>> replied;
  try {
    auto request = plan.addPoints(std::move(points));
    replied = (co_await std::move(request)).points;
  } catch (...) {
    if (r.alive()) setState(previous);
    throw;
  }
  // A reply without a point list is not an error: the earlier state comes back and the answer is
  // false. An empty list is still a list and is used below.
  if (!replied) {
    if (r.alive()) setState(previous);
    co_return false;
  }
  raiseOfficeVisitRefresh(container);
  if (r.alive() && state().hasValue()) {
    TreatmentPlan current = *state().value();
    // The reply replaces the whole list instead of being appended to it.
    current.points = std::move(replied);
    publish(std::move(current));
  }
  co_return true;
}

QCoro::Task<std::optional<bool>> CurrentTreatmentPlan::deletePointName(QString itemName, bool bodyPoint,
                                                                       bool showLoading) {
  const TreatmentPlan* loaded = loadedPlan();
  // A plan without a point list answers like no plan at all, whereas deletePointIndex answers
  // false for it.
  if (!loaded || !loaded->points) co_return std::nullopt;
  const QList<TreatmentPlanPoint>& points = *loaded->points;
  qsizetype index = -1;
  // The condition on `index` stops the loop at the first match. The body point test keeps apart
  // points of different kinds that share a name.
  for (qsizetype i = 0; i < points.size() && index < 0; ++i)
    if (points[i].itemName == itemName && points[i].isBodyPoint() == bodyPoint) index = i;
  if (index < 0) co_return false;

  TreatmentPlanPoint point = points[index];
  const state::Ref r = ref();
  raiseOfficeVisitRefresh(r.container());
  const state::AsyncValue<TreatmentPlanRecord> previous = state();
  if (showLoading) setLoading();
  try {
    auto request = point.destroy();
    co_await std::move(request);
  } catch (...) {
    if (r.alive() && showLoading) setState(previous);
    throw;
  }
  // The delete has succeeded, so the answer is true even if no state is left to update.
  if (!r.alive()) co_return true;
  // Without a loading state the old plan stays on screen, so the point is taken out at once
  // instead of remaining visible until the new fetch ends. `index` is used only for a point
  // without id.
  if (!showLoading && state().hasValue()) {
    TreatmentPlan plan = *state().value();
    const qsizetype at = indexOfPoint(plan, point.id, index);
    if (at >= 0) {
      plan.points->removeAt(at);
      publish(std::move(plan));
    }
  }
  r.invalidateSelf();
  co_return true;
}

QCoro::Task<> CurrentTreatmentPlan::toggleRecommendation(QString libraryItemId, std::optional<bool> treatAtHome,
                                                         std::optional<bool> treatedInOffice) {
  const TreatmentPlan* loaded = loadedPlan();
  if (!loaded) co_return;
  TreatmentPlan plan = loaded->copyWith();
  const state::Ref r = ref();
  auto request = plan.updateRecommendation(libraryItemId, treatAtHome, treatedInOffice);
  const Json reply = co_await std::move(request);
  if (!r.alive()) co_return;
  QList<TreatmentPlanRecommendation> list = plan.recommendations.value_or(QList<TreatmentPlanRecommendation>());
  const qsizetype at = indexOfRecommendation(list, libraryItemId);
  // The reply decides the result: an empty one removes the entry, any other is appended for a new
  // item or replaces the existing entry. With two entries and the item at index 1, an empty reply
  // leaves one.
  if (isEmptyReply(reply)) {
    if (at >= 0) list.removeAt(at);
  } else if (at < 0) {
    list.append(TreatmentPlanRecommendation::fromJson(reply));
  } else {
    list[at] = TreatmentPlanRecommendation::fromJson(reply);
  }
  plan.recommendations = std::move(list);
  publish(std::move(plan));
}

QCoro::Task<> CurrentTreatmentPlan::updateRecommendationSnapshot(QString libraryItemId) {
  const TreatmentPlan* loaded = loadedPlan();
  if (!loaded) co_return;
  TreatmentPlan plan = loaded->copyWith();
  QList<TreatmentPlanRecommendation> list = plan.recommendations.value_or(QList<TreatmentPlanRecommendation>());
  const qsizetype at = indexOfRecommendation(list, libraryItemId);
  // The entry's own flags are sent again unchanged, and the reply takes its place. An item that is
  // not in the list sends nothing, and the plan is published with the same entries.
  if (at >= 0) {
    const state::Ref r = ref();
    auto request = plan.updateRecommendation(libraryItemId, list[at].treatAtHome, list[at].treatedInOffice);
    const Json reply = co_await std::move(request);
    if (!r.alive()) co_return;
    list[at] = TreatmentPlanRecommendation::fromJson(reply);
  }
  plan.recommendations = std::move(list);
  publish(std::move(plan));
}

QCoro::Task<> CurrentTreatmentPlan::setTreatmentNote(QString text) {
  const TreatmentPlan* loaded = loadedPlan();
  if (!loaded) co_return;
  const state::Ref r = ref();
  Note note;
  if (loaded->note) {
    note = *loaded->note;
  } else {
    const CurrentPatientRecord patient = r.read(currentPatientProvider);
    // A new note is tied to the open patient. When no patient is open it carries only its type.
    if (patient && patient->id) note = Note(QStringLiteral("treatment"), *patient->id);
    else note.noteType = QStringLiteral("treatment");
  }
  if (note.noteText == text) co_return;
  note.noteText = std::move(text);
  TreatmentPlan before = *loaded;
  // Read before the request, because the create may give the note its id, and the step after it
  // must still know that the note was new.
  const bool created = !note.id;
  if (created) {
    auto request = note.create();
    co_await std::move(request);
  } else {
    auto request = note.update();
    co_await std::move(request);
  }
  // Prefers the current plan, so that edits made while the note was being saved are kept. After a
  // release the copy from before the request stands in, because a new note still has to be linked
  // to its plan.
  TreatmentPlan plan = (r.alive() && state().hasValue() ? *state().value() : before).copyWith(note);
  // A new note is linked by saving the plan that now holds it. A note that was already part of the
  // plan needs no second request.
  if (created) {
    auto request = plan.update();
    co_await std::move(request);
  }
  if (r.alive()) publish(std::move(plan));
}

}  // namespace vx::providers
