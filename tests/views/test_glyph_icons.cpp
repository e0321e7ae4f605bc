// The icon views of the glyph sets (the kit's, the status views', the services', the exam's):
// one widget that takes its side rounded up and paints exactly what the set's painter paints into
// that square in the icon's colour, and paints the new glyph once it is given another.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "support/screen_test.h"
#include "views/screens/patient/exam/exam_glyphs.h"
#include "views/shell/services/service_icon.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/icons/status_icon.h"

using namespace vx;
using namespace vx::views;

namespace {

class GlyphIconTest : public test::ScreenTest {};

// The icon as it paints itself, on a transparent image of its size.
QImage rendered(QWidget& icon) {
  QImage image(icon.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  icon.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// What `paint` draws into the square of `side` on a transparent image of `size`.
QImage painted(QSize size, double side, const std::function<void(QPainter&, const QRectF&)>& paint) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paint(p, QRectF(0, 0, side, side));
  return image;
}

TEST_F(GlyphIconTest, EachSetsIconPaintsWhatItsPainterPaints) {
  const QColor color = QColor::fromRgba(0xFF456EB5);
  const struct {
    const char* name;
    double size;
    std::function<GlyphIcon*()> make;
    std::function<void(QPainter&, const QRectF&)> paint;
  } table[] = {
      {"kit", 20, [&] { return new KitIcon(KitGlyph::warningRounded, 20, color); },
       [&](QPainter& p, const QRectF& box) { paintGlyph(p, KitGlyph::warningRounded, box, color); }},
      {"kit, a side of 17.5", 17.5, [&] { return new KitIcon(KitGlyph::info, 17.5, color); },
       [&](QPainter& p, const QRectF& box) { paintGlyph(p, KitGlyph::info, box, color); }},
      {"status", 50, [&] { return new StatusIcon(StatusGlyph::bluetoothDisabled, 50, color); },
       [&](QPainter& p, const QRectF& box) { paintStatusGlyph(p, StatusGlyph::bluetoothDisabled, box, color); }},
      {"service", 70, [&] { return new ServiceIcon(ServiceGlyph::cloudDownload, 70, color); },
       [&](QPainter& p, const QRectF& box) { paintServiceGlyph(p, ServiceGlyph::cloudDownload, box, color); }},
      {"exam", 26, [&] { return new exam::ExamIcon(exam::ExamGlyph::arrowBack, 26, color); },
       [&](QPainter& p, const QRectF& box) { exam::paintExamGlyph(p, exam::ExamGlyph::arrowBack, box, color); }},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<GlyphIcon> icon(row.make());
    const int side = int(std::ceil(row.size));
    EXPECT_EQ(icon->size(), QSize(side, side));
    EXPECT_EQ(icon->sizeHint(), QSize(side, side));
    EXPECT_EQ(icon->color(), color);
    const QImage picture = rendered(*icon);
    QImage blank(picture.size(), picture.format());
    blank.fill(Qt::transparent);
    EXPECT_NE(picture, blank);  // the glyph is there at all
    EXPECT_EQ(picture, painted(icon->size(), row.size, row.paint));
  }
}

TEST_F(GlyphIconTest, AnotherGlyphRepaintsTheIcon) {
  const QColor color = QColor::fromRgba(0xFF0F2955);
  exam::ExamIcon icon(exam::ExamGlyph::volumeUp, 24, color);
  const QImage before = rendered(icon);
  icon.setGlyph(exam::ExamGlyph::volumeOff);
  EXPECT_EQ(icon.glyph(), exam::ExamGlyph::volumeOff);
  const QImage after = rendered(icon);
  EXPECT_NE(after, before);
  EXPECT_EQ(after, painted(icon.size(), 24, [&](QPainter& p, const QRectF& box) {
              exam::paintExamGlyph(p, exam::ExamGlyph::volumeOff, box, color);
            }));
  // The exam's icons leave the mouse to the button they sit on.
  EXPECT_TRUE(icon.testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
