#include "VLGPGConfCommand.h"

#include "VLGPGCommand.h"

VLGPGConfCommand::VLGPGConfCommand(QString gpgConfPath)
    : KDCommandOperation(std::move(gpgConfPath), {QStringLiteral("--check-programs")})
{
    // gpgconf checks pinentry by running it with "--version", and a pinentry of the desktop's
    // opens a system prompt on the session bus first to see whether it can: the desktop's
    // prompter then starts for nothing. Without the bus such a pinentry still answers its version
    // (the terminal fallback), so the check keeps its worth.
    QProcessEnvironment environment = VLGPGCommand::commandEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    setEnvironment(environment);
}

void VLGPGConfCommand::execute()
{
    const Result result = run(arguments());
    if (!result.exitStatus) {
        setError(VLGPGCommand::gpgErrorWithCommandError(result.error, executablePath()));
        return;
    }
    m_programDescriptions = VLGPGProgramDescription::programDescriptionsWithOutput(result.standardOutput);
}
