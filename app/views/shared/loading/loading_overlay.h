#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vx::views {

class LoadIndicator;

// The blocking "Loading..." view of the root view: a spinner and a text on a card over a barrier.
// While it is shown nothing beneath takes input.
class LoadingOverlay : public QWidget {
  Q_OBJECT
public:
  // `blocked` is the layer beneath that loses input while the overlay is shown.
  LoadingOverlay(QWidget* blocked, QWidget* parent);

  void show(const QString& text);
  void hide();
  bool isShown() const { return shown_; }
  QString text() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  QPointer<QWidget> blocked_;
  QWidget* card_;
  QLabel* label_;
  LoadIndicator* indicator_;
  bool shown_ = false;
};

}  // namespace vx::views
