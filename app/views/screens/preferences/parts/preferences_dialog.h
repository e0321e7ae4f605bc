#pragma once

// The frame of the settings' small dialogs: a white card of a given width with the title, a grey
// close cross, the dialog's content and its buttons. They open modal over the window; a click
// outside closes them only when they are opened so.

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "views/shared/overlays/card.h"

class QHBoxLayout;
class QVBoxLayout;

namespace vx::views {

class AppText;

class PreferencesDialog : public Card {
  Q_OBJECT
public:
  // `titleAsWritten` false: the heading's title case.
  PreferencesDialog(const QString& objectName, const QString& title, bool titleAsWritten, int width,
                    QWidget* parent = nullptr);

  QVBoxLayout* content() const { return content_; }
  QHBoxLayout* buttons() const { return buttons_; }
  AppText* title() const { return title_; }
  // Opens `dialog` over the window of `context` (nothing without a dialog layer there).
  static void open(const QWidget* context, PreferencesDialog* dialog, bool barrierDismissible = false);
  // Closes it (deleted later).
  void close();

protected:
  // The close cross: closes the dialog.
  virtual void dismiss() { close(); }

private:
  AppText* title_ = nullptr;
  QVBoxLayout* content_ = nullptr;
  QHBoxLayout* buttons_ = nullptr;
};

}  // namespace vx::views
