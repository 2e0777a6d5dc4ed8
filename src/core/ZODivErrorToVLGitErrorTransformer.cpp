#include "ZODivErrorToVLGitErrorTransformer.h"

#include "KDStringAdditions.h"
#include "VLAppErrors.h"
#include "VLGitCommitRefDecorator.h"
#include "VLGitErrors.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivGitFlowCommands.h"
#include "ZODivPushCommand.h"

#include <QCoreApplication>

namespace {

const QHash<QString, QString>& userInfoKeyMappings()
{
    static const QHash<QString, QString> mappings{
        {ZODivCommandEnvironmentErrorKey, VLGitCommandEnvironmentErrorKey},
        {ZODivOutputParserNameErrorKey, VLGitOutputParserNameErrorKey},
        {ZODivOutputParserLineErrorKey, VLGitOutputParserLineErrorKey},
        {ZODivRepositoryPathErrorKey, VLGitRepositoryPathErrorKey},
        {ZODivRemoteNameErrorKey, VLGitRemoteNameErrorKey},
        {ZODivSubmoduleNameErrorKey, VLGitSubmoduleNameErrorKey},
        {ZODivSubmodulePathErrorKey, VLGitSubmodulePathErrorKey},
        {ZODivRevisionErrorKey, VLGitRevisionErrorKey},
        {ZODivMultipleRefNamesErrorKey, VLGitMultipleRefNamesErrorKey},
    };
    return mappings;
}

// The git command of a command line: its first word that is none of git's own options. The
// git-flow bridge's name means nothing to the user, who knows the command as "flow <kind> <verb>".
QString subcommand(const QStringList& arguments)
{
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (argument == QLatin1String("-c") || argument == QLatin1String("-C"))
            ++index;
        else if (argument == QLatin1String(ZODivGitFlowCommands::subcommand))
            return (QStringList{QStringLiteral("flow")} + arguments.mid(index + 1, 2)).join(QLatin1Char(' '));
        else if (!argument.startsWith(QLatin1Char('-')))
            return argument;
    }
    return {};
}

// Velto's own refusal carries its reason as its output too; the alert's details must not repeat
// the text above them, so only an output git itself wrote stays for them.
ErrorPtr withoutOwnReasonAsOutput(const ErrorPtr& value)
{
    QVariantMap userInfo = value->userInfo();
    const QString outputKey = QString::fromLatin1(ZODivCommandErrorOutputErrorKey);
    const QString output = userInfo.value(outputKey).toString();
    if (output.isEmpty() || output != value->localizedFailureReason())
        return value;
    userInfo.remove(outputKey);
    return Error::make(value->domain(), value->code(), userInfo);
}

// A hook or an external tool may say a great deal, in many lines or in one: the alert keeps its
// beginning, so that it stays on the screen with its buttons; git's output under Git Error Message
// holds all of it.
QString beginningOfLongMessage(const QString& message)
{
    constexpr qsizetype shownLines = 12;
    constexpr qsizetype shownCharacters = 1200;
    QString shown = message.section(u'\n', 0, shownLines - 1);
    if (shown.size() > shownCharacters)
        shown.truncate(shownCharacters);
    if (shown.size() == message.size())
        return message;
    return shown + u'\n' + QCoreApplication::translate("VLGitErrors", "… (the rest under Git Error Message)");
}

QString quotedList(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& text : texts)
        quoted.append(QCoreApplication::translate("VLGitErrors", "“%1”").arg(text));
    return quoted.join(QLatin1String(", "));
}

// Beside the first refused ref, which the reason above names: the other refused refs, each with
// git's reason, and the refs that went through, and where, when the remote has several push URLs.
QString partlyPushedRefsMessage(const QVariantList& otherRefusedRefs, const QStringList& pushedRefNames,
                                const QStringList& refusingURLs, const QStringList& takingURLs)
{
    QStringList lines;
    if (!otherRefusedRefs.isEmpty()) {
        QStringList refused;
        for (const QVariant& ref : otherRefusedRefs)
            refused.append(
                QCoreApplication::translate("VLGitErrors", "“%1” (%2)")
                    .arg(ref.toMap().value("name").toString(), ref.toMap().value("reason").toString()));
        lines.append(QCoreApplication::translate("VLGitErrors", "Also refused: %1.")
                         .arg(refused.join(QLatin1String(", "))));
    }
    if (!takingURLs.isEmpty())
        lines.append(QCoreApplication::translate("VLGitErrors",
                                                 "The remote has several push URLs: refused at %1; pushed to "
                                                 "%2, which has now: %3.")
                         .arg(quotedList(refusingURLs), quotedList(takingURLs), quotedList(pushedRefNames)));
    else if (!pushedRefNames.isEmpty())
        lines.append(QCoreApplication::translate("VLGitErrors", "Pushed, and on the remote now: %1.")
                         .arg(quotedList(pushedRefNames)));
    return lines.join(u'\n');
}

} // namespace

