#include "VLHistoryDateGroupItem.h"

#include "VLGitViewHelpers.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTimeZone>

namespace {
enum GroupingType : qint64 { Day = VLHistoryDateGroupItem::DayGrouping, Week = 2, Month = 3 };

QDate localDate(qint64 time)
{
    return QDateTime::fromSecsSinceEpoch(time).toLocalTime().date();
}

// The days of the month's first week before its first day: the first week ends on the day before
// the locale's first day of the week.
int firstWeekOffset(const QDate& date)
{
    const int firstDay = int(QLocale().firstDayOfWeek());
    return (QDate(date.year(), date.month(), 1).dayOfWeek() - firstDay + 7) % 7;
}

// The week of the month as calendars count it.
int weekOfMonth(const QDate& date)
{
    return (date.day() - 1 + firstWeekOffset(date)) / 7 + 1;
}
} // namespace

VLHistoryDateGroupItem::VLHistoryDateGroupItem(qsizetype firstCommitIndex, qint64 committerTime,
                                               qint64 groupingType, bool drawsGraph, qsizetype groupNumber)
    : m_firstCommitIndex(firstCommitIndex)
    , m_committerTime(committerTime)
    , m_groupingType(groupingType)
    , m_drawsGraph(drawsGraph)
    , m_groupNumber(groupNumber)
{
}

QDateTime VLHistoryDateGroupItem::date() const
{
    return QDateTime::fromSecsSinceEpoch(m_committerTime);
}

QString VLHistoryDateGroupItem::title() const
{
    const QLocale locale;
    const QDate day = localDate(m_committerTime);
    switch (m_groupingType) {
    case Month:
        return locale.toString(day, QStringLiteral("MMMM yyyy"));
    case Week:
        return QCoreApplication::translate("VLHistoryDateGroupItem", "Week %1 of %2 (CW%3)")
            .arg(weekOfMonth(day))
            .arg(locale.toString(day, QStringLiteral("MMM yyyy")))
            .arg(day.weekNumber());
    case Day:
        return VLGitViewHelpers::localizedStringValueFromDate(day.startOfDay(),
                                                              VLGitViewHelpers::userDateFormatStyle(), false);
    default:
        return QCoreApplication::translate("VLHistoryDateGroupItem", "Group");
    }
}

qint64 VLHistoryDateGroupItem::groupKey(qint64 committerTime, qint64 groupingType)
{
    const QDate day = localDate(committerTime);
    switch (groupingType) {
    case Day:
        return day.toJulianDay();
    case Week:
        return (qint64(day.year()) * 100 + day.month()) * 10 + weekOfMonth(day);
    case Month:
        return qint64(day.year()) * 100 + day.month();
    default:
        return day.year();
    }
}

VLHistoryDateGroupItem::GroupSpan VLHistoryDateGroupItem::groupSpan(qint64 committerTime, qint64 groupingType)
{
    const qint64 key = groupKey(committerTime, groupingType);
    const QDate day = localDate(committerTime);
    QDate first = day;
    QDate next = day.addDays(1);
    switch (groupingType) {
    case Day:
        break;
    case Week: {
        const int offset = firstWeekOffset(day);
        const int week = weekOfMonth(day);
        first = QDate(day.year(), day.month(), std::max(1, 7 * (week - 1) - offset + 1));
        next = QDate(day.year(), day.month(), std::min(day.daysInMonth(), 7 * week - offset)).addDays(1);
        break;
    }
    case Month:
        first = QDate(day.year(), day.month(), 1);
        next = first.addMonths(1);
        break;
    default:
        first = QDate(day.year(), 1, 1);
        next = first.addYears(1);
        break;
    }
    // Local dates follow the time only while its offset from UTC stays: across a change (a clock
    // set back over midnight) a later time can fall on an earlier day. The span ends at the
    // changes of the local time zone around it; without their list, it is the one time.
    const GroupSpan single{key, committerTime, committerTime + 1};
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(committerTime, Qt::UTC);
    if (!zone.isValid() || !zone.hasTransitions() ||
        zone.offsetFromUtc(moment) != QDateTime::fromSecsSinceEpoch(committerTime).offsetFromUtc())
        return single;
    GroupSpan span{key, first.startOfDay().toSecsSinceEpoch(), next.startOfDay().toSecsSinceEpoch()};
    const QTimeZone::OffsetData previous = zone.previousTransition(moment.addSecs(1));
    const QTimeZone::OffsetData following = zone.nextTransition(moment);
    if (previous.atUtc.isValid())
        span.startTime = std::max(span.startTime, previous.atUtc.toSecsSinceEpoch());
    if (following.atUtc.isValid())
        span.endTime = std::min(span.endTime, following.atUtc.toSecsSinceEpoch());
    return span.contains(committerTime) ? span : single;
}
