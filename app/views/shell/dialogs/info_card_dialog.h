#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "views/shared/context/screen_context.h"
#include "views/shared/overlays/card.h"

class QVBoxLayout;

namespace vx::views {

// What the information dialogs (About, Credits, the change log, the agreement) stand on: a white
// card of the given width with corners of 25, its content in one column 24 in from every side,
// and as high as that column needs at that width.
class InfoCardDialog : public Card {
  Q_OBJECT
public:
  static constexpr double cornerRadius = 25;

  InfoCardDialog(ScreenContext context, int width, QWidget* parent = nullptr);
  QSize sizeHint() const override;

signals:
  void closed();

protected:
  const ScreenContext& context() const { return context_; }
  // The column of the content.
  QVBoxLayout* column() const { return column_; }
  // Leaves the dialog host this dialog is open on, if any, and emits closed().
  void closeFromHost();

private:
  ScreenContext context_;
  int width_;
  QVBoxLayout* column_;
};

// Opens `dialog` on the context's dialog host and completes once the dialog is gone. A click
// outside it closes it when `barrierDismissible`.
QCoro::Task<> openInfoCardDialog(ScreenContext context, QWidget* dialog, bool barrierDismissible);

}  // namespace vx::views
