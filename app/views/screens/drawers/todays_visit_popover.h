#pragma once

// The visit drawer ("popover/todays-visit"): the open patient's attachments, chief complaints,
// photos and pain locations of one visit, one tab each. The header names the visit's day, as
// "PATIENT ARCHIVE" on a rose band when it lies before today. The query's "tab" opens that tab
// ("ATTACHMENTS" without one; no tab for an unknown name); a tab switch or a close with unsaved
// changes asks first, and a "Save Changes" that does not save stays where it was.

#include <QAbstractButton>
#include <QPointer>
#include <optional>

#include "state/provider_watcher.h"
#include "utils/constants/colors.h"
#include "views/router/route_table.h"
#include "views/screens/drawers/side_drawer.h"
#include "views/screens/drawers/visit_tab.h"

namespace vx::views {

class AppForm;
class AppText;
class UnsavedChangesProtocol;

// One cell of the tab strip: the tab's name, outlined on three sides while active (no right line
// on the last cell, which meets the panel's edge), underlined otherwise.
class VisitTabCell : public QAbstractButton {
  Q_OBJECT
public:
  static inline const QColor lineColor = quillCanvasBorderColor;
  static constexpr int lineWidth = 2;
  static constexpr int padding = 8;

  VisitTabCell(const QString& key, bool last, QWidget* parent = nullptr);
  void setActive(bool active);
  bool active() const { return active_; }
  bool last() const { return last_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  AppText* label_;
  bool last_;
  bool active_ = false;
};

class TodaysVisitPopover : public SideDrawer {
  Q_OBJECT
public:
  static inline const QColor archiveBand = archiveBandColor;
  static constexpr int bandInsetX = 20;
  static constexpr int bandInsetY = 10;
  static constexpr int tabInset = 10;
  static const QStringList& tabKeys();

  TodaysVisitPopover(ScreenContext context, const QueryParameters& query, QWidget* parent = nullptr);
  ~TodaysVisitPopover() override;

  // The close icon and the backdrop: asks first when there are unsaved changes.
  void requestClose();
  // A tap on a tab's cell: asks first when there are unsaved changes.
  void requestTab(int index);
  // The active tab's save; false when it did not save.
  QCoro::Task<bool> saveChanges();

  // The index of the active tab in tabKeys(), or -1.
  int selectedTab() const { return selected_; }
  bool isArchive() const { return archive_; }
  VisitTab* tabView() const { return tabView_; }
  UnsavedChangesProtocol* protocol() const { return protocol_; }
  AppForm* complaintForm() const { return form_; }

private:
  void rebuild();
  QWidget* buildPanel(QWidget* parent);
  void showTab(int index);

  QueryParameters query_;
  state::ProviderWatcher watcher_;
  UnsavedChangesProtocol* protocol_;
  AppForm* form_;
  int selected_ = -1;
  std::optional<QString> patientId_;
  QWidget* content_ = nullptr;
  QWidget* noPatient_ = nullptr;
  QWidget* band_ = nullptr;
  AppText* title_ = nullptr;
  AppText* date_ = nullptr;
  QList<VisitTabCell*> cells_;
  QWidget* body_ = nullptr;
  QPointer<VisitTab> tabView_;
  bool archive_ = false;
};

}  // namespace vx::views
