/*
 * Builds the column where the user picks a cover page and a template. The constructor lays out the
 * fixed frame; setInputs stores new inputs and has rebuild fill in the rest, which is the cover
 * drop-down and below it either the screening warning or the scrolled lists from content.
 * _buildPresetItem makes the row for a template. A click only calls back to the owner, and the
 * highlighted row changes when the owner passes the new selection in through setInputs.
 */
#include "views/screens/reports/report_elements_selector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/screens/reports/report_selectable_row.h"
#include "views/screens/reports/reports_workspace_rules.h"
#include "views/screens/reports/reports_workspace_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/buttons/info_button.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/screens/drawers/visit_glyphs.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::reports {

namespace t = text::workspace;
using Rules = ReportsWorkspaceRules;

namespace {

QWidget* divider(QWidget* parent) { return theme::rule(outlineGreyColor, parent); }

}  // namespace

// Keeps the order of the pages given and skips those that Rules::validCover turns down. The empty
// id stands for no cover, so the list has at least one entry: three pages with one turned down
// give None and two covers.
QList<std::pair<std::optional<QString>, QString>> ReportElementsSelector::coverOptions(
    const QList<Attachment>& coverPages) {
  QList<std::pair<std::optional<QString>, QString>> out{{std::nullopt, t::none}};
  for (const auto& page : coverPages)
    if (const auto cover = Rules::validCover(page)) out.push_back({cover->id, Rules::coverLabel(*cover)});
  return out;
}

