/*
 * Turns file statuses, remote operation types and dates into the words and icon names that views
 * show. For dates, userDateFormatStyle reads the preference, and the caller hands a style to
 * localizedStringValueFromDate, which does not look at the preference itself. The relative style
 * falls back to the absolute one for dates that lie ahead.
 */
#include "VLGitViewHelpers.h"

#include "UserDefaults.h"
#include "VLGitRemoteActivity.h"

#include <QCoreApplication>

QString VLGitViewHelpers::displayTitleForFileStatus(VLGitFileStatus status)
{
    // The cases only pick a marked literal, and the one translate call at the end looks it up. A
    // status without a word leaves this null and gives an empty text.
    const char* word = nullptr;
    switch (status) {
    case VLGitFileStatus::None:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "none");
        break;
    case VLGitFileStatus::Untracked:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "untracked");
        break;
    case VLGitFileStatus::Ignored:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "ignored");
        break;
    case VLGitFileStatus::Unchanged:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "unchanged");
        break;
    case VLGitFileStatus::Added:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "added");
        break;
    case VLGitFileStatus::Copied:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "copied");
        break;
    case VLGitFileStatus::Modified:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "modified");
        break;
    case VLGitFileStatus::Renamed:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "renamed");
        break;
    case VLGitFileStatus::TypeChanged:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "type changed");
        break;
    case VLGitFileStatus::Deleted:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "deleted");
        break;
    case VLGitFileStatus::Unmerged:
        word = QT_TRANSLATE_NOOP("VLGitViewHelpers", "unmerged");
        break;
    case VLGitFileStatus::DirtySubmodule:
        break;
    }
    return word ? QCoreApplication::translate("VLGitViewHelpers", word) : QString();
}

std::optional<QString> VLGitViewHelpers::iconForRemoteActivityOperationType(VLGitRemoteOperationType type)
{
    // LFS operations share the icons of their plain counterparts; a value outside the cases has no
    // icon.
    switch (type) {
    case VLGitRemoteOperationType::Fetch:
    case VLGitRemoteOperationType::LFSFetch:
        return QStringLiteral("activity_icon_fetch");
    case VLGitRemoteOperationType::Push:
    case VLGitRemoteOperationType::LFSPush:
        return QStringLiteral("activity_icon_push");
    case VLGitRemoteOperationType::Pull:
    case VLGitRemoteOperationType::LFSPull:
        return QStringLiteral("activity_icon_pull");
    }
    return std::nullopt;
}

namespace {

// Every call below passes a count of at least 1. The singular text has no "%1", so arg() is
// applied only to the plural.
QString ago(qint64 count, const char* one, const char* many)
{
    return count == 1 ? QCoreApplication::translate("VLGitViewHelpers", one)
                      : QCoreApplication::translate("VLGitViewHelpers", many).arg(count);
}

} // namespace

VLGitViewHelpers::DateFormatStyle VLGitViewHelpers::userDateFormatStyle()
{
    // Any value other than the relative one gives Absolute.
    return UserDefaults::standardUserDefaults().stringForKey(QString::fromLatin1(VLUserDefaultsDateFormat)) ==
                   QLatin1String(VLUserDefaultsDateFormatRelative)
               ? DateFormatStyle::Relative
               : DateFormatStyle::Absolute;
}

QString VLGitViewHelpers::localizedStringValueFromDate(const QDateTime& date, DateFormatStyle style,
                                                       bool includesTime, const QDateTime& now)
{
    const QLocale locale;
    // Written in the time zone the date itself carries; only the day count further down converts
    // to local time.
    if (style == DateFormatStyle::Absolute)
        return includesTime ? locale.toString(date, QLocale::ShortFormat)
                            : locale.toString(date.date(), QLocale::ShortFormat);
    const qint64 seconds = date.secsTo(now);
    // A date ahead of now (a committer's clock or zone set wrong) is no time ago: it reads as the
    // date itself, where it said "just now" of a commit years ahead. Clocks a minute apart still
    // read "just now".
    if (includesTime && seconds < -60)
        return localizedStringValueFromDate(date, DateFormatStyle::Absolute, includesTime, now);
    // With the time asked for, elapsed time decides before the calendar does: 23 hours back reads
    // "23 hours ago" even if that was yesterday. Units round down, so 90 seconds give 90 / 60 = 1,
    // "1 minute ago", and 7199 seconds still give "1 hour ago".
    if (includesTime && seconds < 60 * 60 * 24) {
        if (seconds < 60)
            return QCoreApplication::translate("VLGitViewHelpers", "just now");
        if (seconds < 60 * 60)
            return ago(seconds / 60, "1 minute ago", "%1 minutes ago");
        return ago(seconds / 3600, "1 hour ago", "%1 hours ago");
    }
    // Days as the user's calendar counts them, whichever time zone each date came in.
    const qint64 days = date.toLocalTime().date().daysTo(now.toLocalTime().date());
    // Only a call without the time gets here with a day ahead, since the check above has dealt
    // with the others. The nested call returns at once from its absolute branch, so it cannot
    // recurse further.
    if (days < 0)
        return localizedStringValueFromDate(date, DateFormatStyle::Absolute, includesTime, now);
    if (days == 0)
        return QCoreApplication::translate("VLGitViewHelpers", "today");
    if (days == 1)
        return QCoreApplication::translate("VLGitViewHelpers", "yesterday");
    if (days < 14)
        return ago(days, "1 day ago", "%1 days ago");
    // Weeks and months start at two whole ones: 13 days stay in days, 14 give 14 / 7 = 2 weeks, 59
    // give 8 weeks and 60 give 60 / 30 = 2 months. A month counts as 30 days and a year as 365, so
    // 364 days read "12 months ago" and 365 "1 year ago".
    if (days < 60)
        return ago(days / 7, "1 week ago", "%1 weeks ago");
    if (days < 365)
        return ago(days / 30, "1 month ago", "%1 months ago");
    return ago(days / 365, "1 year ago", "%1 years ago");
}
