/*
 * Reads the release feed and the change log from the cloud service and orders their entries by
 * version, then by build. An update check parses the feed, keeps the releases newer than the
 * installed package, sorts them oldest first and folds them into one release whose notes cover the
 * whole gap. The selection, comparison and Markdown steps are static functions on plain values;
 * the two request coroutines do the network calls around them.
 */
#include "data_layer/models/auto_updater.h"

#include <algorithm>
#include <stdexcept>

#include "platform/platform_services.h"
#include "utils/formatters/date_formatter.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {
namespace {

// Text that is not a whole number, an empty one included, counts as build 0.
qint64 buildNumber(const QString& text) {
  bool ok = false;
  const qint64 n = text.toLongLong(&ok);
  return ok ? n : 0;
}

QString trimmedVersion(const std::optional<QString>& version) { return version ? version->trimmed() : QString(); }

int compareNumbers(qint64 a, qint64 b) { return a < b ? -1 : a > b ? 1 : 0; }

// One element that is not an object fails the whole list with an exception; it is not skipped.
template <class T>
QList<T> readList(const Json& reply) {
  QList<T> out;
  out.reserve(qsizetype(reply.size()));
  for (const Json& element : reply) {
    if (!element.is_object())
      throw JsonTypeError(std::string("type error: a release expected a map, got ") + json::kindName(element));
    out.push_back(T::fromJson(element));
  }
  return out;
}

}  // namespace

QList<qint64> AutoUpdater::_numericVersionCore(const QString& version) {
  const QList<qint64> zero{0, 0, 0};
  if (version.trimmed().isEmpty()) return zero;
  // "2.0.0-rc1+5" is cut to "2.0.0-rc1" and then to "2.0.0". A text that starts with either sign
  // leaves an empty core, which counts as zeros.
  const QString core = version.section(QLatin1Char('+'), 0, 0).section(QLatin1Char('-'), 0, 0).trimmed();
  if (core.isEmpty()) return zero;
  QList<qint64> out;
  for (const QString& part : core.split(QLatin1Char('.'))) {
    bool ok = false;
    const qint64 n = part.toLongLong(&ok);
    // A part that is not a number holds its place as 0, so the later positions keep their weight:
    // "2.x.3" gives [2, 0, 3].
    out << (ok ? n : 0);
  }
  return out;
}

// The first differing position from the left decides, compared as a number: "2.10" against "2.9"
// gives 1, since 10 > 9. "2.1" and "2.1.0" are equal.
int AutoUpdater::_compareSemverLike(const QString& a, const QString& b) {
  const QList<qint64> x = _numericVersionCore(a), y = _numericVersionCore(b);
  for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
    const int c = compareNumbers(i < x.size() ? x[i] : 0, i < y.size() ? y[i] : 0);
    if (c != 0) return c;
  }
  return 0;
}

// The version decides and the build breaks a tie. With 2.1.0 build 44 installed, 2.1.0 build 45 is
// newer and 2.0.9 build 99 is not. "2.1.0-rc1" ties with 2.1.0, because suffixes are ignored, and
// so falls to the build as well.
bool AutoUpdater::_releaseIsNewerThanInstalled(const AppRelease& release, const QString& installedVersion,
                                               const QString& installedBuild) {
  const qint64 installed = buildNumber(installedBuild);
  const QString version = trimmedVersion(release.version);
  if (!version.isEmpty()) {
    const int c = _compareSemverLike(version, installedVersion);
    if (c != 0) return c > 0;
  }
  // Reached on equal versions or when the release names none. A release without a build counts as
  // 0.
  return installed < release.build.value_or(0);
}

int AutoUpdater::_compareReleasesAscending(const AppRelease& a, const AppRelease& b) {
  const QString va = a.version ? a.version->trimmed() : QStringLiteral("0.0.0");
  const QString vb = b.version ? b.version->trimmed() : QStringLiteral("0.0.0");
  const int c = _compareSemverLike(va, vb);
  return c != 0 ? c : compareNumbers(a.build.value_or(0), b.build.value_or(0));
}

