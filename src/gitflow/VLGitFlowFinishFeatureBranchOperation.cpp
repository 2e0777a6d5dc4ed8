/*
 * Finishes a feature by translating the option bits into the script's flags and running `feature
 * finish` as a write operation. It belongs to the working tree group as well as the branches
 * group, since a finish merges and checks out besides changing branches. The command line is built
 * from the parameters of argumentsForFeature() alone; execute() adds the full branch name.
 */
#include "VLGitFlowFinishFeatureBranchOperation.h"

#include "Assert.h"
#include "ZODivConfig.h"

VLGitFlowFinishFeatureBranchOperation::VLGitFlowFinishFeatureBranchOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString featureName, quint64 options)
    : VLGitFlowOperation(std::move(managedObjectContext), repository,
                         {.title = QStringLiteral("Finish Feature Branch (Git-Flow)"),
                          .type = VLGitRepositoryOperationType::Branches,
                          .isWriteOperation = true,
                          .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                                QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_featureName(std::move(featureName))
    , m_options(options)
{
    VL_PARAMETER_ASSERT(!m_featureName.isEmpty(), "featureName");
}

// Keeping the remote branch and asking for a merge commit for "login" gives `feature finish -R -N
// login`.
QStringList VLGitFlowFinishFeatureBranchOperation::argumentsForFeature(const QString& featureName,
                                                                       quint64 options)
{
    QStringList arguments{QStringLiteral("feature"), QStringLiteral("finish")};
    const bool keepsLocal = options & VLGitFlowFinishFeatureOptionKeepLocal;
    const bool keepsRemote = options & VLGitFlowFinishFeatureOptionKeepRemote;
    // Keeping both branches has a flag of its own, which replaces -L and -R; keeping neither adds
    // none of the three.
    if (keepsLocal && keepsRemote) {
        arguments.append(QStringLiteral("-k"));
    } else {
        if (keepsLocal)
            arguments.append(QStringLiteral("-L"));
        if (keepsRemote)
            arguments.append(QStringLiteral("-R"));
    }
    if (options & VLGitFlowFinishFeatureOptionCreateMergeCommit)
        arguments.append(QStringLiteral("-N"));
    if (options & VLGitFlowFinishFeatureOptionPreserveMerges)
        arguments.append(QStringLiteral("-p"));
    if (options & VLGitFlowFinishFeatureOptionSquash)
        arguments.append(QStringLiteral("-S"));
    if (options & VLGitFlowFinishFeatureOptionRebase)
        arguments.append(QStringLiteral("-r"));
    // The name comes last, after all flags.
    arguments.append(featureName);
    return arguments;
}

void VLGitFlowFinishFeatureBranchOperation::execute()
{
    // Read when the operation runs, so a prefix changed since its construction counts. A missing
    // value becomes an empty prefix; with "feature/" and "login" the second argument below is
    // "feature/login", while the script itself gets "login".
    const QString prefix = ZODivConfig::configWithRepository(gitRepository())
                               .valueForKey(QStringLiteral("gitflow.prefix.feature"), nullptr)
                               .value_or(QString());
    runGitFlowCommand(argumentsForFeature(m_featureName, m_options), prefix + m_featureName);
}
