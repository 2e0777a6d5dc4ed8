#include "VLHistoryDateGroupItem.h"

#include <QCoreApplication>
#include <QLocale>

namespace {
enum GroupingType : qint64 { Day = 1, Week = 2, Month = 3 };

QDate localDate(qint64 time)
{
    return QDateTime::fromSecsSinceEpoch(time).toLocalTime().date();
}

// The week of the month as calendars count it: the first week ends on the day before the
// locale's first day of the week.
int weekOfMonth(const QDate& date)
{
    const int firstDay = int(QLocale().firstDayOfWeek());
    const int offset = (QDate(date.year(), date.month(), 1).dayOfWeek() - firstDay + 7) % 7;
    return (date.day() - 1 + offset) / 7 + 1;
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
        return locale.toString(day, QLocale::ShortFormat);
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