const QHash<int, int>& ZODivErrorToVLGitErrorTransformer::errorCodeMappings()
{
    using Z = ZODivErrorCode;
    using V = VLGitErrorCode;
    static const QHash<int, int> mappings = [] {
        const std::pair<Z, V> pairs[] = {
            {Z::OutputParse, V::VLGitParseError},
            {Z::InvalidRepository, V::VLGitInvalidRepositoryError},
            {Z::NoWorkingCopy, V::VLGitNoWorkingCopyError},
            {Z::IndexLocked, V::VLGitIndexLockError},
            {Z::GPGSigningFailed, V::VLGitGPGSigningFailedError},
            {Z::GPGSignatureMissing, V::VLGitGPGSignatureMissingError},
            {Z::GPGSignatureUntrusted, V::VLGitGPGSignatureUntrustedError},
            {Z::GPGBinaryNotFound, V::VLGitGPGBinaryNotFoundError},
            {Z::RemoteSynchronization, V::VLGitRemoteSynchronizationError},
            {Z::RemoteAuthentication, V::VLGitRemoteAuthenticationError},
            {Z::RemoteRepositoryNotFound, V::VLGitRemoteRepositoryNotFoundError},
            {Z::RemoteConnection, V::VLGitRemoteConnectionError},
            {Z::CreateRepositoryFailed, V::VLGitCreateRepositoryError},
            {Z::CreateRepositoryPathNotWritable, V::VLGitCreateRepositoryError},
            {Z::CreateRepositoryExists, V::VLGitCreateRepositoryError},
            {Z::SVNUnavailable, V::VLGitSVNInstallationError},
            {Z::UnknownRevision, V::VLGitUnknownRevisionError},
            {Z::MergeConflict, V::VLGitMergeConflictError},
            {Z::RebaseConflict, V::VLGitMergeConflictError},
            {Z::PushRejected, V::VLGitRemotePushRejectedError},
            {Z::DeleteUnmergedBranch, V::VLGitDeleteUnmergedBranchError},
            {Z::StashNoLocalChanges, V::VLGitSaveStashNoChangesError},
            {Z::StashApplyConflict, V::VLGitMergeConflictError},
            {Z::SubmodulePathExists, V::VLGitAddSubmodulePathExistsError},
            {Z::SubmoduleGitDirectoryExists, V::VLGitAddSubmoduleGitDirectoryExistsError},
        };
        QHash<int, int> result;
        for (const auto& [gitCode, code] : pairs)
            result.insert(static_cast<int>(gitCode), static_cast<int>(code));
        return result;
    }();
    return mappings;
}

QVariantMap ZODivErrorToVLGitErrorTransformer::mappedUserInfoForGitUserInfo(const QVariantMap& gitUserInfo)
{
    QVariantMap result;
    const QHash<QString, QString>& keys = userInfoKeyMappings();
    for (auto it = gitUserInfo.cbegin(); it != gitUserInfo.cend(); ++it) {
        const auto mapped = keys.constFind(it.key());
        if (mapped != keys.cend())
            result.insert(*mapped, it.value());
    }
    return result;
}

