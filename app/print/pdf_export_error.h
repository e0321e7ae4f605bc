#pragma once

#include <QString>
#include <stdexcept>

namespace vx::pdf {

// A failed export, with the text to show.
class PdfExportError : public std::runtime_error {
public:
  explicit PdfExportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

private:
  QString text_;
};

}  // namespace vx::pdf
