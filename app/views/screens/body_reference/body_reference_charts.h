#pragma once

// The CHARTS tab of the reference screen: the menu of the eleven built-in charts and the chosen
// chart (a table of named rows, the five-element tables, the horary ring or the jing-well
// picture). A tapped point name opens that point in the POINTS tab.

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

class QSvgRenderer;

namespace vx::views {
class StateSlot;
}

namespace vx::views::body_reference {

class MenuList;

// Opens `label` ("LU 9") in the POINTS tab through BodyReference::handlePointTap.
void openChartPoint(const ScreenContext& context, const QString& label);

class BodyReferenceChartsMenu : public QWidget {
  Q_OBJECT
public:
  explicit BodyReferenceChartsMenu(ScreenContext context, QWidget* parent = nullptr);
  int highlightedIndex() const { return index_; }

private:
  void renderRows();
  void choose(int index);

  ScreenContext context_;
  MenuList* list_ = nullptr;
  QStringList names_;
  int index_ = -1;
};

class BodyReferenceChartsContent : public QWidget {
  Q_OBJECT
public:
  explicit BodyReferenceChartsContent(ScreenContext context, QWidget* parent = nullptr);

private:
  void rebuild();

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  StateSlot* slot_ = nullptr;
};

// A chart of named rows: column groups down the stored order, or one column per heading.
class BodyReferenceChartTable : public QWidget {
  Q_OBJECT
public:
  BodyReferenceChartTable(ScreenContext context, const QString& chartName, QWidget* parent = nullptr);
  // The point names a shown entry opens ("GB 35/GB 39" gives two; "ST 30 (upper point)" opens
  // "ST 30").
  static QStringList pointNamesOf(const QString& entry, bool withHeaders);
  static QString tapLabelOf(const QString& name);
};

// The five element points of the six yin or yang channels, with each channel's horary point
// underlined.
class BodyReferenceChartFiveElementsTable : public QWidget {
  Q_OBJECT
public:
  struct YinYangGroup {
    QString nameFirst, nameSecond, meridianFirst, meridianSecond;
    QList<int> pointsFirst, pointsSecond;
    int highlightFirst = 0, highlightSecond = 0;
  };
  BodyReferenceChartFiveElementsTable(ScreenContext context, const QString& polarity, QWidget* parent = nullptr);
  static QList<YinYangGroup> groups(const QString& polarity);
};

// The horary cycle: twelve sectors clockwise from twelve o'clock, each naming its channel's
// horary point.
class BodyReferenceChartHorary : public QWidget {
  Q_OBJECT
public:
  struct HoraryData {
    QString name;
    QColor color;
  };
  static const QList<HoraryData>& sectors();
  // The sector of a click at `at` in a `size` area, or none in the centre disc and outside the
  // ring.
  static std::optional<int> sectorAt(QSizeF size, QPointF at);

  explicit BodyReferenceChartHorary(ScreenContext context, QWidget* parent = nullptr);
};

// The jing-well picture scaled into the space it has, with its clickable areas.
class ClickableJingWellChart : public QWidget {
  Q_OBJECT
public:
  using Area = std::pair<QString, QRectF>;
  ClickableJingWellChart(QImage image, QList<Area> clickableAreas, std::function<void(int)> onAreaTap,
                         QWidget* parent = nullptr);
  // The areas of a picture `width` pixels wide, in list order.
  static QList<Area> areasFor(double width);
  // The display size of the picture in `available`, and the areas scaled to it.
  QSizeF displaySize(QSizeF available) const;
  QList<QRectF> scaledAreas(QSizeF display) const;
  // The first area holding `at` (display coordinates), or none.
  std::optional<int> hitTest(QPointF at) const;
  std::optional<int> hoveredIndex() const { return hovered_; }
  QRect pictureRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void placeTargets();

  QImage image_;
  QList<Area> areas_;
  std::function<void(int)> onAreaTap_;
  std::optional<int> hovered_;
  QList<QWidget*> targets_;
};

struct JingWellChartPainter {
  static void paint(QPainter& painter, const QImage& image, QSizeF size);
};

class BodyReferenceChartJingWell : public QWidget {
  Q_OBJECT
public:
  explicit BodyReferenceChartJingWell(ScreenContext context, QWidget* parent = nullptr);

private:
  void rebuild();

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  StateSlot* slot_ = nullptr;
  const void* decodedFrom_ = nullptr;
  QImage image_;
};

}  // namespace vx::views::body_reference
