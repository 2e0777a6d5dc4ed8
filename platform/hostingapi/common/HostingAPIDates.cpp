/*
 * Reads ISO 8601 dates at fixed character positions and leaves whatever does not fit to Qt's
 * parser. The fast path never reports a bad date itself: its "none" only means that Qt decides, so
 * a check added there may be strict without losing dates.
 */
#include "HostingAPIDates.h"

namespace {

// The digits at [from, from + count) as a number; -1 when any is not a digit.
int number(QStringView text, qsizetype from, qsizetype count)
{
    // The caller must have checked that the range lies within the text. With at most four digits
    // asked for, the value cannot overflow.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool isAt(QStringView text, qsizetype index, char16_t c)
{
    return text[index].unicode() == c;
}

// "YYYY-MM-DDTHH:MM:SS", then ".mmm" or nothing, then "Z" or "±HH:MM"; none for any other text.
std::optional<QDateTime> commonShape(QStringView text)
{
    // Twenty is the 19 characters up to the seconds plus at least a "Z", which also keeps the look
    // at index 19 in range.
    if (text.size() < 20 || !isAt(text, 4, u'-') || !isAt(text, 7, u'-') || !isAt(text, 10, u'T') ||
        !isAt(text, 13, u':') || !isAt(text, 16, u':'))
        return std::nullopt;
    const int year = number(text, 0, 4), month = number(text, 5, 2), day = number(text, 8, 2);
    const int hour = number(text, 11, 2), minute = number(text, 14, 2), second = number(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    qsizetype zone = 19;
    int millisecond = 0;
    // With milliseconds the zone starts at 23, so 24 characters are the least. Six decimals, as in
    // ".123456+00:00", pass this step but fail the length checks below, which want 24 or 29
    // characters.
    if (isAt(text, 19, u'.')) {
        // Other precisions Qt rounds in its own way: those go to its reader.
        if (text.size() < 24 || (millisecond = number(text, 20, 3)) < 0)
            return std::nullopt;
        zone = 23;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (text.size() == zone + 1 && isAt(text, zone, u'Z'))
        return QDateTime(date, time, Qt::UTC);
    if (text.size() != zone + 6 || !(isAt(text, zone, u'+') || isAt(text, zone, u'-')) ||
        !isAt(text, zone + 3, u':'))
        return std::nullopt;
    const int offsetHours = number(text, zone + 1, 2), offsetMinutes = number(text, zone + 4, 2);
    if (offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59)
        return std::nullopt;
    // In seconds east of UTC: "+02:00" gives 7200 and "-05:30" gives -(18000 + 1800) = -19800.
    const int offset = (offsetHours * 3600 + offsetMinutes * 60) * (isAt(text, zone, u'-') ? -1 : 1);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

} // namespace

QDateTime HostingAPIDates::fromISOString(QStringView text)
{
    if (std::optional<QDateTime> date = commonShape(text))
        return *date;
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}
