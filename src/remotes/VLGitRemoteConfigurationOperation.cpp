/*
 * Packs changes to a repository's remotes into write operations. Each factory captures what it
 * needs by value in a closure, and execute() later runs that closure against the git repository,
 * so nothing in git is read or written while the operation is being made. A closure that returns
 * false hands its error to finishWithError. Operations that delete remotes name the
 * remote-branches group besides the remotes group.
 */
#include "VLGitRemoteConfigurationOperation.h"

#include "VLAppErrors.h"
#include "VLGitConfigKeys.h"
#include "VLGitRefSpec.h"
#include "VLGitRemoteConnection.h"
#include "VLGitURLHelpers.h"
#include "ZODivConfig.h"
#include "ZODivConfigWriter.h"
#include "ZODivRemoteCommands.h"

// The type and the write flag are fixed here; the factories choose only the title, the groups and
// the work.
VLGitRemoteConfigurationOperation::VLGitRemoteConfigurationOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const QString& title, QStringList groups,
    GitWork work)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = title,
                                .type = VLGitRepositoryOperationType::Remotes,
                                .isWriteOperation = true,
                                .groups = std::move(groups)})
    , m_work(std::move(work))
{
}

void VLGitRemoteConfigurationOperation::execute()
{
    ErrorPtr error;
    // True ends the operation without an error, also when the closure found nothing to change.
    if (!m_work(gitRepository(), &error))
        finishWithError(error);
}

std::shared_ptr<VLGitRemoteConfigurationOperation>
VLGitRemoteConfigurationOperation::addRemoteOperation(std::shared_ptr<ManagedObjectContext> context,
                                                      const std::shared_ptr<VLGitRepository>& repository,
                                                      const QString& remoteName, const QString& remoteURL)
{
    // The strings are copied into the closure because it runs after the factory has returned, when
    // the caller's references may be gone.
    return std::make_shared<VLGitRemoteConfigurationOperation>(
        std::move(context), repository, QStringLiteral("Add Remote"),
        QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)},
        [remoteName, remoteURL](const ZODivRepository& gitRepository, ErrorPtr* error) {
            return ZODivRemoteCommands::createRemote(gitRepository, remoteName, remoteURL, error);
        });
}

std::shared_ptr<VLGitRemoteConfigurationOperation> VLGitRemoteConfigurationOperation::addSVNRemoteOperation(
    std::shared_ptr<ManagedObjectContext> context, const std::shared_ptr<VLGitRepository>& repository,
    const QString& remoteName, const QString& remoteURL, const ZODivSVNLayout& layout)
{
    return std::make_shared<VLGitRemoteConfigurationOperation>(
        std::move(context), repository, QStringLiteral("Add SVN Remote"),
        QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)},
        [remoteName, remoteURL, layout](const ZODivRepository& gitRepository, ErrorPtr* error) {
            return ZODivRemoteCommands::createSVNRemote(gitRepository, remoteName, remoteURL, layout, error);
        });
}

