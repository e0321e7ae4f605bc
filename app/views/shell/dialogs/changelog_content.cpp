#include "views/shell/dialogs/changelog_content.h"

#include "utils/formatters/date_formatter.h"
#include "views/shell/dialogs/about_strings.h"
#include "views/shell/dialogs/license_eula_text.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/text/app_text_style.h"

namespace vx::views {
namespace s = strings::about;

QString changelogNoteTitle(const ReleaseNote& note) {
  // Only a missing or empty version becomes "?"; blanks are kept as they are.
  const QString version = note.version && !note.version->isEmpty() ? *note.version : s::noVersion;
  // The test is for presence, not value: version "2.3" with build 0 gives "2.3.0", and a missing
  // version with build 41 gives "?.41".
  return note.build ? version + QLatin1Char('.') + QString::number(*note.build) : version;
}

QString changelogNoteDate(const ReleaseNote& note) {
  if (!note.publishedAt) return s::noDate;
  DateFormatOptions options;
  options.format = DateFormatterType::completeWithoutDayname;
  return DateFormatter::toHuman(*note.publishedAt, options);
}

QList<QWidget*> buildChangelogContent(const QList<ReleaseNote>& notes) {
  QList<QWidget*> views{eulaMainTitle(s::productTitle), eulaMainTitle(s::changelogTitle), eulaSpacer(8)};
  if (notes.isEmpty()) {
    views << eulaParagraph(s::noReleaseNotesAvailable);
    return views;
  }
  for (qsizetype i = 0; i < notes.size(); ++i) {
    const ReleaseNote& note = notes[i];
    views << eulaMainTitle(changelogNoteTitle(note), Qt::AlignLeft);
    views << eulaMeta(changelogNoteDate(note), Qt::AlignLeft);
    // Missing notes and notes of blanks alone both end up empty here, so one test below covers
    // them.
    const QString text = note.releaseNotes.value_or(QString()).trimmed();
    auto* markdown = new MarkdownView(text.isEmpty() ? s::noReleaseNotes : text, nullptr, 1.0, Qt::AlignLeading,
                                      AppTextStyle::caption());
    markdown->setObjectName(QStringLiteral("changelog.notes"));
    views << markdown;
    if (i + 1 < notes.size()) views << eulaSpacer(14);
  }
  return views;
}

}  // namespace vx::views
