#pragma once

#include <QDateTime>
#include <QString>

class VLBookmarksViewHelpers {
public:
    // Long date, short time, "Today" and "Yesterday" for those days; empty for an invalid date.
    static QString localizedLastOpenedDateStringValueFromDate(const QDateTime& date);
};
