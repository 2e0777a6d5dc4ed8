/*
 * Turns file content into Git LFS pointers and pointers back into content by running git-lfs, or
 * reads an object straight from the local store. Both ways that fetch content, into a file or into
 * memory, go through smudge, which feeds the pointer's text to git-lfs and hands the output on in
 * chunks. The local read asks git-lfs only where its store is, then checks the object's size and
 * hash itself. Failures found here and failures of git both reach the caller through error, with
 * false or an empty optional as the result.
 */
#include "ZODivLFSManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitCancellationToken.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

ErrorPtr conversionError(const QString& reason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

} // namespace

std::optional<ZODivLFSPointer>
ZODivLFSManager::createPointerFromFileAtPath(const QString& absoluteFilePath,
                                             const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                             ErrorPtr* error) const
{
    // One argument: a path that starts with "-" stays the option's value.
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository,
        {QStringLiteral("lfs"), QStringLiteral("pointer"), QStringLiteral("--file=") + absoluteFilePath},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    request->cancellationToken = cancellationToken;
    const std::optional<QByteArray> output = GitRunner::outputOfRun(*request, error);
    if (!output)
        return std::nullopt;
    // The output has to pass the same strict parse as a stored pointer, so a run that succeeds but
    // prints something else still fails. The parser sets no error, hence the one below.
    std::optional<ZODivLFSPointer> pointer = ZODivLFSPointer::pointerFromData(*output);
    if (!pointer)
        setError(error, conversionError(QStringLiteral("git lfs pointer gave no pointer.")));
    return pointer;
}

bool ZODivLFSManager::createFileFromPointer(const ZODivLFSPointer& pointer, const QString& outputPath,
                                            const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                            ErrorPtr* error) const
{
    QSaveFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, conversionError(file.errorString()));
        return false;
    }
    // A short write, as on a full disk, returns false, and smudge then stops the child instead of
    // letting it produce the rest.
    const bool smudged = smudge(
        pointer, [&file](const QByteArray& data) { return file.write(data) == data.size(); },
        cancellationToken, error);
    if (!smudged) {
        file.cancelWriting();
        return false;
    }
    // Writes are buffered, so a failure to store the last bytes may show only here, as does a
    // failed rename.
    if (!file.commit()) {
        setError(error, conversionError(file.errorString()));
        return false;
    }
    return true;
}

std::optional<QByteArray>
ZODivLFSManager::createFileDataFromPointer(const ZODivLFSPointer& pointer,
                                           const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                           ErrorPtr* error) const
{
    // The whole object gathers in memory, whatever its size. What arrived before a failure is
    // dropped with this buffer.
    QByteArray content;
    if (!smudge(
            pointer,
            [&content](const QByteArray& data) {
                content.append(data);
                return true;
            },
            cancellationToken, error))
        return std::nullopt;
    return content;
}

bool ZODivLFSManager::smudge(const ZODivLFSPointer& pointer,
                             const std::function<bool(const QByteArray&)>& contentHandler,
                             const std::shared_ptr<GitCancellationToken>& cancellationToken,
                             ErrorPtr* error) const
{
    GitArguments arguments{QStringLiteral("lfs"), QStringLiteral("smudge")};
    arguments.setStandardInput(pointer.stringRepresentation().toUtf8());
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return false;
    // The handler below needs a token to stop the child even when the caller gave none. When the
    // caller did give one, a refused chunk cancels that same token.
    const std::shared_ptr<GitCancellationToken> token =
        cancellationToken ? cancellationToken : GitCancellationToken::make();
    request->cancellationToken = token;
    bool handled = true;
    // Chunks may still arrive after the cancel; once handled is false they are ignored, so
    // contentHandler is not called again after it has refused one.
    request->standardOutputHandler = [&](const QByteArray& data) {
        if (handled && !contentHandler(data)) {
            handled = false;
            token->cancel();
        }
    };
    const GitRunResult result = GitRunner::run(*request);
    // Tested before the result: the refusal cancelled the run, and the caller should learn of the
    // failed write, not of the cancellation that followed it.
    if (!handled) {
        setError(error, conversionError(QStringLiteral("The content could not be written.")));
        return false;
    }
    if (!result.succeeded()) {
        setError(error, ZODivErrorClassifier::errorForRun(*request, result));
        return false;
    }
    return true;
}

std::optional<QByteArray> ZODivLFSManager::localFileDataFromPointer(const ZODivLFSPointer& pointer,
                                                                    qint64 maximumSize, ErrorPtr* error) const
{
    const auto notDownloaded = [error](const QString& detail) -> std::optional<QByteArray> {
        setError(error, conversionError(QStringLiteral("LFS object not downloaded. ") + detail));
        return std::nullopt;
    };
    // The captured digits become a path below, so nothing but lowercase hex may pass. The check is
    // repeated here because a pointer can also be built through the public constructor, unparsed.
    static const QRegularExpression sha256Oid(QStringLiteral("^sha256:([0-9a-f]{64})$"));
    const QRegularExpressionMatch oid = sha256Oid.match(pointer.value(ZODivLFSPointerOID));
    bool sizeIsNumber = false;
    // The parser accepts any number of digits; a size beyond qint64, such as 9223372036854775808,
    // fails this conversion.
    const qint64 size = pointer.value(ZODivLFSPointerSize).toLongLong(&sizeIsNumber);
    if (!oid.hasMatch() || !sizeIsNumber || size < 0)
        return notDownloaded(QStringLiteral("The pointer names no object."));
    // A size equal to maximumSize is still allowed. Testing before git runs spares the child
    // process for an object that would be refused anyway.
    if (size > maximumSize)
        return notDownloaded(QStringLiteral("The object is too large (%1 bytes).").arg(size));
    // git-lfs knows where the store is ("lfs.storage", a linked worktree's common folder); "env"
    // reads configuration only and never reaches the network.
    const std::optional<QByteArray> environment = ZODivRepositoryCommand::outputOfBackgroundRead(
        m_repository, GitArguments{QStringLiteral("lfs"), QStringLiteral("env")},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!environment)
        return std::nullopt;
    QString mediaDirectory;
    for (const QByteArray& line : environment->split('\n'))
        if (line.startsWith("LocalMediaDir="))
            mediaDirectory = QString::fromUtf8(line.mid(int(qstrlen("LocalMediaDir="))).trimmed());
    if (mediaDirectory.isEmpty())
        return notDownloaded(QStringLiteral("git-lfs names no local store."));
    const QString hash = oid.captured(1);
    // The store fans out by the first two pairs of digits: a hash beginning 4d7a lies in 4d/7a/
    // under its full 64-digit name.
    QFile file(mediaDirectory + QLatin1Char('/') + hash.left(2) + QLatin1Char('/') + hash.mid(2, 2) +
               QLatin1Char('/') + hash);
    const QFileInfo info(file.fileName());
    // isFile follows symbolic links, so links are refused separately. Comparing the size first
    // avoids reading and hashing a file that cannot match.
    if (!info.isFile() || info.isSymLink() || info.size() != size || !file.open(QIODevice::ReadOnly))
        return notDownloaded(QString());
    QByteArray content = file.readAll();
    // readAll reports no error, and the file may have changed since its size was taken, so the
    // size is compared again. toHex gives lowercase, as the pattern above demands of the oid.
    if (content.size() != size ||
        QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() != hash.toLatin1())
        return notDownloaded(QStringLiteral("The local object does not match its pointer."));
    return content;
}
