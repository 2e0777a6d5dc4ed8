#pragma once

#include "VLGitRepositoryOperation.h"

#include <QList>
#include <QUrl>

class GitCancellationToken;

// Writes one commit's patch file (as git format-patch does) into a folder, numbered from a start
// number; without a folder into the repository's own. A read of the history group, so several run
// side by side.
class VLGitFormatPatchOperation : public VLGitRepositoryOperation {
public:
    VLGitFormatPatchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                              const std::shared_ptr<VLGitRepository>& repository, QString revision,
                              QUrl destinationURL, unsigned patchEnumerationStartNumber, bool omitsPrefixes);

    const QString& revision() const { return m_revision; }
    // Once finished without error: the file written.
    QList<QUrl> createdPatchFileURLs() const { return m_createdPatchFileURLs; }
    void cancel() override;

protected:
    void execute() override;

private:
    const QString m_revision;
    const QUrl m_destinationURL;
    const unsigned m_patchEnumerationStartNumber;
    const bool m_omitsPrefixes;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken;
    QList<QUrl> m_createdPatchFileURLs;
};
