#pragma once

#include <QList>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/record_fields.h"
#include "utils/timestamp.h"
#include "data_layer/contracts/cloud_gate.h"

namespace vx {

// One entry of the desktop release feed.
struct AppRelease {
  std::optional<bool> critical;
  std::optional<QString> version;  // dotted numbers, optionally "-pre-release" and "+build"
  std::optional<qint64> build;
  std::optional<QString> channel;
  std::optional<QString> platform;
  std::optional<QString> url;  // the installer, absolute or relative to the service
  std::optional<QString> md5;  // the installer's digest, hexadecimal
  std::optional<Timestamp> pubDate;
  std::optional<QString> releaseNotes;  // Markdown
  // Not sent by the feed: the installed version, ".", the installed build number.
  std::optional<QString> currentVersion;

  static auto fields() {
    using data::field;
    using A = AppRelease;
    return std::make_tuple(field<A>("critical", &A::critical), field<A>("version", &A::version),
                           field<A>("build", &A::build), field<A>("channel", &A::channel),
                           field<A>("platform", &A::platform), field<A>("url", &A::url), field<A>("md5", &A::md5),
                           field<A>("pub_date", &A::pubDate), field<A>("release_notes", &A::releaseNotes),
                           field<A>("currentVersion", &A::currentVersion));
  }
  static AppRelease fromJson(const Json& json) { return data::readFields<AppRelease>(json); }
  Json toJson() const { return data::writeFields(*this); }
  bool operator==(const AppRelease&) const = default;
};

// One entry of the change log.
struct ReleaseNote {
  std::optional<QString> version;
  std::optional<qint64> build;
  std::optional<QString> channel;
  std::optional<bool> critical;
  std::optional<QString> releaseNotes;  // Markdown
  std::optional<Timestamp> publishedAt;

  static auto fields() {
    using data::field;
    using N = ReleaseNote;
    return std::make_tuple(field<N>("version", &N::version), field<N>("build", &N::build),
                           field<N>("channel", &N::channel), field<N>("critical", &N::critical),
                           field<N>("release_notes", &N::releaseNotes), field<N>("published_at", &N::publishedAt));
  }
  static ReleaseNote fromJson(const Json& json) { return data::readFields<ReleaseNote>(json); }
  Json toJson() const { return data::writeFields(*this); }
  bool operator==(const ReleaseNote&) const = default;
};

// The desktop release feed of the cloud service and the version comparison it rests on.
class AutoUpdater : public data::ApiModel {
public:
  // The newest release newer than the installed application, its notes replaced by a Markdown
  // summary of every newer release and "currentVersion" set; none when nothing is newer or the
  // feed is not a list.
  template <class Access = data::CloudAccess>
  QCoro::Task<std::optional<AppRelease>> checkForUpdates() {
    data::requireCloudAccess<Access>();
    return checkForUpdatesRequest();
  }
  // The change log, newest first; empty when the reply is not a list.
  template <class Access = data::CloudAccess>
  QCoro::Task<QList<ReleaseNote>> fetchChangelog() {
    data::requireCloudAccess<Access>();
    return fetchChangelogRequest();
  }

  // The releases newer than the installed version and build number text, oldest first.
  static QList<AppRelease> _pendingReleases(const QList<AppRelease>& releases, const QString& installedVersion,
                                            const QString& installedBuild);
  static bool _releaseIsNewerThanInstalled(const AppRelease& release, const QString& installedVersion,
                                           const QString& installedBuild);
  static int _compareReleasesAscending(const AppRelease& a, const AppRelease& b);
  static int _compareReleaseNotesDescending(const ReleaseNote& a, const ReleaseNote& b);
  // -1, 0 or 1 on the numeric cores; a missing position counts as 0.
  static int _compareSemverLike(const QString& a, const QString& b);
  // "2.10" gives [2, 10], "v2.1" [0, 1], "2.0.0-rc1+5" [2, 0, 0], an empty text [0, 0, 0].
  static QList<qint64> _numericVersionCore(const QString& version);
  // Newest first; a bold heading per release when there are two or more.
  static QString _markdownForPendingReleases(const QList<AppRelease>& pending);

private:
  QCoro::Task<std::optional<AppRelease>> checkForUpdatesRequest();
  QCoro::Task<QList<ReleaseNote>> fetchChangelogRequest();
};

}  // namespace vx
