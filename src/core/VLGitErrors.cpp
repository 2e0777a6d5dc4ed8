/*
 * Defines the texts of the application's Git errors, creates errors in that domain and answers
 * questions about them. loadDefinitionsForAppGitErrorDomain registers the table with
 * KDErrorManager, and appGitErrorWithCode asks the same manager for an error by code and userInfo.
 * Git-layer errors come in through the transformer, while undoRefusedByGitError rewords an error
 * that already exists. The predicates compare domain and code, not texts, so wording can change
 * without affecting them.
 */
#include "VLGitErrors.h"

#include "Assert.h"
#include "KDErrorManager.h"
#include "VLSecretRedactor.h"
#include "ZODivError.h"
#include "ZODivErrorToVLGitErrorTransformer.h"

#include <QCoreApplication>
#include <mutex>

namespace {

// One row of the error table, in plain C strings until gitErrorDefinitions turns it into the map
// that KDErrorManager takes.
struct Definition {
    VLGitErrorCode code;
    const char* name;
    const char* description;
    const char* failureReason;
    // The userInfo keys for the "%@" marks in failureReason, one per mark and in the order of the
    // marks. The unsupported binary's text has three: path, version found, minimum version.
    // Reordering the sentence means reordering the keys.
    QStringList failureReasonKeys;
    // True sends both texts through the translator; false leaves them in English.
    bool localized;
};

// Builds the table afresh on each call and returns it by value. It is handed to KDErrorManager as
// a function.
QList<QVariantMap> gitErrorDefinitions()
{
    using C = VLGitErrorCode;
    // Adjacent literals are joined without a separator, so a text that continues on the next line
    // needs its own space at the break. A new code needs a row here to have its texts in the
    // table.
    const Definition definitions[] = {
        {C::VLGitGenericError,
         "VLGitGenericError",
         "Can't execute Git command",
         "A Git command couldn't be executed. Please see the Git error message below for more information.",
         {},
         true},
        {C::VLGitParseError,
         "VLGitParseError",
         "Couldn't parse Git command output",
         "The output from a Git command couldn't be parsed. Please see the Git error message below for more "
         "information.",
         {},
         true},
        {C::VLGitInvalidGitBinaryError,
         "VLGitInvalidGitBinaryError",
         "Invalid Git Binary",
         "The binary at %@ is not a valid Git binary.",
         {VLGitBinaryPathErrorKey},
         false},
        {C::VLGitUnsupportedGitBinaryError,
         "VLGitUnsupportedGitBinaryError",
         "Unsupported Git Binary",
         "The binary at %@ is not supported. The version of the binary is %@ and the minimum required "
         "version is "
         "%@.",
         {VLGitBinaryPathErrorKey, VLGitBinaryVersionErrorKey, VLGitBinaryMinimumRequiredVersionErrorKey},
         false},
        {C::VLGitInvalidRepositoryError,
         "VLGitInvalidRepositoryError",
         "Can't find Git repository",
         "The repository could not be found.",
         {},
         true},
        {C::VLGitIndexLockError,
         "VLGitIndexLockError",
         "Git Index Locked by Another Git Process",
         "The repository at path “%@” is locked by another Git process. If there is no other Git process "
         "running, the file “.git/index.lock” needs to be removed manually.",
         {VLGitRepositoryPathErrorKey},
         false},
        {C::VLGitCreateRepositoryError,
         "VLGitCreateRepositoryError",
         "Can't create Git repository",
         "Could not create Git repository at “%@”. Make sure the path is writable for your user.",
         {VLGitRepositoryPathErrorKey},
         true},
        {C::VLGitDeleteUnmergedBranchError,
         "VLGitDeleteUnmergedBranchError",
         "Can't delete branch",
         "The branch “%@” is not fully merged.",
         {VLGitRevisionErrorKey},
         true},
        {C::VLGitSaveStashNoChangesError,
         "VLGitSaveStashNoChangesError",
         "Can't save Stash",
         "You don't have any local changes to save.",
         {},
         false},
        {C::VLGitMergeConflictError,
         "VLGitMergeConflictError",
         "Merging Failed",
         "Could not merge all changes automatically. Please resolve all conflicts and commit to complete the "
         "merge.",
         {},
         false},
        {C::VLGitRemoteSynchronizationError,
         "VLGitRemoteSynchronizationError",
         "Synchronization With Remote Failed",
         "Connection to the remote was successful but an error was encountered.",
         {},
         false},
        {C::VLGitRemotePushRejectedError,
         "VLGitRemotePushRejectedError",
         "Synchronization With Remote Failed",
         "Synchronization with the remote failed. The commit history of branch “%@” can not be appended to "
         "the "
         "remote commit history. If you enforce it, it might result in the loss of commits.\n\nThis usually "
         "happens when you change a commit after you have already pushed it to the remote.",
         {VLGitRevisionErrorKey},
         false},
        {C::VLGitRemoteConnectionError,
         "VLGitRemoteConnectionError",
         "Connection to Remote Failed",
         "Unable to connect to the remote repository. Please verify the URL and authentication information.",
         {},
         false},
        {C::VLGitRemoteAuthenticationError,
         "VLGitRemoteAuthenticationError",
         "Connection to Remote Failed",
         "Unable to connect to the remote repository. Please verify the URL and authentication information.",
         {},
         false},
        {C::VLGitRemoteConnectionNotConfiguredError,
         "VLGitRemoteConnectionNotConfiguredError",
         "Connection to Remote Failed",
         "This connection has not been configured for use with Velto. Please edit the connection settings to "
         "solve this issue.",
         {},
         false},
        {C::VLGitRemoteConnectionKeychainItemNotFoundError,
         "VLGitRemoteConnectionKeychainItemNotFoundError",
         "Connection to Remote Failed",
         "Velto couldn't find a valid Keychain item for this connection or wasn't granted access to the "
         "Keychain. Please edit the connection settings to solve this issue.",
         {},
         false},
        {C::VLGitRemoteConnectionPrivateKeyNotConfiguredError,
         "VLGitRemoteConnectionPrivateKeyNotConfiguredError",
         "Connection to Remote Failed",
         "The connection requires an SSH key – but no SSH key has been configured for use with this "
         "connection. "
         "Please edit the connection settings to solve this issue.",
         {},
         false},
        {C::VLGitRemoteConnectionPrivateKeyNotFoundError,
         "VLGitRemoteConnectionPrivateKeyNotFoundError",
         "Connection to Remote Failed",
         "The specified Private Key was not found. Please edit the connection settings and re-check if the "
         "key "
         "is present at the given location or reconfigure using a different one.",
         {},
         false},
        {C::VLGitRemoteConnectionSSHAgentNotRunningError,
         "VLGitRemoteConnectionSSHAgentNotRunningError",
         "Connection to Remote Failed",
         "Your local SSH agent service doesn't appear to be running. Please start an SSH agent to solve this "
         "issue.",
         {},
         false},
        {C::VLGitRemoteConnectionPrivateKeyNotLoadedError,
         "VLGitRemoteConnectionPrivateKeyNotLoadedError",
         "Connection to Remote Failed",
         "The configured SSH Key is not added to your SSH agent. Please reconfigure the private key of this "
         "connection.",
         {},
         false},
        {C::VLGitRemoteRepositoryNotFoundError,
         "VLGitRemoteRepositoryNotFoundError",
         "Can't Find Remote Repository",
         "Connection to the remote was successful but no Git repository found.",
         {},
         false},
        {C::VLGitUnknownRevisionError,
         "VLGitUnknownRevisionError",
         "Unknown Revision",
         "The revision “%@” is unknown.",
         {VLGitRevisionErrorKey},
         false},
        {C::VLGitNoWorkingCopyError,
         "VLGitNoWorkingCopyError",
         "Working Copy Not Found",
         "The executed command requires a working copy.",
         {},
         false},
        {C::VLGitAddSubmodulePathExistsError,
         "VLGitAddSubmodulePathExistsError",
         "Can't Add Submodule",
         "A submodule already exists at path “%@”.",
         {VLGitSubmodulePathErrorKey},
         true},
        {C::VLGitAddSubmoduleGitDirectoryExistsError,
         "VLGitAddSubmoduleGitDirectoryExistsError",
         "Can't Add Submodule",
         "A git directory for “%@” is found locally.",
         {VLGitSubmoduleNameErrorKey},
         true},
        {C::VLGitRewriteMergeCommitsValidationError,
         "VLGitRewriteMergeCommitsValidationError",
         "Rewrite Merge Commits",
         "Rewriting merge commits can lead to unexpected results.",
         {},
         false},
        {C::VLGitRewriteMainlineCommitsValidationError,
         "VLGitRewriteMainlineCommitsValidationError",
         "Rewrite Merge Commits",
         "Rewriting merge commits can lead to unexpected results.",
         {},
         false},
        {C::VLGitRewriteUnpushedCommitsValidationError,
         "VLGitRewriteUnpushedCommitsValidationError",
         "Rewrite Upstream Commits",
         "Rewriting upstream commits can lead to unexpected results.",
         {},
         false},
        {C::VLGitRewriteSignedCommitsValidationError,
         "VLGitRewriteSignedCommitsValidationError",
         "Rewrite Signed Commits",
         "Signing is off, so the signed commits that are made again lose their signatures.",
         {},
         false},
        {C::VLGitGPGSigningFailedError,
         "VLGitGPGSigningFailedError",
         "Could Not Sign Data",
         "GPG signing is active but no valid GPG key could be found or used. If the key is password "
         "protected, "
         "a pinentry program must be configured in the GPG config. You can configure the GPG key and signing "
         "option in the repository and global settings.",
         {},
         false},
        {C::VLGitGPGSignatureMissingError,
         "VLGitGPGSignatureMissingError",
         "Could Not Merge Commits",
         "The source contains unsigned commits or commits with an invalid signature.",
         {},
         false},
        {C::VLGitGPGSignatureUntrustedError,
         "VLGitGPGSignatureUntrustedError",
         "Could Not Merge Commits",
         "The source contains commits with an untrusted signature. You can trust a key by signing it with "
         "your "
         "private key in GPG Keychain or via the command line.",
         {},
         false},
        {C::VLGitGPGBinaryNotFoundError,
         "VLGitGPGBinaryNotFoundError",
         "Could Not Sign Data",
         "The GPG binary could not be found. You can configure the binary in the Git preferences of Velto.",
         {},
         false},
    };

    QList<QVariantMap> result;
    for (const Definition& definition : definitions) {
        // The literals hold characters beyond ASCII, such as curly quotes, so they are read as
        // UTF-8 on both paths; translate() also takes its source as UTF-8 and returns it when no
        // translation is found. The language is the one in force when the table is built, because
        // the result is a finished string. The English text is the lookup key, so editing it
        // detaches existing translations.
        const auto text = [&](const char* english) {
            return definition.localized ? QCoreApplication::translate("VLGitErrors", english)
                                        : QString::fromUtf8(english);
        };
        // The code is stored as a plain int, the form in which appGitErrorWithCode passes it to
        // the manager.
        QVariantMap entry{
            {KDErrorDefinitionCodeKey, static_cast<int>(definition.code)},
            {KDErrorDefinitionNameKey, QString::fromLatin1(definition.name)},
            {KDErrorDefinitionDescriptionKey, text(definition.description)},
            {KDErrorDefinitionFailureReasonKey, text(definition.failureReason)},
        };
        // The entry is left out for a reason without "%@" marks, so a reader of the map must allow
        // for its absence.
        if (!definition.failureReasonKeys.isEmpty())
            entry.insert(KDErrorDefinitionFailureReasonKeysKey, definition.failureReasonKeys);
        result.append(entry);
    }
    return result;
}

// Tells an absent entry from an empty one: nullopt when userInfo lacks the key, an empty string
// when the value is there but empty or has no string form.
std::optional<QString> stringValue(const Error& error, const char* key)
{
    const QVariant value = error.userInfo().value(QLatin1String(key));
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

// Domain and code must both match, because the same number can mean something else in another
// domain.
bool isGitError(const Error& error, VLGitErrorCode code)
{
    return error.is(QLatin1String(VLGitErrorDomain), static_cast<int>(code));
}

} // namespace

// The int overload is the one that reaches the manager; the enum overload and the special cases
// below come through it. The values in userInfo must sit under the keys that the code's row lists,
// or its "%@" marks have nothing to take.
ErrorPtr VLGitErrors::appGitErrorWithCode(int code, const QVariantMap& userInfo)
{
    return KDErrorManager::sharedManager().errorWithDomain(QLatin1String(VLGitErrorDomain), code, userInfo);
}

ErrorPtr VLGitErrors::appGitErrorWithCode(VLGitErrorCode code, const QVariantMap& userInfo)
{
    return appGitErrorWithCode(static_cast<int>(code), userInfo);
}

// Converts an error of the Git layer into one for the application. A null error breaks the
// precondition, so callers check for failure first.
ErrorPtr VLGitErrors::appGitErrorWithZODivError(const ErrorPtr& gitError)
{
    VL_PARAMETER_ASSERT(gitError, "gitError");
    // One transformer, built on the first call, serves all later ones; it is const, so calls do
    // not alter it through this name.
    static const ZODivErrorToVLGitErrorTransformer transformer;
    return transformer.transformedValue(gitError);
}

// Uses the code for a remote repository that was not found, so isGitRemoteRepositoryNotFoundError
// answers true for this error as well. Only the failure reason is specific to git-svn.
ErrorPtr VLGitErrors::svnFoundNoRevisionsError(const QString& remoteURL, bool usesStandardLayout)
{
    // These texts mark the URL with "%1" because QString::arg fills it in here; the "%@" marks of
    // the table belong to the definitions.
    const QString reason =
        usesStandardLayout
            ? QCoreApplication::translate(
                  "VLGitErrors", "git-svn found no revisions in trunk, branches or tags at “%1”. With "
                                 "the standard layout, enter the URL of the folder that holds them, "
                                 "not the URL of trunk itself.")
            : QCoreApplication::translate("VLGitErrors",
                                          "git-svn found no revisions in the folders given at “%1”.");
    // The reason is passed in userInfo under ErrorFailureReasonKey, already complete. The URL goes
    // through the redactor before it enters the text, because a remote URL can carry a user name
    // and password.
    return appGitErrorWithCode(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError,
                               {{QString::fromLatin1(ErrorFailureReasonKey),
                                 reason.arg(VLSecretRedactor::redactedString(remoteURL))}});
}

// Rewords a failed undo so that its title names the action, while domain, code and the remaining
// userInfo stay the same. Predicates such as isGitMergeConflictError therefore answer for the
// result as they did for the original.
ErrorPtr VLGitErrors::undoRefusedByGitError(const ErrorPtr& error, const QString& undoName)
{
    // A null error and errors of other domains come back untouched. The null test has to come
    // first, as the domain test dereferences the pointer.
    if (!error || !isGitErrorDomain(*error))
        return error;
    // Without git's output below, the refusal's own words are the reason.
    QString reason = error->localizedFailureReason();
    // Three cases: with git's message in userInfo, the reason only points to that message; without
    // it, the error's own failure reason stays; if that is empty too, the description takes its
    // place. The description must be saved here because it is replaced below.
    if (!error->userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString().isEmpty())
        reason = QCoreApplication::translate("VLGitErrors",
                                             "Git refused to undo it, for the reason it gives below.");
    else if (reason.isEmpty())
        reason = error->localizedDescription();
    // Working on a copy carries along what else the error holds, git's message included, to which
    // the new reason may refer. Inserting under an existing key replaces its value.
    QVariantMap userInfo = error->userInfo();
    // An undo name of "Commit" gives "Commit could not be undone"; an empty name would leave the
    // sentence without a subject, so it gets a general one.
    userInfo.insert(QString::fromLatin1(ErrorDescriptionKey),
                    undoName.isEmpty()
                        ? QCoreApplication::translate("VLGitErrors", "The change could not be undone")
                        : QCoreApplication::translate("VLGitErrors", "%1 could not be undone").arg(undoName));
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    // Made directly instead of through the manager, since both texts are already in userInfo.
    return Error::make(error->domain(), error->code(), userInfo);
}

// Bundles several failures into one error, with the list kept whole under ErrorDetailedErrorsKey
// so that the single errors can still be read.
ErrorPtr VLGitErrors::appGitMultipleErrorsErrorWithErrors(const QList<ErrorPtr>& errors,
                                                          const QVariantMap& userInfo)
{
    QVariantMap info{{ErrorDetailedErrorsKey, QVariant::fromValue(errors)}};
    // The caller's entries go in last and win over equal keys, so a userInfo that has
    // ErrorDetailedErrorsKey itself would replace the list given in errors.
    info.insert(userInfo);
    return appGitErrorWithCode(VLGitErrorCode::VLGitMultipleErrorsError, info);
}

// Can be called repeatedly and from several threads: the first call registers, and calls made
// meanwhile wait until it has finished.
void VLGitErrors::loadDefinitionsForAppGitErrorDomain()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The function itself is passed, not its result, so the manager decides when the table is
        // built.
        KDErrorManager::sharedManager().addErrorDefinitions(QLatin1String(VLGitErrorDomain),
                                                            gitErrorDefinitions);
    });
}

