/*
 * Lists, creates and deletes refs by full name through git's for-each-ref and update-ref. Each
 * function that writes checks the names first, and a refused name ends it before git is started.
 * Failure is reported as nullopt or false, with the reason in the error argument.
 */
#include "ZODivRefCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivForEachRef.h"
#include "ZODivHash.h"
#include "ZODivRef.h"
#include "ZODivRepositoryCommand.h"

namespace {

bool checkFullRefName(const QString& fullRefName, ErrorPtr* error)
{
    if (ZODivRefCommands::isValidFullRefName(fullRefName))
        return true;
    setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                                {{QString::fromLatin1(ZODivRevisionErrorKey), fullRefName}}));
    return false;
}

} // namespace

namespace ZODivRefCommands {

// An empty list means that there are no refs; nullopt means that the listing failed.
std::optional<QStringList> allRefNames(const ZODivRepository& repository, ErrorPtr* error)
{
    QStringList names;
    if (!ZODivForEachRef::forEachRecord(
            repository, {QStringLiteral("%(refname)")}, QStringLiteral("refs/"),
            [&](const QList<QByteArrayView>& fields) { names.append(QString::fromUtf8(fields[0])); }, error))
        return std::nullopt;
    return names;
}

// The map is sorted by ref name. For an annotated tag the hash is that of the tag object, not of
// the commit it points to.
std::optional<QMap<QString, QString>> objectHashesOfRefs(const ZODivRepository& repository,
                                                         const QString& prefix, ErrorPtr* error)
{
    QMap<QString, QString> hashes;
    if (!ZODivForEachRef::forEachRecord(
            repository, {QStringLiteral("%(refname)"), QStringLiteral("%(objectname)")}, prefix,
            [&](const QList<QByteArrayView>& fields) {
                hashes.insert(QString::fromUtf8(fields[0]), QString::fromLatin1(fields[1]));
            },
            error))
        return std::nullopt;
    return hashes;
}

// No old value is given to update-ref, so a ref that already exists under this name is moved to
// the revision.
bool createRef(const ZODivRepository& repository, const QString& fullRefName, const QString& revision,
               ErrorPtr* error)
{
    if (!checkFullRefName(fullRefName, error))
        return false;
    GitArguments arguments{QStringLiteral("update-ref")};
    arguments.addRevisions({fullRefName, revision});
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::GitDirectory, error)
        .has_value();
}

// All the names go to one update-ref, which applies them as one transaction: if a ref cannot be
// locked, none is deleted. An empty list succeeds without running git.
bool deleteRefs(const ZODivRepository& repository, const QStringList& fullRefNames, ErrorPtr* error)
{
    if (fullRefNames.isEmpty())
        return true;
    // -z instructions: "delete SP <ref> NUL <old value> NUL", the old value empty (any).
    QByteArray instructions;
    for (const QString& name : fullRefNames) {
        // The check also keeps the instructions intact: a valid name holds no control characters,
        // so no NUL inside a name can end its field early.
        if (!checkFullRefName(name, error))
            return false;
        instructions += "delete " + name.toUtf8() + '\0' + '\0';
    }
    GitArguments arguments{QStringLiteral("update-ref"), QStringLiteral("-z"), QStringLiteral("--stdin")};
    arguments.setStandardInput(instructions);
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::GitDirectory, error)
        .has_value();
}

// Deletes the refs only if each still holds the hash given for it. One that has moved since makes
// the whole transaction fail, and the others stay as well.
bool deleteRefs(const ZODivRepository& repository, const QMap<QString, QString>& oldObjectHashesByFullRefName,
                ErrorPtr* error)
{
    if (oldObjectHashesByFullRefName.isEmpty())
        return true;
    // "delete SP <ref> NUL <old value> NUL": update-ref checks each old value under the ref's lock.
    QByteArray instructions;
    for (auto it = oldObjectHashesByFullRefName.cbegin(); it != oldObjectHashesByFullRefName.cend(); ++it) {
        if (!checkFullRefName(it.key(), error))
            return false;
        // The format reads an empty old value as "any", which would drop the comparison, so each
        // value is checked before it is written.
        if (!ZODivValidateCommitHash(it.value())) {
            setError(error,
                     Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                                 {{QString::fromLatin1(ZODivRevisionErrorKey), it.value()}}));
            return false;
        }
        instructions += "delete " + it.key().toUtf8() + '\0' + it.value().toLatin1() + '\0';
    }
    GitArguments arguments{QStringLiteral("update-ref"), QStringLiteral("-z"), QStringLiteral("--stdin")};
    arguments.setStandardInput(instructions);
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::GitDirectory, error)
        .has_value();
}

// "HEAD" and "main" are refused for lack of the prefix, and "refs/" alone because its last part is
// empty.
bool isValidFullRefName(const QString& fullRefName)
{
    return fullRefName.startsWith(QLatin1String("refs/")) && ZODivRef::isValidRefName(fullRefName);
}

} // namespace ZODivRefCommands
