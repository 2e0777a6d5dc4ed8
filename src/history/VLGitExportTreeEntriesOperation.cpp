/*
 * Exports chosen tree entries of a commit in stages: list folders and look up blobs, check the
 * paths, read the contents, refuse runnable files when asked, then write. The listings are nested
 * operations whose error and entries are read as soon as start() returns. The export folder is
 * made after those checks have passed, and a failed write removes it again. The top-level paths
 * are published under m_mutex as the last step, so exportedFilePaths() stays empty until the
 * export has succeeded.
 */
#include "VLGitExportTreeEntriesOperation.h"

#include "VLAppErrors.h"
#include "VLGitLoadTreeEntriesOperation.h"
#include "ZODivObjectCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("VLGitExportTreeEntriesOperation", text);
}

// A path of plain components only: git never stores "..", but a tree made by hand can.
bool isConfinedRelativePath(const QString& path)
{
    // QDir::filePath returns an absolute path unchanged, so a leading slash would lead out of the
    // export folder.
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return false;
    // Whole components are compared: "a/../b", "a//b" and "a/" are refused, while "a..b/c" passes.
    for (const QString& component : path.split(QLatin1Char('/')))
        if (component.isEmpty() || component == QLatin1String(".") || component == QLatin1String(".."))
            return false;
    return true;
}

} // namespace

VLGitExportTreeEntriesOperation::VLGitExportTreeEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString commitHash, QList<VLGitTreeEntry> treeEntries)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Export Tree Entries"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_repository(repository)
    , m_commitHash(std::move(commitHash))
    , m_treeEntries(std::move(treeEntries))
{
}

QStringList VLGitExportTreeEntriesOperation::exportedFilePaths() const
{
    const std::lock_guard lock(m_mutex);
    return m_exportedFilePaths;
}

const PrivateTemporaryFolders& VLGitExportTreeEntriesOperation::exportFolders()
{
    // One object for every export, made at the first call; the language makes that first call safe
    // from several threads.
    static const PrivateTemporaryFolders folders(QStringLiteral("velto-export-"));
    return folders;
}

