#pragma once

// The PROTOCOLS menu of the reference screen: the built-in and custom protocols as a tree (a
// protocol opens into its groups of points, a group into its points) narrowed by a search text;
// every node puts its points into today's plan, a custom protocol opens in the editor, and "Add
// New Protocol" starts one.

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/treatment_protocol.h"
#include "providers/data/body_reference_provider_data.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

class QVBoxLayout;

namespace vx::views {
class StateSlot;
}

namespace vx::views::body_reference {

class BodyReferenceProtocolsMenu : public QWidget {
  Q_OBJECT
public:
  static constexpr int indentPerLevel = 30;

  explicit BodyReferenceProtocolsMenu(ScreenContext context, QWidget* parent = nullptr);

  // Whether `protocol` shows for the search text `search` (empty: every protocol).
  static bool matches(const reference::TreatmentProtocol& protocol, const QString& search);
  // The plan entry texts of `points`: each once, in order of first appearance.
  static QStringList planEntries(const QStringList& points);

  const QString& search() const { return search_; }
  const QSet<QString>& openKeys() const { return open_; }
  const QString& highlighted() const { return highlighted_; }

  // One node of the tree and its actions.
  QWidget* protocolItem(const QString& key, int level, const std::optional<QString>& patientId, const QString& title,
                        const QStringList& childrenPoints, const std::optional<QString>& customProtocolId,
                        std::function<void()> onTap);

private:
  void rebuild();
  QWidget* buildContent();
  void renderTree();
  void addProtocol(const reference::TreatmentProtocol& protocol);
  void addGroup(const QString& protocolKey, const QString& groupKey, const QString& title, const QStringList& points,
                std::function<void()> onTap);
  void tapNode(const QString& key, const std::function<void()>& onTap);
  void showPoint(const QString& point);
  void editProtocol(const QString& id);
  static QCoro::Task<> runAdd(QPointer<BodyReferenceProtocolsMenu> self, QString patientId, QStringList entries);

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  StateSlot* slot_ = nullptr;
  QVBoxLayout* tree_ = nullptr;
  providers::BodyReferenceState record_;
  std::optional<QString> patientId_;
  QString search_;
  QString highlighted_;
  QSet<QString> open_;
  const void* shownProtocols_ = nullptr;
};

}  // namespace vx::views::body_reference
