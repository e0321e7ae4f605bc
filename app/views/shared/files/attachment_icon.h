#pragma once

// A picture of the kind of a file, chosen by its extension (or whole file name), drawn at
// size x size.

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace vx::views {

class AttachmentIcon : public QWidget {
  Q_OBJECT
public:
  AttachmentIcon(const QString& extensionOrName, double size, QWidget* parent = nullptr);
  // "assets/images/file_types/<picture>.png" for the text's last "."-piece, compared exactly.
  static QString assetFor(const QString& extensionOrName);
  QString asset() const { return asset_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString asset_;
  double size_;
  QPixmap picture_;
};

}  // namespace vx::views
