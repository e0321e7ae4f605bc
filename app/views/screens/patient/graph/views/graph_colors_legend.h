#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/graph/treatment.h"
#include "data_layer/models/exam.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

class QBoxLayout;

namespace vx::views {
class InfoButton;
}

namespace vx::views::graphs {

// The help text of a graph by its name ("Baseline", "Yin/Yang", "Energy Cycle", "Horary",
// "By Element", "O.R.B"); empty for any other name. Markdown.
QString graphHelpText(const QString& graphName);

// The lines of the overridden-imbalances button: "- LU meridian changed from High to Normal" and
// a line break for each overridden channel, in the analysis's order; the texts escaped. Empty
// without an overridden channel.
QString overriddenImbalancesMarkdown(const Treatment& treatment);

// The caption of an exam: its display method and " Points".
QString legendCaption(const Exam& exam);
// "Delivered " + ("via " + channel + " ") + "on: " + the delivery time with its time of day; empty
// without a delivery time.
QString deliveryLine(const Exam& exam);

// One state colour of the key: its word in white on the colour, 70 wide.
class StateKeyBox : public QWidget {
  Q_OBJECT
public:
  StateKeyBox(const QString& word, const QColor& color, QWidget* parent = nullptr);
  const QString& word() const { return word_; }
  const QColor& color() const { return color_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString word_{};
  QColor color_;
};

// The EAM mode switch: the EAM mark at full opacity while EAM mode is on, faded and tinted while
// it is off; a press turns the machine's EAM flag over.
class EamSwitchButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit EamSwitchButton(bool on, QWidget* parent = nullptr);
  bool isOn() const { return on_; }
  void setPicture(QImage picture);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool on_;
  QImage picture_;
};

// The key above a graph: the four state colours and the graph's help button; in its wide form
// with a header of the EAM switch, the exam's method and date (and delivery), and the button
// listing the channels whose imbalance was overridden; in its compact form a vertical key beside
// the help button.
class GraphColorsLegend : public QWidget {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Exam> exam{};
    bool compact = false;
    bool showHeader = true;
    QString graphName{};
    std::shared_ptr<const Treatment> treatment{};
    bool showDeliveryInfo = false;
  };

  GraphColorsLegend(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  ~GraphColorsLegend() override;
  // The compact legend with its header, without the delivery, that a round graph shows over its
  // top-right corner.
  static GraphColorsLegend* cornerLegend(const ScreenContext& context, std::shared_ptr<const Exam> exam,
                                         const QString& graphName, std::shared_ptr<const Treatment> treatment,
                                         QWidget* graph);
  // Puts the legend at its size hint into the top-right corner of the graph it is over, on top.
  void placeInCorner();

  const Fields& fields() const { return fields_; }
  // The view in the switch's place (the switch, a spinner, an error, a heading, or a 20-wide gap);
  // nullptr in the compact form and without a header.
  QWidget* switchPlace() const { return switchPlace_; }
  EamSwitchButton* eamSwitch() const;
  // The overridden-imbalances button, or nullptr when no channel was overridden.
  InfoButton* overridesButton() const { return overrides_; }
  InfoButton* helpButton() const { return help_; }

private:
  void build();
  void rebuildSwitch();
  QWidget* makeSwitch();

  ScreenContext context_;
  Fields fields_;
  state::ProviderWatcher watcher_;
  InfoButton* help_ = nullptr;
  InfoButton* overrides_ = nullptr;
  QBoxLayout* switchSlot_ = nullptr;
  QPointer<QWidget> switchPlace_;
  QImage eamPicture_;
};

}  // namespace vx::views::graphs