ReportElementsSelector::ReportElementsSelector(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)), form_(new AppForm(this)) {
  setObjectName(QStringLiteral("reportElements"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(gap);
  auto* title = AppText::h3(t::reportElements, {.fontWeight = 600, .caseType = AppTextCaseType::none}, this);
  title->setObjectName(QStringLiteral("reportElements.title"));
  column->addWidget(title);
  column->addSpacing(gap);
  column->addWidget(AppText::body(t::coverPage, {}, this));
  // A layout of its own for the drop-down, so rebuild can add a new field without knowing its
  // position in the column.
  coverSlot_ = new QVBoxLayout;
  coverSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(coverSlot_);
  column->addSpacing(headingGap);
  column->addWidget(AppText::h3(t::templates, {.fontWeight = 600, .caseType = AppTextCaseType::none}, this));
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("reportElements.body"));
  bodyLayout_ = new QVBoxLayout(body_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(body_, 1);
}

void ReportElementsSelector::setInputs(Inputs inputs) {
  // Equal inputs leave the widgets alone. built_ lets the first call through even when its inputs
  // equal the default ones, since nothing has been built by then.
  if (built_ && inputs == inputs_) return;
  inputs_ = std::move(inputs);
  rebuild();
}

void ReportElementsSelector::rebuild() {
  const auto options = coverOptions(inputs_.coverPages);
  // A selected cover counts only if it is among the options; otherwise chosen stays empty and the
  // drop-down shows None.
  std::optional<QString> chosen;
  if (inputs_.selectedCover && inputs_.selectedCover->id)
    for (const auto& [id, label] : options)
      if (id == inputs_.selectedCover->id) chosen = id;
  // The field is replaced when the cover to show differs from the one it was built with, since the
  // value goes in as initialValue. If only the list changed, the else branch gives the new items
  // to the existing field.
  if (!built_ || chosen != shownCover_ || !cover_) {
    // Taken away after the event that changed it: a pick rebuilds the column from its own callback.
    if (cover_) {
      cover_->hide();
      cover_->deleteLater();
    }
    AppDropdownField::Items items;
    // None travels as an empty string, which chooseCover turns back into no cover. Both item lists
    // and initialValue must use the same form.
    for (const auto& [id, label] : options) items.push_back({id ? QVariant(*id) : QVariant(QString()), label});
    cover_ = new AppDropdownField(form_,
                                  {.name = QStringLiteral("cover_page"),
                                   .items = items,
                                   .initialValue = chosen ? QVariant(*chosen) : QVariant(QString()),
                                   .width = coverWidth,
                                   .onChanged = [this](const QVariant& id) { chooseCover(id); }},
                                  this);
    cover_->setObjectName(QStringLiteral("reportElements.cover"));
    cover_->button()->setAccessibleName(t::coverPage);
    coverSlot_->addWidget(cover_, 0, Qt::AlignLeft);
    shownCover_ = chosen;
  } else {
    AppDropdownField::Items items;
    for (const auto& [id, label] : options) items.push_back({id ? QVariant(*id) : QVariant(QString()), label});
    cover_->setItems(items);
  }
  built_ = true;

  // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
  // The widgets go by deleteLater because a click on one of them may have led to this call, and
  // hiding them first keeps the old rows from showing until then.
  while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  if (inputs_.isScreening) {
    auto* warning = AppText::body(t::screeningDetected, {.color = errorRedColor}, body_);
    warning->setObjectName(QStringLiteral("reportElements.screeningWarning"));
    bodyLayout_->addWidget(warning);
    bodyLayout_->addStretch();
    return;
  }
  auto* scroll = new QScrollArea(body_);
  scroll->setObjectName(QStringLiteral("reportElements.scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Built without a parent because setWidget takes ownership of the view.
  scroll->setWidget(content(nullptr));
  bodyLayout_->addWidget(scroll, 1);
}

// Turns the drop-down's value back into the attachment the owner expects. The id is looked up in
// the current inputs, and one that is not there is reported as no cover, just like the empty value
// of None.
void ReportElementsSelector::chooseCover(const QVariant& id) {
  if (!callbacks_.onCover) return;
  const QString text = id.toString();
  if (text.isEmpty()) {
    callbacks_.onCover(std::nullopt);
    return;
  }
  for (const auto& page : inputs_.coverPages)
    if (page.id == text) {
      callbacks_.onCover(page);
      return;
    }
  callbacks_.onCover(std::nullopt);
}

QWidget* ReportElementsSelector::content(QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("reportElements.lists"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const auto builtIn = Rules::builtInTemplates(inputs_.templates);
  // The divider goes between rows and not after the last: with three templates, rows 0 and 1 get
  // one and row 2 does not.
  for (qsizetype i = 0; i < builtIn.size(); ++i)
    column->addWidget(_buildPresetItem(builtIn[i], i + 1 < builtIn.size(), view));
  column->addSpacing(listGap);
  column->addWidget(AppText::h3(t::customTemplates, {.fontWeight = 600, .caseType = AppTextCaseType::none}, view));
  const auto custom = Rules::customTemplates(inputs_.templates);
  for (qsizetype i = 0; i < custom.size(); ++i)
    column->addWidget(_buildPresetItem(custom[i], i + 1 < custom.size(), view));
  column->addWidget(divider(view));
  column->addSpacing(iconGap);
  auto* create = new AppButton(ButtonType::secondary,
                               {.text = t::createNewTemplate,
                                .onPressed =
                                    [this] {
                                      // An empty id asks for a new template; the pencil on a row
                                      // sends that template's own id through the same callback.
                                      if (callbacks_.onEditTemplate) callbacks_.onEditTemplate(std::nullopt);
                                    },
                                .icon = new VisitIcon(VisitGlyph::addCircle, iconSize, slateColor)},
                               view);
  create->setObjectName(QStringLiteral("reportElements.create"));
  create->setAccessibleName(t::createNewTemplate);
  column->addWidget(create, 0, Qt::AlignLeft);
  column->addStretch();
  return view;
}

// The row is itself a button that picks the template, and the pencil is a second button inside it,
// so a click on the pencil opens the editor without picking the row.
QWidget* ReportElementsSelector::_buildPresetItem(const ReportPreset& preset, bool withDivider, QWidget* parent) {
  const bool selected = inputs_.selectedTemplate && inputs_.selectedTemplate->id == preset.id;
  const QString name = preset.name.value_or(QString());
  auto* holder = new QWidget(parent);
  auto* outer = new QVBoxLayout(holder);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* row = new ReportSelectableRow(holder);
  row->setObjectName(QStringLiteral("reportElements.template.") + preset.id.value_or(name));
  row->setAccessibleName(name);
  if (selected) row->setAccessibleDescription(t::selected);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(rowPadding, rowPadding, rowPadding, rowPadding);
  line->setSpacing(iconGap);
  auto* label = AppText::h3(name,
                            {.color = selected ? QColor(Qt::white) : slateColor,
                             .fontWeight = selected ? 600 : 400,
                             .caseType = AppTextCaseType::none},
                            row);
  // Lets a press on the name fall through to the row behind it.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  line->addWidget(label, 1);
  const QColor iconColor = selected ? QColor(Qt::white) : slateColor;
  auto* info = new InfoButton(
      {.title = name, .text = Rules::helpText(preset), .iconSize = iconSize, .iconColor = iconColor}, row);
  info->setObjectName(QStringLiteral("reportElements.info.") + preset.id.value_or(name));
  info->setAccessibleName(name);
  line->addWidget(info);
  // A template with no default flag counts as custom and gets the pencil.
  if (!preset.isDefault.value_or(false)) {
    auto* edit = new VisitIconButton(VisitGlyph::pencil, iconSize, iconColor, t::editTemplate + name, row);
    edit->setObjectName(QStringLiteral("reportElements.edit.") + preset.id.value_or(name));
    const std::optional<QString> id = preset.id;
    connect(edit, &QAbstractButton::clicked, this, [this, id] {
      if (callbacks_.onEditTemplate) callbacks_.onEditTemplate(id);
    });
    line->addWidget(edit);
  }
  row->setSelected(selected);
  // preset refers to an element of a list local to content, gone by the time of a click, so the
  // handlers hold copies of the template and the id.
  const ReportPreset copy = preset;
  connect(row, &QAbstractButton::clicked, this, [this, copy] {
    if (callbacks_.onTemplate) callbacks_.onTemplate(copy);
  });
  outer->addWidget(row);
  if (withDivider) outer->addWidget(divider(holder));
  return holder;
}

}  // namespace vx::views::reports
