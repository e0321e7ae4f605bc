/*
 * Shows the global search as a drawer: a text field on top and, below it, the patients found with
 * their hits. Typing writes the query provider; the watcher then calls rebuild(), which throws the
 * old result view away and makes a new one from the search provider's async value. results() lays
 * out the patients, patientEntry() one patient with a button per hit, and SearchSnippet the text
 * of a hit with the search words marked. A click hands the hit to openSearchHit() together with
 * the patient who was current when the list was built.
 */
#include "views/shell/header/global_search_drawer.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <vector>

#include "providers/current_patient_provider.h"
#include "providers/global_search_provider.h"
#include "providers/global_search_query_provider.h"
#include "providers/preferred_date_formatter_provider.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "views/router/app_router.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/images/patient_avatar_widget.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/search/record_search.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/text/highlighted_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shell/header/header_navigation.h"
#include "views/shell/header/header_strings.h"
#include "views/shell/header/svg_icon_button.h"

namespace vx::views {
namespace hs = headerStrings;

namespace {

const QString searchIcon = QStringLiteral("assets/svg/header_search_icon.svg");

}  // namespace

// The renderer is created inside the base's argument list, before any member exists, and is then
// fetched back through child(). The static_cast relies on child() returning the very object passed
// here; a base that wrapped it would break the cast.
SearchSnippet::SearchSnippet(const std::optional<QString>& context, const QStringList& terms, QWidget* parent)
    : RecordSearchHighlight(terms, new quill::QuillDeltaRenderer(context.value_or(QString()), true), parent),
      renderer_(static_cast<quill::QuillDeltaRenderer*>(child())) {
  setObjectName(QStringLiteral("globalSearch.snippet"));
  renderer_->setObjectName(QStringLiteral("globalSearch.snippetText"));
  renderer_->setAccessibleName(plainText());
}

QString SearchSnippet::plainText() const {
  const QTextDocument* document = renderer_->document();
  return document ? document->toPlainText() : QString();
}

// Reads the marked ranges back from the rendered document as half-open document positions.
// Fragments split wherever the format changes, so neighbours are joined: marked fragments 4 to 7
// and 7 to 10 give one pair (4, 10). A paragraph break takes up one position, so a mark running
// over it gives two pairs.
QList<std::pair<int, int>> SearchSnippet::highlighted() const {
  QList<std::pair<int, int>> out;
  const QTextDocument* document = renderer_->document();
  if (!document) return out;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().background().color() != HighlightedText::highlightColor) continue;
      const int start = fragment.position(), end = start + fragment.length();
      if (!out.isEmpty() && out.back().second == start) out.back().second = end;
      else out << std::pair{start, end};
    }
  }
  return out;
}

Qt::TextInteractionFlags SearchSnippet::textInteractionFlags() const { return renderer_->textInteractionFlags(); }

