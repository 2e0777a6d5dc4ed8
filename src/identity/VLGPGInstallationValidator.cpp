/*
 * Checks step by step whether signing with gpg can work and reports the first obstacle as a
 * validation error. The constructor copies what it needs from the main-thread registries and the
 * global git configuration into plain values, and validateBefore works from those copies, so it
 * can run on another thread. A default that changes after construction is not noticed; that takes
 * a new validator. The checks that need only the copied values come before the run of gpgconf.
 */
#include "VLGPGInstallationValidator.h"

#include "Assert.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGConfBinary.h"
#include "VLGPGConfBinaryManager.h"
#include "VLGPGConfCommand.h"
#include "VLGitGPGConfig.h"

#include <QCoreApplication>
#include <QSet>

namespace {

QString localized(const char* text)
{
    return QCoreApplication::translate("VLGPGInstallationValidator", text);
}

// Always answers false, so a failed check can set its message and leave in one statement.
bool fail(ErrorPtr* error, const QString& message)
{
    setError(error, VLValidator::makeValidationErrorWithMessage(message));
    return false;
}

} // namespace

VLGPGInstallationValidator::VLGPGInstallationValidator()
{
    VL_ASSERT_MAIN_THREAD();
    const auto& binaries = VLGPGBinaryManager::sharedManager();
    m_hasGPGBinaries = !binaries.allGPGBinaries().isEmpty();
    // Without a global configuration the path stays empty, which validateBefore treats like an
    // unset "gpg.program".
    if (const auto config = VLGitGPGConfig::globalConfig())
        m_configuredProgramPath = config->programPath();
    if (const auto binary = binaries.defaultGPGBinary())
        m_defaultGPGPath = binary->path();
    if (const auto gpgConf = VLGPGConfBinaryManager::sharedManager().defaultGPGConfBinary())
        m_defaultGPGConfPath = gpgConf->path();
}

bool VLGPGInstallationValidator::validateBefore(ErrorPtr* error)
{
    if (!VLValidator::validateBefore(error))
        return false;
    if (!m_hasGPGBinaries)
        return fail(error, localized("GPG is not installed. Please download and install the GPG tools."));
    const QString invalidBinary =
        localized("Invalid gpg binary at path '%1'. It either does not exist or does not match the required "
                  "version.");
    // What git runs: the configured program (a bare name through PATH), else gpg on PATH.
    if (!m_configuredProgramPath.isEmpty() &&
        VLGPGBinary::resolvedProgramPath(m_configuredProgramPath) != m_defaultGPGPath)
        return fail(error, invalidBinary.arg(m_configuredProgramPath));
    if (m_defaultGPGPath.isEmpty() || !VLGPGBinary::validateGPGBinaryAtPath(m_defaultGPGPath, nullptr))
        return fail(error, invalidBinary.arg(m_defaultGPGPath));
    if (m_defaultGPGConfPath.isEmpty())
        return fail(error, localized("No gpgconf binary found."));
    if (!VLGPGConfBinary::validateGPGConfBinaryAtPath(m_defaultGPGConfPath, nullptr))
        return fail(error,
                    localized("Invalid gpgconf binary at path '%1'. It either does not exist or does not "
                              "match the required version.")
                        .arg(m_defaultGPGConfPath));
    // The list is read right after start, which relies on the run having ended by then. If gpgconf
    // could not run, the list is empty and all three names below are reported as not found.
    VLGPGConfCommand check(m_defaultGPGConfPath);
    check.start();
    // Holds the programs not yet confirmed. If gpgconf lists gpg and gpg-agent as sound but no
    // pinentry, "pinentry" is what remains and what the last message names.
    QStringList required{QStringLiteral("gpg"), QStringLiteral("gpg-agent"), QStringLiteral("pinentry")};
    for (const VLGPGProgramDescription& program : check.gpgProgramDescriptions()) {
        // Other programs are passed over, so a missing smartcard daemon does not fail the
        // validation.
        if (!required.contains(program.name))
            continue;
        if (!program.isAvailable)
            return fail(
                error,
                localized("Program '%1' is not available at path '%2'.").arg(program.name, program.path));
        if (!program.isConfigOK)
            return fail(error, localized("Config file of program '%1' at path '%2' is invalid.")
                                   .arg(program.name, program.path));
        required.removeAll(program.name);
    }
    if (!required.isEmpty())
        return fail(
            error,
            localized("Could not find required programs: %1").arg(required.join(QStringLiteral(", "))));
    return true;
}
