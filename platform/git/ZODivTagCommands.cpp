/*
 * Lists, creates, deletes, restores and verifies tags by running git. Listings go through one
 * field list and tagFromFields, and creation and verification look the tag up again through
 * tagWithName. Deletion and restoring instead feed update-ref with the object the tag's ref held,
 * which refValueOfTag picks from the ZODivTag, so they depend on the hashes the caller kept.
 * Verification reads GPG's status lines, and signatureFromStatusLines reduces them to one status
 * letter and the key's details.
 */
#include "ZODivTagCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivForEachRef.h"
#include "ZODivObjectCommands.h"
#include "ZODivRef.h"
#include "ZODivRepositoryCommand.h"

namespace {

constexpr char TagsPrefix[] = "refs/tags/";

// The message last, since only it may hold newlines. The object atoms are what makes a listing slow, so only
// the tag listing asks for them.
const QStringList TagFields{
    QStringLiteral("%(refname)"),
    QStringLiteral("%(objectname)"),
    QStringLiteral("%(objecttype)"),
    QStringLiteral("%(*objectname)"),
    QStringLiteral("%(contents:signature)"),
    QStringLiteral("%(contents)"),
};

ErrorPtr makeError(ZODivErrorCode code, QVariantMap userInfo = {})
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(code), std::move(userInfo));
}

QString fullTagName(const QString& name)
{
    return QString::fromLatin1(TagsPrefix) + name;
}

// The indexes follow the order of TagFields, so the two must change together, and a record must
// hold all six fields.
ZODivTag tagFromFields(const QList<QByteArrayView>& fields)
{
    ZODivTag tag;
    tag.fullRefName = QString::fromUtf8(fields[0]);
    // Cuts the ten characters of the prefix: "refs/tags/v1.0" becomes "v1.0", and a folder in the
    // name is kept.
    tag.refName = tag.fullRefName.mid(int(qstrlen(TagsPrefix)));
    const QString objectName = QString::fromLatin1(fields[1]);
    // For an annotated tag the ref holds the tag object and the starred field gives what it points
    // to. For a lightweight tag the ref holds the target directly, and the contents would be the
    // commit's message, so they are left unread there.
    if (fields[2] == "tag") {
        tag.objectHash = objectName;
        tag.commitHash = QString::fromLatin1(fields[3]);
        // The contents end with the signature, when there is one.
        const QByteArrayView contents = fields[5];
        // The minimum keeps the length passed to first from going below zero.
        const qsizetype signatureSize = qMin(fields[4].size(), contents.size());
        tag.message = QString::fromUtf8(contents.first(contents.size() - signatureSize));
        tag.hasSignature = signatureSize > 0;
    } else {
        tag.commitHash = objectName;
    }
    return tag;
}

// The object the tag's ref holds.
QString refValueOfTag(const ZODivTag& tag)
{
    return tag.isAnnotated() ? tag.objectHash : tag.commitHash;
}

std::optional<QByteArray> outputOfRun(const ZODivRepository& repository, const GitArguments& arguments,
                                      ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory,
                                               error);
}

// "%G?" letters of the status keywords that end a verification.
char statusOfKeyword(const QByteArray& keyword)
{
    if (keyword == "GOODSIG")
        return 'G';
    if (keyword == "BADSIG")
        return 'B';
    if (keyword == "EXPSIG")
        return 'X';
    if (keyword == "EXPKEYSIG")
        return 'Y';
    if (keyword == "REVKEYSIG")
        return 'R';
    if (keyword == "ERRSIG")
        return 'E';
    // Zero reads as false in signatureFromStatusLines, which then tries the other keywords.
    return 0;
}

} // namespace

