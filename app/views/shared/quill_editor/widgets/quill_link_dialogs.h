#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "views/shared/overlays/card.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace vx::views {
class AppButton;
}

namespace vx::views::quill {

enum class LinkMenuAction { launch, copy, remove };

// The text in at most `maxLines` lines of `width` pixels in `font`, the last one ending in an
// ellipsis when the text goes on.
QString elideToLines(const QString& text, const QFont& font, int width, int maxLines);

// Asks for a link: a field holding the link so far and "Ok", which takes any text that is not
// blank, as typed. `done` gets the text, or none when the dialog was cancelled or dismissed.
class QuillLinkDialog : public Card {
  Q_OBJECT
public:
  QuillLinkDialog(const QString& link, std::function<void(std::optional<QString>)> done, QWidget* parent = nullptr);
  QLineEdit* field() const { return field_; }
  AppButton* okButton() const { return ok_; }
  // Closes the dialog with the answer (once).
  void finish(std::optional<QString> answer);

private:
  QLineEdit* field_;
  AppButton* ok_;
  std::function<void(std::optional<QString>)> done_;
};

// What to do with a link: its title is the link as stored (plain text, at most two lines), then
// "Open", "Copy link" and, when `editable`, "Remove link". `done` gets the choice, or none when
// the dialog was dismissed.
class QuillLinkActionDialog : public Card {
  Q_OBJECT
public:
  QuillLinkActionDialog(const QString& link, bool editable, std::function<void(std::optional<LinkMenuAction>)> done,
                        QWidget* parent = nullptr);
  QLabel* title() const { return title_; }
  void finish(std::optional<LinkMenuAction> answer);

private:
  QLabel* title_;
  std::function<void(std::optional<LinkMenuAction>)> done_;
};

// Opens the dialog over the window of `context`; a click beside it finishes it with no answer.
// False (and the dialog deleted, unanswered) when that window has no dialog layer.
bool openQuillDialog(const QWidget* context, QuillLinkDialog* dialog);
bool openQuillDialog(const QWidget* context, QuillLinkActionDialog* dialog);

}  // namespace vx::views::quill
