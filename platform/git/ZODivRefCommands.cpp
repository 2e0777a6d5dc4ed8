#include "ZODivRefCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivForEachRef.h"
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

std::optional<QStringList> allRefNames(const ZODivRepository& repository, ErrorPtr* error)
{
    const auto records =
        ZODivForEachRef::records(repository, {QStringLiteral("%(refname)")}, QStringLiteral("refs/"), error);
    if (!records)
        return std::nullopt;
    QStringList names;
    names.reserve(records->size());
    for (const QList<QByteArray>& fields : *records)
        names.append(QString::fromUtf8(fields[0]));
    return names;
}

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

bool deleteRefs(const ZODivRepository& repository, const QStringList& fullRefNames, ErrorPtr* error)
{
    if (fullRefNames.isEmpty())
        return true;
    // -z instructions: "delete SP <ref> NUL <old value> NUL", the old value empty (any).
    QByteArray instructions;
    for (const QString& name : fullRefNames) {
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

bool isValidFullRefName(const QString& fullRefName)
{
    return fullRefName.startsWith(QLatin1String("refs/")) && ZODivRef::isValidRefName(fullRefName);
}

} // namespace ZODivRefCommands
