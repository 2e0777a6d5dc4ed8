#include "ZODivPullCommand.h"

#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivMergeManager.h"
#include "ZODivMergeSafeguard.h"

#include "Error.h"

ZODivPullCommand::ZODivPullCommand(const ZODivRepository& repository, QString remoteName,
                                   std::optional<ZODivRefSpec> refSpec)
    : ZODivCommand(repository, QStringLiteral("pull"))
    , m_remoteName(std::move(remoteName))
    , m_refSpec(std::move(refSpec))
{
}

std::unique_ptr<ZODivPullCommand>
ZODivPullCommand::gitPullCommandWithRepository(const ZODivRepository& repository, const QString& remoteName,
                                               const std::optional<ZODivRefSpec>& refSpec)
{
    return std::unique_ptr<ZODivPullCommand>(new ZODivPullCommand(repository, remoteName, refSpec));
}

bool ZODivPullCommand::hasFetchedFromOutput(const QString& output)
{
    return output.startsWith(QLatin1String("From ")) || output.contains(QLatin1String("\nFrom "));
}

QStringList ZODivPullCommand::configurationOptions() const
{
    // A merge is asked for through the configuration: git's "--no-rebase" would also override the
    // user's pull.ff=only, and merge where the user allows fast-forwards only.
    // git's pull takes no --no-update-refs: with rebase.updateRefs set, its rebase would move the
    // other branches of the range too, which the pull's undo (a reset of HEAD's branch) leaves moved.
    if (m_usesRebase)
        return {QStringLiteral("-c"), QStringLiteral("rebase.updateRefs=false")};
    return {QStringLiteral("-c"), QStringLiteral("pull.rebase=false")};
}

QStringList ZODivPullCommand::commandOptions() const
{
    QStringList options{QStringLiteral("--progress"), QStringLiteral("--no-edit")};
    if (m_usesRebase)
        options.append(QStringLiteral("--rebase"));
    if (m_verifiesSignatures)
        options.append(QStringLiteral("--verify-signatures"));
    return options;
}

QStringList ZODivPullCommand::positionalArguments() const
{
    QStringList arguments{m_remoteName};
    if (m_refSpec)
        arguments.append(m_refSpec->stringValue());
    return arguments;
}

ErrorPtr ZODivPullCommand::validationError() const
{
    if (m_remoteName.isEmpty() || m_remoteName.startsWith(u'-') ||
        (m_refSpec && !ZODivRefSpec::refSpecFromString(m_refSpec->stringValue())))
        return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                           {{QString::fromLatin1(ZODivRemoteNameErrorKey), m_remoteName}});
    return nullptr;
}

ErrorPtr ZODivPullCommand::willRun()
{
    ErrorPtr error;
    if (!m_usesRebase && !ZODivMergeSafeguard::saveForPull(repository(), &error))
        return error;
    return nullptr;
}

ErrorPtr ZODivPullCommand::errorForRun(const GitRunRequest& request, const GitRunResult& result)
{
    const ErrorPtr error = ZODivCommand::errorForRun(request, result);
    // Its merge's git ended before the commit (see ZODivMergeManager::mergeWithRevision): the
    // merge goes back in progress now, or, cancelled, by the window that opens next.
    if (!m_usesRebase && !result.cancelled) {
        ErrorPtr interruption;
        if (error &&
            !ZODivMergeManager::mergeManagerWithRepository(repository())
                 .putBackInterruptedMerge(false, &interruption) &&
            interruption && interruption->is(ZODivErrorDomain, int(ZODivErrorCode::MergeInterrupted)))
            return interruption;
        if (const std::optional<ZODivMergeSafeguard> safeguard = ZODivMergeSafeguard::find(repository()))
            safeguard->discard();
    }
    // Without a name and an email git's rebase stops at its first pick, the branch left detached
    // mid-rebase; its merge checks first and changes nothing. The rebase is undone as well, so that
    // setting the identity and pulling again works.
    if (m_usesRebase && error &&
        ZODivErrorClassifier::reportsMissingIdentity(QString::fromUtf8(result.standardError))) {
        const ZODivMergeManager merges = ZODivMergeManager::mergeManagerWithRepository(repository());
        if (const auto state = merges.mergeState(nullptr); state && state->currentMergeMode != 0)
            merges.abortMerge(nullptr);
        return error;
    }
    // A rebase that stops on a conflict is told apart from a merge's; one that stops before any
    // merge of files names only the commit it could not apply.
    if (m_usesRebase && error &&
        (error->code() == int(ZODivErrorCode::MergeConflict) ||
         (error->code() == int(ZODivErrorCode::CommandFailed) &&
          result.standardError.contains("could not apply"))))
        return Error::make(error->domain(), int(ZODivErrorCode::RebaseConflict), error->userInfo());
    // A hook that refuses the merge's commit (pre-merge-commit, commit-msg) leaves git's merge in
    // progress without a conflict: the pull stopped there, as a merge does.
    if (!m_usesRebase && error && error->code() == int(ZODivErrorCode::CommandFailed))
        return ZODivMergeManager::mergeManagerWithRepository(repository()).errorOfStopInProgress(error);
    return error;
}
