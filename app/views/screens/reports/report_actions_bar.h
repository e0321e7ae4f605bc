#pragma once

// The row under the report preview: Cancel, Print, PDF and Email, right-aligned. An export button
// that may not run now shows dimmed and takes a tap without doing anything; the button of the
// running export shows a spinner in place of its icon.

#include <QAbstractButton>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "views/screens/reports/reports_workspace_rules.h"

namespace vx::views {
class LoadIndicator;
}

namespace vx::views::reports {

class ReportActionButton : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int buttonWidth = 50;
  static constexpr int buttonHeight = 70;
  static constexpr int iconSide = 20;
  static constexpr int labelGap = 5;
  static constexpr double dimmedOpacity = 0.5;

  ReportActionButton(const QString& iconAsset, const QString& label, QWidget* parent = nullptr);
  // Whether a tap runs it; an unavailable button is drawn dimmed and ignores taps.
  void setAvailable(bool available);
  bool available() const { return available_; }
  void setBusy(bool busy);
  bool busy() const { return busy_; }
  QSize sizeHint() const override { return QSize(buttonWidth, buttonHeight); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage icon_;
  QImage dimmedIcon_;
  bool available_ = true;
  bool busy_ = false;
  LoadIndicator* spinner_ = nullptr;
};

class ReportActionsBar : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    bool enabled = false;
    std::optional<ReportExportAction> runningAction{};
    bool canCancel = true;
  };
  struct Callbacks {
    std::function<void()> onCancel{};
    std::function<void(ReportExportAction)> onAction{};
  };

  ReportActionsBar(Callbacks callbacks, QWidget* parent = nullptr);
  void setInputs(Inputs inputs);
  ReportActionButton* button(ReportExportAction action) const;

private:
  Callbacks callbacks_;
  ReportActionButton* cancel_ = nullptr;
  ReportActionButton* buttons_[3] = {};
};

}  // namespace vx::views::reports
