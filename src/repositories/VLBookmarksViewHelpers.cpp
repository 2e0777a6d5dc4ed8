/*
 * Formats the time a repository was last opened as a day and a time in the user's locale.
 */
#include "VLBookmarksViewHelpers.h"

#include <QCoreApplication>
#include <QLocale>

QString VLBookmarksViewHelpers::localizedLastOpenedDateStringValueFromDate(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    // Counts calendar days, not spans of 24 hours: 23:50 seen at 00:10 is "Yesterday". A future
    // date gives a negative count and keeps its long form.
    const qint64 daysAgo = local.date().daysTo(QDate::currentDate());
    QString day = locale.toString(local.date(), QLocale::LongFormat);
    if (daysAgo == 0)
        day = QCoreApplication::translate("VLBookmarksViewHelpers", "Today");
    else if (daysAgo == 1)
        day = QCoreApplication::translate("VLBookmarksViewHelpers", "Yesterday");
    return QStringLiteral("%1 %2").arg(day, locale.toString(local.time(), QLocale::ShortFormat));
}
