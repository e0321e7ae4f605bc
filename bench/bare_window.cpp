// The baseline of the start-up benchmark: a QApplication with one 1280 x 720 window at (10, 10)
// that quits as soon as its first frame is painted on screen, printing when that was. With --text the frame also draws
// one line of text, so the baseline pays for the font system as any real screen does.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <QPainter>
#include <QWidget>

namespace {
class Window : public QWidget {
public:
  bool text = false;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xF4, 0xF6, 0xF8));
    if (text) painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Veltrix Clinical Suite"));
    if (!painted_) {
      painted_ = true;
      QMetaObject::invokeMethod(
          qApp,
          [] {
            // The same moment and line as the application's own first-frame report.
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::fprintf(stderr, "bare: first frame on screen at %lld us\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
            QCoreApplication::exit(0);
          },
          Qt::QueuedConnection);
    }
  }

private:
  bool painted_ = false;
};
}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Window w;
  w.text = QCoreApplication::arguments().contains(QStringLiteral("--text"));
  w.setWindowTitle(QStringLiteral("bare"));
  w.setGeometry(10, 10, 1280, 720);
  w.show();
  return app.exec();
}
