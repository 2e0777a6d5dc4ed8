#include "VLGitUpdateRepositoryOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitFlowConfigUpdater.h"
#include "VLGitGPGConfig.h"
#include "VLGitLFSUpdater.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryUpdater.h"
#include "VLGitRepositoryUserUpdater.h"
#include "VLHelpers.h"
#include "ZODivConfig.h"

#include <QElapsedTimer>

std::shared_ptr<VLGitUpdateRepositoryOperation>
VLGitUpdateRepositoryOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitUpdateRepositoryOperation>(std::move(managedObjectContext), repository);
}

QString VLGitUpdateRepositoryOperation::title() const
{
    return QStringLiteral("Update Repository");
}

bool VLGitUpdateRepositoryOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitUpdateRepositoryOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupRepository)};
}

QVariantMap VLGitUpdateRepositoryOperation::gitConfigValues(const QMap<QString, QStringList>& allValues)
{
    QVariantMap values;
    for (auto it = allValues.cbegin(); it != allValues.cend(); ++it)
        if (!it.value().isEmpty())
            values.insert(it.key(), it.value().constLast());
    return values;
}

void VLGitUpdateRepositoryOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    QElapsedTimer step;
    step.start();
    appendDetailedProgressOutput(QStringLiteral("Loading config values"));
    ErrorPtr error;
    const auto allValues = gitRepository().config().allEffectiveConfigValues(&error);
    const QVariantMap values = allValues ? gitConfigValues(*allValues) : QVariantMap();
    appendDetailedProgressOutput(VLHelpers::timeElapsedLine(step));

    const ErrorPtr updateError = updateRepositoryWithGitConfigValues(values);
    if (!error)
        error = updateError;

    logTimingInfoWithExecutionDate(executionDate);
    if (!isCancelled() && error)
        finishWithError(error);
}

ErrorPtr VLGitUpdateRepositoryOperation::updateRepositoryWithGitConfigValues(const QVariantMap& values)
{
    ManagedObjectContext& context = *managedObjectContext();
    ErrorPtr error;
    QElapsedTimer step;
    step.start();
    appendDetailedProgressOutput(QStringLiteral("\nAccessing Managed Object Context"));
    context.performAndWait([&] {
        const auto nextStep = [&](const char* label) {
            appendDetailedProgressOutput(VLHelpers::timeElapsedLine(step));
            appendDetailedProgressOutput(QString::fromLatin1(label));
            step.restart();
        };
        nextStep("Fetching repository from Managed Object Context");
        const auto repository = VLGitRepository::repositoryWithID(repositoryID(), context, &error);
        if (!repository)
            return;
        nextStep("Updating repository");
        VLGitRepositoryUpdater(repository, gitRepository()).update(nullptr);
        nextStep("Updating repository user");
        VLGitRepositoryUserUpdater(repository, values).update(nullptr);
        nextStep("Updating Git LFS");
        VLGitLFSUpdater(repository, values).update(nullptr);
        nextStep("Updating Git Flow");
        VLGitFlowConfigUpdater(repository, values).update(nullptr);
        auto gpgConfig = repository->gpgConfig();
        if (!gpgConfig) {
            gpgConfig = VLGitGPGConfig::createWithManagedObjectContext(context);
            repository->setGpgConfig(gpgConfig);
        }
        gpgConfig->updateWithGitConfigValues(values);
        nextStep("Saving Managed Object Context");
        const bool saved = context.save(&error);
        appendDetailedProgressOutput(VLHelpers::timeElapsedLine(step).chopped(1));
        if (saved) {
            appendDetailedProgressOutput(QStringLiteral("Saving Managed Object Context finished\n"));
        } else {
            appendDetailedProgressOutput(QStringLiteral("Saving Managed Object Context failed\n"));
            context.rollback();
        }
    });
    return error;
}
