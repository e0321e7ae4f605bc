#pragma once

// The three text styles of content that is exported to PDF. Each is merged with an optional
// override whose set attributes win.

#include <optional>

#include "painting/print_specs/print_text_style.h"

namespace vx::print {

struct PdfStyles {
  // #0F2955, 12 pt, bold.
  static PrintTextStyle title(const std::optional<PrintTextStyle>& overrideStyle = std::nullopt);
  // Black, 11 pt, bold.
  static PrintTextStyle subtitle(const std::optional<PrintTextStyle>& overrideStyle = std::nullopt);
  // Black, 10 pt, normal.
  static PrintTextStyle paragraph(const std::optional<PrintTextStyle>& overrideStyle = std::nullopt);
};

}  // namespace vx::print
