#include "ZODivObjectCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivHash.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

namespace ZODivObjectCommands {

namespace {

// The contents of the objects, in the order of the hashes, from one "cat-file --batch"; one that is
// missing or of another type fails the whole read.
std::optional<QList<QByteArray>> contentsOfObjects(const ZODivRepository& repository,
                                                   const QStringList& objectHashes, const QByteArray& type,
                                                   ErrorPtr* error)
{
    QList<QByteArray> contents;
    if (objectHashes.isEmpty())
        return contents;
    QByteArray input;
    for (const QString& hash : objectHashes) {
        // Only full object names go to the batch: any other line would name an object by revision syntax.
        if (!ZODivValidateCommitHash(hash)) {
            setError(error,
                     Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::UnknownRevision),
                                 {{QString::fromLatin1(ZODivRevisionErrorKey), hash}}));
            return std::nullopt;
        }
        input += hash.toLatin1() + '\n';
    }
    GitArguments arguments{QStringLiteral("cat-file"), QStringLiteral("--batch")};
    arguments.setStandardInput(input);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    // "<hash> <type> <size>\n<contents>\n" for each, in order; "<hash> missing\n" for an unknown one.
    qsizetype offset = 0;
    for (const QString& hash : objectHashes) {
        const qsizetype lineEnd = output->indexOf('\n', offset);
        const QList<QByteArray> header =
            lineEnd < 0 ? QList<QByteArray>() : output->mid(offset, lineEnd - offset).split(' ');
        const qsizetype size = header.size() == 3 ? header[2].toLongLong() : -1;
        if (header.size() != 3 || header[1] != type || size < 0 || lineEnd + 1 + size > output->size()) {
            setError(error,
                     Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::UnknownRevision),
                                 {{QString::fromLatin1(ZODivRevisionErrorKey), hash}}));
            return std::nullopt;
        }
        contents.append(output->mid(lineEnd + 1, size));
        offset = lineEnd + 1 + size + 1;
    }
    return contents;
}

} // namespace

std::optional<QList<QByteArray>> contentsOfBlobs(const ZODivRepository& repository,
                                                 const QStringList& objectHashes, ErrorPtr* error)
{
    return contentsOfObjects(repository, objectHashes, "blob", error);
}

std::optional<QSet<QString>> signedCommitHashes(const ZODivRepository& repository,
                                                const QStringList& commitHashes, ErrorPtr* error)
{
    const std::optional<QList<QByteArray>> commits =
        contentsOfObjects(repository, commitHashes, "commit", error);
    if (!commits)
        return std::nullopt;
    QSet<QString> signedHashes;
    for (qsizetype index = 0; index < commits->size(); ++index) {
        // The headers end at the first empty line; a signature's lines there go on with a space.
        const QByteArray& commit = (*commits)[index];
        const qsizetype headersEnd = commit.indexOf("\n\n");
        const QByteArray headers = headersEnd < 0 ? commit : commit.left(headersEnd + 1);
        if (headers.contains("\ngpgsig ") || headers.contains("\ngpgsig-sha256 "))
            signedHashes.insert(commitHashes[index]);
    }
    return signedHashes;
}

std::optional<bool> isSignedTag(const ZODivRepository& repository, const QString& tagObjectHash,
                                ErrorPtr* error)
{
    const std::optional<QList<QByteArray>> tag = contentsOfObjects(repository, {tagObjectHash}, "tag", error);
    if (!tag)
        return std::nullopt;
    for (const char* start : {"\n-----BEGIN PGP SIGNATURE-----\n", "\n-----BEGIN SIGNED MESSAGE-----\n",
                              "\n-----BEGIN SSH SIGNATURE-----\n"})
        if (tag->first().contains(start))
            return true;
    return false;
}

std::optional<QByteArray> contentsOfFileAtRevision(const ZODivRepository& repository, const QString& revision,
                                                   const QString& filePath, ErrorPtr* error)
{
    if (filePath.isEmpty()) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                             {{QString::fromLatin1(ZODivRepositoryPathErrorKey), repository.path()}}));
        return std::nullopt;
    }
    // "<hash>:<path>" and ":0:<path>" begin with a digit or a colon, so git never reads them as an
    // option; the explicit stage keeps a path such as "/x" or "1:x" from reading as other syntax.
    QString object = QStringLiteral(":0:") + filePath;
    if (!revision.isEmpty()) {
        const std::optional<QString> hash =
            ZODivRepositoryCommand::commitHashForRevision(repository, revision, error);
        if (!hash)
            return std::nullopt;
        object = *hash + QLatin1Char(':') + filePath;
    }
    const GitArguments arguments{QStringLiteral("cat-file"), QStringLiteral("blob"), object};
    return ZODivRepositoryCommand::outputOfBackgroundRead(repository, arguments,
                                                          ZODivRepositoryCommand::Scope::GitDirectory, error);
}

std::optional<QString> mergeBaseOfRevisions(const ZODivRepository& repository, const QString& revision,
                                            const QString& otherRevision, ErrorPtr* error)
{
    // Resolved first: merge-base takes its revisions only positionally.
    const std::optional<QString> first =
        ZODivRepositoryCommand::commitHashForRevision(repository, revision, error);
    if (!first)
        return std::nullopt;
    const std::optional<QString> second =
        ZODivRepositoryCommand::commitHashForRevision(repository, otherRevision, error);
    if (!second)
        return std::nullopt;
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, GitArguments{QStringLiteral("merge-base"), *first, *second},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    return QString::fromLatin1(output->trimmed());
}

} // namespace ZODivObjectCommands
