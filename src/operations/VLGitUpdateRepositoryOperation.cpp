/*
 * Reloads one repository record from its folders and its effective Git configuration. execute()
 * reads the configuration outside the record context, reduces it to one value per key and passes
 * it to updateRepositoryWithGitConfigValues(), which applies everything in one edit. Other code
 * can hook into that edit through addUpdateStep(), whose steps live in a list shared by the whole
 * process. That list has no lock, so it must be complete before updates run.
 */
#include "VLGitUpdateRepositoryOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitFlowConfigUpdater.h"
#include "VLGitGPGConfig.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryUpdater.h"
#include "VLGitRepositoryUserUpdater.h"
#include "ZODivConfig.h"

namespace {

// A static inside the function is built at first use, so steps can be added even while other
// static objects are still being initialised.
QList<std::pair<QString, VLGitUpdateRepositoryOperation::UpdateStep>>& updateSteps()
{
    static QList<std::pair<QString, VLGitUpdateRepositoryOperation::UpdateStep>> steps;
    return steps;
}

} // namespace

void VLGitUpdateRepositoryOperation::addUpdateStep(const QString& progressTitle, UpdateStep step)
{
    auto& steps = updateSteps();
    for (auto& [title, existing] : steps)
        if (title == progressTitle) {
            // Replacing in place keeps the step's position: after adding A, B and then A again,
            // the order is still A, B, with the new function for A.
            existing = std::move(step);
            return;
        }
    steps.append({progressTitle, std::move(step)});
}

VLGitUpdateRepositoryOperation::VLGitUpdateRepositoryOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Update Repository"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
{
}

std::shared_ptr<VLGitUpdateRepositoryOperation>
VLGitUpdateRepositoryOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitUpdateRepositoryOperation>(std::move(managedObjectContext), repository);
}

QVariantMap VLGitUpdateRepositoryOperation::gitConfigValues(const QMap<QString, QStringList>& allValues)
{
    QVariantMap values;
    // A key set twice, with the values "one" and "two", yields "two". A key with an empty list is
    // left out altogether, so readers see it as unset; the check also keeps constLast() from being
    // called on an empty list.
    for (auto it = allValues.cbegin(); it != allValues.cend(); ++it)
        if (!it.value().isEmpty())
            values.insert(it.key(), it.value().constLast());
    return values;
}

void VLGitUpdateRepositoryOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    beginDetailedProgressStep(QStringLiteral("Loading config values"));
    ErrorPtr error;
    const auto allValues = gitRepository().config().allEffectiveConfigValues(&error);
    // A configuration git cannot read is no configuration without settings: the record keeps
    // what was last read of it.
    const ErrorPtr updateError = updateRepositoryWithGitConfigValues(
        allValues ? std::optional(gitConfigValues(*allValues)) : std::nullopt);
    // The error from reading the configuration came first and is kept; the edit's error is
    // reported only when that read gave none. Either way the edit has already run, so what comes
    // from the folders is stored even if the operation then fails.
    if (!error)
        error = updateError;

    logTimingInfoWithExecutionDate(executionDate);
    // A cancelled run ends without an error, even if the read or the edit reported one.
    if (!isCancelled() && error)
        finishWithError(error);
}

ErrorPtr
VLGitUpdateRepositoryOperation::updateRepositoryWithGitConfigValues(const std::optional<QVariantMap>& values)
{
    // The first step inside the context is the wait for it.
    beginDetailedProgressStep(QStringLiteral("\nAccessing Managed Object Context"));
    return saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository,
                                  ManagedObjectContext& context, VLUpdateChangeset&, ErrorPtr*) {
        // Moved since this reload was asked for (a locate, its undo): what was read belongs to
        // folders the record no longer names, and would move it back there.
        const VLGitRepositoryDescriptor& asked = repositoryDescriptor();
        // All three locations must still match, as a move may change just one of them. Returning
        // true leaves the record as it is without making the edit fail.
        if (repository->fileURL() != asked.fileURL() ||
            repository->gitDirectoryURL() != asked.gitDirectoryURL() ||
            repository->workingTreeDirectoryURL() != asked.workingTreeDirectoryURL())
            return true;
        beginDetailedProgressStep(QStringLiteral("Updating repository"));
        VLGitRepositoryUpdater(repository, gitRepository()).update(nullptr);
        // From here on each updater needs the configuration. Running them with an empty map
        // instead would make an unreadable configuration look like one with no settings.
        if (!values)
            return true;
        beginDetailedProgressStep(QStringLiteral("Updating repository user"));
        VLGitRepositoryUserUpdater(repository, *values).update(nullptr);
        for (const auto& [title, step] : updateSteps()) {
            beginDetailedProgressStep(title);
            step(repository, *values);
        }
        beginDetailedProgressStep(QStringLiteral("Updating Git Flow"));
        VLGitFlowConfigUpdater(repository, *values).update(nullptr);
        auto gpgConfig = repository->gpgConfig();
        // The settings object is created on the first update that gets this far and reused by
        // later ones, so it has to be attached to the record here.
        if (!gpgConfig) {
            gpgConfig = VLGitGPGConfig::createWithManagedObjectContext(context);
            repository->setGpgConfig(gpgConfig);
        }
        gpgConfig->updateWithGitConfigValues(*values);
        return true;
    });
}
