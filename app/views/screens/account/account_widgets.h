#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

namespace vx::views {

// The small icons of the account screens: close the application, the account information and
// back. Each is a button with the hand cursor and its accessible name.
class AccountIconButton : public QAbstractButton {
  Q_OBJECT
public:
  enum class Glyph { close, info, back };
  static constexpr int iconSize = 24;

  AccountIconButton(Glyph glyph, const QString& accessibleName, QWidget* parent = nullptr);
  Glyph glyph() const { return glyph_; }
  QSize sizeHint() const override { return {iconSize, iconSize}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Glyph glyph_;
};

}  // namespace vx::views
