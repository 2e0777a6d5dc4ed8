/*
 * Decides whether folders are Git repositories, in two ways. The quick checks look for a .git
 * folder or file, or for HEAD and config in the folder itself, and turn to ZODivRepository only to
 * confirm a bare one. The thorough check leaves the verdict to ZODivRepository and gives an error
 * when it refuses. For a list, validateFileURLs picks the way by option; repositoryDamage puts
 * into words what GitDirectoryFiles finds broken.
 */
#include "VLGitRepositoryValidator.h"

#include "GitDirectoryFiles.h"
#include "GitRunner.h"
#include "VLGitErrors.h"
#include "ZODivRepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// A ".git" file is one short line; anything much larger is not one.
constexpr qint64 MaximumGitFileSize = 64 * 1024;

// The empty string marks a URL that is not a local file. Callers test for it, since appending
// "/.git" to it would otherwise point into the root folder.
QString localPath(const QUrl& url)
{
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The reason must be a literal marked with QT_TRANSLATE_NOOP in this same context, as it is looked
// up by its text at run time. Null leaves the reason out.
ErrorPtr invalidRepositoryError(const char* failureReason)
{
    QVariantMap userInfo;
    if (failureReason)
        userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                        QCoreApplication::translate("VLGitRepositoryValidator", failureReason));
    return VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitInvalidRepositoryError, userInfo);
}

} // namespace

QList<QUrl> VLGitRepositoryValidator::validateFileURLs(const QList<QUrl>& fileURLs,
                                                       VLGitRepositoryValidationOptions options,
                                                       ErrorPtr* error)
{
    QList<QUrl> validURLs;
    QList<ErrorPtr> errors;
    // Results keep the input order, and a URL given twice is tested and returned twice. Valid URLs
    // and errors can come together: when one of three folders is refused with an error, two are
    // returned and the error is set.
    for (const QUrl& fileURL : fileURLs) {
        if (options.testFlag(VLGitRepositoryValidationOption::SearchParentDirectories)) {
            ErrorPtr validationError;
            if (validateGitRepositoryAtURL(fileURL, &validationError))
                validURLs.append(fileURL);
            else if (validationError)
                errors.append(validationError);
        } else if (isGitRepositoryAtURL(fileURL) || isBareGitRepositoryAtURL(fileURL)) {
            // On this path a refused folder is just left out, with no error recorded.
            validURLs.append(fileURL);
        }
    }
    // A single error is wrapped like several, so the reason for a folder has to be sought inside
    // the wrapper.
    setError(error, errors.isEmpty() ? nullptr : VLGitErrors::appGitMultipleErrorsErrorWithErrors(errors));
    return validURLs;
}

QList<QUrl> VLGitRepositoryValidator::validateFileURLs(const QList<QUrl>& fileURLs)
{
    return validateFileURLs(fileURLs, VLGitRepositoryValidationOption::None, nullptr);
}

bool VLGitRepositoryValidator::isGitRepositoryAtURL(const QUrl& fileURL)
{
    const QString path = localPath(fileURL);
    if (path.isEmpty())
        return false;
    const QFileInfo dotGit(path + QStringLiteral("/.git"));
    // A damaged HEAD is no repository to git, which would look in the folders above.
    if (dotGit.isDir())
        return validateGitDirectoryFileStructureAtURL(QUrl::fromLocalFile(dotGit.filePath())) &&
               !GitDirectoryFiles::damageOfGitDirectoryAround(path);
    // Linked worktrees and submodules have a .git file that names their Git directory elsewhere.
    if (dotGit.isFile())
        return validateGitFileContentsAtURL(QUrl::fromLocalFile(dotGit.filePath())) &&
               !GitDirectoryFiles::damageOfGitDirectoryAround(path);
    return false;
}

bool VLGitRepositoryValidator::isBareGitRepositoryAtURL(const QUrl& fileURL)
{
    const QString path = localPath(fileURL);
    // The URL itself is tested as the Git directory, since a bare repository has no .git inside.
    // These file checks run first, so ZODivRepository is asked only about folders that have HEAD
    // and config.
    if (path.isEmpty() || !QFileInfo(path).isDir() || !validateGitDirectoryFileStructureAtURL(fileURL))
        return false;
    // Pending(repositories): drags and drops ask this on the main thread, where they wait for the answer.
    const GitRunner::MainThreadPermission answeredWhileADragWaits;
    return ZODivRepository::repositoryWithPath(path).isBare();
}