// Looks only at userInfo and not at the domain, so an error from elsewhere that has the key yields
// its path too. The two submodule getters below work alike.
std::optional<QString> VLGitErrors::gitRepositoryPath(const Error& error)
{
    return stringValue(error, VLGitRepositoryPathErrorKey);
}

std::optional<QString> VLGitErrors::gitSubmoduleName(const Error& error)
{
    return stringValue(error, VLGitSubmoduleNameErrorKey);
}

std::optional<QString> VLGitErrors::gitSubmodulePath(const Error& error)
{
    return stringValue(error, VLGitSubmodulePathErrorKey);
}

// Tests the domain alone and so covers codes that have no predicate of their own.
// undoRefusedByGitError uses it to decide what it may reword.
bool VLGitErrors::isGitErrorDomain(const Error& error)
{
    return error.domain() == QLatin1String(VLGitErrorDomain);
}

// Like the other predicates that go through isGitError, this looks at the error itself and not at
// its underlying errors. A parse error wrapped in another error answers false.
bool VLGitErrors::isGitParseError(const Error& error)
{
    return isGitError(error, VLGitErrorCode::VLGitParseError);
}

bool VLGitErrors::isGitInvalidRepositoryError(const Error& error)
{
    return isGitError(error, VLGitErrorCode::VLGitInvalidRepositoryError);
}

