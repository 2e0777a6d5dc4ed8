#include "VLGPGConfCommand.h"

#include "VLGPGCommand.h"

VLGPGConfCommand::VLGPGConfCommand(QString gpgConfPath)
    : KDCommandOperation(std::move(gpgConfPath), {QStringLiteral("--check-programs")})
{
    setEnvironment(VLGPGCommand::commandEnvironment());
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