GlobalSearchDrawer::GlobalSearchDrawer(ScreenContext context, QWidget* parent)
    : ShellDrawer(
          [](QSize page) {
            // On a page 1000 wide and high, 80 percent gives a width of 800, unless maxPanelWidth
            // or the room between the side margins is smaller, and the height is 900. At 800 wide
            // the panel starts at (1000 - 800) / 2 = 100. The int cast gives std::min values of
            // one type.
            const int width = std::min({int(page.width() * 0.8), maxPanelWidth, page.width() - 2 * sideMargin});
            const int height = int(page.height() * 0.9);
            return QRect((page.width() - width) / 2, panelTop, width, height);
          },
          false,
          [router = QPointer<AppRouter>(context.router)] {
            // Closing is a pop of the route. The QPointer turns null when the router is destroyed,
            // so a late call does nothing.
            if (router) router->pop();
          },
          parent),
      context_(context),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("globalSearchDrawer"));
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(theme::space::xl, theme::space::sPlus, theme::space::sPlus, theme::space::l);
  column->setSpacing(theme::space::m);
  auto* top = new QHBoxLayout;
  top->addStretch();
  auto* close = new DrawerCloseButton(slateColor, panel());
  close->setObjectName(QStringLiteral("globalSearch.close"));
  close->setAccessibleName(hs::close);
  connect(close, &QAbstractButton::clicked, this, &ShellDrawer::dismiss);
  top->addWidget(close);
  column->addLayout(top);
  auto* title = AppText::h2(hs::globalSearchTitle, {.caseType = AppTextCaseType::none}, panel());
  title->setObjectName(QStringLiteral("globalSearch.title"));
  column->addWidget(title);

  auto* icon = new SvgIconButton(searchIcon, 18, slateColor, hs::searchButton);
  // The icon is decoration inside the field: it takes neither focus nor clicks, and the search
  // runs from typing.
  icon->setFocusPolicy(Qt::NoFocus);
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The field's callback keeps this reference, so the notifier has to outlive the field. The query
  // lives in the provider, and the field starts with whatever text is already there.
  auto& query = context_.container->notifier(providers::globalSearchQueryProvider);
  field_ = new AppTextField(
      &form_,
      AppTextField::Options{
          .name = QStringLiteral("search"),
          .initialValue = context_.container->read(providers::globalSearchQueryProvider),
          .fontSize = 12,
          .autofocus = true,
          .width = fieldWidth,
          .contentPadding = QMargins(theme::space::m, theme::space::m, theme::space::m, theme::space::m),
          .suffixIcon = icon,
          .onChanged = [&query](const QString& text) { query.set(text); }},
      panel());
  field_->setObjectName(QStringLiteral("globalSearch.field"));
  field_->setAccessibleName(hs::globalSearchTitle);
  if (field_->lineEdit()) field_->lineEdit()->setAccessibleName(hs::globalSearchTitle);
  column->addWidget(field_, 0, Qt::AlignLeft);
  // The results take the rest of the panel, also while there are none.
  resultHolder_ = new QWidget(panel());
  resultHolder_->setObjectName(QStringLiteral("globalSearch.resultHolder"));
  auto* holder = new QVBoxLayout(resultHolder_);
  holder->setContentsMargins(0, 0, 0, 0);
  column->addWidget(resultHolder_, 1);
  // Comes last because rebuild() puts its view into resultHolder_ and that widget's layout. It
  // also sets up the watches that later changes go through.
  watcher_.rebuildNow();
}

// Query and result are both watched before the early return, so an empty query still leaves the
// drawer listening. The current patient is only read: a switch of patient does not by itself
// rebuild the list, and patientWhenBuilt_ keeps the id from the last build.
void GlobalSearchDrawer::rebuild() {
  const QString text = watcher_.watch(providers::globalSearchQueryProvider);
  const auto found = watcher_.watch(providers::globalSearchProvider);
  const auto current = watcher_.read(providers::currentPatientProvider);
  patientWhenBuilt_ = current ? current->id : std::nullopt;
  delete resultArea_;
  // Has to be cleared before the early return, or the next rebuild would delete the same view
  // twice.
  resultArea_ = nullptr;
  if (text.isEmpty()) return;
  resultArea_ = asyncValueView(
      context_, found,
      [this](const std::shared_ptr<const vx::GlobalSearch>& value, QWidget* parent) {
        return results(value ? *value : vx::GlobalSearch(), parent);
      },
      resultHolder_);
  resultArea_->setObjectName(resultArea_->objectName().isEmpty() ? QStringLiteral("globalSearch.results")
                                                                 : resultArea_->objectName());
  resultHolder_->layout()->addWidget(resultArea_);
  resultArea_->show();
}

