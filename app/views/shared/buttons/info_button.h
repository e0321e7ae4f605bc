#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "utils/constants/colors.h"
#include "views/shared/icons/kit_icon.h"

class QScrollArea;

namespace vx::views {

class AppText;
class MarkdownView;

// An icon that opens a help popup: the optional title, and the Markdown text or a view of the
// caller's, at most 500 px wide over a faint white barrier that closes it when clicked, as does
// its close button. A screen reader reads its title, or "Info".
class InfoButton : public QAbstractButton {
  Q_OBJECT
public:
  static inline const QColor defaultIconColor = slateColor;
  static inline const QColor barrierColor = infoBarrierColor;
  static constexpr int maxPopupWidth = 500;

  struct Options {
    std::optional<QString> title{};
    std::optional<QString> text{};  // Markdown
    // Makes the view shown in place of the text, each time the popup opens.
    std::function<QWidget*()> content{};
    double iconSize = 17;
    KitGlyph icon = KitGlyph::info;
    double minWidth = 0;
    std::optional<QColor> iconColor{};
  };

  explicit InfoButton(Options options, QWidget* parent = nullptr);

  QColor iconColor() const { return options_.iconColor.value_or(defaultIconColor); }
  // The open popup, or nullptr.
  QWidget* popup() const { return popup_; }
  // Opens the popup (what a click does).
  void openPopup();

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Options options_;
  QPointer<QWidget> popup_;
};

// The help popup of an InfoButton.
class InfoPopup : public QWidget {
  Q_OBJECT
public:
  static constexpr int cornerRadius = 10;
  static constexpr double borderWidth = 0.3;
  static inline const QColor borderColor = slateColor;
  static inline const QColor closeColor = closeCrossGreyColor;

  InfoPopup(const std::optional<QString>& title, QWidget* body, double minWidth, QWidget* parent = nullptr);

  AppText* titleView() const { return title_; }
  QAbstractButton* closeButton() const { return close_; }
  QWidget* body() const { return body_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void closeRequested();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void placeHeader();

  double minWidth_;
  QWidget* header_;
  AppText* title_ = nullptr;
  QAbstractButton* close_;
  QWidget* body_;
  QScrollArea* scroll_;
};

}  // namespace vx::views
