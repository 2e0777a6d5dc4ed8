#pragma once

#include <QDateTime>
#include <QString>

// The heading row of a date group of a history list: the committer date of the group's first
// commit and how the list groups. Its graph is that commit's row's, so lanes run through it.
class VLHistoryDateGroupItem {
public:
    // The grouping type of a list grouped by day.
    static constexpr qint64 DayGrouping = 1;

    VLHistoryDateGroupItem() = default;
    VLHistoryDateGroupItem(qsizetype firstCommitIndex, qint64 committerTime, qint64 groupingType,
                           bool drawsGraph, qsizetype groupNumber);

    // Index of the group's first commit among the list's commits.
    qsizetype firstCommitIndex() const { return m_firstCommitIndex; }
    QDateTime date() const;
    qint64 groupingType() const { return m_groupingType; }
    bool drawsGraph() const { return m_drawsGraph; }
    qsizetype groupNumber() const { return m_groupNumber; }
    // "March 2026", "Week 2 of Mar 2026 (CW11)", the day's short date, or "Group" for any other
    // grouping.
    QString title() const;

    // The group a commit of that committer time falls into, as a comparable key; the same key
    // means the same group.
    static qint64 groupKey(qint64 committerTime, qint64 groupingType);
    // The committer times around one that fall into its group, from `startTime` up to `endTime`
    // (excluded), with the group's key: a list grouping many commits converts a time to a local
    // date once a group rather than once a commit.
    struct GroupSpan {
        qint64 key = 0;
        qint64 startTime = 0;
        qint64 endTime = 0;
        bool contains(qint64 committerTime) const { return committerTime >= startTime && committerTime < endTime; }
    };
    static GroupSpan groupSpan(qint64 committerTime, qint64 groupingType);

private:
    qsizetype m_firstCommitIndex = 0;
    qint64 m_committerTime = 0;
    qint64 m_groupingType = 0;
    bool m_drawsGraph = false;
    qsizetype m_groupNumber = 0;
};