QWidget* GlobalSearchDrawer::results(const vx::GlobalSearch& found, QWidget* parent) {
  // A missing total counts as 0. The other two tests cover a total without entries, say 3 patients
  // and no suggestions, so the loop below never reads an absent list.
  if (found.totalPatients.value_or(0) == 0 || !found.suggestions || found.suggestions->entries.empty()) {
    auto* none = AppText::body(hs::noRecordsFound, {.textAlign = Qt::AlignCenter}, parent);
    none->setObjectName(QStringLiteral("globalSearch.none"));
    return none;
  }
  // The words as the highlighting compares them.
  const QStringList terms = RecordSearchQuery(watcher_.read(providers::globalSearchQueryProvider)).tokens();
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("globalSearch.list"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the rows follow the viewport's width, so they are laid out again when the panel changes
  // size.
  scroll->setWidgetResizable(true);
  auto* rows = new QWidget;
  auto* layout = new QVBoxLayout(rows);
  layout->setContentsMargins(0, 0, theme::space::m, 0);
  layout->setSpacing(theme::sizes::header::searchResultSpacing);
  for (const auto& [id, suggestion] : found.suggestions->entries)
    layout->addWidget(patientEntry(id, suggestion, terms, rows));
  // Takes the spare height, so a few hits stay at the top. The scroll area then owns the rows
  // widget, which was made without a parent.
  layout->addStretch();
  scroll->setWidget(rows);
  return scroll;
}

QWidget* GlobalSearchDrawer::patientEntry(const QString& patientId, const GlobalSearchSuggestion& suggestion,
                                          const QStringList& terms, QWidget* parent) {
  // A suggestion without patient data still gets an entry, made from an empty record and the id.
  const GlobalSearchSuggestionPatient who = suggestion.patient.value_or(GlobalSearchSuggestionPatient{});
  const Patient patient = patientOfHit(patientId, who);
  auto* entry = new QWidget(parent);
  entry->setObjectName(QStringLiteral("globalSearch.patient"));
  auto* column = new QVBoxLayout(entry);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::sPlus);
  auto* head = new QHBoxLayout;
  head->setSpacing(theme::space::m);
  head->addWidget(new PatientAvatarWidget(patient, 40, nullptr, entry));
  auto* name = AppText::h3(patient.fullName(), {.caseType = AppTextCaseType::none}, entry);
  name->setObjectName(QStringLiteral("globalSearch.patientName"));
  head->addWidget(name, 1, Qt::AlignVCenter);
  column->addLayout(head);
  column->addWidget(theme::rule(lighterGreyColor, entry));

  const QString dateFormat = watcher_.read(providers::preferredDateFormatterProvider);
  for (const GlobalSearchSuggestionResult& hit : suggestion.results.value_or(QList<GlobalSearchSuggestionResult>())) {
    auto* button = new DrawerRowButton(entry);
    button->setObjectName(QStringLiteral("globalSearch.hit"));
    button->setAccessibleName(hit.sourceName() + QLatin1Char(' ') + patient.fullName());
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(theme::space::xs, theme::space::xs, theme::space::xs, theme::space::xs);
    line->setSpacing(theme::space::ml);
    auto* source = AppText::body(hit.sourceName(), {}, button);
    source->setObjectName(QStringLiteral("globalSearch.source"));
    // Fixed widths for source and date line the columns up across the rows; a hit without a date
    // keeps an empty label in its place.
    source->setFixedWidth(theme::sizes::header::searchSourceWidth);
    line->addWidget(source, 0, Qt::AlignTop);
    auto* date = AppText::body(
        hit.date ? DateHelper::toHuman(*hit.date, DateFormatterType::standard, false, dateFormat) : QString(), {},
        button);
    date->setObjectName(QStringLiteral("globalSearch.date"));
    date->setFixedWidth(theme::sizes::header::searchDateWidth);
    line->addWidget(date, 0, Qt::AlignTop);
    line->addWidget(new SearchSnippet(hit.context, terms, button), 1, Qt::AlignTop);
    // The captures are copies because the lambda runs on a click, after this loop and the
    // function's arguments are gone.
    connect(button, &QAbstractButton::clicked, this, [this, patientId, who, hit] {
      // The drawer closes first: keep what the pick needs apart from it.
      const ScreenContext context = context_;
      // This can differ from the patient who is current at the click: if the list was built under
      // one patient and another became current without a rebuild, it still gives the first.
      const std::optional<QString> builtFor = patientWhenBuilt_;
      openSearchHit(context, patientId, who, hit, builtFor);
    });
    column->addWidget(button);
  }
  return entry;
}

}  // namespace vx::views
