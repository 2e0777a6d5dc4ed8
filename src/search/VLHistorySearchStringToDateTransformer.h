#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Turns the text of the History's date filters into a day and back. A text counts as a date in
// the short, medium or long date style of the user's locale (QLocale has no medium style: it is
// the long style without the weekday and with abbreviated months), or as an ISO day; the day is
// moved to its first second, or to its last, so that a "since" search covers its whole first day
// and an "until" search its whole last one. Dates are written back in the short style.
class VLHistorySearchStringToDateTransformer {
public:
    explicit VLHistorySearchStringToDateTransformer(bool transformsToStartOfDay = false)
        : m_transformsToStartOfDay(transformsToStartOfDay)
    {
    }

    bool transformsToStartOfDay() const { return m_transformsToStartOfDay; }

    // None for a text that is no date.
    std::optional<QDateTime> transformedValue(const QString& text) const;
    // None for a value that is no date.
    std::optional<QDateTime> transformedValue(const QVariant& value) const;
    QString reverseTransformedValue(const QDateTime& date) const;
    // The date at the start or the end of its day, as the transformer is set.
    QDateTime normalizedDate(const QDateTime& date) const;

    // The locale's date patterns in the order texts are tried: short, medium, long.
    static QStringList datePatterns(const QLocale& locale);

private:
    bool m_transformsToStartOfDay;
};
