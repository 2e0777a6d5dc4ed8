/*
 * Builds the errors of one application domain and supplies the texts that describe them. The
 * factories go through the int overload of appErrorWithCode, which asks the shared KDErrorManager
 * for the error and passes the user info along. The table of definitions reaches that manager
 * separately, through loadErrorDefinitionsForAppErrorDomain; making an error does not trigger it.
 */
#include "VLAppErrors.h"

#include "KDErrorManager.h"

#include <mutex>

namespace {

// The table has one row for each value of VLApplicationErrorCode, so a new code needs a row here
// to get its name and texts.
QList<QVariantMap> applicationErrorDefinitions()
{
    using C = VLApplicationErrorCode;
    struct Definition {
        C code;
        const char* name;
        const char* description;
        const char* failureReason;
    };
    const Definition definitions[] = {
        {C::VLApplicationGenericError, "VLApplicationGenericError", "An error occurred",
         "An error occurred. Please see the user info for more information"},
        {C::VLApplicationValidationError, "VLApplicationValidationError", "A Validation Error Occurred", ""},
        {C::VLApplicationCancellationError, "VLApplicationCancellationError", "User cancelled operation", ""},
        {C::VLApplicationMergeToolNotConfiguredError, "VLApplicationMergeToolNotConfiguredError",
         "No MergeTool configured", "Please configure a MergeTool for use with Velto in the preferences."},
        {C::VLApplicationDiffToolNotConfiguredError, "VLApplicationDiffToolNotConfiguredError",
         "No DiffTool configured", "Please configure a DiffTool for use with Velto in the preferences."},
        {C::VLApplicationCommandLineToolsInstallationError, "VLApplicationCommandLineToolsInstallationError",
         "Could Not Install Command Line Tools",
         "Your version of OS X does not support automatic installation of Apple's “Command Line Tools” "
         "package. "
         "Please download and install the latest version from https://developer.apple.com/downloads/."},
        {C::VLApplicationCommandLineUtilityInstallationError,
         "VLApplicationCommandLineUtilityInstallationError", "Could Not Install Command Line Utility", ""},
        {C::VLApplicationExportFileExistsError, "VLApplicationExportFileExistsError",
         "Could not export items.", "Item exists at destination URL."},
    };

    QList<QVariantMap> result;
    for (const Definition& definition : definitions) {
        result.append({
            {KDErrorDefinitionCodeKey, static_cast<int>(definition.code)},
            {KDErrorDefinitionNameKey, QString::fromLatin1(definition.name)},
            {KDErrorDefinitionDescriptionKey, QString::fromUtf8(definition.description)},
            {KDErrorDefinitionFailureReasonKey, QString::fromUtf8(definition.failureReason)},
        });
    }
    return result;
}

} // namespace

ErrorPtr VLAppErrors::appErrorWithCode(int code, const QVariantMap& userInfo)
{
    return KDErrorManager::sharedManager().errorWithDomain(QLatin1String(VLApplicationErrorDomain), code,
                                                           userInfo);
}

ErrorPtr VLAppErrors::appErrorWithCode(VLApplicationErrorCode code, const QVariantMap& userInfo)
{
    // The cast selects the int overload. Passing the enum value on as it is would call this same
    // function again without end.
    return appErrorWithCode(static_cast<int>(code), userInfo);
}

ErrorPtr VLAppErrors::appValidationErrorWithMessage(const std::optional<QString>& message)
{
    QVariantMap userInfo;
    // Without a message the key is left out altogether, rather than stored with an empty value.
    if (message)
        userInfo.insert(ErrorFailureReasonKey, *message);
    return appErrorWithCode(VLApplicationErrorCode::VLApplicationValidationError, userInfo);
}

ErrorPtr VLAppErrors::appValidationErrorWithTitle(const QString& title, const QString& message)
{
    return appErrorWithCode(VLApplicationErrorCode::VLApplicationValidationError,
                            {{ErrorDescriptionKey, title}, {ErrorFailureReasonKey, message}});
}

ErrorPtr VLAppErrors::titledValidationError(const ErrorPtr& error, const QString& title)
{
    // Domain and code are compared together because a code means something only within its domain:
    // code 2 of another domain must pass through untouched. Null comes back as null.
    if (!error ||
        !error->is(VLApplicationErrorDomain, int(VLApplicationErrorCode::VLApplicationValidationError)))
        return error;
    QVariantMap userInfo = error->userInfo();
    // The map is a copy, so the error passed in keeps its own description. Inserting replaces an
    // existing description, while the failure reason and the other entries carry over to the new
    // error.
    userInfo.insert(ErrorDescriptionKey, title);
    return appErrorWithCode(VLApplicationErrorCode::VLApplicationValidationError, userInfo);
}

ErrorPtr VLAppErrors::appCancellationError()
{
    return appErrorWithCode(VLApplicationErrorCode::VLApplicationCancellationError);
}

void VLAppErrors::loadErrorDefinitionsForAppErrorDomain()
{
    static std::once_flag once;
    // Threads that arrive during the first call wait until it has finished. The manager is given
    // the function itself, not a finished list.
    std::call_once(once, [] {
        KDErrorManager::sharedManager().addErrorDefinitions(QLatin1String(VLApplicationErrorDomain),
                                                            applicationErrorDefinitions);
    });
}

bool VLAppErrors::isAppErrorDomain(const Error& error)
{
    return error.domain() == QLatin1String(VLApplicationErrorDomain);
}
