/*
 * Creates and finds GPG signing records and refreshes them from Git configuration values. Lookup
 * of the global record, the one without a repository, is left to VLGlobalRecord, either by a fetch
 * in a given context or through the main context's record.
 */
#include "VLGitGPGConfig.h"

#include "VLGitRepository.h"
#include "VLGlobalRecord.h"
#include "ZODivConfig.h"

std::shared_ptr<VLGitGPGConfig> VLGitGPGConfig::createWithManagedObjectContext(ManagedObjectContext& context)
{
    return context.insert<VLGitGPGConfig>();
}

std::shared_ptr<VLGitGPGConfig> VLGitGPGConfig::fetchGlobalGPGConfigWith(ManagedObjectContext& context,
                                                                         ErrorPtr* error)
{
    return VLGlobalRecord<VLGitGPGConfig>::fetch(
        context, QStringLiteral("There is no global GPG configuration."), error);
}

std::shared_ptr<VLGitGPGConfig> VLGitGPGConfig::globalConfig()
{
    return VLGlobalRecord<VLGitGPGConfig>::mainContextRecord();
}

void VLGitGPGConfig::setGlobalConfig(std::shared_ptr<VLGitGPGConfig> config)
{
    VLGlobalRecord<VLGitGPGConfig>::setMainContextRecord(std::move(config));
}

std::shared_ptr<VLGitRepository> VLGitGPGConfig::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

// Overwrites both settings on every call, so the map must hold all that is to remain in force: an
// empty one switches signing off and clears the program.
void VLGitGPGConfig::updateWithGitConfigValues(const QVariantMap& values)
{
    // setValue records a change only when the value differs.
    const QVariant signing = values.value(QStringLiteral("commit.gpgsign"));
    setSigningEnabled(signing.isValid() && ZODivConfig::booleanFromValue(signing.toString()).value_or(false));
    const QVariant program = values.value(QStringLiteral("gpg.program"));
    // A missing key stores an invalid QVariant instead of an empty string, so no path from an
    // earlier call lingers.
    setValue(QStringLiteral("programPath"), program.isValid() ? QVariant(program.toString()) : QVariant());
}
