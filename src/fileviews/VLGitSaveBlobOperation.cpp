/*
 * Writes one file, as it is at a revision, below a folder the user chose, keeping its path within
 * the repository. The target is worked out and checked first, then git reads the contents, then
 * the destination is examined, and only then is anything written. Each failing step finishes the
 * operation with its own error, so the order decides which one the user sees.
 */
#include "VLGitSaveBlobOperation.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "ZODivObjectCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

VLGitSaveBlobOperation::VLGitSaveBlobOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                               const std::shared_ptr<VLGitRepository>& repository,
                                               QString revision, QString filePath, QUrl destinationURL,
                                               bool replacesExistingFile)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Save Blob"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_filePath(std::move(filePath))
    , m_destinationURL(std::move(destinationURL))
    , m_replacesExistingFile(replacesExistingFile)
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    VL_PARAMETER_ASSERT(!m_filePath.isEmpty(), "filePath");
    // For any other URL toLocalFile() is empty, and there would be no folder to save into.
    VL_PARAMETER_ASSERT(m_destinationURL.isLocalFile(), "destinationURL");
}

// An empty result means refusal. "src/a.c" in "/tmp/out" gives "/tmp/out/src/a.c", while "../a.c",
// "/a.c" and "src//a.c" give nothing, the last for its empty component.
QString VLGitSaveBlobOperation::targetPath(const QUrl& destinationURL, const QString& filePath)
{
    // Cleaning drops a trailing slash, so that joining with "/" below does not double it.
    const QString folder = QDir::cleanPath(destinationURL.toLocalFile());
    // Tree paths never hold "..", "." or a leading "/"; one from outside that does must not
    // climb out of the folder the user chose.
    const QStringList components = filePath.split(QLatin1Char('/'));
    if (folder.isEmpty() || filePath.isEmpty() || filePath.startsWith(QLatin1Char('/')) ||
        components.contains(QStringLiteral("..")) || components.contains(QStringLiteral(".")) ||
        components.contains(QString()))
        return {};
    // Nor through a symbolic link inside it.
    const QString target = folder + QLatin1Char('/') + filePath;
    // The canonical path has links resolved, and is empty for a path that does not exist.
    const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
    const QString resolvedParent = QFileInfo(QFileInfo(target).path()).canonicalFilePath();
    // If "src" in "/tmp/out" links to "/etc", the parent resolves to "/etc" and is refused. The
    // added slash keeps "/tmp/out2" from passing as inside "/tmp/out". A parent that does not
    // exist passes here, and execute() reports it as a missing folder.
    if (!resolvedParent.isEmpty() && resolvedParent != resolvedFolder &&
        !resolvedParent.startsWith(resolvedFolder + QLatin1Char('/')))
        return {};
    // Nor through a link at the target itself: the write goes where the link points.
    const QFileInfo targetInfo(target);
    if (targetInfo.isSymLink()) {
        const QString resolvedTarget = QFileInfo(targetInfo.symLinkTarget()).absoluteFilePath();
        // The folder of the link's target is resolved, not the target, because a link may point to
        // a file that does not exist yet. Here an unresolvable folder is refused, as the write
        // would have nowhere known to go.
        const QString resolvedTargetFolder = QFileInfo(QFileInfo(resolvedTarget).path()).canonicalFilePath();
        if (resolvedTargetFolder.isEmpty() ||
            (resolvedTargetFolder != resolvedFolder &&
             !resolvedTargetFolder.startsWith(resolvedFolder + QLatin1Char('/'))))
            return {};
    }
    return target;
}

void VLGitSaveBlobOperation::execute()
{
    const QString target = targetPath(m_destinationURL, m_filePath);
    if (target.isEmpty())
        return finishWithError(VLAppErrors::appValidationErrorWithTitle(
            QStringLiteral("Can't Save “%1”").arg(m_filePath),
            QStringLiteral("“%1” would be saved outside the folder “%2”.")
                .arg(m_filePath, m_destinationURL.toLocalFile())));
    ErrorPtr error;
    const std::optional<QByteArray> contents =
        ZODivObjectCommands::contentsOfFileAtRevision(gitRepository(), m_revision, m_filePath, &error);
    // Ends here before anything at the destination is touched, so a file git cannot read leaves no
    // empty file behind.
    if (!contents)
        return finishWithError(error);
    const QString folder = QFileInfo(m_filePath).path();
    // Folders are not created: saving "src/a.c" needs "src" to be in the chosen folder already.
    if (!QFileInfo(QFileInfo(target).path()).isDir())
        return finishWithError(VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("The file could not be saved.")},
             {QString::fromLatin1(ErrorFailureReasonKey),
              QStringLiteral("There is no folder “%1” in “%2” to save “%3” into.")
                  .arg(folder, m_destinationURL.toLocalFile(), QFileInfo(m_filePath).fileName())},
             {QString::fromLatin1(ErrorFilePathKey), target}}));
    const QFileInfo targetInfo(target);
    // exists() follows links and is false for one whose target is missing, so the link itself is
    // asked for too. This has its own error code, which lets a caller tell this case from the
    // other failures.
    if (!m_replacesExistingFile && (targetInfo.exists() || targetInfo.isSymLink()))
        return finishWithError(VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationExportFileExistsError,
            {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("The file could not be saved.")},
             {QString::fromLatin1(ErrorFailureReasonKey),
              QStringLiteral("“%1” already exists in “%2”.").arg(m_filePath, m_destinationURL.toLocalFile())},
             {QString::fromLatin1(ErrorFilePathKey), target}}));
    // Reached only when replacing is allowed or nothing is there; permission to replace a file
    // does not extend to a folder of that name.
    if (targetInfo.isDir())
        return finishWithError(VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("The file could not be saved.")},
             {QString::fromLatin1(ErrorFailureReasonKey),
              QStringLiteral("“%1” in “%2” is a folder.").arg(m_filePath, m_destinationURL.toLocalFile())},
             {QString::fromLatin1(ErrorFilePathKey), target}}));
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure before
    // that leaves an existing file as it was.
    QSaveFile file(target);
    // The order matters: a short write, on a full disk for example, stops before commit(), and the
    // temporary file is discarded with the object.
    if (!file.open(QIODevice::WriteOnly) || file.write(*contents) != contents->size() || !file.commit())
        return finishWithError(VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("The file could not be saved.")},
             {QString::fromLatin1(ErrorFailureReasonKey), file.errorString()},
             {QString::fromLatin1(ErrorFilePathKey), target}}));
}
