#include "VLGitFlowOperation.h"

#include "ManagedObjectContext.h"
#include "VLAppErrors.h"
#include "VLAskpassRunAnswers.h"
#include "VLGitErrors.h"
#include "VLGitRemote.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRepository.h"
#include "ZODivBranchCommands.h"
#include "ZODivConfig.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivGitFlowCommands.h"
#include "ZODivMergeManager.h"
#include "ZODivRefCommands.h"
#include "ZODivRemoteCommands.h"
#include "ZODivRepositoryCommand.h"

void VLGitFlowOperation::cancel()
{
    VLGitRepositoryOperation::cancel();
    m_cancellationToken->cancel();
}

bool VLGitFlowOperation::cancelIfRunning(const std::weak_ptr<VLGitFlowOperation>& operation)
{
    const auto running = operation.lock();
    if (!running || running->isFinished())
        return false;
    running->cancel();
    return true;
}

bool VLGitFlowOperation::runGitFlowCommand(const QStringList& arguments,
                                           const QString& branchFetchedFromRemote)
{
    ErrorPtr error;
    // The git-flow remote's fetch connection gives the script's fetches and pushes their
    // askpass, key, proxy and TLS settings; a repository without one runs without them.
    VLGitRemoteConnectionPtr connection;
    QString remoteName;
    bool foundRepository = false;
    managedObjectContext()->performAndWait([&] {
        const auto repository =
            VLGitRepository::repositoryWithID(repositoryID(), *managedObjectContext(), &error);
        foundRepository = bool(repository);
        if (const auto remote = repository ? repository->gitFlowRemote() : nullptr) {
            remoteName = remote->name();
            connection =
                VLGitRemoteInfo::remoteConnectionOfRemote(*remote, VLGitRemoteConnectionType::Downstream);
        }
    });
    if (!foundRepository) {
        finishWithError(error);
        return false;
    }
    const auto environment =
        connection ? VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(*connection)
                   : VLGitRemoteConnectionEnvironmentGenerator::Environment();
    if (!branchFetchedFromRemote.isEmpty() && !remoteName.isEmpty())
        pruneBranchDeletedOnRemote(remoteName, branchFetchedFromRemote, environment);
    auto command = ZODivGitFlowCommands::gitFlowCommandWithRepository(gitRepository(), arguments, &error);
    if (command)
        command->cancellationToken = m_cancellationToken;
    const auto refsBefore = branchesAndTags();
    if (command && ZODivGitFlowCommands::run(*command, environment, &error))
        return true;
    // Cancelled in the working copy's progress: the user's cancel, wherever the script was.
    if (error && error->is(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Cancelled))) {
        finishWithError(error);
        return false;
    }
    // The script fetches before it changes anything, and pushes once it has merged: cancelled at
    // its fetch, nothing was done and there is nothing to tell.
    const bool isDeclined = VLAskpassRunAnswers::sharedAnswers().wasDeclinedByUser(
        environment.value(QStringLiteral("VELTO_ASKPASS_RUN")));
    const bool hasChanged = !refsBefore || branchesAndTags() != refsBefore;
    if (isDeclined && !hasChanged) {
        finishWithError(VLAppErrors::appCancellationError());
        return false;
    }
    const ErrorPtr stop = errorOfStopInProgress(arguments, error);
    if (stop != error || !hasChanged || arguments.value(1) != QLatin1String("finish")) {
        finishWithError(stop);
        return false;
    }
    finishWithError(errorOfFinishStoppedPartWay(arguments, remoteName, isDeclined, error));
    return false;
}

std::optional<QMap<QString, QString>> VLGitFlowOperation::branchesAndTags() const
{
    auto refs = ZODivRefCommands::objectHashesOfRefs(gitRepository(), QStringLiteral("refs/"), nullptr);
    // The script's fetch moves remote-tracking branches before it has done anything.
    if (refs)
        refs->removeIf([](QMap<QString, QString>::iterator ref) {
            return ref.key().startsWith(QLatin1String("refs/remotes/"));
        });
    return refs;
}

ErrorPtr VLGitFlowOperation::errorOfFinishStoppedPartWay(const QStringList& arguments,
                                                         const QString& remoteName, bool isDeclined,
                                                         const ErrorPtr& error) const
{
    const ErrorPtr mapped =
        error->domain() == QLatin1String(ZODivErrorDomain) ? mappedErrorForGitError(error) : error;
    QVariantMap userInfo = mapped->userInfo();
    const QString& kind = arguments.constFirst();
    const QString& name = arguments.constLast();
    if (isDeclined) {
        // Its pushes come after the merges and before the branch is deleted.
        userInfo.insert(QString::fromLatin1(ErrorDescriptionKey),
                        QStringLiteral("The Push to “%1” Was Cancelled").arg(remoteName));
        userInfo.insert(
            QString::fromLatin1(ErrorFailureReasonKey),
            QStringLiteral("You cancelled the question of the connection to “%1”, so git-flow "
                           "stopped at its push: what it merged stays, and the %2 branch is kept.")
                .arg(remoteName, kind));
        userInfo.insert(QString::fromLatin1(ErrorRecoverySuggestionKey),
                        QStringLiteral("Finish “%1” again to push and end the %2.").arg(name, kind));
    } else {
        userInfo.insert(QString::fromLatin1(ErrorRecoverySuggestionKey),
                        QStringLiteral("git-flow stopped part-way and keeps what it has done: finish “%1” "
                                       "again to end the %2.")
                            .arg(name, kind));
    }
    return Error::make(mapped->domain(), mapped->code(), userInfo);
}

