// The kit's buttons and small badges: the colour table, what a dimmed, disabled or child-bearing
// button does, the focus border, presses by mouse and keyboard, the help popup, the count badge,
// the logo, and their pictures.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "support/screen_test.h"
#include "support/uncaught_errors.h"
#include "utils/sqlite/database_settings.h"
#include "views/shared/badges/logo.h"
#include "views/shared/badges/notification_counter.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/buttons/info_button.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;

namespace {

// fromRgba() reads the value as alpha, red, green, blue, so the leading FF makes these colours
// opaque. `fill` is not a colour of any button type here; it is what the tests hand in as the
// caller's colour.
const QColor blue = QColor::fromRgba(0xFF456EB5);
const QColor green = QColor::fromRgba(0xFF5B8C5E);
const QColor red = QColor::fromRgba(0xFFE24C43);
const QColor grey = QColor::fromRgba(0xFF99ACC9);
const QColor fill = QColor::fromRgba(0xFFEDF4FF);

// Works on its own copy of the colour, so the shared constants stay opaque.
QColor atOpacity(QColor c, double opacity) {
  c.setAlphaF(float(opacity));
  return c;
}

// `color` drawn at its alpha over white.
QColor overWhite(const QColor& c) {
  // Adding 127 before the division rounds to the nearest value instead of down. For the red
  // channel of `blue`, 69 at alpha 191: 69 x 191 + 255 x 64 = 29499, plus 127 is 29626, and
  // divided by 255 that gives 116.
  auto mix = [&](int v) { return (v * c.alpha() + 255 * (255 - c.alpha()) + 127) / 255; };
  return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Compares channel by channel and leaves alpha out, which suits pixels read from an opaque
// screenshot.
bool near(const QColor& a, const QColor& b, int tolerance = 1) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// The brightest pixel (by its darkest channel) inside `r`.
int whitest(const QImage& image, QRect r) {
  // Taking the darkest channel of each pixel keeps a bright but coloured fill from passing as
  // white: `green` (91, 140, 94) counts as 91, and 255 needs all three channels full. The edges of
  // `r` are included, and an empty rectangle gives 0.
  int best = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      best = std::max(best, std::min({c.red(), c.green(), c.blue()}));
    }
  return best;
}

TEST(KitButtons, ColourTable) {
  // `color` is what the caller passes, with an empty optional for none; `background`, `label` and
  // `foreground` are what the button must make of it.
  struct Case {
    const char* name;
    ButtonType type;
    std::optional<QColor> color;
    bool dimmed;
    QColor background;
    QColor label;
    QColor foreground;
    bool raised;
  };
  const QColor none = Qt::transparent;
  // Raised types keep their own colour whatever the caller passes, and dimming takes their
  // background and foreground to 75 %. On the flat types a given colour becomes the background
  // with a black foreground, and dimming then changes nothing; without one, only the foreground
  // fades. The label colour is the same dimmed or not.
  const Case cases[] = {
      {"primary", ButtonType::primary, {}, false, blue, Qt::white, blue, true},
      {"secondary", ButtonType::secondary, {}, false, green, Qt::white, green, true},
      {"destructive", ButtonType::destructive, {}, false, red, Qt::white, red, true},
      {"text", ButtonType::text, {}, false, none, grey, grey, false},
      {"transparent", ButtonType::transparent, {}, false, none, grey, grey, false},
      {"dimmed primary", ButtonType::primary, {}, true, atOpacity(blue, 0.75), Qt::white, atOpacity(blue, 0.75), true},
      {"dimmed destructive",
       ButtonType::destructive,
       {},
       true,
       atOpacity(red, 0.75),
       Qt::white,
       atOpacity(red, 0.75),
       true},
      {"raised ignores a colour", ButtonType::secondary, fill, false, green, Qt::white, green, true},
      {"text with a colour", ButtonType::text, fill, false, fill, grey, Qt::black, false},
      {"dimmed text with a colour", ButtonType::text, fill, true, fill, grey, Qt::black, false},
      {"dimmed text", ButtonType::transparent, {}, true, none, grey, atOpacity(grey, 0.75), false},
  };
  for (const Case& c : cases) {
    AppButton button(c.type, {.text = "label", .onPressed = [] {}, .color = c.color, .dimmed = c.dimmed});
    // Compared through rgba(), that is as 8 bits per channel, as QColor's own == also looks at the
    // finer stored values and the colour model.
    EXPECT_EQ(button.background().rgba(), c.background.rgba()) << c.name;
    EXPECT_EQ(button.labelColor(), c.label) << c.name;
    // Asks the label widget itself as well, because the colour could be right in the button and
    // still be lost on its way into the label's style.
    EXPECT_EQ(button.label()->style().resolvedColor(), c.label) << c.name << ": the label keeps its colour";
    EXPECT_EQ(button.foreground().rgba(), c.foreground.rgba()) << c.name;
    EXPECT_EQ(button.isRaised(), c.raised) << c.name << " (" << toString(c.type).toStdString() << ")";
  }
}

class KitButtonView : public test::ScreenTest {
protected:
  KitButtonView() {
    theme::apply(&window);
    window.resize(400, 200);
  }
  // The window owns the button. A child added to a window that is already visible stays hidden
  // until show() is called, so callers that add one after showAt() must show it themselves.
  AppButton* add(ButtonType type, AppButton::Options options, QRect at) {
    auto* b = new AppButton(type, std::move(options), &window);
    b->setGeometry(at);
    return b;
  }
  QWidget window;
};

TEST_F(KitButtonView, LabelsInCapitalsOnTheirFillsWithAWhiteLabelWhenDimmed) {
  int presses = 0;
  AppButton* cancel = add(ButtonType::secondary, {.text = "Cancel", .onPressed = [] {}}, QRect(10, 10, 120, 36));
  AppButton* dimmed = add(ButtonType::primary, {.text = "Save", .onPressed = [&] { ++presses; }, .dimmed = true},
                          QRect(140, 10, 120, 36));
  AppButton* filled =
      add(ButtonType::text, {.text = "Open", .onPressed = [] {}, .color = fill}, QRect(270, 10, 120, 36));
  // Given no onPressed, which is what makes it disabled.
  AppButton* off = add(ButtonType::destructive, {.text = "Delete"}, QRect(10, 60, 120, 36));
  showAt(&window, QSize(400, 110));
  const QImage image = screenshot(&window, "kit", "buttons");

  EXPECT_EQ(cancel->shownText(), "CANCEL");
  EXPECT_EQ(cancel->accessibleName(), "CANCEL");
  EXPECT_EQ(cancel->label()->style().fontSize, 14);
  EXPECT_EQ(cancel->label()->style().fontWeight, 600);
  // Reads the fill 4 px from the left edge at half the height of 36, to the left of the centred
  // label.
  const auto probe = [&](AppButton* b) { return image.pixelColor(b->geometry().topLeft() + QPoint(4, 18)); };
  EXPECT_TRUE(near(probe(cancel), green)) << probe(cancel).name().toStdString();
  // The 75 % fill lets the window show through, so the expected colour is the mix with a white
  // window behind it.
  EXPECT_TRUE(near(probe(dimmed), overWhite(atOpacity(blue, 0.75)))) << probe(dimmed).name().toStdString();
  EXPECT_TRUE(near(probe(filled), fill)) << probe(filled).name().toStdString();
  const auto labelOf = [&](AppButton* b) { return QRect(b->label()->mapTo(&window, QPoint()), b->label()->size()); };
  // The dimmed fill has 116 as its darkest channel, so a value of 250 or more can only come from
  // the letters. It shows that dimming fades the fill but not the text.
  EXPECT_GE(whitest(image, labelOf(dimmed)), 250) << "the label stays fully white";
  EXPECT_GE(whitest(image, labelOf(cancel)), 250);
  EXPECT_LE(std::abs(labelOf(cancel).center().x() - cancel->geometry().center().x()), 1) << "centred";

  QTest::mouseClick(dimmed, Qt::LeftButton);
  EXPECT_EQ(presses, 1) << "a dimmed button still reacts";
  EXPECT_FALSE(off->isEnabled()) << "no onPressed: disabled";
  EXPECT_EQ(off->label()->style().resolvedColor(), Qt::white);
}

TEST_F(KitButtonView, TheFocusBorderShowsOnlyOnARaisedButtonWithoutIconFocusedFromTheKeyboard) {
  struct Case {
    const char* name;
    ButtonType type;
    bool icon;
    bool byKeyboard;
    bool border;
  };
  // Shows one condition failing at a time: an icon, a flat type, or focus that did not come from
  // the keyboard is each enough to drop the border.
  const Case cases[] = {
      {"primary, Tab", ButtonType::primary, false, true, true},
      {"destructive, Tab", ButtonType::destructive, false, true, true},
      {"primary with an icon, Tab", ButtonType::primary, true, true, false},
      {"text, Tab", ButtonType::text, false, true, false},
      {"primary, focused by the program", ButtonType::primary, false, false, false},
  };
  // Created before any button, so it comes first in the tab order and the Tab key moves from it to
  // the button under test.
  auto* before = new QLineEdit(&window);
  before->setGeometry(10, 120, 100, 24);
  showAt(&window, QSize(400, 160));
  // Keyboard focus works only in an active window; without this, hasFocus() below could fail.
  window.activateWindow();
  for (const Case& c : cases) {
    auto* icon = c.icon ? new QWidget : nullptr;
    if (icon) icon->setFixedSize(14, 14);
    AppButton* b = add(c.type, {.text = "Go", .onPressed = [] {}, .icon = icon}, QRect(10, 10, 120, 36));
    b->show();
    // Puts the focus back at the start in each round, so that the button gains it anew and for the
    // reason under test.
    before->setFocus();
    if (c.byKeyboard) QTest::keyClick(before, Qt::Key_Tab);
    else b->setFocus(Qt::OtherFocusReason);
    processEvents();
    ASSERT_TRUE(b->hasFocus()) << c.name;
    EXPECT_EQ(b->showsFocusBorder(), c.border) << c.name;
    // The button is drawn into a white image of its own, so column 0 is exactly its left edge.
    QImage image(b->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    b->render(&image);
    const QColor edge = image.pixelColor(0, b->height() / 2);
    // Lightness is the mean of the largest and smallest channel: about 125 for the blue fill and
    // 146 for the red one. Below 40 therefore means the dark border and not the fill. Comparing
    // with `c.border` also checks that the edge is not dark when no border is due.
    EXPECT_EQ(edge.lightness() < 40, c.border) << c.name << " " << edge.name().toStdString();
    if (c.border) screenshot(&window, "kit", "button_focused");
    // Removes the button from the tab order and from its place, so the next case's button is again
    // the first stop after the line edit.
    delete b;
  }
}

TEST_F(KitButtonView, PressesByMouseAndKeyboardAndAChildInPlaceOfLabelAndIcon) {
  int presses = 0;
  AppButton* b = add(ButtonType::primary, {.text = "Next", .onPressed = [&] { ++presses; }}, QRect(10, 10, 120, 36));
  showAt(&window, QSize(400, 60));
  window.activateWindow();
  QTest::mouseClick(b, Qt::LeftButton);
  b->setFocus(Qt::TabFocusReason);
  QTest::keyClick(b, Qt::Key_Return);
  QTest::keyClick(b, Qt::Key_Space);
  // One press each from the mouse, Return and Space.
  EXPECT_EQ(presses, 3);
  // An empty callback disables the button at run time, just as leaving out onPressed does at
  // construction.
  b->setOnPressed({});
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(presses, 3) << "disabled";

  auto* child = new QWidget;
  child->setObjectName("child");
  child->setFixedSize(30, 20);
  // The QPointer turns null when the widget is destroyed, which lets the test see that the button
  // deletes an icon it has no use for instead of leaking it.
  QPointer<QWidget> icon = new QWidget;
  AppButton* withChild =
      add(ButtonType::text, {.text = "ignored", .child = child, .icon = icon}, QRect(140, 10, 80, 36));
  EXPECT_EQ(withChild->label(), nullptr);
  EXPECT_EQ(withChild->shownText(), "");
  // The button has become the child's parent and with that its owner.
  EXPECT_EQ(child->parentWidget(), withChild);
  EXPECT_TRUE(icon.isNull()) << "no icon beside a child";
  EXPECT_TRUE(withChild->findChildren<AppText*>().isEmpty());
}

TEST_F(KitButtonView, AnExceptionFromTheCallbackGoesToTheErrorHandler) {
  // Set up before the press, so the exception is collected here and does not end the run.
  test::CapturedErrors errors;
  AppButton* b = add(ButtonType::primary, {.text = "Fail", .onPressed = [] { throw std::runtime_error("pressed"); }},
                     QRect(10, 10, 120, 36));
  showAt(&window, QSize(200, 60));
  QTest::mouseClick(b, Qt::LeftButton);
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(test::describe(errors.errors[0]), "pressed");
}

TEST_F(KitButtonView, FixedSizeOnlyForRaisedButtons) {
  // Neither button needs a window, as only size limits are read. A raised button turns `size` into
  // equal minimum and maximum sizes, while the flat one ignores it and keeps the hint that its
  // short label gives.
  AppButton raised(ButtonType::primary, {.text = "A", .onPressed = [] {}, .size = QSize(200, 50)});
  AppButton flat(ButtonType::text, {.text = "A", .onPressed = [] {}, .size = QSize(200, 50)});
  EXPECT_EQ(raised.minimumSize(), QSize(200, 50));
  EXPECT_EQ(raised.maximumSize(), QSize(200, 50));
  EXPECT_NE(flat.maximumSize(), QSize(200, 50));
  EXPECT_LT(flat.sizeHint().width(), 200);
}

// The help popup, the count badge and the logo over a dialog layer.
class KitBadges : public test::ScreenTest {
protected:
  // The window is shown at its final size before page and host are fitted to it, as no layout does
  // that for them.
  KitBadges() {
    theme::apply(&window);
    page = new QWidget(&window);
    host = new ModalHost(page, &window);
    showAt(&window, QSize(1000, 720));
    page->setGeometry(window.rect());
    host->setGeometry(window.rect());
  }
  InfoPopup* popup() const { return qobject_cast<InfoPopup*>(host->top()); }

  QWidget window;
  QWidget* page;
  ModalHost* host;
};

TEST_F(KitBadges, TheInfoPopupIsAtMost500WideAndClosesByItsButtonOrOutside) {
  // Each repeat ends in a space. The Markdown view drops the last one, so the expected body is the
  // trimmed text.
  const QString longText = QString("A long help text about the graph. ").repeated(30);
  struct Case {
    const char* name;
    InfoButton::Options options;
    int minWidth;
    int maxWidth;
    QString body;
  };
  // Long text and a 900 px wide view are both held at 500, and minWidth widens a popup with short
  // text to 350. Where the text alone decides, the case gives a range, since the exact width
  // depends on the font.
  const Case cases[] = {
      {"long text", {.title = "Baseline", .text = longText}, 500, 500, longText.trimmed()},
      {"short text, wide minimum", {.text = "Hi", .minWidth = 350}, 350, 350, "Hi"},
      {"short text", {.text = "Hi"}, 40, 150, "Hi"},
      {"neither text nor content", {}, 40, 150, ""},
      {"a wide view",
       {.content =
            [] {
              // `content` is a function and not a widget, so the view is made when it is asked
              // for.
              auto* wide = new QWidget;
              wide->setMinimumSize(900, 40);
              return wide;
            }},
       500,
       500,
       ""},
  };
  for (const Case& c : cases) {
    auto* button = new InfoButton(c.options, page);
    button->setGeometry(20, 20, 17, 17);
    button->show();
    EXPECT_EQ(button->accessibleName(), c.options.title.value_or("Info")) << c.name;
    QTest::mouseClick(button, Qt::LeftButton);
    processEvents();
    ASSERT_NE(popup(), nullptr) << c.name;
    EXPECT_GE(popup()->width(), c.minWidth) << c.name;
    EXPECT_LE(popup()->width(), c.maxWidth) << c.name;
    // White at 20 %, so the page behind help is lightened, unlike the black barrier of the alerts.
    EXPECT_EQ(host->topOptions().barrierColor, QColor::fromRgbF(1, 1, 1, 0.2f)) << c.name;
    // A view of the caller's is shown as it is; otherwise the text is shown as Markdown.
    auto* markdown = qobject_cast<MarkdownView*>(popup()->body());
    if (c.options.content) {
      EXPECT_EQ(markdown, nullptr) << c.name;
    } else {
      ASSERT_NE(markdown, nullptr) << c.name;
      EXPECT_EQ(markdown->plainText(), c.body) << c.name;
    }
    EXPECT_EQ(popup()->closeButton()->accessibleName(), "Close");
    if (c.options.title) {
      EXPECT_EQ(popup()->titleView()->text(), *c.options.title) << c.name << ": case kept";
    } else {
      EXPECT_EQ(popup()->titleView(), nullptr) << c.name;
    }
    // Close to the lower right corner of the 1000 x 720 window, which a popup of at most 500 px in
    // the centre does not reach.
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(990, 710));
    processEvents();
    EXPECT_EQ(host->count(), 0) << c.name << ": a click outside closes it";
    // Takes the button off the page, so the next case's click at the same place meets its own
    // button.
    delete button;
  }

  auto* help = new InfoButton({.title = "Overriden Imbalances For This Exam",
                               .text = "- **LU** set to *High*\n- **HT** set to *Low* :warning:",
                               .iconSize = 20},
                              page);
  help->setGeometry(20, 20, 20, 20);
  help->show();
  QTest::mouseClick(help, Qt::LeftButton);
  processEvents();
  ASSERT_NE(popup(), nullptr);
  screenshot(&window, "kit", "info_popup");
  QTest::mouseClick(popup()->closeButton(), Qt::LeftButton);
  processEvents();
  EXPECT_EQ(host->count(), 0) << "the close button closes it";
}

TEST_F(KitBadges, NotificationCounterOnTheCornerOfItsView) {
  struct Case {
    int count;
    double size;
  };
  // A size is the smallest diameter, not a fixed one: two digits such as 12 may need a wider
  // circle than 15, hence the GE check below.
  for (const Case c : {Case{1, 15}, Case{1, 20}, Case{12, 15}}) {
    auto* holder = new QWidget(page);
    holder->setGeometry(100, 100, 80, 70);
    holder->show();
    auto* gear = new QWidget(holder);
    gear->setGeometry(20, 20, 40, 40);
    gear->setAutoFillBackground(true);
    QPalette grey = gear->palette();
    grey.setColor(QPalette::Window, QColor::fromRgba(0xFFC5CDD8));
    gear->setPalette(grey);
    gear->show();
    // Built with `gear` as its view but placed in the holder's coordinates, so it can reach past
    // the gear's edges without being cut off. The gear spans x 20 to 59 with its top at 20, which
    // puts the counter's right edge at 63 and its top at 15.
    auto* counter = new NotificationCounter(c.count, c.size, gear);
    processEvents();
    EXPECT_GE(counter->diameter(), c.size);
    EXPECT_EQ(counter->geometry().right(), gear->geometry().right() + 4) << "4 px beyond the right edge";
    EXPECT_EQ(counter->y(), gear->y() - 5) << "5 px above the top edge";
    EXPECT_EQ(counter->accessibleName(), QString::number(c.count));
    const QImage image = screenshot(holder, "kit", QString("notification_counter_%1_at_%2").arg(c.count).arg(c.size));
    const QPoint centre = counter->geometry().center();
    // Two pixels inside the left edge of the circle at half its height: on the red disc, but clear
    // of the smooth edge and of the digits.
    const int left = int(centre.x() - counter->diameter() / 2 + 2);
    EXPECT_EQ(image.pixelColor(left, centre.y()), QColor::fromRgba(0xFFF44336)) << c.count << " at " << c.size;
    // A box of 5 x 7 pixels around the centre, which is enough to meet a stroke of the digits.
    EXPECT_GE(whitest(image, QRect(centre - QPoint(2, 3), QSize(5, 7))), 240) << "the white count";
    gear->move(30, 40);
    // 40 - 5 = 35. No events are processed after the move, so the counter has to follow at once.
    EXPECT_EQ(counter->y(), 35) << "follows its view";
    // Deletes the gear and the rest of the holder's children with it.
    delete holder;
  }
}

TEST_F(KitBadges, LogoDrawsTheBundledDrawingAtItsHeight) {
  // The bundle root has to be set before a Logo is built, since the drawing is found through it.
  // It outlives the test object, so the end of the test sets it back.
  setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
  for (double height : {48.0, 120.0}) {
    Logo logo(height);
    ASSERT_TRUE(logo.isLoaded()) << "assets/svg/logo.svg";
    EXPECT_EQ(logo.sizeHint(), QSize(int(height), int(height)));
    showAt(&logo, logo.sizeHint());
    const QImage image = screenshot(&logo, "kit", "logo");
    // A point in the middle, 12 % down from the top: (24, 5) at height 48 and (60, 14) at height
    // 120. Using a share of the height hits the same part of the drawing at both sizes.
    EXPECT_EQ(image.pixelColor(int(height / 2), int(height * 0.12)), QColor::fromRgba(0xFF0F2955)) << "the navy tile";
  }
  setAssetBundleRoot(std::nullopt);
}

}  // namespace
