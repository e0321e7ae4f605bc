// The kit's alerts on the dialog layer: which buttons show in which order, what each press and a
// click outside run, a throwing callback, the title row, the emoji pass of the message, and the
// pictures of the warning and unsaved-changes alerts.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "support/screen_test.h"
#include "support/uncaught_errors.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;

namespace {

// The alerts are opened with `page` as their context and looked up through `host`, so a test sees
// just what the dialog layer holds. `page` and `host` have no layout behind them: after any change
// of window size both need their geometry set again, which showIn() does.
class KitAlerts : public test::ScreenTest {
protected:
  // The theme goes on the window before its children exist, and `host` is built after `page`.
  // Every test starts with a shown window of 1000 x 720 and no dialog open.
  KitAlerts() {
    theme::apply(&window);
    page = new QWidget(&window);
    page->setObjectName("page");
    host = new ModalHost(page, &window);
    showIn(QSize(1000, 720));
  }
  // The window must have its new size before window.rect() is read, so showAt() comes first. The
  // events processed at the end let pending layout and paint work finish before a test measures
  // anything.
  void showIn(QSize size) {
    showAt(&window, size);
    page->setGeometry(window.rect());
    host->setGeometry(window.rect());
    processEvents();
  }
  // Gives null both when no dialog is open and when the top one is of another type, which is why
  // the tests assert on the result before they use it.
  AppAlertDialog* alert() const { return qobject_cast<AppAlertDialog*>(host->top()); }
  // Reads the texts as shown, in the order buttons() gives them, so the expected lists are in
  // capitals even where the caller passed mixed case.
  static QStringList labels(const AppAlertDialog* dialog) {
    QStringList out;
    for (const AppButton* b : dialog->buttons()) out << b->shownText();
    return out;
  }
  // Sends the click straight to the host at a corner that a centred alert does not reach. It does
  // not check which widget lies on top there; pressAt() further down does that.
  void clickBarrier() { QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(5, 5)); }

  QWidget window;
  QWidget* page;
  ModalHost* host;
};

TEST_F(KitAlerts, ButtonsShownAndTheirOrder) {
  // `show` opens the alert and the two lists are compared position by position, so labels[i] and
  // types[i] describe the same button.
  struct Case {
    const char* name;
    std::function<void()> show;
    QStringList labels;
    QList<ButtonType> types;
  };
  // Covers the defaults, the swapped order, and a confirm text of nullopt, which leaves that
  // button out altogether. With a single button left, the inverse order has nothing to swap.
  const Case cases[] = {
      {"defaults",
       [&] { showAppAlert(page, "Sure?", "Delete"); },
       {"CANCEL", "CONFIRM"},
       {ButtonType::secondary, ButtonType::primary}},
      {"inverse order",
       [&] { showAppAlert(page, "Sure?", "Delete", {.inverseButtonOrder = true}); },
       {"CONFIRM", "CANCEL"},
       {ButtonType::primary, ButtonType::secondary}},
      {"no confirm, inverse order",
       [&] { showAppAlert(page, "Sure?", "Delete", {.confirmButtonText = std::nullopt, .inverseButtonOrder = true}); },
       {"CANCEL"},
       {ButtonType::secondary}},
      {"given texts and types",
       [&] {
         // The texts are passed in mixed case and expected as "KEEP" and "CONFIRM AND DELETE": the
         // button does the capitalising, not the caller.
         showAppAlert(page, "Sure?", "Delete",
                      {.cancelButtonText = "Keep",
                       .confirmButtonText = "Confirm and Delete",
                       .confirmButtonType = ButtonType::destructive});
       },
       {"KEEP", "CONFIRM AND DELETE"},
       {ButtonType::secondary, ButtonType::destructive}},
      {"warning", [&] { showWarningAlert(page, "Read this.", "Warning"); }, {"OK"}, {ButtonType::secondary}},
      {"unsaved changes",
       [&] { showUnsavedChangesAlert(page, {}, {}); },
       {"CONTINUE WITHOUT SAVING", "SAVE CHANGES"},
       {ButtonType::destructive, ButtonType::primary}},
  };
  for (const Case& c : cases) {
    c.show();
    processEvents();
    AppAlertDialog* dialog = alert();
    // ASSERT rather than EXPECT, because the lines below dereference `dialog`.
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_EQ(labels(dialog), c.labels) << c.name;
    QList<ButtonType> types;
    for (const AppButton* b : dialog->buttons()) {
      types << b->type();
      // The accessible name has to follow the shown text, capitals included, so that a screen
      // reader and the screen agree.
      EXPECT_EQ(b->accessibleName(), b->shownText()) << c.name;
    }
    EXPECT_EQ(types, c.types) << c.name;
    const auto shown = dialog->buttons();
    // QRect::right() is x + width - 1, hence the extra - 1. A button at x 0 with width 100 has
    // right() 99; with its neighbour at 110 the gap is 110 - 99 - 1 = 10. The loop starts at 1 and
    // so does nothing for an alert with one button.
    for (qsizetype i = 1; i < shown.size(); ++i)
      EXPECT_EQ(shown[i]->x() - shown[i - 1]->geometry().right() - 1, 10) << c.name << ": 10 px apart, left to right";
    // Compares the free space on both sides of the row within the buttons' parent. If the parent
    // is 400 wide and the last button ends at right() 299, the right margin is 400 - 299 - 1 =
    // 100.
    const int left = shown.first()->x();
    const int right = shown.first()->parentWidget()->width() - shown.last()->geometry().right() - 1;
    // One pixel of difference is allowed because an odd remainder cannot be split evenly.
    EXPECT_LE(std::abs(left - right), 1) << c.name << ": centred";
    // The alert has to go before the next case opens its own, since alert() looks at the top of
    // the stack and the cases share one host.
    host->close(dialog);
    processEvents();
  }
}

