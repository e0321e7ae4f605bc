/*
 * Supplies three texts for the whole process; each read takes the text given to its setter, else
 * the environment variable, else the built-in one.
 */
#include "utils/pdf_texts.h"

#include <QtGlobal>
#include <optional>

namespace vx::config {
namespace {

struct Text {
  const char* variable;
  const char* builtIn;
  std::optional<QString> set;

  QString value() const {
    // An empty text that was set still counts, so a setter can blank a text.
    if (set) return *set;
    const QString fromEnvironment = qEnvironmentVariable(variable);
    // An empty variable counts as unset. Nothing is cached, so a change shows at the next read.
    return fromEnvironment.isEmpty() ? QString::fromUtf8(builtIn) : fromEnvironment;
  }
};

Text keywords{"VX_PDF_KEYWORDS", "veltrix-cs.example", std::nullopt};
Text libraryReference{"VX_PDF_LIBRARY_REFERENCE", "Qt PDF writer, qpdf", std::nullopt};
Text tagline{"VX_REPORT_TAGLINE", "Meridian measurement and treatment planning for acupuncture", std::nullopt};

}  // namespace

QString pdfKeywords() { return keywords.value(); }
QString pdfLibraryReference() { return libraryReference.value(); }
QString reportTagline() { return tagline.value(); }

void setPdfKeywords(const QString& text) { keywords.set = text; }
void setPdfLibraryReference(const QString& text) { libraryReference.set = text; }
void setReportTagline(const QString& text) { tagline.set = text; }

void resetPdfTexts() {
  keywords.set.reset();
  libraryReference.set.reset();
  tagline.set.reset();
}

}  // namespace vx::config
