/*
 * Checks how a ProviderWatcher ties a widget to the providers it reads. Setting a provider's state
 * queues a pass, endTurn lets it run, and the pass watches afresh whatever the widget still needs.
 * Providers left out of a pass, or watched by a destroyed widget, are released, and their
 * onDispose callbacks record this in the shared list `disposed`, which the fixture clears for each
 * test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "state/state.h"
#include "state_test_support.h"

namespace {

using namespace vx::state;
using vx::test::endTurn;

QStringList disposed;

// Released value providers that log their disposal.
class Section : public Notifier<QString> {
public:
  QString build(Ref ref) {
    const QString name = ref.provider().name();
    // The callback runs long after this build has returned, so it holds its own copy of the name.
    ref.onDispose([name] { disposed << name; });
    return QStringLiteral("Select Patient");
  }
  void set(QString word) { setState(std::move(word)); }
};
inline const auto sectionProvider = valueProvider<Section>("currentSectionProvider", Lifetime::released);
class Zoom : public Notifier<bool> {
public:
  bool build(Ref ref) {
    ref.onDispose([] { disposed << QStringLiteral("graphingZoomProvider"); });
    return false;
  }
  void set(bool on) { setState(on); }
};
inline const auto zoomProvider = valueProvider<Zoom>("graphingZoomProvider", Lifetime::released);

// A header that shows the section and, while zoomed, nothing else.
class Header : public QWidget {
public:
  Header(ProviderContainer& container, int& passes)
      : watcher_(container, this, [this] { rebuild(); }), passes_(passes) {
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    label_->setObjectName("header.section");
    layout->addWidget(label_);
    // The first pass writes to label_, so it has to wait until the label exists.
    watcher_.rebuildNow();
  }
  QString shown() const { return label_->text(); }
  ProviderWatcher& watcher() { return watcher_; }
  bool showSectionWhileZoomed = true;

private:
  // The watches made during a pass are the ones that remain after it. The early return skips the
  // section, which takes the watch count from 2 to 1.
  void rebuild() {
    ++passes_;
    const bool zoomed = watcher_.watch(zoomProvider);
    if (zoomed && !showSectionWhileZoomed) {
      label_->setText(QStringLiteral("zoomed"));
      return;
    }
    label_->setText(watcher_.watch(sectionProvider) + (zoomed ? QStringLiteral(" (zoomed)") : QString()));
  }

  ProviderWatcher watcher_;
  // The counter belongs to the fixture, so it can still be read once the header is gone.
  int& passes_;
  QLabel* label_ = nullptr;
};

class WidgetWatch : public ::testing::Test {
protected:
  WidgetWatch() { disposed.clear(); }
  // Outlives the headers, which are locals of the test bodies and refer to it.
  ProviderContainer container;
  int passes = 0;
};

TEST_F(WidgetWatch, ChangesOfTwoWatchedProvidersInOneTurnGiveOneRebuild) {
  Header header(container, passes);
  header.show();
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(header.shown(), "Select Patient");
  EXPECT_EQ(header.watcher().watchCount(), 2u);

  container.notifier(sectionProvider).set("Graphing");
  container.notifier(zoomProvider).set(true);
  EXPECT_EQ(passes, 1);  // queued for the turn
  EXPECT_TRUE(header.watcher().rebuildScheduled());
  endTurn();
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(header.shown(), "Graphing (zoomed)");
  endTurn();
  EXPECT_EQ(passes, 2);
  EXPECT_TRUE(disposed.isEmpty());  // re-watched in the pass: kept
}

TEST_F(WidgetWatch, AProviderNoLongerWatchedInAPassIsDroppedAndReleased) {
  Header header(container, passes);
  header.showSectionWhileZoomed = false;
  container.notifier(zoomProvider).set(true);
  endTurn();
  EXPECT_EQ(header.shown(), "zoomed");
  EXPECT_EQ(header.watcher().watchCount(), 1u);
  // The first turn ran the pass that dropped the section; this one leaves room for its disposal.
  endTurn();
  EXPECT_EQ(disposed, QStringList{"currentSectionProvider"});
  EXPECT_FALSE(container.exists(sectionProvider));
  EXPECT_TRUE(container.exists(zoomProvider));
}

TEST_F(WidgetWatch, ADestroyedWidgetNeverRebuildsAndItsReleasedProvidersAreDisposed) {
  auto header = std::make_unique<Header>(container, passes);
  container.notifier(sectionProvider).set("Reference");  // a pass is queued...
  header.reset();  // ...and the widget goes first
  EXPECT_TRUE(container.exists(sectionProvider));  // until the end of the turn
  endTurn();
  EXPECT_EQ(passes, 1);
  // The order in which the two are disposed is not part of the check.
  disposed.sort();
  EXPECT_EQ(disposed, (QStringList{"currentSectionProvider", "graphingZoomProvider"}));
  EXPECT_FALSE(container.exists(sectionProvider));
  EXPECT_FALSE(container.exists(zoomProvider));
}

}  // namespace
