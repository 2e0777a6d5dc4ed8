/*
 * Finds the release and hotfix branches whose finish got as far as the production branch but did
 * not remove the branch. It reads the configured branch names, gives up quietly when the
 * repository cannot be judged, then compares each branch tip with the tip of production. Each
 * match is appended to m_stoppedFinishes with how far it got: tagged or not, in development or
 * not.
 */
#include "VLGitFlowReadStoppedFinishesOperation.h"

#include "ZODivConfig.h"
#include "ZODivMergeManager.h"
#include "ZODivRepositoryCommand.h"

VLGitFlowReadStoppedFinishesOperation::VLGitFlowReadStoppedFinishesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<Branch> branches)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Read Stopped Finishes (Git-Flow)"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_branches(std::move(branches))
{
}

void VLGitFlowReadStoppedFinishesOperation::execute()
{
    const ZODivConfig config = ZODivConfig::configWithRepository(gitRepository());
    const auto valueOf = [&](const char* key) {
        return config.valueForKey(QString::fromLatin1(key), nullptr).value_or(QString());
    };
    const QString production = valueOf("gitflow.branch.master");
    const QString development = valueOf("gitflow.branch.develop");
    // Returning without finishWithError() leaves an empty list, not an error, as do the early
    // returns below.
    if (production.isEmpty() || development.isEmpty())
        return;
    // A merge git stopped in (a conflict on the development branch) is shown as such already.
    const auto mergeHead =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), QStringLiteral("MERGE_HEAD"), nullptr);
    if (mergeHead)
        return;
    const auto hashOf = [&](const QString& ref) {
        return ZODivRepositoryCommand::commitHashForRevision(gitRepository(), ref, nullptr);
    };
    // The full ref name keeps a tag of the same name from being resolved instead of the branch.
    const auto productionTip = hashOf(QStringLiteral("refs/heads/") + production);
    const auto developmentTip = hashOf(QStringLiteral("refs/heads/") + development);
    if (!productionTip || !developmentTip)
        return;
    const ZODivMergeManager merges = ZODivMergeManager::mergeManagerWithRepository(gitRepository());
    // An ancestry question git cannot answer counts as no, so in doubt a branch is not listed, or
    // not shown as being in development.
    const auto contains = [&](const QString& revision, const QString& tip) {
        return merges.revisionIsAncestor(revision, tip, nullptr).value_or(false);
    };
    for (const Branch& branch : m_branches) {
        const auto tip = hashOf(QStringLiteral("refs/heads/") + branch.branchName);
        // A branch just started where the production branch is has nothing merged yet.
        if (!tip || *tip == *productionTip || !contains(*tip, *productionTip))
            continue;
        VLGitFlowStoppedFinish finish{.kind = branch.kind,
                                      .branchName = branch.branchName,
                                      .name = branch.name,
                                      .productionBranch = production,
                                      .developmentBranch = development,
                                      .tagName = valueOf("gitflow.prefix.versiontag") + branch.name};
        // The suffix peels an annotated tag to its commit, which the ancestry check below needs.
        // Prefix "v" and name "1.2" give "refs/tags/v1.2^{commit}".
        const auto tagged =
            hashOf(QStringLiteral("refs/tags/") + finish.tagName + QStringLiteral("^{commit}"));
        finish.isTagged = tagged.has_value();
        // The script merges the tag into the development branch, the production branch untagged.
        finish.isInDevelopmentBranch = contains(tagged ? *tagged : *productionTip, *developmentTip);
        m_stoppedFinishes.append(finish);
    }
}
