#include "pdf_tools.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace vx::test {

QString runPdfTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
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
    QString name = row.value(0);
    if (name.size() > 7 && name[6] == u'+') name = name.mid(7);
    names << name;
  }
  return names;
}

std::vector<PdfImageEntry> pdfImageList(const QString& pdf) {
  std::vector<PdfImageEntry> out;
  for (const QStringList& row : rows(runPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))) {
    if (row.size() < 9) continue;
    out.push_back({row[0].toInt(), row[2], row[3].toInt(), row[4].toInt(), row[5], row[8]});
  }
  return out;
}

}  // namespace vx::test
