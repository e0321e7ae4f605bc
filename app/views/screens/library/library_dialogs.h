#pragma once

// The library editor's dialogs: a category created or renamed, a category deleted, an item
// deleted. Each runs its change under externalValidation on its own form, closes itself and
// shows a success toast; only its buttons close it.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "views/shared/context/screen_context.h"

class QVBoxLayout;

namespace vx::views {
class AppForm;
class AppTextField;
}  // namespace vx::views

namespace vx::views::library {

// The white frame of the three dialogs: the heading, the close cross and the content below.
class LibraryDialogFrame : public QWidget {
  Q_OBJECT
public:
  LibraryDialogFrame(const ScreenContext& context, const QString& name, const QString& heading, int width,
                     QWidget* parent = nullptr);
  QVBoxLayout* content() const { return content_; }
  AppForm* form() const { return form_; }
  // Closes the dialog (it is deleted later).
  void closeDialog();
  // As high as its wrapped texts need at its width.
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  // Runs `change` under externalValidation on this dialog's form, once at a time; when it went
  // through and the dialog is still shown: closes it, shows `toast` for 5 s and calls `after`.
  void confirm(std::function<QCoro::Task<>()> change, QString toast, std::function<void()> after = {});

  ScreenContext context_;

private:
  static QCoro::Task<> confirmTask(QPointer<LibraryDialogFrame> self, ScreenContext context,
                                   std::function<QCoro::Task<>()> change, QString toast, std::function<void()> after);
  QVBoxLayout* content_;
  AppForm* form_;
  bool running_ = false;
};

// Opens `dialog` on the window's dialog layer, closed only by its buttons.
void openLibraryDialog(const ScreenContext& context, LibraryDialogFrame* dialog);

class LibrarySectionFormPopover : public LibraryDialogFrame {
  Q_OBJECT
public:
  static constexpr int width = 450;
  static constexpr int maxNameLength = 128;
  LibrarySectionFormPopover(const ScreenContext& context, std::optional<qsizetype> categoryIndex,
                            std::optional<QString> name, std::function<void(const QString&)> onSaved,
                            QWidget* parent = nullptr);
  AppTextField* nameField() const { return name_; }
  // The confirmation: the name validated, then saved.
  void submit();

private:
  static QCoro::Task<> submitTask(QPointer<LibrarySectionFormPopover> self, ScreenContext context,
                                  std::optional<qsizetype> categoryIndex, QString name,
                                  std::function<void(const QString&)> onSaved);
  std::optional<qsizetype> categoryIndex_;
  std::function<void(const QString&)> onSaved_;
  AppTextField* name_;
  bool running_ = false;
};

class LibrarySectionDeletePopover : public LibraryDialogFrame {
  Q_OBJECT
public:
  static constexpr int width = 400;
  LibrarySectionDeletePopover(const ScreenContext& context, qsizetype categoryIndex, QString name,
                              QWidget* parent = nullptr);
  void submit();

private:
  qsizetype categoryIndex_;
  QString name_;
};

class LibraryItemDeletePopover : public LibraryDialogFrame {
  Q_OBJECT
public:
  static constexpr int width = 400;
  LibraryItemDeletePopover(const ScreenContext& context, QString itemId, QString title, std::function<void()> onDeleted,
                           QWidget* parent = nullptr);
  void submit();

private:
  QString itemId_;
  QString title_;
  std::function<void()> onDeleted_;
};

}  // namespace vx::views::library