TEST_F(KitAlerts, APressRunsItsCallbackThenClosesAndAClickOutsideRunsNothing) {
  // `ran` lists the callbacks expected to run, in order, and `closes` says whether the alert is
  // gone afterwards.
  struct Case {
    const char* name;
    bool dismissible;
    const char* press;  // a button's objectName, or nullptr for a click outside
    QStringList ran;
    bool closes;
  };
  const Case cases[] = {
      {"discard", true, "appAlert.cancel", {"discard"}, true},
      {"save", true, "appAlert.confirm", {"save"}, true},
      {"outside", true, nullptr, {}, true},
      {"outside, not dismissible", false, nullptr, {}, false},
  };
  for (const Case& c : cases) {
    QStringList ran;
    // -1 stands for "no callback ran", which no real dialog count can be mistaken for.
    int openWhileRunning = -1;
    // Builds a callback that notes its name and how many dialogs are open at that moment. The name
    // is copied into the callback, while `ran` and the counter are captured by reference; that
    // holds because the alert is closed before this round of the loop ends.
    auto record = [&](QString what) {
      return [&ran, &openWhileRunning, this, what] {
        ran << what;
        openWhileRunning = host->count();
      };
    };
    // The unsaved-changes alert serves the cases that may be dismissed. The other case uses a
    // plain alert with the barrier locked, and its onCancel is recorded too, so a click outside
    // that wrongly counted as a cancel would show up in `ran`.
    if (c.dismissible) showUnsavedChangesAlert(page, record("discard"), record("save"));
    else showAppAlert(page, "m", "t", {.barrierDismissible = false, .onCancel = record("discard")});
    processEvents();
    AppAlertDialog* dialog = alert();
    ASSERT_NE(dialog, nullptr);
    if (c.press) QTest::mouseClick(find<AppButton>(dialog, c.press), Qt::LeftButton);
    else clickBarrier();
    processEvents();
    EXPECT_EQ(ran, c.ran) << c.name;
    // A count of 1 inside the callback means the alert was still on the stack. The check is
    // skipped when nothing ran, as the counter is then still -1.
    if (!ran.isEmpty()) {
      EXPECT_EQ(openWhileRunning, 1) << c.name << ": the callback runs before the alert closes";
    }
    // The locked alert is expected to survive the click, so the loop after this line clears the
    // stack for the next case.
    EXPECT_EQ(host->count(), c.closes ? 0 : 1) << c.name;
    while (host->top()) host->close(host->top());
    processEvents();
  }

  showWarningAlert(page, "Read this.", "Warning");
  processEvents();
  // The warning's one button goes by the cancel name although it reads "OK".
  QTest::mouseClick(find<AppButton>(alert(), "appAlert.cancel"), Qt::LeftButton);
  processEvents();
  EXPECT_EQ(host->count(), 0) << "Ok closes the warning";
}