void VLGitFlowOperation::pruneBranchDeletedOnRemote(const QString& remoteName, const QString& branchName,
                                                    const QMap<QString, QString>& environment)
{
    const QString trackingRef = QStringLiteral("refs/remotes/%1/%2").arg(remoteName, branchName);
    const auto hashes = ZODivRefCommands::objectHashesOfRefs(gitRepository(), trackingRef, nullptr);
    if (!hashes || !hashes->contains(trackingRef))
        return;
    // Unanswered (offline, refused), the script's own fetch says what went wrong.
    if (ZODivRemoteCommands::remoteHasBranch(gitRepository(), remoteName, branchName, environment, nullptr)
            .value_or(true))
        return;
    // Only while it still names what was read: one a fetch moved meanwhile stays.
    ZODivRefCommands::deleteRefs(gitRepository(),
                                 QMap<QString, QString>{{trackingRef, hashes->value(trackingRef)}}, nullptr);
}

ErrorPtr VLGitFlowOperation::errorOfStopInProgress(const QStringList& arguments, const ErrorPtr& error) const
{
    // A finish stops where its merge or rebase does, and the script takes up where it left off
    // when run again once that is done.
    const ErrorPtr stop =
        ZODivMergeManager::mergeManagerWithRepository(gitRepository()).errorOfStopInProgress(error);
    if (!stop || stop == error)
        return error;
    QVariantMap gitUserInfo = stop->userInfo();
    // What git said of the conflicts is on its standard output; its error output only tells of the
    // checkout. A merge stopped without conflicts (a hook refused its commit) has its reason, the
    // hook's words, on the error output alone.
    if (stop->code() == int(ZODivErrorCode::MergeConflict))
        gitUserInfo.remove(QString::fromLatin1(ZODivCommandErrorOutputErrorKey));
    const ErrorPtr mapped =
        VLGitErrors::appGitErrorWithZODivError(Error::make(stop->domain(), stop->code(), gitUserInfo));
    QVariantMap userInfo = mapped->userInfo();
    QString reason = stop->localizedFailureReason();
    if (stop->code() != int(ZODivErrorCode::MergeConflict))
        if (const std::optional<QString> said = wordsOfHookThatRefusedMerge(gitUserInfo))
            reason = QStringLiteral("%1\n\n%2").arg(*said, reason);
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    if (arguments.value(1) == QLatin1String("finish"))
        userInfo.insert(QString::fromLatin1(ErrorRecoverySuggestionKey), finishAgainSuggestion(arguments));
    return Error::make(mapped->domain(), mapped->code(), userInfo);
}

std::optional<QString> VLGitFlowOperation::wordsOfHookThatRefusedMerge(const QVariantMap& gitUserInfo) const
{
    // The merge's output follows the script's checkout of the branch it merges into, and comes before
    // the script's own "Fatal:" line, if any.
    QString mergeOutput = gitUserInfo.value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString();
    const qsizetype scriptsConclusion = mergeOutput.lastIndexOf(QLatin1String("\nFatal: "));
    if (scriptsConclusion >= 0)
        mergeOutput.truncate(scriptsConclusion + 1);
    const qsizetype checkout = mergeOutput.lastIndexOf(QLatin1String("Switched to branch '"));
    if (checkout >= 0)
        mergeOutput = mergeOutput.mid(mergeOutput.indexOf(QLatin1Char('\n'), checkout) + 1);
    const std::optional<QString> words = ZODivErrorClassifier::refusingHookWords(mergeOutput);
    if (!words)
        return std::nullopt;
    const std::optional<ZODivHead> head = ZODivBranchCommands::head(gitRepository(), nullptr);
    const QString said =
        words->isEmpty() ? QStringLiteral("A hook of this repository refused the merge without saying why.")
                         : QStringLiteral("Git said: %1").arg(*words);
    if (!head || head->branchName.isEmpty())
        return said;
    return QStringLiteral("%1\n\ngit-flow had checked out “%2” to merge into it.")
        .arg(said, head->branchName);
}

QString VLGitFlowOperation::finishAgainSuggestion(const QStringList& arguments) const
{
    const QString name = arguments.constLast();
    const QString again = QStringLiteral("When that is done, finish “%1” again to end the %2")
                              .arg(name, arguments.constFirst());
    // A release or hotfix is merged into the production branch and tagged before the script checks
    // out the development branch to merge it there: stopped on that branch, the rest stays done,
    // also when the merge is aborted.
    const ZODivConfig config = ZODivConfig::configWithRepository(gitRepository());
    const auto valueOf = [&](const char* key) {
        return config.valueForKey(QString::fromLatin1(key), nullptr).value_or(QString());
    };
    const QString production = valueOf("gitflow.branch.master");
    const QString development = valueOf("gitflow.branch.develop");
    const std::optional<ZODivHead> head = ZODivBranchCommands::head(gitRepository(), nullptr);
    if (arguments.constFirst() == QLatin1String("feature") || production.isEmpty() || development.isEmpty() ||
        !head || head->branchName != development)
        return again + QLatin1Char('.');
    const QString tag = valueOf("gitflow.prefix.versiontag") + name;
    const bool isTagged = ZODivRepositoryCommand::commitHashForRevision(
                              gitRepository(), QStringLiteral("refs/tags/") + tag, nullptr)
                              .has_value();
    const QString done = isTagged
                             ? QStringLiteral("it is already in “%1” and tagged “%2”").arg(production, tag)
                             : QStringLiteral("it is already in “%1”").arg(production);
    return again + QStringLiteral(": ") + done + QStringLiteral(", which aborting the merge does not undo.");
}
