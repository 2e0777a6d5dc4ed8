#pragma once

#include "VLGitAction.h"

#include <QMap>
#include <QSet>
#include <QString>

// Deletes the refs under "refs/pullrequests/" that belong to no open pull request of a service
// repository the repository's remotes are linked to: a ref "refs/pullrequests/<user>/<branch>" stays
// while such a pull request by <user> has the head branch <branch>. Each deletion carries the object
// the ref named when it was read, so a ref fetched again meanwhile stays; nothing is deleted when
// the refs or the pull requests cannot be read.
class VLGitCleanUpPullRequestForkRefsAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

protected:
    void main() override;

private:
    // The refs of the names to delete, given the head branches to keep by author's user name.
    static QStringList refNamesToDelete(const QStringList& refNames,
                                        const QMap<QString, QSet<QString>>& kept);
    void loadPullRequestForkRefNames();
    void actionDidLoadRefNames(const QMap<QString, QString>& objectHashesByRefName);
    // The head branches of the open pull requests of the linked service repositories; none when
    // one read failed, as the refs do not tell which service repository they came from.
    std::optional<QMap<QString, QSet<QString>>> keptHeadBranchNamesByUserName() const;
    void deleteRefs(const QMap<QString, QString>& oldObjectHashesByRefName);
    // A failed deletion: once more with the refs that still name what was read, if any moved.
    void actionDidFailToDeleteRefs(const QMap<QString, QString>& attempted, const ErrorPtr& error);

    bool m_retried = false;
};