// Handles one name at a time, saving its entries and then deleting it, so a later failure leaves
// the container filled for the remotes already removed.
std::shared_ptr<VLGitRemoteConfigurationOperation>
VLGitRemoteConfigurationOperation::deleteRemotesOperation(std::shared_ptr<ManagedObjectContext> context,
                                                          const std::shared_ptr<VLGitRepository>& repository,
                                                          const QStringList& remoteNames,
                                                          std::shared_ptr<VLGitRemovedRemoteSections> removedSections)
{
    return std::make_shared<VLGitRemoteConfigurationOperation>(
        std::move(context), repository, QStringLiteral("Delete Remotes"),
        QStringList{QString::fromLatin1(VLGitOperationGroupRemotes),
                    QString::fromLatin1(VLGitOperationGroupRemoteBranches)},
        [remoteNames, removedSections](const ZODivRepository& gitRepository, ErrorPtr* error) {
            for (const QString& name : remoteNames) {
                // Without a container nothing is read first and the remote is simply deleted.
                if (removedSections) {
                    // The list carries names without their SCM type, so both possible sections are
                    // read. This has to come before deleteRemote, which removes them.
                    auto entries = ZODivConfig::localEntriesOfSections(
                        gitRepository,
                        {QStringLiteral("remote.") + name, QStringLiteral("svn-remote.") + name}, error);
                    // Read again for each name, since deleting the previous remote may have
                    // changed these keys. The loop below compares the last value of a key, the one
                    // that counts in git for a single-valued setting.
                    const auto values = ZODivConfig::configWithRepository(gitRepository).allEffectiveConfigValues(error);
                    if (!entries || !values)
                        return false;
                    // git's removal also unsets the push default and the branches' push remotes
                    // that name the remote.
                    for (auto value = values->cbegin(); value != values->cend(); ++value)
                        if ((value.key() == QLatin1String("remote.pushdefault") ||
                             (value.key().startsWith(QLatin1String("branch.")) &&
                              value.key().endsWith(QLatin1String(".pushremote")))) &&
                            value.value().constLast() == name)
                            entries->append({value.key(), name});
                    // With remote.pushdefault set to origin, deleting origin stores the pair
                    // (remote.pushdefault, origin) after the section's own entries. The entry is
                    // made before the deletion, so it is there even if deleteRemote then fails.
                    removedSections->insert(name, *entries);
                }
                if (!ZODivRemoteCommands::deleteRemote(gitRepository, name, error))
                    return false;
            }
            return true;
        });
}

// Deletes a remote only while its last URL is still the one it was added with. Without a URL in
// the configuration it succeeds and changes nothing; a failed read or a different URL is an error,
// and the remote stays.
std::shared_ptr<VLGitRemoteConfigurationOperation>
VLGitRemoteConfigurationOperation::deleteAddedRemoteOperation(
    std::shared_ptr<ManagedObjectContext> context, const std::shared_ptr<VLGitRepository>& repository,
    const QString& remoteName, const QString& remoteURL)
{
    return std::make_shared<VLGitRemoteConfigurationOperation>(
        std::move(context), repository, QStringLiteral("Delete Remotes"),
        QStringList{QString::fromLatin1(VLGitOperationGroupRemotes),
                    QString::fromLatin1(VLGitOperationGroupRemoteBranches)},
        [remoteName, remoteURL](const ZODivRepository& gitRepository, ErrorPtr* error) {
            // A separate error object tells a failed read from a key without values, also when the
            // caller passed no error pointer.
            ErrorPtr readError;
            const QStringList urls =
                ZODivConfig::configWithRepository(gitRepository)
                    .valuesForKey(VLGitConfigKeys::makeRemoteConfigKeyPathWithKey(
                                      QStringLiteral("url"), remoteName, VLGitRemoteSCMType::Git),
                                  &readError);
            if (readError) {
                if (error)
                    *error = readError;
                return false;
            }
            if (urls.isEmpty())
                return true;
            // Pointed elsewhere since, the remote (and what its branches track) is the user's now.
            const QString url = VLGitURLHelpers::URLStringWithoutPassword(urls.constLast());
            // The password is taken out of both URLs, so a difference in the password alone still
            // counts as the same remote, and the message below does not show it.
            if (url != VLGitURLHelpers::URLStringWithoutPassword(remoteURL)) {
                if (error)
                    *error = VLAppErrors::appErrorWithCode(
                        VLApplicationErrorCode::VLApplicationGenericError,
                        {{QString::fromLatin1(ErrorDescriptionKey),
                          QStringLiteral("Add Remote cannot be undone")},
                         {QString::fromLatin1(ErrorFailureReasonKey),
                          QStringLiteral("The remote “%1” was changed after it was added: its URL is now %2. "
                                         "Nothing was changed.")
                              .arg(remoteName, url)}});
                return false;
            }
            return ZODivRemoteCommands::deleteRemote(gitRepository, remoteName, error);
        });
}

