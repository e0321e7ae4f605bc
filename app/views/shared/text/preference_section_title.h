#pragma once

#include <QPointer>
#include <QWidget>

namespace vx::views {

// How strong a section rule is: its height in logical pixels.
enum class PreferenceSectionDividerType { normal, soft, extraSoft };

double dividerHeight(PreferenceSectionDividerType type);

// The rule under a settings heading and between settings rows: light grey at half opacity, as
// wide as the window less the 200 logical pixels of the settings' section list.
class PreferenceSectionDivider : public QWidget {
  Q_OBJECT
public:
  static constexpr int sectionListWidth = 200;

  explicit PreferenceSectionDivider(PreferenceSectionDividerType type = PreferenceSectionDividerType::normal,
                                    QWidget* parent = nullptr);

  PreferenceSectionDividerType type() const { return type_; }
  // The rule's width for the window it is shown in (0 outside a window).
  int ruleWidth() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void followWindow();

  PreferenceSectionDividerType type_;
  QPointer<QWidget> watchedWindow_;
};

}  // namespace vx::views

namespace vx::views {

// The heading of a settings section: the title in title case, indented 5 logical pixels, with a
// `normal` rule under it when asked.
class PreferenceSectionTitle : public QWidget {
  Q_OBJECT
public:
  static constexpr int indent = 5;
  explicit PreferenceSectionTitle(const QString& title, bool showDivider = true, QWidget* parent = nullptr);
};

}  // namespace vx::views