// Dialogs stack with a barrier each: the second one's barrier lies over the first dialog too, and
// a press on the barrier (where a person clicks, not on the host beneath) closes the top one only.
TEST_F(KitAlerts, EachDialogsBarrierLiesOverTheDialogsBelow) {
  // Makes a plain white, opaque widget. Without autoFillBackground the palette's white would not
  // be painted, and the pixel checks below would read whatever lies behind.
  const auto plain = [](QWidget* parent) {
    auto* dialog = new QWidget(parent);
    dialog->setAutoFillBackground(true);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, Qt::white);
    dialog->setPalette(palette);
    return dialog;
  };
  QWidget* first = plain(nullptr);
  // The placement ignores the size it is given and returns a fixed rectangle. The two dialogs
  // cover x 100 to 299 and 600 to 799, so they do not overlap and any dimming of the first comes
  // from a barrier.
  host->open(first, {.placement = [](QSize) { return QRect(100, 100, 200, 200); }});
  QWidget* second = plain(nullptr);
  host->open(second, {.placement = [](QSize) { return QRect(600, 100, 200, 200); }});
  processEvents();
  // The three sample points are the middle of the second dialog (700, 200), the middle of the
  // first (200, 200) and bare page (900, 600).
  const QImage shot = window.grab().toImage();
  EXPECT_EQ(shot.pixelColor(700, 200), QColor(Qt::white)) << "the top dialog is not dimmed";
  const QColor firstShown = shot.pixelColor(200, 200);
  EXPECT_LT(firstShown.lightness(), 255) << "the first dialog lies under the second one's barrier";
  EXPECT_LT(shot.pixelColor(900, 600).lightness(), firstShown.lightness()) << "the page lies under both barriers";

  // childAt() picks the widget that lies topmost at the point, as a mouse press would, and
  // mapFrom() turns the window position into that widget's own coordinates. A failed ASSERT here
  // leaves the lambda, not the whole test.
  const auto pressAt = [&](QPoint at) {
    QWidget* target = window.childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, at));
    processEvents();
  };
  pressAt(QPoint(900, 600));
  EXPECT_EQ(host->count(), 1);
  EXPECT_EQ(host->top(), first);
  // Pure white again: the barrier that dimmed the first dialog went away together with the second
  // dialog.
  EXPECT_EQ(window.grab().toImage().pixelColor(200, 200), QColor(Qt::white));
  pressAt(QPoint(900, 600));
  EXPECT_EQ(host->count(), 0);
}

TEST_F(KitAlerts, AThrowingCallbackLeavesTheAlertOpenAndReachesTheErrorHandler) {
  // Must exist before the button is pressed, as it collects what the callback throws.
  test::CapturedErrors errors;
  int cancelled = 0;
  showAppAlert(page, "m", "t",
               {.onCancel = [&] { ++cancelled; }, .onConfirm = [] { throw std::runtime_error("save failed"); }});
  processEvents();
  QTest::mouseClick(find<AppButton>(alert(), "appAlert.confirm"), Qt::LeftButton);
  processEvents();
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(test::describe(errors.errors[0]), "save failed");
  // The callback runs before the close, so an exception in it stops the close from happening and
  // the user can try again or cancel.
  EXPECT_EQ(host->count(), 1) << "still open";
  // The failed confirm must not leave the alert stuck: the other button still runs its callback
  // and closes it.
  QTest::mouseClick(find<AppButton>(alert(), "appAlert.cancel"), Qt::LeftButton);
  processEvents();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(host->count(), 0);
}

TEST_F(KitAlerts, TitleRowIconAndMessage) {
  struct Case {
    const char* name;
    QString title;
    AppTextCaseType caseType;
    std::optional<QString> shownTitle;
  };
  // Title case also lowers letters: "CUSTOM" becomes "Custom". A `shownTitle` of nullopt means
  // that no title widget is expected at all, not one with empty text.
  const Case cases[] = {
      {"title case", "delete CUSTOM protocol", AppTextCaseType::titleCase, "Delete Custom Protocol"},
      {"as written", "Protected Health Information Hidden", AppTextCaseType::none,
       "Protected Health Information Hidden"},
      {"empty title", "", AppTextCaseType::titleCase, std::nullopt},
  };
  for (const Case& c : cases) {
    // One message covers three things: the bold marks vanish, the short code turns into its emoji,
    // and the blank line between the paragraphs comes out as a single line break in plainText().
    showAppAlert(page, "First **bold** :warning:\n\nSecond", c.title, {.caseType = c.caseType});
    processEvents();
    AppAlertDialog* dialog = alert();
    ASSERT_NE(dialog, nullptr);
    if (c.shownTitle) {
      ASSERT_NE(dialog->titleView(), nullptr) << c.name;
      EXPECT_EQ(dialog->titleView()->text(), *c.shownTitle) << c.name;
      EXPECT_EQ(dialog->titleView()->width(), 400) << c.name << ": as wide as maxWidth";
    } else {
      // Checked twice, by the accessor and by name in the widget tree, so that a title widget
      // created but not handed out would be noticed.
      EXPECT_EQ(dialog->titleView(), nullptr) << c.name;
      EXPECT_TRUE(dialog->findChildren<AppText*>("appAlert.title").isEmpty()) << c.name;
    }
    EXPECT_TRUE(dialog->iconView()->isVisible()) << c.name;
    // U+26A0 is the warning sign and U+FE0F the variation selector that asks for its emoji form;
    // both have to be in the text.
    EXPECT_EQ(dialog->messageView()->plainText(), QString::fromUtf8("First bold \u26A0\uFE0F\nSecond")) << c.name;
    EXPECT_EQ(dialog->messageView()->width(), 400) << c.name;
    host->close(dialog);
    processEvents();
  }
}

