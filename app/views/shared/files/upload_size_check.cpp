/*
 * Turns the length of a base64 text into megabytes and refuses a text over the limit with an
 * alert. The check compares the rounded size, so the message names the same number that was
 * judged.
 */
#include "views/shared/files/upload_size_check.h"

#include "utils/formatters/number_helpers.h"

namespace vx::views {

// Four base64 characters carry three bytes, hence 0.75. For example, 6,680,000 characters give
// 5.01 and are refused, while 6,666,667 round to 5.0 and pass.
double uploadMegabytes(qsizetype base64Length) { return toPrecision(double(base64Length) * 0.75 / 1000000, 2); }

QString uploadSizeText(double megabytes) {
  QString text = QString::number(megabytes, 'g', 15);
  // The 'g' format drops trailing zeros, so 7 comes out as "7" and gets its ".0" here.
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

QString fileTooLargeMessage(double megabytes) {
  return QStringLiteral("Sorry, the maximum file size allowed is 5MB. The file you selected is too large (") +
         uploadSizeText(megabytes) + QStringLiteral("MB). Please select a smaller file.");
}

bool checkUploadSize(providers::Alerts* alerts, const QString& base64) {
  const double size = uploadMegabytes(base64.size());
  if (size <= maxUploadMegabytes) return true;
  // Without an alert service the file is still refused, just without a message.
  if (alerts)
    alerts->showAppAlert(providers::AppAlertRequest{.title = QStringLiteral("File too large"),
                                                    .message = fileTooLargeMessage(size),
                                                    .barrierDismissible = true,
                                                    .titleAsWritten = true,
                                                    .cancelButtonText = QStringLiteral("Ok"),
                                                    .confirmButtonText = std::nullopt,
                                                    .onCancel = {},
                                                    .onConfirm = {}});
  return false;
}

}  // namespace vx::views
