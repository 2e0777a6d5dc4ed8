/*
 * Turns a git-flow configuration into branches and config keys. The old entries and the branch
 * list are read first, while nothing has changed; then missing branches are created, and the keys
 * are written one at a time. When a creation or a write fails, what this run did so far is rolled
 * back before the error is reported.
 */
#include "VLGitFlowSetConfigurationOperation.h"

#include "VLGitFlowUnsetConfigurationOperation.h"
#include "ZODivBranchCommands.h"
#include "ZODivConfig.h"
#include "ZODivConfigWriter.h"

#include <optional>
#include <utility>

VLGitFlowSetConfigurationOperation::VLGitFlowSetConfigurationOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitFlowConfigurationInfo gitFlowConfiguration)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Set Git-Flow Configuration"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository),
                                                      QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_gitFlowConfiguration(std::move(gitFlowConfiguration))
{
}

void VLGitFlowSetConfigurationOperation::execute()
{
    const ZODivRepository& repository = gitRepository();
    const VLGitFlowConfigurationInfo& configuration = m_gitFlowConfiguration;
    ErrorPtr error;
    // Keys set before git-flow was turned on here ("gitflow.prefix.bugfix", a team's prefixes) are
    // what an undo puts back, not an empty section.
    const auto entriesBefore = ZODivConfig::localEntriesOfSections(
        repository, VLGitFlowUnsetConfigurationOperation::configurationSections(), &error);
    if (!entriesBefore) {
        finishWithError(error);
        return;
    }
    m_entriesBefore = *entriesBefore;
    const auto branches = ZODivBranchCommands::allBranches(repository, &error);
    if (!branches) {
        finishWithError(error);
        return;
    }
    QList<std::pair<QString, QString>> created; // name, commit
    // Passes nullptr for the error, so that a failing clean-up does not replace the error that
    // stopped the operation.
    const auto undoCreated = [&] {
        for (const auto& [name, commitHash] : created)
            ZODivBranchCommands::deleteBranchAtCommit(repository, name, commitHash, nullptr);
    };
    for (const QString& name : {configuration.masterBranch, configuration.developBranch}) {
        // The list can hold an entry for a detached HEAD, which must not count as an existing
        // branch.
        const bool exists = std::any_of(branches->cbegin(), branches->cend(), [&](const ZODivBranch& branch) {
            return !branch.isDetachedHead() && branch.refName == name;
        });
        // The branch list dates from before the loop and lacks what the first round made. With a
        // missing "trunk" given for both branches, the first round creates it and the second finds
        // it in created and skips it.
        if (exists || std::any_of(created.cbegin(), created.cend(),
                                  [&](const auto& made) { return made.first == name; }))
            continue;
        const auto commitHash =
            ZODivBranchCommands::createBranch(repository, name, QStringLiteral("HEAD"), false, &error);
        if (!commitHash) {
            undoCreated();
            finishWithError(error);
            return;
        }
        // The commit is kept beside the name because deleting the branch again, here or in a later
        // restore, asks for both.
        created.append({name, *commitHash});
    }

    const std::pair<const char*, QString> values[] = {
        {"gitflow.branch.master", configuration.masterBranch},
        {"gitflow.branch.develop", configuration.developBranch},
        {"gitflow.prefix.feature", configuration.featureBranchPrefix},
        {"gitflow.prefix.release", configuration.releaseBranchPrefix},
        {"gitflow.prefix.hotfix", configuration.hotfixBranchPrefix},
        {"gitflow.prefix.support", configuration.supportBranchPrefix},
        {"gitflow.prefix.versiontag",
         configuration.versionTagPrefix.isNull() ? QStringLiteral("") : configuration.versionTagPrefix},
    };
    const ZODivConfig config = ZODivConfig::configWithRepository(repository);
    const ZODivConfigWriter writer(repository);
    QList<std::pair<QString, std::optional<QString>>> previous;
    for (const auto& [key, value] : values) {
        const QString name = QString::fromLatin1(key);
        // Noted before the write, so the key whose write fails is rolled back as well: if the
        // third key fails, previous holds master, develop and the feature prefix, and all three
        // are put back.
        previous.append({name, config.valueForKey(name, nullptr)});
        if (writer.setValueForKey(value, name, &error))
            continue;
        for (const auto& [written, earlier] : previous) {
            // A key that had no value before is removed instead of being set to an empty string,
            // which would leave it behind in the section.
            if (earlier)
                writer.setValueForKey(*earlier, written, nullptr);
            else
                writer.removeValuesForKey(written, nullptr);
        }
        undoCreated();
        finishWithError(error);
        return;
    }
    // Set only on full success; after a failure the list stays empty, as the created branches were
    // rolled back.
    m_createdBranches = created;
}
