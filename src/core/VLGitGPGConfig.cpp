#include "VLGitGPGConfig.h"

#include "Assert.h"
#include "FetchRequest.h"
#include "ManagedObjectContext.h"
#include "StoreError.h"
#include "VLGitRepository.h"
#include "ZODivConfig.h"

namespace {

std::shared_ptr<VLGitGPGConfig>& globalConfigReference()
{
    static std::shared_ptr<VLGitGPGConfig> config;
    return config;
}

} // namespace

std::shared_ptr<VLGitGPGConfig> VLGitGPGConfig::createWithManagedObjectContext(ManagedObjectContext& context)
{
    return context.insert<VLGitGPGConfig>();
}

std::shared_ptr<VLGitGPGConfig> VLGitGPGConfig::fetchGlobalGPGConfigWith(ManagedObjectContext& context,
                                                                         ErrorPtr* error)
{
    FetchRequest request(entityName(), Predicate::isNull(QStringLiteral("repository")));
    request.fetchLimit = 1;
    const auto records = context.execute(request, error);
    if (!records)
        return nullptr;
    if (records->isEmpty()) {
        setError(error, storeError(StoreErrorCode::ObjectNotFound,
                                   QStringLiteral("There is no global GPG configuration.")));
        return nullptr;
    }
    return std::static_pointer_cast<VLGitGPGConfig>(records->first());
}

std::shared_ptr<VLGitGPGConfig> VLGitGPGConfig::globalConfig()
{
    VL_ASSERT_MAIN_THREAD();
    return globalConfigReference();
}

void VLGitGPGConfig::setGlobalConfig(std::shared_ptr<VLGitGPGConfig> config)
{
    VL_ASSERT_MAIN_THREAD();
    globalConfigReference() = std::move(config);
}

std::shared_ptr<VLGitRepository> VLGitGPGConfig::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

void VLGitGPGConfig::updateWithGitConfigValues(const QVariantMap& values)
{
    // setValue records a change only when the value differs.
    const QVariant signing = values.value(QStringLiteral("commit.gpgsign"));
    setSigningEnabled(signing.isValid() && ZODivConfig::booleanFromValue(signing.toString()).value_or(false));
    const QVariant program = values.value(QStringLiteral("gpg.program"));
    setValue(QStringLiteral("programPath"), program.isValid() ? QVariant(program.toString()) : QVariant());
}