TEST(KitMarkdown, EmojiShortCodes) {
  struct Case {
    QString text;
    QString shown;
  };
  // Codes are matched with their case, and text that merely looks like a code stays as it is:
  // ":30:" within the time "12:30:00" has the shape of one, and "::" has no name between its
  // colons.
  const Case cases[] = {
      {":warning: Check", QString::fromUtf8("\u26A0\uFE0F Check")},
      {"a :+1: and :-1:", QString::fromUtf8("a \U0001F44D and \U0001F44E")},
      {":not_an_emoji: stays", ":not_an_emoji: stays"},
      {":Warning: has a capital", ":Warning: has a capital"},
      {"12:30:00 is a time", "12:30:00 is a time"},
      {"::", "::"},
  };
  for (const Case& c : cases) EXPECT_EQ(withEmoji(c.text), c.shown) << c.text.toStdString();
}

TEST_F(KitAlerts, WarningAndUnsavedChangesAlertsAtBothWindowSizes) {
  const QColor amber = QColor::fromRgba(0xFFFBC02D);
  // In the smaller window the alert has little room: the margins checked below leave 480 x 276 of
  // the 560 x 324.
  for (const QSize size : {QSize(560, 324), QSize(1000, 720)}) {
    struct Shot {
      const char* name;
      std::function<void()> show;
    };
    const Shot shots[] = {
        {"warning_alert",
         [&] {
           showWarningAlert(page,
                            "You cannot currently edit this patient information as you have hidden this patient's "
                            "protected health information.",
                            "Protected Health Information Hidden");
         }},
        {"unsaved_changes_alert", [&] { showUnsavedChangesAlert(page, {}, {}); }},
    };
    // Resizes the same fixture window, so page and host are laid out anew before either alert
    // opens.
    showIn(size);
    for (const Shot& shot : shots) {
      shot.show();
      processEvents();
      AppAlertDialog* dialog = alert();
      ASSERT_NE(dialog, nullptr);
      const QImage image = screenshot(&window, "kit", shot.name);
      // The alert must keep 40 px from the left and right edges of the window and 24 px from the
      // top and bottom.
      const QRect inside = window.rect().adjusted(40, 24, -40, -24);
      EXPECT_TRUE(inside.contains(dialog->geometry())) << shot.name << " " << size.width();
      QWidget* icon = dialog->iconView();
      EXPECT_EQ(icon->size(), QSize(80, 80));
      // The icon's position is mapped to the window, the system the image uses. It can be compared
      // with dialog->geometry() as the host lies at the window's origin.
      const QRect iconAt(icon->mapTo(&window, QPoint(0, 0)), icon->size());
      ASSERT_TRUE(dialog->geometry().contains(iconAt)) << shot.name << " " << size.width();
      // Below the exclamation mark's dot, inside the triangle.
      const QColor probe = image.pixelColor(iconAt.x() + 40, iconAt.y() + 65);
      EXPECT_EQ(probe, amber) << shot.name << " " << probe.name().toStdString();
      // A white page under 40 % black gives 255 x 0.6 = 153 in each channel. The point (2, 2) lies
      // outside the 40 and 24 px margins, so the alert cannot cover it.
      EXPECT_EQ(image.pixelColor(2, 2), QColor(153, 153, 153)) << "the page under a 40 % black barrier";
      host->close(dialog);
      processEvents();
    }
  }
  showUnsavedChangesAlert(page, {}, {});
  processEvents();
  // The loop has closed its alerts, so alert() finds the one opened just above.
  EXPECT_EQ(alert()->messageView()->plainText(),
            "You have not saved your changes!\nIf you don't save, your changes will be lost.")
      << "two paragraphs";
  EXPECT_EQ(alert()->titleView()->text(), "Unsaved Changes");
}

}  // namespace
