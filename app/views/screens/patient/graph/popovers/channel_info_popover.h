#pragma once

// The channel-information pop-over over the graphing screen (route "popover/channel-info"): one
// channel of the shown exam with its picture in three views, its status with the choice that
// overrides it, its common points to add to today's plan, its texts, and stepping to the
// previous or next channel in the order of the open graph.

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/body_reference/reference_image.h"
#include "state/provider_watcher.h"
#include "views/router/route_table.h"
#include "views/shared/context/screen_context.h"
#include "views/shell/header/shell_drawer.h"

namespace vx {
class Treatment;
}

namespace vx::views {
class StateSlot;
class AppText;
}  // namespace vx::views

namespace vx::views::popovers {

class ChannelInfoPopover : public ShellDrawer {
  Q_OBJECT
public:
  static constexpr int statusColumnWidth = 190;
  static constexpr int textColumnHeight = 460;
  static constexpr int imageMargin = 300;  // the picture box is at most the window height less this

  ChannelInfoPopover(ScreenContext context, QueryParameters query, QWidget* parent = nullptr);

  // The panel's place in a window of that size: 30 from the sides and the bottom, 70 from the top.
  static QRect placement(QSize window);
  // The stepping order for the graph open on the graphing screen.
  static const QStringList& channelOrder(const QString& graphType);
  // The colour of a status word (lower case).
  static QColor statusColor(const QString& status);

  const QString& channel() const { return channel_; }
  const QString& status() const { return status_; }
  const std::optional<QString>& measuredStatus() const { return measured_; }
  bool hasChanges() const { return hasChanges_; }
  bool adding() const { return adding_; }

  // NEXT CHANNEL (+1) and PREVIOUS CHANNEL (-1), wrapping at both ends.
  void step(int by);
  // The status choice: the same status sends nothing; another one shows at once and is sent.
  void chooseStatus(const QString& status);
  // A view tab (its label); the selected one does nothing.
  void chooseView(const QString& label);
  // A common point's add icon.
  void addCommonPoint(const QString& point);
  void goToReference();

private:
  void closing();
  void rebuild();
  void render();
  QWidget* buildBody(QWidget* parent);
  QWidget* imageColumn(QWidget* parent);
  QWidget* statusColumn(QWidget* parent);
  QWidget* textColumn(QWidget* parent);
  QWidget* commonPoint(const std::optional<QString>& functionName, const std::optional<QString>& pointName,
                       QWidget* parent);
  QWidget* viewType(const QString& label, QWidget* parent);
  QString asMeasuredStatus() const;
  bool eamMode() const;

  static QCoro::Task<> runSelect(QPointer<ChannelInfoPopover> self, QString channel, bool clear);
  static QCoro::Task<> runOverride(QPointer<ChannelInfoPopover> self, QString examId, QString channel,
                                   std::optional<QString> measured, QString chosen, bool eam, QString previous,
                                   quint64 sequence);
  static QCoro::Task<> runAdd(QPointer<ChannelInfoPopover> self, QString point, QString patientId);
  static QCoro::Task<> runSelectView(QPointer<ChannelInfoPopover> self, QString view, QString channel);

  ScreenContext context_;
  QString channel_;
  std::optional<QString> measured_;
  QString status_;
  bool hasChanges_ = false;
  bool adding_ = false;
  bool closing_ = false;
  bool selected_ = false;
  quint64 overrideSequence_ = 0;
  QStringList order_;
  std::shared_ptr<const Treatment> treatment_;
  std::optional<QString> examId_;
  std::optional<QString> patientId_;
  std::shared_ptr<const ReferenceImage> decodedFrom_;
  QImage picture_;
  AppText* title_ = nullptr;
  StateSlot* chain_ = nullptr;
  QWidget* bodyHolder_ = nullptr;
  QWidget* body_ = nullptr;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views::popovers
