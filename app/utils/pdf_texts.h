#pragma once

// Configured texts of the PDF files the application writes: the document information's keywords
// (the maker's web domain) and the PDF library named in the producer, and the tagline of the
// report footer. Each is a setting whose default is the built-in text; the environment
// (VX_PDF_KEYWORDS, VX_PDF_LIBRARY_REFERENCE, VX_REPORT_TAGLINE) or code may set another.

#include <QString>

namespace vx::config {

QString pdfKeywords();
QString pdfLibraryReference();
QString reportTagline();

void setPdfKeywords(const QString& text);
void setPdfLibraryReference(const QString& text);
void setReportTagline(const QString& text);

// Back to the built-in texts and the environment.
void resetPdfTexts();

}  // namespace vx::config
