/*
 * Parses typed text into a day and moves it to the first or last second of that day in local time.
 * Text goes through the locale's patterns in order, then through the ISO form, and the first valid
 * reading wins. Date values skip the parsing and are only normalized, and writing back normalizes
 * too, so every direction agrees on which local day is meant.
 */
#include "VLHistorySearchStringToDateTransformer.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The long style without its weekday: "dddd, MMMM d, yyyy" reads "MMMM d, yyyy".
QString withoutWeekday(QString pattern)
{
    // The weekday may lead or trail, and its separators go with it: "yyyy MMMM d, dddd" becomes
    // "yyyy MMMM d". One in the middle of a pattern stays.
    static const QRegularExpression weekday(QStringLiteral("^\\s*dddd[\\s,.]*|[\\s,.]*dddd\\s*$"));
    return pattern.remove(weekday).trimmed();
}

// Two-digit years fall within the hundred years that end twenty years from now, as people mean
// them ("1/2/24" is 2024); QDate reads them as 19xx.
QDate withCenturyOfTwoDigitYear(QDate date)
{
    const int latest = QDate::currentDate().year() + 20;
    // If the current year were 2025, the latest would be 2045: 1924 moves to 2024 and stops there,
    // while 1950 stays, as 2050 is too late.
    while (date.year() + 100 <= latest)
        date = date.addYears(100);
    return date;
}

std::optional<QDate> dateOfText(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const QString& pattern : VLHistorySearchStringToDateTransformer::datePatterns(locale)) {
        // "yyyy" also contains "yy", so the longer run has to be ruled out first.
        const bool twoDigitYear =
            !pattern.contains(QStringLiteral("yyy")) && pattern.contains(QStringLiteral("yy"));
        const QDate date = locale.toDate(trimmed, pattern);
        if (date.isValid())
            return twoDigitYear ? withCenturyOfTwoDigitYear(date) : date;
        if (twoDigitYear) {
            // A short style text with the year written out.
            QString fullYear = pattern;
            // "1/2/2024" fails under "M/d/yy" and is read here with "M/d/yyyy". The replacement
            // relies on the pattern having no longer run of y, which would be doubled as well. A
            // year written out is taken as it stands, so 1924 remains 1924.
            fullYear.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
            const QDate written = locale.toDate(trimmed, fullYear);
            if (written.isValid())
                return written;
        }
    }
    const QDate iso = QDate::fromString(trimmed, Qt::ISODate);
    if (iso.isValid())
        return iso;
    return std::nullopt;
}

} // namespace

QStringList VLHistorySearchStringToDateTransformer::datePatterns(const QLocale& locale)
{
    const QString longPattern = withoutWeekday(locale.dateFormat(QLocale::LongFormat));
    // A long style that has no "MMMM" gives a medium pattern equal to the long one.
    QString mediumPattern = longPattern;
    mediumPattern.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return {locale.dateFormat(QLocale::ShortFormat), mediumPattern, longPattern};
}

std::optional<QDateTime> VLHistorySearchStringToDateTransformer::transformedValue(const QString& text) const
{
    const std::optional<QDate> date = dateOfText(text, QLocale());
    if (!date)
        return std::nullopt;
    return normalizedDate(QDateTime(*date, QTime(0, 0)));
}

std::optional<QDateTime> VLHistorySearchStringToDateTransformer::transformedValue(const QVariant& value) const
{
    // Only these two exact types are accepted; a bare QDate, for instance, gives none.
    if (value.typeId() == QMetaType::QDateTime)
        return normalizedDate(value.toDateTime());
    if (value.typeId() == QMetaType::QString)
        return transformedValue(value.toString());
    return std::nullopt;
}

QString VLHistorySearchStringToDateTransformer::reverseTransformedValue(const QDateTime& date) const
{
    if (!date.isValid())
        return {};
    const QLocale locale;
    return locale.toString(normalizedDate(date).date(), locale.dateFormat(QLocale::ShortFormat));
}

QDateTime VLHistorySearchStringToDateTransformer::normalizedDate(const QDateTime& date) const
{
    // The day is taken after the conversion to local time: 23:30 UTC on the 1st belongs to the 2nd
    // for a user one hour ahead.
    const QDateTime local = date.toLocalTime();
    return QDateTime(local.date(), m_transformsToStartOfDay ? QTime(0, 0, 0) : QTime(23, 59, 59));
}
