#pragma once

// The clinic's uploaded cover page on screen, every page one under the other at the given width,
// as a still picture with a button that opens it large in the "Cover Page Preview" dialog. The
// file comes through the shared file cache with the download headers; without a stored tenant
// slug or user token nothing is requested and the box stays empty.

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/downloads/file_downloads.h"

class QVBoxLayout;

namespace vx::views {

// The height of pages of `pageSizes` (points) shown one under the other at `width`: each page
// scaled to the width, with gaps of 4 between pages (4 in all for fewer than two pages).
double pdfHeightAt(const QList<QSizeF>& pageSizes, double width);
// The same for the PDF file at `path`; none when it cannot be read as a PDF.
std::optional<double> _getPdfHeight(const QString& path, double width);

class CoverPagePdfPreview : public QWidget {
  Q_OBJECT
public:
  CoverPagePdfPreview(const QString& attachmentId, std::optional<double> width, QWidget* parent = nullptr);

private:
  static QCoro::Task<> fetch(QPointer<CoverPagePdfPreview> self, QString attachmentId, data::HttpHeaders headers);
  void showFile(const QString& path);
  void showError(const QString& text);
  double width_;
  QVBoxLayout* layout_;
};

// The cached file at `width`: 400 high and empty until its height is known (and when it is no
// PDF), then the still viewer with the expand button.
class CoverPageFilePreview : public QWidget {
  Q_OBJECT
public:
  CoverPageFilePreview(const QString& path, double width, QWidget* parent = nullptr);
  void openDialog();

private:
  QString path_;
};

}  // namespace vx::views
