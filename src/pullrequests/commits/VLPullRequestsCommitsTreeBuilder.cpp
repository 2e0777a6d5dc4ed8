#include "VLPullRequestsCommitsTreeBuilder.h"

#include "VLGitChangeset.h"
#include "VLPullRequestsCommitsItem.h"

#include <algorithm>

namespace {

using Item = VLPullRequestsCommitsItem;

std::shared_ptr<VLGitChangeset>
loadedChangesetForCommitHash(const QString& commitHash, const VLPullRequestsCommitsTreeBuilder::LoadedChangesets& changesets)
{
    for (const auto& [hash, changeset] : changesets)
        if (hash == commitHash)
            return changeset;
    return nullptr;
}

} // namespace

VLPullRequestsCommitsTreeBuilder::VLPullRequestsCommitsTreeBuilder(LoadedChangesets changesets)
    : m_changesets(std::move(changesets))
{
}

QList<KDTreeNode::Pointer> VLPullRequestsCommitsTreeBuilder::childItemsOfCommit(const VLGitCommit& commit,
                                                                              const LoadedChangesets& changesets)
{
    QList<KDTreeNode::Pointer> children;
    // No loaded files, no hash to spell: 10,000 of them took about 2 ms.
    const auto changeset = changesets.isEmpty() ? nullptr : loadedChangesetForCommitHash(commit.commitHash(), changesets);
    if (!changeset) {
        children.append(Item::loadingItemWithCommit(commit));
        return children;
    }
    if (changeset->entries().isEmpty())
        children.append(Item::emptyChangesetItemWithCommit(commit));
    for (const VLGitChangesetEntry& entry : changeset->entries())
        children.append(Item::changesetEntryItemWithChangesetEntry(std::make_shared<const VLGitChangesetEntry>(entry),
                                                                   commit));
    return children;
}

void VLPullRequestsCommitsTreeBuilder::addCommit(const VLGitCommit& commit)
{
    auto item = Item::commitItemWithCommit(commit);
    item->addChildNodes(childItemsOfCommit(commit, m_changesets));
    const qint64 time = commit.gitCommit().committerTime();
    insertItem({time * 1000, false}, item);
    if (m_daySpan && m_daySpan->contains(time))
        return;
    m_daySpan = VLHistoryDateGroupItem::groupSpan(time, VLHistoryDateGroupItem::DayGrouping);
    const QDate day = QDate::fromJulianDay(m_daySpan->key);
    if (m_days.contains(day))
        return;
    m_days.insert(day);
    auto group = Item::dateGroupItemWithLocalDate(day);
    insertItem({group->date().toMSecsSinceEpoch(), true}, group);
}

void VLPullRequestsCommitsTreeBuilder::insertItem(const Place& place, const KDTreeNode::Pointer& item)
{
    // Newest first; a day's group, at its last second, stands right above its commits (also above
    // one made at that very second). After every row it does not precede: rows that tie keep the
    // order they came in, and a row in date order goes at the end.
    const auto position = std::upper_bound(m_places.begin(), m_places.end(), place, [](const Place& a, const Place& b) {
        if (a.time != b.time)
            return a.time > b.time;
        return a.isGroup && !b.isGroup;
    });
    const auto index = qsizetype(position - m_places.begin());
    // A commit listed twice counts once, the first.
    if (m_tree->insertNode(nullptr, item, index))
        m_places.insert(position, place);
}
