/*
 * Runs gpg through the general command layer with fixed options and a controlled environment, then
 * turns that layer's failure into an error of the gpg domain. The constructor settles arguments
 * and environment, and execute lets the base class do the run before it replaces the error left
 * behind. Environment and error translation are static, so the gpgconf command can use them
 * without being a gpg command itself.
 */
#include "VLGPGCommand.h"

#include "VLGPGErrors.h"

VLGPGCommand::VLGPGCommand(QString gpgPath, QStringList options)
    : KDCommandOperation(std::move(gpgPath), baseOptions() + options)
{
    setEnvironment(commandEnvironment());
}

QStringList VLGPGCommand::baseOptions()
{
    return {QStringLiteral("--batch"), QStringLiteral("--no-tty"), QStringLiteral("--no-auto-check-trustdb")};
}

QProcessEnvironment VLGPGCommand::commandEnvironment()
{
    // Starting from the inherited environment keeps what gpg itself reads there, such as
    // GNUPGHOME, which selects the keyring.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

ErrorPtr VLGPGCommand::gpgErrorWithCommandError(const ErrorPtr& commandError, const QString& executablePath)
{
    // Null stays null, so a caller may pass a result's error without testing it first.
    if (!commandError || commandError->is(QString::fromLatin1(KDCommandOperationErrorDomain),
                                          int(KDCommandOperationErrorCode::Cancelled)))
        return commandError;
    // Where the command layer recorded no output this reads as an empty string, and the text test
    // below simply does not match.
    const QString errorOutput = commandError->userInfo().value(QStringLiteral("standardError")).toString();
    QVariantMap userInfo{
        {QString::fromLatin1(VLGPGCommandCallErrorKey), executablePath},
        {QString::fromLatin1(VLGPGCommandExitCodeErrorKey),
         commandError->userInfo().value(QStringLiteral("exitStatus"))},
        {QString::fromLatin1(VLGPGCommandErrorOutputErrorKey), errorOutput},
        {QString::fromLatin1(VLGPGBinaryPathErrorKey), executablePath},
        {QString::fromLatin1(ErrorUnderlyingErrorKey), QVariant::fromValue(commandError)},
    };
    // gpg exits 2 for most failures, so its words decide before the status does.
    if (errorOutput.contains(QLatin1String("gpg: A key for")) &&
        errorOutput.contains(QLatin1String("already exists")))
        return VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode::VLGPGKeyExistsError, userInfo);
    if (commandError->is(QString::fromLatin1(KDCommandOperationErrorDomain),
                         int(KDCommandOperationErrorCode::LaunchFailed)))
        return VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode::VLGPGInvalidBinaryError, userInfo);
    return VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode::VLGPGCommandError, userInfo);
}

void VLGPGCommand::execute()
{
    KDCommandOperation::execute();
    if (const ErrorPtr error = this->error())
        setError(gpgErrorWithCommandError(error, executablePath()));
}
