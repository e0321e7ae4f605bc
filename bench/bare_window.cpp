// The baseline of the start-up benchmark: a QApplication with one 1280 x 720 window at (10, 10)
// that quits as soon as its first frame is painted on screen.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
class Window : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(0xF4, 0xF6, 0xF8));
    if (!painted_) {
      painted_ = true;
      QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
  }
private:
  bool painted_ = false;
};
}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Window w;
  w.setWindowTitle(QStringLiteral("bare"));
  w.setGeometry(10, 10, 1280, 720);
  w.show();
  return app.exec();
}
