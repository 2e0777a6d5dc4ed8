/*
 * Asks git log for the signature fields of the given commits and turns the NUL-separated output
 * into a map keyed by hash. The commits git marks 'N' are then looked up a second time through
 * ZODivObjectCommands, and those found to carry a signature become 'E'. A failure at any of these
 * steps gives no map at all, not a partial one.
 */
#include "ZODivGPGSignature.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivHash.h"
#include "ZODivObjectCommands.h"
#include "ZODivRepositoryCommand.h"

namespace {
// Must equal the number of fields in the --format of the log command; the parser cuts the output
// into groups of this size.
constexpr int FieldCount = 5;

ErrorPtr parseError(const QByteArray& record)
{
    // Cuts the text to 200 bytes and turns NULs into blanks, so the error shows one readable line.
    QByteArray shown = record.left(200);
    shown.replace('\0', ' ');
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                       {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("signature")},
                        {QString::fromLatin1(ZODivOutputParserLineErrorKey), QString::fromUtf8(shown)}});
}
} // namespace

std::optional<QHash<QString, ZODivGPGSignature>>
ZODivGPGSignature::signaturesForCommitHashes(const QStringList& commitHashes,
                                             const ZODivRepository& repository, ErrorPtr* error)
{
    // Nothing to ask, so git is not started.
    if (commitHashes.isEmpty())
        return QHash<QString, ZODivGPGSignature>();
    QByteArray input;
    for (const QString& hash : commitHashes) {
        // One bad hash refuses the whole list before git runs.
        if (!ZODivValidateCommitHash(hash)) {
            setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain),
                                        int(ZODivErrorCode::InvalidArgument)));
            return std::nullopt;
        }
        input += hash.toLatin1() + '\n';
    }
    // log.showSignature would put gpg's own lines before the fields.
    GitArguments arguments{QStringLiteral("log"),
                           QStringLiteral("-z"),
                           QStringLiteral("--no-color"),
                           QStringLiteral("--no-show-signature"),
                           QStringLiteral("--no-walk=unsorted"),
                           QStringLiteral("--stdin"),
                           QStringLiteral("--format=%H%x00%G?%x00%GS%x00%GF%x00%GK")};
    arguments.setStandardInput(input);
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    const GitRunResult result = GitRunner::run(*request);
    if (!result.succeeded()) {
        setError(error, ZODivErrorClassifier::errorForRun(*request, result));
        return std::nullopt;
    }
    std::optional<QHash<QString, ZODivGPGSignature>> signatures =
        signaturesFromLogOutput(result.standardOutput, error);
    if (!signatures)
        return signatures;
    // git reports "N" for a signature it could not check at all (a gpg.program that cannot run or
    // answers nothing gpg would, an SSH signature without allowed signers), and may say nothing.
    QStringList unsignedHashes;
    // 'N' alone does not tell an unsigned commit from one git could not check, so these hashes are
    // collected for the second look.
    for (auto it = signatures->cbegin(); it != signatures->cend(); ++it)
        if (it->status == 'N')
            unsignedHashes.append(it.key());
    if (unsignedHashes.isEmpty())
        return signatures;
    const std::optional<QSet<QString>> signedHashes =
        ZODivObjectCommands::signedCommitHashes(repository, unsignedHashes, error);
    if (!signedHashes)
        return std::nullopt;
    // Only the letter changes; the other fields stay as the log gave them.
    for (const QString& hash : *signedHashes)
        (*signatures)[hash].status = 'E';
    return signatures;
}

std::optional<QHash<QString, ZODivGPGSignature>>
ZODivGPGSignature::signaturesFromLogOutput(const QByteArray& output, ErrorPtr* error)
{
    QHash<QString, ZODivGPGSignature> signatures;
    // Two commits give 10 pieces, or 11 with a closing NUL, whose empty last piece is dropped
    // since 11 % 5 is 1. An unsigned commit without that NUL ends in an empty key field, but 5 % 5
    // is 0, so the field stays.
    QList<QByteArray> fields = output.split('\0');
    // -z ends the last record with a NUL of its own, or not, by git's version.
    if (!fields.isEmpty() && fields.last().isEmpty() && fields.size() % FieldCount == 1)
        fields.removeLast();
    if (fields.size() % FieldCount != 0) {
        setError(error, parseError(output));
        return std::nullopt;
    }
    for (qsizetype index = 0; index < fields.size(); index += FieldCount) {
        const QString hash = QString::fromLatin1(fields[index]);
        const QByteArray& status = fields[index + 1];
        // The size is tested before status[0] is read, as the field may be empty.
        if (!ZODivValidateCommitHash(hash) || status.size() != 1 ||
            !QByteArray("GBUXYREN").contains(status[0])) {
            setError(error, parseError(fields[index] + ' ' + status));
            return std::nullopt;
        }
        ZODivGPGSignature signature;
        signature.status = status[0];
        signature.signer = signerFromStatusText(fields[index + 2]);
        signature.fingerprint = QString::fromLatin1(fields[index + 3]);
        signature.signingKey = QString::fromLatin1(fields[index + 4]);
        // Keyed by hash, so a repeated commit leaves one entry.
        signatures.insert(hash, signature);
    }
    return signatures;
}

QString ZODivGPGSignature::signerFromStatusText(const QByteArray& text)
{
    // Unescapes before reading UTF-8, since the escapes stand for bytes: "%C3%A9" is one letter,
    // and "%25" is a plain "%".
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}
