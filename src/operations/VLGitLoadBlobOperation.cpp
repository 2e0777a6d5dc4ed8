/*
 * Loads one file's bytes, either from the working tree on disk or through git for other revisions,
 * and holds them as a blob. The work happens in execute; loadedBlob may be called from another
 * thread, since a mutex guards the result. After a failure the blob keeps its initial value.
 */
#include "VLGitLoadBlobOperation.h"

#include "Assert.h"
#include "Error.h"
#include "VLGitHelpers.h"
#include "ZODivError.h"
#include "ZODivObjectCommands.h"

#include <QDir>
#include <QFile>

VLGitLoadBlobOperation::VLGitLoadBlobOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                               const std::shared_ptr<VLGitRepository>& repository,
                                               QString revision, QString filePath)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Blob"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_filePath(std::move(filePath))
{
    VL_PARAMETER_ASSERT(!m_filePath.isEmpty(), "filePath");
}

VLGitBlob VLGitLoadBlobOperation::loadedBlob() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedBlob;
}

void VLGitLoadBlobOperation::execute()
{
    ErrorPtr error;
    std::optional<QByteArray> contents =
        m_revision == VLGitHelpers::workingTreeRevision()
            ? contentsOfWorkingTreeFile(&error)
            : ZODivObjectCommands::contentsOfFileAtRevision(gitRepository(), m_revision, m_filePath, &error);
    if (!contents)
        return finishWithError(error);
    // Locked only once the bytes are there, so a reader never waits for git or the disk.
    const std::lock_guard lock(m_mutex);
    m_loadedBlob = VLGitBlob(m_revision, m_filePath, std::move(*contents));
}

std::optional<QByteArray> VLGitLoadBlobOperation::contentsOfWorkingTreeFile(ErrorPtr* error) const
{
    // Empty is refused below, because QDir would take an empty path as the process's current
    // directory.
    const QString workingTree = gitRepository().workingTreeDirectoryPath();
    // Cleaning folds inner ".." parts so that the test need only look at the start: "a/../b"
    // becomes "b" and passes, while "a/../../b" becomes "../b" and is refused.
    const QString relativePath = QDir::cleanPath(m_filePath);
    // A restored or opened path is outside input: it must not name a file beside the working tree.
    if (workingTree.isEmpty() || QDir::isAbsolutePath(relativePath) || relativePath == QLatin1String("..") ||
        relativePath.startsWith(QLatin1String("../"))) {
        ::setError(error,
                   Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                               {{QString::fromLatin1(ErrorFilePathKey), m_filePath}}));
        return std::nullopt;
    }
    QFile file(QDir(workingTree).filePath(relativePath));
    // A missing or unreadable file ends here with the system's reason.
    if (!file.open(QIODevice::ReadOnly)) {
        ::setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                      {{QString::fromLatin1(ErrorFailureReasonKey), file.errorString()},
                                       {QString::fromLatin1(ErrorFilePathKey), m_filePath}}));
        return std::nullopt;
    }
    return file.readAll();
}