std::shared_ptr<VLGitRemoteConfigurationOperation> VLGitRemoteConfigurationOperation::renameRemoteOperation(
    std::shared_ptr<ManagedObjectContext> context, const std::shared_ptr<VLGitRepository>& repository,
    const QString& remoteName, const QString& destinationRemoteName)
{
    return std::make_shared<VLGitRemoteConfigurationOperation>(
        std::move(context), repository, QStringLiteral("Rename Remote"),
        QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)},
        [remoteName, destinationRemoteName](const ZODivRepository& gitRepository, ErrorPtr* error) {
            return ZODivRemoteCommands::renameRemote(gitRepository, remoteName, destinationRemoteName, error);
        });
}

// Covers three changes, chosen by which text is empty: old "" and new "a:b" adds, old "a:b" and
// new "" removes, and two texts replace the first with the second.
std::shared_ptr<VLGitRemoteConfigurationOperation> VLGitRemoteConfigurationOperation::refSpecOperation(
    std::shared_ptr<ManagedObjectContext> context, const std::shared_ptr<VLGitRepository>& repository,
    const QString& remoteName, VLGitRefSpecType type, const QString& oldRefSpec, const QString& newRefSpec)
{
    // Tests in the same order as the closure, so the title matches the work done.
    const QString title = oldRefSpec.isEmpty()   ? QStringLiteral("Add Ref Spec")
                          : newRefSpec.isEmpty() ? QStringLiteral("Delete Ref Spec")
                                                 : QStringLiteral("Update Ref Spec");
    const QString key = VLGitConfigKeys::makeRefSpecConfigKeyPathWithRemoteName(remoteName, type);
    return std::make_shared<VLGitRemoteConfigurationOperation>(
        std::move(context), repository, title, QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)},
        [key, oldRefSpec, newRefSpec](const ZODivRepository& gitRepository, ErrorPtr* error) {
            const ZODivConfigWriter writer(gitRepository);
            // The value is added, not set, because a refspec key may hold several values and the
            // existing ones must stay.
            if (oldRefSpec.isEmpty())
                return writer.addValueForKey(newRefSpec, key, error);
            // The old text itself, not a position in the list, identifies the entry to remove.
            if (newRefSpec.isEmpty())
                return writer.removeValueForKey(oldRefSpec, key, error);
            // A refspec another change removed meanwhile is not brought back.
            if (!ZODivConfig::configWithRepository(gitRepository)
                     .valuesForKey(key, nullptr)
                     .contains(oldRefSpec))
                return true;
            return writer.replaceValueForKey(oldRefSpec, newRefSpec, key, error);
        });
}

std::shared_ptr<VLGitRemoteConfigurationOperation> VLGitRemoteConfigurationOperation::fetchModeOperation(
    std::shared_ptr<ManagedObjectContext> context, const std::shared_ptr<VLGitRepository>& repository,
    const QString& remoteName, VLGitRemoteSCMType scmType, bool skipsFetchAll)
{
    // git treats skipFetchAll and skipDefaultUpdate as the same switch. Both keys are changed
    // together, so that a leftover value of one does not contradict the other.
    const QStringList keys{VLGitConfigKeys::makeSkipFetchAllConfigKeyPathWithRemoteName(remoteName, scmType),
                           VLGitConfigKeys::makeRemoteConfigKeyPathWithKey(
                               QStringLiteral("skipDefaultUpdate"), remoteName, scmType)};
    return std::make_shared<VLGitRemoteConfigurationOperation>(
        std::move(context), repository, QStringLiteral("Set Fetch Mode"),
        QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)},
        [keys, skipsFetchAll](const ZODivRepository& gitRepository, ErrorPtr* error) {
            const ZODivConfigWriter writer(gitRepository);
            for (const QString& key : keys) {
                // Turning the switch off removes the keys instead of writing false, which returns
                // the remote to git's default. A failure on the second key leaves the first one
                // changed.
                if (!(skipsFetchAll ? writer.setValueForKey(QStringLiteral("true"), key, error)
                                    : writer.removeValuesForKey(key, error)))
                    return false;
            }
            return true;
        });
}
