#pragma once

#include "VLGitLogOptions.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class VLGitRepository;

// What a history list loads: the revisions (the refs of every kind by default), a path filter and
// the log options, and whether the rows get a graph and the list a count.
struct VLHistoryItemLoadingConfiguration {
    // What a search of the history list filters by. The dates are days ("2024-05-31", or a date
    // and time in ISO form): since the start of the day, until its end.
    enum class SearchKind { Message, Author, Committer, Content, File, Revision, SinceDate, UntilDate };

    QStringList revisions = everyRef();
    // The refs shown when the revisions are a searched revision: the list stays empty unless that
    // revision is an ancestor of one of them. Empty: no check.
    QStringList baseRevisions;
    // The digits of a searched commit hash: git would read a ref of that name first, so the
    // commits whose hashes begin so are looked up and searched instead.
    QString searchedHashPrefix;
    QStringList filePaths;
    // Parents after their children, in date order.
    VLGitLogOptions options{.sortOptions = VLGitLogSortByDate | VLGitLogSortTopological};
    bool drawsGraph = true;
    bool countsCommits = true;
    // With two revisions, a branch and the branch it tracks: mark the commits the first has and
    // the second lacks (ahead, not pushed) and the other way round (behind, not pulled).
    bool shouldLoadTrackingInfo = false;
    // 0 no groups, 1 by day, 2 by week, 3 by month, any other by year; only in date order.
    qint64 groupingType = 0;

    // The default query narrowed by a search; an empty text, or a date search of a text that is no
    // date, leaves it as it is. A search drops the graph: its rows are no longer each other's parents.
    static VLHistoryItemLoadingConfiguration configurationWithSearch(SearchKind kind, const QString& text);
    // Narrows this query by one more search, as configurationWithSearch does; searches of one
    // kind match any of their texts, searches of different kinds all. False when the search left
    // it as it was.
    bool narrowBySearch(SearchKind kind, const QString& text);
    // The refs of every kind take HEAD along while it is detached: at a rebase's stop or on a
    // checked-out commit, the commits made there are on no ref yet. Other revisions stay as they are.
    void includeDetachedHead(const std::shared_ptr<VLGitRepository>& repository);
    // The text matched literally by git's extended regular expressions.
    static QString literalPattern(const QString& text);
    // The day or moment of an ISO text in local time; none when it is no date.
    static std::optional<QDateTime> dateOfSearchText(const QString& text, bool endOfDay);

    // Equal configurations have equal identifiers.
    QString identifier() const;

private:
    static QStringList everyRef();
};
