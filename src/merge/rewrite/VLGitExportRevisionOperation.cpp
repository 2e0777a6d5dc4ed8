/*
 * Resolves the revision to a commit hash and has that commit, or the chosen paths of it, archived
 * into a temporary folder near the destination. For an archive the ZIP is then renamed into place;
 * for plain files a tar is unpacked, its top-level items are checked against the destination and
 * the tree is moved over. Both ways report failure by returning false and through the error
 * pointer, which execute() passes to finishWithError. A refusal because of an existing item also
 * sets m_destinationItemExists, which lets a caller tell it from other failures.
 */
#include "VLGitExportRevisionOperation.h"

#include "Assert.h"
#include "Error.h"
#include "VLExtractTarArchiveOperation.h"
#include "VLMoveFilesOperation.h"
#include "ZODivArchiveCommands.h"
#include "ZODivError.h"
#include "ZODivMergeManager.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

ErrorPtr existsError(const QString& path)
{
    return ZODivMergeManager::refusalError(ZODivErrorCode::InvalidArgument,
                                           QStringLiteral("Item exists at destination path %1.").arg(path));
}

bool removeItem(const QString& path)
{
    const QFileInfo info(path);
    // isDir() follows symbolic links, so a link to a folder has to be ruled out here: the link
    // itself is removed, and the folder it points to keeps its contents.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

} // namespace

VLGitExportRevisionOperation::VLGitExportRevisionOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, QStringList filePaths,
    QString destinationPath, bool createsArchive, bool overwrites)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Archive Revision"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_filePaths(std::move(filePaths))
    , m_destinationPath(std::move(destinationPath))
    , m_createsArchive(createsArchive)
    , m_overwrites(overwrites)
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    VL_PARAMETER_ASSERT(!m_destinationPath.isEmpty(), "archiveDestinationURL");
}

void VLGitExportRevisionOperation::execute()
{
    ErrorPtr error;
    // The name is resolved once and the exporters get the hash, so a branch that moves in the
    // meantime does not change which commit is written.
    const std::optional<QString> hash =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), m_revision, &error);
    // Without a hash neither exporter runs, and the error is the one the lookup left. Success
    // needs no call here.
    if (!hash || !(m_createsArchive ? exportArchive(*hash, &error) : exportFiles(*hash, &error)))
        finishWithError(error);
}

bool VLGitExportRevisionOperation::exportArchive(const QString& commitHash, ErrorPtr* error) const
{
    // Tested before the archive is made, so a refusal costs no work. The flag is mutable because
    // this method is const.
    if (QFileInfo::exists(m_destinationPath) && !m_overwrites) {
        m_destinationItemExists = true;
        ::setError(error, existsError(m_destinationPath));
        return false;
    }
    const QFileInfo destination(m_destinationPath);
    // Made in the destination's parent folder so that the finished archive normally moves within
    // one file system. QTemporaryDir deletes the folder and what is left in it when it goes out of
    // scope, which cleans up on each return below.
    QTemporaryDir folder(destination.absolutePath() + QStringLiteral("/.velto-export-XXXXXX"));
    const QString archive = folder.filePath(QStringLiteral("archive.zip"));
    if (!folder.isValid()) {
        ::setError(error,
                   ZODivMergeManager::refusalError(
                       ZODivErrorCode::Generic,
                       QStringLiteral("No temporary folder can be made beside %1.").arg(m_destinationPath)));
        return false;
    }
    if (!ZODivArchiveCommands::archiveRevision(gitRepository(), commitHash, QStringLiteral("zip"), archive,
                                               error, m_filePaths))
        return false;
    // QFile::rename does not replace an existing file, so the old item has to go first. The
    // removal comes only after the archive was written: a failed archiving leaves the old item in
    // place. With nothing at the destination the removal is skipped.
    if ((QFileInfo::exists(m_destinationPath) && !removeItem(m_destinationPath)) ||
        !QFile::rename(archive, m_destinationPath)) {
        ::setError(error,
                   ZODivMergeManager::refusalError(
                       ZODivErrorCode::Generic,
                       QStringLiteral("The archive could not be moved to %1.").arg(m_destinationPath)));
        return false;
    }
    return true;
}

bool VLGitExportRevisionOperation::exportFiles(const QString& commitHash, ErrorPtr* error) const
{
    const QDir destination(m_destinationPath);
    // The folder has to exist before the temporary one is made inside it, as QTemporaryDir does
    // not create missing parents. mkpath creates the whole chain.
    if (!destination.exists() && !QDir().mkpath(m_destinationPath)) {
        ::setError(error, ZODivMergeManager::refusalError(
                              ZODivErrorCode::Generic,
                              QStringLiteral("The folder %1 cannot be made.").arg(m_destinationPath)));
        return false;
    }
    // Unpacked beside the destination, so that each item then moves in by a rename.
    QTemporaryDir folder(destination.absoluteFilePath(QStringLiteral(".velto-export-XXXXXX")));
    const QString archive = folder.filePath(QStringLiteral("archive.tar"));
    // The files get a subfolder of their own, so that the tar lying next to it is not moved along
    // with them.
    const QString tree = folder.filePath(QStringLiteral("tree"));
    if (!folder.isValid() || !QDir().mkpath(tree)) {
        ::setError(error,
                   ZODivMergeManager::refusalError(
                       ZODivErrorCode::Generic,
                       QStringLiteral("No temporary folder can be made in %1.").arg(m_destinationPath)));
        return false;
    }
    if (!ZODivArchiveCommands::archiveRevision(gitRepository(), commitHash, QStringLiteral("tar"), archive,
                                               error, m_filePaths))
        return false;
    VLExtractTarArchiveOperation extraction(QUrl::fromLocalFile(archive), QUrl::fromLocalFile(tree));
    extraction.start();
    if (const ErrorPtr extractionError = extraction.error()) {
        // What tar wrote to its error output is preferred, being the more specific text; the
        // operation's own failure reason stands in when that is blank after trimming.
        const QString tarMessage = QString::fromLocal8Bit(extraction.standardError()).trimmed();
        ::setError(error, ZODivMergeManager::refusalError(
                              ZODivErrorCode::CommandFailed,
                              QStringLiteral("The files could not be unpacked: %1")
                                  .arg(tarMessage.isEmpty() ? extractionError->localizedFailureReason()
                                                            : tarMessage)));
        return false;
    }
    // Every item is looked for before any is moved: a refusal leaves the destination as it was.
    const QStringList items =
        QDir(tree).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Only top-level names are compared: for a revision with src/a.cpp, a folder src at the
    // destination is refused without overwriting, even if it holds no a.cpp. The listing asks for
    // hidden and system entries too, so that names such as .gitignore are not missed.
    for (const QString& item : items) {
        // Not QDir::filePath, which reads a name that begins with ':' as a resource path.
        const QString path = destination.path() + QLatin1Char('/') + item;
        if (QFileInfo::exists(path) && !m_overwrites) {
            m_destinationItemExists = true;
            ::setError(error, existsError(path));
            return false;
        }
    }
    VLMoveFilesOperation move;
    move.setSourceURL(QUrl::fromLocalFile(tree));
    move.setDestinationURL(QUrl::fromLocalFile(m_destinationPath));
    // Carries the same choice as the check above into the move.
    move.setOptions(m_overwrites ? VLMoveFilesOperation::ReplacesExistingItems
                                 : VLMoveFilesOperation::NeverReplacesExistingItems);
    move.start();
    if (const ErrorPtr moveError = move.error()) {
        ::setError(error, moveError);
        return false;
    }
    return true;
}
