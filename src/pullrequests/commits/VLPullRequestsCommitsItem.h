#pragma once

#include "KDTreeNode.h"
#include "VLGitCommit.h"

#include <QDateTime>
#include <memory>

class VLGitChangesetEntry;

// One row of a pull request's commits: a commit (its changed files, or a placeholder, as
// children), the day above that day's commits, a changed file of a commit, or the placeholder
// under a commit while its files load, when it changed none, or when they could not be read.
// Identifiers come from what the row shows (a commit hash, a day to the second, a path and a
// hash), so a rebuilt list names the same rows alike and an unchanged reload moves nothing.
class VLPullRequestsCommitsItem : public KDTreeNode {
public:
    enum class Kind { Commit, DateGroup, ChangesetEntry, Loading, EmptyChangeset, Error };

    static std::shared_ptr<VLPullRequestsCommitsItem> commitItemWithCommit(const VLGitCommit& commit);
    // Dated at the last second of the local day, so that it sorts above that day's commits.
    static std::shared_ptr<VLPullRequestsCommitsItem> dateGroupItemWithLocalDate(const QDate& day);
    static std::shared_ptr<VLPullRequestsCommitsItem>
    changesetEntryItemWithChangesetEntry(const std::shared_ptr<const VLGitChangesetEntry>& entry,
                                         const VLGitCommit& commit);
    static std::shared_ptr<VLPullRequestsCommitsItem> loadingItemWithCommit(const VLGitCommit& commit);
    static std::shared_ptr<VLPullRequestsCommitsItem> emptyChangesetItemWithCommit(const VLGitCommit& commit);
    static std::shared_ptr<VLPullRequestsCommitsItem> errorItemWithCommit(const VLGitCommit& commit,
                                                                          const QString& message);

    static QString identifierWithCommit(const VLGitCommit& commit);
    // Whether a commit row shows the same of both: the same commit with the same signature check.
    static bool showsSameCommit(const VLGitCommit& commit, const VLGitCommit& otherCommit);

    VLPullRequestsCommitsItem(Kind kind, QString identifier);

    Kind kind() const { return m_kind; }
    // The commit of a commit row, and the one a file or placeholder row belongs to.
    const VLGitCommit& commit() const { return m_commit; }
    // The last second of a date group's local day (in UTC).
    const QDateTime& date() const { return m_date; }
    const std::shared_ptr<const VLGitChangesetEntry>& changesetEntry() const { return m_changesetEntry; }
    // What an error row says.
    const QString& message() const { return m_message; }
    // The order of the list, newest first: a commit's committer date, a day's last second.
    const QDateTime& itemDate() const { return m_date; }

    VLPullRequestsCommitsItem* parentItem() const { return static_cast<VLPullRequestsCommitsItem*>(parentNode()); }

    // Takes over what the other item of the same identifier shows; answers whether that changed.
    bool updateWithItem(const VLPullRequestsCommitsItem& item);
    // A commit row takes the commit of its hash (a signature check, say); answers whether the row
    // shows something else now.
    bool updateWithCommit(const VLGitCommit& commit);

private:
    Kind m_kind;
    VLGitCommit m_commit;
    QDateTime m_date;
    std::shared_ptr<const VLGitChangesetEntry> m_changesetEntry;
    QString m_message;
};
