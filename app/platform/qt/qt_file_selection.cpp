/*
 * Lets the user choose files through Qt's modal dialogs, for opening, saving and picking images.
 * Each call blocks until the dialog closes and returns the chosen paths, or an empty result when
 * the user cancels. The dialogs share one helper that turns type groups into Qt's filter text.
 */
#include <QFileDialog>
#include <QPointer>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {

// "Images (*.png *.jpg);;PDF (*.pdf)"
QString nameFilters(const QList<FileSelection::TypeGroup>& groups) {
  QStringList filters;
  for (const auto& g : groups) {
    QStringList patterns;
    // Extensions must come without their dot: "png" becomes "*.png", but ".png" would become
    // "*..png", which matches other names. An empty list of groups gives an empty text, which sets
    // no filter.
    for (const QString& ext : g.extensions) patterns << QStringLiteral("*.") + ext;
    filters << QStringLiteral("%1 (%2)").arg(g.label, patterns.join(QLatin1Char(' ')));
  }
  return filters.join(QStringLiteral(";;"));
}

namespace {

class QtFileSelection final : public FileSelection {
public:
  explicit QtFileSelection(QWidget* window) : window_(window) {}
  QStringList openFiles(const QString& title, const QList<TypeGroup>& groups, bool multiple) override {
    if (multiple) return QFileDialog::getOpenFileNames(window_, title, QString(), nameFilters(groups));
    const QString one = QFileDialog::getOpenFileName(window_, title, QString(), nameFilters(groups));
    // A cancelled dialog gives an empty string; wrapping it would yield a list with one empty
    // path, so it becomes an empty list, as getOpenFileNames returns.
    return one.isEmpty() ? QStringList() : QStringList{one};
  }
  QString saveFile(const QString& title, const QString& suggestedName, const QList<TypeGroup>& groups) override {
    return QFileDialog::getSaveFileName(window_, title, suggestedName, nameFilters(groups));
  }

private:
  // When the window is already destroyed this is null, and the dialogs open without a parent.
  QPointer<QWidget> window_;
};

class QtImageGallery final : public ImageGallery {
public:
  explicit QtImageGallery(QWidget* window) : window_(window) {}
  QStringList pickImages(bool multiple) override {
    const QString filter = nameFilters({{QStringLiteral("Images"), {"png", "jpg", "jpeg", "bmp", "gif", "webp"}}});
    if (multiple) return QFileDialog::getOpenFileNames(window_, QString(), QString(), filter);
    const QString one = QFileDialog::getOpenFileName(window_, QString(), QString(), filter);
    return one.isEmpty() ? QStringList() : QStringList{one};
  }

private:
  QPointer<QWidget> window_;
};

}  // namespace

std::unique_ptr<FileSelection> createFileSelection(QWidget* window) {
  return std::make_unique<QtFileSelection>(window);
}
std::unique_ptr<ImageGallery> createImageGallery(QWidget* window) { return std::make_unique<QtImageGallery>(window); }

}  // namespace vx::platform::qt
