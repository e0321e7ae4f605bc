#pragma once

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace vx::views {

// Hands the terms of a record search (already in search form) down to the views below it. A view
// that reads them through termsOf becomes a dependant and receives termsChangedEvent() whenever
// the terms are replaced by different ones, and only then.
class RecordSearchHighlight : public QWidget {
  Q_OBJECT
public:
  // `child` fills this view; it is taken.
  RecordSearchHighlight(std::optional<QStringList> terms, QWidget* child, QWidget* parent = nullptr);

  const std::optional<QStringList>& terms() const { return terms_; }
  QWidget* child() const { return child_; }
  // Replaces the terms; the dependants hear of it when updateShouldNotify says so.
  void setTerms(std::optional<QStringList> terms);
  // Whether the current terms differ from `previous`: not when both are the very same list (or
  // both none), yes when the lengths differ, else yes as soon as one position differs.
  bool updateShouldNotify(const std::optional<QStringList>& previous) const;

  // The terms of the nearest RecordSearchHighlight above `context`, which becomes its dependant;
  // the empty list when there is none or its terms are none.
  static QStringList termsOf(QWidget* context);
  static QEvent::Type termsChangedEvent();

private:
  std::optional<QStringList> terms_;
  QWidget* child_;
  QList<QPointer<QWidget>> dependants_;
};

}  // namespace vx::views
