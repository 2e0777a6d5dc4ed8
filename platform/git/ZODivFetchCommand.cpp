/*
 * Supplies the arguments of a `git fetch` and reads from its standard error whether a ref changed.
 * The source and refspec are fixed at construction and checked by validationError(), while the
 * setters only add options. After the run, errorForRun() records the update flag before the base
 * class judges the result.
 */
#include "ZODivFetchCommand.h"

#include "ZODivError.h"

#include "Error.h"

#include <QRegularExpression>

ZODivFetchCommand::ZODivFetchCommand(const ZODivRepository& repository, QString source,
                                     std::optional<ZODivRefSpec> refSpec)
    : ZODivCommand(repository, QStringLiteral("fetch"))
    , m_source(std::move(source))
    , m_refSpec(std::move(refSpec))
{
}

// Both factories store their source alike, since git takes a remote's name or a URL in the same
// position. The constructor is private, which rules out std::make_unique.
std::unique_ptr<ZODivFetchCommand>
ZODivFetchCommand::gitFetchCommandWithRepository(const ZODivRepository& repository, const QString& remoteName,
                                                 const std::optional<ZODivRefSpec>& refSpec)
{
    return std::unique_ptr<ZODivFetchCommand>(new ZODivFetchCommand(repository, remoteName, refSpec));
}

std::unique_ptr<ZODivFetchCommand>
ZODivFetchCommand::gitFetchCommandWithRemoteURLString(const ZODivRepository& repository,
                                                      const QString& remoteURLString,
                                                      const std::optional<ZODivRefSpec>& refSpec)
{
    return std::unique_ptr<ZODivFetchCommand>(new ZODivFetchCommand(repository, remoteURLString, refSpec));
}

bool ZODivFetchCommand::isUpdatedFromOutput(const QByteArray& errorOutput)
{
    // " <flag> <summary> <from> -> <to>": flag " " fast-forward, "+" forced, "-" pruned, "t" tag
    // moved, "*" new ref; "!" rejected and "=" up to date change nothing.
    static const QRegularExpression updatedRef(QStringLiteral("^ [ +\\-t*] \\S.* -> "));
    for (const QByteArray& line : errorOutput.split('\n')) {
        // Progress redraws a line after '\r', so only the text after the last one counts; without
        // any, lastIndexOf() gives -1 and the whole line is kept. " * [new branch] topic ->
        // origin/topic" matches, " = [up to date] main -> origin/main" does not.
        const QByteArray lastDrawing = line.mid(line.lastIndexOf('\r') + 1);
        if (updatedRef.match(QString::fromUtf8(lastDrawing)).hasMatch())
            return true;
    }
    return false;
}

QStringList ZODivFetchCommand::commandOptions() const
{
    // git shows progress unasked only on a terminal.
    QStringList options{QStringLiteral("--progress")};
    if (m_prunes)
        options.append(QStringLiteral("--prune"));
    if (m_forcesTags)
        options.append(QStringLiteral("--tags"));
    if (m_recursesSubmodules)
        options.append(QStringLiteral("--recurse-submodules"));
    return options;
}

QStringList ZODivFetchCommand::positionalArguments() const
{
    // The source must come first: git reads what follows it as refspecs.
    QStringList arguments{m_source};
    if (m_refSpec)
        arguments.append(m_refSpec->stringValue());
    return arguments;
}

ErrorPtr ZODivFetchCommand::validationError() const
{
    // git would take a source with a leading '-' for an option. The refspec must parse again from
    // its own text.
    if (m_source.isEmpty() || m_source.startsWith(u'-') ||
        (m_refSpec && !ZODivRefSpec::refSpecFromString(m_refSpec->stringValue())))
        return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                           {{QString::fromLatin1(ZODivRemoteNameErrorKey), m_source}});
    return nullptr;
}

ErrorPtr ZODivFetchCommand::errorForRun(const GitRunRequest& request, const GitRunResult& result)
{
    // Set for success and failure alike, so no earlier value lingers.
    setUpdated(result.succeeded() && isUpdatedFromOutput(result.standardError));
    return ZODivCommand::errorForRun(request, result);
}