bool VLGitErrors::isGitMergeConflictError(const Error& error)
{
    return isGitError(error, VLGitErrorCode::VLGitMergeConflictError);
}

// Searches the whole chain of underlying errors, and for a code of the Git layer's domain instead
// of the application's. An application error that wraps the Git layer's LocalChangesLeftOnStash
// fails the first test, then matches one level down.
bool VLGitErrors::isLocalChangesLeftOnStashError(const Error& error)
{
    if (error.is(QLatin1String(ZODivErrorDomain), int(ZODivErrorCode::LocalChangesLeftOnStash)))
        return true;
    // The recursion ends at an error without an underlying one, where the null pointer makes the
    // result false.
    const ErrorPtr underlying = error.underlyingError();
    return underlying && isLocalChangesLeftOnStashError(*underlying);
}

// Connection and authentication failures show the user the same title and reason, so only the code
// tells them apart. This predicate is false for an authentication failure; a caller that treats
// both alike must ask both.
bool VLGitErrors::isGitRemoteConnectionError(const Error& error)
{
    return isGitError(error, VLGitErrorCode::VLGitRemoteConnectionError);
}

bool VLGitErrors::isGitRemoteAuthenticationError(const Error& error)
{
    return isGitError(error, VLGitErrorCode::VLGitRemoteAuthenticationError);
}

// Also true for the error of svnFoundNoRevisionsError, where the remote may have been reached but
// no revisions were found in the given folders.
bool VLGitErrors::isGitRemoteRepositoryNotFoundError(const Error& error)
{
    return isGitError(error, VLGitErrorCode::VLGitRemoteRepositoryNotFoundError);
}

bool VLGitErrors::isGitUnknownRevisionError(const Error& error)
{
    // The table's reason for this code names the revision, taken from VLGitRevisionErrorKey; the
    // check itself does not need that entry.
    return isGitError(error, VLGitErrorCode::VLGitUnknownRevisionError);
}

bool VLGitErrors::isGitSVNInstallationError(const Error& error)
{
    return isGitError(error, VLGitErrorCode::VLGitSVNInstallationError);
}
