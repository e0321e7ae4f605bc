/*
 * Turns the stored preference map into two switches and writes a flip of either back to the
 * database. A new map deletes the form and the content and builds both again, so the switches take
 * the stored values as their initial values. The scale switch hands its value to
 * startSettingWrite; the colours switch spawns a coroutine that stores the setting and, once that
 * succeeded, sets this machine's EAM flag. The callbacks keep a guarded pointer to the section and
 * a copy of the screen context, because they may run after the section is gone.
 */
#include "views/screens/preferences/preferences_graphing_section.h"

#include <QHBoxLayout>
#include <QSvgRenderer>
#include <QPainter>
#include <QVBoxLayout>

#include "providers/eam_enabled_provider.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

// These keys serve both the read of a switch's first position and the write after a flip, so the
// two stay on the same setting.
const QString scaleSetting = QStringLiteral("measurement_scale");
const QString philosophySetting = QStringLiteral("treatment_philosophy");

// The institute's logo, 25 logical pixels wide.
class InstituteLogo : public QWidget {
public:
  explicit InstituteLogo(QWidget* parent)
      : QWidget(parent), svg_(assetFilePath(QStringLiteral("assets/images/eai_logo.svg"))) {
    // A picture without a usable size counts as 25 by 25, which keeps the height calculation below
    // from dividing by zero. Multiplying before dividing matters with integers: at width 25 a 200
    // by 80 picture gets 25 * 80 / 200 = 10.
    const QSize natural = svg_.defaultSize().isEmpty() ? QSize(25, 25) : svg_.defaultSize();
    const int width = theme::sizes::preferences::instituteLogoWidth;
    // As high as the picture at that width, and never empty.
    const int height = std::max(1, width * natural.height() / std::max(1, natural.width()));
    setFixedSize(width, height);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    svg_.render(&p, QRectF(rect()));
  }

private:
  QSvgRenderer svg_;
};

}  // namespace

PreferencesGraphingSection::PreferencesGraphingSection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent) {
  // setPreferences adds its content to layout(), so the column has to be in place before the first
  // map arrives.
  sectionColumn(this);
}

void PreferencesGraphingSection::setPreferences(const DatabasePreferencesMap& preferences) {
  // The content goes before the form, because its switches were built with a pointer to that form.
  // Both members are null on the first call, where delete does nothing.
  delete content_;
  delete form_;
  form_ = new AppForm(this);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("graphingSection.content"));
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::sPlus);
  column->addWidget(new PreferenceSectionTitle(ps::graphOptions, true, content_));

  QPointer<PreferencesGraphingSection> self(this);
  const ScreenContext context = context_;
  // Exactly "200" shows the switch on; a different or absent value shows it off, the 100 point
  // scale.
  auto* scale =
      new AppSwitchField(form_,
                         {.name = QStringLiteral("measurementScale"),
                          .initialValue = storedSetting(preferences, scaleSetting) == QStringLiteral("200"),
                          .offText = ps::scaleOff,
                          .onText = ps::scaleOn,
                          .textColorStyle = SwitchTextColorStyle::colorized,
                          .onChanged =
                              [self, context](bool on) {
                                if (!self) return;
                                startSettingWrite(context, self, scaleSetting,
                                                  on ? QStringLiteral("200") : QStringLiteral("100"), ps::updatedScale);
                              }},
                         content_);
  scale->setObjectName(QStringLiteral("graphingSection.scale"));
  scale->track()->setAccessibleName(ps::scale);
  column->addWidget(preferenceRow(ps::scale, scale, 320, content_));
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, content_));

  // The switch is on for "traditional" alone, so "eam" and a setting that was not stored yet both
  // show it off.
  auto* colors = new AppSwitchField(
      form_,
      {.name = QStringLiteral("treatmentPhilosophy"),
       .initialValue = storedSetting(preferences, philosophySetting) == QStringLiteral("traditional"),
       .offText = ps::colorsOff,
       .onText = ps::colorsOn,
       .textColorStyle = SwitchTextColorStyle::colorized,
       .onChanged =
           [self, context](bool on) {
             if (self) spawn(storeColors(self, context, on));
           }},
      content_);
  colors->setObjectName(QStringLiteral("graphingSection.colors"));
  colors->track()->setAccessibleName(ps::colors);
  column->addWidget(preferenceRow(ps::colors, colors, 320, content_));
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, content_));

  auto* taught = new QHBoxLayout;
  taught->setContentsMargins(theme::space::s, theme::space::sm, theme::space::s, 0);
  taught->setSpacing(theme::space::sPlus);
  taught->addWidget(AppText::body(ps::asTaughtBy, {}, content_));
  taught->addWidget(new InstituteLogo(content_));
  taught->addWidget(AppText::body(ps::institute, {}, content_));
  taught->addStretch();
  column->addLayout(taught);
  column->addStretch();
  layout()->addWidget(content_);
  // A child made after its parent became visible starts out hidden, as happens when a later map
  // rebuilds the section.
  content_->show();
}

// Static, with parameters taken by value: the coroutine keeps its own copies and can go on after
// the section is deleted.
QCoro::Task<> PreferencesGraphingSection::storeColors(QPointer<PreferencesGraphingSection> self, ScreenContext context,
                                                      bool traditional) {
  auto writing = writeSetting(context, self.data(), philosophySetting,
                              traditional ? QStringLiteral("traditional") : QStringLiteral("eam"), std::nullopt);
  // A failed write ends here, so the EAM flag does not change without the stored colours.
  if (!co_await writing) co_return;
  // The EAM mode of this machine goes with the EAI colours.
  auto eam = context.container->notifier(providers::eamEnabledProvider).set(!traditional);
  co_await eam;
  // The setting and the flag are stored by now even if the section has closed; in that case just
  // the tip is left out.
  if (self && context.ui.toasts) context.ui.toasts->showTips(ps::updatedColors, 5);
}

}  // namespace vx::views