namespace ZODivTagCommands {

std::optional<QList<ZODivTag>> allTags(const ZODivRepository& repository, ErrorPtr* error)
{
    QList<ZODivTag> tags;
    if (!ZODivForEachRef::forEachRecord(
            repository, TagFields, QString::fromLatin1(TagsPrefix),
            [&](const QList<QByteArrayView>& fields) { tags.append(tagFromFields(fields)); }, error))
        return std::nullopt;
    // Reached only after a complete listing; when git fails, the tags read so far are dropped.
    return tags;
}

std::optional<ZODivTag> tagWithName(const ZODivRepository& repository, const QString& name, ErrorPtr* error)
{
    const QString fullRefName = fullTagName(name);
    // The pattern also lists the tags inside a folder of that name.
    std::optional<ZODivTag> found;
    if (!ZODivForEachRef::forEachRecord(
            repository, TagFields, fullRefName,
            [&](const QList<QByteArrayView>& fields) {
                if (QString::fromUtf8(fields[0]) == fullRefName)
                    found = tagFromFields(fields);
            },
            error))
        return std::nullopt;
    if (found)
        return found;
    // A listing without a match is a success for git, so the missing tag is turned into an error
    // here.
    setError(error, makeError(ZODivErrorCode::UnknownRevision, {{QString::fromLatin1(ZODivRevisionErrorKey), name}}));
    return std::nullopt;
}

std::optional<ZODivTag> createTag(const ZODivRepository& repository, const QString& name, const QString& revision,
                                  const CreateOptions& options, ErrorPtr* error)
{
    // Checked before git runs: signing needs both a key and a message.
    const bool isUnsignable = options.signs && (options.gpgKeyFingerprint.isEmpty() || options.message.isEmpty());
    if (!ZODivRef::isValidRefName(name) || isUnsignable) {
        setError(error, makeError(ZODivErrorCode::InvalidArgument, {{QString::fromLatin1(ZODivRevisionErrorKey), name}}));
        return std::nullopt;
    }
    GitArguments arguments{QStringLiteral("tag")};
    // Naming a key makes git sign the tag. The other two cases pass --no-sign because the user's
    // tag.gpgSign setting could otherwise turn a plain tag into a signed one.
    if (options.signs)
        arguments.add({QStringLiteral("--local-user"), options.gpgKeyFingerprint});
    else if (!options.message.isEmpty())
        arguments.add(QStringLiteral("--annotate")).add(QStringLiteral("--no-sign"));
    else
        arguments.add(QStringLiteral("--no-sign"));
    if (!options.message.isEmpty()) {
        // Verbatim, but ending in a line break: a signature appended to an unended last line is
        // no signature git can find.
        QByteArray message = options.message.toUtf8();
        if (!message.endsWith('\n'))
            message += '\n';
        // Git's default cleanup would drop lines that start with "#" and outer blank lines.
        arguments.add({QStringLiteral("--cleanup=verbatim"), QStringLiteral("--file=-")}).setStandardInput(message);
    }
    arguments.addRevisions({name, revision});
    if (!outputOfRun(repository, arguments, error))
        return std::nullopt;
    // Read back from the repository, since the caller needs the hash of the tag object git has
    // just made.
    return tagWithName(repository, name, error);
}

bool deleteTags(const ZODivRepository& repository, const QList<ZODivTag>& tags, ErrorPtr* error)
{
    QByteArray transaction;
    for (const ZODivTag& tag : tags) {
        // An empty old value would make update-ref delete the ref without comparing it, so such a
        // tag is refused. All tags are checked before git runs, so one bad entry leaves every tag
        // in place.
        if (!ZODivRef::isValidRefName(tag.refName) || refValueOfTag(tag).isEmpty()) {
            setError(error, makeError(ZODivErrorCode::InvalidArgument,
                                      {{QString::fromLatin1(ZODivRevisionErrorKey), tag.refName}}));
            return false;
        }
        // With -z each record is the verb, a space, the ref, a NUL, the expected object and a NUL.
        // The NULs are appended as single characters because one inside a string literal would end
        // it.
        transaction += "delete " + fullTagName(tag.refName).toUtf8() + '\0' + refValueOfTag(tag).toLatin1() + '\0';
    }
    GitArguments arguments{QStringLiteral("update-ref"), QStringLiteral("--stdin"), QStringLiteral("-z")};
    arguments.setStandardInput(transaction);
    return outputOfRun(repository, arguments, error).has_value();
}

bool restoreTag(const ZODivRepository& repository, const ZODivTag& tag, ErrorPtr* error)
{
    if (!ZODivRef::isValidRefName(tag.refName) || refValueOfTag(tag).isEmpty()) {
        setError(error, makeError(ZODivErrorCode::InvalidArgument,
                                  {{QString::fromLatin1(ZODivRevisionErrorKey), tag.refName}}));
        return false;
    }
    // The empty old value: only when no such tag exists.
    GitArguments arguments{QStringLiteral("update-ref"), QStringLiteral("--stdin"), QStringLiteral("-z")};
    // The create verb carries only the new object. For an annotated tag that is the tag object,
    // not the commit, so message and signature return with it.
    arguments.setStandardInput("create " + fullTagName(tag.refName).toUtf8() + '\0' +
                               refValueOfTag(tag).toLatin1() + '\0');
    return outputOfRun(repository, arguments, error).has_value();
}

bool hasObject(const ZODivRepository& repository, const QString& objectHash)
{
    // Anything but an object name is refused first, since cat-file would also resolve a branch
    // name or another revision.
    if (!ZODivRef::isObjectName(objectHash.toLatin1()))
        return false;
    GitArguments arguments{QStringLiteral("cat-file"), QStringLiteral("-e")};
    arguments.addRevision(objectHash);
    // Every failure counts as absent, also one where git could not run, and the reason is dropped.
    ErrorPtr ignored;
    return outputOfRun(repository, arguments, &ignored).has_value();
}

std::optional<ZODivGPGSignature> verifyTag(const ZODivRepository& repository, const QString& name,
                                           ErrorPtr* error)
{
    const std::optional<ZODivTag> tag = tagWithName(repository, name, error);
    if (!tag)
        return std::nullopt;
    if (!tag->isAnnotated())
        return ZODivGPGSignature{};
    GitArguments arguments{QStringLiteral("verify-tag"), QStringLiteral("--raw")};
    // Verifies the object found above and not the name, so the result belongs to that tag even if
    // the ref moves meanwhile.
    arguments.addRevision(tag->objectHash);
    const std::optional<GitRunRequest> request =
        ZODivRepositoryCommand::request(repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    // git fails for a bad signature and an unknown key alike; the status lines tell them apart.
    const GitRunResult result = GitRunner::run(*request);
    // Only a run that did not start or was cancelled is an error here; a failing exit status is
    // judged below.
    if (!result.started || result.cancelled) {
        setError(error, ZODivErrorClassifier::errorForRun(*request, result));
        return std::nullopt;
    }
    ZODivGPGSignature signature = signatureFromStatusLines(result.standardError);
    // No status lines at all: git could not run the program that checks the signature.
    if (signature.status == 'N' && result.exitStatus != 0) {
        // Git also fails for an annotated tag that has no signature. Only a tag that does carry
        // one becomes 'E', meaning it could not be checked; the other stays 'N'.
        const std::optional<bool> isSigned =
            ZODivObjectCommands::isSignedTag(repository, tag->objectHash, error);
        if (!isSigned)
            return std::nullopt;
        if (*isSigned)
            signature.status = 'E';
    }
    return signature;
}

// Later lines overwrite what earlier ones set, so the last status keyword wins. Without any known
// keyword the signature keeps its default status.
ZODivGPGSignature signatureFromStatusLines(const QByteArray& statusLines)
{
    ZODivGPGSignature signature;
    // Trust is reported on a line of its own, so it is remembered until all lines are read. It
    // only matters for 'G', which becomes 'U' without it; a bad or expired signature keeps its
    // letter.
    bool isFullyTrusted = false;
    for (const QByteArray& line : statusLines.split('\n')) {
        if (!line.startsWith("[GNUPG:] "))
            continue;
        // The marker "[GNUPG:] " is nine characters long. Splitting gives at least one field, even
        // for an empty rest, so the keyword can be read without a check.
        const QList<QByteArray> fields = line.mid(9).trimmed().split(' ');
        const QByteArray& keyword = fields.first();
        if (const char status = statusOfKeyword(keyword)) {
            signature.status = status;
            // In "GOODSIG 0123ABCD Release Team" the second field is the key and all after it the
            // user ID, which is joined again because it may hold spaces.
            if (fields.size() > 1)
                signature.signingKey = QString::fromLatin1(fields[1]);
            // ERRSIG carries no user ID, only algorithm numbers.
            if (status != 'E' && fields.size() > 2)
                signature.signer = ZODivGPGSignature::signerFromStatusText(fields.mid(2).join(' '));
        } else if (keyword == "VALIDSIG" && fields.size() > 1) {
            // The primary key's fingerprint ends the line; the signing subkey's comes first.
            signature.fingerprint = QString::fromLatin1(fields.size() > 10 ? fields[10] : fields[1]);
        } else if (keyword == "NO_PUBKEY" && fields.size() > 1) {
            signature.status = 'E';
            signature.signingKey = QString::fromLatin1(fields[1]);
        } else if (keyword == "TRUST_FULLY" || keyword == "TRUST_ULTIMATE") {
            isFullyTrusted = true;
        }
    }
    // A good signature of a key whose owner is not known to be who the key says.
    if (signature.status == 'G' && !isFullyTrusted)
        signature.status = 'U';
    return signature;
}

} // namespace ZODivTagCommands
