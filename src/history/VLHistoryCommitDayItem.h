#pragma once

#include <QDateTime>
#include <QString>

// One calendar day of a history list: the hash of the first listed commit of that day, the day of
// the month as text ("5") and that commit's committer date.
class VLHistoryCommitDayItem {
public:
    // An empty revision is a programming error.
    VLHistoryCommitDayItem(const QString& revision, const QString& day, const QDateTime& date);

    const QString& revision() const { return m_revision; }
    const QString& day() const { return m_day; }
    const QDateTime& date() const { return m_date; }

    friend bool operator==(const VLHistoryCommitDayItem&, const VLHistoryCommitDayItem&) = default;

private:
    QString m_revision;
    QString m_day;
    QDateTime m_date;
};
