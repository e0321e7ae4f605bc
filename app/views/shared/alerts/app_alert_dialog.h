#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "utils/constants/colors.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/overlays/card.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/text/app_text_style.h"

class QScrollArea;

namespace vx::views {

class AppText;
class MarkdownView;

// What an alert shows and does; the defaults are those of showAppAlert.
struct AppAlertOptions {
  // A click outside the alert closes it without running a callback.
  bool barrierDismissible = true;
  QString cancelButtonText = strings::cancel;
  ButtonType cancelButtonType = ButtonType::secondary;
  // Applied to the title.
  AppTextCaseType caseType = AppTextCaseType::titleCase;
  // None: no confirm button.
  std::optional<QString> confirmButtonText = strings::confirm;
  ButtonType confirmButtonType = ButtonType::primary;
  // Shown above the message, taken by the alert; none shows the yellow warning sign.
  QWidget* icon = nullptr;
  // Confirm before cancel.
  bool inverseButtonOrder = false;
  // Width of the title and of the message column.
  double maxWidth = 400;
  std::function<void()> onCancel{};
  std::function<void()> onConfirm{};
  // Alignment of the message's paragraphs.
  Qt::Alignment textAlign = Qt::AlignLeading;
};

// An alert: the title, then, scrolling when taller than the window, the icon and the Markdown
// message, and one centred row of buttons, on a white card with round corners. A button runs
// its callback (not waiting for what it starts) and then closes this alert; a callback that
// throws leaves the alert open, its error on the way to the error handler.
class AppAlertDialog : public Card {
  Q_OBJECT
public:
  static inline const QColor warningColor = warningAmberColor;
  static constexpr int warningIconSize = 80;
  static constexpr int cornerRadius = 25;
  static constexpr int buttonGap = 10;
  static constexpr int iconGap = 10;
  static constexpr double messageScale = 1.1;

  AppAlertDialog(const QString& title, const QString& message, AppAlertOptions options, QWidget* parent = nullptr);

  AppButton* cancelButton() const { return cancel_; }
  // nullptr without a confirm button.
  AppButton* confirmButton() const { return confirm_; }
  // The buttons from left to right.
  const QList<AppButton*>& buttons() const { return order_; }
  // nullptr for an empty title.
  AppText* titleView() const { return title_; }
  QWidget* iconView() const { return icon_; }
  MarkdownView* messageView() const { return message_; }
  double maxWidth() const { return maxWidth_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

private:
  std::function<void()> thenClose(std::function<void()> callback);

  double maxWidth_;
  AppText* title_ = nullptr;
  QWidget* icon_;
  MarkdownView* message_;
  QScrollArea* content_;
  QWidget* row_;
  AppButton* cancel_;
  AppButton* confirm_ = nullptr;
  QList<AppButton*> order_;
};

}  // namespace vx::views
