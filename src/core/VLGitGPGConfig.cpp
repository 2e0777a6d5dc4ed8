#include "VLGitGPGConfig.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

std::shared_ptr<VLGitGPGConfig> VLGitGPGConfig::createWithManagedObjectContext(ManagedObjectContext& context)
{
    return context.insert<VLGitGPGConfig>();
}

std::shared_ptr<VLGitRepository> VLGitGPGConfig::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

void VLGitGPGConfig::updateWithGitConfigValues(const QVariantMap& values)
{
    // setValue records a change only when the value differs.
    setSigningEnabled(values.value(QStringLiteral("commit.gpgsign")).toString() == QLatin1String("true"));
    const QVariant program = values.value(QStringLiteral("gpg.program"));
    setValue(QStringLiteral("programPath"), program.isValid() ? QVariant(program.toString()) : QVariant());
}