bool VLGitRepositoryValidator::validateGitDirectoryFileStructureAtURL(const QUrl& gitDirectoryURL)
{
    const QString path = localPath(gitDirectoryURL);
    if (path.isEmpty())
        return false;
    // Existence is enough; the contents are not read.
    for (const char* name : {"HEAD", "config"})
        if (!QFileInfo::exists(path + QLatin1Char('/') + QLatin1String(name)))
            return false;
    return true;
}

bool VLGitRepositoryValidator::validateGitFileContentsAtURL(const QUrl& fileURL)
{
    QFile file(localPath(fileURL));
    // The size is asked before opening, so an oversized file is not read. Exactly 65536 bytes
    // still pass, 65537 do not.
    if (file.size() > MaximumGitFileSize || !file.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(file.readAll());
    // hasError tells something only after the decoding above. Bytes that are not UTF-8 reject the
    // file, where a path with replacement characters would lead astray.
    if (decoder.hasError() || !text.startsWith(QLatin1String("gitdir:")))
        return false;
    // The target must be a Git directory: a missing or unrelated folder (say /etc) is no repository.
    // A linked worktree's folder has no "config" of its own; its "commondir" names the one that has.
    const QString target = text.mid(int(qstrlen("gitdir:"))).trimmed();
    // A relative target counts from the folder holding the .git file: "../main/.git/worktrees/a"
    // read from /src/a/.git names /src/main/.git/worktrees/a. An absolute one is taken as it
    // stands, and an empty one would resolve to the holding folder, hence the test below.
    const QDir gitDirectory(QFileInfo(file.fileName()).dir().absoluteFilePath(target));
    return !target.isEmpty() && gitDirectory.exists(QStringLiteral("HEAD")) &&
           (gitDirectory.exists(QStringLiteral("config")) ||
            gitDirectory.exists(QStringLiteral("commondir")));
}

bool VLGitRepositoryValidator::validateGitRepositoryAtURL(const QUrl& fileURL, ErrorPtr* error)
{
    const QFileInfo info(localPath(fileURL));
    // A URL that is not a local file has an empty path and gets the same reason as a missing
    // folder.
    if (info.filePath().isEmpty() || !info.exists()) {
        setError(error, invalidRepositoryError(
                            QT_TRANSLATE_NOOP("VLGitRepositoryValidator", "The file does not exist")));
        return false;
    }
    if (!info.isDir()) {
        setError(error, invalidRepositoryError(QT_TRANSLATE_NOOP("VLGitRepositoryValidator",
                                                                 "The file URL must be a directory")));
        return false;
    }
    // Pending(repositories): as above, for folders searched through git.
    const GitRunner::MainThreadPermission answeredWhileADragWaits;
    // The named permission lives until the function returns and so spans this call; an unnamed
    // temporary would be gone before it.
    if (ZODivRepository::repositoryWithPath(info.filePath()).isValid())
        return true;
    // isValid tells no cause, so the error goes out without a failure reason.
    setError(error, invalidRepositoryError(nullptr));
    return false;
}

std::optional<VLGitRepositoryValidator::RepositoryDamage>
VLGitRepositoryValidator::repositoryDamage(const QString& folderPath)
{
    const auto damage = GitDirectoryFiles::damageOfGitDirectoryAround(folderPath);
    if (!damage)
        return std::nullopt;
    // The message names the part relative to the damaged folder, as ".git/HEAD" for
    // /work/app/.git/HEAD in /work/app; the detail gives the full path.
    const QString part = QDir(damage->folderPath).relativeFilePath(damage->partPath);
    if (damage->isMissing)
        return RepositoryDamage{
            QCoreApplication::translate(
                "VLGitRepositoryValidator",
                "The repository at “%1” is damaged: “%2” is missing, so Git does not open it.")
                .arg(damage->folderPath, part),
            QCoreApplication::translate("VLGitRepositoryValidator", "%1 does not exist.")
                .arg(damage->partPath)};
    QFile head(damage->partPath);
    // Takes in 200 bytes at most, so a large file without line breaks cannot flood the message. A
    // file that does not open leaves the quotes empty.
    const QByteArray firstLine = head.open(QIODevice::ReadOnly) ? head.readLine(200).trimmed() : QByteArray();
    // Two values in one arg call are filled in a single pass; chained calls would also replace a
    // "%2" that is part of the path.
    return RepositoryDamage{QCoreApplication::translate("VLGitRepositoryValidator",
                                                        "The repository at “%1” is damaged: its file “%2” "
                                                        "names no branch or commit, so Git does not open it.")
                                .arg(damage->folderPath, part),
                            QCoreApplication::translate("VLGitRepositoryValidator", "%1 reads “%2”.")
                                .arg(damage->partPath, QString::fromUtf8(firstLine))};
}
