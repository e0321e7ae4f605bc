#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace vx::views {

class AppText;

// The five kinds of button. primary, secondary and destructive are raised, filled buttons;
// text and transparent are flat and look the same.
enum class ButtonType { primary, secondary, destructive, text, transparent };
// "ButtonType." and the member name.
QString toString(ButtonType type);

// The application's button. Its label shows in upper case, semi-bold 14, after an optional icon;
// a child view replaces label and icon. Without onPressed it is disabled. A dimmed button draws
// its fill at 75 % and still reacts. Raised buttons without an icon show a 2 px black border
// while focused from the keyboard. A press runs onPressed; an exception thrown by it goes to the
// application's error handler. A screen reader reads the label as shown.
class AppButton : public QAbstractButton {
  Q_OBJECT
public:
  struct Options {
    QString text{};
    QWidget* child = nullptr;  // the button takes it
    std::function<void()> onPressed{};
    std::optional<QSize> size{};  // fixed size of a raised button
    QWidget* icon = nullptr;  // the button takes it
    std::optional<QColor> color{};  // fill of a flat button
    bool dimmed = false;
  };

  static constexpr double cornerRadius = 5;
  static constexpr int iconGap = 5;
  static constexpr int contentPaddingY = 3;
  static constexpr int focusBorderWidth = 2;
  static constexpr double dimmedOpacity = 0.75;

  AppButton(ButtonType type, Options options, QWidget* parent = nullptr);

  ButtonType type() const { return type_; }
  bool isRaised() const;
  // A raised button with an icon is an icon button: no focus border.
  bool isIconButton() const { return isRaised() && hasIcon_; }
  // The fill as drawn while enabled (transparent for a flat button without a colour).
  QColor background() const;
  QColor labelColor() const;
  // The colour of the hover, focus and press overlays.
  QColor foreground() const;
  bool isDimmed() const { return dimmed_; }
  bool showsFocusBorder() const;
  // The label view, or nullptr when a child replaces it.
  AppText* label() const { return label_; }
  // The label as shown (upper case), empty with a child.
  QString shownText() const;

  void setOnPressed(std::function<void()> onPressed);
  void setDimmed(bool dimmed);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void press();
  QRectF body() const;

  ButtonType type_;
  std::function<void()> onPressed_;
  std::optional<QColor> color_;
  bool dimmed_;
  bool hasIcon_;
  bool keyboardFocus_ = false;
  AppText* label_ = nullptr;
};

}  // namespace vx::views
