#pragma once

#include "KDTreeManager.h"
#include "VLGitCommit.h"
#include "VLHistoryDateGroupItem.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class VLGitChangeset;

// The rows of a pull request's commits, built one commit at a time as git lists them and held in
// their final order all along: newest first, each day's group right above that day's commits, a
// commit's loaded files (or a loading row) under it. Commits of the same time keep the order they
// came in. Used by one thread at a time.
class VLPullRequestsCommitsTreeBuilder {
public:
    // The files of the most recently expanded commits, by commit hash.
    using LoadedChangesets = QList<std::pair<QString, std::shared_ptr<VLGitChangeset>>>;

    explicit VLPullRequestsCommitsTreeBuilder(LoadedChangesets changesets);

    void addCommit(const VLGitCommit& commit);
    // The rows so far, registered in a tree of their own.
    const std::shared_ptr<KDTreeManager>& tree() const { return m_tree; }

    static QList<KDTreeNode::Pointer> childItemsOfCommit(const VLGitCommit& commit,
                                                         const LoadedChangesets& changesets);

private:
    struct Place {
        qint64 time;
        bool isGroup;
    };
    void insertItem(const Place& place, const KDTreeNode::Pointer& item);

    const LoadedChangesets m_changesets;
    const std::shared_ptr<KDTreeManager> m_tree = std::make_shared<KDTreeManager>();
    // The place of each root row, in the rows' order.
    std::vector<Place> m_places;
    // The local day of the last commit: commits come mostly in date order, so a day's bounds are
    // looked up once rather than a time zone per commit.
    std::optional<VLHistoryDateGroupItem::GroupSpan> m_daySpan;
    QSet<QDate> m_days;
};
