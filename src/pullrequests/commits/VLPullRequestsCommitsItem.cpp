/*
 * Builds the rows of the commit list and brings a shown row up to date from a newly built one.
 * Each factory forms the identifier from the row's content and a suffix for its kind, which is how
 * a rebuilt row is recognised as one already shown. The update methods then take over the new
 * content and answer whether the row looks different.
 */
#include "VLPullRequestsCommitsItem.h"

#include "VLGitChangesetEntry.h"

namespace {

using Item = VLPullRequestsCommitsItem;

// Compares content rather than pointers, because a repeated load may bring a new entry object for
// an unchanged file.
bool sameEntry(const VLGitChangesetEntry& a, const VLGitChangesetEntry& b)
{
    return a.filePath == b.filePath && a.oldFilePath == b.oldFilePath && a.fileStatus == b.fileStatus &&
           a.linesAdded == b.linesAdded && a.linesDeleted == b.linesDeleted && a.objectHash == b.objectHash;
}

} // namespace

// A signature on one side only counts as a difference; none on either side counts as the same.
bool VLPullRequestsCommitsItem::showsSameCommit(const VLGitCommit& commit, const VLGitCommit& otherCommit)
{
    if (!(commit == otherCommit))
        return false;
    const auto first = commit.gpgSignature();
    const auto second = otherCommit.gpgSignature();
    if (first.has_value() != second.has_value())
        return false;
    return !first || (first->status() == second->status() && first->fingerprint() == second->fingerprint());
}

VLPullRequestsCommitsItem::VLPullRequestsCommitsItem(Kind kind, QString identifier)
    : KDTreeNode(std::move(identifier))
    , m_kind(kind)
{
}

// changesetDidLoad() in the item controller spells out the same suffix to find a row, so the two
// must change together.
QString VLPullRequestsCommitsItem::identifierWithCommit(const VLGitCommit& commit)
{
    return commit.commitHash() + QStringLiteral("CommitItem");
}

std::shared_ptr<Item> VLPullRequestsCommitsItem::commitItemWithCommit(const VLGitCommit& commit)
{
    auto item = std::make_shared<Item>(Kind::Commit, identifierWithCommit(commit));
    item->m_commit = commit;
    item->m_date = commit.committerDate();
    return item;
}

std::shared_ptr<Item> VLPullRequestsCommitsItem::dateGroupItemWithLocalDate(const QDate& day)
{
    // Held as the instant in UTC: comparing it costs no time-zone lookups.
    const QDateTime endOfDay = QDateTime(day, QTime(23, 59, 59)).toUTC();
    // At UTC+1 the day 2024-03-05 gives "2024-03-05T22:59:59ZDateGroupItem"; under another offset
    // the same day gets another identifier.
    auto item = std::make_shared<Item>(Kind::DateGroup, endOfDay.toString(Qt::ISODate) + QStringLiteral("DateGroupItem"));
    item->m_date = endOfDay;
    return item;
}

std::shared_ptr<Item>
VLPullRequestsCommitsItem::changesetEntryItemWithChangesetEntry(const std::shared_ptr<const VLGitChangesetEntry>& entry,
                                                                 const VLGitCommit& commit)
{
    // The path alone would clash when two commits change the same file, so the hash is part of the
    // identifier. The entry must not be null.
    auto item = std::make_shared<Item>(Kind::ChangesetEntry,
                                       entry->filePath + commit.commitHash() + QStringLiteral("ChangesetEntryItem"));
    item->m_changesetEntry = entry;
    item->m_commit = commit;
    return item;
}

std::shared_ptr<Item> VLPullRequestsCommitsItem::loadingItemWithCommit(const VLGitCommit& commit)
{
    // The loading, empty and error placeholders of one commit have different suffixes, so going
    // from one to another replaces the row instead of updating it.
    auto item = std::make_shared<Item>(Kind::Loading, commit.commitHash() + QStringLiteral("LoadingItem"));
    item->m_commit = commit;
    return item;
}

std::shared_ptr<Item> VLPullRequestsCommitsItem::emptyChangesetItemWithCommit(const VLGitCommit& commit)
{
    auto item = std::make_shared<Item>(Kind::EmptyChangeset, commit.commitHash() + QStringLiteral("EmptyChangesetItem"));
    item->m_commit = commit;
    return item;
}

std::shared_ptr<Item> VLPullRequestsCommitsItem::errorItemWithCommit(const VLGitCommit& commit, const QString& message)
{
    auto item = std::make_shared<Item>(Kind::Error, commit.commitHash() + QStringLiteral("ErrorItem"));
    item->m_commit = commit;
    item->m_message = message;
    return item;
}

bool VLPullRequestsCommitsItem::updateWithCommit(const VLGitCommit& commit)
{
    if (m_kind != Kind::Commit)
        return false;
    // Worked out before the assignments, after which both sides would be equal. The new commit is
    // kept even when the answer is false.
    const bool changed = !showsSameCommit(m_commit, commit) || m_date != commit.committerDate();
    m_commit = commit;
    m_date = commit.committerDate();
    return changed;
}

bool VLPullRequestsCommitsItem::updateWithItem(const VLPullRequestsCommitsItem& item)
{
    if (item.m_kind != m_kind)
        return false;
    switch (m_kind) {
    case Kind::Commit:
        return updateWithCommit(item.m_commit);
    case Kind::ChangesetEntry: {
        // A missing entry on either side counts as a change, which also keeps sameEntry() from
        // dereferencing null.
        const bool changed = !m_changesetEntry || !item.m_changesetEntry ||
                             !sameEntry(*m_changesetEntry, *item.m_changesetEntry);
        m_changesetEntry = item.m_changesetEntry;
        m_commit = item.m_commit;
        return changed;
    }
    case Kind::Error: {
        const bool changed = m_message != item.m_message;
        m_message = item.m_message;
        return changed;
    }
    // The identifier already fixes what these rows show, a day or a commit's placeholder, so there
    // is nothing to take over.
    case Kind::DateGroup:
    case Kind::Loading:
    case Kind::EmptyChangeset:
        break;
    }
    return false;
}
