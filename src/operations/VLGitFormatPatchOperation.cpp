/*
 * Runs one format-patch request as a repository operation. The constructor fixes the input and
 * creates the cancellation token, execute picks the folder and has the working tree manager write
 * the file, and the resulting path becomes the one entry of createdPatchFileURLs.
 */
#include "VLGitFormatPatchOperation.h"

#include "Assert.h"
#include "GitCancellationToken.h"
#include "ZODivRepository.h"
#include "ZODivWorkingTreeManager.h"

VLGitFormatPatchOperation::VLGitFormatPatchOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, QUrl destinationURL,
    unsigned patchEnumerationStartNumber, bool omitsPrefixes)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Format Patch"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_destinationURL(std::move(destinationURL))
    , m_patchEnumerationStartNumber(patchEnumerationStartNumber)
    , m_omitsPrefixes(omitsPrefixes)
    , m_cancellationToken(GitCancellationToken::make())
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
}

void VLGitFormatPatchOperation::cancel()
{
    // The base class cannot reach the private token, so both calls are needed: the token is what
    // execute hands to the code writing the patch.
    VLGitRepositoryOperation::cancel();
    m_cancellationToken->cancel();
}

void VLGitFormatPatchOperation::execute()
{
    // An empty destination or one that is not a file URL counts as no folder and falls back to the
    // repository's own.
    const ZODivRepository repository = gitRepository();
    // The repository's own folder: its working tree, or a bare repository's folder.
    const QString folder = m_destinationURL.isLocalFile() ? m_destinationURL.toLocalFile()
                           : repository.isBare()          ? repository.gitDirectoryPath()
                                                          : repository.workingTreeDirectoryPath();
    ErrorPtr error;
    const std::optional<QString> path =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository)
            .formatPatchForRevision(m_revision, folder, m_patchEnumerationStartNumber, m_omitsPrefixes,
                                    m_cancellationToken, &error);
    // On failure the URL list stays empty, as it is assigned only after this check.
    if (!path)
        return finishWithError(error);
    m_createdPatchFileURLs = {QUrl::fromLocalFile(*path)};
}
