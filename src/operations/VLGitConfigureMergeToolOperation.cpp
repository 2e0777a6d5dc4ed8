/*
 * Stores two configuration values for an external merge tool: the shell command that starts it and
 * the flag that makes git believe its exit code. Both are read first, and only those that differ
 * are written, as a write operation in the repository group.
 */
#include "VLGitConfigureMergeToolOperation.h"

#include "Assert.h"
#include "VLGitExternalToolCommand.h"
#include "ZODivConfig.h"
#include "ZODivConfigWriter.h"

VLGitConfigureMergeToolOperation::VLGitConfigureMergeToolOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString mergeToolName, QString mergeToolPath)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Configure Merge Tool"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_mergeToolName(std::move(mergeToolName))
    , m_mergeToolPath(std::move(mergeToolPath))
{
    VL_PARAMETER_ASSERT(!m_mergeToolName.isEmpty(), "mergeToolName");
    VL_PARAMETER_ASSERT(!m_mergeToolPath.isEmpty(), "mergeToolPath");
}

void VLGitConfigureMergeToolOperation::execute()
{
    // The tool receives its arguments in exactly this order, with the file to write the result to,
    // MERGED, last.
    const QString command = VLGitExternalToolCommand::commandWithToolPath(
        m_mergeToolPath, {QStringLiteral("LOCAL"), QStringLiteral("REMOTE"), QStringLiteral("BASE"),
                          QStringLiteral("MERGED")});
    const QString commandKey = QStringLiteral("mergetool.%1.cmd").arg(m_mergeToolName);
    const QString trustKey = QStringLiteral("mergetool.%1.trustExitCode").arg(m_mergeToolName);
    // Each key on its own: a stored command without trust would make git ask "Was the merge
    // successful [y/n]?" on a terminal nobody sees.
    const ZODivConfig config = gitRepository().config();
    const bool hasCommand = config.valueForKey(commandKey, nullptr) == command;
    // Compares with the text "true" alone; an absent key or another value leads to a write.
    const bool trustsExitCode = config.valueForKey(trustKey, nullptr) == QStringLiteral("true");
    const ZODivConfigWriter writer(gitRepository());
    ErrorPtr error;
    // Each half writes only when its key differs: with the command in place and trust missing,
    // just the second write runs. A failed command write ends the condition, so trust is not tried
    // and the error reported is that of the first failure.
    if ((!hasCommand && !writer.setValueForKey(command, commandKey, &error)) ||
        (!trustsExitCode && !writer.setValueForKey(QStringLiteral("true"), trustKey, &error)))
        finishWithError(error);
}