QString VLGitExportTreeEntriesOperation::reasonNotToOpenFile(const QString& fileName, bool isExecutable,
                                                             const QByteArray& contents)
{
    if (isExecutable)
        return tr("“%1” is executable.").arg(fileName);
    if (contents.startsWith("#!"))
        return tr("“%1” is a script.").arg(fileName);
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(fileName, contents);
    // inherits() also matches types derived from a listed one, so a subtype needs no entry of its
    // own.
    for (const char* runnable :
         {"application/x-desktop", "application/x-executable", "application/x-sharedlib",
          "application/x-shellscript", "application/x-ms-dos-executable",
          "application/vnd.microsoft.portable-executable", "application/x-msi", "application/x-elf",
          "application/x-pie-executable", "application/vnd.appimage", "application/x-java-archive"})
        if (type.inherits(QString::fromLatin1(runnable)))
            return tr("“%1” is a program or a desktop entry.").arg(fileName);
    // The name decides here whatever type the contents suggested, in any letter case:
    // "Tool.DESKTOP" is refused as well.
    if (fileName.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return tr("“%1” is a desktop entry.").arg(fileName);
    return {};
}

void VLGitExportTreeEntriesOperation::execute()
{
    // One record per blob to write, while topLevelPaths gets one path per exported entry: a folder
    // with three files adds three records and one path.
    QList<File> files;
    QStringList topLevelPaths;
    for (const VLGitTreeEntry& entry : m_treeEntries) {
        const QString name = entry.fileName();
        if (entry.isDirectoryFileType()) {
            const auto listing = std::make_shared<VLGitLoadTreeEntriesOperation>(
                managedObjectContext(), m_repository, m_commitHash, entry.filePath());
            listing->setRecursive(true);
            listing->start();
            if (listing->error())
                return finishWithError(listing->error());
            // The slash keeps "lib/src2/a.c" out of the folder "lib/src". Cutting the prefix off
            // puts the files under the folder's own name: "lib/src/a/b.c" becomes "src/a/b.c".
            const QString prefix = entry.filePath() + QLatin1Char('/');
            for (const VLGitTreeEntry& below : listing->loadedTreeEntries())
                if ((below.isRegularFileType() || below.isExecutableFileType()) && below.objectHash() &&
                    below.filePath().startsWith(prefix))
                    files.append({name + QLatin1Char('/') + below.filePath().mid(prefix.size()),
                                  *below.objectHash(), below.isExecutableFileType()});
            topLevelPaths.append(name);
        } else if ((entry.isRegularFileType() || entry.isExecutableFileType()) && entry.objectHash()) {
            files.append({name, *entry.objectHash(), entry.isExecutableFileType()});
            topLevelPaths.append(name);
        } else if (entry.isRegularFileType() || entry.isExecutableFileType()) {
            // A file known by its path alone (a changed file of a commit): its blob is looked up there.
            const auto listing = std::make_shared<VLGitLoadTreeEntriesOperation>(
                managedObjectContext(), m_repository, m_commitHash, entry.filePath());
            listing->start();
            if (listing->error())
                return finishWithError(listing->error());
            for (const VLGitTreeEntry& found : listing->loadedTreeEntries())
                if (found.filePath() == entry.filePath() &&
                    (found.isRegularFileType() || found.isExecutableFileType()) && found.objectHash()) {
                    // Hash and executable mode come from the entry found in the commit, as the
                    // given one lacks a hash; the mode counts in the check for runnable files.
                    files.append({name, *found.objectHash(), found.isExecutableFileType()});
                    topLevelPaths.append(name);
                }
        }
    }
    // Covers names from the given entries and from the listings alike, before a path is joined to
    // the export folder.
    for (const File& file : files)
        if (!isConfinedRelativePath(file.relativePath))
            return finishWithError(VLAppErrors::appValidationErrorWithMessage(
                tr("“%1” is no path inside a folder.").arg(file.relativePath)));
    // Built in the order of files, duplicates included, because the loops below pair
    // contents->at(index) with files[index].
    QStringList hashes;
    for (const File& file : files)
        hashes.append(file.objectHash);
    ErrorPtr error;
    const std::optional<QList<QByteArray>> contents =
        ZODivObjectCommands::contentsOfBlobs(gitRepository(), hashes, &error);
    if (!contents)
        return finishWithError(error);
    // Needs the contents, so it follows the read, yet it comes before the folder is made: one
    // script among a hundred documents stops the export with nothing to clean up.
    if (m_refusesRunnableFiles)
        for (qsizetype index = 0; index < files.size(); ++index)
            if (const QString reason = reasonNotToOpenFile(QFileInfo(files[index].relativePath).fileName(),
                                                           files[index].isExecutable, contents->at(index));
                !reason.isEmpty())
                return finishWithError(VLAppErrors::appValidationErrorWithMessage(
                    tr("%1 Opening it could run a program, so it was not opened.").arg(reason)));

    QString failureReason;
    const std::optional<QString> made = exportFolders().makeFolder(&failureReason);
    if (!made)
        return finishWithError(VLAppErrors::appValidationErrorWithMessage(
            tr("No private folder could be made in %1: %2.")
                .arg(PrivateTemporaryFolders::location(), failureReason)));
    const QDir folder(*made);
    // Half an export is no use to the application that opens it.
    const auto fail = [&](const QString& message) {
        // Removed before the operation finishes, so the partial folder is already dealt with when
        // the error is reported. Links are not followed, which keeps the removal inside the
        // folder.
        PrivateTemporaryFolders::removeWithoutFollowingLinks(*made);
        finishWithError(VLAppErrors::appValidationErrorWithMessage(message));
    };
    for (qsizetype index = 0; index < files.size(); ++index) {
        const QString path = folder.filePath(files[index].relativePath);
        // mkpath also succeeds for a folder that exists, so files sharing a parent need no special
        // case.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return fail(tr("The folder for “%1” could not be made.").arg(files[index].relativePath));
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and gives it the final name in commit(), so a
        // failure leaves no half-written file at the path. A short write counts as a failure; an
        // empty blob passes with 0 of 0 bytes.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(contents->at(index)) != contents->at(index).size() || !file.commit())
            return fail(file.errorString());
        // Never executable, whatever mode the commit gave it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QStringList exported;
    for (const QString& path : topLevelPaths)
        exported.append(folder.filePath(path));
    // The getter may run on another thread. The list is complete before the lock is taken, so a
    // reader sees either no paths or the full list.
    const std::lock_guard lock(m_mutex);
    m_exportedFilePaths = exported;
}
