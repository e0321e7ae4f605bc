#pragma once

// What the tabs of the visit drawer share: the drawer's unsaved-changes protocol (the first edit
// raises its flag, the tab hands it its save), the drawer's query (each tab reads its own record
// parameter), the chief complaint form the drawer keeps, and the way out after a successful save:
// a toast, then the office-visit page again from "Patient Records" (with a reload) or the page
// beneath otherwise.

#include <QBoxLayout>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "data_layer/models/patient.h"
#include "views/router/route_table.h"
#include "views/shared/context/screen_context.h"
#include "views/screens/drawers/unsaved_changes_protocol.h"

namespace vx::views {

class AppButton;
class AppForm;
class SideDrawer;

struct VisitTabContext {
  ScreenContext screen;
  Patient patient;  // the open patient when the tab was made
  QueryParameters query;
  QPointer<UnsavedChangesProtocol> protocol;
  QPointer<SideDrawer> drawer;
  AppForm* form = nullptr;  // the drawer's chief complaint form
};

class VisitTab : public QWidget {
  Q_OBJECT
public:
  static constexpr int toastSeconds = 5;
  static constexpr int gap = 20;

  VisitTab(VisitTabContext context, QWidget* parent = nullptr);

  const VisitTabContext& tab() const { return tab_; }
  std::optional<QString> queryValue(const QString& key) const;
  bool hasChanges() const;

protected:
  const ScreenContext& context() const { return tab_.screen; }
  // The first edit raises the drawer's flag; later ones leave it raised.
  void markChanged();
  void setHasChanges(bool changes);
  // Hands the drawer this tab's save (while the tab is shown).
  void registerSave(UnsavedChangesProtocol::Save save);
  // Slides the drawer out and shows the page beneath; no request.
  void closeDrawer();
  // After a successful save: `toast` for 5 s, then the office-visit page again (reloaded) from
  // "Patient Records", else the page beneath.
  void leaveAfterSave(const QString& toast);
  // A failed save: the error goes to the application's error handler; the drawer stays.
  static void reportFailure(std::exception_ptr error);
  // "Cancel" of a tab that asks: with changes the unsaved-changes alert ("Save Changes" runs
  // `save`), else the drawer closes.
  void cancelAsking(UnsavedChangesProtocol::Save save);
  // The right-aligned "Cancel" and "Save" of a tab, 20 apart, named after the tab; gives "Save".
  AppButton* addCancelAndSave(QBoxLayout* column, QWidget* parent, std::function<void()> onCancel,
                              std::function<void()> onSave);

private:
  VisitTabContext tab_;
};

}  // namespace vx::views
