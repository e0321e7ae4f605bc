/*
 * Reads PDFs back by running command-line tools and turning their output into values a test can
 * compare. Each reader goes through runPdfTool(), which reports a failed run to gtest and returns
 * an empty string, so the parsers above it must cope with empty input. A test usually writes its
 * document with keep() and passes the returned path on to text(), links() or render().
 */
#include "pdf_tools.h"

#include <gtest/gtest.h>

#include "utils/sqlite/database_settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vx::test {

QString runPdfTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  // waitForFinished() is false both for a program that cannot start and for one still running
  // after 60 seconds. ADD_FAILURE does not stop the test, so callers carry on with an empty
  // string.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " " << args.join(u' ').toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

namespace {

// The rows of a poppler listing: every line after the dashed rule, split at blanks.
std::vector<QStringList> rows(const QString& listing) {
  std::vector<QStringList> out;
  // Stays false until the dashed rule, so the column titles are skipped and a listing without a
  // rule, such as the empty output of a failed run, gives no rows.
  bool body = false;
  for (const QString& line : listing.split(u'\n')) {
    if (line.startsWith(QLatin1String("---"))) {
      body = true;
      continue;
    }
    if (body && !line.trimmed().isEmpty())
      out.push_back(line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
  }
  return out;
}

}  // namespace

QStringList pdfFontNames(const QString& pdf, int first, int last) {
  QStringList names;
  for (const QStringList& row :
       rows(runPdfTool(QStringLiteral("pdffonts"), {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                                                    QString::number(last), pdf}))) {
    // Only the first column is used: a later one such as the type "CID TrueType" contains a blank
    // and splits in two, which shifts the entries after it.
    QString name = row.value(0);
    // A subset tag is six letters and a plus, so "ABCDEF+Inter" becomes "Inter". Repeated names
    // are kept.
    if (name.size() > 7 && name[6] == u'+') name = name.mid(7);
    names << name;
  }
  return names;
}

std::vector<PdfImageEntry> pdfImageList(const QString& pdf) {
  std::vector<PdfImageEntry> out;
  for (const QStringList& row : rows(runPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))) {
    // The encoding is read from index 8, so a shorter row cannot be used.
    if (row.size() < 9) continue;
    out.push_back({row[0].toInt(), row[2], row[3].toInt(), row[4].toInt(), row[5], row[8]});
  }
  return out;
}

}  // namespace vx::test

namespace vx::test::pdf_tools {

vx::pdf::NodePtr filled(double w, double h, QColor color) {
  vx::pdf::BoxStyle style;
  style.width = w;
  style.height = h;
  style.fill = color;
  return vx::pdf::box(style, nullptr);
}

AssetRoot::AssetRoot() { setAssetBundleRoot(QStringLiteral(VX_DATA_DIR)); }
// Clears the asset root and does not restore an earlier one, so two of these must not overlap.
AssetRoot::~AssetRoot() { setAssetBundleRoot(std::nullopt); }

QString keep(const QByteArray& pdf, const QString& name) {
  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/pdf_export"));
  dir.mkpath(QStringLiteral("."));
  const QString path = dir.filePath(name + QStringLiteral(".pdf"));
  // WriteOnly truncates, so a document kept earlier under the same name is replaced. The file is
  // closed on return, before the caller can use the path.
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(pdf);
  return path;
}

// The "-" sends the text to standard output, the only place runPdfTool() reads a result from.
QString text(const QString& path) { return runPdfTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}); }

Json qpdfJson(const QString& path) {
  const QString json = runPdfTool(QStringLiteral("qpdf"), {QStringLiteral("--json"), path});
  // With exceptions turned off, unreadable output gives a discarded value, which links() turns
  // into an empty list through its is_object() check.
  return Json::parse(json.toStdString(), nullptr, false);
}

std::vector<Link> links(const QString& path) {
  std::vector<Link> out;
  const Json json = qpdfJson(path);
  if (!json.is_object() || !json.contains("qpdf")) return out;
  for (const Json& entry : json["qpdf"]) {
    if (!entry.is_object()) continue;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const Json& value = it.value();
      if (!value.is_object() || !value.contains("value")) continue;
      const Json& object = value["value"];
      // The null default lets objects without a subtype fail the comparison and be skipped.
      if (!object.is_object() || object.value("/Subtype", Json()) != "/Link") continue;
      Link link;
      if (object.contains("/A") && object["/A"].contains("/URI")) {
        QString uri = QString::fromStdString(object["/A"]["/URI"].get<std::string>());
        // qpdf marks text strings in its JSON with "u:", which is not part of the address.
        if (uri.startsWith(QLatin1String("u:"))) uri = uri.mid(2);
        link.uri = uri;
      }
      if (object.contains("/Rect")) {
        const Json& r = object["/Rect"];
        // PDF's y axis points up, so top() of the result is the lower edge: [72 700 172 712] gives
        // top 700, width 100 and height 12.
        link.rect =
            QRectF(QPointF(r[0].get<double>(), r[1].get<double>()), QPointF(r[2].get<double>(), r[3].get<double>()));
      }
      // A link annotation without an address is still listed, with an empty uri.
      out.push_back(link);
    }
  }
  return out;
}

QImage render(const QString& path, int page, int dpi) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  runPdfTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                          QString::number(page), QStringLiteral("-l"), QString::number(page),
                                          QStringLiteral("-singlefile"), QStringLiteral("-png"), path, prefix});
  // With -singlefile the page number is left out of the file name, so the result is exactly
  // page.png. The image is loaded here, before the temporary folder is removed on return; after a
  // failed run it is null.
  return QImage(prefix + QStringLiteral(".png"));
}

}  // namespace vx::test::pdf_tools
