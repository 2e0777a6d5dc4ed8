#pragma once

#include "GitCancellationToken.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitTagsOnRemotes.h"

#include <QList>
#include <QStringList>

// Asks each remote which of the tags it has now, as the unattended fetch asks: nobody is asked for
// a password only to be told about a deletion.
class VLGitTagsOnRemotesOperation : public VLGitRepositoryOperation {
public:
    using RemoteAnswer = VLGitTagsOnRemotes::RemoteAnswer;

    VLGitTagsOnRemotesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                const std::shared_ptr<VLGitRepository>& repository, QStringList tagNames);

    void cancel() override;

    // After the operation: one a remote, in the order of relevance; Subversion remotes have no tags
    // to ask for.
    const QList<RemoteAnswer>& answers() const { return m_answers; }

protected:
    void execute() override;

private:
    const QStringList m_tagNames;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken = GitCancellationToken::make();
    QList<RemoteAnswer> m_answers;
};
