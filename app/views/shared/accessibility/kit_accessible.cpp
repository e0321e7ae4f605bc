/*
 * Gives the kit's own buttons and sliders accessible interfaces, so that screen readers get their
 * names, states, values and actions. installKitAccessibility registers kitFactory with Qt, which
 * calls it when it needs an interface for an object; the factory picks the button or the slider
 * class, or returns null to leave the object to Qt. Both classes build on QAccessibleWidget and
 * add no state of their own: what they report is read from the widget at the moment of the
 * question.
 */
#include "views/shared/accessibility/kit_accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QRadioButton>

#include "views/shared/forms/app_slider_field.h"

namespace vx::views {
namespace {

QAccessible::Role roleOf(const QAbstractButton* button) {
  if (qobject_cast<const QCheckBox*>(button)) return QAccessible::CheckBox;
  if (qobject_cast<const QRadioButton*>(button)) return QAccessible::RadioButton;
  return QAccessible::Button;
}

class KitButtonAccessible : public QAccessibleWidget {
public:
  explicit KitButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, roleOf(button)) {}

  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    // A name that the base class finds wins; the button's text only fills in for an empty one.
    if (t == QAccessible::Name && text.isEmpty()) {
      // The button's text without its mnemonic marks ("&&" is a plain "&").
      text = button()->text();
      // "&Save && Close" becomes "Save & Close": the doubled marks are parked as character 1 while
      // the single ones are removed, then turned back into one "&".
      text.replace(QLatin1String("&&"), QString(QChar(0x1)))
          .remove(QLatin1Char('&'))
          .replace(QChar(0x1), QLatin1Char('&'));
    }
    return text;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (button()->isCheckable()) {
      s.checkable = true;
      s.checked = button()->isChecked();
    }
    if (button()->isDown()) s.pressed = true;
    return s;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) {
      names << pressAction();
      if (button()->isCheckable()) names << toggleAction();
    }
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    // Both actions go through click(), so the button's signals fire and its checked state changes
    // as on a real click.
    if (action == pressAction() || action == toggleAction()) button()->click();
    else QAccessibleWidget::doAction(action);
  }
};

class KitSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
  explicit KitSliderAccessible(SliderTrack* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

  SliderTrack* slider() const { return static_cast<SliderTrack*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The class has two bases, so the pointer must be cast to the value interface before it
    // becomes void*; a plain this would point at the wrong part of the object.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(slider()->value());
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return slider()->value(); }
  void setCurrentValue(const QVariant& value) override {
    // Ignored while the slider is disabled. A value that cannot be read as a number reaches moveTo
    // as 0.
    if (widget()->isEnabled()) slider()->moveTo(value.toDouble());
  }
  QVariant maximumValue() const override { return slider()->maximum(); }
  QVariant minimumValue() const override { return slider()->minimum(); }
  QVariant minimumStepSize() const override { return slider()->singleStep(); }
};

QAccessibleInterface* kitFactory(const QString& className, QObject* object) {
  // Only the kit's own classes; everything else keeps Qt's interfaces.
  if (!className.startsWith(QLatin1String("vx::")) || !object || !object->isWidgetType()) return nullptr;
  if (auto* slider = qobject_cast<SliderTrack*>(object)) return new KitSliderAccessible(slider);
  if (auto* button = qobject_cast<QAbstractButton*>(object)) return new KitButtonAccessible(button);
  return nullptr;
}

}  // namespace

void installKitAccessibility() {
  // The initialiser of a local static runs once, so repeated calls register the factory a single
  // time.
  static const bool installed = [] {
    QAccessible::installFactory(kitFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace vx::views
