#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/models/email_queue.h"
#include "state/state.h"
#include "views/shared/tables/paging_controller.h"

class QScrollArea;
class QVBoxLayout;

namespace vx::views {

class LoadIndicator;

// One column head of the e-mail history: its label, with "▲" while the list is sorted by its key
// ascending and "▼" while descending (bold then). A press cycles ascending, descending, the
// default order. A head that is not sortable shows its label and does nothing.
class EmailQueueTableHeadTitle : public QAbstractButton {
  Q_OBJECT
public:
  EmailQueueTableHeadTitle(QString sortKey, QString label, bool sortable, QWidget* parent = nullptr);
  const QString& sortKey() const { return sortKey_; }
  bool isSortable() const { return sortable_; }
  // Shows the arrows for the sort text `sort`.
  void showSort(const QString& sort);
  bool isBold() const { return bold_; }
  // The sort text a press on this head gives after `sort`; empty for the default order.
  QString nextSort(const QString& sort) const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString sortKey_;
  QString label_;
  bool sortable_;
  bool bold_ = false;
};

// The paged, sortable table of the clinic's e-mail queue. Pages are asked for as the user scrolls
// to within 3 rows of the end; a failed page ends the list (logged) until a refresh. A change of
// the sort or of the refresh counter starts again from page 1, and an answer from before it is
// dropped.
class EmailQueuesTable : public QWidget {
  Q_OBJECT
public:
  using Item = std::shared_ptr<const EmailQueue>;
  static constexpr int prefetchRows = 3;

  EmailQueuesTable(state::ProviderContainer& container, QWidget* parent = nullptr);

  const PagingController<Item>& paging() const { return paging_; }
  QList<EmailQueueTableHeadTitle*> heads() const { return heads_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // The cell texts of row `row`, left to right.
  QStringList rowTexts(int row) const;
  int rowCount() const { return int(rows_.size()); }

  // The texts of one entry's cells: sent (in the clinic's date format, with the time),
  // recipient, CC, disposition (first letter capital) and "Yes"/"No" for the attachments.
  static QStringList cellTexts(const EmailQueue& entry, const QString& preferredDateFormat);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();
  void render();
  void appendRows();
  void maybeRequestNextPage();
  void refreshFromStart();
  void pressHead(EmailQueueTableHeadTitle* head);
  void fetchPage(qint64 page, quint64 ticket);

  state::ProviderContainer& container_;
  state::ProviderWatcher watcher_;
  PagingController<Item> paging_;
  std::shared_ptr<int> token_;  // the newest page request
  SubscriptionPtr pending_;  // the wait for the page asked for
  QString shownSort_;
  qint64 shownRefresh_ = 0;
  bool started_ = false;
  QList<EmailQueueTableHeadTitle*> heads_;
  QScrollArea* scroll_;
  QWidget* body_;
  QVBoxLayout* rowsLayout_;
  QList<QWidget*> rows_;
  LoadIndicator* firstLoad_;
};

}  // namespace vx::views