// Negating the version result and swapping the build arguments reverses the order: 2.1.0 against
// 2.0.0 gives -1, and at equal versions build 45 goes before 44.
int AutoUpdater::_compareReleaseNotesDescending(const ReleaseNote& a, const ReleaseNote& b) {
  const QString va = a.version ? a.version->trimmed() : QStringLiteral("0.0.0");
  const QString vb = b.version ? b.version->trimmed() : QStringLiteral("0.0.0");
  const int c = _compareSemverLike(va, vb);
  return c != 0 ? -c : compareNumbers(b.build.value_or(0), a.build.value_or(0));
}

QList<AppRelease> AutoUpdater::_pendingReleases(const QList<AppRelease>& releases, const QString& installedVersion,
                                                const QString& installedBuild) {
  QList<AppRelease> pending;
  for (const AppRelease& r : releases)
    if (_releaseIsNewerThanInstalled(r, installedVersion, installedBuild)) pending << r;
  // Callers rely on the ascending order: the last element is taken as the newest. Entries that
  // compare equal keep the feed's order, so the later one counts as newer.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const AppRelease& a, const AppRelease& b) { return _compareReleasesAscending(a, b) < 0; });
  return pending;
}

QString AutoUpdater::_markdownForPendingReleases(const QList<AppRelease>& pending) {
  if (pending.isEmpty()) return QString();
  const QString dash = QString(QChar(0x2014));
  QString out;
  for (auto it = pending.crbegin(); it != pending.crend(); ++it) {
    out += QLatin1Char('\n');
    if (pending.size() >= 2) {
      const QString version = it->version && !it->version->isEmpty() ? *it->version : QStringLiteral("?");
      DateFormatOptions options;
      options.format = DateFormatterType::completeWithoutDayname;
      const QString date = it->pubDate ? DateFormatter::toHuman(*it->pubDate, options) : dash;
      out += QStringLiteral("**") + version + QLatin1Char('.') + QString::number(it->build.value_or(0)) +
             QLatin1Char(' ') + dash + QLatin1Char(' ') + date + QStringLiteral("**\n\n");
    }
    const QString notes = it->releaseNotes ? it->releaseNotes->trimmed() : QString();
    out += (notes.isEmpty() ? QStringLiteral("(No release notes)") : notes) + QLatin1Char('\n');
  }
  return out.trimmed();
}

QCoro::Task<std::optional<AppRelease>> AutoUpdater::checkForUpdatesRequest() {
  const Json reply = co_await get(QStringLiteral("api/landlord/updates/windows/releases.json"), QString());
  if (!reply.is_array()) co_return std::nullopt;
  const QList<AppRelease> releases = readList<AppRelease>(reply);
  if (releases.isEmpty()) co_return std::nullopt;
  auto* registry = platform::services();
  const platform::PackageInfo* package = registry ? registry->packageInfo() : nullptr;
  // Checked after the feed, so an empty or non-list reply ends without an error even when there is
  // no package information.
  if (!package) throw std::runtime_error("the package information is not available");
  const QString version = package->version(), build = package->buildNumber();
  const QList<AppRelease> pending = _pendingReleases(releases, version, build);
  if (pending.isEmpty()) co_return std::nullopt;
  // A copy: replacing its notes leaves the list that the summary is built from unchanged.
  AppRelease newest = pending.last();
  newest.releaseNotes = _markdownForPendingReleases(pending);
  newest.currentVersion = version + QLatin1Char('.') + build;
  co_return newest;
}

QCoro::Task<QList<ReleaseNote>> AutoUpdater::fetchChangelogRequest() {
  const Json reply = co_await get(QStringLiteral("api/landlord/updates/changelog.json"), QString());
  if (!reply.is_array()) co_return QList<ReleaseNote>();
  QList<ReleaseNote> notes = readList<ReleaseNote>(reply);
  std::stable_sort(notes.begin(), notes.end(),
                   [](const ReleaseNote& a, const ReleaseNote& b) { return _compareReleaseNotesDescending(a, b) < 0; });
  co_return notes;
}

}  // namespace vx
