#pragma once

#include "Error.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

inline constexpr char VLGitErrorDomain[] = "VLGitErrorDomain";

enum class VLGitErrorCode {
    VLGitGenericError = 1,
    VLGitParseError = 2,
    VLGitInvalidGitBinaryError = 3,
    VLGitUnsupportedGitBinaryError = 4,
    VLGitInvalidRepositoryError = 5,
    VLGitIndexLockError = 6,
    VLGitCreateRepositoryError = 7,
    VLGitDeleteUnmergedBranchError = 8,
    VLGitSaveStashNoChangesError = 9,
    VLGitMergeConflictError = 10,
    VLGitRemoteSynchronizationError = 11,
    VLGitRemotePushRejectedError = 12,
    VLGitRemoteConnectionError = 1000,
    VLGitRemoteAuthenticationError = 1001,
    VLGitRemoteConnectionNotConfiguredError = 1100,
    VLGitRemoteConnectionKeychainItemNotFoundError = 1101,
    VLGitRemoteConnectionPrivateKeyNotConfiguredError = 1102,
    VLGitRemoteConnectionPrivateKeyNotFoundError = 1103,
    VLGitRemoteConnectionSSHAgentNotRunningError = 1104,
    VLGitRemoteConnectionPrivateKeyNotLoadedError = 1105,
    VLGitRemoteRepositoryNotFoundError = 1106,
    VLGitUnknownRevisionError = 1107,
    VLGitNoWorkingCopyError = 1108,
    VLGitAddSubmodulePathExistsError = 1109,
    VLGitAddSubmoduleGitDirectoryExistsError = 1110,
    // 1111 and 1112 have no registered texts; their users word their own.
    VLGitSVNInstallationError = 1111,
    VLGitMultipleErrorsError = 1112,
    VLGitRewriteMergeCommitsValidationError = 1113,
    VLGitRewriteMainlineCommitsValidationError = 1114,
    VLGitRewriteUnpushedCommitsValidationError = 1115,
    VLGitGPGSigningFailedError = 1116,
    VLGitGPGSignatureMissingError = 1117,
    VLGitGPGSignatureUntrustedError = 1118,
    VLGitGPGBinaryNotFoundError = 1119,
    VLGitRewriteSignedCommitsValidationError = 1120,
};

// User-info keys of the Git domain; each holds its own name.
inline constexpr char VLGitBinaryPathErrorKey[] = "VLGitBinaryPathErrorKey";
inline constexpr char VLGitBinaryVersionErrorKey[] = "VLGitBinaryVersionErrorKey";
inline constexpr char VLGitBinaryMinimumRequiredVersionErrorKey[] =
    "VLGitBinaryMinimumRequiredVersionErrorKey";
inline constexpr char VLGitOutputParserNameErrorKey[] = "VLGitOutputParserNameErrorKey";
inline constexpr char VLGitOutputParserLineErrorKey[] = "VLGitOutputParserLineErrorKey";
inline constexpr char VLGitErrorMessageErrorKey[] = "VLGitErrorMessageErrorKey";
inline constexpr char VLGitCommandEnvironmentErrorKey[] = "VLGitCommandEnvironmentErrorKey";
inline constexpr char VLGitRepositoryPathErrorKey[] = "VLGitRepositoryPathErrorKey";
inline constexpr char VLGitRemoteNameErrorKey[] = "VLGitRemoteNameErrorKey";
// With VLGitRemoteRepositoryNotFoundError: true where a push found nothing, at the remote's push URL
// when it has one of its own.
inline constexpr char VLGitRemoteNotFoundByPushErrorKey[] = "VLGitRemoteNotFoundByPushErrorKey";
inline constexpr char VLGitRevisionErrorKey[] = "VLGitRevisionErrorKey";
inline constexpr char VLGitMultipleRefNamesErrorKey[] = "VLGitMultipleRefNamesErrorKey";
inline constexpr char VLGitSubmoduleNameErrorKey[] = "VLGitSubmoduleNameErrorKey";
inline constexpr char VLGitSubmodulePathErrorKey[] = "VLGitSubmodulePathErrorKey";
inline constexpr char VLGitRemoteConnectionURLErrorKey[] = "VLGitRemoteConnectionURLErrorKey";
inline constexpr char VLGitRemoteConnectionPrivateKeyFilePathErrorKey[] =
    "VLGitRemoteConnectionPrivateKeyFilePathErrorKey";

// Errors of "VLGitErrorDomain", made through KDErrorManager so that they carry their texts.
// Usable from any thread.
class VLGitErrors {
public:
    static ErrorPtr appGitErrorWithCode(int code, const QVariantMap& userInfo = {});
    static ErrorPtr appGitErrorWithCode(VLGitErrorCode code, const QVariantMap& userInfo = {});
    // The Git layer's error mapped into this domain (a refusal Velto made itself into the application's);
    // null when it is not a ZODivErrorDomain error.
    static ErrorPtr appGitErrorWithZODivError(const ErrorPtr& gitError);
    // Code 1112 with the errors under ErrorDetailedErrorsKey; entries of userInfo win.
    static ErrorPtr appGitMultipleErrorsErrorWithErrors(const QList<ErrorPtr>& errors,
                                                        const QVariantMap& userInfo = {});
    // A git refusal of an undo step (`undoName`, "Save Stash"; none when the step has no name) said
    // in a sentence of its own, git's output kept as the detail, or else the refusal's own words
    // as the reason; an error of another domain as it is.
    static ErrorPtr undoRefusedByGitError(const ErrorPtr& error, const QString& undoName);
    // git-svn ends well when the folders it was given at the URL hold no revisions (the URL of
    // trunk read with the standard layout looks for trunk/trunk): what a clone or an added remote
    // that brought nothing says.
    static ErrorPtr svnFoundNoRevisionsError(const QString& remoteURL, bool usesStandardLayout);
    // Registers the domain's definitions once; later calls do nothing.
    static void loadDefinitionsForAppGitErrorDomain();

    static std::optional<QString> gitRepositoryPath(const Error& error);
    static std::optional<QString> gitSubmoduleName(const Error& error);
    static std::optional<QString> gitSubmodulePath(const Error& error);

    static bool isGitErrorDomain(const Error& error);
    static bool isGitParseError(const Error& error);
    static bool isGitInvalidRepositoryError(const Error& error);
    static bool isGitMergeConflictError(const Error& error);
    static bool isGitRemoteConnectionError(const Error& error);
    static bool isGitRemoteAuthenticationError(const Error& error);
    static bool isGitRemoteRepositoryNotFoundError(const Error& error);
    static bool isGitUnknownRevisionError(const Error& error);
    static bool isGitSVNInstallationError(const Error& error);
    // A command that went through, git having kept the local changes on the stash list (found
    // under the error's underlying ones too).
    static bool isLocalChangesLeftOnStashError(const Error& error);
};
