#pragma once

#include "VLGitLogOptions.h"

#include <QString>
#include <QStringList>

// What a history list loads: the revisions (the refs of every kind by default), a path filter and
// the log options, and whether the rows get a graph and the list a count.
struct VLHistoryItemLoadingConfiguration {
    // What a search of the history list filters by.
    enum class SearchKind { Message, Author, Committer, Content, File, Revision };

    QStringList revisions{QStringLiteral("--branches"), QStringLiteral("--remotes"),
                          QStringLiteral("--tags")};
    // The refs shown when the revisions are a searched revision: the list stays empty unless that
    // revision is an ancestor of one of them. Empty: no check.
    QStringList baseRevisions;
    QStringList filePaths;
    // Parents after their children, in date order.
    VLGitLogOptions options{.sortOptions = VLGitLogSortByDate | VLGitLogSortTopological};
    bool drawsGraph = true;
    bool countsCommits = true;
    // 0 no groups, 1 by day, 2 by week, 3 by month, any other by year; only in date order.
    qint64 groupingType = 0;

    // The default query narrowed by a search; an empty text leaves it as it is. A search drops
    // the graph: its rows are no longer each other's parents.
    static VLHistoryItemLoadingConfiguration configurationWithSearch(SearchKind kind, const QString& text);
    // The text matched literally by git's extended regular expressions.
    static QString literalPattern(const QString& text);

    // Equal configurations have equal identifiers.
    QString identifier() const;
};
