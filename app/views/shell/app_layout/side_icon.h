#pragma once

// An icon button with an optional caption below (the reference screen's action bar): the raster
// image at `size` x `size` with 1 free on either side, or a spinner in its square while
// `loading`; the caption in body text. A tap anywhere on it runs `onTap`.

#include <QAbstractButton>
#include <QPixmap>
#include <functional>
#include <optional>

namespace vx::views {

class LoadIndicator;

class SideIcon : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int sideGap = 1;
  static constexpr double spinnerStroke = 2.0;

  // `accessibleName`: what a screen reader says (the caption when none is given).
  SideIcon(QString imageAsset, std::optional<QString> caption, int size, std::function<void()> onTap,
           bool loading = false, QString accessibleName = {}, QWidget* parent = nullptr);

  void setLoading(bool loading);
  bool loading() const { return loading_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QRect iconRect() const;

  QPixmap image_;
  std::optional<QString> caption_;
  int size_;
  std::function<void()> onTap_;
  bool loading_ = false;
  LoadIndicator* spinner_ = nullptr;
};

}  // namespace vx::views
