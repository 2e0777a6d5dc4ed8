#pragma once

#include "Error.h"

#include <QString>
#include <QVariantMap>
#include <optional>

inline constexpr char VLApplicationErrorDomain[] = "VLApplicationErrorDomain";

enum class VLApplicationErrorCode {
    VLApplicationGenericError = 1,
    VLApplicationValidationError = 2,
    VLApplicationCancellationError = 3,
    VLApplicationMergeToolNotConfiguredError = 4,
    VLApplicationDiffToolNotConfiguredError = 5,
    VLApplicationCommandLineToolsInstallationError = 6,
    VLApplicationCommandLineUtilityInstallationError = 7,
    VLApplicationExportFileExistsError = 8,
};

// Errors of "VLApplicationErrorDomain", made through KDErrorManager. Usable from any thread.
class VLAppErrors {
public:
    static ErrorPtr appErrorWithCode(int code, const QVariantMap& userInfo = {});
    static ErrorPtr appErrorWithCode(VLApplicationErrorCode code, const QVariantMap& userInfo = {});
    // Code 2; the message becomes the failure reason.
    static ErrorPtr appValidationErrorWithMessage(const std::optional<QString>& message);
    // Code 2 titled with what failed ("Can't Check Out “main”"), the message as failure reason: an
    // alert shows the description as its title, and the code's own says only that something was refused.
    static ErrorPtr appValidationErrorWithTitle(const QString& title, const QString& message);
    // A validation error titled so, its reason kept; any other error as it is.
    static ErrorPtr titledValidationError(const ErrorPtr& error, const QString& title);
    // Code 3, never shown to the user.
    static ErrorPtr appCancellationError();
    // Registers the domain's definitions once; later calls do nothing.
    static void loadErrorDefinitionsForAppErrorDomain();

    static bool isAppErrorDomain(const Error& error);
};