ErrorPtr ZODivErrorToVLGitErrorTransformer::transformedValue(const ErrorPtr& given) const
{
    if (!given || given->domain() != QLatin1String(ZODivErrorDomain))
        return nullptr;
    const ErrorPtr value = withoutOwnReasonAsOutput(given);
    const bool isOwnRefusal = value != given;

    const int code =
        errorCodeMappings().value(value->code(), static_cast<int>(VLGitErrorCode::VLGitGenericError));
    const QVariantMap& gitUserInfo = value->userInfo();
    QVariantMap userInfo{{ErrorUnderlyingErrorKey, QVariant::fromValue(value)}};
    userInfo.insert(mappedUserInfoForGitUserInfo(gitUserInfo));

    const QVariant errorOutput = gitUserInfo.value(ZODivCommandErrorOutputErrorKey);
    const QVariant standardOutput = gitUserInfo.value(ZODivCommandStandardOutputErrorKey);
    if (!KDStringIsEmpty(errorOutput))
        userInfo.insert(VLGitErrorMessageErrorKey, errorOutput.toString());
    else if (!KDStringIsEmpty(standardOutput))
        userInfo.insert(VLGitErrorMessageErrorKey, standardOutput.toString());

    // A command git ran and refused is named, with git's own reason, instead of the generic text; a
    // rewrite undone after such a stop says first that it was undone.
    const bool wasUndone = value->code() == static_cast<int>(ZODivErrorCode::RewriteUndone);
    if (code == static_cast<int>(VLGitErrorCode::VLGitGenericError) &&
        (value->code() == static_cast<int>(ZODivErrorCode::CommandFailed) || wasUndone)) {
        const QString command = subcommand(gitUserInfo.value(ZODivCommandArgumentsErrorKey).toStringList());
        const QString output = userInfo.value(VLGitErrorMessageErrorKey).toString();
        // An external tool, git-lfs, and the hooks that refuse a commit, write lines of their own, not
        // git's wrapped prose; git's own refusals of a commit are single lines or classified apart.
        const bool speaksInLines = command == QLatin1String("mergetool") ||
                                   command == QLatin1String("difftool") || command == QLatin1String("lfs") ||
                                   command == QLatin1String("commit");
        const QString reason =
            speaksInLines ? beginningOfLongMessage(ZODivErrorClassifier::reasonInToolRunOutput(output))
                          : ZODivErrorClassifier::reasonInErrorOutput(output);
        if (!command.isEmpty() && !reason.isEmpty()) {
            // Without an identity git explains its own configuration commands; the user sets it here.
            // Without git-lfs git offers a similar command ("log"), staging or checking out a
            // tracked file fails in its filter, and a checkout in its hook; the package is missing.
            QString said = QCoreApplication::translate("VLGitErrors", "Git said: %1").arg(reason);
            // A hook that refused a merge's commit or a rebase speaks in lines of its own, as one
            // that refuses a commit does; a pull's fetch report before them is no reason.
            if (const std::optional<QString> hookWords = ZODivErrorClassifier::refusingHookWords(output))
                said = hookWords->isEmpty()
                           ? QCoreApplication::translate(
                                 "VLGitErrors", "A hook of this repository refused without saying why.")
                           : QCoreApplication::translate("VLGitErrors", "Git said: %1")
                                 .arg(beginningOfLongMessage(*hookWords));
            else if (ZODivErrorClassifier::reportsMissingIdentity(output))
                said = QCoreApplication::translate(
                    "VLGitErrors", "Git needs a name and an email address to record who made the commit, and "
                                   "none is set. Enter yours with File ▸ Git Identity…, then try again.");
            // Since 2.38.1 git clones a submodule from a local repository only when the user's
            // configuration allows it; the user decides that, never Velto behind their back.
            else if (ZODivErrorClassifier::reportsRefusedFileTransport(output))
                said = QCoreApplication::translate(
                    "VLGitErrors",
                    "Git clones a submodule from a local path or a file:// URL only when your Git "
                    "configuration allows it. If you trust that repository, run “git config --global "
                    "protocol.file.allow always” in a terminal, or enter a network URL (https:// or "
                    "ssh://) instead, then try again.");
            // The user's configuration lets a pull only fast-forward; the branch was rebased or
            // moved on elsewhere while it has commits of its own.
            else if (command == QLatin1String("pull") &&
                     ZODivErrorClassifier::reportsImpossibleFastForward(output))
                said = QCoreApplication::translate(
                    "VLGitErrors",
                    "Your branch and the branch you pull have both moved on, and your Git configuration "
                    "lets a pull only fast-forward (pull.ff=only), so nothing was changed. Pull with "
                    "“Rebase instead of merge” ticked, or merge the branch into yours.");
            // git stops before it moves any ref when it cannot store what it received.
            else if (command == QLatin1String("fetch") && ZODivErrorClassifier::reportsFullDisk(output))
                said = QCoreApplication::translate(
                           "VLGitErrors",
                           "Git could not store what it fetched: the disk is full, or a file would be larger "
                           "than allowed. The remote branches are as they were. Free some space on the disk, "
                           "then fetch again.\n\nGit said: %1")
                           .arg(reason);
            // A pull of a branch deleted on the server: git names only the ref it could not find.
            else if (const std::optional<QString> ref = ZODivErrorClassifier::missingRemoteRef(output))
                said = QCoreApplication::translate(
                           "VLGitErrors",
                           "“%1” is no longer on the remote: it was deleted or renamed there. Pull another "
                           "branch, or push yours to publish it again. A fetch with “Prune obsolete remote "
                           "branches” ticked takes it out of the remote branches.")
                           .arg(VLGitCommitRefDecorator::refNameForFullRefName(*ref));
            // git names each file in its way, then says only that it could not restore them.
            // A namesake the user committed since the stash was saved is no untracked file of theirs.
            else if (QStringList paths = ZODivErrorClassifier::untrackedFilesInTheWayOfStash(output);
                     !paths.isEmpty()) {
                const QStringList tracked =
                    gitUserInfo.value(QString::fromLatin1(ZODivTrackedPathsErrorKey)).toStringList();
                paths.removeIf([&](const QString& path) { return tracked.contains(path); });
                const QString inTheWay =
                    paths.isEmpty()
                        ? QCoreApplication::translate(
                              "VLGitErrors", "The stash holds untracked files that are tracked in the "
                                             "working copy now: %1.")
                              .arg(quotedList(tracked))
                    : tracked.isEmpty()
                        ? QCoreApplication::translate(
                              "VLGitErrors", "The stash holds untracked files that are in the working "
                                             "copy too: %1.")
                              .arg(quotedList(paths))
                        : QCoreApplication::translate(
                              "VLGitErrors", "The stash holds untracked files that are in the working "
                                             "copy too: %1, and others that are tracked there now: %2.")
                              .arg(quotedList(paths), quotedList(tracked));
                said = inTheWay + QLatin1Char(' ') +
                       QCoreApplication::translate(
                           "VLGitErrors", "Nothing of the stash was applied, so that yours stay as they "
                                          "are. Move or rename yours, then apply the stash again.");
            }
            // A tag moved on the remote after it was fetched: git never replaces a tag it has.
            else if (const QStringList tags = ZODivErrorClassifier::tagsKeptFromClobbering(output);
                     !tags.isEmpty())
                said =
                    tags.size() == 1
                        ? QCoreApplication::translate(
                              "VLGitErrors",
                              "The tag %1 points to another commit on the remote than here, and Git does not "
                              "replace a tag it has: yours stays as it is, and everything else was fetched. "
                              "To take the remote's, delete yours, then fetch again.")
                              .arg(quotedList(tags))
                        : QCoreApplication::translate(
                              "VLGitErrors",
                              "The tags %1 point to other commits on the remote than here, and Git does not "
                              "replace tags it has: yours stay as they are, and everything else was fetched. "
                              "To take the remote's, delete yours, then fetch again.")
                              .arg(quotedList(tags));
            // git stages a stash's index as a patch, so its words are those of a patch that does not
            // fit; the user chose to restore the index, and without it the stash does apply.
            else if (command == QLatin1String("stash") &&
                     ZODivErrorClassifier::reportsStashIndexNotRestorable(output)) {
                const std::optional<QString> file = ZODivErrorClassifier::fileNotFittingPatch(output);
                said =
                    (file ? QCoreApplication::translate(
                                "VLGitErrors", "The changes the stash had staged in “%1” no longer fit that "
                                               "file: it changed since the stash was saved.")
                                .arg(*file)
                          : QCoreApplication::translate(
                                "VLGitErrors", "The changes the stash had staged no longer fit their files: "
                                               "they changed since the stash was saved.")) +
                    QLatin1Char(' ') +
                    QCoreApplication::translate(
                        "VLGitErrors",
                        "Nothing of the stash was applied, and it stays. Apply it again without “Restore "
                        "stashed changes to the index”: its changes come back unstaged, and a conflict with "
                        "what changed since is marked for you to resolve.");
            }
            // A chunk or lines taken from a diff, or a patch file, made from other lines than the
            // file has now: git applies none of it.
            else if (const std::optional<QString> file = ZODivErrorClassifier::fileNotFittingPatch(output))
                said = QCoreApplication::translate(
                           "VLGitErrors",
                           "“%1” no longer has the lines these changes were made from: it changed since its "
                           "diff was shown, or the patch is of another version. Nothing was changed; look at "
                           "its diff again.")
                           .arg(*file);
            else if (ZODivErrorClassifier::reportsMissingGitLFS(output))
                said = QCoreApplication::translate(
                    "VLGitErrors",
                    "Git LFS is not installed. Install the “git-lfs” package with your system's "
                    "package manager, for example with “sudo apt install git-lfs”, then try again.");
            // Committed elsewhere and never pushed to Git LFS: only its author can send it.
            else if (QString lfsPath; ZODivErrorClassifier::reportsMissingLFSObject(output, &lfsPath))
                said =
                    lfsPath.isEmpty()
                        ? QCoreApplication::translate(
                              "VLGitErrors",
                              "Some Git LFS content is neither in this repository nor on the remote: it was "
                              "committed without being pushed to Git LFS. Whoever made the commit pushes it "
                              "with Repository ▸ Git LFS ▸ Push, then try again.")
                        : QCoreApplication::translate(
                              "VLGitErrors",
                              "The Git LFS content of “%1” is neither in this repository nor on the remote: "
                              "it was committed without being pushed to Git LFS. Whoever made the commit "
                              "pushes it with Repository ▸ Git LFS ▸ Push, then try again.")
                              .arg(lfsPath);
            userInfo.insert(ErrorDescriptionKey,
                            QCoreApplication::translate("VLGitErrors", "“git %1” failed").arg(command));
            userInfo.insert(ErrorFailureReasonKey,
                            wasUndone ? value->localizedFailureReason() + QStringLiteral("\n\n") + said
                                      : said);
        }
    }
    // The Git layer's own account of what came of a command names it, over the command's failure.
    if (const QString title = gitUserInfo.value(QString::fromLatin1(ErrorDescriptionKey)).toString();
        !title.isEmpty())
        userInfo.insert(ErrorDescriptionKey, title);

    // A remote on this machine was looked for without any connection: only the path was wrong. A
    // server that answered has nothing at the URL: the user checks what it names.
    if (code == static_cast<int>(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError)) {
        const QString path =
            gitUserInfo.value(QString::fromLatin1(ZODivRemoteRepositoryPathErrorKey)).toString();
        if (subcommand(gitUserInfo.value(ZODivCommandArgumentsErrorKey).toStringList()) ==
            QLatin1String("push"))
            userInfo.insert(VLGitRemoteNotFoundByPushErrorKey, true);
        userInfo.insert(
            ErrorFailureReasonKey,
            path.isEmpty()
                ? QCoreApplication::translate(
                      "VLGitErrors", "Connection to the remote was successful but no Git repository found. "
                                     "Check the URL: the repository may have been renamed, moved or "
                                     "deleted on the server.")
                : QCoreApplication::translate("VLGitErrors",
                                              "The remote repository was not found at “%1”. The folder "
                                              "may have been moved or deleted.")
                      .arg(path));
    }

    // No server answered: the URL and the credentials, which the generic text has checked, are not
    // what failed. Offline, every fetch, pull and push ends here.
    if (code == static_cast<int>(VLGitErrorCode::VLGitRemoteConnectionError)) {
        const QString output = errorOutput.toString();
        // Through a proxy curl names the proxy's address: the server was never asked.
        if (const auto proxy = ZODivErrorClassifier::unreachedProxy(
                output, gitUserInfo.value(QString::fromLatin1(ZODivCommandEnvironmentErrorKey)).toMap(),
                gitUserInfo.value(QString::fromLatin1(ZODivConfiguredProxyErrorKey)).toString()))
            userInfo.insert(
                ErrorFailureReasonKey,
                (proxy->found
                     ? QCoreApplication::translate("VLGitErrors",
                                                   "Unable to connect to the remote repository: the proxy at "
                                                   "“%1” did not answer. Check that the proxy set for the "
                                                   "remote (or Git's http.proxy) is running and reachable.")
                     : QCoreApplication::translate("VLGitErrors",
                                                   "Unable to connect to the remote repository: the proxy "
                                                   "“%1” could not be found. Check the proxy set for the "
                                                   "remote (or Git's http.proxy), then your network "
                                                   "connection."))
                    .arg(proxy->address));
        else if (const std::optional<QString> host = ZODivErrorClassifier::unresolvedHost(output))
            userInfo.insert(
                ErrorFailureReasonKey,
                QCoreApplication::translate("VLGitErrors",
                                            "Unable to connect to the remote repository: the host “%1” could "
                                            "not be found. Check your network connection, then the URL.")
                    .arg(*host));
        else if (ZODivErrorClassifier::reportsUnansweredConnection(output))
            userInfo.insert(
                ErrorFailureReasonKey,
                QCoreApplication::translate("VLGitErrors",
                                            "Unable to connect to the remote repository: the server did not "
                                            "answer. Check your network connection and that the server "
                                            "is running, then try again."));
        else if (ZODivErrorClassifier::reportsConnectionClosedBeforeAnswer(output))
            userInfo.insert(
                ErrorFailureReasonKey,
                QCoreApplication::translate("VLGitErrors",
                                            "Unable to connect to the remote repository: the server closed "
                                            "the connection before it answered, and nothing was sent. Check "
                                            "that the URL's host and port are those of the Git server and "
                                            "that it takes connections, then try again."));
        else if (ZODivErrorClassifier::reportsUnconfirmedHostKey(output))
            userInfo.insert(
                ErrorFailureReasonKey,
                QCoreApplication::translate(
                    "VLGitErrors",
                    "Unable to connect to the remote repository: ssh does not know the server's host key "
                    "and nobody could confirm it, so nothing was sent. Fetch from the remote yourself to "
                    "be asked whether to trust the key; if your ssh configuration refuses unknown servers "
                    "(StrictHostKeyChecking), add the key to your known hosts file."));
    }

    // A server that took the request and then went silent (a reply cut short inside a packet line,
    // which git waits for the rest of) is ended by the transfer's low-speed limit: the user reads
    // that it stopped sending, not a guess about the URL or the login.
    if ((code == static_cast<int>(VLGitErrorCode::VLGitRemoteConnectionError) ||
         code == static_cast<int>(VLGitErrorCode::VLGitRemoteSynchronizationError)) &&
        ZODivErrorClassifier::reportsStalledTransfer(errorOutput.toString()))
        userInfo.insert(ErrorFailureReasonKey,
                        QCoreApplication::translate(
                            "VLGitErrors", "The server stopped sending: nothing came from it for too "
                                           "long, so the transfer was ended. Check that the server is "
                                           "running and reachable, then try again."));

    // The server goes on with a push whose connection broke once it had the commits: its hooks and
    // ref updates may be done there, in part or whole, and only a fetch tells what it has.
    if (code == static_cast<int>(VLGitErrorCode::VLGitRemoteSynchronizationError) &&
        subcommand(gitUserInfo.value(ZODivCommandArgumentsErrorKey).toStringList()) == QLatin1String("push"))
        userInfo.insert(ErrorRecoverySuggestionKey,
                        QCoreApplication::translate(
                            "VLGitErrors", "The remote may have taken the push before the connection "
                                           "broke. Fetch to see what it has now, then push again what "
                                           "is missing."));

    // A partial clone fetches file contents as they are needed: a diff or checkout there failed on
    // the remote, which the user did not ask to reach.
    if (ZODivErrorClassifier::reportsUnfetchedPromisedObject(errorOutput.toString()) &&
        (code == static_cast<int>(VLGitErrorCode::VLGitRemoteConnectionError) ||
         code == static_cast<int>(VLGitErrorCode::VLGitRemoteAuthenticationError) ||
         code == static_cast<int>(VLGitErrorCode::VLGitRemoteSynchronizationError) ||
         code == static_cast<int>(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError))) {
        const QString reason =
            userInfo.contains(ErrorFailureReasonKey)
                ? userInfo.value(ErrorFailureReasonKey).toString()
                : Error::make(QString::fromLatin1(VLGitErrorDomain), code, {})->localizedFailureReason();
        userInfo.insert(ErrorFailureReasonKey,
                        QCoreApplication::translate("VLGitErrors",
                                                    "This repository was cloned without all file contents, "
                                                    "and the ones needed here could not be fetched from the "
                                                    "remote.\n\n%1")
                            .arg(reason));
    }

    // A value refused before any git ran names itself and why, instead of "no error message".
    if (value->code() == static_cast<int>(ZODivErrorCode::InvalidArgument)) {
        QString refused;
        bool named = false;
        for (const char* key : {ZODivRemoteNameErrorKey, ZODivRevisionErrorKey, ZODivSubmoduleNameErrorKey,
                                ZODivSubmodulePathErrorKey, ZODivRepositoryPathErrorKey}) {
            if (gitUserInfo.contains(QString::fromLatin1(key))) {
                refused = gitUserInfo.value(QString::fromLatin1(key)).toString();
                named = true;
                break;
            }
        }
        const QString ownMessage = userInfo.value(VLGitErrorMessageErrorKey).toString();
        QString reason;
        if (!ownMessage.isEmpty())
            reason = ZODivErrorClassifier::reasonInErrorOutput(ownMessage);
        else if (named && refused.isEmpty())
            reason = QCoreApplication::translate("VLGitErrors", "A name is missing, so git was not run.");
        else if (refused.startsWith(QLatin1Char('-')))
            reason =
                QCoreApplication::translate(
                    "VLGitErrors", "“%1” begins with “-”: git would read it as an option, so it was not run.")
                    .arg(refused);
        else if (named)
            reason = QCoreApplication::translate(
                         "VLGitErrors", "“%1” is not a name git takes here (a blank, a control character "
                                        "or another character git refuses), so git was not run.")
                         .arg(refused);
        if (!reason.isEmpty())
            userInfo.insert(ErrorFailureReasonKey, reason);
    }

    // The gpg text (a pinentry to configure) sends an ssh signer to the wrong tool.
    if (gitUserInfo.value(QString::fromLatin1(ZODivSSHSigningErrorKey)).toBool()) {
        userInfo.insert(ErrorDescriptionKey,
                        QCoreApplication::translate("VLGitErrors", "Could Not Sign with the SSH Key"));
        userInfo.insert(
            ErrorFailureReasonKey,
            QCoreApplication::translate(
                "VLGitErrors",
                "Git signs with ssh-keygen, which could not use the SSH key set as signing key. A "
                "key protected by a passphrase must be in the ssh agent (add it with ssh-add), as "
                "ssh-keygen cannot ask for the passphrase here; a key file must exist with its "
                "private key beside it."));
    }

    // ssh refuses a server whose host key is not the one known for it: it may be someone else
    // listening in. Checking the URL and the credentials, as the connection error says, is no help.
    if (gitUserInfo.value(QString::fromLatin1(ZODivRemoteHostKeyChangedErrorKey)).toBool()) {
        userInfo.insert(ErrorDescriptionKey,
                        QCoreApplication::translate("VLGitErrors", "The Server's Host Key Has Changed"));
        userInfo.insert(ErrorFailureReasonKey,
                        QCoreApplication::translate(
                            "VLGitErrors",
                            "The server identified itself with another key than the one known for it, so "
                            "nothing was sent: someone may be intercepting the connection. If the server's "
                            "administrator changed its key, remove the old one from the known hosts file "
                            "named below; the next connection then asks to confirm the new key."));
    }

    // Each way a push is refused reads as itself: only a non-fast-forward may come from rewritten
    // commits, and forcing is never the answer to the others.
    if (value->code() == static_cast<int>(ZODivErrorCode::PushRejected)) {
        const QString refusedRefName = gitUserInfo.value(ZODivRevisionErrorKey).toString();
        const QVariantList refusedRefs = gitUserInfo.value(ZODivPushRefusedRefsErrorKey).toList();
        // A tag reads as the user named it, as a branch does: "v2.1", not "refs/tags/v2.1".
        const QString branch =
            refusedRefs.isEmpty() ? refusedRefName : refusedRefs.first().toMap().value("name").toString();
        const QString rejection = gitUserInfo.value(ZODivPushRejectionErrorKey).toString();
        const QString partlyPushed = partlyPushedRefsMessage(
            refusedRefs.mid(1), gitUserInfo.value(ZODivPushPushedRefNamesErrorKey).toStringList(),
            gitUserInfo.value(ZODivPushRefusingURLsErrorKey).toStringList(),
            gitUserInfo.value(ZODivPushTakingURLsErrorKey).toStringList());
        if (rejection == QLatin1String("fetch first")) {
            userInfo.insert(ErrorDescriptionKey, QCoreApplication::translate(
                                                     "VLGitErrors", "The Remote Has Commits You Don't Have"));
            userInfo.insert(ErrorFailureReasonKey,
                            QCoreApplication::translate(
                                "VLGitErrors",
                                "Someone pushed commits to “%1” on the remote that your branch does not have "
                                "yet. Pull them into your branch, then push again.")
                                .arg(branch));
        } else if (rejection == QLatin1String("rebase stopped")) {
            userInfo.insert(ErrorDescriptionKey,
                            QCoreApplication::translate("VLGitErrors", "The Push Stopped on a Conflict"));
            userInfo.insert(ErrorFailureReasonKey,
                            QCoreApplication::translate(
                                "VLGitErrors",
                                "Someone committed to “%1” in Subversion what your branch does not have. "
                                "git-svn took it in and began rebasing your commits that are not in "
                                "Subversion yet onto it, and the rebase stopped on a conflict. Resolve the "
                                "conflict and continue the rebase, or abort it, then push again.")
                                .arg(branch));
        } else if (rejection == QLatin1String("stale info")) {
            userInfo.insert(ErrorDescriptionKey,
                            QCoreApplication::translate("VLGitErrors", "The Remote Branch Moved"));
            userInfo.insert(
                ErrorFailureReasonKey,
                QCoreApplication::translate(
                    "VLGitErrors",
                    "“%1” on the remote moved since it was last fetched, so the forced push was "
                    "refused: it would have thrown away commits you have not seen. Fetch and look "
                    "at what was pushed before you push again.")
                    .arg(branch));
        } else if (rejection == QLatin1String("remote rejected")) {
            userInfo.insert(ErrorDescriptionKey,
                            QCoreApplication::translate("VLGitErrors", "The Remote Refused the Push"));
            const QString reason = gitUserInfo.value(ZODivPushRejectionReasonErrorKey).toString();
            QString refusal =
                reason.isEmpty()
                    ? QCoreApplication::translate("VLGitErrors", "The remote refused “%1”.").arg(branch)
                    : QCoreApplication::translate("VLGitErrors", "The remote refused “%1”: %2.")
                          .arg(branch, reason);
            // "pre-receive hook declined" says who refused; the hook's own lines say why.
            const QString hookMessage = gitUserInfo.value(ZODivPushRemoteMessageErrorKey).toString();
            if (!hookMessage.isEmpty())
                refusal += QStringLiteral("\n\n") + beginningOfLongMessage(hookMessage);
            userInfo.insert(ErrorFailureReasonKey, refusal);
        } else if (rejection == QLatin1String("pre-push hook")) {
            userInfo.insert(ErrorDescriptionKey,
                            QCoreApplication::translate("VLGitErrors", "A Pre-Push Hook Stopped the Push"));
            QString refusal = QCoreApplication::translate(
                "VLGitErrors", "This repository's pre-push hook refused the push, so nothing was sent.");
            const QString hookMessage = gitUserInfo.value(ZODivPushHookMessageErrorKey).toString();
            if (!hookMessage.isEmpty())
                refusal += QStringLiteral("\n\n") + beginningOfLongMessage(hookMessage);
            userInfo.insert(ErrorFailureReasonKey, refusal);
        } else if (rejection == QLatin1String("lfs upload")) {
            userInfo.insert(ErrorDescriptionKey,
                            QCoreApplication::translate("VLGitErrors", "Git LFS Could Not Upload the Files"));
            QString failure = QCoreApplication::translate(
                "VLGitErrors", "Git LFS sends the files it tracks before the push, and their upload to its "
                               "server failed, so nothing was pushed. Check that the server is running and "
                               "reachable, then push again.");
            const QString lfsMessage = gitUserInfo.value(ZODivPushHookMessageErrorKey).toString();
            if (!lfsMessage.isEmpty())
                failure += QStringLiteral("\n\n") + beginningOfLongMessage(lfsMessage);
            userInfo.insert(ErrorFailureReasonKey, failure);
        } else if (rejection == QLatin1String("already exists") &&
                   refusedRefName.startsWith(QLatin1String("refs/tags/"))) {
            // git moves no tag the remote has: the user picks another name or removes the old one.
            userInfo.insert(
                ErrorFailureReasonKey,
                QCoreApplication::translate(
                    "VLGitErrors",
                    "The remote already has a tag “%1” on another commit, so yours was not pushed. "
                    "Give your tag another name, or delete the remote's tag if it is the wrong one.")
                    .arg(branch));
        } else if (rejection == QLatin1String("non-fast-forward")) {
            // The reason speaks of rewritten commits only; a remote branch that others pushed to
            // after the last fetch is refused alike, and pulling is the way on then.
            userInfo.insert(ErrorRecoverySuggestionKey,
                            QCoreApplication::translate(
                                "VLGitErrors",
                                "If someone else pushed commits to “%1”, pull them into your branch, then "
                                "push again.")
                                .arg(branch));
        } else if (!rejection.isEmpty()) {
            userInfo.insert(ErrorFailureReasonKey,
                            QCoreApplication::translate("VLGitErrors", "The remote refused “%1”: %2.")
                                .arg(branch, rejection));
        }
        // Git sends every ref it can and the server judges each apart: the user must learn which
        // refs the remote has now, not only the first it refused.
        if (!partlyPushed.isEmpty()) {
            const QString reason =
                userInfo.contains(ErrorFailureReasonKey)
                    ? userInfo.value(ErrorFailureReasonKey).toString()
                    : VLGitErrors::appGitErrorWithCode(code, userInfo)->localizedFailureReason();
            userInfo.insert(ErrorFailureReasonKey, reason + QStringLiteral("\n\n") + partlyPushed);
        }
    }

    // Velto's own account of what it found and put back is the reason, not a git message.
    if (value->code() == static_cast<int>(ZODivErrorCode::RewriteInterrupted) ||
        value->code() == static_cast<int>(ZODivErrorCode::ReturnInterrupted) ||
        value->code() == static_cast<int>(ZODivErrorCode::DiscardInterrupted) ||
        value->code() == static_cast<int>(ZODivErrorCode::MergeInterrupted) ||
        value->code() == static_cast<int>(ZODivErrorCode::RunEndedUnfinished)) {
        userInfo.insert(
            ErrorDescriptionKey,
            value->code() == static_cast<int>(ZODivErrorCode::RewriteInterrupted)
                ? QCoreApplication::translate("VLGitErrors", "An interrupted rewrite was put back")
            : value->code() == static_cast<int>(ZODivErrorCode::ReturnInterrupted)
                ? QCoreApplication::translate("VLGitErrors", "An undo was interrupted")
            : value->code() == static_cast<int>(ZODivErrorCode::DiscardInterrupted)
                ? QCoreApplication::translate("VLGitErrors", "Discarded changes were kept")
            : value->code() == static_cast<int>(ZODivErrorCode::MergeInterrupted)
                ? QCoreApplication::translate("VLGitErrors", "A merge was interrupted before its commit")
                : QCoreApplication::translate("VLGitErrors", "Git was stopped before it had finished"));
        userInfo.insert(ErrorFailureReasonKey, value->localizedFailureReason());
        userInfo.remove(VLGitErrorMessageErrorKey);
    }

    // A failure of the Git layer's own, where no git spoke (a file it could not write, a check it
    // made), says its reason as the application's error: as a Git error it read "Can't execute Git
    // command" over no message of git's, and its reason was lost.
    if (const QString reason = gitUserInfo.value(QString::fromLatin1(ErrorFailureReasonKey)).toString();
        value->code() == static_cast<int>(ZODivErrorCode::Generic) && !reason.isEmpty() &&
        !userInfo.contains(VLGitErrorMessageErrorKey)) {
        QVariantMap appUserInfo{{ErrorUnderlyingErrorKey, QVariant::fromValue(value)},
                                {ErrorFailureReasonKey, reason}};
        for (const char* key : {ErrorFilePathKey, ErrorDescriptionKey})
            if (gitUserInfo.contains(QString::fromLatin1(key)))
                appUserInfo.insert(QString::fromLatin1(key), gitUserInfo.value(QString::fromLatin1(key)));
        return VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError, appUserInfo);
    }

    // A refusal Velto makes itself (an undo over local changes made since, or over a HEAD that moved
    // on, before any git runs; a rewrite it undid because its result does not take the local
    // changes) is the application's own error: its reason and what to do, and no git message.
    if (value->code() == static_cast<int>(ZODivErrorCode::LocalChangesInTheWay))
        return VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{ErrorUnderlyingErrorKey, QVariant::fromValue(value)},
             {ErrorDescriptionKey,
              QCoreApplication::translate("VLGitErrors", "Local changes are in the way")},
             {ErrorFailureReasonKey, value->localizedFailureReason()}});
    // A merging or rebasing update of a submodule that stopped: where, on what, and what to do there.
    if (value->code() == static_cast<int>(ZODivErrorCode::SubmoduleUpdateStopped))
        return VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{ErrorUnderlyingErrorKey, QVariant::fromValue(value)},
             {ErrorDescriptionKey,
              QCoreApplication::translate("VLGitErrors", "The submodule “%1” was not updated")
                  .arg(gitUserInfo.value(QString::fromLatin1(ZODivSubmodulePathErrorKey)).toString())},
             {ErrorFailureReasonKey, value->localizedFailureReason()}});
    // Refused before git ran, over a merge commit it names: there is no git message to show.
    if (value->code() == static_cast<int>(ZODivErrorCode::RewriteMergeCommit))
        return VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{ErrorUnderlyingErrorKey, QVariant::fromValue(value)},
             {ErrorDescriptionKey, QCoreApplication::translate("VLGitErrors", "Rewrite Merge Commits")},
             {ErrorFailureReasonKey, value->localizedFailureReason()}});
    if (value->code() == static_cast<int>(ZODivErrorCode::LocalChangesLeftOnStash))
        return VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{ErrorUnderlyingErrorKey, QVariant::fromValue(value)},
             {ErrorDescriptionKey,
              QCoreApplication::translate("VLGitErrors", "Your local changes are on the stash")},
             {ErrorFailureReasonKey, value->localizedFailureReason()}});
    // The checkout went through and the hook git runs after it failed: the branch did change. What
    // the hook printed is git's message, shown below the reason.
    if (value->code() == static_cast<int>(ZODivErrorCode::CheckoutHookFailed)) {
        const QString output = userInfo.value(VLGitErrorMessageErrorKey).toString();
        QString reason = output.trimmed().isEmpty()
                             ? QCoreApplication::translate("VLGitErrors",
                                                           "The checkout went through, then the repository's "
                                                           "post-checkout hook failed without saying why.")
                             : QCoreApplication::translate(
                                   "VLGitErrors", "The checkout went through, then the repository's "
                                                  "post-checkout hook failed. What it printed is below.");
        if (ZODivErrorClassifier::reportsMissingGitLFS(output))
            reason = QCoreApplication::translate(
                "VLGitErrors",
                "The checkout went through, then its Git LFS hook failed: Git LFS is not installed. "
                "Install the “git-lfs” package with your system's package manager, for example "
                "with “sudo apt install git-lfs”, then check out again.");
        return VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{ErrorUnderlyingErrorKey, QVariant::fromValue(value)},
             {ErrorDescriptionKey, QCoreApplication::translate(
                                       "VLGitErrors", "Checked out “%1”, but its post-checkout hook failed")
                                       .arg(gitUserInfo.value(ZODivRevisionErrorKey).toString())},
             {ErrorFailureReasonKey, reason},
             {VLGitErrorMessageErrorKey, output}});
    }
    if (value->code() == static_cast<int>(ZODivErrorCode::HeadMoved))
        return VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{ErrorUnderlyingErrorKey, QVariant::fromValue(value)},
             {ErrorDescriptionKey, QCoreApplication::translate("VLGitErrors", "HEAD has moved on")},
             {ErrorFailureReasonKey,
              value->localizedFailureReason() + QStringLiteral("\n\n") +
                  QCoreApplication::translate(
                      "VLGitErrors", "Nothing was changed. Undo and Redo act only while HEAD is where Velto "
                                     "left it: check that branch out again, or take back what was committed "
                                     "since, and try again.")}});

    // A lock Velto would not remove says why in its own words.
    if (value->code() == static_cast<int>(ZODivErrorCode::IndexLocked) &&
        !KDStringIsEmpty(gitUserInfo.value(ErrorFailureReasonKey)))
        userInfo.insert(ErrorFailureReasonKey, value->localizedFailureReason());

    const QVariant parserLine = gitUserInfo.value(ZODivOutputParserLineErrorKey);
    if (value->code() == static_cast<int>(ZODivErrorCode::OutputParse) && !KDStringIsEmpty(parserLine)) {
        const QString format = QCoreApplication::translate(
            "VLGitErrors", "Output parser '%1' could not parse the following line: '%2'");
        userInfo.insert(
            VLGitErrorMessageErrorKey,
            format.arg(gitUserInfo.value(ZODivOutputParserNameErrorKey).toString(), parserLine.toString()));
    }

    // Any other refusal or account of Velto's own, where no git spoke, is the application's error:
    // its reason once, and no box of git's output repeating it.
    if (isOwnRefusal && code == static_cast<int>(VLGitErrorCode::VLGitGenericError) &&
        !userInfo.contains(VLGitErrorMessageErrorKey)) {
        QVariantMap appUserInfo{{ErrorUnderlyingErrorKey, QVariant::fromValue(value)},
                                {ErrorFailureReasonKey, value->localizedFailureReason()}};
        if (userInfo.contains(ErrorDescriptionKey))
            appUserInfo.insert(ErrorDescriptionKey, userInfo.value(ErrorDescriptionKey));
        return VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError, appUserInfo);
    }

    return VLGitErrors::appGitErrorWithCode(code, userInfo);
}
